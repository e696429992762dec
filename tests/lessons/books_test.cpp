/*
 * Drives the book code through its global state: a book tag or the bytes of a book file fill the
 * title, folder, cover and the parallel entry arrays, and the tests read those globals back. The
 * encoder, the reader and the document opener are also chained, so what one produces is the input
 * of the next. Later cases put lessons, problems and a deal into a temporary working folder,
 * choose one through g_BookEntry, call OpenBookEntry, and look at the step, paragraph, screen and
 * last-session record that result. Because the globals outlive a test, the cases set what they
 * depend on before they act.
 */
#include "lessons/books.h"

#include "fixtures/problem_samples.h"
#include "lessons/lessons_state.h"
#include "model/document_opener.h"
#include "model/model_state.h"
#include "model/problem_file.h"
#include "shell/shell_state.h"
#include "shell/user_files.h"
#include "window/contents_screen.h"
#include "window/deal_window.h"
#include "window/window_state.h"

#include "platform/dialog.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The parent folders are made first because an output stream does not create them. Binary mode
// keeps \r\n and bytes above 127 exactly as given, and the temporary stream closes at the end of
// its statement, so the file is complete on return.
void WriteFile(const std::string& folder, const std::string& rel, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(folder + "/" + rel).parent_path());
    std::ofstream(folder + "/" + rel, std::ios::binary) << text;
}

// BeginBook precedes the tag so that entries are counted afresh: a test may run two tags in a row,
// and the second must not add to the entries of the first.
void RunBookTag(const std::string& value)
{
    BeginBook();
    ExecuteBookTag(value.data(), int(value.size()), 1);
}

}  // namespace

TEST(Books, BookTagDeclaresTitleFolderCoverAndEntries)
{
    plat::test::UseWorkingFolder(plat::test::MakeTempFolder());
    // After title and folder the fields go in pairs of entry title and entry file, so these six
    // fields make two entries. The cover name is derived from the folder, LESSONS giving
    // LESSONS.bmp, and file names come back in capitals, intro.lin as INTRO.LIN.
    RunBookTag("My Book,LESSONS,Intro,intro.lin,Deal 1,D1.LIN");
    EXPECT_STREQ(g_BookTitle, "My Book");
    EXPECT_STREQ(g_BookFolder, "LESSONS");
    EXPECT_STREQ(g_BookCover, "LESSONS.bmp");
    EXPECT_STREQ(g_BookStartFile, "");
    ASSERT_EQ(g_BookEntryCount, 2);
    EXPECT_STREQ(g_BookEntryTitle[0], "Intro");
    EXPECT_STREQ(g_BookEntryFile[0], "INTRO.LIN");
    EXPECT_STREQ(g_BookEntryFile[1], "D1.LIN");

    // A slash in the folder field splits it into the folder and a start file. The count of 1, not
    // 3, shows that the entries of the first tag are gone.
    RunBookTag("My Book,LESSONS/START.LIN,Intro,INTRO.LIN");
    EXPECT_STREQ(g_BookFolder, "LESSONS");
    EXPECT_STREQ(g_BookStartFile, "START.LIN");
    EXPECT_EQ(g_BookEntryCount, 1);
}

TEST(Books, OverlongFieldsAreCutAndAValueEndingInATitleKeepsIt)
{
    plat::test::UseWorkingFolder(plat::test::MakeTempFolder());
    std::string longTitle(200, 'T');
    RunBookTag(longTitle + ",FOLDERNAMEWAYTOOLONGFORITSFIELD,Entry");
    // The length equals the size constant itself, so the constant counts characters without the
    // terminating NUL and the array needs room for one more.
    EXPECT_EQ(std::strlen(g_BookTitle), size_t(BOOK_TITLE_SIZE));
    EXPECT_EQ(std::strlen(g_BookFolder), size_t(BOOK_FOLDER_SIZE));
    // Three fields leave the last pair half filled: a title with no file still counts as an entry,
    // and its file name is empty.
    EXPECT_EQ(g_BookEntryCount, 1);
    EXPECT_STREQ(g_BookEntryFile[0], "");
}

