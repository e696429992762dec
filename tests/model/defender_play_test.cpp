// The program's defenders: the stored line with its re-deals, leaving it for the search and
// the rules, rules whose card the seat does not hold, the fallbacks of an empty rule set,
// the conditions of the rules, and a restart that replays the first run's cards.

#include "model/defender_play.h"

#include "fixtures/problem_samples.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "model/problem_file.h"

#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// 6NT: declarer holds every top card but the club ace.
const char* const DEAL = "deal S:AKQJ.AKQ.AKQ.KQ2 W:6543.876.876.876 N:T987.JT9.JT9.JT9 E:2.5432.5432.A543\n";

// West leads the heart eight; East's node re-deals (West takes the club five, East the six);
// the stored line ends with South's ace.
const char* const LINE =
    "node 1 W H8\n"
    "node 2 N H9\n"
    "node 3 E H5 west=6543.876.876.875\n"
    "node 4 S HA end\n";

const char* const RULES =
    "rule W to-play => H2\n"               // not West's card: skipped
    "rule W to-play => C7\n"
    "rule E to-play, E has CA => CA\n";

std::string Card(int suit, int rank)
{
    return IsValidCard(suit, rank) ? std::string{g_FileSuitLetters[suit], g_FileRankLetters[rank]} : "--";
}

int SuitOf(const std::string& c)
{
    for (int s = 1; s <= 4; ++s) {
        if (g_FileSuitLetters[s] == c[0])
            return s;
    }
    return 0;
}

int RankOf(const std::string& c)
{
    for (int r = 2; r <= 14; ++r) {
        if (g_FileRankLetters[r] == c[1])
            return r;
    }
    return 0;
}

// Loads a problem from its text and starts the play; the program makes the opening lead.
void StartProblem(const std::string& body, const char* deal = DEAL)
{
    std::string error;
    std::string bytes = CompileProblem("code A001\ncontract 6NT\n" + std::string(deal) + body + "text\nx\nend\n", &error);
    ASSERT_FALSE(bytes.empty()) << error;
    ASSERT_EQ(LoadProblemBytes(bytes), 1);
    g_DocMode = DOC_PROBLEM;
    g_HandVisibility[SEAT_SOUTH] = VIS_FACE_UP;
    g_HandVisibility[SEAT_WEST] = VIS_FACE_DOWN;
    g_HandVisibility[SEAT_NORTH] = VIS_FACE_DOWN;
    g_HandVisibility[SEAT_EAST] = VIS_FACE_DOWN;
    plat::SeedRandom(1);
    ResetPlay();
    ComputerPlayIfDue();
}

// The user's card; the program answers for the defenders.
bool User(const std::string& card)
{
    g_SelSuit = SuitOf(card);
    g_SelRank = RankOf(card);
    return PlaySelectedCard() == 1;
}

std::string CardAt(int n)
{
    const TrickRecord& slot = g_Tricks[TrickOfCard(n)][PlaceInTrick(n)];
    return Card(slot.suit, slot.rank);
}

int PlayedCount()
{
    return g_Trick > 13 ? 52 : CardNumber(g_Trick, g_TrickPos) - 1;
}

// The stored tree, node by node: card, seat, kind and West's cards.
void DumpTree(const PlayTreeNode* node, std::string& out)
{
    if (!node)
        return;
    out += Card(node->suit, node->rank) + "/" + std::to_string(node->seat) + "/" + std::to_string(node->kind) + ":";
    for (int c : node->westCards)
        out += std::to_string(c) + ",";
    out += node->fromFile ? "F" : "A";
    out += "(";
    for (const PlayTreeNode* child : node->children)
        DumpTree(child, out);
    out += ")";
}

class DefenderPlay : public ::testing::Test {
protected:
    void TearDown() override
    {
        FreePlayTree(g_PlayTreeRoot);
        g_LastRule = -1;
        g_DocMode = DOC_NONE;
    }
};

