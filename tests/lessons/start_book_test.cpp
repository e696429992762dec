// The bundled start book: its problems play to their verdicts through the program's own
// engine, its entries and glossary are there, and a session returns where it was left.

#include "lessons/books.h"
#include "lessons/links.h"

#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "model/deal_model.h"
#include "model/document_opener.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "model/problem_file.h"
#include "model/settings.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/user_files.h"
#include "window/contents_screen.h"
#include "window/table_painter.h"
#include "window/window_state.h"

#include "fixtures/problem_samples.h"

#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* BOOK_FOLDER = "PRIMER";

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string SourceRoot()
{
    const char* root = std::getenv("TENACE_SOURCE_DIR");
    return root ? root : ".";
}

// The stored line's card for the seat on turn: the first child of the node that it can play.
bool StoredCard(int& suit, int& rank)
{
    if (!g_CurNode || g_TreeState != TREE_ON_LINE)
        return false;
    for (const PlayTreeNode* child : g_CurNode->children) {
        if (child && IsLegalCard(g_CurrentPlayer, child->suit, child->rank)) {
            suit = child->suit;
            rank = child->rank;
            return true;
        }
    }
    return false;
}

// Plays declarer's and dummy's cards ("-" for the stored line's card) as the problem window
// does, the program answering for the defenders; returns the verdict word.
std::string PlayLine(const std::string& source, const std::string& line)
{
    if (!StartProblemSource(source))
        return "not loaded";
    plat::SeedRandom(1);
    ResetPlay();
    ComputerPlayIfDue();
    std::istringstream cards(line);
    std::string card;
    while (cards >> card && !g_ContractMade && !g_ContractDefeated && g_Trick <= 13) {
        int suit = 0, rank = 0;
        if (card == "-") {
            if (!StoredCard(suit, rank))
                return "no stored card at trick " + std::to_string(g_Trick);
        } else {
            suit = int(std::string(" SHDC").find(card[0]));
            rank = int(std::string("  23456789TJQKA").find(card[1]));
        }
        g_SelSuit = suit;
        g_SelRank = rank;
        g_UserEntry = 0;
        if (!PlaySelectedCard())
            return card + " refused at trick " + std::to_string(g_Trick);
    }
    return g_ContractDefeated ? "Incorrect" : g_ContractMade ? "Correct" : "Incomplete";
}

struct ProblemLines {
    const char* file;
    const char* theme;
    const char* wrong;  // the natural mistake the commentary warns against
};

// The stored line alone: a "-" for each of declarer's and dummy's cards takes the tree's card.
const char* const STORED_LINE = "- - - - - - - - - - - - - - - - - - - - - - - - - -";

const ProblemLines PROBLEMS[] = {
    {"DP01.B01", "finesse", "- - - - - - - - H2 HA HQ H4 C2 C5 DK D3 D5 D4 S5 SQ H3 H5"},
    {"DP01.B02", "hold-up", "- SA DA D3 DJ D4 S4 S9 C2 S3 C4 C3 C5 H2"},
    {"DP01.B03", "trump control", "- - - - - - DK D3 S6 S9"},
    {"DP01.B04", "duck for an entry", "- - D2 DA DK D3 D4 C2 S5 SK HA H3 HK H4 CA C4 CK C5 C3 D5 S7 S2 D6 H2 H5 C6"},
    {"DPA01.B05", "elimination and endplay", "- - - - - - D4 DJ H3 HA DK D5 HK H2 CK C4 C5 ST SQ S7 SJ S8 H5 H4 D6 D3"},
    {"DPA01.B06", "squeeze", "- - - - - - HA H5 SK S4 SQ S5 C2 CA CK C3 CQ C4 CJ C5 DK D2 C6 S2 D3 H3"},
};

std::string ProblemSourceText(const char* file)
{
    return ReadText(SourceRoot() + "/data/hands/" + BOOK_FOLDER + "/" + file + ".problem");
}

}  // namespace

