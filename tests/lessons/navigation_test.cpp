#include "lessons/navigation.h"

#include "fixtures/lin_scripts.h"
#include "fixtures/lin_test.h"
#include "fixtures/problem_samples.h"
#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "lessons/page_runner.h"
#include "lessons/tag_executor.h"
#include "model/model_state.h"
#include "model/auction.h"
#include "model/end_of_play.h"
#include "model/table_view.h"
#include "window/contents_screen.h"
#include "model/play_engine.h"
#include "model/command_ids.h"
#include "window/deal_window.h"
#include "window/window_state.h"

#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

class Navigation : public LinScriptTest {
protected:
    void SetUp() override
    {
        LinScriptTest::SetUp();
        plat::test::OnDialog("SPLASH", [](plat::Window dlg) { plat::FinishDialog(dlg, plat::DIALOG_OK); });
        plat::test::OnDialog("ABOUT", [](plat::Window dlg) { plat::FinishDialog(dlg, plat::DIALOG_OK); });
    }
};

void Forward(int steps)
{
    for (int i = 0; i < steps; i++)
        StepForward();
}

void Put(std::string& out, const char* name, const int* values, int n)
{
    out += name;
    out += '=';
    for (int i = 0; i < n; i++)
        out += std::to_string(values[i]) + ",";
    out += '\n';
}

#define PUT(x) Put(d, #x, reinterpret_cast<const int*>(&(x)), static_cast<int>(sizeof(x) / sizeof(int)))
#define PUT_TEXT(x) (d += #x "=" + std::string(x) + "\n")

// Everything a position of a script consists of: the deal, the play, the auction, the
// panel text and the script's display state, one line per record. Two runs at the same
// position give equal digests; how far the user has been (g_MaxStep) is left out.
std::string PositionDigest()
{
    std::string d;
    PUT(g_CardOwner);
    PUT(g_SuitLen);
    PUT(g_HandVisibility);
    PUT(g_CardHighlight);
    PUT(g_SuitHighlight);
    PUT(g_CardPlayMark);
    d += "tricks=";
    for (int t = 1; t < 14; t++)
        for (int p = 1; p < 5; p++)
            if (CardNumber(t, p) < CardNumber(g_Trick, g_TrickPos))
                d += std::to_string(g_Tricks[t][p].suit * 20 + g_Tricks[t][p].rank) + ",";
    d += "\n";
    int play[] = {g_Trick, g_TrickPos, g_CurrentPlayer, g_TurnSeat, g_DeclarerTricks, g_DefenderTricks,
                  g_Declarer, g_Dummy};
    PUT(play);
    int auction[] = {g_AuctionRound, g_AuctionColumn, g_LastAuctionRound, g_PassCount, g_BidLevel,
                     g_BidStrain, g_Doubled, g_Bidder, g_TricksNeeded, g_Strain, g_VulNS, g_VulEW,
                     g_Dealer, g_RecordedCallCount, g_RecordedCallIndex};
    PUT(auction);
    PUT(g_AuctionGrid);
    for (int r = 1; r <= AUCTION_ROUNDS; r++)
        for (int c = 1; c <= 4; c++)
            PUT_TEXT(g_CallNotes[r][c]);
    d += "text=" + std::string(g_PanelText, static_cast<std::size_t>(g_PanelTextLength)) + "\n";
    int position[] = {g_PanelTextLength, g_OldTextEnd, g_MovieStep, g_ResumeOffset, g_StopAction,
                      g_BoardMarkIndex, g_ContinueHotKey, g_PausePeriod, g_ShownHand, g_FullTextPage};
    PUT(position);
    int display[] = {g_CurrentColour, g_CurrentFontSlot, g_PanelBrush, g_LayoutHf, g_LayoutHb, g_LayoutWb,
                     g_ContinueRow, g_HideAuction, g_BoxEdgeDepth, g_TitlePage, g_ShowWinningCard,
                     g_FixedSeats, g_AuctionVulColours, g_TopPicture, g_FlatStyle, g_PanelBoxColour,
                     g_ShowTrickArea, g_ScoreLabel, g_TrickHold, g_ShowAllCards, g_DangerSeat,
                     g_AuctionQuery, g_VulNotGiven, g_DiagramDealer, g_DiagramDealerShown,
                     g_CardPictureForce, g_AuctionHeadingCount, g_UserPlaySection, g_ClaimedTricks,
                     g_RightRemarkCount, g_WrongRemarkCount};
    PUT(display);
    PUT(g_ColourSlots);
    for (const FontSlot& f : g_FontSlots) {
        int font[] = {f.sizeCode, f.weightCode, f.italic, f.underline, f.height};
        PUT(font);
        PUT_TEXT(f.face);
    }
    for (const char* s : g_PictureSlotName)
        PUT_TEXT(s);
    PUT(g_SuitColourMark);
    for (int s = 1; s <= 4; s++)
        PUT_TEXT(g_SpeechBubble[s]);
    for (int h = 0; h < g_AuctionHeadingCount; h++)
        PUT_TEXT(g_AuctionHeading[h]);
    PUT_TEXT(g_BoardMessage);
    PUT_TEXT(g_PictureName);
    PUT_TEXT(g_AnswerClips);
    return d;
}

