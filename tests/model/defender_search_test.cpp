// The defenders' search against a plain exhaustive minimax written here, and a table of
// hand-built positions for the question "can declarer's side win one more trick before the
// defence sets the contract".

#include "model/defender_search.h"

#include "model/deal_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

// A hand written "AKQ.-.T92.5" (spades, hearts, diamonds, clubs; "-" void).
std::uint64_t Hand(const std::string& text)
{
    std::uint64_t bits = 0;
    int suit = 1;
    for (char ch : text) {
        if (ch == '.') {
            ++suit;
            continue;
        }
        const char* at = std::find(g_FileRankLetters + 2, g_FileRankLetters + 15, ch);
        if (ch != '-' && at != g_FileRankLetters + 15)
            bits |= CardBit(suit, static_cast<int>(at - g_FileRankLetters));
    }
    return bits;
}

bool IsDeclarer(int seat)
{
    return seat == SEAT_SOUTH || seat == SEAT_NORTH;
}

// Plays a card into a plain copy of the position, with no shortcut of any kind.
void Play(SearchPosition& p, int suit, int rank)
{
    p.hand[p.toPlay] &= ~CardBit(suit, rank);
    bool wins = p.cardsInTrick == 0 || (suit == p.winSuit && rank > p.winRank) ||
                (p.trumps != 0 && suit == p.trumps && p.winSuit != p.trumps);
    if (p.cardsInTrick == 0)
        p.suitLed = suit;
    if (wins) {
        p.winSeat = p.toPlay;
        p.winSuit = suit;
        p.winRank = rank;
    }
    if (++p.cardsInTrick < 4) {
        p.toPlay = p.toPlay % 4 + 1;
        return;
    }
    if (IsDeclarer(p.winSeat))
        ++p.nsTricks;
    ++p.trick;
    p.cardsInTrick = 0;
    p.suitLed = 0;
    p.toPlay = p.winSeat;
}

// The legal cards of the seat on turn in the order suits 1..4, ranks high to low.
int Legal(const SearchPosition& p, int* suits, int* ranks)
{
    std::uint64_t hand = p.hand[p.toPlay];
    bool canFollow = false;
    for (int r = 2; r <= 14 && p.cardsInTrick > 0; ++r)
        canFollow = canFollow || (hand & CardBit(p.suitLed, r)) != 0;
    int n = 0;
    for (int s = 1; s <= 4; ++s) {
        for (int r = 14; r >= 2; --r) {
            if ((hand & CardBit(s, r)) != 0 && (!canFollow || s == p.suitLed)) {
                suits[n] = s;
                ranks[n] = r;
                ++n;
            }
        }
    }
    return n;
}

// Double dummy: the most tricks North-South take from here on.
int MostTricks(const SearchPosition& p)
{
    if (p.hand[p.toPlay] == 0)
        return p.nsTricks;
    int suits[13], ranks[13];
    int n = Legal(p, suits, ranks);
    int best = IsDeclarer(p.toPlay) ? -1 : 99;
    for (int i = 0; i < n; ++i) {
        SearchPosition next = p;
        Play(next, suits[i], ranks[i]);
        int t = MostTricks(next);
        best = IsDeclarer(p.toPlay) ? std::max(best, t) : std::min(best, t);
    }
    return best;
}

// The cards the one-more-trick question tries: the legal cards, except that declarer's side
// void in the suit led ruffs only at the third and fourth card of a trump contract, and
// otherwise discards only its first card.
int OneMoreTrickChoices(const SearchPosition& p, int* suits, int* ranks)
{
    int n = Legal(p, suits, ranks);
    if (!IsDeclarer(p.toPlay) || p.cardsInTrick == 0 || n == 0 || suits[0] == p.suitLed)
        return n;
    int trumps = 0;
    for (int i = 0; i < n; ++i) {
        if (p.trumps != 0 && suits[i] == p.trumps) {
            suits[trumps] = suits[i];
            ranks[trumps] = ranks[i];
            ++trumps;
        }
    }
    if (trumps > 0 && p.cardsInTrick >= 2)
        return trumps;
    Legal(p, suits, ranks);
    return 1;
}

// The one-more-trick question, literally: any North-South trick succeeds, the defence
// succeeds once North-South can no longer reach the target.
bool OneMoreTrick(const SearchPosition& p)
{
    if (p.hand[p.toPlay] == 0)
        return p.nsTricks >= p.tricksNeeded;
    int suits[13], ranks[13];
    int n = OneMoreTrickChoices(p, suits, ranks);
    bool declarer = IsDeclarer(p.toPlay);
    for (int i = 0; i < n; ++i) {
        SearchPosition next = p;
        Play(next, suits[i], ranks[i]);
        bool value;
        if (next.cardsInTrick == 0 && next.nsTricks > p.nsTricks)
            value = true;
        else if (next.cardsInTrick == 0 && next.nsTricks + __builtin_popcountll(next.hand[next.toPlay]) < p.tricksNeeded)
            value = false;
        else
            value = OneMoreTrick(next);
        if (value == declarer)
            return value;
    }
    return !declarer;
}

