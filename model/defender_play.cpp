// The defenders' choice of card along the solution tree, by the search, by the rules and by
// the fallbacks. The stored line is only read: the program's own cards off the line go into
// nodes it adds (never into a node read from the file), or, where the line gives no usable
// card, the play goes on without the tree.

#include "model/defender_play.h"

#include "model/defender_search.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "model/problem_file.h"

#include "platform/clock.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>

int g_SideCardList[2][SIDE_LIST_SIZE];
int g_FullSearch;
SearchReport g_CardSearch[LAST_CARD_NUMBER + 1];
int g_CardTreeState[LAST_CARD_NUMBER + 1];

static PlayTreeNode* g_AddedNode;

// A defender's card count below which the search runs in rule play as well, and at which
// the one-more-trick question gives way to the full one at the fourth card.
constexpr int SEARCH_HAND_SIZE = 5;
constexpr int SIDE_ENTRY_USED = 100;

void ResetDefenderPlay()
{
    std::memset(g_SideCardList, 0, sizeof g_SideCardList);
    g_FullSearch = 0;
    for (int n = 0; n <= LAST_CARD_NUMBER; ++n) {
        g_CardSearch[n] = SearchReport{};
        g_CardTreeState[n] = 0;
    }
    g_AddedNode = nullptr;
}

PlayTreeNode* TakeAddedTreeNode()
{
    PlayTreeNode* node = g_AddedNode;
    g_AddedNode = nullptr;
    return node;
}

void ClearAddedTreeNode()
{
    g_AddedNode = nullptr;
}

static int SideListOf(int seat)
{
    return seat == SEAT_EAST ? 1 : 0;
}

static bool Holds(int seat, int suit, int rank)
{
    return IsValidCard(suit, rank) && g_CardOwner[suit][rank] == seat;
}

static bool HoldsSuit(int seat, int suit)
{
    if (seat < 1 || seat > 4 || suit < 1 || suit > 4)
        return false;
    for (int rank = 2; rank <= 14; ++rank) {
        if (g_CardOwner[suit][rank] == seat)
            return true;
    }
    return false;
}

// The seat's lowest (or highest) card of the suit above the rank; 0 when none.
static int LowestAbove(int seat, int suit, int rank)
{
    for (int r = rank + 1; r <= 14; ++r) {
        if (Holds(seat, suit, r))
            return r;
    }
    return 0;
}

static int Highest(int seat, int suit)
{
    for (int r = 14; r >= 2; --r) {
        if (Holds(seat, suit, r))
            return r;
    }
    return 0;
}

// West's cards, played ones included, as a node keeps them (entries past the last are 0).
static void CopyWestCards(PlayTreeNode* node)
{
    if (!node || node->fromFile)
        return;
    int n = 0;
    for (int suit = 1; suit <= 4 && n < NODE_CARDS; ++suit) {
        for (int rank = 2; rank <= 14 && n < NODE_CARDS; ++rank) {
            int owner = g_CardOwner[suit][rank];
            if (owner == SEAT_WEST || owner == -SEAT_WEST)
                node->westCards[n++] = CardCode(suit, rank);
        }
    }
    while (n < NODE_CARDS)
        node->westCards[n++] = 0;
}

static int CardNumberNow()
{
    return CardNumber(g_Trick, g_TrickPos);
}

static int SuitLedNow()
{
    return g_TrickPos > 1 && g_TrickPos <= 4 ? g_TrickSuitLed[g_Trick] : 0;
}

// ---- the tree ----

int FindEquivalentChild(const PlayTreeNode* node, int seat, int rank, int suit, int skipCursor)
{
    if (!node)
        return -1;
    for (int i = 0; i < TREE_MAX_CHILDREN; ++i) {
        const PlayTreeNode* child = node->children[i];
        if (!child || (skipCursor && i == g_ChildCursor) || child->suit != suit || !IsValidCard(suit, child->rank))
            continue;
        if (child->rank == rank)
            return i;
        int lo = child->rank < rank ? child->rank : rank;
        int hi = child->rank < rank ? rank : child->rank;
        bool between = false;
        for (int r = lo + 1; r < hi; ++r) {
            int owner = g_CardOwner[suit][r];
            if (owner >= 1 && owner <= 4 && owner != seat)
                between = true;
        }
        if (!between)
            return i;
    }
    return -1;
}