// The lines in which two digests differ.
std::string DigestDifference(const std::string& a, const std::string& b)
{
    std::stringstream sa(a), sb(b);
    std::string la, lb, out;
    while (std::getline(sa, la) && std::getline(sb, lb))
        if (la != lb)
            out += "  got  " + la + "\n  want " + lb + "\n";
    return out;
}

std::string ReadSample(const char* name)
{
    const char* source = std::getenv("TENACE_SOURCE_DIR");
    std::ifstream in(std::string(source != nullptr ? source : ".") + "/data/lessons/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Step back from every step n gives the position of a fresh run to step n - 1.
void CheckStepBackAgainstFreshRuns(const std::string& script)
{
    Load(script);
    int last = 1;
    while (g_ResumeOffset != 0 && last < 5000) {
        StepForward();
        last++;
    }
    last = g_MovieStep;
    ASSERT_GE(last, 2);
    std::vector<std::string> fresh(static_cast<std::size_t>(last + 1));
    Load(script);
    fresh[static_cast<std::size_t>(g_MovieStep)] = PositionDigest();
    while (g_ResumeOffset != 0) {
        StepForward();
        fresh[static_cast<std::size_t>(g_MovieStep)] = PositionDigest();
    }
    for (int n = 2; n <= last; n++) {
        SCOPED_TRACE(n);
        Load(script);
        Forward(n - 1);
        ASSERT_EQ(g_MovieStep, n);
        StepBack();
        ASSERT_EQ(g_MovieStep, n - 1);
        std::string got = PositionDigest();
        const std::string& want = fresh[static_cast<std::size_t>(n - 1)];
        EXPECT_TRUE(got == want) << DigestDifference(got, want);
    }
}

}  // namespace

TEST_F(Navigation, StepBackEqualsAFreshRunToTheStepBefore)
{
    fixtures::GeneratedScript small;
    small.boards = 2;
    small.commentaryBytes = 8;
    const std::string scripts[] = {
        ReadSample("declarer_play.lin"),
        ReadSample("four_spades_movie.lin"),
        fixtures::GenerateScript(small),
        // Display state set late must not survive a step back to before it.
        "at|A|pg||cr|1200|ff|0Arial|fh|03|fm|0|hs|SH|cc|2NS|3d|4|pg||sb|NHi|ah|Head|tc|H|pg||at|B|",
        "md|1SAKQJHAKQJDAKQCA,ST98HT98DT98CKQ,S765H765D765CJT9,|mb|1NPPP|pg||pc|STS5S2|up||pg||pc|S5|"
        "pg||up|2|pg||pc|S5S2SA|pg||",
    };
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script.substr(0, 60));
        ASSERT_FALSE(script.empty());
        CheckStepBackAgainstFreshRuns(script);
    }
}

TEST_F(Navigation, PlayOnStopsAtTheLastStepBeforeALink)
{
    Load("at|A|pg||at|B|pg||at|C|lf|next.lin|at|D|pg||");
    PlayOn();
    EXPECT_EQ(g_MovieStep, 2);
    EXPECT_EQ(std::string(g_PanelText, static_cast<std::size_t>(g_PanelTextLength)), "AB");
    EXPECT_EQ(g_AutoPlay, AUTOPLAY_OFF);
    EXPECT_EQ(g_ReplayMode, REPLAY_NORMAL);
}

TEST_F(Navigation, PlayOnRunsToTheEnd)
{
    Load("at|A|pg||at|B|pg||at|C|");
    PlayOn();
    EXPECT_EQ(g_MovieStep, 3);
    EXPECT_EQ(g_ResumeOffset, 0);
    EXPECT_EQ(g_AutoPlay, AUTOPLAY_OFF);
}

