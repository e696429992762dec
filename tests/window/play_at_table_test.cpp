// A problem played at the table from its first card to its verdict, headless: by clicks at the
// centres of the card rectangles the painter recorded, and by keys, with the fake clock
// driving the card moves and the end-of-trick pauses.
#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "model/command_ids.h"
#include "model/settings.h"
#include "shell/startup.h"
#include "window/contents_screen.h"
#include "window/table_painter.h"
#include "model/deal_model.h"
#include "model/document_opener.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "model/problem_file.h"
#include "shell/language.h"
#include "shell/shell_state.h"
#include "window/table_colours.h"
#include "window/card_animation.h"
#include "window/deal_window.h"
#include "window/table_layout.h"
#include "window/trick_narration.h"
#include "window/window_state.h"

#include "fixtures/bmp_fixture.h"
#include "fixtures/problem_samples.h"

#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>
#include <filesystem>
#include <string>

namespace {

void UseLanguage(int language)
{
    g_Language = language;
    ApplyLanguageStrings();
}

// 3NT by South: West leads the king of hearts; the stored line ends after the first trick,
// then the defenders play by their search.
const char* const PROBLEM = HOLD_UP_PROBLEM;

// 7NT by South with singleton clubs all round: West leads the king, the dummy's two waits for
// the user at trick 1, South's ace has no choice.
const char* const SINGLETONS =
    "code A002\n"
    "contract 7NT\n"
    "deal N:AKQ2.AK32.AK32.2 E:3.4.4.QJT9876543 S:JT98.QJT9.QJT9.A W:7654.8765.8765.K\n"
    "auction S 7NT P P P\n"
    "node 1 W CK\n"
    "node 2 N C2\n"
    "node 3 E C3\n"
    "node 4 S CA end\n"
    "text\n"
    "Thirteen tricks.\n"
    "end\n";

struct PlayAtTable : ::testing::Test {
    void SetUp() override
    {
        g_hDealWnd = {};
        g_ToolbarHeight = TOOLBAR_START_HEIGHT;
        g_SavedWindowRect[0] = g_SavedWindowRect[1] = 0;
        g_BlinkCount = 0;
        g_EndState = END_NONE;
        g_TrickHold = 0;
        g_CardPictures = 1;
        g_AnimateCards = 1;
        g_AnimationDelay = 7;
        g_ConfirmTrickEnd = -1;
        g_AutoplaySingletons = 0;
        g_AnnotateCards = -1;
        g_Sound = 1;
        g_ReviewTrick = -1;
        g_ShowPlayedCards = -1;
        SetDefaultTableColours();
        OpenProblem(PROBLEM);
    }
    void OpenProblem(const char* source)
    {
        std::string error;
        ASSERT_EQ(OpenProblemDocument(source, &error), DOC_PROBLEM) << error;
        plat::test::RunUntilIdle();
        ASSERT_EQ(g_CurrentPlayer, SEAT_NORTH);  // West has led
    }
    void TearDown() override
    {
        plat::Destroy(g_hDealWnd);
        g_ConfirmTrickEnd = -1;
        g_AutoplaySingletons = 0;
    }