TEST_F(DefenderPlay, StoredLineIsFollowedWithItsRedeals)
{
    StartProblem(std::string(LINE) + RULES);
    EXPECT_EQ(CardAt(1), "H8");
    EXPECT_EQ(g_TreeState, TREE_ON_LINE);
    ASSERT_TRUE(User("H9"));
    // East's stored card is played after the node's re-deal gave West a card of East's.
    EXPECT_EQ(CardAt(3), "H5");
    EXPECT_EQ(g_CardOwner[SUIT_CLUBS][5], SEAT_WEST);
    EXPECT_EQ(g_CardOwner[SUIT_CLUBS][6], SEAT_EAST);
    EXPECT_EQ(g_SuitLen[SEAT_WEST][SUIT_CLUBS], 3);
    EXPECT_EQ(g_SuitLen[SEAT_EAST][SUIT_CLUBS], 4);
    // Declarer's side's cards never move.
    EXPECT_EQ(g_CardOwner[SUIT_CLUBS][2], SEAT_SOUTH);
    EXPECT_EQ(g_CardOwner[SUIT_CLUBS][9], SEAT_NORTH);
    ASSERT_TRUE(User("HA"));
    EXPECT_EQ(g_TreeState, TREE_OFF_LINE);
    EXPECT_EQ(g_TreeLeaveDepth, 4);
}

TEST_F(DefenderPlay, OffTheLineTheSearchHandsOverToTheRules)
{
    StartProblem(std::string(LINE) + RULES);
    ASSERT_TRUE(User("H9"));
    ASSERT_TRUE(User("HA"));
    ASSERT_TRUE(User("CK"));
    // Declarer can still make it: the search hands over to the rules, whose first rule names
    // a card West does not hold and is skipped.
    EXPECT_TRUE(g_CardSearch[6].ran);
    EXPECT_EQ(g_CardSearch[6].question, 0);
    EXPECT_EQ(g_CardSearch[6].made, 1);
    EXPECT_EQ(CardAt(6), "C7");
    EXPECT_EQ(g_CardTreeState[6], TREE_RULES);
    ASSERT_TRUE(User("C9"));
    EXPECT_EQ(CardAt(8), "CA");
    // The defenders' trick turns rule play back into play off the line; East leads by the
    // fallback: no rule holds and no card wins, so the lowest spade.
    EXPECT_EQ(g_TrickWinner[2], SEAT_EAST);
    EXPECT_EQ(CardAt(9), "S2");
    EXPECT_TRUE(g_CardSearch[9].ran);
    EXPECT_EQ(g_TreeState, TREE_RULES);
}

TEST_F(DefenderPlay, TheSearchCashesOutWhenTheDefenceCanSetIt)
{
    // 1NT without a stored line: West can run seven spades from the opening lead.
    ASSERT_EQ(StartProblemSource(
        "code A001\ncontract 1NT\n"
        "deal S:65.AKQ.AKQ.AKQJ2 W:AKQJT98.32.32.54 N:43.JT98.JT98.T98 E:72.7654.7654.763\n"
        "node 1 W -- end\ntext\nx\nend\n"), 1);
    ResetPlay();
    ComputerPlayIfDue();
    EXPECT_EQ(CardAt(1), "SA");
    EXPECT_EQ(g_CardSearch[1].made, 0);
    // The user follows low; the defence runs its spades and the play stops at the trick
    // that beats the contract, with the verdict.
    while (!g_ContractDefeated && g_Trick <= 13) {
        bool played = false;
        for (int s = 1; s <= 4 && !played; ++s)
            for (int r = 2; r <= 14 && !played; ++r)
                if (IsLegalCard(g_CurrentPlayer, s, r)) {
                    g_SelSuit = s, g_SelRank = r;
                    played = PlaySelectedCard() == 1;
                }
        ASSERT_TRUE(played);
    }
    EXPECT_EQ(g_DefenderTricks, 7);
    EXPECT_EQ(g_Trick, 8);
    EXPECT_EQ(g_TrickPos, 1);
    EXPECT_STREQ(g_TableMessage, "Incorrect");
}

