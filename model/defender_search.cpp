// The defenders' look-ahead over the remaining cards. The value of a position is a plain
// boolean, "declarer's side reaches its target": an OR over declarer's cards and an AND over
// the defenders'. Cards are tried suit by suit (1 to 4) and from the highest rank down; that
// order decides which card is reported, and nothing that makes the search faster changes a
// value: a card equal to the one above it in the same hand (no card of another hand, or of
// this trick, lies between them) gives the same value and is not tried again; positions at
// trick boundaries are remembered for the length of one search, keyed by the order of the
// remaining cards within each suit; the side on lead's sure tricks settle a position when
// they reach the target or set it; for the one-more-trick question a lead that declarer's
// side is sure to win is true without a search; and below the first card, cards are tried
// in the order most likely to settle the position at once.

#include "model/defender_search.h"

#include "model/model_state.h"
#include "model/play_engine.h"

#include "platform/clock.h"

#include <vector>

constexpr int NO_VALUE = 2;
constexpr std::uint64_t SUIT_MASK = 0xFFFF;
constexpr int TABLE_BITS = 17;
constexpr std::size_t TABLE_SIZE = std::size_t{1} << TABLE_BITS;

// The play from one position on; copied for every card tried.
struct State {
    std::uint64_t hand[5];
    std::uint64_t onTable;
    int trick;
    int nsTricks;
    int toPlay;
    int cardsInTrick;
    int suitLed;
    int winSeat;
    int winSuit;
    int winRank;
};

// A remembered trick-boundary position: the four hands, the leader and North-South's count.
// The strain, the target and the question are fixed for one search, so they are not part of
// the key; the generation tells this search's entries from older ones.
struct TableEntry {
    std::uint64_t hand[4];
    std::uint32_t generation;
    std::uint8_t leader;
    std::uint8_t nsTricks;
    std::uint8_t value;
};

struct Context {
    int trumps;
    int tricksNeeded;
    int question;
    std::int64_t nodes;
    std::int64_t budget;
    bool stopped;
    std::int64_t startMs;        // the layer's clock at the start of the search
    std::int64_t msBudget;
    std::int64_t nextClockCheck; // the node count at which the clock is read next
};

// The clock is read once in this many cards tried (about 0.1 ms of search), so reading it
// costs nothing that shows.
constexpr std::int64_t SEARCH_CLOCK_INTERVAL = 1024;

static std::vector<TableEntry> g_SearchTable;
static std::uint32_t g_SearchGeneration;

static bool IsDeclarerSide(int seat)
{
    return seat == SEAT_SOUTH || seat == SEAT_NORTH;
}

static std::uint64_t SuitBits(std::uint64_t hand, int suit)
{
    return (hand >> (16 * (suit - 1))) & SUIT_MASK;
}

