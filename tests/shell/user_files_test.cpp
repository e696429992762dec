/*
 * Drives the profile, colour, hand type and last-session files through their real save and load
 * functions and checks both the bytes on disk and the globals that result. Each test runs in a
 * temporary working folder, so the relative names used by the code under test and by the byte
 * helpers meet at the same files. The settings and colours are globals: a test sets them, saves or
 * plants a file, loads, then compares. Expected bytes are spelled out because the formats are
 * fixed, and damaged or cut files must leave defined values behind.
 */
#include "shell/user_files.h"

#include "model/settings.h"
#include "window/table_colours.h"
#include "model/model_state.h"

#include "platform/files.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Set afresh by SetUp for each test; the helpers below take paths relative to it.
std::string g_Folder;

// A file that cannot be opened gives an empty vector, so a missing file shows up as a size or
// content mismatch.
std::vector<unsigned char> ReadBytes(const std::string& rel)
{
    std::ifstream in(g_Folder + "/" + rel, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any file already there and creates its folder if needed. The stream closes on return,
// so a loader called next sees all the bytes.
void WriteBytes(const std::string& rel, const std::vector<unsigned char>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(g_Folder + "/" + rel).parent_path());
    std::ofstream out(g_Folder + "/" + rel, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class UserFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The working folder must change before anything is loaded or saved, as the code under
        // test names its files relative to it.
        g_Folder = plat::test::MakeTempFolder();
        plat::test::UseWorkingFolder(g_Folder);
        std::filesystem::create_directories(g_Folder + "/profiles");
        ResetSettingsToDefaults();
        SetDefaultTableColours();
        // The id becomes the end of the profile's file name, so the tests plant and read
        // nprofile.HVQ.
        std::strcpy(g_UserId, "HVQ");
    }
    void TearDown() override { DeleteTableBrushes(); }
};

}  // namespace

TEST_F(UserFiles, DefaultProfileIsWrittenByteForByte)
{
    g_SavedWindowRect[0] = -4;
    g_SavedWindowRect[1] = 10;
    g_SavedWindowRect[2] = 796;
    g_SavedWindowRect[3] = 600;
    SaveUserProfile();
    std::vector<unsigned char> b = ReadBytes("profiles/nprofile.HVQ");
    // Stops the test on a wrong size, because the slices below would run past the end of a short
    // file.
    ASSERT_EQ(b.size(), size_t(PROFILE_SIZE));
    // Toggles such as confirm are stored as value + 100, so -1 is 99; byte 1 adds 110 instead.
    // Bytes 10 to 17 hold the window's edges in pairs (a, b), read as (a - 50) * 50 + (b - 50):
    // 50, 46 gives -4, and 65, 96 gives 15 * 50 + 46 = 796.
    std::vector<unsigned char> head = {188, 111, 99, 99, 0, 0, 0, 'A', 0, 0, 50, 46, 50, 60, 65, 96, 62, 50, 0};
    EXPECT_EQ(std::vector<unsigned char>(b.begin(), b.begin() + 19), head);
    // Nine colours of three bytes each, red first: 0x00, 0xA2, 0x00 is the deal colour (0, 162,
    // 0).
    std::vector<unsigned char> colours = {0x00, 0xA2, 0x00, 0xE0, 0xE0, 0x20, 0x00, 0xA8, 0xA8, 0x40, 0xFF, 0xFF, 0x00, 0x00,
                                          0x00, 0xDF, 0xDF, 0xDF, 0xDF, 0xDF, 0xDF, 0x80, 0x80, 0x80, 0x00, 0x80, 0xFF};
    EXPECT_EQ(std::vector<unsigned char>(b.begin() + 19, b.begin() + 46), colours);
    std::vector<unsigned char> tail = {99, 99, 101, 99, 99, 101, 101, 110, 100, 101, 101, 100, 100};
    EXPECT_EQ(std::vector<unsigned char>(b.begin() + 46, b.end()), tail);
}

