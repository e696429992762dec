#pragma once
// Duplicate scoring: the vulnerability and dealer of a board from its number, the score of a
// contract for the declaring side, and the IMP scale. Every function takes its inputs as
// parameters, so the match scorer can score either room without touching the deal of play.

// How a team match is scored (the match's g_ScoringMethod).
constexpr int SCORING_IMPS = 0;
constexpr int SCORING_BAM = 1;   // board-a-match
constexpr int SCORING_MPS = 2;   // match points: the match code scores nothing

// The standard rotation of 16 boards.
constexpr int BOARDS_IN_ROTATION = 16;

struct BoardConditions {
    int vulNS = 0;    // 1 when North-South are vulnerable
    int vulEW = 0;
    int dealer = 0;   // seat 1..4
};

// One room's result as the scorer needs it.
struct ContractResult {
    int tricksNeeded = 0;   // level + 6; below 7 the board was passed out
    int strain = 0;         // 0 notrump, 1 spades .. 4 clubs
    int doubling = 0;       // 0, DOUBLED 2, REDOUBLED 4
    int declarer = 0;       // seat; South or North makes North-South the declaring side
    int tricksTaken = 0;    // by the declaring side; above 13 counts as 13
};

// Vulnerability and dealer of board b (taken mod 16; board 16 and 0 are the same).
BoardConditions BoardConditionsOf(int board);
// Sets g_VulNS, g_VulEW and g_Dealer from a board number; does nothing for board 0. The
// match code passes the printed board number when the match file gives one.
void SetVulnerabilityFromBoard(int board);

// The score of the declaring side: positive when made, negative when down, 0 when passed out.
int ContractScore(const ContractResult& result, int vulnerable);
// The same for the declarer's side vulnerability read from g_VulNS / g_VulEW.
int ComputeContractScore(const ContractResult& result);
// The same for a room's result on board b, with the vulnerability of that board; the deal of
// play and its vulnerability are not touched.
int ScoreOnBoard(const ContractResult& result, int board);

// Under SCORING_BAM: 2 for a difference above 0, 1 for 0, 0 below. Under the other methods
// the IMPs of the difference on the standard scale (0 for a negative difference).
int PointsToImps(int difference, int method);
// A board's result for team 1 from North-South's score difference between the rooms: the
// IMPs of |difference| (negative when team 2 gains), +1 / -1 / 0 under board-a-match, 0
// under match points.
int MatchBoardResult(int difference, int method);