    static plat::Point Centre(const plat::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    // The lowest legal card of the seat on turn, as the user would pick it.
    static bool PickCard(int& suit, int& rank)
    {
        for (int s = 1; s <= 4; ++s)
            for (int r = 2; r <= 14; ++r)
                if (IsLegalCard(g_CurrentPlayer, s, r)) {
                    suit = s;
                    rank = r;
                    return true;
                }
        return false;
    }

    static int CardsPlayed() { return 4 * (g_Trick - 1) + g_TrickPos - 1; }

    static bool Over() { return g_DocMode == DOC_PROBLEM && g_TrickPos == 1 && (g_ContractMade || g_ContractDefeated); }

    // Moves to the card's recorded rectangle, presses and releases there.
    void ClickCard(int suit, int rank)
    {
        plat::Point p = Centre(g_CardRects[suit][rank]);
        ASSERT_FALSE(plat::IsEmpty(g_CardRects[suit][rank])) << suit << " " << rank;
        plat::test::MouseMove(g_hDealWnd, p.x, p.y);
        plat::test::RunUntilIdle();
        ASSERT_EQ(g_SelSuit, suit);
        ASSERT_EQ(g_SelRank, rank);
        plat::test::Press(g_hDealWnd, p.x, p.y);
        plat::test::Release(g_hDealWnd, p.x, p.y);
        plat::test::RunUntilIdle();
    }

    // The window's picture against a fresh paint of the same state.
    void ExpectNoTrails()
    {
        plat::test::RunUntilIdle();
        plat::test::Image shown = plat::test::Snapshot(g_hDealWnd);
        InvalidateDealWnd(1);
        plat::test::Image fresh = plat::test::Snapshot(g_hDealWnd);
        ASSERT_EQ(shown.width, fresh.width);
        int differ = 0;
        for (std::size_t i = 0; i < shown.pixels.size(); ++i)
            differ += shown.pixels[i] != fresh.pixels[i];
        EXPECT_EQ(differ, 0) << "pixels left behind by a move";
    }
};

}  // namespace

// Clicks on the recorded card rectangles play the whole problem; each end-of-trick pause runs
// its nine ticks on the fake clock; the verdict blinks with its sound and stays.
TEST_F(PlayAtTable, ClicksPlayTheProblemToItsVerdict)
{
    int tricksClosed = 0;
    for (int guard = 0; guard < 100 && !Over(); ++guard) {
        if (g_TrickPos == TRICK_CLOSED_POS) {
            ASSERT_EQ(g_BlinkCount >= 1, true);
            int trick = g_Trick;
            plat::test::Advance(3200);
            EXPECT_EQ(g_Trick, trick) << "the pause ends only at the ninth tick";
            plat::test::Advance(400);
            EXPECT_NE(g_Trick * 10 + g_TrickPos, trick * 10 + TRICK_CLOSED_POS);
            ++tricksClosed;
            continue;
        }
        int suit = 0, rank = 0;
        ASSERT_TRUE(PickCard(suit, rank));
        int before = CardsPlayed();
        plat::test::ClearPauses();
        ClickCard(suit, rank);
        EXPECT_EQ(g_CardOwner[suit][rank] < 0, true) << "the click played the card";
        EXPECT_GT(CardsPlayed(), before);
        // The card glided frame by frame at the speed option's delay.
        std::vector<int> pauses = plat::test::Pauses();
        ASSERT_GE(pauses.size(), 10u);
        EXPECT_EQ(pauses.front(), 7);
    }
    ASSERT_TRUE(Over());
    EXPECT_GE(tricksClosed, 9);
    EXPECT_EQ(g_EndState, END_RESULT);
    EXPECT_STRNE(g_TableMessage, "");
    bool sounded = false;
    for (const plat::test::Call& c : plat::test::Calls())
        sounded = sounded || (c.what == "sound" && (c.arg.rfind("sounds\\win", 0) == 0 || c.arg.rfind("sounds\\lose", 0) == 0));
    EXPECT_TRUE(sounded);
    // The verdict never ends by itself, and presses on the finished table do nothing.
    plat::test::Advance(20000);
    EXPECT_EQ(g_EndState, END_RESULT);
    EXPECT_EQ(plat::test::TimerPeriod(g_hDealWnd, TIMER_BLINK), BLINK_PERIOD_MS);
    int shownSuit = 0, shownRank = 0;
    for (int s = 1; s <= 4 && shownSuit == 0; ++s)
        for (int r = 2; r <= 14; ++r)
            if (g_CardOwner[s][r] == SEAT_SOUTH && !plat::IsEmpty(g_CardRects[s][r])) {
                shownSuit = s;
                shownRank = r;
                break;
            }
    ASSERT_NE(shownSuit, 0);
    plat::Point p = Centre(g_CardRects[shownSuit][shownRank]);
    plat::test::MouseMove(g_hDealWnd, p.x, p.y);
    plat::test::Press(g_hDealWnd, p.x, p.y);
    plat::test::Release(g_hDealWnd, p.x, p.y);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_CardOwner[shownSuit][shownRank], SEAT_SOUTH);
    EXPECT_EQ(g_ButtonHeld, 0);
    ExpectNoTrails();
}