TEST(Books, GlossaryTermsShareTheirDefinition)
{
    std::string folder = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(folder);
    // A record is a backslash, its terms separated by commas, a backslash, the definition and a
    // closing backslash. The heading before the first backslash belongs to no record, and the last
    // record breaks off before it has a definition.
    WriteFile(folder, "hands/LESSONS/glossary.txt",
              "Glossary of terms\r\n\\Squeeze,squeeze play\\A play that forces a discard.\\\r\n"
              "\\Finesse\\Playing for a missing honour to lie well.\\\r\n\\CUT OFF");
    RunBookTag("B,LESSONS,E,E.LIN");
    // This is the index of the last term, not a count: the first record gives terms 0 and 1,
    // Finesse gives 2, and the cut-off record adds nothing.
    ASSERT_EQ(g_GlossaryLastTerm, 2);
    EXPECT_STREQ(g_GlossaryTerm[0], "SQUEEZE");
    EXPECT_STREQ(g_GlossaryTerm[1], "SQUEEZE PLAY");
    int len = 0;
    // The definition is handed back as a pointer and a length, so the comparison builds its string
    // from both instead of relying on a terminator. Asking for the second term of the record shows
    // that it leads to the same text as the first would.
    const char* def = FindGlossaryDefinition("SQUEEZE PLAY", &len);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(std::string(def, len), "A play that forces a discard.");
    EXPECT_EQ(FindGlossaryDefinition("CUT OFF", &len), nullptr);
}

TEST(Books, BookFileIsReadWithItsOffsetFields)
{
    std::string f;
    // The bytes are laid out by hand, so the reader is checked without help from the writer: a
    // leading 222, three strings each ended by NUL, then the number of entries in one byte.
    f += char(222);
    f += std::string("Title") + '\0' + "FOLD" + '\0' + "FOLD.bmp" + '\0';
    f += char(2);
    // A number is stored as decimal digits, each raised by the offset, and ended by a byte holding
    // the offset alone. So 12 becomes '1' plus offset, '2' plus offset, offset.
    auto number = [](int v) {
        std::string s;
        for (char c : std::to_string(v))
            s += char(c + PROBLEM_BYTE_OFFSET);
        return s + char(PROBLEM_BYTE_OFFSET);
    };
    // An entry is title, file, one flag byte raised by the offset, then the start position and the
    // start problem as numbers. The first entry carries flag 3, start 12 and problem 0; the second
    // has flag 1, start 0 and problem 7.
    f += std::string("One") + '\0' + "one.lin" + '\0' + char(3 + PROBLEM_BYTE_OFFSET) + number(12) + number(0);
    f += std::string("Two") + '\0' + "p1.dp" + '\0' + char(1 + PROBLEM_BYTE_OFFSET) + number(0) + number(7);
    BeginBook();
    ASSERT_EQ(ReadBookFile(reinterpret_cast<const unsigned char*>(f.data()), f.size()), 1);
    EXPECT_STREQ(g_BookTitle, "Title");
    ASSERT_EQ(g_BookEntryCount, 2);
    EXPECT_STREQ(g_BookEntryFile[0], "ONE.LIN");
    EXPECT_EQ(g_BookEntryFlag[0], 3);
    EXPECT_EQ(g_BookEntryStart[0], 12);
    EXPECT_EQ(g_BookEntryProblem[1], 7);
    // Cut inside the second entry: refused, the first entry kept.
    BeginBook();
    // The file ends in four bytes, the digit and end byte of start 0 and then of problem 7.
    // Dropping three leaves the start digit without its end byte, so the second entry cannot be
    // completed.
    EXPECT_EQ(ReadBookFile(reinterpret_cast<const unsigned char*>(f.data()), f.size() - 3), 0);
    EXPECT_EQ(g_BookEntryCount, 1);
}