static int ChildCount(const PlayTreeNode* node)
{
    int n = 0;
    for (int i = 0; i < TREE_MAX_CHILDREN; ++i)
        n += node->children[i] ? 1 : 0;
    return n;
}

int AddTreeChild(PlayTreeNode* node, int seat)
{
    if (!node || node->depth >= TREE_MAX_DEPTH)
        return 0;
    int suit = 0;
    int rank = 0;
    int led = SuitLedNow();
    bool declarer = seat == SEAT_SOUTH || seat == SEAT_NORTH;
    if (declarer && led != 0 && HoldsSuit(seat, led)) {
        // The seat's cards of the suit led in runs (no unplayed card of another hand between).
        int runs = 0;
        int lowOfRun = 0;
        int runLow = 0;
        for (int r = 14; r >= 1; --r) {
            bool mine = r >= 2 && Holds(seat, led, r);
            bool breaks = r < 2 || (g_CardOwner[led][r] >= 1 && g_CardOwner[led][r] != seat);
            if (mine)
                runLow = r;
            if ((breaks || r == 2) && runLow != 0) {
                if (FindEquivalentChild(node, seat, runLow, led, 0) < 0) {
                    ++runs;
                    lowOfRun = runLow;
                }
                runLow = 0;
            }
        }
        if (runs == 0)
            return 0;
        if (runs == 1) {
            suit = led;
            rank = lowOfRun;
        }
    }
    int children = ChildCount(node);
    if ((declarer && children >= TREE_MAX_CHILDREN) || (!declarer && children > 0))
        return 0;
    int slot = 0;
    while (slot < TREE_MAX_CHILDREN && node->children[slot])
        ++slot;
    PlayTreeNode* child = new (std::nothrow) PlayTreeNode{};
    if (!child)
        return 0;  // the play goes on without the tree
    child->suit = suit;
    child->rank = rank;
    child->seat = seat;
    child->childIndex = slot;
    child->parent = node;
    child->depth = node->depth + 1;
    child->kind = g_TreeState;
    child->fromFile = 0;
    CopyWestCards(child);
    node->children[slot] = child;
    if (slot > node->lastChild)
        node->lastChild = slot;
    g_ChildCursor = slot;
    g_AddedNode = child;
    return rank == 0 ? 1 : 0;
}

// The play leaves the stored line here and goes on without the tree.
static void LeaveTree()
{
    g_CurNode = nullptr;
    g_ChildCursor = -1;
    g_TreeState = TREE_OFF_LINE;
    if (g_TreeLeaveDepth == TREE_NOT_LEFT) {
        g_TreeLeaveDepth = CardNumberNow();
        g_TreePruneDepth = CardNumberNow();
    }
}

static void LoadSideLists(const PlayTreeNode* node)
{
    for (int i = 1; i < SIDE_LIST_SIZE; ++i) {
        int w = node->westMarks[i];
        int e = node->eastMarks[i];
        g_SideCardList[0][i] = w > CARD_MARK ? -(w - CARD_MARK) : w;
        g_SideCardList[1][i] = e > CARD_MARK ? -(e - CARD_MARK) : e;
    }
}

// The card's node becomes the current node; a node that ends the stored line, or starts rule
// play, changes the state.
static void EnterNode(PlayTreeNode* node)
{
    g_CurNode = node;
    g_ChildCursor = -1;
    if (!node || g_TreeState != TREE_ON_LINE)
        return;
    if (node->kind == NODE_LINE_END && ChildCount(node) == 0) {
        g_TreeState = TREE_OFF_LINE;
        g_TreeLeaveDepth = node->depth;
        g_TreePruneDepth = node->depth;
    } else if (node->kind == NODE_RULES) {
        g_TreeState = TREE_RULES;
        if (g_TreeLeaveDepth == TREE_NOT_LEFT) {
            g_TreeLeaveDepth = node->depth;
            g_TreePruneDepth = node->depth;
            LoadSideLists(node);
        }
    }
}