// The reference answer for the side on turn: made, and the first card that decides it.
struct Answer {
    int made;
    int suit;
    int rank;
};

Answer Reference(const SearchPosition& p)
{
    bool declarer = IsDeclarer(p.toPlay);
    int suits[13], ranks[13];
    int n = p.question == SEARCH_TRICKS_NEEDED ? Legal(p, suits, ranks) : OneMoreTrickChoices(p, suits, ranks);
    for (int i = 0; i < n; ++i) {
        SearchPosition next = p;
        Play(next, suits[i], ranks[i]);
        bool made;
        if (p.question == SEARCH_TRICKS_NEEDED)
            made = MostTricks(next) >= p.tricksNeeded;
        else if (next.cardsInTrick == 0 && next.nsTricks > p.nsTricks)
            made = true;
        else if (next.cardsInTrick == 0 && next.nsTricks + __builtin_popcountll(next.hand[next.toPlay]) < p.tricksNeeded)
            made = false;
        else
            made = OneMoreTrick(next);
        if (made == declarer)
            return {made ? 1 : 0, suits[i], ranks[i]};
    }
    return {declarer ? 0 : 1, 0, 0};
}

// A random ending: k cards a hand from a shuffled deck, a random strain, leader, trick
// count and target, and 0 to 3 random legal cards already in the trick.
SearchPosition RandomEnding(std::mt19937& rng, int question)
{
    SearchPosition p;
    int k = std::uniform_int_distribution<int>(1, 4)(rng);
    int deck[52];
    for (int i = 0; i < 52; ++i)
        deck[i] = i;
    std::shuffle(deck, deck + 52, rng);
    for (int seat = 1; seat <= 4; ++seat) {
        for (int j = 0; j < k; ++j) {
            int c = deck[(seat - 1) * k + j];
            p.hand[seat] |= CardBit(c / 13 + 1, c % 13 + 2);
        }
    }
    p.trumps = std::uniform_int_distribution<int>(0, 4)(rng);
    p.trick = 14 - k;
    p.nsTricks = std::uniform_int_distribution<int>(0, 13 - k)(rng);
    p.tricksNeeded = p.nsTricks + std::uniform_int_distribution<int>(1, k)(rng);
    p.question = question;
    p.toPlay = std::uniform_int_distribution<int>(1, 4)(rng);
    int already = std::uniform_int_distribution<int>(0, 3)(rng);
    for (int i = 0; i < already; ++i) {
        int suits[13], ranks[13];
        int n = Legal(p, suits, ranks);
        int pick = std::uniform_int_distribution<int>(0, n - 1)(rng);
        p.onTable |= CardBit(suits[pick], ranks[pick]);
        Play(p, suits[pick], ranks[pick]);
    }
    return p;
}

// Runs the search on random endings of the question and counts the answers (made, and the
// deciding card) that differ from the reference.
int Mismatches(unsigned seed, int question, int endings)
{
    std::mt19937 rng(seed);
    int mismatches = 0;
    for (int i = 0; i < endings; ++i) {
        SearchPosition p = RandomEnding(rng, question);
        SearchResult r;
        int made = SearchPositionOutcome(p, SEARCH_NODE_BUDGET, r);
        Answer want = Reference(p);
        EXPECT_EQ(r.budgetHit, 0);
        if (made == want.made && r.suit == want.suit && r.rank == want.rank)
            continue;
        if (++mismatches <= 5)
            ADD_FAILURE() << "ending " << i << ": search made " << made << " card " << r.suit << "/" << r.rank
                          << ", reference made " << want.made << " card " << want.suit << "/" << want.rank;
    }
    return mismatches;
}

TEST(DefenderSearch, TricksNeededAgreesWithExhaustiveMinimax)
{
    EXPECT_EQ(Mismatches(20261218, SEARCH_TRICKS_NEEDED, 3000), 0);
}

TEST(DefenderSearch, OneMoreTrickAgreesWithPlainSearch)
{
    EXPECT_EQ(Mismatches(777, SEARCH_ONE_MORE_TRICK, 4000), 0);
}

struct HandBuilt {
    const char* what;
    const char* south;
    const char* west;
    const char* north;
    const char* east;
    int trumps;
    int toPlay;
    int trick;
    int nsTricks;
    int needed;
    // Cards already in the trick, as seat and card ("E:DA").
    const char* table;
    int made;
    const char* card;  // the defender's card found, "" for none
};

int RankOf(char ch)
{
    return static_cast<int>(std::find(g_FileRankLetters + 2, g_FileRankLetters + 15, ch) - g_FileRankLetters);
}

int SuitOf(char ch)
{
    return static_cast<int>(std::find(g_FileSuitLetters + 1, g_FileSuitLetters + 5, ch) - g_FileSuitLetters);
}