TEST_F(Navigation, RestartGoesToTheStartOfTheBoardOrTheChapter)
{
    fixtures::GeneratedScript g;
    g.boards = 3;
    g.commentaryBytes = 0;
    Load(fixtures::GenerateScript(g));
    // Each board: its auction step, then 13 tricks.
    Forward(14 * 2 + 3);
    ASSERT_EQ(g_BoardMarkIndex, 3);
    RestartDeal();
    EXPECT_EQ(g_BoardMarkIndex, 3);
    EXPECT_EQ(g_Trick, 1);
    EXPECT_EQ(g_TrickPos, 1);
    int boardStart = g_MovieStep;
    RestartDeal();                    // right after the mark: the board before
    EXPECT_EQ(g_BoardMarkIndex, 2);
    EXPECT_LT(g_MovieStep, boardStart);
    g_ChapterStart = 1;
    RestartDeal();
    g_ChapterStart = 0;
    EXPECT_EQ(g_MovieStep, 1);
    EXPECT_EQ(g_BoardMarkIndex, 1);
}

TEST_F(Navigation, ButtonsFollowThePosition)
{
    Load("at|A|pg||at|B|pg||at|C|");
    EXPECT_EQ(IsNavButtonEnabled(NAV_BACK), 0);
    EXPECT_EQ(IsNavButtonEnabled(NAV_FORWARD), 1);
    StepForward();
    StepForward();
    EXPECT_EQ(IsNavButtonEnabled(NAV_BACK), 1);
    EXPECT_EQ(IsNavButtonEnabled(NAV_FORWARD), 0);
    StepBack();
    EXPECT_EQ(IsNavButtonEnabled(NAV_FORWARD), 1);   // a step seen before lies ahead
}

TEST_F(Navigation, BackAtTheStartOfAnEntryOpensThePreviousOnePlayedToItsEnd)
{
    std::string folder = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(folder);
    std::filesystem::create_directories(folder + "/hands/TB");
    std::ofstream(folder + "/hands/TB/A.LIN", std::ios::binary) << "at|A1|pg||at|A2|pg||at|A3|";
    std::ofstream(folder + "/hands/TB/B.LIN", std::ios::binary) << "at|B1|pg||at|B2|";
    BeginBook();
    std::snprintf(g_BookFolder, sizeof g_BookFolder, "TB");
    std::snprintf(g_BookEntryTitle[0], sizeof g_BookEntryTitle[0], "First");
    std::snprintf(g_BookEntryFile[0], sizeof g_BookEntryFile[0], "A.LIN");
    std::snprintf(g_BookEntryTitle[1], sizeof g_BookEntryTitle[1], "Second");
    std::snprintf(g_BookEntryFile[1], sizeof g_BookEntryFile[1], "B.LIN");
    g_BookEntryCount = 2;
    g_BookEntry = 1;
    ASSERT_EQ(OpenBookEntry(1), 1);
    ASSERT_EQ(std::string(g_PanelText, static_cast<std::size_t>(g_PanelTextLength)), "B1");
    EXPECT_EQ(IsNavButtonEnabled(NAV_BACK), 1);
    StepBack();
    EXPECT_EQ(g_BookEntry, 0);
    EXPECT_EQ(std::string(g_PanelText, static_cast<std::size_t>(g_PanelTextLength)), "A1A2A3");
    EXPECT_EQ(g_MovieStep, 3);
    EXPECT_EQ(IsNavButtonEnabled(NAV_BACK), 1);
    StepBack();
    EXPECT_EQ(g_MovieStep, 2);
    // The rf return with a step beyond the entry's end: the stepping stops at the end.
    g_ReturnStep = 1000000;
    EXPECT_EQ(NavigateBookPage(9), 1);
    EXPECT_EQ(g_MovieStep, 3);
    EXPECT_EQ(g_ResumeOffset, 0);
    CloseBook(0);
}