// Off the line: the node for the next card is the current node's first child, added when
// there is none; a child read from the file is never taken, and the play leaves the tree.
static PlayTreeNode* OffLineNode(int seat)
{
    if (!g_CurNode)
        return nullptr;
    if (ChildCount(g_CurNode) == 0)
        AddTreeChild(g_CurNode, seat);
    PlayTreeNode* child = g_CurNode->children[0];
    if (!child || child->fromFile) {
        g_CurNode = nullptr;
        g_ChildCursor = -1;
        return nullptr;
    }
    return child;
}

static void TakeCard(PlayTreeNode* node, int seat, int suit, int rank)
{
    if (!node || node->fromFile)
        return;
    node->seat = seat;
    node->suit = suit;
    node->rank = rank;
    node->depth = CardNumberNow();
}

void StepTreeForUserCard(int seat, int suit, int rank)
{
    if (!g_CurNode)
        return;
    if (g_TreeState != TREE_ON_LINE) {
        PlayTreeNode* child = OffLineNode(seat);
        TakeCard(child, seat, suit, rank);
        if (child)
            EnterNode(child);
        return;
    }
    PlayTreeNode* parent = g_CurNode;
    int index = FindEquivalentChild(parent, seat, rank, suit, 0);
    if (index < 0) {
        // The child with the lowest rank word; rank 0 stands for any other card.
        for (int i = 0; i < TREE_MAX_CHILDREN; ++i) {
            const PlayTreeNode* child = parent->children[i];
            if (child && (index < 0 || child->rank < parent->children[index]->rank))
                index = i;
        }
    }
    if (index < 0)
        return;  // no child: the tree does not move
    EnterNode(parent->children[index]);
}

// ---- the search ----

int SearchContractMade(int& suit, int& rank)
{
    SearchPosition pos;
    BuildSearchPosition(pos, g_FullSearch ? SEARCH_TRICKS_NEEDED : SEARCH_ONE_MORE_TRICK);
    SearchResult result;
    auto start = std::chrono::steady_clock::now();
    SearchPositionOutcome(pos, SEARCH_NODE_BUDGET, result);
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    int n = CardNumberNow();
    if (n >= 1 && n <= LAST_CARD_NUMBER) {
        SearchReport& report = g_CardSearch[n];
        report.ran = 1;
        report.question = g_FullSearch;
        report.made = result.made;
        report.nodes = result.nodes;
        report.budgetHit = result.budgetHit;
        report.micros = micros.count();
    }
    suit = result.suit;
    rank = result.rank;
    return result.made ? g_TricksNeeded : 0;
}

// ---- the rules ----

// The seats a condition's "who" names: one seat, or both of a pair (second 0 for one seat).
static void SeatsOf(int who, int& first, int& second)
{
    first = 0;
    second = 0;
    if (who >= WHO_SOUTH && who <= WHO_EAST)
        first = who - 200;
    else if (who == WHO_EAST_WEST)
        first = SEAT_WEST, second = SEAT_EAST;
    else if (who == WHO_NORTH_SOUTH)
        first = SEAT_SOUTH, second = SEAT_NORTH;
}

static bool IsSeat(int seat, int first, int second)
{
    return seat != 0 && (seat == first || seat == second);
}

static bool LengthHolds(int seat, int suit, int comparison, int number)
{
    if (seat < 1 || seat > 4 || suit < 1 || suit > 4)
        return false;
    if (number > 10) {
        int other = number - 10;
        if (other < 1 || other > 4)
            return false;
        number = g_SuitLen[other][suit];
    }
    int len = g_SuitLen[seat][suit];
    return (comparison == 1 && len < number) || (comparison == 2 && len == number) || (comparison == 3 && len > number);
}