// The same by keys: a suit letter, a rank letter and Enter for each card; a key ends each pause.
TEST_F(PlayAtTable, KeysPlayTheProblemToItsVerdict)
{
    g_ConfirmTrickEnd = 1;
    for (int guard = 0; guard < 100 && !Over(); ++guard) {
        if (g_TrickPos == TRICK_CLOSED_POS) {
            int trick = g_Trick;
            plat::test::Advance(8000);
            EXPECT_EQ(g_Trick, trick) << "with confirmation the pause waits for the user";
            plat::test::Key(g_hDealWnd, plat::KEY_SPACE, ' ');
            plat::test::RunUntilIdle();
            EXPECT_NE(g_Trick * 10 + g_TrickPos, trick * 10 + TRICK_CLOSED_POS);
            continue;
        }
        int suit = 0, rank = 0;
        ASSERT_TRUE(PickCard(suit, rank));
        const char* suits = " SHDC";
        plat::test::Key(g_hDealWnd, plat::KEY_A + (suits[suit] - 'A'), static_cast<unsigned char>(suits[suit]));
        char letter = g_RankLetters[rank];
        int code = letter >= '0' && letter <= '9' ? plat::KEY_0 + (letter - '0') : plat::KEY_A + (letter - 'A');
        plat::test::Key(g_hDealWnd, code, static_cast<unsigned char>(letter));
        plat::test::RunUntilIdle();
        ASSERT_EQ(g_SelSuit, suit);
        ASSERT_EQ(g_SelRank, rank);
        plat::test::Key(g_hDealWnd, plat::KEY_RETURN, '\r');
        plat::test::RunUntilIdle();
        EXPECT_LT(g_CardOwner[suit][rank], 0) << "Enter played the card";
    }
    ASSERT_TRUE(Over());
    EXPECT_EQ(g_EndState, END_RESULT);
    ExpectNoTrails();
}

// A click waiting in the queue ends a move at its first frame and is still handled after it:
// here it ends the end-of-trick pause that the move led to.
TEST_F(PlayAtTable, AWaitingClickStopsTheMoveAndIsStillHandled)
{
    // North follows to trick 1, East and South complete it.
    int suit = 0, rank = 0;
    ASSERT_TRUE(PickCard(suit, rank));
    ClickCard(suit, rank);
    ASSERT_TRUE(PickCard(suit, rank));
    ASSERT_EQ(g_CurrentPlayer, SEAT_SOUTH);
    plat::test::Press(g_hDealWnd, 5, 5);  // waiting while the card moves
    plat::test::Release(g_hDealWnd, 5, 5);
    plat::test::ClearPauses();
    g_SelSuit = suit;
    g_SelRank = rank;
    g_UserEntry = 1;
    ASSERT_EQ(PlaySelectedCard(), 1);
    EXPECT_LT(g_CardOwner[suit][rank], 0);
    EXPECT_EQ(plat::test::Pauses().size(), 1u) << "the move stopped at its first frame";
    EXPECT_EQ(g_TrickPos, TRICK_CLOSED_POS);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_Trick, 2) << "the waiting click ended the pause";
    ExpectNoTrails();
}

// A double click plays a card once; a click on another card only selects it; a press
// released off the card plays nothing.
TEST_F(PlayAtTable, OneCardPerClickAndOnlyOnTheSameCard)
{
    int suit = 0, rank = 0;
    ASSERT_TRUE(PickCard(suit, rank));
    plat::Point p = Centre(g_CardRects[suit][rank]);
    // Pressed on the card, released elsewhere.
    plat::test::MouseMove(g_hDealWnd, p.x, p.y);
    plat::test::RunUntilIdle();
    plat::test::Press(g_hDealWnd, p.x, p.y);
    plat::test::Release(g_hDealWnd, 5, 5);
    plat::test::RunUntilIdle();
    EXPECT_GT(g_CardOwner[suit][rank], 0);
    EXPECT_EQ(g_ButtonHeld, 0);
    // A double click: the first click plays, the second never does.
    int cards = CardsPlayed();
    plat::test::MouseMove(g_hDealWnd, p.x, p.y);
    plat::test::RunUntilIdle();
    plat::test::DoubleClick(g_hDealWnd, p.x, p.y);
    plat::test::RunUntilIdle();
    EXPECT_LT(g_CardOwner[suit][rank], 0);
    // North's card and East's answer.
    EXPECT_EQ(CardsPlayed(), cards + 2);
    EXPECT_EQ(g_CurrentPlayer, SEAT_SOUTH);
    EXPECT_EQ(g_CardPressState, 0);
}