TEST_F(Navigation, BareDealStepsThroughItsRecording)
{
    Load("md|1SAKQJHAKQJDAKQCAK,ST98HT98DJT98CQJT,S765H765D765C9876,|");
    g_DealOnly = 1;
    const int calls[] = {11, CALL_PASS, CALL_PASS, CALL_PASS};
    for (int i = 0; i < 4; i++)
        g_RecordedCalls[i] = calls[i];
    g_RecordedCallCount = 4;
    g_RecordedCallIndex = 0;
    const int cards[] = {CardCode(SUIT_SPADES, 10), CardCode(SUIT_SPADES, 5), CardCode(SUIT_SPADES, 2),
                         CardCode(SUIT_SPADES, RANK_ACE)};
    g_RecordedPlay[0] = 4;
    for (int i = 0; i < 4; i++)
        g_RecordedPlay[i + 1] = cards[i];
    g_RecordedPlayIndex = 1;
    Forward(4);
    EXPECT_EQ(g_RecordedCallIndex, 4);
    EXPECT_EQ(g_AuctionGrid[1][4].level, 1);
    // A bare deal's file gives its contract; West leads against South's one spade.
    g_TricksNeeded = 7;
    g_Strain = SUIT_SPADES;
    g_Declarer = SEAT_SOUTH;
    g_PassCount = 3;
    g_TrickLeader[1] = SEAT_WEST;
    g_CurrentPlayer = SEAT_WEST;
    StepForward();
    EXPECT_EQ(g_TrickPos, 2);
    StepBack();
    EXPECT_EQ(g_TrickPos, 1);
    EXPECT_GT(g_CardOwner[SUIT_SPADES][10], 0);
    PlayOn();                         // the rest of the recording, and then it stops
    EXPECT_EQ(g_Trick, 2);
    EXPECT_EQ(g_DeclarerTricks, 1);
    g_DealOnly = 0;
}

namespace {

// The six buttons as letters: restart, back, stop, forward, play on, chapter start; a dash
// for a disabled one.
std::string Buttons()
{
    const char letters[] = "RBSFPC";
    std::string s;
    for (int i = 0; i < NAV_BUTTONS; i++)
        s += IsNavButtonEnabled(i) ? letters[i] : '-';
    return s;
}

// The user's lowest legal card for the seat on turn.
void UserCard()
{
    for (int suit = 1; suit <= 4; suit++)
        for (int rank = 2; rank <= 14; rank++)
            if (IsLegalCard(g_CurrentPlayer, suit, rank)) {
                g_SelSuit = suit;
                g_SelRank = rank;
                g_UserEntry = 1;
                PlaySelectedCard();
                g_UserEntry = 0;
                plat::test::RunUntilIdle();
                return;
            }
}

void OpenProblem()
{
    std::string error;
    ASSERT_EQ(OpenProblemDocument(HOLD_UP_PROBLEM, &error), DOC_PROBLEM) << error;
    plat::test::RunUntilIdle();
    ASSERT_EQ(g_TrickPos, 2);  // West has led
}

// A bare deal with its recording: 1S by South (the dealer), three passes, and one trick.
void OpenBareDeal()
{
    Load("md|1SAKQJHAKQJDAKQCAK,ST98HT98DJT98CQJT,S765H765D765C9876,|");
    g_DealOnly = 1;
    const int calls[] = {11, CALL_PASS, CALL_PASS, CALL_PASS};
    for (int i = 0; i < 4; i++)
        g_RecordedCalls[i] = calls[i];
    g_RecordedCallCount = 4;
    const int cards[] = {CardCode(SUIT_HEARTS, 10), CardCode(SUIT_HEARTS, 5), CardCode(SUIT_HEARTS, 2),
                         CardCode(SUIT_HEARTS, RANK_ACE)};
    g_RecordedPlay[0] = 4;
    for (int i = 0; i < 4; i++)
        g_RecordedPlay[i + 1] = cards[i];
    ResetDealControls(1);
    UpdateNavButtons();
}

struct ButtonStep {
    const char* what;
    std::function<void()> run;
    const char* buttons;
};

struct DocumentKind {
    const char* name;
    std::function<void()> open;
    std::vector<ButtonStep> steps;
};

}  // namespace