// One condition at words[0..]: who, code, arguments.
static bool ConditionHolds(const int* w, int seat, int pos)
{
    int first = 0;
    int second = 0;
    SeatsOf(w[0], first, second);
    int led = SuitLedNow();
    bool leads = pos % 4 == 1;
    switch (w[1]) {
    case COND_TO_LEAD:
        return IsSeat(seat, first, second) && leads;
    case COND_TO_PLAY:
        return IsSeat(seat, first, second) && !leads;
    case COND_CANNOT_FOLLOW:
        return IsSeat(seat, first, second) && !leads && led != 0 && !HoldsSuit(seat, led);
    case COND_IS_WINNING:
        return g_TrickPos > 1 && g_TrickPos <= 4 && IsSeat(g_Tricks[g_Trick][g_TrickPos - 1].winSeat, first, second);
    case COND_HAS:
        return Holds(first, w[2], w[3]) || (second != 0 && Holds(second, w[2], w[3]));
    case COND_HASNT:
        return !Holds(first, w[2], w[3]) && (second == 0 || !Holds(second, w[2], w[3]));
    case COND_PLAYED: {
        if (Holds(first, w[2], w[3]) || (second != 0 && Holds(second, w[2], w[3])))
            return false;
        for (int p = 1; p < g_TrickPos && p <= 4; ++p) {
            const TrickRecord& slot = g_Tricks[g_Trick][p];
            if (slot.seat == first && slot.suit == w[2] && slot.rank == w[3])
                return true;
        }
        return false;
    }
    case COND_LED:
        return led != 0 && IsSeat(g_TrickLeader[g_Trick], first, second) && led == w[2];
    case COND_RANDOM:
        return plat::Random() % 10 + 1 <= w[2];
    case COND_LENGTH:
        return LengthHolds(first, w[2], w[3], w[4]) || (second != 0 && LengthHolds(second, w[2], w[3], w[4]));
    default:
        return true;
    }
}

static bool ConditionsHold(const DefenderRule& rule, int seat, int pos)
{
    int w = 0;
    for (int c = 0; c <= rule.lastCondition; ++c) {
        if (w + 1 >= RULE_CONDITION_WORDS)
            return false;
        int words = ConditionWords(rule.conditions[w + 1]);
        if (words < 2 || w + words > RULE_CONDITION_WORDS)
            return false;
        if (!ConditionHolds(&rule.conditions[w], seat, pos))
            return false;
        w += words;
    }
    return true;
}

// Gives West the listed cards, from the last entry to the first, after West's unplayed cards
// went to East. False when an entry cannot be met.
static bool PlaceListed(const DefenderRule& rule, int count)
{
    bool placed[5][15] = {};
    for (int i = count - 1; i >= 0; --i) {
        int code = rule.placement[i];
        int suit = CardSuit(code);
        int rank = CardRank(code);
        if (suit < 1 || suit > 4)
            return false;
        if (rank == 0) {
            // The highest West has played and the list has not placed, else East's highest.
            int pick = 0;
            for (int r = 14; r >= 2 && pick == 0; --r)
                pick = g_CardOwner[suit][r] == -SEAT_WEST && !placed[suit][r] ? r : 0;
            for (int r = 14; r >= 2 && pick == 0; --r)
                pick = g_CardOwner[suit][r] == SEAT_EAST && !placed[suit][r] ? r : 0;
            if (pick == 0)
                return false;
            rank = pick;
        }
        if (!IsValidCard(suit, rank))
            return false;
        int& owner = g_CardOwner[suit][rank];
        if (owner != SEAT_EAST && owner != SEAT_WEST && owner != -SEAT_WEST)
            return false;  // declarer's side's card, East's played one, or one not in the deal
        if (owner == SEAT_EAST)
            owner = SEAT_WEST;
        placed[suit][rank] = true;
    }
    return true;
}

// The placement list: West must hold its cards. Moves only unplayed cards of West and East;
// false (owners untouched) when the list cannot be met.
static bool PlaceCards(const DefenderRule& rule)
{
    int count = 0;
    while (count < RULE_PLACEMENT_SIZE && rule.placement[count] != PLACEMENT_END && rule.placement[count] != 0)
        ++count;
    for (int i = 0; i < count; ++i) {
        int code = rule.placement[i];
        int suit = CardSuit(code);
        int rank = CardRank(code);
        if (rank != 0 && IsValidCard(suit, rank) && g_CardOwner[suit][rank] == -SEAT_EAST)
            return false;
    }
    if (count == 0)
        return true;
    int saved[5][15];
    std::memcpy(saved, g_CardOwner, sizeof saved);
    int westBefore = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 2; rank <= 14; ++rank) {
            int& owner = g_CardOwner[suit][rank];
            westBefore += owner == SEAT_WEST || owner == -SEAT_WEST ? 1 : 0;
            if (owner == SEAT_WEST)
                owner = SEAT_EAST;
        }
    }
    bool ok = PlaceListed(rule, count);
    int westAfter = 0;
    for (int suit = 1; suit <= 4 && ok; ++suit) {
        for (int rank = 2; rank <= 14; ++rank) {
            int owner = g_CardOwner[suit][rank];
            westAfter += owner == SEAT_WEST || owner == -SEAT_WEST ? 1 : 0;
            if ((owner == SEAT_WEST || owner == SEAT_EAST) && g_ShowedOut[owner][suit] != 0)
                ok = false;
        }
    }
    if (!ok || westAfter != westBefore) {
        std::memcpy(g_CardOwner, saved, sizeof saved);
        return false;
    }
    RecountSuitLengths();
    return true;
}

