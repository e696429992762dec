#include "lessons/page_runner.h"

#include "fixtures/lin_scripts.h"
#include "fixtures/lin_test.h"
#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/tag_executor.h"
#include "model/document_opener.h"
#include "model/model_state.h"
#include "window/deal_window.h"
#include "window/window_state.h"

#include "platform/testing.h"
#include "platform/toolbar.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class PageRunner : public LinScriptTest {};

std::string PanelText()
{
    return std::string(g_PanelText, static_cast<std::size_t>(g_PanelTextLength));
}

// Steps forward until the script has nothing left to resume; returns the steps taken.
int RunToEnd()
{
    int steps = 0;
    while (g_ResumeOffset != 0 && steps < 100000) {
        StepForward();
        steps++;
    }
    return steps;
}

}  // namespace

TEST_F(PageRunner, EachContinueShowsOneMoreStepWithTheOldTextGrey)
{
    Load("at|One|pg||at|Two|pg||at|Three|");
    EXPECT_EQ(g_MovieStep, 1);
    EXPECT_EQ(PanelText(), "One");
    EXPECT_NE(g_ResumeOffset, 0);
    ContinueMovie();
    EXPECT_EQ(g_MovieStep, 2);
    EXPECT_EQ(PanelText(), "OneTwo");
    EXPECT_EQ(g_OldTextEnd, 3);
    ContinueMovie();
    EXPECT_EQ(g_MovieStep, 3);          // the end of the text counts one step
    EXPECT_EQ(PanelText(), "OneTwoThree");
    EXPECT_EQ(g_ResumeOffset, 0);
    ContinueMovie();                    // nothing left: nothing changes
    EXPECT_EQ(g_MovieStep, 3);
    EXPECT_EQ(PanelText(), "OneTwoThree");
}