// A bit count written out: without a processor flag the compiler's own is a library call,
// which took a sixth of the search's time.
static int CardCount(std::uint64_t hand)
{
    hand = hand - ((hand >> 1) & 0x5555555555555555ull);
    hand = (hand & 0x3333333333333333ull) + ((hand >> 2) & 0x3333333333333333ull);
    hand = (hand + (hand >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((hand * 0x0101010101010101ull) >> 56);
}

// The cards the seat on turn may play, before equal cards are dropped. Declarer's side void
// in the suit led, when one more trick is all it needs, only ruffs at the third and fourth
// card of a trump contract, and otherwise only discards its first card.
static std::uint64_t PlayableCards(const Context& c, const State& s)
{
    std::uint64_t hand = s.hand[s.toPlay];
    if (s.cardsInTrick == 0)
        return hand;
    std::uint64_t led = hand & (SUIT_MASK << (16 * (s.suitLed - 1)));
    if (led != 0)
        return led;
    if (c.question == SEARCH_TRICKS_NEEDED || !IsDeclarerSide(s.toPlay))
        return hand;
    std::uint64_t trumps = c.trumps != 0 ? hand & (SUIT_MASK << (16 * (c.trumps - 1))) : 0;
    if (trumps != 0 && s.cardsInTrick >= 2)
        return trumps;
    for (int suit = 1; suit <= 4; ++suit) {
        std::uint64_t bits = SuitBits(hand, suit);
        if (bits != 0)
            return CardBit(suit, 63 - __builtin_clzll(bits));
    }
    return 0;
}

// The candidate cards in the order they are tried, equal cards dropped. Returns their count.
static int Candidates(const Context& c, const State& s, int* suits, int* ranks)
{
    std::uint64_t playable = PlayableCards(c, s);
    std::uint64_t others = s.onTable;
    for (int seat = 1; seat <= 4; ++seat) {
        if (seat != s.toPlay)
            others |= s.hand[seat];
    }
    int count = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        std::uint64_t bits = SuitBits(playable, suit);
        std::uint64_t between = SuitBits(others, suit);
        int previous = 0;
        while (bits != 0) {
            int rank = 63 - __builtin_clzll(bits);
            bits &= ~(std::uint64_t{1} << rank);
            // The ranks strictly between this card and the one above it in the same hand.
            std::uint64_t gap = ((std::uint64_t{1} << previous) - 1) & ~((std::uint64_t{2} << rank) - 1);
            bool equal = previous != 0 && (between & gap) == 0;
            previous = rank;
            if (equal)
                continue;
            suits[count] = suit;
            ranks[count] = rank;
            ++count;
        }
    }
    return count;
}

// Plays the card into the state. Returns 1 when declarer's side has reached its target, 0
// when it can no longer reach it, NO_VALUE when the play goes on.
static int PlayInto(const Context& c, State& s, int suit, int rank)
{
    std::uint64_t bit = CardBit(suit, rank);
    s.hand[s.toPlay] &= ~bit;
    if (s.cardsInTrick == 0) {
        s.suitLed = suit;
        s.winSeat = s.toPlay;
        s.winSuit = suit;
        s.winRank = rank;
    } else if (CardBeats(suit, rank, s.winSuit, s.winRank, c.trumps)) {
        s.winSeat = s.toPlay;
        s.winSuit = suit;
        s.winRank = rank;
    }
    s.onTable |= bit;
    if (++s.cardsInTrick < 4) {
        s.toPlay = NextSeat(s.toPlay);
        return NO_VALUE;
    }
    if (IsDeclarerSide(s.winSeat)) {
        ++s.nsTricks;
        if (c.question == SEARCH_ONE_MORE_TRICK || s.nsTricks >= c.tricksNeeded)
            return 1;
    }
    // The tricks still to play are the cards the winner holds (13 - trick in a full deal).
    if (s.nsTricks + CardCount(s.hand[s.winSeat]) < c.tricksNeeded)
        return 0;
    ++s.trick;
    s.cardsInTrick = 0;
    s.suitLed = 0;
    s.onTable = 0;
    s.toPlay = s.winSeat;
    return NO_VALUE;
}

// The hands with every suit's remaining cards renumbered from the bottom, so that positions
// that differ only in cards already played share one entry: the play from a trick boundary
// depends only on the order of the remaining cards within each suit.
static void RelativeHands(const State& s, std::uint64_t rel[4])
{
    rel[0] = rel[1] = rel[2] = rel[3] = 0;
    for (int base = 0; base < 64; base += 16) {
        std::uint64_t bits = (s.hand[1] | s.hand[2] | s.hand[3] | s.hand[4]) & (SUIT_MASK << base);
        // The suit's remaining cards from the lowest up, each given the next bit.
        for (int next = base; bits != 0; ++next) {
            std::uint64_t card = bits & (~bits + 1);
            bits ^= card;
            std::uint64_t bit = std::uint64_t{1} << next;
            for (int seat = 1; seat <= 4; ++seat) {
                if ((s.hand[seat] & card) != 0) {
                    rel[seat - 1] |= bit;
                    break;
                }
            }
        }
    }
}

static std::size_t TableIndex(const std::uint64_t rel[4], const State& s)
{
    std::uint64_t h = rel[0] * 0x9E3779B97F4A7C15ull;
    h ^= (rel[1] + (h << 6) + (h >> 2)) * 0xC2B2AE3D27D4EB4Full;
    h ^= (rel[2] + (h << 6) + (h >> 2)) * 0x165667B19E3779F9ull;
    h ^= (rel[3] + (h << 6) + (h >> 2)) * 0x27D4EB2F165667C5ull;
    h ^= static_cast<std::uint64_t>(s.toPlay * 16 + s.nsTricks) * 0x94D049BB133111EBull;
    return static_cast<std::size_t>(h >> (64 - TABLE_BITS));
}

static int LookUp(const std::uint64_t rel[4], const State& s)
{
    const TableEntry& e = g_SearchTable[TableIndex(rel, s)];
    if (e.generation != g_SearchGeneration || e.leader != s.toPlay || e.nsTricks != s.nsTricks)
        return NO_VALUE;
    for (int i = 0; i < 4; ++i) {
        if (e.hand[i] != rel[i])
            return NO_VALUE;
    }
    return e.value;
}

static void Remember(const std::uint64_t rel[4], const State& s, bool value)
{
    TableEntry& e = g_SearchTable[TableIndex(rel, s)];
    for (int i = 0; i < 4; ++i)
        e.hand[i] = rel[i];
    e.generation = g_SearchGeneration;
    e.leader = static_cast<std::uint8_t>(s.toPlay);
    e.nsTricks = static_cast<std::uint8_t>(s.nsTricks);
    e.value = value ? 1 : 0;
}

// For the one-more-trick question at a trick boundary: 1 when declarer's side is sure to win
// the trick about to be led, whatever the defence plays, which settles the position. It holds
// when declarer's side leads a card no one can beat or ruff, or when for every suit the
// defender on lead holds, declarer's side holds the suit's top card and the leader's partner
// cannot ruff it. A hand that follows suit may play any card of it, so the top card is there.
static bool DeclarerWinsThisTrick(const Context& c, const State& s)
{
    int leader = s.toPlay;
    std::uint64_t ns = s.hand[SEAT_SOUTH] | s.hand[SEAT_NORTH];
    std::uint64_t all = ns | s.hand[SEAT_WEST] | s.hand[SEAT_EAST];
    bool leaderIsDeclarer = IsDeclarerSide(leader);
    for (int suit = 1; suit <= 4; ++suit) {
        std::uint64_t held = SuitBits(s.hand[leader], suit);
        if (held == 0)
            continue;
        std::uint64_t suitAll = SuitBits(all, suit);
        int top = 63 - __builtin_clzll(suitAll);
        bool topIsDeclarers = (SuitBits(ns, suit) >> top & 1) != 0;
        bool ruffable = false;
        if (c.trumps != 0 && suit != c.trumps) {
            for (int seat = SEAT_WEST; seat <= SEAT_EAST; seat += 2) {
                if (seat != leader && SuitBits(s.hand[seat], suit) == 0 && SuitBits(s.hand[seat], c.trumps) != 0)
                    ruffable = true;
            }
        }
        if (leaderIsDeclarer) {
            if ((held >> top & 1) != 0 && !ruffable)
                return true;
        } else if (!topIsDeclarers || ruffable) {
            return false;
        }
    }
    return !leaderIsDeclarer;
}

// For the one-more-trick question at a trick boundary with a defender on lead: the suits
// whose lead declarer's side is sure to win (it holds the suit's top card and the leader's
// partner cannot ruff it), as a bit per suit. Those leads are true and need no search.
static int SureDeclarerSuits(const Context& c, const State& s)
{
    int leader = s.toPlay;
    int partner = PartnerOf(leader);
    std::uint64_t ns = s.hand[SEAT_SOUTH] | s.hand[SEAT_NORTH];
    std::uint64_t all = ns | s.hand[SEAT_WEST] | s.hand[SEAT_EAST];
    int mask = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        if (SuitBits(s.hand[leader], suit) == 0)
            continue;
        int top = 63 - __builtin_clzll(SuitBits(all, suit));
        if ((SuitBits(ns, suit) >> top & 1) == 0)
            continue;
        if (c.trumps != 0 && suit != c.trumps && SuitBits(s.hand[partner], suit) == 0 &&
            SuitBits(s.hand[partner], c.trumps) != 0)
            continue;
        mask |= 1 << suit;
    }
    return mask;
}