TEST_F(DefenderPlay, RestartReplaysTheFirstRunsCards)
{
    StartProblem(std::string(LINE) + RULES + "rule EW is-winning, W random 5 => low\n");
    std::string storedBefore;
    DumpTree(g_PlayTreeRoot, storedBefore);
    const std::vector<std::string> user = {"H9", "HA", "CK", "C9", "SA", "HK", "HQ", "DA", "DK"};
    auto run = [&]() {
        for (const std::string& c : user) {
            if (!User(c)) {
                // A user card the new position does not allow: take the lowest legal one.
                for (int s = 1; s <= 4; ++s)
                    for (int r = 2; r <= 14; ++r)
                        if (IsLegalCard(g_CurrentPlayer, s, r) && PlayedCount() < 52 && !g_ContractDefeated) {
                            g_SelSuit = s, g_SelRank = r;
                            if (PlaySelectedCard())
                                s = 5, r = 15;
                        }
            }
        }
        std::string cards;
        for (int n = 1; n <= PlayedCount(); ++n)
            cards += CardAt(n) + " ";
        return cards;
    };
    std::string first = run();
    ASSERT_GT(g_TreePruneDepth, 0);
    FreePlayTree(g_PlayTreeRoot, g_TreePruneDepth);
    plat::SeedRandom(1);
    ResetPlay();
    std::string storedAfter;
    DumpTree(g_PlayTreeRoot, storedAfter);
    EXPECT_EQ(storedAfter, storedBefore);
    ComputerPlayIfDue();
    EXPECT_EQ(run(), first);
}

// Random play of the user through the sample problems: every defender's card is the seat's
// legal card, declarer's side's cards and every played card keep their owner, and no
// defender holds a card of a suit it has shown out of.
TEST_F(DefenderPlay, DefendersPlayLegallyAndMoveOnlyUnseenCards)
{
    std::mt19937 rng(5);
    for (const std::string& name : SAMPLE_PROBLEMS) {
        for (int run = 0; run < 20; ++run) {
            SCOPED_TRACE(name + " run " + std::to_string(run));
            ASSERT_EQ(StartProblemSource(SampleSource(name)), 1);
            plat::SeedRandom(static_cast<unsigned>(run));
            ResetPlay();
            int reported = 0;
            int before[5][15];
            std::memcpy(before, g_CardOwner, sizeof before);
            auto check = [&]() {
                for (int n = reported + 1; n <= PlayedCount(); ++n) {
                    const TrickRecord& slot = g_Tricks[TrickOfCard(n)][PlaceInTrick(n)];
                    int led = g_TrickSuitLed[TrickOfCard(n)];
                    // Who held what just before: the card was the seat's, and a card of
                    // another suit than the one led means the seat had none of it.
                    EXPECT_EQ(before[slot.suit][slot.rank] == slot.seat || before[slot.suit][slot.rank] == -slot.seat, true)
                        << "card " << n;
                    if (PlaceInTrick(n) > 1 && slot.suit != led && (slot.seat == SEAT_WEST || slot.seat == SEAT_EAST))
                        EXPECT_NE(g_ShowedOut[slot.seat][led], 0) << "card " << n;
                }
                reported = PlayedCount();
                for (int suit = 1; suit <= 4; ++suit) {
                    for (int rank = 2; rank <= 14; ++rank) {
                        int was = before[suit][rank];
                        int now = g_CardOwner[suit][rank];
                        if (was < 0 || was == SEAT_SOUTH || was == SEAT_NORTH)
                            EXPECT_TRUE(now == was || now == -was) << Card(suit, rank);
                        if ((now == SEAT_WEST || now == SEAT_EAST) && g_ShowedOut[now][suit] != 0)
                            ADD_FAILURE() << Card(suit, rank) << " held against a showed-out mark";
                    }
                }
                std::memcpy(before, g_CardOwner, sizeof before);
            };
            ComputerPlayIfDue();
            check();
            while (g_Trick <= 13 && !g_ContractMade && !g_ContractDefeated) {
                std::vector<int> legal;
                for (int s = 1; s <= 4; ++s)
                    for (int r = 2; r <= 14; ++r)
                        if (IsLegalCard(g_CurrentPlayer, s, r))
                            legal.push_back(CardCode(s, r));
                ASSERT_FALSE(legal.empty());
                int code = legal[std::uniform_int_distribution<int>(0, static_cast<int>(legal.size()) - 1)(rng)];
                g_SelSuit = CardSuit(code);
                g_SelRank = CardRank(code);
                ASSERT_EQ(PlaySelectedCard(), 1);
                check();
            }
        }
    }
}