// Every deal is a real deal: 52 different cards, 13 to a hand, and a contract to play.
TEST(StartBook, ProblemsDealFiftyTwoCardsWithTheirTreeAndRules)
{
    for (const ProblemLines& p : PROBLEMS) {
        SCOPED_TRACE(p.file);
        std::string source = ProblemSourceText(p.file);
        ASSERT_FALSE(source.empty()) << "TENACE_SOURCE_DIR must name the source tree";
        ASSERT_TRUE(StartProblemSource(source));
        ResetPlay();
        int perSeat[5] = {};
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 2; rank <= 14; ++rank) {
                int owner = g_CardOwner[suit][rank];
                ASSERT_TRUE(owner >= 1 && owner <= 4) << "card " << suit << "/" << rank << " is not dealt";
                ++perSeat[owner];
            }
        for (int seat = 1; seat <= 4; ++seat)
            EXPECT_EQ(perSeat[seat], 13) << "seat " << seat;
        EXPECT_GE(g_TricksNeeded, 7);
        ASSERT_NE(g_PlayTreeRoot, nullptr);
        EXPECT_GE(g_LastRule, 0) << "defender rules for the play off the line";
    }
}

// The stored line, played from the tree alone, makes the contract against the program's
// defence; the mistake the commentary warns against goes down.
TEST(StartBook, StoredLinesAreCorrectAndTheMistakesIncorrect)
{
    for (const ProblemLines& p : PROBLEMS) {
        SCOPED_TRACE(std::string(p.file) + " (" + p.theme + ")");
        std::string source = ProblemSourceText(p.file);
        ASSERT_FALSE(source.empty());
        EXPECT_EQ(PlayLine(source, STORED_LINE), "Correct");
        EXPECT_EQ(PlayLine(source, p.wrong), "Incorrect");
    }
}

// The start book names its entries, all of them present, problem names with a known type
// code, and a glossary of at least 20 terms.
TEST(StartBook, DeclaresItsEntriesAndGlossary)
{
    std::string root = SourceRoot() + "/data";
    std::string book = ReadText(root + "/BOOKS/BOOK.LIN");
    ASSERT_EQ(book.rfind("bk|", 0), 0u);
    std::string value = book.substr(3, book.find('|', 3) - 3);
    plat::test::UseWorkingFolder(root);
    BeginBook();
    ExecuteBookTag(value.data(), int(value.size()), 1);
    EXPECT_STREQ(g_BookFolder, BOOK_FOLDER);
    EXPECT_GE(g_BookEntryCount, 12);
    EXPECT_GE(g_GlossaryLastTerm + 1, 20);
    int problems = 0, lessons = 0;
    std::string types = ReadText(root + "/HTYPES");
    for (int i = 0; i < g_BookEntryCount; ++i) {
        SCOPED_TRACE(g_BookEntryFile[i]);
        std::string name = g_BookEntryFile[i];
        std::string dir = root + "/hands/" + BOOK_FOLDER + "/";
        bool problem = fs::exists(dir + name + ".problem");
        EXPECT_TRUE(problem || fs::exists(dir + name));
        EXPECT_NE(g_BookEntryTitle[i][0], 0);
        if (problem) {
            ++problems;
            std::string code = name.substr(0, name.find_first_of("0123456789"));
            EXPECT_TRUE(("\n" + types).find("\n" + code + ",") != std::string::npos)
                << "type code " << code << " is not in HTYPES";
        } else {
            ++lessons;
        }
    }
    EXPECT_GE(problems, 6);
    EXPECT_GE(lessons, 3);
    // Every glossary word a lesson marks has its definition.
    for (const auto& file : fs::directory_iterator(root + "/hands/" + BOOK_FOLDER)) {
        if (file.path().extension() != ".LIN")
            continue;
        std::string text = ReadText(file.path().string());
        for (size_t at = text.find("^*B"); at != std::string::npos; at = text.find("^*B", at + 3)) {
            size_t end = text.find("^*", at + 3);
            ASSERT_NE(end, std::string::npos);
            std::string term = text.substr(at + 3, end - at - 3);
            for (char& c : term)
                c = char(std::toupper((unsigned char)c));
            int length = 0;
            EXPECT_NE(FindGlossaryDefinition(term.c_str(), &length), nullptr)
                << term << " in " << file.path().filename();
        }
    }
    int length = 0;
    EXPECT_NE(FindGlossaryDefinition("SQUEEZE", &length), nullptr);
    EXPECT_NE(FindGlossaryDefinition("RUFF-SLUFF", &length), nullptr);
}

