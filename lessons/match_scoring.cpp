// Match scoring: both rooms of a board scored with the duplicate scoring of the model, their
// difference turned into IMPs or a board-a-match win for one team, and the board message.
// Team 1 sits North-South in the open room and East-West in the closed room, so North-South's
// gain in the open room less their gain in the closed room is team 1's gain.
#include "lessons/match_scoring.h"

#include "lessons/lessons_state.h"
#include "lessons/team_match.h"
#include "model/deal_model.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "model/scoring.h"

#include <cstdio>

static bool NorthSouthDeclares(const RoomResult& r)
{
    return r.declarer == SEAT_SOUTH || r.declarer == SEAT_NORTH;
}

int RoomScoreNorthSouth(int room, int b)
{
    if (b < 0 || b >= MATCH_BOARDS || room < 0 || room > 1)
        return 0;
    const RoomResult& r = g_RoomResults[room][b];
    if (r.tricksTaken < 0 || r.tricksNeeded < 7)
        return 0;
    ContractResult c;
    c.tricksNeeded = r.tricksNeeded;
    c.strain = r.strain;
    c.doubling = r.doubling;
    c.declarer = r.declarer;
    c.tricksTaken = r.tricksTaken;
    int score = ScoreOnBoard(c, MatchVulnerabilityBoard(g_FirstBoard + b));
    return NorthSouthDeclares(r) ? score : -score;
}

static void ComposeBoardMessage(int result)
{
    int r = result < 0 ? -result : result;
    const char* team = g_TeamName[result > 0 ? 0 : 1];
    if (g_ScoringMethod == SCORING_MPS)
        g_BoardMessage[0] = 0;
    else if (r == 0)
        std::snprintf(g_BoardMessage, BOARD_MESSAGE_SIZE, "Push Board");
    else if (g_ScoringMethod == SCORING_BAM)
        std::snprintf(g_BoardMessage, BOARD_MESSAGE_SIZE, "%s wins board", team);
    else
        std::snprintf(g_BoardMessage, BOARD_MESSAGE_SIZE, "%i IMP%c to %s", r, r == 1 ? ' ' : 's', team);
}

int ScoreMatchBoard(int b)
{
    if (b < 0 || b >= MATCH_BOARDS)
        return 0;
    if (g_RoomResults[0][b].tricksTaken < 0 || g_RoomResults[1][b].tricksTaken < 0) {
        g_BoardResult[b] = 0;
        return 0;
    }
    int difference = RoomScoreNorthSouth(0, b) - RoomScoreNorthSouth(1, b);
    int result = MatchBoardResult(difference, g_ScoringMethod);
    g_BoardResult[b] = result;
    bool shown = MatchBoardIndex(g_Board) == b;
    if (shown && !g_PairsScoring && g_EndState < 0)
        ComposeBoardMessage(result);
    return result;
}

void MatchTotals(int last, int totals[2])
{
    totals[0] = g_CarryOver[0];
    totals[1] = g_CarryOver[1];
    if (last < 0 || last >= MATCH_BOARDS)
        last = MATCH_BOARDS - 1;
    for (int b = 0; b <= last; b++) {
        if (g_BoardResult[b] > 0)
            totals[0] += g_BoardResult[b];
        else
            totals[1] -= g_BoardResult[b];
    }
}

void MatchTotalsSoFar(int totals[2])
{
    int b = MatchBoardIndex(g_Board);
    if (b < 0) {
        MatchTotals(MATCH_TOTALS_ALL, totals);
        return;
    }
    int last = g_EndState < 0 ? b : b - 1;
    if (last < 0) {
        totals[0] = g_CarryOver[0];
        totals[1] = g_CarryOver[1];
        return;
    }
    MatchTotals(last, totals);
}