// The buttons after each kind of step, per kind of document.
TEST_F(Navigation, ButtonsFollowEachStepInEveryKindOfDocument)
{
    fixtures::GeneratedScript two;
    two.boards = 2;
    two.commentaryBytes = 0;
    const std::string movie = fixtures::GenerateScript(two);
    auto forward = [](int n) { return [n] { Forward(n); }; };
    const DocumentKind kinds[] = {
        {"problem alone", OpenProblem,
         {{"West's lead", [] {}, "----P-"},
          {"the user's card and East's answer", UserCard, "RB--P-"},
          {"step back", StepBack, "----P-"},
          {"the user's card again", UserCard, "RB--P-"},
          {"restart", RestartDeal, "----P-"}}},
        {"problem in a book",
         [] {
             // Opened by an lf of the entry's script, with boards of the script ahead.
             BeginBook();
             g_BookEntryCount = 1;
             std::snprintf(g_BookEntryFile[0], sizeof g_BookEntryFile[0], "LESSON.LIN");
             g_BookEntry = 0;
             g_BoardMarkCount = 3;
             g_ReturnBoardMark = 1;
             OpenProblem();
         },
         {{"West's lead", [] {}, "---FP-"},
          {"the user's card and East's answer", UserCard, "RB-FP-"},
          {"step back", StepBack, "RB-FP-"},
          {"the user's card again", UserCard, "RB-FP-"},
          {"restart", RestartDeal, "RB-FP-"}}},
        {"problem that is a book's entry",
         [] {
             BeginBook();
             g_BookEntryCount = 1;
             std::snprintf(g_BookEntryFile[0], sizeof g_BookEntryFile[0], "A01.C01");
             g_BookEntry = 0;
             OpenProblem();
         },
         {{"West's lead", [] {}, "------"},
          {"the user's card and East's answer", UserCard, "RB----"},
          {"restart", RestartDeal, "RB----"}}},
        {"script", [] { Load("at|A|pg||at|B|pg||at|C|"); },
         {{"the first step", [] {}, "---FP-"},
          {"forward", StepForward, "RB-FPC"},
          {"forward to the end", StepForward, "RB---C"},
          {"back", StepBack, "RB-FPC"},
          {"restart", RestartDeal, "---FP-"},
          {"play on", PlayOn, "RB---C"}}},
        {"movie", [&movie] { Load(movie); },
         {{"the first board", [] {}, "---FP-"},
          {"into the last board", forward(15), "RB-F-C"},
          {"restart", RestartDeal, "RB-F-C"},
          {"play on", PlayOn, "RB---C"}}},
        {"bare deal", OpenBareDeal,
         {{"opened", [] {}, "---FP-"},
          {"the first call", StepForward, "RB-FPC"},
          {"the auction and the lead", forward(4), "RB-FPC"},
          {"back", StepBack, "RB-FPC"},
          {"restart", RestartDeal, "---FP-"}}},
        {"book-mode script", [] { Load("bk|My Book,TB,One,ONE.LIN|at|A|pg||at|B|pg||at|C|"); },
         {{"the first step", [] {}, "---FP-"},
          {"forward", StepForward, "RB-FPC"},
          {"back", StepBack, "---FP-"}}},
    };
    for (const DocumentKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        for (int i = 0; i < NAV_BUTTONS; i++)
            EnableNavButton(i, 0);
        kind.open();
        for (const ButtonStep& step : kind.steps) {
            step.run();
            EXPECT_EQ(Buttons(), step.buttons) << "after " << step.what;
        }
        g_BookOpen = 0;
        g_BoardMarkCount = 0;
        g_ReturnBoardMark = -1;
        g_DealOnly = 0;
        if (g_hDealWnd.id)
            plat::Destroy(g_hDealWnd);
        g_hDealWnd = {};
    }
}

// Restart in a bare deal goes back to the very start: no call, no card, the dealer to bid.
TEST_F(Navigation, BareDealRestartGoesBackToTheVeryStart)
{
    OpenBareDeal();
    Forward(6);
    ASSERT_EQ(g_RecordedCallIndex, 4);
    ASSERT_EQ(g_TrickPos, 3);
    RestartDeal();
    EXPECT_EQ(g_RecordedCallIndex, 0);
    EXPECT_EQ(g_RecordedPlayIndex, 1);
    EXPECT_EQ(g_AuctionRound, 1);
    EXPECT_EQ(g_AuctionColumn, g_DealerColumn);
    EXPECT_EQ(g_AuctionGrid[1][g_DealerColumn].level, 0);
    EXPECT_EQ(g_PassCount, -1);
    EXPECT_EQ(g_Trick, 1);
    EXPECT_EQ(g_TrickPos, 1);
    EXPECT_GT(g_CardOwner[SUIT_HEARTS][10], 0);
    EXPECT_GT(g_CardOwner[SUIT_HEARTS][5], 0);
    // The recording is still there to step through again.
    Forward(5);
    EXPECT_EQ(g_TrickPos, 2);
    EXPECT_LT(g_CardOwner[SUIT_HEARTS][10], 0);
    g_DealOnly = 0;
}