// The tricks the side on lead is sure to take at once from the leader's own hand: in each
// suit the leader's cards above every other remaining card of it. In a trump contract a
// side suit counts only when neither opponent holds a trump, and only when the leader's
// partner holds no trump or enough cards of it to follow each time, so that the lead stays
// with the leader. 0 unless the four hands hold as many cards each.
static int QuickTricks(const Context& c, const State& s)
{
    int leader = s.toPlay;
    int partner = (leader + 1) % 4 + 1;
    int left = leader % 4 + 1;
    int right = partner % 4 + 1;
    int cards = CardCount(s.hand[leader]);
    if (CardCount(s.hand[partner]) != cards || CardCount(s.hand[left]) != cards || CardCount(s.hand[right]) != cards)
        return 0;
    bool opponentsRuff = false;
    bool partnerRuffs = false;
    if (c.trumps != 0) {
        opponentsRuff = (SuitBits(s.hand[left], c.trumps) | SuitBits(s.hand[right], c.trumps)) != 0;
        partnerRuffs = SuitBits(s.hand[partner], c.trumps) != 0;
    }
    int tricks = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        if (c.trumps != 0 && suit != c.trumps && opponentsRuff)
            continue;
        std::uint64_t mine = SuitBits(s.hand[leader], suit);
        if (mine == 0)
            continue;
        std::uint64_t rest = SuitBits(s.hand[partner] | s.hand[left] | s.hand[right], suit);
        std::uint64_t above = rest == 0 ? mine : mine & ~((std::uint64_t{2} << (63 - __builtin_clzll(rest))) - 1);
        int sure = CardCount(above);
        if (c.trumps != 0 && suit != c.trumps && partnerRuffs && CardCount(SuitBits(s.hand[partner], suit)) < sure)
            continue;
        tricks += sure;
    }
    return tricks;
}