// A position set up card by card (every seat's card given), then the defender's choice.
struct Position {
    const char* what;
    const char* deal;
    std::vector<std::string> cards;
    const char* expected;
};

// West is void in clubs.
const char* const WEST_VOID = "deal S:AKQJ.AKQ.AKQ.KQ2 W:65432.8765.8765.- N:T987.JT9.JT9.JT9 E:-.432.432.A876543\n";

TEST_F(DefenderPlay, EmptyRuleSetFallsBack)
{
    const Position cases[] = {
        // East, fourth, wins over South's king as cheaply as it can.
        {"cheapest winner", DEAL, {"H8", "H9", "H5", "HA", "CK", "C6", "C9"}, "CA"},
        // West, second, does not overtake partner's ace that will win: it follows low.
        {"partner will win", DEAL, {"H8", "H9", "H5", "HA", "CK"}, "C6"},
        // East on lead: no card to beat, so its first card spades to clubs, low to high.
        {"lowest spade on lead", DEAL, {"H8", "H9", "H5", "HA", "CK", "C6", "C9", "CA"}, "S2"},
        // West, void in clubs, discards the first entry of its side list that it holds,
        // not its lowest spade.
        {"side list discard", WEST_VOID, {"H8", "H9", "H4", "HA", "CK"}, "D6"},
    };
    for (const Position& c : cases) {
        SCOPED_TRACE(c.what);
        StartProblem("node 1 W H8\n", c.deal);
        // The cards are given for every seat: play them as a script would.
        g_DocMode = DOC_MOVIE;
        ResetPlay();
        for (const std::string& card : c.cards) {
            g_SelSuit = SuitOf(card);
            g_SelRank = RankOf(card);
            ASSERT_EQ(PlaySelectedCard(), 1) << card;
        }
        g_DocMode = DOC_PROBLEM;
        g_CurNode = nullptr;
        g_TreeState = TREE_RULES;
        g_SideCardList[0][1] = CardCode(SUIT_DIAMONDS, 6);
        g_SideCardList[0][2] = CardCode(SUIT_HEARTS, 7);
        int suit = 0, rank = 0;
        ChooseDefenderCard(suit, rank);
        EXPECT_EQ(Card(suit, rank), c.expected);
        EXPECT_EQ(IsLegalCard(g_CurrentPlayer, suit, rank), 1);
    }
}

// The stored line with the one rule, then South's club king, West's card and North's nine
// played as a script would: East is on turn, fourth, with A643 of clubs.
bool ReachEastInClubs(const char* rule, const char* westCard)
{
    StartProblem(std::string(LINE) + rule + "\n");
    if (!User("H9") || !User("HA"))
        return false;
    g_DocMode = DOC_MOVIE;
    for (const char* card : {"CK", westCard, "C9"}) {
        g_SelSuit = SuitOf(card);
        g_SelRank = RankOf(card);
        if (PlaySelectedCard() != 1)
            return false;
    }
    g_DocMode = DOC_PROBLEM;
    return g_CurrentPlayer == SEAT_EAST;
}