// In a book, forward at the stop before an lf leads into the linked problem; a script that
// declared its book with bk is stepped with the keys like any script.
TEST_F(Navigation, ForwardLeadsOnToALinkAndKeysStepABookModeScript)
{
    BeginBook();
    g_BookEntryCount = 2;
    g_BookEntry = 0;
    Load("at|A|pg||at|B|pg||at|C|lf|A01.C01|at|D|pg||");
    EXPECT_EQ(Buttons(), "---FP-");
    StepForward();
    ASSERT_EQ(g_NextStopIsLink, 1);
    EXPECT_EQ(Buttons(), "-B-F-C") << "the link is the next stop";
    CloseBook(0);

    CreateDealWnd();
    Load("bk|My Book,TB,One,ONE.LIN|at|A|pg||at|B|pg||at|C|");
    ASSERT_EQ(g_DocMode, DOC_BOOK);
    plat::test::Key(g_hDealWnd, plat::KEY_RIGHT);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_MovieStep, 2);
    plat::test::Key(g_hDealWnd, plat::KEY_END);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_MovieStep, 3);
    plat::test::Key(g_hDealWnd, plat::KEY_LEFT);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_MovieStep, 2);
    EXPECT_EQ(std::string(g_PanelText, static_cast<std::size_t>(g_PanelTextLength)), "AB");
    CloseBook(0);
    plat::Destroy(g_hDealWnd);
    g_hDealWnd = {};
}

// Outside a book play on shows the solution: the stored line played on to "Correct", from
// the start when the user had left the line; Esc ends the play with its verdict.
TEST_F(Navigation, PlayOnShowsTheSolutionAndEscEndsThePlay)
{
    const char* root = std::getenv("TENACE_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/data/hands/PRIMER/DP01.B01.problem", std::ios::binary);
    std::stringstream source;
    source << in.rdbuf();
    ASSERT_FALSE(source.str().empty());
    std::string error;
    ASSERT_EQ(OpenProblemDocument(source.str(), &error), DOC_PROBLEM) << error;
    plat::test::RunUntilIdle();
    EXPECT_EQ(Buttons(), "----P-");
    UserCard();  // North's lowest club is the stored card; South's lowest is not
    UserCard();
    ASSERT_NE(g_TreeState, TREE_ON_LINE);
    PlayOn();
    plat::test::Advance(3600);
    EXPECT_EQ(g_ContractMade, 1);
    EXPECT_EQ(g_ContractDefeated, 0);
    EXPECT_STREQ(g_TableMessage, "Correct");
    EXPECT_EQ(g_EndState, END_RESULT);

    // Esc while the contract is open: "Incomplete", and no card is played after it.
    RestartDeal();
    UserCard();
    ASSERT_EQ(g_CurrentPlayer, SEAT_SOUTH);
    plat::test::Key(g_hDealWnd, plat::KEY_ESCAPE);
    plat::test::RunUntilIdle();
    EXPECT_STREQ(g_TableMessage, "Incomplete");
    EXPECT_EQ(g_EndState, END_RESULT);
    int trick = g_Trick, pos = g_TrickPos;
    UserCard();
    EXPECT_EQ(g_Trick * 10 + g_TrickPos, trick * 10 + pos) << "the play has ended";
    // A take-back goes on with the play.
    StepBack();
    EXPECT_EQ(g_TrickPos, 2);
    UserCard();
    EXPECT_EQ(g_TrickPos, 4);
    plat::Destroy(g_hDealWnd);
    g_hDealWnd = {};
}

// Each call of a bare deal stops a running blink and recomputes the buttons; a play-on of
// the recording stops once the recorded calls have run out with the auction still on.
TEST_F(Navigation, ACallStopsTheBlinkAndAPlayOnAndSetsTheButtons)
{
    CreateDealWnd();
    OpenBareDeal();
    g_RecordedCallCount = 2;
    ASSERT_EQ(Buttons(), "---FP-");
    StartTrickPause();
    ASSERT_EQ(g_BlinkCount, 1);
    AdvanceAuction();
    EXPECT_EQ(g_BlinkCount, 0);
    EXPECT_EQ(Buttons(), "RB-FPC");
    g_PlayOnCount = 1;
    EnableNavButton(NAV_STOP, 1);
    AdvanceAuction();
    ASSERT_EQ(g_RecordedCallIndex, 2);
    EXPECT_EQ(g_PlayOnCount, 0) << "the recording ran out";
    EXPECT_EQ(IsNavButtonEnabled(NAV_STOP), 0);
    plat::Destroy(g_hDealWnd);
    g_hDealWnd = {};
}