namespace {

// A copy of the working folder the build made, so the run can write its files.
std::string CopyOfWorkingFolder()
{
    const char* bin = std::getenv("TENACE_BINARY_DIR");
    if (!bin)
        return "";
    std::string folder = plat::test::MakeTempFolder();
    std::error_code error;
    fs::copy(std::string(bin) + "/work", folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
             error);
    return error ? "" : folder;
}

void StartUp()
{
    plat::test::OnDialog("SPLASH", [](plat::Window dlg) { plat::FinishDialog(dlg, plat::DIALOG_OK); });
    plat::test::OnDialog("ABOUT", [](plat::Window dlg) { plat::FinishDialog(dlg, plat::DIALOG_OK); });
    ResetSettingsToDefaults();
    ASSERT_EQ(RegisterWindowClasses(), 1);
    ASSERT_EQ(InitInstance(), 1);
}

// A first start in the folder: no record of an earlier session.
void StartFresh(const std::string& folder)
{
    plat::test::UseWorkingFolder(folder);
    fs::remove(folder + "/lastfile");
    StartUp();
}

void SaveScreen(const std::string& name)
{
    const char* bin = std::getenv("TENACE_BINARY_DIR");
    if (!bin || RenderTablePicture(g_hDealWnd) != 1)
        return;
    std::error_code error;
    fs::create_directories(std::string(bin) + "/contents_screens", error);
    plat::test::SavePng(plat::test::Snapshot(TablePicture()), std::string(bin) + "/contents_screens/" + name + ".png");
}

}  // namespace

// A fresh start shows the start book's contents; an entry opened and stepped through is
// where the next start returns, once.
TEST(StartBook, FreshStartShowsTheContentsAndTheNextStartReturnsToTheEntryAndPage)
{
    std::string folder = CopyOfWorkingFolder();
    if (folder.empty())
        GTEST_SKIP() << "needs the working folder of the build (TENACE_BINARY_DIR)";
    StartFresh(folder);
    ASSERT_EQ(g_BookOpen, 1);
    EXPECT_STREQ(g_BookFolder, BOOK_FOLDER);
    EXPECT_EQ(g_ScreenMode, SCREEN_CONTENTS);
    SaveScreen("start_book");

    const int entry = 1;  // the planning lesson: a script of several pages
    g_BookEntry = entry;
    ASSERT_NE(PictureOfSlot(0)->bitmap.id, 0u);  // the cover, on the contents screen
    ASSERT_EQ(OpenBookEntry(1), 1);
    EXPECT_EQ(g_ScreenMode, SCREEN_TABLE);
    EXPECT_EQ(PictureOfSlot(0)->bitmap.id, 0u);  // not left behind the entry's text
    StepForward();
    StepForward();
    int page = g_CurrentPage, step = g_MovieStep;
    ASSERT_GT(step, 1);
    ShutdownApp({});
    ASSERT_TRUE(fs::exists(folder + "/lastfile"));

    StartUp();
    EXPECT_EQ(g_BookEntry, entry);
    EXPECT_EQ(g_ScreenMode, SCREEN_TABLE);
    EXPECT_EQ(g_CurrentPage, page);
    EXPECT_EQ(g_MovieStep, step);
    EXPECT_FALSE(fs::exists(folder + "/lastfile"));  // used once
    // Back to the contents: the page shown is the one holding the entry.
    ShowBookContents();
    EXPECT_EQ(g_ScreenMode, SCREEN_CONTENTS);
    SaveScreen("start_book_after_return");
    EXPECT_GE(g_BookEntry, g_ListPageFirst[g_ListPage]);
    EXPECT_LE(g_BookEntry, g_ListPageLast[g_ListPage]);
    ShutdownApp({});
}

