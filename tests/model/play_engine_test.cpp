// The card play engine: full deals played card by card with every trick's winner checked,
// cards that are not legal refused, and take-back restoring the position exactly.

#include "model/play_engine.h"

#include "fixtures/problem_samples.h"
#include "model/model_state.h"
#include "model/problem_file.h"
#include "lessons/lessons_state.h"
#include "shell/shell_state.h"
#include "window/deal_window.h"
#include "window/window_state.h"

#include "platform/clock.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

void DealRandomly(std::mt19937& rng)
{
    ClearAuctionAndDeal();
    g_TricksNeeded = 7;  // a new deal has no contract of its own: these play seven tricks
    int deck[52];
    for (int i = 0; i < 52; ++i)
        deck[i] = i;
    std::shuffle(deck, deck + 52, rng);
    for (int i = 0; i < 52; ++i)
        g_CardOwner[deck[i] / 13 + 1][deck[i] % 13 + 2] = i / 13 + 1;
}

// The seat's legal cards, by the test's own reading of the rule: held, and of the suit led
// when the seat holds it.
std::vector<int> LegalCards(int seat, int led)
{
    std::vector<int> all, following;
    for (int s = 1; s <= 4; ++s) {
        for (int r = 2; r <= 14; ++r) {
            if (g_CardOwner[s][r] != seat)
                continue;
            all.push_back(CardCode(s, r));
            if (s == led)
                following.push_back(CardCode(s, r));
        }
    }
    return following.empty() ? all : following;
}

bool Play(int code)
{
    g_SelSuit = CardSuit(code);
    g_SelRank = CardRank(code);
    return PlaySelectedCard() == 1;
}

// Everything a take-back must give back.
struct Snapshot {
    int owner[5][15];
    int suitLen[5][5];
    int showedOut[5][5];
    int trick, pos, current, declarer, defender, made, defeated, treeState;
    PlayTreeNode* node;

    static Snapshot Take()
    {
        Snapshot s;
        std::memcpy(s.owner, g_CardOwner, sizeof s.owner);
        std::memcpy(s.suitLen, g_SuitLen, sizeof s.suitLen);
        std::memcpy(s.showedOut, g_ShowedOut, sizeof s.showedOut);
        s.trick = g_Trick;
        s.pos = g_TrickPos;
        s.current = g_CurrentPlayer;
        s.declarer = g_DeclarerTricks;
        s.defender = g_DefenderTricks;
        s.made = g_ContractMade;
        s.defeated = g_ContractDefeated;
        s.treeState = g_TreeState;
        s.node = g_CurNode;
        return s;
    }
    void ExpectEqual(const Snapshot& o) const
    {
        EXPECT_EQ(std::memcmp(owner, o.owner, sizeof owner), 0) << "owners";
        EXPECT_EQ(std::memcmp(suitLen, o.suitLen, sizeof suitLen), 0) << "suit lengths";
        EXPECT_EQ(std::memcmp(showedOut, o.showedOut, sizeof showedOut), 0) << "showed-out marks";
        EXPECT_EQ(trick, o.trick);
        EXPECT_EQ(pos, o.pos);
        EXPECT_EQ(current, o.current);
        EXPECT_EQ(declarer, o.declarer);
        EXPECT_EQ(defender, o.defender);
        EXPECT_EQ(made, o.made);
        EXPECT_EQ(defeated, o.defeated);
        EXPECT_EQ(treeState, o.treeState);
        EXPECT_EQ(node, o.node);
    }
};

class PlayEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_DocMode = DOC_MOVIE;
        g_TricksNeeded = 7;
    }
    void TearDown() override
    {
        FreePlayTree(g_PlayTreeRoot);
        g_LastRule = -1;
        g_DocMode = DOC_NONE;
    }
};