TEST_F(UserFiles, ProfileRoundTripsExceptTheIgnoredFields)
{
    // Values differ from the defaults, so a field the loader skipped would show after the reset
    // below.
    g_CardPictures = -1;
    g_ConfirmTrickEnd = 1;
    g_Sound = -1;
    g_FontChoice = 2;
    g_AnimationDelay = 25;
    g_PlayerAtBottom = 2;
    g_Speed = 1234;
    g_SavedWindowRect[0] = -4;
    g_BigDeal = 1;
    SetTableColour(COLOR_NAMES, plat::Rgb(1, 2, 3));
    SaveUserProfile();
    ResetSettingsToDefaults();
    SetDefaultTableColours();
    // The load builds its path from the id, so the id is set again after the reset to be sure the
    // file just saved is found.
    std::strcpy(g_UserId, "HVQ");
    LoadUserProfile();
    EXPECT_EQ(g_CardPictures, -1);
    EXPECT_EQ(g_ConfirmTrickEnd, 1);
    EXPECT_EQ(g_Sound, -1);
    EXPECT_EQ(g_FontChoice, 2);
    EXPECT_STREQ(g_FontFace, "Verdana");
    EXPECT_EQ(g_AnimationDelay, 25);
    EXPECT_EQ(g_PlayerAtBottom, 2);
    EXPECT_EQ(g_Speed, 1234);
    EXPECT_EQ(g_SavedWindowRect[0], -4);
    // Saved while 1, yet -1 after the load: this is the ignored field.
    EXPECT_EQ(g_BigDeal, -1);
    EXPECT_TRUE(TableColour(COLOR_NAMES) == plat::Rgb(1, 2, 3));
}