// At a trick boundary: 1 or 0 when the side on lead's quick tricks settle the position,
// NO_VALUE otherwise. Declarer's side on lead makes when they reach the target; a defender
// on lead sets the contract when declarer's side cannot reach it from the tricks left after
// them.
static int QuickTricksSettle(const Context& c, const State& s)
{
    int quick = QuickTricks(c, s);
    if (quick == 0)
        return NO_VALUE;
    if (IsDeclarerSide(s.toPlay))
        return c.question == SEARCH_ONE_MORE_TRICK || s.nsTricks + quick >= c.tricksNeeded ? 1 : NO_VALUE;
    return s.nsTricks + CardCount(s.hand[s.toPlay]) - quick < c.tricksNeeded ? 0 : NO_VALUE;
}

// Puts the candidates in the order most likely to settle the position first; used below the
// first card only, since the value of a position does not depend on the order. Leads: the
// leader's winners, then low cards towards partner's top card, then low cards. Later in
// the trick: low cards while partner's card wins (and the fourth hand cannot beat it),
// otherwise the cheapest card that wins, then low cards.
static void OrderCandidates(const Context& c, const State& s, int* suits, int* ranks, int count)
{
    int me = s.toPlay;
    int partner = (me + 1) % 4 + 1;
    std::uint64_t others = s.hand[1] | s.hand[2] | s.hand[3] | s.hand[4];
    others &= ~s.hand[me];
    bool partnerWinning = s.cardsInTrick > 0 && s.winSeat == partner;
    if (partnerWinning && s.cardsInTrick == 2) {
        // Partner's card holds only if the fourth hand can neither beat it nor ruff it.
        int fourth = me % 4 + 1;
        std::uint64_t follow = SuitBits(s.hand[fourth], s.suitLed);
        if (s.winSuit == s.suitLed && follow != 0 && 63 - __builtin_clzll(follow) > s.winRank)
            partnerWinning = false;
        if (follow == 0 && c.trumps != 0 && SuitBits(s.hand[fourth], c.trumps) != 0 &&
            (s.winSuit != c.trumps || 63 - __builtin_clzll(SuitBits(s.hand[fourth], c.trumps)) > s.winRank))
            partnerWinning = false;
    }
    int score[13];
    for (int i = 0; i < count; ++i) {
        int suit = suits[i];
        int rank = ranks[i];
        if (s.cardsInTrick == 0) {
            std::uint64_t rest = SuitBits(others, suit);
            int top = rest == 0 ? 0 : 63 - __builtin_clzll(rest);
            if (rank > top)
                score[i] = 100 + rank;
            else if ((SuitBits(s.hand[partner], suit) >> top & 1) != 0)
                score[i] = 60 - rank;
            else
                score[i] = 30 - rank;
        } else if (partnerWinning) {
            score[i] = 30 - rank;
        } else if (CardBeats(suit, rank, s.winSuit, s.winRank, c.trumps)) {
            score[i] = 100 - rank;
        } else {
            score[i] = 30 - rank;
        }
    }
    for (int i = 1; i < count; ++i) {
        int sc = score[i], su = suits[i], ra = ranks[i];
        int j = i;
        for (; j > 0 && score[j - 1] < sc; --j) {
            score[j] = score[j - 1];
            suits[j] = suits[j - 1];
            ranks[j] = ranks[j - 1];
        }
        score[j] = sc;
        suits[j] = su;
        ranks[j] = ra;
    }
}