// A step clears a hot-spot tip; on the book's contents screen the steps and the movie keys
// page the list.
TEST_F(Navigation, StepsClearTheTipAndPageTheContents)
{
    CreateDealWnd();
    Load("at|A|pg||at|B|");
    g_HotLink = 0;
    g_HotspotGlossaryIndex = 2;
    StepForward();
    EXPECT_EQ(g_HotspotGlossaryIndex, -1);
    EXPECT_EQ(g_HotLink, -1);
    g_ScreenMode = SCREEN_CONTENTS;
    g_ListLastPage = 3;
    g_ListPage = 0;
    struct Row { std::function<void()> step; int page; } rows[] = {
        {StepForward, 1}, {PlayOn, 3}, {StepForward, 3}, {StepBack, 2}, {RestartDeal, 0}, {StepBack, 0},
        {[] { plat::test::Key(g_hDealWnd, plat::KEY_RIGHT); }, 1},
        {[] { plat::test::Key(g_hDealWnd, plat::KEY_END); }, 3},
        {[] { plat::test::Key(g_hDealWnd, plat::KEY_LEFT); }, 2},
        {[] { plat::test::Key(g_hDealWnd, plat::KEY_HOME); }, 0},
    };
    int i = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(i++);
        r.step();
        plat::test::RunUntilIdle();
        EXPECT_EQ(g_ListPage, r.page);
    }
    EXPECT_EQ(g_MovieStep, 2) << "the script under the contents did not move";
    g_ScreenMode = SCREEN_TABLE;
    plat::Destroy(g_hDealWnd);
    g_hDealWnd = {};
}

namespace {

std::string ReadStartBookMovie()
{
    const char* source = std::getenv("TENACE_SOURCE_DIR");
    std::ifstream in(std::string(source != nullptr ? source : ".") + "/data/hands/PRIMER/MOVIE.LIN",
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The table of a position: who holds and who played which card, and the tricks won.
std::string TableDigest()
{
    std::string d;
    PUT(g_CardOwner);
    PUT(g_SuitLen);
    PUT(g_TrickWinner);
    int play[] = {g_Trick, g_TrickPos, g_DeclarerTricks, g_DefenderTricks, g_MovieStep, g_ResumeOffset};
    PUT(play);
    d += "text=" + std::string(g_PanelText, static_cast<std::size_t>(g_PanelTextLength)) + "\n";
    return d;
}

}  // namespace

// The movie stepped by clicks on the Next-page button while its cards glide and its tricks
// pause ends on the table of a fresh run to its last page: a waiting click ends the
// picture of a move, never the play, and the next page starts on a closed trick.
TEST_F(Navigation, ClicksOnNextPageDuringMovesPlayTheMovieAsAFreshRun)
{
    const std::string movie = ReadStartBookMovie();
    ASSERT_FALSE(movie.empty());
    g_CardPictures = 1;
    g_AnimateCards = 1;
    g_AnimationDelay = 7;
    g_ConfirmTrickEnd = -1;
    CreateDealWnd();
    plat::Show(g_hDealWnd, plat::ShowMode::Normal);
    Load(movie);
    PlayOn();
    const std::string fresh = TableDigest();
    ASSERT_EQ(g_DeclarerTricks, 11);

    // Each row: fake milliseconds between clicks (0: all clicks wait in the queue at once,
    // so every move and pause of the page before meets a waiting click).
    for (int gap : {0, 300, 2500}) {
        SCOPED_TRACE(gap);
        Load(movie);
        for (int click = 0; click < 40 && g_ResumeOffset != 0; click++) {
            plat::test::ClickTool(g_hToolbar, CMD_STEP_FORWARD);
            if (gap == 0)
                continue;
            plat::test::RunUntilIdle();
            plat::test::Advance(gap);
        }
        plat::test::RunUntilIdle();
        plat::test::Advance(10000);
        std::string got = TableDigest();
        EXPECT_TRUE(got == fresh) << DigestDifference(got, fresh);
    }
    plat::Destroy(g_hDealWnd);
}
