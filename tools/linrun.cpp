// linrun FILE [--steps N]: runs a LIN script headless for N steps (or to its end) and prints
// the state it reaches as JSON: the step, the deal, the auction, the contract, the tricks,
// the panel text and the outside effects the script asked for (recorded, never performed).
// Names the script takes are resolved inside the current folder, as the program does.
#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/page_runner.h"
#include "lessons/tag_executor.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "window/window_state.h"
#include "shell/startup.h"

#include "platform/codepage.h"
#include "platform/system.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int STEP_LIMIT = 1000000;   // "to the end" never runs longer than this

void PutString(std::string& out, const char* bytes, std::size_t n)
{
    out += '"';
    std::u16string text = plat::Decode(plat::Bytes(bytes, n), plat::CodePage::Cp1252);
    for (char16_t c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        }
    }
    out += '"';
}

void PutString(std::string& out, const char* text)
{
    PutString(out, text, std::strlen(text));
}

std::string CardName(int suit, int rank)
{
    std::string s;
    s += g_FileSuitLetters[suit];
    s += g_FileRankLetters[rank];
    return s;
}

std::string CallName(int level, int strain)
{
    static const char STRAINS[] = "NSHDC";
    if (level == 0)
        return strain == 1 ? "P" : strain == 2 ? "X" : strain == 3 ? "XX" : "";
    std::string s = std::to_string(level);
    s += (strain >= 0 && strain <= 4) ? STRAINS[strain] : '?';
    return s;
}

const char* SeatLetter(int seat)
{
    static const char* LETTERS[] = {"", "S", "W", "N", "E"};
    return (seat >= 1 && seat <= 4) ? LETTERS[seat] : "";
}

// A hand as "SAKQ.HT9.D5.C432" of the cards it still holds (played ones marked by owner < 0).
std::string HandText(int seat, bool played)
{
    std::string s;
    for (int suit = 1; suit <= 4; suit++) {
        if (suit > 1)
            s += '.';
        s += g_FileSuitLetters[suit];
        for (int rank = 14; rank >= 2; rank--)
            if (g_CardOwner[suit][rank] == (played ? -seat : seat))
                s += g_FileRankLetters[rank];
    }
    return s;
}

const char* EffectName(int kind)
{
    switch (kind) {
    case EFFECT_VIDEO: return "video";
    case EFFECT_SHELL_OPEN: return "shell open";
    case EFFECT_FILE: return "file";
    case EFFECT_PICTURE: return "picture";
    case EFFECT_PICTURE_SLOT: return "picture slot";
    case EFFECT_DOCUMENT: return "document";
    case EFFECT_BOOK: return "book";
    case EFFECT_QUIT: return "quit";
    case EFFECT_LANGUAGE: return "language";
    default: return "other";
    }
}