// Entry i of a side list as a discard: a card the seat holds, of another suit than the suit
// led, not used yet. Marks it used. 0 when it does not serve.
static int TakeSideEntry(int list, int i, int seat, int led, int& suit, int& rank)
{
    int e = g_SideCardList[list][i];
    int code = std::abs(e);
    if (code < 1 || code >= SIDE_ENTRY_USED)
        return 0;
    int s = CardSuit(code);
    int r = CardRank(code);
    if (s == led || !Holds(seat, s, r))
        return 0;
    g_SideCardList[list][i] = e > 0 ? e + SIDE_ENTRY_USED : e - SIDE_ENTRY_USED;
    suit = s;
    rank = r;
    return 1;
}

// A discard from the seat's own side list: its first entry that serves. 0 when none.
static int SideListDiscard(int list, int seat, int led, int& suit, int& rank)
{
    for (int i = 1; i < SIDE_LIST_SIZE; ++i) {
        if (TakeSideEntry(list, i, seat, led, suit, rank))
            return 1;
    }
    return 0;
}

// The card a rule names for the seat: a card, the lowest (rank 0) or highest (rank 15) of a
// suit, or "follow suit low" (1), which may take a discard from the seat's side list.
// Returns true when it marked a side-list entry used; k is 0 when there is no such card.
static bool RuleCard(int card, int seat, int list, int& s, int& k)
{
    int led = SuitLedNow();
    if (card == RULE_FOLLOW_LOW) {
        if (led != 0 && HoldsSuit(seat, led)) {
            s = led;
            k = LowestAbove(seat, led, 1);
            return false;
        }
        return SideListDiscard(list, seat, led, s, k) != 0;
    }
    s = CardSuit(card);
    k = CardRank(card);
    if (k == RULE_RANK_LOWEST)
        k = LowestAbove(seat, s, 1);
    else if (k == RULE_RANK_HIGHEST)
        k = Highest(seat, s);
    return false;
}

int EvaluateDefenderRule(int rule, PlayTreeNode* node, int& suit, int& rank)
{
    suit = 0;
    rank = 0;
    if (rule < 0 || rule > g_LastRule || rule >= MAX_RULES)
        return 0;
    const DefenderRule& r = g_Rules[rule];
    int seat = g_CurrentPlayer;
    int pos = node ? node->depth : g_TrickPos;
    if (!ConditionsHold(r, seat, pos))
        return 0;
    int saved[5][15];
    std::memcpy(saved, g_CardOwner, sizeof saved);
    int savedLen[5][5];
    std::memcpy(savedLen, g_SuitLen, sizeof savedLen);
    if (!PlaceCards(r))
        return 0;
    int card = r.card;
    if (card == 0) {
        CopyWestCards(node);
        return 1;
    }
    if (card > CARD_MARK)
        card -= CARD_MARK;
    int list = SideListOf(seat);
    int savedEntries[SIDE_LIST_SIZE];
    std::memcpy(savedEntries, g_SideCardList[list], sizeof savedEntries);
    int s = 0;
    int k = 0;
    bool marked = RuleCard(card, seat, list, s, k);
    if (k == 0 || !IsLegalCard(seat, s, k)) {
        std::memcpy(g_CardOwner, saved, sizeof saved);
        std::memcpy(g_SuitLen, savedLen, sizeof savedLen);
        if (marked)
            std::memcpy(g_SideCardList[list], savedEntries, sizeof savedEntries);
        return 0;
    }
    suit = s;
    rank = k;
    CopyWestCards(node);
    return 1;
}