TEST_F(PlayEngine, FullDealsEveryTrickWinner)
{
    std::mt19937 rng(42);
    int follows = 0, ruffs = 0, overruffs = 0, notrumpDiscards = 0;
    for (int deal = 0; deal < 100; ++deal) {
        SCOPED_TRACE(deal);
        DealRandomly(rng);
        g_Strain = deal % 5;
        ResetPlay();
        int expectNs = 0;
        for (int trick = 1; trick <= 13; ++trick) {
            int winSeat = 0, winSuit = 0, winRank = 0, led = 0;
            bool trumped = false;
            for (int pos = 1; pos <= 4; ++pos) {
                int seat = g_CurrentPlayer;
                std::vector<int> legal = LegalCards(seat, led);
                int code = legal[std::uniform_int_distribution<int>(0, static_cast<int>(legal.size()) - 1)(rng)];
                int s = CardSuit(code), r = CardRank(code);
                ASSERT_TRUE(Play(code));
                if (pos == 1) {
                    led = s;
                    winSeat = seat, winSuit = s, winRank = r;
                    continue;
                }
                bool trump = g_Strain != 0 && s == g_Strain && led != g_Strain;
                if (s == winSuit && r > winRank) {
                    follows += s == led ? 1 : 0;
                    overruffs += trump && trumped ? 1 : 0;
                    winSeat = seat, winRank = r;
                } else if (trump && winSuit != g_Strain) {
                    ++ruffs;
                    trumped = true;
                    winSeat = seat, winSuit = s, winRank = r;
                } else if (g_Strain == 0 && s != led) {
                    ++notrumpDiscards;
                }
            }
            expectNs += winSeat == SEAT_SOUTH || winSeat == SEAT_NORTH ? 1 : 0;
            ASSERT_EQ(g_TrickWinner[trick], winSeat) << "trick " << trick;
            EXPECT_EQ(g_CurrentPlayer, winSeat);
            EXPECT_EQ(g_DeclarerTricks, expectNs);
        }
        EXPECT_EQ(g_Trick, ALL_TRICKS_PLAYED);
        EXPECT_EQ(g_DeclarerTricks + g_DefenderTricks, 13);
    }
    // The deals met every way of winning a trick.
    EXPECT_GT(follows, 0);
    EXPECT_GT(ruffs, 0);
    EXPECT_GT(overruffs, 0);
    EXPECT_GT(notrumpDiscards, 0);
}

TEST_F(PlayEngine, CardsThatAreNotLegalAreRefused)
{
    // West leads a spade; North holds spades and hearts.
    ClearAuctionAndDeal();
    const char* hands[5] = {nullptr, "AKQJ.AKQ.AKQ.AKQ", "6543.876.876.876", "T987.JT9.JT9.JT9", "2.5432.5432.5432"};
    for (int seat = 1; seat <= 4; ++seat) {
        int suit = 1;
        for (const char* p = hands[seat]; *p; ++p) {
            if (*p == '.') {
                ++suit;
                continue;
            }
            int rank = static_cast<int>(std::strchr(g_FileRankLetters, *p) - g_FileRankLetters);
            g_CardOwner[suit][rank] = seat;
        }
    }
    ResetPlay();
    ASSERT_TRUE(Play(CardCode(SUIT_SPADES, 3)));
    struct Row {
        const char* what;
        int suit, rank;
    } rows[] = {
        {"a revoke", SUIT_HEARTS, 9},
        {"another seat's card", SUIT_SPADES, 14},
        {"a card already played", SUIT_SPADES, 3},
        {"rank 0", SUIT_SPADES, 0},
        {"no rank selected", SUIT_SPADES, RANK_NONE},
        {"no suit", 0, 9},
    };
    Snapshot before = Snapshot::Take();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        g_SelSuit = row.suit;
        g_SelRank = row.rank;
        EXPECT_EQ(PlaySelectedCard(), 0);
        before.ExpectEqual(Snapshot::Take());
    }
    EXPECT_TRUE(Play(CardCode(SUIT_SPADES, 7)));
}

TEST_F(PlayEngine, TakeBackRestoresTheScriptPositionExactly)
{
    std::mt19937 rng(7);
    for (int deal = 0; deal < 40; ++deal) {
        SCOPED_TRACE(deal);
        DealRandomly(rng);
        g_Strain = deal % 5;
        ResetPlay();
        int stop = std::uniform_int_distribution<int>(0, 40)(rng);
        int more = std::uniform_int_distribution<int>(1, 12)(rng);
        auto playRandom = [&](int count) {
            for (int i = 0; i < count && g_Trick <= 13; ++i) {
                int led = g_TrickPos > 1 ? g_TrickSuitLed[g_Trick] : 0;
                std::vector<int> legal = LegalCards(g_CurrentPlayer, led);
                ASSERT_TRUE(Play(legal[std::uniform_int_distribution<int>(0, static_cast<int>(legal.size()) - 1)(rng)]));
            }
        };
        playRandom(stop);
        Snapshot before = Snapshot::Take();
        playRandom(more);
        for (int i = 0; i < more; ++i)
            UndoLastCard();
        before.ExpectEqual(Snapshot::Take());
    }
}