// Resting on an earlier trick reviews it card by card on the review timer; leaving it ends
// the review. With card animation off all four cards show at once.
TEST_F(PlayAtTable, AnEarlierTrickIsReviewedCardByCard)
{
    for (int guard = 0; guard < 10 && g_Trick < 3; ++guard) {
        if (g_TrickPos == TRICK_CLOSED_POS) {
            plat::test::Advance(3600);
            continue;
        }
        int suit = 0, rank = 0;
        ASSERT_TRUE(PickCard(suit, rank));
        ClickCard(suit, rank);
    }
    ASSERT_GE(g_Trick, 3);
    InvalidateDealWnd(1);
    plat::Point p = Centre(g_EarlierTrickRects[0]);
    ASSERT_FALSE(plat::IsEmpty(g_EarlierTrickRects[0]));
    plat::test::MouseMove(g_hDealWnd, p.x, p.y);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_ReviewTrick, 0);
    EXPECT_EQ(g_TrickReviewStep, 1);
    plat::test::Advance(500);
    EXPECT_EQ(g_TrickReviewStep, 2);
    plat::test::Advance(1000);
    EXPECT_EQ(g_TrickReviewStep, 4);
    EXPECT_EQ(plat::test::TimerPeriod(g_hDealWnd, TIMER_TRICK_REVIEW), -1);
    plat::test::Image review = plat::test::Snapshot(g_hDealWnd);
    plat::test::MouseMove(g_hDealWnd, 5, 300);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_ReviewTrick, -1);
    plat::test::Image after = plat::test::Snapshot(g_hDealWnd);
    EXPECT_NE(review.pixels, after.pixels) << "the review box was shown and is gone";

    g_AnimateCards = 0;
    plat::test::MouseMove(g_hDealWnd, p.x, p.y);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_ReviewTrick, 0);
    EXPECT_EQ(g_TrickReviewStep, 4);
}

// The narration tells each card of the current trick, and the winner's box gets the winning
// line only once the trick is complete.
TEST_F(PlayAtTable, NarrationTellsTheTrick)
{
    g_AnnotateCards = 1;
    NarrationLines lead;
    FormatNarration(1, 1, 0, lead);
    EXPECT_STREQ(lead.first, "1. West leads ");
    EXPECT_STREQ(lead.start, " the ");
    EXPECT_EQ(lead.suit, SUIT_HEARTS);
    EXPECT_STREQ(lead.rank, "K.");
    EXPECT_EQ(lead.count, 2);
    int suit = 0, rank = 0;
    ASSERT_TRUE(PickCard(suit, rank));
    ClickCard(suit, rank);
    ASSERT_TRUE(PickCard(suit, rank));
    ClickCard(suit, rank);
    ASSERT_EQ(g_TrickPos, TRICK_CLOSED_POS);
    FormatNarration(1, 1, 0, lead);
    EXPECT_STREQ(lead.rank, "K,");
    EXPECT_STREQ(lead.third, "winning trick 1.");
    NarrationLines follow;
    FormatNarration(1, 4, 0, follow);
    EXPECT_STREQ(follow.first, "4. South follows");
    EXPECT_STREQ(follow.start, "with the ");
    EXPECT_EQ(follow.count, 2);
    FormatNarration(1, 4, 1, follow);
    EXPECT_STREQ(follow.first, "4. South followed");
    ExpectNoTrails();
    plat::test::Advance(3600);
    plat::Point p = Centre(g_EarlierTrickRects[0]);
    plat::test::MouseMove(g_hDealWnd, p.x, p.y);
    plat::test::Advance(2000);
    EXPECT_EQ(g_ReviewTrick, 0);
    char trickLine[32], countLine[32];
    FormatReviewLines(1, trickLine, sizeof trickLine, countLine, sizeof countLine);
    EXPECT_STREQ(trickLine, "Trick 1");
    EXPECT_STREQ(countLine, "NS 0 EW 1");
    ExpectNoTrails();
}

