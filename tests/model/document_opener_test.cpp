// The document opener: dispatch by name and first byte, the file-name fields, plain texts,
// scripts handed on whole, bare deals, archive entries, refusals that keep the document
// shown, and pictures into their slots.

#include "model/document_opener.h"

#include "fixtures/problem_samples.h"
#include "model/archive.h"
#include "model/model_state.h"
#include "lessons/lessons_state.h"
#include "shell/shell_state.h"
#include "window/window_state.h"

#include "platform/testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Each test starts from a reset platform and its own temporary folder, and opens documents the way
// the program does: a path goes into g_DocPath and OpenDocument takes it from there. Results are
// read back from the model's globals.
class DocumentOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::test::Reset();
        folder = plat::test::MakeTempFolder();
        plat::test::UseWorkingFolder(folder);
        // Index 0 is also the last one in use, so A is the one registered hand type here. A01.C01
        // is therefore a problem, while a name such as NOTES.TXT matches no type.
        std::snprintf(g_HandTypeCode[0], sizeof g_HandTypeCode[0], "a");  // any letter case
        g_HandTypeLast = 0;
        // -1 stands for no archive entry chosen, so an open goes to the folder.
        g_ArchiveOffset = -1;
        // Language 3 gives the English introduction that the problem test looks for.
        g_Language = 3;
    }
    // Takes forward slashes, unlike Open, whose paths are written with backslashes as the
    // program's own are.
    void Put(const std::string& relative, const std::string& bytes)
    {
        std::filesystem::path p = std::filesystem::path(folder) / relative;
        std::filesystem::create_directories(p.parent_path());
        // Binary mode keeps bytes such as CR LF and 0x1A as given. The unnamed stream closes at
        // the end of the statement, so the file is complete before a test opens it.
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void Open(const char* path)
    {
        std::snprintf(g_DocPath, sizeof g_DocPath, "%s", path);
        OpenDocument();
    }
    // Counts from the last reset, not from the last open, so a test notes the count first and
    // expects exactly one more after a refusal.
    int Beeps()
    {
        int n = 0;
        for (const auto& call : plat::test::Calls())
            n += call.what == "beep";
        return n;
    }
    // Goes by g_TextLength and not by the closing NUL, so a stray NUL inside the text would show
    // up in a comparison.
    std::string Text() { return std::string(g_TextBuf, static_cast<std::size_t>(g_TextLength)); }
    std::string folder;
};

std::string Problem(const char* name)
{
    return CompileProblem(SampleSource(name));
}

// A bare deal file without its end mark: its header, then each card's hand, thirteen cards a hand.
std::string BareDeal()
{
    std::string deal(1, static_cast<char>(201));
    deal += std::string("head") + static_cast<char>(128) + "..";
    // The header fills bytes 0 to 7 and the cards bytes 8 to 59. Cards 0 to 12 get hand 1, cards
    // 13 to 25 hand 2, and so on up to hand 4 for cards 39 to 51.
    for (int i = 0; i < 52; ++i)
        deal += static_cast<char>(1 + i / 13);
    return deal;
}

// A w x h 24-bit BMP; lying = the header claims a huge picture that the file does not hold.
std::string Bmp(int w, int h, bool lying = false)
{
    // BMP rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12, a
    // width of 5 needs 15 and takes 16.
    int row = (w * 3 + 3) / 4 * 4;
    std::string b(54 + row * h, '\0');
    // Writes the low byte first, as BMP headers need, whatever the byte order of the machine.
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<std::uint32_t>(b.size()));
    put32(10, 54);
    put32(14, 40);
    // The file size and pixel offset stay true and just the dimensions lie. 60000 x 60000 pixels
    // of three bytes come to 10.8 billion bytes, more than a 32-bit size can hold.
    put32(18, lying ? 60000 : w);
    put32(22, lying ? 60000 : h);
    b[26] = 1;
    b[28] = 24;
    return b;
}

}  // namespace

TEST_F(DocumentOpener, FileNameGivesLevelTypeSeriesAndDeal)
{
    struct Case {
        const char* path;
        int level;
        const char* code;
        int series, deal;
    };
    // The two characters after the series letter make the deal number. The first counts tens, with
    // A as 10 and B as 11, so CB3 gives 11 * 10 + 3 = 113 and ca5 gives 105; the x in d1x adds 0
    // and leaves 10. The level is the folder's digit, or 0 without one. Type codes come out in
    // capitals and stop at five letters.
    const Case cases[] = {
        {"hands\\3\\A07.C07", 3, "A", 'C', 7},
        {"hands\\B12.CB3", 0, "B", 'C', 113},
        {"hands\\x\\ca5.ca5", 0, "CA", 'C', 105},
        {"hands\\7\\LONGCODE1.d1x", 7, "LONGC", 'D', 10},
        {"hands\\A01.CXY", 0, "A", 'C', 0},   // non-digits read as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // None of these files exists: parsing needs the path alone.
        std::snprintf(g_DocPath, sizeof g_DocPath, "%s", c.path);
        ParseDocumentName();
        EXPECT_EQ(g_Level, c.level);
        EXPECT_STREQ(g_DocTypeCode, c.code);
        EXPECT_EQ(g_SeriesLetter, c.series);
        EXPECT_EQ(g_DealNumber, c.deal);
    }
}

