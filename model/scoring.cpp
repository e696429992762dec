// Duplicate scoring by the laws of duplicate bridge: the board rotation, the contract score
// and the international match point scale.

#include "model/scoring.h"

#include "model/deal_model.h"
#include "model/model_state.h"

#include <array>

// North-South and East-West vulnerability of boards 1..16 (index 0 is board 16).
static constexpr std::array<int, BOARDS_IN_ROTATION> VUL_NS = {0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1};
static constexpr std::array<int, BOARDS_IN_ROTATION> VUL_EW = {1, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 0, 1, 0, 0};

// The lowest difference of each band of the IMP scale: a difference of at least
// IMP_BAND_START[i] and below the next start gives i + 1 IMPs; below 20 gives 0.
static constexpr std::array<int, 24> IMP_BAND_START = {
    20, 50, 90, 130, 170, 220, 270, 320, 370, 430, 500, 600,
    750, 900, 1100, 1300, 1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000,
};

BoardConditions BoardConditionsOf(int board)
{
    // Board 16 gives index 0 and board 17 gives 1 again.
    int b = board % BOARDS_IN_ROTATION;
    // C++ keeps the sign of the dividend, so board -1 gives -1 here and is moved to 15; without
    // this the table index would be negative.
    if (b < 0)
        b += BOARDS_IN_ROTATION;
    BoardConditions c;
    c.vulNS = VUL_NS[b];
    c.vulEW = VUL_EW[b];
    // Board 1 North, 2 East, 3 South, 4 West: (b mod 4) + 2 with 5 read as South.
    c.dealer = b % 4 + 2;
    if (c.dealer == 5)
        c.dealer = SEAT_SOUTH;
    return c;
}

void SetVulnerabilityFromBoard(int board)
{
    // Board 0 leaves the current vulnerability and dealer as they are, although BoardConditionsOf
    // would read it as board 16.
    if (board == 0)
        return;
    BoardConditions c = BoardConditionsOf(board);
    g_VulNS = c.vulNS;
    g_VulEW = c.vulEW;
    g_Dealer = c.dealer;
}

static int DoublingFactor(int doubling)
{
    if (doubling == REDOUBLED)
        return 4;
    return doubling == DOUBLED ? 2 : 1;
}

// Expects tricksNeeded 7..13 and tricks at least that, as ContractScore arranges. Four spades
// doubled, vulnerable, with 11 tricks: 4 * 30 * 2 = 240, game 500, doubled contract 50, one
// overtrick 200, total 990.
static int MadeScore(const ContractResult& r, int tricks, int vulnerable)
{
    int level = r.tricksNeeded - 6;
    int factor = DoublingFactor(r.doubling);
    bool minor = r.strain == SUIT_DIAMONDS || r.strain == SUIT_CLUBS;
    int perTrick = minor ? 20 : 30;
    int trickScore = level * perTrick + (r.strain == STRAIN_NT ? 10 : 0);
    // Must come before the test against 100: two spades doubled counts 120 and so earns the game
    // bonus.
    trickScore *= factor;

    int score = trickScore;
    if (trickScore < 100)
        score += 50;
    else
        score += vulnerable ? 500 : 300;
    if (factor == 2)
        score += 50;
    else if (factor == 4)
        score += 100;
    if (r.tricksNeeded >= 12)
        score += vulnerable ? 750 : 500;
    // Added on top of the small slam bonus, so a grand slam gets 1000 or, vulnerable, 1500.
    if (r.tricksNeeded == 13)
        score += vulnerable ? 750 : 500;

    int over = tricks - r.tricksNeeded;
    if (factor == 1)
        score += over * perTrick;
    else
        score += over * (vulnerable ? 200 : 100) * (factor / 2);
    return score;
}

// Returns a positive amount; ContractScore turns the sign. Four down doubled, not vulnerable: 100
// + 200 + 200 + 300 = 800, and 1600 redoubled.
static int PenaltyScore(const ContractResult& r, int down, int vulnerable)
{
    int factor = DoublingFactor(r.doubling);
    if (factor == 1)
        return down * (vulnerable ? 100 : 50);
    int doubled = 0;
    for (int i = 1; i <= down; ++i) {
        if (vulnerable)
            doubled += i == 1 ? 200 : 300;
        else
            doubled += i == 1 ? 100 : (i <= 3 ? 200 : 300);
    }
    return doubled * (factor / 2);
}

// The score from declarer's side, negative when the contract fails. Both trick counts are limited
// first, so the helpers see at most 13 tricks needed and 0..13 taken.
int ContractScore(const ContractResult& r, int vulnerable)
{
    if (r.tricksNeeded < 7)
        return 0;
    int needed = r.tricksNeeded > 13 ? 13 : r.tricksNeeded;
    ContractResult c = r;
    c.tricksNeeded = needed;
    int tricks = r.tricksTaken > 13 ? 13 : r.tricksTaken;
    if (tricks < 0)
        tricks = 0;
    if (tricks >= needed)
        return MadeScore(c, tricks, vulnerable);
    return -PenaltyScore(c, needed - tricks, vulnerable);
}

int ComputeContractScore(const ContractResult& r)
{
    bool northSouth = r.declarer == SEAT_SOUTH || r.declarer == SEAT_NORTH;
    return ContractScore(r, northSouth ? g_VulNS : g_VulEW);
}

// Takes the vulnerability from the board number, so the globals that ComputeContractScore relies
// on are neither read nor changed.
int ScoreOnBoard(const ContractResult& r, int board)
{
    BoardConditions c = BoardConditionsOf(board);
    bool northSouth = r.declarer == SEAT_SOUTH || r.declarer == SEAT_NORTH;
    return ContractScore(r, northSouth ? c.vulNS : c.vulEW);
}

// Outside board-a-match the difference must come without its sign, since a negative one stops at
// the first band and gives 0. A difference of 420 passes nine starts, up to 370, and gives 9.
int PointsToImps(int difference, int method)
{
    if (method == SCORING_BAM)
        return difference > 0 ? 2 : (difference == 0 ? 1 : 0);
    int imps = 0;
    for (int start : IMP_BAND_START) {
        if (difference < start)
            break;
        ++imps;
    }
    return imps;
}

int MatchBoardResult(int difference, int method)
{
    if (method == SCORING_MPS)
        return 0;
    // Board-a-match keeps its one definition in PointsToImps: 2 / 1 / 0 less one.
    if (method == SCORING_BAM)
        return PointsToImps(difference, SCORING_BAM) - 1;
    // The scale is looked up by size and the sign put back afterwards: -420 gives -9.
    int imps = PointsToImps(difference < 0 ? -difference : difference, method);
    return difference < 0 ? -imps : imps;
}