// The words follow the case of the card and the interface language.
TEST(TrickNarration, CasesAndLanguages)
{
    UseLanguage(LANG_ENGLISH);
    for (int t = 1; t <= 13; ++t)
        g_TrickWinner[t] = 0;
    g_Strain = SUIT_HEARTS;
    g_Trick = 2;
    g_TrickPos = 4;
    g_TrickSuitLed[2] = SUIT_SPADES;
    g_Tricks[2][1] = {SEAT_WEST, 12, SUIT_SPADES};
    g_Tricks[2][2] = {SEAT_NORTH, 3, SUIT_HEARTS};
    g_Tricks[2][3] = {SEAT_EAST, 10, SUIT_CLUBS};
    struct Case { int language, position, review; const char* first; const char* start; const char* rank; };
    const Case cases[] = {
        {LANG_ENGLISH, 1, 0, "1. West leads ", " the ", "Q."},
        {LANG_ENGLISH, 2, 0, "2. North trumps", "with the ", "3."},
        {LANG_ENGLISH, 3, 1, "3. East discarded", "the ", "10."},
        {LANG_GERMAN, 1, 0, "1. West spielt ", "", "D aus."},
        {LANG_GERMAN, 2, 0, "2. Nord ", "trumpft ", "3."},
        {LANG_SPANISH, 1, 0, "1. Oeste sale ", "de la ", "Q."},
        {LANG_SPANISH, 3, 0, "3. Este descarta", "el ", "10."},
    };
    for (const Case& c : cases) {
        UseLanguage(c.language);
        NarrationLines lines;
        FormatNarration(2, c.position, c.review, lines);
        SCOPED_TRACE(c.first);
        EXPECT_STREQ(lines.first, c.first);
        EXPECT_STREQ(lines.start, c.start);
        EXPECT_EQ(lines.count, 2);
    }
    // In notrump a card of another suit is a discard, never a trump.
    UseLanguage(LANG_ENGLISH);
    g_Strain = 0;
    NarrationLines lines;
    FormatNarration(2, 2, 0, lines);
    EXPECT_STREQ(lines.first, "2. North discards");
    // Swedish names the jack "kn".
    UseLanguage(LANG_SWEDISH);
    char rank[4];
    NarrationRankText(RANK_JACK, rank, sizeof rank);
    EXPECT_STREQ(rank, "kn");
    UseLanguage(LANG_ENGLISH);
}

// With "Autoplay singletons" on, a shown seat with one card of the suit led plays it by
// itself, never the dummy at trick 1, and every seat's last card at trick 13 plays itself.
TEST_F(PlayAtTable, ForcedCardsPlayThemselves)
{
    plat::Destroy(g_hDealWnd);
    g_hDealWnd = {};
    g_AutoplaySingletons = 1;
    OpenProblem(SINGLETONS);
    ASSERT_EQ(g_CurrentPlayer, SEAT_NORTH);
    EXPECT_GT(g_CardOwner[SUIT_CLUBS][2], 0) << "the dummy's card at trick 1 waits";
    ClickCard(SUIT_CLUBS, 2);
    EXPECT_LT(g_CardOwner[SUIT_CLUBS][RANK_ACE], 0) << "South's singleton played itself";
    EXPECT_EQ(g_TrickPos, TRICK_CLOSED_POS);
    // Play on to trick 13: its cards all play themselves.
    for (int guard = 0; guard < 100 && g_Trick < 13; ++guard) {
        if (g_TrickPos == TRICK_CLOSED_POS) {
            plat::test::Advance(3600);
            continue;
        }
        int suit = 0, rank = 0;
        ASSERT_TRUE(PickCard(suit, rank));
        ClickCard(suit, rank);
    }
    ASSERT_EQ(g_Trick, 13);
    if (g_TrickPos == TRICK_CLOSED_POS)
        plat::test::Advance(3600);
    EXPECT_TRUE(Over());
    EXPECT_EQ(g_DeclarerTricks, 13);
}

// A move runs frame by frame to its end at 3 pixels a frame, one pause of the speed option's
// delay per frame; a straight vertical move reaches its end too. Without card animation no
// frame is drawn and the card shows in the trick at once.
TEST_F(PlayAtTable, MovesRunFrameByFrameToTheirEnd)
{
    // North's card to the trick, watched through the frames' pauses.
    int suit = 0, rank = 0;
    ASSERT_TRUE(PickCard(suit, rank));
    plat::Rect from = g_CardRects[suit][rank];
    plat::test::MouseMove(g_hDealWnd, Centre(from).x, Centre(from).y);
    plat::test::RunUntilIdle();
    from = g_CardRects[suit][rank];  // lifted by the selection
    int toX = GetTrickCardPos(SeatToScreenPos(SEAT_NORTH), 0), toY = GetTrickCardPos(SeatToScreenPos(SEAT_NORTH), 1);
    double distance = std::hypot(double(toX - from.left), double(toY - from.top));
    plat::test::ClearPauses();
    g_SelSuit = suit;
    g_SelRank = rank;
    ASSERT_EQ(PlaySelectedCard(), 1);
    // North's move alone: East's answer is drawn by moves of its own after it.
    std::vector<int> pauses = plat::test::Pauses();
    int expected = int(std::ceil(distance / 3));
    ASSERT_GE(int(pauses.size()), expected - 1);
    for (int p : pauses)
        EXPECT_EQ(p, 7);

    // A card taken back straight down from the trick.
    plat::test::ClearPauses();
    int x = GetTrickCardPos(POS_BOTTOM, 0), y = GetTrickCardPos(POS_BOTTOM, 1);
    g_HighlightSuit = SUIT_SPADES;
    g_HighlightRank = RANK_ACE;
    g_MovingCardX = x;
    g_MovingCardY = y + 90;
    MoveCardPicture(MOVE_TAKE_BACK);
    EXPECT_EQ(plat::test::Pauses().size(), 30u);
    EXPECT_EQ(g_MovingCardX, x);
    EXPECT_EQ(g_MovingCardY, y + 90) << "the vertical move reached its end";
    EXPECT_EQ(g_HighlightSuit, 0);
    EXPECT_EQ(g_CardMoveKind, MOVE_NONE);

    // Without animation nothing moves.
    g_AnimateCards = 0;
    ASSERT_EQ(g_CurrentPlayer, SEAT_SOUTH);
    ASSERT_TRUE(PickCard(suit, rank));
    plat::test::ClearPauses();
    ClickCard(suit, rank);
    EXPECT_TRUE(plat::test::Pauses().empty());
    EXPECT_EQ(g_TrickPos, TRICK_CLOSED_POS);
    // The trick went to West, shown at the left: it is swept as a sideways back.
    EXPECT_EQ(IsTrickWonByLeftRight(1), 1);
    ExpectNoTrails();
}

