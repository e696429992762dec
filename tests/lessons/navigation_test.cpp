#include "lessons/navigation.h"

#include "fixtures/lin_scripts.h"
#include "fixtures/lin_test.h"
#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "lessons/page_runner.h"
#include "lessons/tag_executor.h"
#include "model/model_state.h"
#include "window/window_state.h"

#include "platform/testing.h"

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

class Navigation : public LinScriptTest {};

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
