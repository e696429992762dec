#include "window/deal_window.h"

#include "lessons/lessons_state.h"
#include "model/deal_model.h"
#include "model/document_opener.h"
#include "model/model_state.h"
#include "shell/shell_state.h"
#include "window/card_animation.h"
#include "window/window_state.h"

#include "fixtures/bmp_fixture.h"
#include "fixtures/problem_samples.h"

#include "platform/testing.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>

namespace {

struct DealWindow : ::testing::Test {
    void SetUp() override
    {
        g_hDealWnd = {};
        g_ToolbarHeight = TOOLBAR_START_HEIGHT;
        g_SavedWindowRect[0] = g_SavedWindowRect[1] = 0;
        g_BlinkCount = 0;
        g_BlinkPhase = 1;
        g_EndState = END_NONE;
        g_TrickHold = 0;
        g_ConfirmTrickEnd = -1;
        g_AnimateMessages = 1;
        g_TrickPos = 2;
        g_Trick = 1;
    }
    void TearDown() override
    {
        plat::Destroy(g_hDealWnd);
        g_ConfirmTrickEnd = -1;
    }
    // Starts the end-of-trick blink as the play engine does.
    void StartBlink()
    {
        g_BlinkCount = 1;
        plat::StartTimer(g_hDealWnd, TIMER_BLINK, BLINK_PERIOD_MS);
    }
    bool BlinkRunning() const { return plat::test::TimerPeriod(g_hDealWnd, TIMER_BLINK) == BLINK_PERIOD_MS; }
};

}  // namespace

TEST_F(DealWindow, CreatedHiddenWithTheTableAreaAboveTheToolbar)
{
    CreateDealWnd();
    ASSERT_TRUE(plat::IsAlive(g_hDealWnd));
    EXPECT_FALSE(plat::IsVisible(g_hDealWnd));
    plat::Rect client = plat::ClientRect(g_hDealWnd);
    EXPECT_EQ(client.right, 794);
    EXPECT_EQ(client.bottom, 519 + g_ToolbarHeight);
    EXPECT_EQ(g_ToolbarHeight, 28);
    EXPECT_EQ(g_AuctionBoxX, 548);
    EXPECT_EQ(g_TextPanelTop, 406);
    EXPECT_EQ(g_TextLineHeight, 22);
    EXPECT_TRUE(plat::IsAlive(g_hToolbar));

    // A redraw request never covers the toolbar strip.
    InvalidateDealWnd(0);
    std::vector<plat::Rect> rects = plat::test::InvalidatedRects(g_hDealWnd);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.back(), (plat::Rect{0, 0, 794, 519}));

    // Once shown, the window is painted through its procedure.
    plat::Show(g_hDealWnd, plat::ShowMode::Normal);
    plat::test::RunUntilIdle();
    EXPECT_GT(plat::test::PaintCount(g_hDealWnd), 0);
}

TEST_F(DealWindow, DestroyingTheWindowDeletesItsDrawingObjects)
{
    int before = plat::test::LiveObjects();
    CreateDealWnd();
    EXPECT_GT(plat::test::LiveObjects(), before);
    plat::Destroy(g_hDealWnd);
    EXPECT_FALSE(plat::IsAlive(g_hDealWnd));
    EXPECT_EQ(g_hDealWnd.id, 0u);
    EXPECT_EQ(plat::test::LiveObjects(), before);
}

// The end-of-trick blink under the fake clock: ticks every 400 ms, ends by itself at the
// count of 10 (3.6 s) unless held; the running lights move only with message animation on.
TEST_F(DealWindow, BlinkTicksAndEndsByItselfUnlessHeld)
{
    struct Row {
        const char* name;
        int confirm, hold, endState, animate;
        bool running;
        int count, phase;
    } rows[] = {
        {"plain end of trick", -1, 0, END_NONE, 1, false, 0, 1},
        {"confirm end of trick", 1, 0, END_NONE, 1, true, 2, 1},
        {"held by the script", -1, -1, END_NONE, 1, true, 2, 1},
        {"verdict", -1, 0, END_RESULT, 1, true, 2, 1},
        {"lights standing still", -1, 0, END_NONE, 0, false, 0, 1},
    };
    CreateDealWnd();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_ConfirmTrickEnd = r.confirm;
        g_TrickHold = r.hold;
        g_EndState = r.endState;
        g_AnimateMessages = r.animate;
        g_BlinkPhase = 1;
        StartBlink();
        plat::test::Advance(BLINK_PERIOD_MS);
        EXPECT_EQ(g_BlinkPhase, r.animate ? -1 : 1);
        plat::test::Advance(7 * BLINK_PERIOD_MS);
        EXPECT_EQ(g_BlinkCount, 9);
        EXPECT_TRUE(BlinkRunning());
        plat::test::Advance(BLINK_PERIOD_MS);
        EXPECT_EQ(BlinkRunning(), r.running);
        EXPECT_EQ(g_BlinkCount, r.count);
        EXPECT_EQ(g_BlinkPhase, r.animate ? -1 : 1);
        if (r.running) {
            // Held: the same question comes back 3.2 s later.
            plat::test::Advance(8 * BLINK_PERIOD_MS);
            EXPECT_EQ(g_BlinkCount, 2);
            EXPECT_TRUE(BlinkRunning());
        }
        g_TrickHold = 0;
        StopTrickBlink();
    }
}

