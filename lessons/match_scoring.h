#pragma once
// Match scoring: a board of a team match compared across the two rooms, in IMPs or as a
// board-a-match win, the board message of the board shown, and the match totals. The scores
// come from the duplicate scoring of the model, which touches no deal of play.

constexpr int MATCH_TOTALS_ALL = -1;

// Scores board index b (board - g_FirstBoard) from both rooms' results: g_BoardResult[b] is
// the IMPs (IMP scoring) or 1 (board-a-match) won by team 1, negative when team 2 won them,
// 0 for a push, a board without both results, match points or an index outside the match.
// For the board shown, while the end-of-play message stands and not under pairs scoring,
// g_BoardMessage says who won it. Returns g_BoardResult[b].
int ScoreMatchBoard(int b);

// North-South's score in one room of board index b (0 when that room has no result).
int RoomScoreNorthSouth(int room, int b);

// Each team's total with its carry-over: the boards of the match up to and including board
// index last (MATCH_TOTALS_ALL every board). Under board-a-match a total counts boards won.
void MatchTotals(int last, int totals[2]);
// The totals as far as the user has seen the match: the boards before the one shown, and the
// one shown once its end-of-play message stands (every board when it lies outside the match).
void MatchTotalsSoFar(int totals[2]);