// ---- the cheapest winner ----

struct TrickCard {
    int seat, suit, rank;
};

// The seat's best card in this trick, where it would beat the card to beat.
static void ConsiderSeat(int seat, int led, TrickCard& beat)
{
    int trumps = g_Strain;
    if (HoldsSuit(seat, led)) {
        if (led == trumps || beat.suit != trumps || trumps == 0) {
            int hi = Highest(seat, led);
            if (beat.suit == led && hi > beat.rank)
                beat = {seat, led, hi};
        }
    } else if (trumps != 0 && HoldsSuit(seat, trumps)) {
        int hi = Highest(seat, trumps);
        if (CardBeats(trumps, hi, beat.suit, beat.rank, trumps))
            beat = {seat, trumps, hi};
    }
}

// Exchanges with the partner, through the side lists, so that the defender can win the trick
// in the suit led: returns the card's rank, 0 when no listed card allows it.
static int ExchangeForWinner(int seat, int led, int above, PlayTreeNode* node)
{
    int partner = PartnerOf(seat);
    for (int list = 0; list < 2; ++list) {
        for (int i = 1; i < SIDE_LIST_SIZE; ++i) {
            int e = g_SideCardList[list][i];
            if (e >= 0 || e <= -SIDE_ENTRY_USED)
                continue;
            int s = CardSuit(-e);
            int r = CardRank(-e);
            if (s != led || r <= above || !IsValidCard(s, r))
                continue;
            if (g_CardOwner[s][r] == seat)
                return r;
            if (g_CardOwner[s][r] != partner)
                continue;  // declarer's side's card, or a played one: never moved
            for (int j = 1; j < SIDE_LIST_SIZE; ++j) {
                int f = g_SideCardList[1 - list][j];
                if (f >= 0 || f <= -SIDE_ENTRY_USED)
                    continue;
                int s2 = CardSuit(-f);
                int r2 = CardRank(-f);
                if (!IsValidCard(s2, r2) || g_CardOwner[s2][r2] != seat || g_ShowedOut[partner][s2] != 0)
                    continue;
                g_CardOwner[s][r] = seat;
                g_CardOwner[s2][r2] = partner;
                RecountSuitLengths();
                CopyWestCards(node);
                return r;
            }
        }
    }
    return 0;
}

int CheapestWinningCard(PlayTreeNode* node)
{
    int seat = g_CurrentPlayer;
    int pos = g_TrickPos;
    if (pos <= 1 || pos > 4 || seat < 1 || seat > 4)
        return 0;
    int led = g_TrickSuitLed[g_Trick];
    const TrickRecord& last = g_Tricks[g_Trick][pos - 1];
    TrickCard beat = {last.winSeat, last.winSuit, last.winRank};
    if (pos == 2 || pos == 3)
        ConsiderSeat(NextSeat(seat), led, beat);
    if (pos == 2)
        ConsiderSeat(PartnerOf(seat), led, beat);
    if (beat.seat + seat == SEAT_WEST + SEAT_EAST)
        return 0;
    bool holdsLed = HoldsSuit(seat, led);
    bool canFollow = holdsLed || g_ShowedOut[seat][led] == 0;
    if (canFollow && beat.suit == led) {
        int r = LowestAbove(seat, led, beat.rank);
        if (r == 0 && (pos == 3 || pos == 4))
            r = ExchangeForWinner(seat, led, beat.rank, node);
        if (r != 0)
            return led * WINNING_CARD_SUIT_FACTOR + r;
    }
    int trumps = g_Strain;
    if (!holdsLed && led != trumps && trumps != 0 && g_ShowedOut[seat][trumps] == 0) {
        int r = LowestAbove(seat, trumps, beat.suit == trumps ? beat.rank : 1);
        if (r != 0)
            return trumps * WINNING_CARD_SUIT_FACTOR + r;
    }
    return 0;
}

// ---- the choice ----