// A press that another window's capture cut short does not swallow the next click.
TEST_F(PlayAtTable, ALostCaptureEndsThePress)
{
    int suit = 0, rank = 0;
    ASSERT_TRUE(PickCard(suit, rank));
    plat::Point p = Centre(g_CardRects[suit][rank]);
    plat::test::MouseMove(g_hDealWnd, p.x, p.y);
    plat::test::RunUntilIdle();
    plat::test::Press(g_hDealWnd, p.x, p.y);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_ButtonHeld, 1);
    plat::Capture(g_hToolbar);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_ButtonHeld, 0);
    EXPECT_EQ(g_CardPressState, 0);
    plat::ReleaseCapture();
    ClickCard(suit, rank);
    EXPECT_LT(g_CardOwner[suit][rank], 0) << "the next click plays";
}

// In a movie a click on a name plate shows that hand alone and leaves the end-of-trick pause
// running; any other click ends it.
TEST_F(PlayAtTable, APlateClickShowsAHandAndKeepsThePause)
{
    int suit = 0, rank = 0;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(PickCard(suit, rank));
        ClickCard(suit, rank);
    }
    ASSERT_EQ(g_TrickPos, TRICK_CLOSED_POS);
    g_DocMode = DOC_MOVIE;
    g_BookOpen = 0;
    g_UserPlaySection = 0;
    plat::Point plate = Centre(g_SeatAreaRects[SeatToScreenPos(SEAT_WEST)]);
    plat::test::Press(g_hDealWnd, plate.x, plate.y);
    plat::test::Release(g_hDealWnd, plate.x, plate.y);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_ShownHand, SEAT_WEST);
    EXPECT_EQ(g_HandVisibility[SEAT_WEST], VIS_FACE_UP);
    EXPECT_EQ(g_TrickPos, TRICK_CLOSED_POS) << "the pause goes on";
    plat::test::Press(g_hDealWnd, 5, 300);
    plat::test::Release(g_hDealWnd, 5, 300);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_TrickPos, 1) << "a click elsewhere ends it";
    g_DocMode = DOC_PROBLEM;
    g_ShownHand = 0;
}

// Taking back the fourth card of a gathered trick brings the trick back from the pile and
// then the card to its hand, frame by frame; the table then shows the position before it.
TEST_F(PlayAtTable, ATakeBackMovesTheTrickBackAndTheCardHome)
{
    int suit = 0, rank = 0;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(PickCard(suit, rank));
        ClickCard(suit, rank);
    }
    plat::test::Advance(3600);
    ASSERT_EQ(g_Trick, 2);
    // West's card to trick 2 is down: the take-back undoes it and the user's card before it.
    ASSERT_GE(g_TrickPos, 2);
    plat::test::ClearPauses();
    UndoLastCard();
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_Trick, 1);
    EXPECT_EQ(g_TrickPos, 4);
    EXPECT_GT(g_CardOwner[suit][rank], 0) << "South's card is back in the hand";
    EXPECT_GT(plat::test::Pauses().size(), 20u) << "the trick and the cards moved";
    EXPECT_EQ(g_CardMoveKind, MOVE_NONE);
    ExpectNoTrails();
}

