// Sounds and clips in test mode: names resolved like every file, with ".wav" added for sounds,
// and recorded instead of played. A missing sound is silent.

#include "platform/sound.h"
#include "platform/video.h"

#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using plat::test::Calls;

void WriteFile(const fs::path& p)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "RIFF";
}

int CountCalls(const std::string& what)
{
    int n = 0;
    for (const plat::test::Call& c : Calls())
        n += c.what == what;
    return n;
}

TEST(MediaSound, FindsTheFileWithOrWithoutItsExtension)
{
    fs::path root = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(root.string());
    WriteFile(root / "sounds" / "WIN3.WAV");
    WriteFile(root / "sounds" / "lose0");
    WriteFile(root / "outside.wav");

    struct Case { const char* name; bool found; } cases[] = {
        {"sounds\\win3", true},         // ".wav" added, any letter case
        {"sounds\\lose0", true},        // as given
        {"sounds\\win4", false},
        {"sounds", false},              // a folder
        {"sounds\\..\\..\\outside", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::PlaySoundFile(c.name), c.found) << c.name;
    EXPECT_EQ(CountCalls("sound"), 6);   // every request is recorded, found or not
    EXPECT_EQ(Calls()[0].arg, "sounds\\win3");
}

TEST(MediaSound, AMissingFileIsSilent)
{
    plat::test::UseWorkingFolder(plat::test::MakeTempFolder());
    EXPECT_FALSE(plat::PlaySoundFile("sounds\\lose4"));
    EXPECT_EQ(CountCalls("beep"), 0);
    EXPECT_TRUE(plat::test::Boxes().empty());
    EXPECT_TRUE(plat::test::Faults().empty());
}

TEST(MediaClip, RecordsTheClipAsGivenAndRefusesPathsOutside)
{
    fs::path root = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(root.string());
    WriteFile(root / "hands" / "lessons" / "Squeeze.MPG");
    WriteFile(root / "hands" / "lessons" / "a\" type waveaudio alias x.mpg");
    plat::ClassSpec spec;
    spec.name = "Clip test owner";
    spec.proc = plat::DefaultProc;
    plat::DefineClass(spec);
    plat::Window owner = plat::OpenWindow({"Clip test owner", "", plat::Frame::Popup, {0, 0, 200, 100}, {}, 0, false});

    EXPECT_TRUE(plat::PlayClip(owner, "hands\\lessons\\squeeze.mpg"));
    // A quote in a name is only a character of the name: no command is built from it.
    EXPECT_TRUE(plat::PlayClip(owner, "hands\\lessons\\a\" type waveaudio alias x.mpg"));
    EXPECT_FALSE(plat::PlayClip(owner, "..\\..\\clip.mpg"));
    plat::StopClip();
    std::vector<plat::test::Call> calls = Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].what, "clip");
    EXPECT_EQ(calls[0].arg, "hands\\lessons\\squeeze.mpg");
    EXPECT_EQ(calls[1].arg, "hands\\lessons\\a\" type waveaudio alias x.mpg");
    EXPECT_EQ(calls[3].what, "stop clip");
}

}  // namespace
