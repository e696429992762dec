// mksounds OUTDIR: writes the answer sounds of the working folder, "win0.wav" to "win8.wav"
// (short rising chimes) and "lose0.wav" to "lose8.wav" (short falling tones), as 16-bit
// mono PCM WAV files. Each of the nine is a different tune, so a run of answers does not
// sound the same twice in a row. Exit 0 when all were written, 1 with one line on standard
// error otherwise.

#include "tools/tool_files.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr int SAMPLE_RATE = 22050;
constexpr int NOTE_MS = 110;              // each note of a tune
constexpr int FADE_MS = 12;               // each note fades in and out, so nothing clicks
constexpr double PEAK = 9000.0;           // well below the 16-bit limit
constexpr int SOUNDS = 9;
constexpr double PI = 3.14159265358979323846;

void Put16(std::string& out, int v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, static_cast<int>(v & 0xFFFF));
    Put16(out, static_cast<int>(v >> 16));
}

// A tune of semitone steps from a base frequency, as WAV bytes.
std::string Tune(double base, const int* steps, int notes)
{
    std::string samples;
    int perNote = SAMPLE_RATE * NOTE_MS / 1000;
    int fade = SAMPLE_RATE * FADE_MS / 1000;
    for (int n = 0; n < notes; n++) {
        double f = base * std::pow(2.0, steps[n] / 12.0);
        for (int i = 0; i < perNote; i++) {
            double gain = 1.0;
            if (i < fade)
                gain = double(i) / fade;
            else if (i > perNote - fade)
                gain = double(perNote - i) / fade;
            double t = double(i) / SAMPLE_RATE;
            // A little of the octave above makes a bell of the sine.
            double v = std::sin(2 * PI * f * t) + 0.3 * std::sin(4 * PI * f * t);
            Put16(samples, static_cast<int>(std::lround(PEAK * gain * v / 1.3)));
        }
    }
    std::string wav = "RIFF";
    Put32(wav, static_cast<std::uint32_t>(36 + samples.size()));
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1);                        // PCM
    Put16(wav, 1);                        // mono
    Put32(wav, SAMPLE_RATE);
    Put32(wav, SAMPLE_RATE * 2);          // bytes per second
    Put16(wav, 2);                        // bytes per sample
    Put16(wav, 16);                       // bits per sample
    wav += "data";
    Put32(wav, static_cast<std::uint32_t>(samples.size()));
    return wav + samples;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "mksounds: usage: mksounds OUTDIR\n");
        return 1;
    }
    // Rising major figures for right answers, falling minor ones for wrong answers.
    static const int WIN[SOUNDS][3] = {{0, 4, 7},  {0, 7, 12}, {4, 7, 12}, {0, 5, 9}, {7, 12, 16},
                                       {0, 4, 12}, {2, 7, 11}, {0, 7, 16}, {5, 9, 12}};
    static const int LOSE[SOUNDS][3] = {{3, 0, -5}, {0, -2, -5}, {7, 3, 0}, {0, -4, -7}, {5, 1, -2},
                                        {3, -2, -6}, {0, -1, -5}, {8, 3, -1}, {2, -3, -7}};
    for (int i = 0; i < SOUNDS; i++) {
        double base = 440.0 * std::pow(2.0, (i % 3 - 1) / 12.0);
        std::string dir = argv[1];
        if (!WriteFileAtomically(dir + "/win" + std::to_string(i) + ".wav", Tune(base * 1.5, WIN[i], 3)) ||
            !WriteFileAtomically(dir + "/lose" + std::to_string(i) + ".wav", Tune(base / 2, LOSE[i], 3))) {
            std::fprintf(stderr, "mksounds: cannot write the sounds in %s\n", argv[1]);
            return 1;
        }
    }
    return 0;
}