namespace {

// The start book's first problem opened as a user opens it: the program starts in a copy of
// the working folder the build made and the contents row is clicked.
struct BookProblemAtTable : PlayAtTable {
    std::string folder;
    void SetUp() override
    {
        const char* bin = std::getenv("TENACE_BINARY_DIR");
        if (!bin)
            GTEST_SKIP() << "needs the working folder of the build (TENACE_BINARY_DIR)";
        folder = plat::test::MakeTempFolder();
        std::error_code error;
        std::filesystem::copy(std::string(bin) + "/work", folder,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                              error);
        ASSERT_FALSE(error);
        plat::test::UseWorkingFolder(folder);
        std::filesystem::remove(folder + "/lastfile");
        plat::test::OnDialog("SPLASH", [](plat::Window dlg) { plat::FinishDialog(dlg, plat::DIALOG_OK); });
        plat::test::OnDialog("ABOUT", [](plat::Window dlg) { plat::FinishDialog(dlg, plat::DIALOG_OK); });
        ResetSettingsToDefaults();
        g_ConfirmTrickEnd = -1;
        g_AutoplaySingletons = 0;
        ASSERT_EQ(RegisterWindowClasses(), 1);
        ASSERT_EQ(InitInstance(), 1);
        ASSERT_EQ(g_ScreenMode, SCREEN_CONTENTS);
        ASSERT_EQ(RenderTablePicture(g_hDealWnd), 1);  // the paint records the rows
        int entry = 0;                                 // "Problem 1: A finesse"
        while (entry < g_BookEntryCount && std::string(g_BookEntryFile[entry]) != "DP01.B01")
            ++entry;
        ASSERT_LT(entry, g_BookEntryCount);
        const ContentsLayout& l = g_ContentsLayout;
        int x = l.columnLeft[0] + 20, y = l.list.top + entry * CONTENTS_ROW_PITCH + 10;
        ASSERT_EQ(HitTestDealList(x, y), entry);
        plat::test::MouseMove(g_hDealWnd, x, y);
        plat::test::Press(g_hDealWnd, x, y);
        plat::test::Release(g_hDealWnd, x, y);
        plat::test::RunUntilIdle();
        ASSERT_EQ(g_DocMode, DOC_PROBLEM);
        ASSERT_EQ(g_BookOpen, 1);
        ASSERT_EQ(g_CurrentPlayer, SEAT_NORTH);  // West has led
    }
    void TearDown() override
    {
        if (g_hDealWnd.id)
            ShutdownApp({});
    }

    // The stored line's card for the seat on turn.
    static bool StoredCard(int& suit, int& rank)
    {
        if (!g_CurNode || g_TreeState != TREE_ON_LINE)
            return false;
        for (const PlayTreeNode* child : g_CurNode->children)
            if (child && child->fromFile && IsLegalCard(g_CurrentPlayer, child->suit, child->rank)) {
                suit = child->suit;
                rank = child->rank;
                return true;
            }
        return false;
    }

    // Ends a trick's pause on the fake clock when one runs.
    void EndPause()
    {
        if (g_TrickPos == TRICK_CLOSED_POS) {
            plat::test::Advance(3600);
            plat::test::RunUntilIdle();
        }
    }

    // Clicks the user's cards of a line ("-" the stored card), from card `from` of the line,
    // `count` cards or to the verdict; the table is checked against a fresh paint after each.
    void ClickLine(const std::string& line, std::size_t from, std::size_t count)
    {
        std::istringstream in(line);
        std::vector<std::string> cards;
        for (std::string c; in >> c;)
            cards.push_back(c);
        for (std::size_t i = from; i < cards.size() && i < from + count; ++i) {
            EndPause();
            if (Over())
                break;
            int suit = 0, rank = 0;
            if (cards[i] == "-") {
                ASSERT_TRUE(StoredCard(suit, rank)) << "card " << i;
            } else {
                suit = int(std::string(" SHDC").find(cards[i][0]));
                rank = int(std::string("  23456789TJQKA").find(cards[i][1]));
            }
            ClickCard(suit, rank);
            ASSERT_LT(g_CardOwner[suit][rank], 0) << cards[i];
            ExpectNoTrails();
        }
        EndPause();
    }

    // The pointer goes down onto the toolbar, as the user's does, and clicks the button.
    void ClickToolbar(int command)
    {
        plat::Rect client = plat::ClientRect(g_hDealWnd);
        plat::test::MouseMove(g_hDealWnd, 5, client.bottom - 3);
        plat::test::RunUntilIdle();
        plat::test::ClickTool(g_hToolbar, command);
        plat::test::RunUntilIdle();
    }