TEST_F(PlayEngine, TakeBackInAProblemUndoesTheDefendersAndTheirRedeals)
{
    // The rule play of this problem re-deals West's and East's unseen cards.
    ASSERT_EQ(StartProblemSource(SampleSource("A01.C02")), 1);
    plat::SeedRandom(3);
    ResetPlay();
    ComputerPlayIfDue();
    std::mt19937 rng(11);
    int checked = 0;
    while (g_Trick <= 13 && !g_ContractMade && !g_ContractDefeated) {
        int seat = g_CurrentPlayer;
        ASSERT_TRUE(seat == SEAT_SOUTH || seat == SEAT_NORTH);
        int led = g_TrickPos > 1 ? g_TrickSuitLed[g_Trick] : 0;
        std::vector<int> legal = LegalCards(seat, led);
        int code = legal[std::uniform_int_distribution<int>(0, static_cast<int>(legal.size()) - 1)(rng)];
        Snapshot before = Snapshot::Take();
        int sideBefore[2][SIDE_LIST_SIZE];
        std::memcpy(sideBefore, g_SideCardList, sizeof sideBefore);
        ASSERT_TRUE(Play(code));
        if (g_Trick <= 13 && !g_ContractMade && !g_ContractDefeated && (g_Trick > 1 || g_TrickPos > 3)) {
            // Take it back (with the defenders' answers) and play it again.
            UndoLastCard();
            before.ExpectEqual(Snapshot::Take());
            EXPECT_EQ(std::memcmp(sideBefore, g_SideCardList, sizeof sideBefore), 0);
            ++checked;
            ASSERT_TRUE(Play(code));
        }
    }
    EXPECT_GT(checked, 5);
}

// With the deal window, the fourth card leaves the trick on the table for the pause of nine
// blink ticks; only then is it gathered and the winner, a defender, leads.
TEST_F(PlayEngine, TheTrickWaitsForThePauseBeforeItIsGathered)
{
    ASSERT_EQ(StartProblemSource(SampleSource("A01.C01")), 1);
    g_ConfirmTrickEnd = -1;
    g_TrickHold = 0;
    g_BlinkCount = 0;
    CreateDealWnd();
    ResetPlay();
    ComputerPlayIfDue();
    ASSERT_EQ(g_TrickPos, 2);
    ASSERT_TRUE(Play(CardCode(SUIT_HEARTS, 2)));
    ASSERT_EQ(g_TrickPos, 4);  // East answered at once
    ASSERT_TRUE(Play(CardCode(SUIT_HEARTS, 3)));
    EXPECT_EQ(g_TrickPos, TRICK_CLOSED_POS);
    EXPECT_EQ(g_TrickWinner[1], SEAT_WEST);
    EXPECT_EQ(g_DefenderTricks, 1);
    EXPECT_EQ(plat::test::TimerPeriod(g_hDealWnd, TIMER_BLINK), BLINK_PERIOD_MS);
    plat::test::Advance(8 * BLINK_PERIOD_MS);
    EXPECT_EQ(g_Trick, 1);
    EXPECT_EQ(g_TrickPos, TRICK_CLOSED_POS);
    plat::test::Advance(BLINK_PERIOD_MS);
    EXPECT_EQ(g_Trick, 2);
    EXPECT_EQ(g_Tricks[2][1].seat, SEAT_WEST);
    EXPECT_EQ(g_TrickPos, 2);
    EXPECT_EQ(g_BlinkCount, 0);
    plat::Destroy(g_hDealWnd);
    g_hDealWnd = {};
}

// The default suit before the user picks a card, and the keyboard's highest and lowest.
TEST_F(PlayEngine, DefaultSuitAndKeyboardCards)
{
    ClearAuctionAndDeal();
    // South holds spades and clubs only; West leads a heart.
    const char* hands[5] = {nullptr, "AK32.-.-.AKQJT98", "QJ.AKQJT.AKQJ.32", "T987.98765.T98.-", "654.432.765432.-"};
    for (int seat = 1; seat <= 4; ++seat) {
        int suit = 1;
        for (const char* p = hands[seat]; *p; ++p) {
            if (*p == '.') {
                ++suit;
            } else if (*p != '-') {
                g_CardOwner[suit][static_cast<int>(std::strchr(g_FileRankLetters, *p) - g_FileRankLetters)] = seat;
            }
        }
    }
    g_BidAlong = 1;
    ResetPlay();
    ASSERT_TRUE(Play(CardCode(SUIT_HEARTS, 14)));  // West
    ASSERT_TRUE(Play(CardCode(SUIT_HEARTS, 5)));   // North
    ASSERT_TRUE(Play(CardCode(SUIT_HEARTS, 2)));   // East
    // South cannot follow: its last suit (spades after a reset) is still held.
    ChooseDefaultSuit();
    EXPECT_EQ(g_SelSuit, SUIT_SPADES);
    EXPECT_EQ(DefaultRankInSuit(), 2);
    g_SelSuit = SUIT_CLUBS;
    g_SelRank = RANK_NONE;
    PlayLowestInSuit();
    EXPECT_EQ(g_CardOwner[SUIT_CLUBS][8], -SEAT_SOUTH);
    // West won; it leads again, North follows with the highest heart.
    ASSERT_TRUE(Play(CardCode(SUIT_HEARTS, 13)));
    g_SelSuit = 0;
    PlayHighestInSuit();
    EXPECT_EQ(g_CardOwner[SUIT_HEARTS][9], -SEAT_NORTH);
    ASSERT_TRUE(Play(CardCode(SUIT_HEARTS, 3)));
    // South is void in hearts and last played a club: clubs again.
    ChooseDefaultSuit();
    EXPECT_EQ(g_SelSuit, SUIT_CLUBS);
    g_BidAlong = 0;
}