// No rule and no winning card: follow low, else discard from the side lists, else the
// first card spades to clubs, low to high.
static void FallbackCard(int seat, int& suit, int& rank)
{
    int led = SuitLedNow();
    if (led != 0 && HoldsSuit(seat, led)) {
        suit = led;
        rank = LowestAbove(seat, led, 1);
        return;
    }
    if (led != 0) {
        // The defender's own entry, then the partner's entry of the same index.
        int own = SideListOf(seat);
        for (int i = 1; i < SIDE_LIST_SIZE; ++i) {
            if (TakeSideEntry(own, i, seat, led, suit, rank) || TakeSideEntry(1 - own, i, seat, led, suit, rank))
                return;
        }
    }
    for (int s = 1; s <= 4; ++s) {
        int r = LowestAbove(seat, s, 1);
        if (r != 0) {
            suit = s;
            rank = r;
            return;
        }
    }
}

// The stored card of the line for this card, after the node's re-deal; false when the line
// gives no card the seat can play.
static bool StoredCard(int seat, int& suit, int& rank)
{
    if (!g_CurNode)
        return false;
    int n = CardNumberNow();
    PlayTreeNode* node = g_CurNode;
    if (node->depth != n) {
        int index = g_ChildCursor >= 0 && g_ChildCursor < TREE_MAX_CHILDREN ? g_ChildCursor : 0;
        node = g_CurNode->children[index];
    }
    if (!node || node->seat != seat || !IsValidCard(node->suit, node->rank))
        return false;
    ApplyNodeHands(node);
    RecountSuitLengths();
    if (!IsLegalCard(seat, node->suit, node->rank))
        return false;
    suit = node->suit;
    rank = node->rank;
    EnterNode(node);
    return true;
}

// Off the line: the search, then the rules, the cheapest winner and the fallbacks.
static void OffLineCard(int seat, PlayTreeNode* node, int& suit, int& rank)
{
    int cards = CardsInHand(seat);
    if (g_TreeState == TREE_OFF_LINE || cards < SEARCH_HAND_SIZE) {
        g_FullSearch = g_TreeState == TREE_OFF_LINE && cards >= SEARCH_HAND_SIZE ? 0 : 1;
        if (g_TrickPos == 4 && cards == SEARCH_HAND_SIZE)
            g_FullSearch = 1;
        int s = 0;
        int r = 0;
        if (SearchContractMade(s, r) == 0 && IsLegalCard(seat, s, r)) {
            suit = s;
            rank = r;
            return;
        }
        g_FullSearch = 0;
        g_TreeState = TREE_RULES;
    }
    bool ruleHeld = false;
    for (int rule = 0; rule <= g_LastRule && rule < MAX_RULES && !ruleHeld; ++rule)
        ruleHeld = EvaluateDefenderRule(rule, node, suit, rank) == 1;
    if (!ruleHeld || g_DefenderTricks == LAST_TRICK - g_TricksNeeded) {
        int c = CheapestWinningCard(node);
        if (c > 0) {
            suit = c / WINNING_CARD_SUIT_FACTOR;
            rank = c % WINNING_CARD_SUIT_FACTOR;
            g_TreeState = TREE_OFF_LINE;
        }
    }
    if (!IsLegalCard(seat, suit, rank))
        FallbackCard(seat, suit, rank);
}

void ChooseDefenderCard(int& suit, int& rank)
{
    suit = 0;
    rank = 0;
    int seat = g_CurrentPlayer;
    if (seat < 1 || seat > 4 || CardsInHand(seat) == 0)
        return;
    if (g_TreeState == TREE_ON_LINE) {
        if (StoredCard(seat, suit, rank))
            return;
        // The stored line gives no card here (a line that ends without its mark, a card
        // the seat cannot play): the defenders go on as off the line, without the tree.
        LeaveTree();
    }
    PlayTreeNode* node = OffLineNode(seat);
    g_FullSearch = 0;
    OffLineCard(seat, node, suit, rank);
    if (node) {
        TakeCard(node, seat, suit, rank);
        CopyWestCards(node);
        EnterNode(node);
    }
}

void ResetDefenderState()
{
    std::memset(g_SideCardList, 0, sizeof g_SideCardList);
    g_FullSearch = 0;
    for (SearchReport& e : g_CardSearch)
        e = SearchReport{};
    std::memset(g_CardTreeState, 0, sizeof g_CardTreeState);
    g_AddedNode = nullptr;
}