    // The window's picture for a look by eye, under the build folder.
    void SavePicture(const char* name)
    {
        std::string dir = std::string(std::getenv("TENACE_BINARY_DIR")) + "/play_screens";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        plat::test::SavePng(plat::test::Snapshot(g_hDealWnd), dir + "/" + name + ".png");
    }

    static int UserCardsPlayed()
    {
        int n = 0;
        for (int t = 1; t <= 13; ++t)
            for (int p = 1; p <= 4; ++p)
                if (CardNumber(t, p) < CardNumber(g_Trick, g_TrickPos) &&
                    (g_Tricks[t][p].seat == SEAT_SOUTH || g_Tricks[t][p].seat == SEAT_NORTH))
                    ++n;
        return n;
    }
};

const char* const STORED_LINE = "- - - - - - - - - - - - - - - - - - - - - - - - - -";
const char* const WRONG_LINE = "- - - - - - - - H2 HA HQ H4 C2 C5 DK D3 D5 D4 S5 SQ H3 H5";

}  // namespace

// The learner's round of a problem in a book: cards played by clicks, two taken back with the
// toolbar button and with F2, another line played to its verdict, then a restart and the
// stored line played to "Correct"; every picture on the way equals a fresh paint.
TEST_F(BookProblemAtTable, TakeBackRestartAndReplayByClicks)
{
    ClickLine(STORED_LINE, 0, 4);
    ASSERT_EQ(UserCardsPlayed(), 4);
    ASSERT_EQ(g_Trick, 3);  // North's spade and East's answer closed trick 2
    ASSERT_EQ(g_TrickPos, 1);
    EXPECT_EQ(IsNavButtonEnabled(NAV_BACK), 1);
    EXPECT_EQ(IsNavButtonEnabled(NAV_RESTART), 1);

    // The toolbar's step back brings the trick back and takes back the user's last card
    // with East's answer after it.
    ClickToolbar(CMD_STEP_BACK);
    EXPECT_EQ(g_Trick, 2);
    EXPECT_EQ(g_TrickPos, 3);
    EXPECT_EQ(g_CurrentPlayer, SEAT_NORTH);
    EXPECT_EQ(UserCardsPlayed(), 3);
    ExpectNoTrails();
    // F2 takes back West's card and South's lead of the trick.
    plat::test::Key(g_hDealWnd, plat::KEY_F2);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_Trick, 2);
    EXPECT_EQ(g_TrickPos, 1);
    EXPECT_EQ(g_CurrentPlayer, SEAT_SOUTH);
    EXPECT_EQ(UserCardsPlayed(), 2);
    EXPECT_EQ(g_DeclarerTricks, 1);
    ExpectNoTrails();
    SavePicture("book_problem_taken_back");

    // The mistake the commentary warns against, played to its verdict.
    ClickLine(WRONG_LINE, 2, 100);
    ASSERT_TRUE(Over());
    EXPECT_EQ(g_ContractDefeated, 1);
    EXPECT_STREQ(g_TableMessage, "Incorrect");
    EXPECT_EQ(g_EndState, END_RESULT);
    ExpectNoTrails();
    SavePicture("book_problem_incorrect");

    // Restart: West leads again against the dummy face up, the stored line wins.
    EXPECT_EQ(IsNavButtonEnabled(NAV_RESTART), 1);
    ClickToolbar(CMD_RESTART);
    EXPECT_EQ(g_Trick, 1);
    EXPECT_EQ(g_TrickPos, 2);
    EXPECT_EQ(g_CurrentPlayer, SEAT_NORTH);
    EXPECT_EQ(g_HandVisibility[SEAT_SOUTH], VIS_FACE_UP);
    EXPECT_EQ(g_HandVisibility[SEAT_NORTH], VIS_FACE_UP);
    EXPECT_EQ(g_HandVisibility[SEAT_WEST], VIS_FACE_DOWN);
    EXPECT_EQ(g_HandVisibility[SEAT_EAST], VIS_FACE_DOWN);
    EXPECT_EQ(g_TreeState, TREE_ON_LINE);
    EXPECT_EQ(g_EndState, END_NONE);
    ExpectNoTrails();
    SavePicture("book_problem_restarted");
    ClickLine(STORED_LINE, 0, 100);
    ASSERT_TRUE(Over());
    EXPECT_EQ(g_ContractMade, 1);
    EXPECT_STREQ(g_TableMessage, "Correct");
    EXPECT_EQ(g_EndState, END_RESULT);
    ExpectNoTrails();
    SavePicture("book_problem_correct");
}