TEST_F(PageRunner, StopTags)
{
    struct Row {
        const char* what;
        const char* script;
        int step;
        int stop;
        bool resumable;
        const char* text;
    } rows[] = {
        {"pg counts a step", "at|A|pg||at|B|", 1, TAG_PG, true, "A"},
        {"aq counts a step", "at|A|aq|Next|at|B|", 1, TAG_AQ, true, "A"},
        {"lb counts a step", "at|A|lb|*question|at|B|", 1, TAG_LB, true, "A"},
        {"pa counts a step", "at|A|pa|3|at|B|", 1, TAG_PA, true, "A"},
        {"lf stops without a step", "at|A|lf|next.lin|at|B|", 0, TAG_LF, true, "A"},
        {"no stop: the end counts", "at|A|pg||at|B|ne||", 1, TAG_PG, true, "A"},
        {"an unknown name ends the run", "at|A|zz|B|at|C|pg||", 0, LIN_TAG_NONE, false, "A"},
        {"a blank before a name ends it", "pg|| nt|Hello|", 1, TAG_PG, true, ""},
        {"the name after a break is read", "pg||\r\nnt|Hello|", 1, TAG_PG, true, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Load(r.script);
        EXPECT_EQ(g_MovieStep, r.step);
        EXPECT_EQ(g_StopAction, r.stop);
        EXPECT_EQ(g_ResumeOffset != 0, r.resumable);
        EXPECT_EQ(PanelText(), r.text);
    }
}

TEST_F(PageRunner, StopsAskForWhatFollows)
{
    Load("at|A|aq|Next|at|B|");
    EXPECT_EQ(g_ContinueHotKey, 'N');
    Load("at|A|pa|3|at|B|");
    EXPECT_EQ(g_PausePeriod, 3000);
    Load("pa|-5|");
    EXPECT_EQ(g_PausePeriod, 0);        // a negative pause is no pause, never 49 days
    Load("pg||nt|Hello|");
    ContinueMovie();
    EXPECT_EQ(PanelText(), "Hello");
    Load("ne||at|A|pg||at|B|ne||");
    RunToEnd();
    EXPECT_EQ(g_MovieStep, 1);          // ne: the end of the text counts no extra step
}

TEST_F(PageRunner, ReplayToATargetStopsThere)
{
    Load("pg||pg||pg||at|end|");
    RunToEnd();
    ASSERT_EQ(g_MovieStep, 4);
    g_TargetStep = 2;
    g_MovieStep = 0;
    g_ReplayMode = REPLAY_SILENT;
    RunMoviePage(-1);
    g_ReplayMode = REPLAY_NORMAL;
    EXPECT_EQ(g_MovieStep, 2);
    EXPECT_EQ(g_ResumeOffset, 8);       // just after the second pg
    EXPECT_EQ(g_TargetStep, -1);
}

TEST_F(PageRunner, StaleTargetEndsAtTheEndOfTheText)
{
    Load("pg||at|A|pg||");
    g_TargetStep = 1000;
    g_MovieStep = 0;
    g_ReplayMode = REPLAY_SILENT;
    RunMoviePage(-1);                   // must come back; it runs the text once
    g_ReplayMode = REPLAY_NORMAL;
    EXPECT_EQ(PanelText(), "A");
}

TEST_F(PageRunner, DiagramsGetTheirMarksAndBlank)
{
    Load("at|xy|ih|S AKQ|at| |ia|1S|");
    EXPECT_EQ(PanelText(), "xy ^@S AKQ@ ^!1S@");
    Load("at|x|ih|S2|");
    EXPECT_EQ(PanelText(), "x^@S2@");   // one character: no blank
    Load("ih|S2|");
    EXPECT_EQ(PanelText(), "^@S2@");
}

namespace {

int g_ContinueCommands = 0;

std::intptr_t TestDealWndProc(const plat::Message& m)
{
    if (m.kind == plat::Msg::Command && m.id == CMD_CONTINUE)
        g_ContinueCommands++;
    return plat::DefaultProc(m);
}

}  // namespace

TEST_F(PageRunner, ContinueButtonSitsAtItsRowAndAnswersItsHotKey)
{
    plat::ClassSpec cls;
    cls.name = "Continue test window";
    cls.proc = TestDealWndProc;
    ASSERT_TRUE(plat::DefineClass(cls));
    plat::WindowSpec spec;
    spec.className = cls.name;
    spec.outer = plat::Rect{0, 0, 800, 19 + 3 + 3 + 520 + g_ToolbarHeight};
    g_hDealWnd = plat::OpenWindow(spec);
    ASSERT_TRUE(plat::IsAlive(g_hDealWnd));
    int clientHeight = plat::Height(plat::ClientRect(g_hDealWnd)) - g_ToolbarHeight;

    Load("hq|N|aq|Next|at|B|");
    ASSERT_TRUE(plat::IsAlive(g_hContinueButton));
    EXPECT_EQ(plat::Title(g_hContinueButton, 64), "&Next");
    plat::Rect frame = plat::FrameRect(g_hContinueButton);
    plat::Point top = plat::ToClient(g_hDealWnd, plat::Point{frame.left, frame.top});
    int lineHeight = g_TextLineHeight > 0 ? g_TextLineHeight : 22;
    int expected = clientHeight / 26 * 13;
    if (expected > clientHeight - 5 - lineHeight * 3 / 2)
        expected = clientHeight - 5 - lineHeight * 3 / 2;
    EXPECT_EQ(top.y, expected);

    plat::test::Key(g_hContinueButton, plat::KEY_A + ('N' - 'A'), 'n');
    plat::test::RunUntilIdle();
    EXPECT_EQ(std::string(g_PanelText, static_cast<std::size_t>(g_PanelTextLength)), "B");
    EXPECT_FALSE(plat::IsAlive(g_hContinueButton));   // nothing left to resume

    plat::Destroy(g_hDealWnd);
    g_hDealWnd = plat::Window{};
    g_hContinueButton = plat::Window{};
}

TEST_F(PageRunner, LinkedFileOpensBesideTheScriptAndOutsideNothingDoes)
{
    std::string folder = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(folder);
    std::filesystem::create_directories(folder + "/lessons");
    std::ofstream(folder + "/lessons/next.lin", std::ios::binary) << "at|Next script|";
    std::ofstream(folder + "/secret.lin", std::ios::binary) << "at|Secret|";
    std::snprintf(g_DocPath, sizeof g_DocPath, "lessons\\first.lin");
    Load("at|A|lf|..\\secret.lin|at|B|");
    EXPECT_EQ(PanelText(), "A");                 // refused: the script stays
    EXPECT_EQ(g_EffectLog[0].refused, 1);
    std::snprintf(g_DocPath, sizeof g_DocPath, "lessons\\first.lin");
    Load("at|A|lf|NEXT.LIN|at|B|");
    EXPECT_EQ(g_DocMode, DOC_MOVIE);
    EXPECT_EQ(PanelText(), "Next script");
    EXPECT_EQ(g_ReturnStep, 0);
    // lm opens at once and keeps the board's vulnerability and headings.
    std::snprintf(g_DocPath, sizeof g_DocPath, "lessons\\first.lin");
    Load("sv|b|ah|Open room|at|A|lm|next.lin|at|B|");
    EXPECT_EQ(PanelText(), "Next script");
    EXPECT_EQ(g_VulNS + g_VulEW, 2);
    EXPECT_EQ(g_AuctionHeadingCount, 1);
    EXPECT_STREQ(g_AuctionHeading[0], "Open room");
}

// The continue button's next page must reach the screen, not only the panel text.
TEST_F(PageRunner, ContinueRedrawsTheNewPage)
{
    CreateDealWnd();
    Load("nt|first page|aq|Continue|nt|second page|pg||");
    ASSERT_TRUE(plat::IsAlive(g_hContinueButton));
    plat::test::RunUntilIdle();
    size_t before = plat::test::InvalidatedRects(g_hDealWnd).size();
    ContinueMovie();
    EXPECT_EQ(std::string(g_PanelText, std::size_t(g_PanelTextLength)), "second page");
    EXPECT_GT(plat::test::InvalidatedRects(g_hDealWnd).size(), before);
}

// A script whose first run stops at a link to itself, or two scripts that link to each other,
// open the linked script once: its first page shows and waits, the second link is refused
// with a beep instead of opening again and again until the stack runs out.
TEST_F(PageRunner, LinkCyclesShowTheLinkedPageOnceAndWait)
{
    struct Case { const char* what; const char* book; const char* other; const char* shown; };
    const Case cases[] = {
        {"lf to itself", "nt|Self|lf|BOOK.LIN|", nullptr, "Self"},
        {"lm to itself", "nt|Self|lm|book.lin|pg||", nullptr, "Self"},
        {"db to itself", "nt|Self|db|BOOK.LIN|pg||", nullptr, "Self"},
        {"two scripts", "nt|Book|lf|OTHER.LIN|", "nt|Other|lf|BOOK.LIN|", "Other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string folder = plat::test::MakeTempFolder();
        plat::test::UseWorkingFolder(folder);
        std::filesystem::create_directories(folder + "/BOOKS");
        std::ofstream(folder + "/BOOKS/BOOK.LIN", std::ios::binary) << c.book;
        if (c.other)
            std::ofstream(folder + "/BOOKS/OTHER.LIN", std::ios::binary) << c.other;
        plat::test::ClearPauses();
        std::size_t callsBefore = plat::test::Calls().size();
        std::snprintf(g_DocPath, sizeof g_DocPath, "BOOKS\\BOOK.LIN");
        g_ArchiveOffset = -1;
        OpenDocument();
        EXPECT_EQ(g_DocMode, DOC_MOVIE);
        EXPECT_EQ(PanelText(), c.shown);
        int beeps = 0;
        std::vector<plat::test::Call> calls = plat::test::Calls();
        for (std::size_t i = callsBefore; i < calls.size(); i++)
            beeps += calls[i].what == "beep" ? 1 : 0;
        EXPECT_EQ(beeps, 1);
    }
}

// A card view forced by cm belongs to its document: the next document, a plain text or a
// script, draws with the user's own choice and enables the card-view button again; a step
// back from a full text page with a forced view has no forced view when the replay's steps
// force none, as a fresh run to that step has none.
TEST_F(PageRunner, AForcedCardViewEndsWithItsDocumentAndItsStep)
{
    CreateDealWnd();
    constexpr int CARD_VIEW_BUTTON = 1081;
    std::string folder = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(folder);
    std::ofstream(folder + "/NOTES.TXT", std::ios::binary) << "Some notes";
    struct Case { const char* what; const char* next; };
    const Case cases[] = {{"a plain text", "NOTES.TXT"}, {"a script", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_CardPictures = 1;
        Load("cm|N|nt|forced|pg||");
        ASSERT_EQ(g_CardPictures, -1);
        EXPECT_EQ(plat::ToolButtonState(g_hToolbar, CARD_VIEW_BUTTON), 0);
        if (c.next) {
            std::snprintf(g_DocPath, sizeof g_DocPath, "%s", c.next);
            g_ArchiveOffset = -1;
            OpenDocument();
            ASSERT_EQ(g_DocMode, DOC_TEXT);
        } else {
            Load("nt|plain|pg||");
        }
        EXPECT_EQ(g_CardPictures, 1);
        EXPECT_EQ(g_CardPictureForce, 0);
        EXPECT_NE(plat::ToolButtonState(g_hToolbar, CARD_VIEW_BUTTON) & plat::TOOL_ENABLED, 0);
    }
    g_CardPictures = 1;
    Load("nt|one|pg||bt||cm|N|nt|two|pg||nt|three|pg||");
    ContinueMovie();
    ASSERT_EQ(g_CardPictures, -1);
    ASSERT_EQ(g_FullTextPage, 1);
    StepBack();
    EXPECT_EQ(g_MovieStep, 1);
    EXPECT_EQ(g_CardPictures, 1);
    EXPECT_EQ(g_CardPictureForce, 0);
    plat::Destroy(g_hDealWnd);
    g_hDealWnd = plat::Window{};
    g_hContinueButton = plat::Window{};
}