// True when the search must stop: the cards tried passed the budget, or the time did.
static bool OutOfBudget(Context& c)
{
    if (c.nodes > c.budget)
        return true;
    if (c.nodes < c.nextClockCheck)
        return false;
    c.nextClockCheck = c.nodes + SEARCH_CLOCK_INTERVAL;
    return plat::TickMs() - c.startMs >= c.msBudget;
}

static bool Solve(Context& c, const State& s);

// The value after the card: played into a copy, then searched on.
static bool ValueAfter(Context& c, const State& s, int suit, int rank)
{
    ++c.nodes;
    State next = s;
    int value = PlayInto(c, next, suit, rank);
    if (value != NO_VALUE)
        return value == 1;
    return Solve(c, next);
}

static bool Solve(Context& c, const State& s)
{
    if (OutOfBudget(c)) {
        c.stopped = true;
        return true;
    }
    bool boundary = s.cardsInTrick == 0;
    std::uint64_t rel[4];
    if (boundary) {
        if (c.question == SEARCH_ONE_MORE_TRICK && DeclarerWinsThisTrick(c, s))
            return true;
        int quick = QuickTricksSettle(c, s);
        if (quick != NO_VALUE)
            return quick == 1;
        RelativeHands(s, rel);
        int known = LookUp(rel, s);
        if (known != NO_VALUE)
            return known == 1;
    }
    int suits[13];
    int ranks[13];
    int count = Candidates(c, s, suits, ranks);
    OrderCandidates(c, s, suits, ranks, count);
    bool declarer = IsDeclarerSide(s.toPlay);
    // A hand that has run out before the others (a deal of fewer than 52 cards): the play
    // ends here.
    bool value = count == 0 ? s.nsTricks >= c.tricksNeeded : !declarer;
    int sure = boundary && !declarer && c.question == SEARCH_ONE_MORE_TRICK ? SureDeclarerSuits(c, s) : 0;
    for (int i = 0; i < count; ++i) {
        if ((sure >> suits[i] & 1) != 0)
            continue;
        bool v = ValueAfter(c, s, suits[i], ranks[i]);
        if (c.stopped)
            return true;
        if (v == declarer) {
            value = v;
            break;
        }
    }
    if (boundary)
        Remember(rel, s, value);
    return value;
}