// Take-back of a call: the last bid, its doubling and the passes are found again.
TEST_F(PlayEngine, UndoLastCallRecomputesTheAuction)
{
    ClearAuctionAndDeal();
    g_DealerColumn = 4;  // South deals
    // S 1NT, W X, N XX, E P, S P.
    g_AuctionGrid[1][4] = {1, 0};
    g_AuctionGrid[2][1] = {0, CALL_DOUBLE};
    g_AuctionGrid[2][2] = {0, CALL_REDOUBLE};
    g_AuctionGrid[2][3] = {0, CALL_PASS};
    g_AuctionGrid[2][4] = {0, CALL_PASS};
    g_PassCount = 3;
    g_BidAlong = 0;
    UndoLastCall();
    EXPECT_EQ(g_AuctionGrid[2][4].strain, 0);
    EXPECT_EQ(g_BidLevel, 1);
    EXPECT_EQ(g_Bidder, SEAT_SOUTH);
    EXPECT_EQ(g_Doubled, REDOUBLED);
    EXPECT_EQ(g_PassCount, 1);
    EXPECT_EQ(g_TurnSeat, SEAT_SOUTH);
    UndoLastCall();
    UndoLastCall();
    EXPECT_EQ(g_Doubled, DOUBLED);
    EXPECT_EQ(g_PassCount, 0);
    UndoLastCall();
    UndoLastCall();
    EXPECT_EQ(g_BidLevel, 0);
}

// A stored line whose defender's card is not the seat's: the defenders leave the tree and
// play on legally; take-back brings the tree back.
TEST_F(PlayEngine, UnusableStoredCardLeavesTheTree)
{
    ASSERT_EQ(StartProblemSource(
        "code A001\ncontract 3NT\n"
        "deal N:543.542.KJT98.K2 E:9876.AT.765.9754 S:AK2.763.A2.AQJT3 W:QJT.KQJ98.Q43.86\n"
        "node 1 W HK\nnode 2 N H2\nnode 3 E HQ\nnode 4 S H3 end\ntext\nx\nend\n"), 1);
    ResetPlay();
    ComputerPlayIfDue();
    PlayTreeNode* atLead = g_CurNode;
    Snapshot before = Snapshot::Take();
    ASSERT_TRUE(Play(CardCode(SUIT_HEARTS, 2)));
    const TrickRecord& east = g_Tricks[1][3];
    EXPECT_EQ(east.seat, SEAT_EAST);
    EXPECT_EQ(east.suit, SUIT_HEARTS);
    EXPECT_EQ(g_CurNode, nullptr);
    EXPECT_EQ(g_TreeState == TREE_OFF_LINE || g_TreeState == TREE_RULES, true);
    UndoLastCard();
    before.ExpectEqual(Snapshot::Take());
    EXPECT_EQ(g_CurNode, atLead);
}

}  // namespace

TEST(NavigationPhase, EachPhaseAllowsWhatItsNameSays)
{
    struct Row {
        int phase;
        int silent, repositioning, steppingBack;
    } rows[] = {
        {REPLAY_NORMAL, 0, 0, 0},        {REPLAY_STEPPING, 0, 0, 0},      {REPLAY_SILENT, 1, 0, 0},
        {REPLAY_REPOSITIONING, 1, 1, 0}, {REPLAY_STEPPING_BACK, 0, 0, 1}, {REPLAY_BACK_SILENT, 1, 0, 1},
        {REPLAY_RESTARTING, 0, 1, 1},    {REPLAY_RESTART_SILENT, 1, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.phase);
        g_ReplayMode = r.phase;
        EXPECT_EQ(IsSilentReplay(), r.silent);
        EXPECT_EQ(IsRepositioning(), r.repositioning);
        EXPECT_EQ(IsSteppingBack(), r.steppingBack);
    }
}