// Conditions of the rules, each a rule of its own tried for East to play after South's
// club king and West's five (East holds A643 of clubs after the re-deal).
TEST_F(DefenderPlay, RuleConditions)
{
    struct Row {
        const char* rule;
        int holds;
    } rows[] = {
        {"rule => none", 1},
        {"rule E to-play => none", 1},
        {"rule W to-play => none", 0},
        {"rule E to-lead => none", 0},
        {"rule EW to-play => none", 1},
        {"rule E cannot-follow => none", 0},
        {"rule W is-winning => none", 0},
        {"rule NS is-winning => none", 1},
        {"rule E has CA => none", 1},
        {"rule E has CK => none", 0},
        {"rule E hasnt CK => none", 1},
        {"rule EW hasnt C6 => none", 0},
        {"rule W played C5 => none", 1},
        {"rule W played C4 => none", 0},
        {"rule S led C => none", 1},
        {"rule NS led C => none", 1},
        {"rule S led D => none", 0},
        {"rule E length C = 4 => none", 1},
        {"rule E length C > 3 => none", 1},
        {"rule E length C < 4 => none", 0},
        {"rule W length H = N => none", 1},
        {"rule E random 10 => none", 1},
        {"rule E random 0 => none", 0},
        {"rule E to-play => CA", 1},
        {"rule E to-play => C_", 1},
        {"rule E to-play => C^", 1},
        // A revoke: East holds clubs.
        {"rule E to-play => S2", 0},
        {"rule E to-play => SA", 0},
        {"rule E to-play => low", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        ASSERT_TRUE(ReachEastInClubs(row.rule, "C5"));
        int suit = 0, rank = 0;
        EXPECT_EQ(EvaluateDefenderRule(0, nullptr, suit, rank), row.holds);
    }
}

TEST_F(DefenderPlay, PlacementMovesOnlyTheDefendersUnseenCards)
{
    struct Row {
        const char* rule;
        int holds;
        int westHoldsC6;
    } rows[] = {
        // West's whole hand, played cards included, with the club six (East's after the
        // re-deal) in place of the seven.
        {"rule E to-play => C4 place S6,S5,S4,S3,H8,H7,H6,D8,D7,D6,C8,C6,C5", 1, 1},
        // The club two is South's: the rule fails and no owner moves.
        {"rule E to-play => C4 place S6,S5,S4,S3,H8,H7,H6,D8,D7,D6,C8,C2,C5", 0, 0},
        // The club king has been played by South this trick.
        {"rule E to-play => C4 place S6,S5,S4,S3,H8,H7,H6,D8,D7,D6,C8,CK,C5", 0, 0},
        // Twelve cards: West would not hold thirteen.
        {"rule E to-play => C4 place S6,S5,S4,S3,H8,H7,H6,D8,D7,D6,C8,C6", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        ASSERT_TRUE(ReachEastInClubs(row.rule, "C8"));
        int before[5][15];
        std::memcpy(before, g_CardOwner, sizeof before);
        int suit = 0, rank = 0;
        EXPECT_EQ(EvaluateDefenderRule(0, nullptr, suit, rank), row.holds);
        EXPECT_EQ(g_CardOwner[SUIT_CLUBS][6] == SEAT_WEST ? 1 : 0, row.westHoldsC6);
        for (int s = 1; s <= 4; ++s) {
            for (int r = 2; r <= 14; ++r) {
                int was = before[s][r];
                if (was != SEAT_WEST && was != SEAT_EAST)
                    EXPECT_EQ(g_CardOwner[s][r], was) << Card(s, r);
            }
        }
        if (!row.holds)
            EXPECT_EQ(std::memcmp(before, g_CardOwner, sizeof before), 0);
    }
}

}  // namespace