TEST_F(DealWindow, SecondCreateRestartsTheCountWithoutStoppingTheBlink)
{
    CreateDealWnd();
    StartBlink();
    plat::test::Advance(5 * BLINK_PERIOD_MS);
    EXPECT_EQ(g_BlinkCount, 6);
    CreateDealWnd();
    EXPECT_EQ(g_BlinkCount, 0);
    EXPECT_TRUE(BlinkRunning());
    plat::test::Advance(9 * BLINK_PERIOD_MS);
    EXPECT_EQ(g_BlinkCount, 9);
    EXPECT_TRUE(BlinkRunning());
    plat::test::Advance(BLINK_PERIOD_MS);
    EXPECT_FALSE(BlinkRunning());
    EXPECT_EQ(g_BlinkCount, 0);
}

TEST_F(DealWindow, PauseIsOneShotAndTheTrickReviewShowsFourCards)
{
    CreateDealWnd();
    g_PausePeriod = 500;
    plat::StartTimer(g_hDealWnd, TIMER_MOVIE_PAUSE, 500);
    plat::test::Advance(500);
    EXPECT_EQ(plat::test::TimerPeriod(g_hDealWnd, TIMER_MOVIE_PAUSE), -1);
    EXPECT_EQ(g_PausePeriod, 0);

    g_TrickReviewStep = 1;
    plat::StartTimer(g_hDealWnd, TIMER_TRICK_REVIEW, TRICK_REVIEW_PERIOD_MS);
    plat::test::Advance(2 * TRICK_REVIEW_PERIOD_MS);
    EXPECT_EQ(g_TrickReviewStep, 3);
    EXPECT_EQ(plat::test::TimerPeriod(g_hDealWnd, TIMER_TRICK_REVIEW), TRICK_REVIEW_PERIOD_MS);
    plat::test::Advance(5 * TRICK_REVIEW_PERIOD_MS);
    EXPECT_EQ(g_TrickReviewStep, 4);
    EXPECT_EQ(plat::test::TimerPeriod(g_hDealWnd, TIMER_TRICK_REVIEW), -1);
}

TEST_F(DealWindow, ToolTipsNameWhatTheButtonWillDo)
{
    g_Language = LANG_ENGLISH;
    g_CardPictures = 1;
    EXPECT_STREQ(DealToolTipText(1081), "Hand diagram");
    g_CardPictures = -1;
    EXPECT_STREQ(DealToolTipText(1081), "Pictures of cards");
    g_Language = LANG_GERMAN;
    EXPECT_STREQ(DealToolTipText(1081), "Bildkarten");
    g_DocMode = DOC_PROBLEM;
    g_BookOpen = 0;
    EXPECT_STREQ(DealToolTipText(1064), "N\xE4" "chste Karte der Folge");
    g_Language = LANG_FRENCH;
    EXPECT_STREQ(DealToolTipText(1064), "Next card in sequence");  // no French text: English
    g_Language = LANG_ENGLISH;
    g_Trick = 1;
    g_TrickPos = 3;
    EXPECT_STREQ(DealToolTipText(1030), "Take back last play");
    EXPECT_STREQ(DealToolTipText(1031), "Replay deal");
    EXPECT_STREQ(DealToolTipText(9999), "");
    g_CardPictures = 1;
}

// A problem opened through the document opener shows the deal window; the posted
// MSG_START_PLAY turns the hands, resets the play, and the defender on lead plays at once
// through MSG_COMPUTER_PLAY.
TEST_F(DealWindow, OpenedProblemStartsAndTheDefenderLeads)
{
    // West's king of hearts is the stored line's first card.
    const char* source = HOLD_UP_PROBLEM;
    std::string error;
    ASSERT_EQ(OpenProblemDocument(source, &error), DOC_PROBLEM) << error;
    plat::test::RunUntilIdle();
    EXPECT_TRUE(plat::IsVisible(g_hDealWnd));
    EXPECT_EQ(g_HandVisibility[SEAT_SOUTH], VIS_FACE_UP);
    EXPECT_EQ(g_HandVisibility[SEAT_EAST], VIS_FACE_DOWN);
    EXPECT_EQ(g_HandVisibility[SEAT_WEST], VIS_FACE_DOWN);
    EXPECT_EQ(g_Trick, 1);
    EXPECT_EQ(g_TrickPos, 2);
    EXPECT_EQ(g_Tricks[1][1].seat, SEAT_WEST);
    EXPECT_EQ(g_Tricks[1][1].suit, SUIT_HEARTS);
    EXPECT_EQ(g_Tricks[1][1].rank, RANK_KING);
    EXPECT_EQ(g_CardOwner[SUIT_HEARTS][RANK_KING], -SEAT_WEST);
    EXPECT_EQ(g_CurrentPlayer, SEAT_NORTH);
    EXPECT_EQ(g_NoAuction, 0);
}