std::string StateJson(const char* file)
{
    std::string out = "{\n  \"file\": ";
    PutString(out, file);
    out += ",\n  \"step\": " + std::to_string(g_MovieStep);
    out += ",\n  \"resumable\": " + std::string(g_ResumeOffset != 0 ? "true" : "false");
    out += ",\n  \"stop\": ";
    PutString(out, g_StopAction >= 0 && g_StopAction < LIN_TAG_COUNT ? g_LinTagTable[g_StopAction] : "");
    out += ",\n  \"dealer\": ";
    PutString(out, SeatLetter(g_Dealer));
    out += ",\n  \"vulnerable\": ";
    PutString(out, g_VulNS && g_VulEW ? "both" : g_VulNS ? "NS" : g_VulEW ? "EW" : "none");
    out += ",\n  \"deal\": {";
    for (int seat = 1; seat <= 4; seat++) {
        out += seat > 1 ? ", " : "";
        PutString(out, SeatLetter(seat));
        out += ": ";
        PutString(out, HandText(seat, false).c_str());
    }
    out += "},\n  \"auction\": [";
    bool firstCall = true;
    for (int round = 1; round <= AUCTION_ROUNDS; round++)
        for (int column = 1; column <= 4; column++) {
            if (round == 1 && column < g_DealerColumn)
                continue;
            const AuctionCell& c = g_AuctionGrid[round][column];
            if (c.level == 0 && c.strain == 0)
                continue;
            out += firstCall ? "" : ", ";
            firstCall = false;
            PutString(out, CallName(c.level, c.strain).c_str());
        }
    out += "],\n  \"contract\": ";
    std::string contract;
    if (g_TricksNeeded >= 7) {
        contract = CallName(g_TricksNeeded - 6, g_Strain);
        contract += g_Doubled == 4 ? "XX" : g_Doubled == 2 ? "X" : "";
        contract += " by ";
        contract += SeatLetter(g_Declarer);
    }
    PutString(out, contract.c_str());
    out += ",\n  \"tricks\": {\"declarer\": " + std::to_string(g_DeclarerTricks);
    out += ", \"defenders\": " + std::to_string(g_DefenderTricks) + ", \"played\": [";
    int lastTrick = g_Trick > 13 ? 13 : g_Trick;
    for (int trick = 1; trick <= lastTrick; trick++) {
        int cards = trick < g_Trick ? 4 : (g_TrickPos > 4 ? 4 : g_TrickPos - 1);
        if (cards <= 0)
            break;
        out += trick > 1 ? ", [" : "[";
        for (int pos = 1; pos <= cards; pos++) {
            out += pos > 1 ? ", " : "";
            PutString(out, CardName(g_Tricks[trick][pos].suit, g_Tricks[trick][pos].rank).c_str());
        }
        out += "]";
    }
    out += "]},\n  \"panel_text\": ";
    PutString(out, g_PanelText, static_cast<std::size_t>(g_PanelTextLength));
    out += ",\n  \"effects\": [";
    int shown = g_EffectCount < EFFECT_LOG_SIZE ? g_EffectCount : EFFECT_LOG_SIZE;
    for (int i = 0; i < shown; i++) {
        const OutsideEffect& e = g_EffectLog[i];
        out += i > 0 ? ",\n    " : "\n    ";
        out += "{\"kind\": ";
        PutString(out, EffectName(e.kind));
        out += ", \"name\": ";
        PutString(out, e.name);
        out += ", \"step\": " + std::to_string(e.step);
        out += ", \"refused\": " + std::string(e.refused ? "true" : "false") + "}";
    }
    out += shown > 0 ? "\n  ]" : "]";
    out += ",\n  \"effects_total\": " + std::to_string(g_EffectCount);
    out += "\n}\n";
    return out;
}

// The program would have opened another document (lf, lm) or quit (ep) here.
bool LeftTheScript()
{
    int shown = g_EffectCount < EFFECT_LOG_SIZE ? g_EffectCount : EFFECT_LOG_SIZE;
    for (int i = 0; i < shown; i++)
        if ((g_EffectLog[i].kind == EFFECT_DOCUMENT || g_EffectLog[i].kind == EFFECT_QUIT) && !g_EffectLog[i].refused)
            return true;
    return false;
}

int Fail(const char* message)
{
    std::fprintf(stderr, "linrun: %s\n", message);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* file = nullptr;
    long steps = -1;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--steps") == 0 && i + 1 < argc) {
            const char* s = argv[++i];
            auto r = std::from_chars(s, s + std::strlen(s), steps);
            if (r.ec != std::errc() || *r.ptr != 0 || steps < 0)
                return Fail("--steps takes a number of steps, 0 or more");
        } else if (file == nullptr && argv[i][0] != '-') {
            file = argv[i];
        } else {
            return Fail("usage: linrun FILE [--steps N]");
        }
    }
    if (file == nullptr)
        return Fail("usage: linrun FILE [--steps N]");
    // A script may open a book's contents, which makes the deal window: the layer runs
    // headless, so nothing shows.
    plat::StartHeadless(argc, argv);
    ResetProgramState();
    std::FILE* f = std::fopen(file, "rb");
    if (f == nullptr)
        return Fail("cannot read the file");
    std::vector<char> text(TEXT_BUF_SIZE);
    std::size_t n = std::fread(text.data(), 1, text.size() - 1, f);
    std::fclose(f);

    // Names the script takes are resolved beside it, as for a document the program opened
    // from the working folder (the current folder).
    if (file[0] != '/') {
        std::snprintf(g_DocPath, sizeof g_DocPath, "%s", file);
        for (char* c = g_DocPath; *c != 0; c++)
            if (*c == '/')
                *c = '\\';
    }
    g_PerformEffects = 0;       // headless: record what the script asks for, do none of it
    ClearEffectLog();
    LoadMovieText(text.data(), static_cast<int>(n));
    long limit = steps < 0 ? STEP_LIMIT : steps;
    for (long done = 1; done < limit && g_ResumeOffset != 0 && !LeftTheScript(); done++) {
        int before = g_ResumeOffset, stepBefore = g_MovieStep;
        StepForward();
        if (g_ResumeOffset == before && g_MovieStep == stepBefore)
            break;
    }
    std::string json = StateJson(file);
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
}