TEST(NavigationPhase, ARestartAndItsReplayLeaveThePhaseTheyEntered)
{
    // A restart, its silent replay and the way back out, as RestartDeal goes.
    int phase = PhaseRepositioning(PhaseSteppingBack(REPLAY_NORMAL, 1), 1);
    EXPECT_EQ(phase, REPLAY_RESTARTING);
    phase = PhaseSilent(phase, 1);
    EXPECT_EQ(phase, REPLAY_RESTART_SILENT);
    phase = PhaseSilent(phase, 0);
    EXPECT_EQ(PhaseSteppingBack(PhaseRepositioning(phase, 0), 0), REPLAY_NORMAL);
    // A step back from the step-back command's stepping phase ends in a plain run.
    EXPECT_EQ(PhaseSteppingBack(PhaseSteppingBack(REPLAY_STEPPING, 1), 0), REPLAY_NORMAL);
    // Stepping survives a silence that it did not enter with.
    EXPECT_EQ(PhaseSilent(REPLAY_STEPPING, 0), REPLAY_STEPPING);
}

// An auction that ran past the grid's ten rounds is taken back call by call without touching
// anything beyond the grid; the last bid comes from the calls the grid kept.
TEST_F(PlayEngine, UndoLastCallPastTheGridStaysInsideIt)
{
    ClearAuctionAndDeal();
    g_DocMode = DOC_MOVIE;
    g_BidAlong = 1;
    g_DealerColumn = 1;
    g_AuctionGrid[1][1] = {1, SUIT_CLUBS};
    for (int r = 1; r <= AUCTION_ROUNDS; ++r)
        for (int c = r == 1 ? 2 : 1; c <= 4; ++c)
            g_AuctionGrid[r][c] = {0, (c % 2) ? CALL_DOUBLE : CALL_REDOUBLE};
    g_AuctionRound = AUCTION_ROUNDS + 2;
    g_AuctionColumn = 2;
    g_PassCount = 0;
    g_RecordedCallIndex = 4 * (AUCTION_ROUNDS + 1) + 1;
    UndoLastCall();
    EXPECT_EQ(g_AuctionRound, AUCTION_ROUNDS + 2);
    EXPECT_EQ(g_AuctionColumn, 1);
    UndoLastCall();
    EXPECT_EQ(g_AuctionRound, AUCTION_ROUNDS + 1);
    EXPECT_EQ(g_AuctionColumn, 4);
    EXPECT_EQ(g_BidLevel, 1);
    EXPECT_EQ(g_BidStrain, SUIT_CLUBS);
    for (int i = 0; i < 4; ++i)
        UndoLastCall();
    EXPECT_EQ(g_AuctionRound, AUCTION_ROUNDS);
    EXPECT_EQ(g_AuctionColumn, 4);
    EXPECT_EQ(g_AuctionGrid[AUCTION_ROUNDS][4].strain, 0);
    EXPECT_EQ(g_AuctionGrid[AUCTION_ROUNDS][3].strain, CALL_DOUBLE);
}

// Bid-along: each of the user's cards is recorded at its own place, so after a take-back a
// step forward replays the card the user had played.
TEST_F(PlayEngine, BidAlongRecordsEveryCardOfTheUser)
{
    std::mt19937 rng(7);
    DealRandomly(rng);
    ResetPlay();
    g_DocMode = DOC_MOVIE;
    g_BidAlong = 1;
    g_TricksNeeded = 7;
    g_Strain = 0;
    g_RecordedPlay[0] = 0;
    g_RecordedPlayIndex = 1;
    g_CurrentPlayer = SEAT_WEST;
    std::vector<int> played;
    for (int i = 0; i < 6; ++i) {
        int led = g_TrickPos == 1 ? 0 : g_TrickSuitLed[g_Trick];
        int code = LegalCards(g_CurrentPlayer, led).front();
        g_UserEntry = 1;
        ASSERT_TRUE(Play(code));
        played.push_back(code);
    }
    ASSERT_EQ(g_RecordedPlay[0], 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(g_RecordedPlay[i + 1], played[std::size_t(i)]) << "card " << i + 1;
    EXPECT_EQ(g_RecordedPlayIndex, 7);
    UndoLastCard();
    EXPECT_EQ(g_RecordedPlayIndex, 6);
    EXPECT_EQ(g_RecordedPlay[g_RecordedPlayIndex], played.back()) << "the card taken back is the next to replay";
}
