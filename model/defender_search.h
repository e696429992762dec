#pragma once
// The defenders' look-ahead: an exhaustive AND/OR search over the actual remaining cards of
// all four hands that answers whether declarer's side (North-South) can still take what it
// needs against any defence, and which card of the side on turn decides it. It works on its
// own copy of the position and never touches the deal, the trick table or the holdings.

#include <cstdint>

// What declarer's side must reach.
constexpr int SEARCH_ONE_MORE_TRICK = 0;   // one more trick before the defence sets the contract
constexpr int SEARCH_TRICKS_NEEDED = 1;    // the tricks needed, against any defence

// Past this many cards tried (about 130 ms on the development machine), or past this many
// milliseconds of the layer's clock, the search gives up and answers "declarer can make",
// so that the defenders' rules play a legal card: the user must never wait for a frozen
// window. The time bound keeps a decision under 50 ms on a slow or loaded machine; tests run
// on the fake clock, where only the node budget counts. The slowest positions of the
// seeded wide scan (bench/defender_search_bench.cpp) stay well below both.
constexpr std::int64_t SEARCH_NODE_BUDGET = 1500000;
constexpr std::int64_t SEARCH_TIME_BUDGET_MS = 40;

// A hand's cards as a mask: suit s (1..4) takes bits 16 * (s - 1) + rank (2..14).
constexpr std::uint64_t CardBit(int suit, int rank)
{
    return std::uint64_t{1} << (16 * (suit - 1) + rank);
}

struct SearchPosition {
    std::uint64_t hand[5] = {};  // [seat 1..4] the unplayed cards each seat holds
    int trumps = 0;              // 0 notrump, 1..4
    int tricksNeeded = 7;        // declarer's side's target, 7..13
    int question = SEARCH_TRICKS_NEEDED;
    int trick = 1;               // the trick in progress, 1..13
    int nsTricks = 0;            // tricks North-South won before this trick
    int toPlay = 0;              // the seat to play next
    int cardsInTrick = 0;        // cards already on the table in this trick, 0..3
    int suitLed = 0;             // 0 when the trick has not begun
    int winSeat = 0;             // the trick's winning card so far (cardsInTrick > 0)
    int winSuit = 0;
    int winRank = 0;
    std::uint64_t onTable = 0;   // the cards of this trick already played
};

struct SearchResult {
    int made = 0;                // 1 declarer's side reaches its target against any defence
    // The first card, in the order suits 1..4 and ranks high to low, that gives the side on
    // turn its answer: for a defender the first card that stops declarer, for declarer's side
    // the first that makes. 0, 0 when no card does.
    int suit = 0;
    int rank = 0;
    std::int64_t nodes = 0;      // cards tried
    int budgetHit = 0;           // 1 when the budget ran out; made is then 1 and no card is given
};

// Searches the position. Returns 1 when declarer's side can still reach its target, 0 when
// the defence can prevent it; result carries the deciding card and the node count. With
// the budget of nodes or of time exhausted it returns 1 (see SEARCH_NODE_BUDGET).
int SearchPositionOutcome(const SearchPosition& start, std::int64_t nodeBudget, SearchResult& result,
                          std::int64_t msBudget = SEARCH_TIME_BUDGET_MS);

// The position of the current deal and trick from the play records, for the seat on turn
// (g_CurrentPlayer), asking the given question about g_TricksNeeded.
void BuildSearchPosition(SearchPosition& pos, int question);