// A MSG_START_PLAY that arrives after another document replaced the problem does nothing.
TEST_F(DealWindow, StaleStartPlayIsIgnored)
{
    CreateDealWnd();
    g_DocMode = DOC_PROBLEM;
    PostStartPlay();
    g_DocMode = DOC_TEXT;
    for (int seat = 1; seat <= 4; ++seat)
        g_HandVisibility[seat] = VIS_FACE_UP;
    g_Trick = 3;
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_HandVisibility[SEAT_WEST], VIS_FACE_UP);
    EXPECT_EQ(g_Trick, 3);

    // A post overtaken by a later one for another problem is dropped by its tag.
    g_DocMode = DOC_PROBLEM;
    PostStartPlay();
    plat::Message stale;
    stale.window = g_hDealWnd;
    stale.kind = plat::Msg(MSG_START_PLAY);
    stale.a = 1;  // an earlier post's tag
    EXPECT_EQ(plat::Send(stale), 1);
    EXPECT_EQ(g_HandVisibility[SEAT_WEST], VIS_FACE_UP);
    EXPECT_EQ(g_Trick, 3);
    g_DocMode = DOC_NONE;
    plat::test::RunUntilIdle();
}

// The blink timer closing the trick that makes a problem's contract starts the verdict
// blink inside the same tick; that blink keeps its count and its timer, and runs until the
// user acts.
TEST_F(DealWindow, TrickClosedByTheTimerStartsTheVerdictBlink)
{
    CreateDealWnd();
    g_DocMode = DOC_PROBLEM;
    g_Trick = 9;
    g_TrickPos = 5;
    g_TrickWinner[9] = SEAT_SOUTH;
    g_DeclarerTricks = 9;
    g_TricksNeeded = 9;
    g_ContractMade = 1;
    StartBlink();
    plat::test::Advance(9 * BLINK_PERIOD_MS);
    EXPECT_EQ(g_Trick, 10);
    EXPECT_EQ(g_EndState, END_RESULT);
    EXPECT_EQ(g_BlinkCount, 1);
    EXPECT_TRUE(BlinkRunning());
    plat::test::Advance(30 * BLINK_PERIOD_MS);
    EXPECT_TRUE(BlinkRunning());
    EXPECT_EQ(g_EndState, END_RESULT);
    StopTrickBlink();
    EXPECT_FALSE(BlinkRunning());
    EXPECT_EQ(g_BlinkCount, 0);
    g_ContractMade = 0;
}

// A position saved on a screen that is gone must not put the window out of reach: its
// caption stays on the desktop.
TEST_F(DealWindow, SavedPositionOffTheDesktopIsBroughtBack)
{
    plat::test::SetScreenSize(1600, 1200);
    struct Row { int left, top; } rows[] = {{-3000, -200}, {5000, 9000}, {120, 40}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.left << "," << r.top);
        g_SavedWindowRect[0] = r.left;
        g_SavedWindowRect[1] = r.top;
        CreateDealWnd();
        plat::Rect frame = plat::FrameRect(g_hDealWnd);
        plat::Rect area = plat::WorkArea();
        EXPECT_GE(frame.left, area.left);
        EXPECT_GE(frame.top, area.top);
        EXPECT_LT(frame.top, area.bottom);
        EXPECT_LE(frame.left, std::max(area.left, area.right - DEAL_WND_WIDTH));
        if (r.left == 120)
            EXPECT_EQ(frame.left, 120);
        plat::Destroy(g_hDealWnd);
    }
}

TEST_F(DealWindow, ToolbarAsksTheWindowForItsTips)
{
    CreateDealWnd();
    g_Language = LANG_ENGLISH;
    g_Sound = 1;
    EXPECT_EQ(plat::test::ToolTip(g_hToolbar, 1109), "Sound effects off");
    g_Sound = -1;
    EXPECT_EQ(plat::test::ToolTip(g_hToolbar, 1109), "Sound effects on");
}

// Closing the window stops its timers before anything else, destroys it with every drawing
// object it made, and ends the program.
TEST_F(DealWindow, CloseStopsTheTimersAndEndsTheProgram)
{
    int before = plat::test::LiveObjects();
    CreateDealWnd();
    plat::Window window = g_hDealWnd;
    StartBlink();
    plat::Message close;
    close.window = window;
    close.kind = plat::Msg::Close;
    EXPECT_EQ(plat::Send(close), 1);
    EXPECT_FALSE(plat::IsAlive(window));
    EXPECT_EQ(g_hDealWnd.id, 0u);
    EXPECT_EQ(g_BlinkCount, 0);
    EXPECT_LE(plat::test::LiveObjects(), before);
    plat::Message m;
    EXPECT_FALSE(plat::NextMessage(m));
}