TEST(Books, ContentsHitTestPlainAndStyled)
{
    g_BookEntryCount = 5;
    g_ContentsStyle = ContentsStyle{};
    g_ContentsLayout = ContentsLayout{};
    // The list is three rows high with two columns: entries 0 to 2 in the first and 3 to 4 in the
    // second. lastColumn is an index, so 1 means two columns, and columnFirst holds the entry at
    // the top of a column.
    g_ContentsLayout.list = {10, 100, 400, 100 + 3 * CONTENTS_ROW_PITCH};
    g_ContentsLayout.lastColumn = 1;
    g_ContentsLayout.columnLeft[0] = 10;
    g_ContentsLayout.columnRight[0] = 200;
    g_ContentsLayout.columnFirst[0] = 0;
    g_ContentsLayout.columnLeft[1] = 210;
    g_ContentsLayout.columnRight[1] = 400;
    g_ContentsLayout.columnFirst[1] = 3;
    // The entry hit is the column's first entry plus the row. In the second column one row down is
    // 3 + 1 = 4, while two rows down would be 5, which is past the last of five entries and gives
    // -1. x = 205 falls between the columns, which end at 200 and begin at 210, and x = 5 lies
    // left of the list.
    struct Row { int x, y, entry; } rows[] = {
        {20, 105, 0}, {20, 100 + 2 * CONTENTS_ROW_PITCH, 2}, {220, 105, 3}, {220, 100 + CONTENTS_ROW_PITCH, 4},
        {220, 100 + 2 * CONTENTS_ROW_PITCH, -1},  // below the short last column
        {205, 105, -1}, {5, 105, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.x * 1000 + r.y);
        EXPECT_EQ(HitTestDealList(r.x, r.y), r.entry);
    }
    // Styled entries repeat every 20 + 10 = 30 units from top 100. y = 105 is 5 into entry 0, y =
    // 125 is 25 in and so past its height of 20, and y = 131 is 1 into entry 1.
    g_ContentsStyle.styled = 1;
    g_ContentsLayout.styledLeft = 50;
    g_ContentsLayout.styledTop = 100;
    g_ContentsLayout.styledHeight = 20;
    g_ContentsLayout.styledGap = 10;
    g_ListPage = 0;
    g_ListPageLast[0] = 4;  // the styled page shown holds all five entries
    EXPECT_EQ(HitTestDealList(60, 105), 0);
    EXPECT_EQ(HitTestDealList(60, 125), -1);  // the gap between entries
    EXPECT_EQ(HitTestDealList(60, 131), 1);
    // The style is global, so it goes back to plain before another test uses the contents.
    g_ContentsStyle = ContentsStyle{};
}

// The writer is the reader's twin: every field comes back, and a book the file cannot hold
// is refused instead of being written wrong.
TEST(Books, BookFileWriterRoundTripsThroughTheReader)
{
    BeginBook();
    std::snprintf(g_BookTitle, sizeof g_BookTitle, "Round Trip");
    std::snprintf(g_BookFolder, sizeof g_BookFolder, "TRIP");
    std::snprintf(g_BookCover, sizeof g_BookCover, "TRIP.bmp");
    // The rows sit at the edges of the format: a nine-digit start, an empty title, which is stored
    // as a lone NUL, and flag 254, the highest the encoder takes, as 255 is refused further down.
    struct Entry { const char* title; const char* file; int flag, start, problem; } entries[] = {
        {"Lesson", "LESSON.LIN", 1, 0, 0}, {"Deep start", "MOVIE.LIN", 0, 999999999, 12},
        {"", "GAP.LIN", 254, 7, 0}, {"Problem", "DP1.05", 3, 0, 1},
    };
    g_BookEntryCount = 4;
    for (int i = 0; i < 4; ++i) {
        std::snprintf(g_BookEntryTitle[i], sizeof g_BookEntryTitle[i], "%s", entries[i].title);
        std::snprintf(g_BookEntryFile[i], sizeof g_BookEntryFile[i], "%s", entries[i].file);
        g_BookEntryFlag[i] = entries[i].flag;
        g_BookEntryStart[i] = entries[i].start;
        g_BookEntryProblem[i] = entries[i].problem;
    }
    std::string bytes;
    ASSERT_EQ(EncodeBookFile(bytes), 1);
    EXPECT_EQ((unsigned char)bytes[0], 222);
    BeginBook();
    ASSERT_EQ(ReadBookFile(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), 1);
    EXPECT_STREQ(g_BookTitle, "Round Trip");
    EXPECT_STREQ(g_BookFolder, "TRIP");
    EXPECT_STREQ(g_BookCover, "TRIP.bmp");
    ASSERT_EQ(g_BookEntryCount, 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(g_BookEntryTitle[i], entries[i].title);
        EXPECT_STREQ(g_BookEntryFile[i], entries[i].file);
        EXPECT_EQ(g_BookEntryFlag[i], entries[i].flag);
        EXPECT_EQ(g_BookEntryStart[i], entries[i].start);
        EXPECT_EQ(g_BookEntryProblem[i], entries[i].problem);
    }
    // The count has one byte in the file, so 256 entries cannot be stored, and a flag of 255 is
    // refused as well. The copy shows that a refusal leaves the caller's string untouched.
    std::string kept = bytes;
    g_BookEntryCount = 256;
    EXPECT_EQ(EncodeBookFile(bytes), -1);
    g_BookEntryCount = 1;
    g_BookEntryFlag[0] = 255;
    EXPECT_EQ(EncodeBookFile(bytes), -1);
    EXPECT_EQ(bytes, kept);
}