int SearchPositionOutcome(const SearchPosition& start, std::int64_t nodeBudget, SearchResult& result,
                          std::int64_t msBudget)
{
    result = SearchResult{};
    if (g_SearchTable.empty())
        g_SearchTable.resize(TABLE_SIZE);
    if (++g_SearchGeneration == 0) {
        for (TableEntry& e : g_SearchTable)
            e.generation = 0;
        g_SearchGeneration = 1;
    }
    Context c{start.trumps, start.tricksNeeded, start.question, 0, nodeBudget, false,
              plat::TickMs(), msBudget, SEARCH_CLOCK_INTERVAL};
    State s{};
    for (int seat = 1; seat <= 4; ++seat)
        s.hand[seat] = start.hand[seat];
    s.onTable = start.onTable;
    s.trick = start.trick;
    s.nsTricks = start.nsTricks;
    s.toPlay = start.toPlay;
    s.cardsInTrick = start.cardsInTrick;
    s.suitLed = start.suitLed;
    s.winSeat = start.winSeat;
    s.winSuit = start.winSuit;
    s.winRank = start.winRank;
    if (s.nsTricks >= c.tricksNeeded || s.toPlay < 1 || s.toPlay > 4) {
        result.made = 1;
        return 1;
    }
    int suits[13];
    int ranks[13];
    int count = Candidates(c, s, suits, ranks);
    bool declarer = IsDeclarerSide(s.toPlay);
    bool value = count == 0 ? s.nsTricks >= c.tricksNeeded : !declarer;
    for (int i = 0; i < count; ++i) {
        bool v = ValueAfter(c, s, suits[i], ranks[i]);
        if (c.stopped)
            break;
        if (v == declarer) {
            value = v;
            result.suit = suits[i];
            result.rank = ranks[i];
            break;
        }
    }
    result.nodes = c.nodes;
    if (c.stopped) {
        result.budgetHit = 1;
        result.made = 1;
        result.suit = 0;
        result.rank = 0;
        return 1;
    }
    result.made = value ? 1 : 0;
    return result.made;
}

void BuildSearchPosition(SearchPosition& pos, int question)
{
    pos = SearchPosition{};
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 2; rank <= 14; ++rank) {
            int owner = g_CardOwner[suit][rank];
            if (owner >= 1 && owner <= 4)
                pos.hand[owner] |= CardBit(suit, rank);
        }
    }
    pos.trumps = g_Strain;
    pos.tricksNeeded = g_TricksNeeded;
    pos.question = question;
    pos.trick = g_Trick;
    pos.nsTricks = g_DeclarerTricks;
    pos.toPlay = g_CurrentPlayer;
    if (g_Trick < 1 || g_Trick > 13 || g_TrickPos < 1 || g_TrickPos > 4)
        return;
    pos.cardsInTrick = g_TrickPos - 1;
    if (pos.cardsInTrick == 0)
        return;
    pos.suitLed = g_TrickSuitLed[g_Trick];
    const TrickRecord& last = g_Tricks[g_Trick][g_TrickPos - 1];
    pos.winSeat = last.winSeat;
    pos.winSuit = last.winSuit;
    pos.winRank = last.winRank;
    for (int p = 1; p < g_TrickPos; ++p) {
        const TrickRecord& slot = g_Tricks[g_Trick][p];
        if (IsValidCard(slot.suit, slot.rank))
            pos.onTable |= CardBit(slot.suit, slot.rank);
    }
}