TEST_F(UserFiles, DamagedProfilesAreReadAsFarAsTheyAreSound)
{
    // A filler of 100 stands for 0 in the fields stored as value + 100.
    std::vector<unsigned char> good(PROFILE_SIZE, 100);
    good[0] = 188;
    good[1] = 99 + 10;  // pictures off, written as value + 110
    good[2] = 101;      // confirm on
    good[48] = 99;      // sound off
    good[50] = 103;     // a font value of 3 reads as Times New Roman
    // (150 - 50) * 50 + (50 - 50) = 5000.
    good[10] = 150;     // left 5000 on an 800-pixel screen
    good[11] = 50;

    struct Row { const char* name; size_t keep; int tag; int pictures, confirm, sound; const char* face; };
    Row rows[] = {
        {"whole file", PROFILE_SIZE, 188, -1, 1, -1, "Times New Roman"},
        {"cut after byte 3 keeps the rest", 3, 188, -1, 1, 1, "Arial"},
        {"a bad tag is ignored whole", PROFILE_SIZE, 7, 1, -1, 1, "Arial"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The globals outlive a row, and the cut and bad-tag rows expect defaults for whatever is
        // not read.
        ResetSettingsToDefaults();
        std::strcpy(g_UserId, "HVQ");
        std::vector<unsigned char> bytes(good.begin(), good.begin() + long(r.keep));
        bytes[0] = (unsigned char)r.tag;
        WriteBytes("profiles/nprofile.HVQ", bytes);
        LoadUserProfile();
        EXPECT_EQ(g_CardPictures, r.pictures);
        EXPECT_EQ(g_ConfirmTrickEnd, r.confirm);
        EXPECT_EQ(g_Sound, r.sound);
        EXPECT_STREQ(g_FontFace, r.face);
        // Only the whole, well-tagged row reaches the window bytes; an edge beyond the screen
        // comes back as 0.
        if (r.keep == PROFILE_SIZE && r.tag == 188)
            EXPECT_EQ(g_SavedWindowRect[0], 0);
    }
}

// A toggle is 1 or -1 and is flipped by negation, so the loader has to turn any other stored value
// into -1.
TEST_F(UserFiles, TogglesStoredWithOddValuesReadAsOff)
{
    std::vector<unsigned char> b(PROFILE_SIZE, 100);
    b[0] = 188;
    b[2] = 0;  // -100: would never become 1 by negation
    WriteBytes("profiles/nprofile.HVQ", b);
    LoadUserProfile();
    EXPECT_EQ(g_ConfirmTrickEnd, -1);
}

TEST_F(UserFiles, UserIdMustBeLettersAndDigits)
{
    char path[64];
    EXPECT_EQ(ProfilePath("HVQ", path, sizeof path), 1);
    EXPECT_STREQ(path, "profiles\\nprofile.HVQ");
    // The id is pasted into a file name, so an empty one, a dot or either kind of slash is
    // refused; a slash would name a file in another folder.
    for (const char* bad : {"", "..", "a\\b", "x/y", "A.B"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ProfilePath(bad, path, sizeof path), 0);
    }
}

TEST_F(UserFiles, ColourFileShortBlockKeepsTheRest)
{
    WriteBytes("profiles/ncolor", {10, 20, 30, 40, 50});  // one whole triple, one cut
    LoadColorFile();
    EXPECT_TRUE(TableColour(COLOR_DEAL) == plat::Rgb(10, 20, 30));
    // The cut triple 40, 50 is dropped whole, and the second colour keeps the value SetUp gave it.
    EXPECT_TRUE(TableColour(COLOR_AUCTION) == plat::Rgb(224, 224, 32));
}

TEST_F(UserFiles, MissingColourFileRestoresTheBuiltInColours)
{
    // A colour unlike the built-in one shows that a missing file resets the colours instead of
    // leaving them alone.
    SetTableColour(COLOR_DEAL, plat::Rgb(1, 1, 1));
    LoadColorFile();
    EXPECT_TRUE(TableColour(COLOR_DEAL) == plat::Rgb(0, 162, 0));
}

TEST_F(UserFiles, HandTypeLists)
{
    // last is the index of the last entry, not a count: fifty entries give 49. Codes are cut to 5
    // characters and texts to 49. A last line without a line end still counts, but one that stops
    // before its comma is dropped.
    struct Row { const char* name; std::string text; int last; const char* code0; const char* text0; const char* codeLast; };
    std::string sixty;
    for (int i = 0; i < 60; ++i)
        sixty += "C" + std::to_string(i) + ",Line\r\n";
    Row rows[] = {
        {"CR LF", "DP,Declarer play\r\nDEF,Defence\r\n", 1, "DP", "Declarer play", "DEF"},
        {"LF only", "DP,Declarer play\nDEF,Defence\n", 1, "DP", "Declarer play", "DEF"},
        {"no final line end", "DP,Declarer play\r\nDEF,Defence", 1, "DP", "Declarer play", "DEF"},
        {"long code and text cut", "ABCDEFGH,0123456789012345678901234567890123456789012345678901234\r\n", 0, "ABCDE",
         "0123456789012345678901234567890123456789012345678", "ABCDE"},
        {"sixty lines keep fifty", sixty, 49, "C0", "Line", "C49"},
        {"code cut by the end", "DP,One\r\nXY", 0, "DP", "One", "DP"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WriteBytes("HTYPES", std::vector<unsigned char>(r.text.begin(), r.text.end()));
        LoadHandTypes();
        // Must hold before r.last is used as an index below.
        ASSERT_EQ(g_HandTypeLast, r.last);
        EXPECT_STREQ(g_HandTypeCode[0], r.code0);
        EXPECT_STREQ(g_HandTypeText[0], r.text0);
        EXPECT_STREQ(g_HandTypeCode[r.last], r.codeLast);
    }
}

TEST_F(UserFiles, LastFileRecordIsWrittenAndReadOnce)
{
    ASSERT_EQ(WriteLastFileRecord("LESSONS", 3, 4, 123), 1);
    // The name ends with a 0 byte, and the last two bytes hold the position as hundreds and units:
    // 0x01, 0x17 is 1 * 100 + 23 = 123.
    std::vector<unsigned char> expected = {0x4C, 0x45, 0x53, 0x53, 0x4F, 0x4E, 0x53, 0x2E, 0x62,
                                           0x6F, 0x6B, 0x00, 0x03, 0x00, 0x05, 0x09, 0x01, 0x17};
    EXPECT_EQ(ReadBytes("lastfile"), expected);
    LastFileRecord rec;
    ASSERT_EQ(ReadLastFileRecord(rec), 1);
    EXPECT_STREQ(rec.name, "LESSONS.bok");
    EXPECT_EQ(rec.entry, 3);
    EXPECT_EQ(rec.page, 4);
    EXPECT_EQ(rec.question, -1);
    EXPECT_EQ(rec.position, 123);
    EXPECT_EQ(ReadLastFileRecord(rec), 0);  // deleted once read
}

// A position is kept up to what the record's pair of bytes holds; beyond it the record keeps
// the most it can, never a small number.
TEST_F(UserFiles, LastFilePositionsComeBackUpToTheFieldsLimit)
{
    // The largest pair is 255 * 100 + 99 = 25599. 25600 would need 256 hundreds, which a byte
    // would wrap to 0.
    struct Row { int position, back; } rows[] = {{9999, 9999}, {25599, 25599}, {25600, 25599}, {700000, 25599}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.position);
        ASSERT_EQ(WriteLastFileRecord("LESSONS", 1, 1, r.position), 1);
        LastFileRecord rec;
        ASSERT_EQ(ReadLastFileRecord(rec), 1);
        EXPECT_EQ(rec.position, r.back);
        EXPECT_EQ(rec.page, 1);
    }
}

TEST_F(UserFiles, DamagedLastFileRecordsAreRefusedAndDeleted)
{
    // Results are 1 for a record read and -1 for a damaged one; 0, seen above, means there is no
    // file.
    struct Row { const char* name; std::vector<unsigned char> bytes; int result; };
    std::vector<unsigned char> noNul(120, 'A');
    Row rows[] = {
        {"no 0 byte in the name's room", noNul, -1},
        {"ends inside the long form", {'B', '.', 'b', 'o', 'k', 0, 3, 0}, -1},
        {"short form", {'x', '.', 'l', 'i', 'n', 2, 0, 4, 1}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Planted in capitals although the writer's file is read back as lastfile: the reader has
        // to find it under either case.
        WriteBytes("LASTFILE", r.bytes);
        LastFileRecord rec;
        EXPECT_EQ(ReadLastFileRecord(rec), r.result);
        // The file goes whatever the result, so a damaged record is not met again on the next
        // read.
        EXPECT_FALSE(std::filesystem::exists(g_Folder + "/LASTFILE"));
    }
}

TEST_F(UserFiles, ContentsPageAndLargeEntriesWriteTheContentsForm)
{
    // The write succeeds, but entry 300 comes back as 0 with page -1, not wrapped to 300 - 256 =
    // 44.
    ASSERT_EQ(WriteLastFileRecord("B", 300, 5, 7), 1);
    LastFileRecord rec;
    ASSERT_EQ(ReadLastFileRecord(rec), 1);
    EXPECT_EQ(rec.entry, 0);
    EXPECT_EQ(rec.page, -1);
}

// A write that cannot complete (here the disk is full) leaves the old file whole, for every
// file the program writes.
TEST_F(UserFiles, AWriteThatCannotCompleteLeavesTheOldFile)
{
    // Lambdas without captures convert to plain function pointers, which lets writers with
    // different parameters share one table.
    struct Row { const char* name; const char* path; void (*write)(); } rows[] = {
        {"profile", "profiles/nprofile.HVQ", [] { SaveUserProfile(); }},
        {"last session", "lastfile", [] { WriteLastFileRecord("BOOK", 1, 2, 3); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WriteBytes(r.path, {'o', 'l', 'd'});
        plat::test::FailWrites(true);
        r.write();
        // Switched back before the check, so that a failed expectation cannot leave later rows and
        // tests unable to write.
        plat::test::FailWrites(false);
        EXPECT_EQ(ReadBytes(r.path), (std::vector<unsigned char>{'o', 'l', 'd'}));
    }
}