// A click on a contents row opens that entry: the problem's opening lead is on the table.
TEST(StartBook, ClickingAContentsRowPlaysThatEntry)
{
    std::string folder = CopyOfWorkingFolder();
    if (folder.empty())
        GTEST_SKIP() << "needs the working folder of the build (TENACE_BINARY_DIR)";
    StartFresh(folder);
    ASSERT_EQ(g_ScreenMode, SCREEN_CONTENTS);
    ASSERT_EQ(RenderTablePicture(g_hDealWnd), 1);  // the paint records the rows
    int entry = 0;                                 // the first problem
    while (entry < g_BookEntryCount && std::string(g_BookEntryFile[entry]) != "DP01.B01")
        ++entry;
    ASSERT_LT(entry, g_BookEntryCount);
    const ContentsLayout& l = g_ContentsLayout;
    ASSERT_EQ(l.columnFirst[0], 0);
    int x = l.columnLeft[0] + 20, y = l.list.top + entry * CONTENTS_ROW_PITCH + 10;
    ASSERT_EQ(HitTestDealList(x, y), entry);
    plat::test::MouseMove(g_hDealWnd, x, y);
    plat::test::Press(g_hDealWnd, x, y);
    plat::test::Release(g_hDealWnd, x, y);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_BookEntry, entry);
    EXPECT_EQ(g_ScreenMode, SCREEN_TABLE);
    EXPECT_EQ(g_DocMode, DOC_PROBLEM);
    EXPECT_EQ(g_Trick, 1);
    EXPECT_EQ(g_TrickPos, 2);  // West has led
    ShutdownApp({});
}

// Each problem of the book is taught by the entries beside it: the one before states the
// contract, the lead and the task, the one after explains the solution and the mistake and
// ends with a link that opens the problem again.
TEST(StartBook, EachProblemHasItsTaskBeforeAndItsSolutionAfter)
{
    std::string folder = CopyOfWorkingFolder();
    if (folder.empty())
        GTEST_SKIP() << "needs the working folder of the build (TENACE_BINARY_DIR)";
    StartFresh(folder);
    int problems = 0;
    for (int i = 1; i + 1 < g_BookEntryCount; ++i) {
        std::string file = g_BookEntryFile[i];
        if (file.find('.') == std::string::npos || file.ends_with(".LIN"))
            continue;
        SCOPED_TRACE(file);
        ++problems;
        g_BookEntry = i - 1;
        ASSERT_EQ(OpenBookEntry(1), 1);
        PlayMovieToEnd();
        SaveScreen("task_" + file);
        std::string before = ReadText(folder + "/hands/" + BOOK_FOLDER + "/" + g_BookEntryFile[i - 1]);
        std::string after = ReadText(folder + "/hands/" + BOOK_FOLDER + "/" + g_BookEntryFile[i + 1]);
        for (const char* word : {"You are South in", "leads", "Your task"})
            EXPECT_NE(before.find(word), std::string::npos) << "the entry before says: " << word;
        EXPECT_NE(after.find("The mistake to avoid"), std::string::npos);
        ASSERT_NE(after.find("^*F" + file + ","), std::string::npos) << "no link back to the problem";

        // The solution played to its end shows the link; following it opens the problem.
        g_BookEntry = i + 1;
        ASSERT_EQ(OpenBookEntry(1), 1);
        PlayMovieToEnd();
        SaveScreen("solution_" + file);
        ASSERT_EQ(RenderTablePicture(g_hDealWnd), 1);
        int link = -1;
        for (int k = 0; k <= g_LinkCount; ++k)
            if (g_TextLinks[k].kind == 'F')
                link = k;
        ASSERT_GE(link, 0);
        FollowLink('F', link);
        plat::test::RunUntilIdle();
        EXPECT_EQ(g_BookEntry, i);
        EXPECT_EQ(g_DocMode, DOC_PROBLEM);
    }
    EXPECT_EQ(problems, 6);
    ShutdownApp({});
}