// What the writer (and so mkbook) produces is a book the program opens.
TEST(Books, AWrittenBookFileOpensAsABook)
{
    std::string folder = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(folder);
    BeginBook();
    std::snprintf(g_BookTitle, sizeof g_BookTitle, "Written");
    std::snprintf(g_BookFolder, sizeof g_BookFolder, "WR");
    std::snprintf(g_BookCover, sizeof g_BookCover, "WR.bmp");
    g_BookEntryCount = 2;
    std::snprintf(g_BookEntryTitle[0], sizeof g_BookEntryTitle[0], "First");
    std::snprintf(g_BookEntryFile[0], sizeof g_BookEntryFile[0], "ONE.LIN");
    std::snprintf(g_BookEntryTitle[1], sizeof g_BookEntryTitle[1], "Second");
    std::snprintf(g_BookEntryFile[1], sizeof g_BookEntryFile[1], "TWO.LIN");
    std::string bytes;
    ASSERT_EQ(EncodeBookFile(bytes), 1);
    WriteFile(folder, "WRITTEN.BOK", bytes);
    // The glossary lies under the folder named inside the book file, so it can be found only after
    // that file has been read.
    WriteFile(folder, "hands/WR/glossary.txt", "\\TENACE\\Two cards with a gap.\\");
    BeginBook();
    // Title and count are wiped so that the values checked after opening must have come from disk
    // and not from the setup above.
    g_BookTitle[0] = 0;
    g_BookEntryCount = 0;
    CloseBook(0);
    // Both dialogs are answered with OK by handlers set before the opening, so neither can wait
    // for a user.
    plat::test::OnDialog("SPLASH", [](plat::Window dlg) { plat::FinishDialog(dlg, plat::DIALOG_OK); });
    plat::test::OnDialog("ABOUT", [](plat::Window dlg) { plat::FinishDialog(dlg, plat::DIALOG_OK); });
    std::snprintf(g_DocPath, sizeof g_DocPath, "WRITTEN.BOK");
    g_ArchiveOffset = -1;
    OpenDocument();
    EXPECT_EQ(g_BookOpen, 1);
    EXPECT_EQ(g_DocMode, DOC_BOOK);
    EXPECT_STREQ(g_BookTitle, "Written");
    ASSERT_EQ(g_BookEntryCount, 2);
    EXPECT_STREQ(g_BookEntryFile[1], "TWO.LIN");
    // One term was written, so the last index is 0; opening the book has loaded its glossary too.
    EXPECT_EQ(g_GlossaryLastTerm, 0);
    CloseBook(0);
}

// An entry opened from its start begins at the entry's start position, and a problem at its
// start problem's paragraph; the session restore's opening (not from the start) does not.
TEST(Books, AnEntryOpensAtItsStartStepAndStartProblem)
{
    std::string folder = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(folder);
    // Three pg tags separate four pieces of text, so start position 3 means that A, B and C have
    // been shown and D has not.
    WriteFile(folder, "hands/SB/A.LIN", "at|A|pg||at|B|pg||at|C|pg||at|D|");
    std::snprintf(g_HandTypeCode[0], sizeof g_HandTypeCode[0], "A");
    g_HandTypeLast = 0;
    // The entry on disk must be the compiled form of the problem, not its source text.
    WriteFile(folder, "hands/SB/A01.C01", CompileProblem(SampleSource("A01.C01")));
    BeginBook();
    std::snprintf(g_BookFolder, sizeof g_BookFolder, "SB");
    g_BookEntryCount = 2;
    std::snprintf(g_BookEntryTitle[0], sizeof g_BookEntryTitle[0], "Lesson");
    std::snprintf(g_BookEntryFile[0], sizeof g_BookEntryFile[0], "A.LIN");
    g_BookEntryStart[0] = 3;
    std::snprintf(g_BookEntryTitle[1], sizeof g_BookEntryTitle[1], "Problem");
    std::snprintf(g_BookEntryFile[1], sizeof g_BookEntryFile[1], "A01.C01");
    g_BookEntryProblem[1] = 1;
    g_BookEntry = 0;
    ASSERT_EQ(OpenBookEntry(1), 1);
    EXPECT_EQ(g_MovieStep, 3);
    EXPECT_EQ(std::string(g_PanelText, static_cast<std::size_t>(g_PanelTextLength)), "ABC");
    // The same entry opened with 0 ignores its start of 3 and stands at step 1.
    ASSERT_EQ(OpenBookEntry(0), 1);
    EXPECT_EQ(g_MovieStep, 1);
    g_BookEntry = 1;
    ASSERT_EQ(OpenBookEntry(1), 1);
    ASSERT_EQ(g_DocMode, DOC_PROBLEM);
    // Paragraphs count from 0, so start problem 1 needs at least two of them for the next check to
    // mean anything.
    ASSERT_GE(g_Paragraphs.size(), 2u);
    EXPECT_EQ(g_CurParagraph, 1);
    // A start problem the problem does not have leaves it at its first paragraph.
    g_BookEntryProblem[1] = 99;
    ASSERT_EQ(OpenBookEntry(1), 1);
    EXPECT_EQ(g_CurParagraph, 0);
    CloseBook(0);
}