TEST_F(DocumentOpener, ProblemOpensWithItsIntroduction)
{
    Put("hands/SAMPLE/A01.C01", Problem("A01.C01"));
    Open("hands\\SAMPLE\\A01.C01");
    ASSERT_EQ(g_DocMode, DOC_PROBLEM);
    EXPECT_EQ(g_Declarer, SEAT_SOUTH);
    EXPECT_EQ(g_Dummy, SEAT_NORTH);
    // Three passes mark an auction that is over, so play can start at once.
    EXPECT_EQ(g_PassCount, 3);
    EXPECT_EQ(g_HandVisibility[SEAT_SOUTH], VIS_FACE_UP);
    EXPECT_EQ(g_HandVisibility[SEAT_WEST], VIS_FACE_DOWN);
    EXPECT_EQ(g_ArchiveOffset, -1);
    EXPECT_EQ(LoadedProblemJson(), SourceJson(SampleSource("A01.C01")));
    std::string intro(g_PanelText, static_cast<std::size_t>(g_PanelTextLength));
    EXPECT_NE(intro.find("You are the declarer in 3NT^*B"), std::string::npos) << intro;
    EXPECT_NE(intro.find("^$41"), std::string::npos);
    // The introduction is built again from the problem already loaded, with no second open. The
    // German text also writes the contract its own way, 3SA for 3NT.
    g_Language = 5;
    BuildProblemIntro();
    EXPECT_NE(std::string(g_PanelText).find("Versuchen Sie, 3SA zu"), std::string::npos);
}

TEST_F(DocumentOpener, RefusedProblemKeepsTheDocumentShown)
{
    Put("hands/SAMPLE/A01.C02", Problem("A01.C02"));
    std::string bad = Problem("A01.C01");
    // One byte is damaged and the length stays right, so the refusal has to come from reading the
    // content. The next file is the opposite case: sound bytes that stop after 100.
    bad[1] = static_cast<char>('$' + PROBLEM_BYTE_OFFSET);
    Put("hands/SAMPLE/A01.C09", bad);
    std::string cut = Problem("A01.C01").substr(0, 100);
    Put("hands/SAMPLE/A01.C08", cut);
    Open("hands\\SAMPLE\\A01.C02");
    ASSERT_EQ(g_DocMode, DOC_PROBLEM);
    // The pointer itself is kept for comparison: the tree must be the same one, not an equal tree
    // loaded again.
    PlayTreeNode* root = g_PlayTreeRoot;
    std::string before = LoadedProblemJson();
    for (const char* path : {"hands\\SAMPLE\\A01.C09", "hands\\SAMPLE\\A01.C08"}) {
        SCOPED_TRACE(path);
        int beeps = Beeps();
        Open(path);
        EXPECT_EQ(Beeps(), beeps + 1);
        EXPECT_EQ(g_DocMode, DOC_PROBLEM);
        EXPECT_EQ(g_PlayTreeRoot, root);
        // The refused names carry deals 9 and 8, so the old name and deal 2 show that nothing of
        // the refused path stays behind.
        EXPECT_STREQ(g_DocName, "A01.C02");
        EXPECT_EQ(g_DealNumber, 2);
        EXPECT_EQ(LoadedProblemJson(), before);
    }
}

TEST_F(DocumentOpener, UnknownTypeCodeOpensAsPlainText)
{
    // A single line break becomes a space and an empty line becomes one CR, the paragraph mark.
    // The 0x1A byte is dropped, and the text ends before 0xE9.
    Put("hands/NOTES.TXT", std::string("Line one\r\nline two\r\n\r\nPara\x1a end\xe9rest"));
    Open("hands\\NOTES.TXT");
    ASSERT_EQ(g_DocMode, DOC_TEXT);
    EXPECT_EQ(Text(), "Line one line two\rPara end");  // cut before the byte of 128 or more
    EXPECT_EQ(g_TextBuf[g_TextLength], 0);
    EXPECT_EQ(g_LastParagraph, 0);
    EXPECT_EQ(g_CurParagraph, 0);  // the paragraph made for the text is shown
    EXPECT_EQ(g_Dealer, SEAT_SOUTH);
    EXPECT_EQ(g_SelRank, RANK_NONE);
}