TEST(DefenderSearch, OneMoreTrickPositions)
{
    const HandBuilt cases[] = {
        // West leads at two notrump, the defence two tricks from setting it: the spade two
        // loses to South's queen, so the first setting card in order is the heart ace.
        {"defence cashes out with the first setting card", "Q.-.32.-", "2.AK.-.-", "-.-.AKJ.-", "-.432.-.-",
         0, SEAT_WEST, 11, 6, 8, "", 0, "HA"},
        // North holds the ace of each suit West can lead.
        {"declarer holds a winner in the suit led", "-.-.543.-", "K.KQ.-.-", "A.A.2.-", "-.432.-.-",
         0, SEAT_WEST, 11, 6, 8, "", 1, ""},
        // East has led the diamond ace; North, fourth, is void and ruffs with the club two
        // although its first card is a heart.
        {"a ruff at fourth hand", "-.4.-.-", "-.-.3.A", "-.5.-.2", "-.-.K.-",
         4, SEAT_WEST, 12, 6, 8, "E:DA S:D2", 1, ""},
        // South has led; North, third, is void in diamonds and ruffs.
        {"a ruff at third hand", "-.4.-.-", "-.-.AK.-", "-.5.-.2", "-.3.3.-",
         4, SEAT_WEST, 12, 6, 8, "S:D2", 1, ""},
        // East leads the diamond ace; South, second, is void: only its first card, the heart
        // five, is tried, so the ace sets the contract although a ruff would have won.
        {"a void second hand discards its first card", "-.5.-.2", "-.3.3.-", "-.4.2.-", "-.-.AK.-",
         4, SEAT_EAST, 12, 5, 7, "", 0, "DA"},
    };
    for (const HandBuilt& c : cases) {
        SCOPED_TRACE(c.what);
        SearchPosition p;
        p.hand[SEAT_SOUTH] = Hand(c.south);
        p.hand[SEAT_WEST] = Hand(c.west);
        p.hand[SEAT_NORTH] = Hand(c.north);
        p.hand[SEAT_EAST] = Hand(c.east);
        p.trumps = c.trumps;
        p.trick = c.trick;
        p.nsTricks = c.nsTricks;
        p.tricksNeeded = c.needed;
        p.question = SEARCH_ONE_MORE_TRICK;
        std::string table = c.table;
        int seatOf[128] = {};
        seatOf['S'] = SEAT_SOUTH, seatOf['W'] = SEAT_WEST, seatOf['N'] = SEAT_NORTH, seatOf['E'] = SEAT_EAST;
        for (std::size_t at = 0; at + 4 <= table.size(); at += 5) {
            p.toPlay = seatOf[static_cast<unsigned char>(table[at])];
            int suit = SuitOf(table[at + 2]);
            int rank = RankOf(table[at + 3]);
            p.hand[p.toPlay] |= CardBit(suit, rank);
            p.onTable |= CardBit(suit, rank);
            Play(p, suit, rank);
        }
        if (table.empty())
            p.toPlay = c.toPlay;
        ASSERT_EQ(p.toPlay, c.toPlay);
        SearchResult r;
        EXPECT_EQ(SearchPositionOutcome(p, SEARCH_NODE_BUDGET, r), c.made);
        std::string card = r.suit == 0 ? "" : std::string{g_FileSuitLetters[r.suit], g_FileRankLetters[r.rank]};
        EXPECT_EQ(card, c.card);
    }
}

TEST(DefenderSearch, BudgetLetsTheRulesPlay)
{
    // A full deal in notrump, declarer's side to take twelve tricks: some 1,800 cards to try, more
    // than either bound allows. Tests run on the fake clock, which stands still, so a time
    // bound of 0 ms runs out at the first reading of the clock (after 1,024 cards).
    SearchPosition p;
    p.hand[SEAT_SOUTH] = Hand("AK5.Q76.K98.J643");
    p.hand[SEAT_WEST] = Hand("QJ94.A54.QT4.T75");
    p.hand[SEAT_NORTH] = Hand("T32.KJ3.J76.AQ98");
    p.hand[SEAT_EAST] = Hand("876.T982.A532.K2");
    p.tricksNeeded = 12;
    p.toPlay = SEAT_WEST;
    SearchResult whole;
    ASSERT_EQ(SearchPositionOutcome(p, SEARCH_NODE_BUDGET, whole), whole.made);
    ASSERT_EQ(whole.budgetHit, 0);
    ASSERT_GT(whole.nodes, 1500);
    const struct {
        const char* what;
        std::int64_t nodes;
        std::int64_t ms;
    } bounds[] = {
        {"ten cards", 10, SEARCH_TIME_BUDGET_MS},
        {"no time", SEARCH_NODE_BUDGET, 0},
    };
    for (const auto& b : bounds) {
        SCOPED_TRACE(b.what);
        SearchResult r;
        EXPECT_EQ(SearchPositionOutcome(p, b.nodes, r, b.ms), 1);
        EXPECT_EQ(r.budgetHit, 1);
        EXPECT_EQ(r.suit, 0);
        EXPECT_LT(r.nodes, whole.nodes);
    }
}

}  // namespace