// A damaged problem or deal as a book entry is refused with its beep: the contents come back
// (the table is not left empty under the refused entry), and the last session records the
// contents, not the refused entry.
TEST(Books, ARefusedEntryReturnsToTheContentsAndIsNotRecorded)
{
    std::string folder = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(folder);
    std::snprintf(g_HandTypeCode[0], sizeof g_HandTypeCode[0], "a");
    g_HandTypeLast = 0;
    // South gets all thirteen spades here, which makes the owner of the spade ace a handy sign
    // later that this deal is still in place.
    WriteFile(folder, "hands/TB/ONE.LIN", "md|1SAKQJT98765432,,,|nt|One|pg||nt|Two|pg||");
    std::string problem = CompileProblem(SampleSource("A01.C01"));
    ASSERT_FALSE(problem.empty());
    // Compiled bytes carry the offset, so the '$' that damages the second byte is raised by it as
    // well.
    problem[1] = static_cast<char>('$' + PROBLEM_BYTE_OFFSET);
    WriteFile(folder, "hands/TB/A01.C01", problem);
    // The deal file is made by hand: byte 201, some header text, byte 128, two dots, then 52
    // bytes, one for each card.
    std::string deal(1, static_cast<char>(201));
    deal += std::string("head") + static_cast<char>(128) + "..";
    deal += std::string(52, static_cast<char>(7));   // no such seat
    WriteFile(folder, "hands/TB/BAD.DL", deal);
    RunBookTag("Test Book,TB,One,ONE.LIN,Problem,A01.C01,Deal,BAD.DL");
    // The tag was run without opening a document, so the book is marked open by hand.
    g_BookOpen = 1;
    CreateDealWnd();
    for (int entry : {1, 2}) {
        SCOPED_TRACE(entry);
        // Both rounds first open the good entry and reach the table, so that the contents screen
        // found afterwards is the result of the refusal and not where the round began.
        g_BookEntry = 0;
        ASSERT_EQ(OpenBookEntry(1), 1);
        ASSERT_EQ(g_ScreenMode, SCREEN_TABLE);
        // The call log keeps growing through the test, so its length is noted here and beeps are
        // counted from that point on.
        std::size_t calls = plat::test::Calls().size();
        g_BookEntry = entry;
        EXPECT_EQ(OpenBookEntry(1), 0);
        std::vector<plat::test::Call> after = plat::test::Calls();
        int beeps = 0;
        for (std::size_t i = calls; i < after.size(); i++)
            beeps += after[i].what == "beep" ? 1 : 0;
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(g_ScreenMode, SCREEN_CONTENTS);
        EXPECT_EQ(g_DocMode, DOC_MOVIE);                       // the entry shown before stays
        EXPECT_EQ(g_CardOwner[SUIT_SPADES][14], SEAT_SOUTH);   // with its deal
        EXPECT_STREQ(g_DocPath, "hands\\TB\\ONE.LIN");
        // Closing with 1 comes before the record is read back. g_BookEntry had been set to 1 or 2,
        // yet the record holds entry 0 and page -1, which stands for the contents.
        CloseBook(1);
        LastFileRecord rec;
        ASSERT_EQ(ReadLastFileRecord(rec), 1);
        EXPECT_EQ(rec.entry, 0);
        EXPECT_EQ(rec.page, -1);
        // CloseBook has ended the book, so it is marked open again for the second round.
        g_BookOpen = 1;
    }
}