TEST_F(DocumentOpener, ScriptsAreReadWholeWithinTheBuffer)
{
    struct Case {
        const char* path;
        std::string text;
        int mode;
        int length;
        int marks;
    };
    // Holds two marks, qx and QX, so both letter cases must be counted.
    const std::string script = "qx|o1|pn|a,b,c,d|QX|c1|";
    // An extension that begins with lin, in either case, makes a movie; li is too short and falls
    // back to text. The 600000 bytes are cut to leave one byte of the buffer for the closing NUL.
    // Marks of -1 mean that the counts are not checked.
    const Case cases[] = {
        {"hands\\lesson.lin", script, DOC_MOVIE, static_cast<int>(script.size()), 2},
        {"hands\\lesson.LIN2", script, DOC_MOVIE, static_cast<int>(script.size()), 2},
        {"hands\\lesson.li", script, DOC_TEXT, static_cast<int>(script.size()), -1},
        {"hands\\cut.lin", script + std::string(1, '\0') + "after the NUL", DOC_MOVIE, static_cast<int>(script.size()), 2},
        {"hands\\long.lin", std::string(600000, 'a'), DOC_MOVIE, TEXT_BUF_SIZE - 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string rel = c.path;
        std::replace(rel.begin(), rel.end(), '\\', '/');
        Put(rel, c.text);
        Open(c.path);
        EXPECT_EQ(g_DocMode, c.mode);
        EXPECT_EQ(g_TextLength, c.length);
        EXPECT_EQ(g_TextBuf[g_TextLength], 0);
        if (c.marks >= 0) {
            EXPECT_EQ(g_BoardMarkCount, c.marks);
            // These scripts have a single page, so the start stored for the page after it is the
            // end of the text.
            EXPECT_EQ(g_PageStart[2], c.length);
        }
    }
}

TEST_F(DocumentOpener, BareDealIsPlayedAlong)
{
    std::string deal = BareDeal();
    Put("hands/BARE.DL", deal + "end");
    Open("hands\\BARE.DL");
    ASSERT_EQ(g_DocMode, DOC_MOVIE);
    EXPECT_EQ(g_DealOnly, 1);
    EXPECT_EQ(g_BidAlong, 1);
    EXPECT_EQ(g_CardOwner[SUIT_SPADES][14], SEAT_SOUTH);
    EXPECT_EQ(g_CardOwner[SUIT_CLUBS][2], SEAT_EAST);
    // A damaged deal file is refused and the bare deal stays.
    std::string bad = deal;
    // Byte 10 is the third card, after the eight header bytes, and 7 is outside hands 1 to 4. This
    // copy also goes without the end mark.
    bad[10] = 7;
    Put("hands/BAD.DL", bad);
    int beeps = Beeps();
    Open("hands\\BAD.DL");
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(g_DocMode, DOC_MOVIE);
    EXPECT_EQ(g_CardOwner[SUIT_SPADES][14], SEAT_SOUTH);
}

TEST_F(DocumentOpener, ANewDocumentStartsWithNothingOfTheLast)
{
    // A problem in 3NT, its hands laid out on the table in a suit order of their own.
    Put("hands/SAMPLE/A01.C01", Problem("A01.C01"));
    Open("hands\\SAMPLE\\A01.C01");
    ASSERT_EQ(g_DocMode, DOC_PROBLEM);
    ASSERT_EQ(g_TricksNeeded, 9);
    // These values differ from what the bare deal must give, so a leftover cannot pass for a fresh
    // one.
    g_Dealer = SEAT_EAST;
    g_Strain = SUIT_HEARTS;
    g_HandSuitOrder[SEAT_SOUTH][1] = SUIT_HEARTS;
    g_SuitCountSeen[SEAT_SOUTH] = 4;
    // A bare deal after it: no contract, the bare deal's own dealer, the order chosen anew.
    std::string deal = BareDeal();
    Put("hands/BARE.DL", deal + "end");
    Open("hands\\BARE.DL");
    ASSERT_EQ(g_DocMode, DOC_MOVIE);
    EXPECT_EQ(g_TricksNeeded, 0);
    EXPECT_EQ(g_Strain, 0);
    EXPECT_EQ(g_Dealer, SEAT_WEST);
    // The problem before it left three passes here.
    EXPECT_EQ(g_PassCount, -1);
    EXPECT_EQ(g_HandSuitOrder[SEAT_SOUTH][1], 0);
    EXPECT_EQ(g_SuitCountSeen[SEAT_SOUTH], 0);
}

TEST_F(DocumentOpener, ArchiveEntriesOpenFromData)
{
    std::string index, data, error;
    const std::string script = "pn|a,b,c,d|pg||";
    // The order matters: A01.C01 comes first because its index record is altered below, and
    // LAST.LIN comes last because no later entry marks its end.
    ASSERT_EQ(BuildArchive({{"A01.C01", Problem("A01.C01")}, {"NOTE.TXT", "plain words"}, {"LAST.LIN", script}}, index, data, error), 1);
    Put("hands/BOOK/INDEX", index);
    Put("hands/BOOK/DATA", data);
    struct Case {
        const char* key;
        int mode;
    };
    const Case cases[] = {{"a01.c01", DOC_PROBLEM}, {"NOTE.TXT", DOC_TEXT}, {"LAST.LIN", DOC_MOVIE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::snprintf(g_DocPath, sizeof g_DocPath, "hands\\BOOK\\%s", c.key);
        std::snprintf(g_ArchiveKey, sizeof g_ArchiveKey, "%s", c.key);
        // The lookup has to come before the open: it sets g_ArchiveOffset, which sends
        // OpenDocument to DATA. The key a01.c01 finds A01.C01, so letter case does not count.
        FindArchiveEntry();
        ASSERT_GE(g_ArchiveOffset, 0);
        OpenDocument();
        EXPECT_EQ(g_DocMode, c.mode);
        // The offset serves one open; if it stayed set, the next plain file would be looked for in
        // DATA.
        EXPECT_EQ(g_ArchiveOffset, -1);
    }
    EXPECT_EQ(Text(), script);  // the last entry runs to the end of DATA

    // An entry that INDEX puts past the end of DATA is refused; the script shown stays.
    std::string lying = index;
    // This byte follows the seven characters of the name and one byte more. It counts ten
    // thousands, so 99 puts the entry at 990000.
    lying[std::strlen("A01.C01") + 1] = 99;
    Put("hands/BOOK/INDEX", lying);
    std::snprintf(g_DocPath, sizeof g_DocPath, "hands\\BOOK\\A01.C01");
    std::snprintf(g_ArchiveKey, sizeof g_ArchiveKey, "A01.C01");
    FindArchiveEntry();
    // The lookup takes INDEX at its word, so it is OpenDocument that must compare the offset with
    // DATA.
    ASSERT_EQ(g_ArchiveOffset, 990000);
    int beeps = Beeps();
    OpenDocument();
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(g_DocMode, DOC_MOVIE);
    EXPECT_EQ(Text(), script);
    EXPECT_EQ(g_ArchiveOffset, -1);
    // A file that is not there leaves no document, without a word.
    Open("hands\\BOOK\\MISSING.TXT");
    EXPECT_EQ(g_DocMode, DOC_NONE);
    EXPECT_EQ(Beeps(), beeps + 1);
}

TEST_F(DocumentOpener, PicturesLoadIntoSlotsAndLyingHeadersAreRefused)
{
    std::string index, data, error;
    ASSERT_EQ(BuildArchive({{"INSIDE.BMP", Bmp(3, 2)}, {"LIAR.BMP", Bmp(3, 2, true)}}, index, data, error), 1);
    Put("hands/BOOK/INDEX", index);
    Put("hands/BOOK/DATA", data);
    Put("hands/BOOK/plain.bmp", Bmp(5, 4));
    Put("hands/BOOK/liar2.bmp", Bmp(5, 4, true));
    struct Case {
        const char* target;
        int slot, width, height;
    };
    // A size of 0 x 0 stands for a picture that was refused or not found.
    const Case cases[] = {
        {"hands\\BOOK\\inside.bmp", 0, 3, 2},      // from the archive
        {"hands\\BOOK\\plain.bmp", 2001, 5, 4},    // from the folder
        {"hands\\BOOK\\LIAR.BMP", 10000, 0, 0},
        {"hands\\BOOK\\liar2.bmp", 2, 0, 0},
        {"hands\\BOOK\\missing.bmp", 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::snprintf(g_LinkTarget, sizeof g_LinkTarget, "%s", c.target);
        g_PictureSlot = c.slot;
        LoadBitmapSlot(plat::Window{});
        const PictureSlotRecord* rec = PictureOfSlot(c.slot);
        // A failed load still leaves a record for its slot, with no size and no bitmap. A null
        // record means that the slot number itself is not valid, as with 2010 below.
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->width, c.width);
        EXPECT_EQ(rec->height, c.height);
        EXPECT_EQ(rec->bitmap.id != 0, c.width > 0);
    }
    EXPECT_EQ(PictureOfSlot(2010), nullptr);
    EXPECT_EQ(g_ArchiveOffset, -1);
}
