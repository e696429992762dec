// Match scoring: both rooms of a board compared in IMPs or board-a-match, the board message of
// the board shown, the vulnerability of a printed board number, and the totals.

#include "lessons/match_scoring.h"

#include "lessons/lessons_state.h"
#include "lessons/team_match.h"
#include "model/deal_model.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "model/scoring.h"

#include "fixtures/lin_test.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Each test starts in IMPs and ends with no end-of-play state, because both are globals that the
// scoring code reads.
class MatchScoring : public LinScriptTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so nothing it resets can replace the scoring method chosen
        // below.
        LinScriptTest::SetUp();
        g_ScoringMethod = SCORING_IMPS;
    }
    void TearDown() override { g_EndState = END_NONE; }
};

// The tag parsers take no argument: they read their value from g_LinTagValue, so it must be filled
// before the call. A value longer than that buffer is cut.
void Header(void (*parse)(), const std::string& value)
{
    std::snprintf(g_LinTagValue, sizeof g_LinTagValue, "%s", value.c_str());
    parse();
}

// A match of boards 1..n scored by letter, with the results given; board 1 is shown and its
// end-of-play message stands.
int ScoreBoardOne(const char* scoring, const std::string& results)
{
    // The tag gives the scoring letter, the board range 1 to 4, and each team's name with its
    // carry-over, here 0.
    Header(&ParseLinVgTag, std::string("Cup,Final,") + scoring + ",1,4,Reds,0,Blues,0");
    // The board shown and the end state must stand before the results are parsed, since that parse
    // also writes the message. Emptying the message first means any text found later comes from
    // this call.
    g_Board = 1;
    g_EndState = END_MESSAGE;
    g_BoardMessage[0] = 0;
    Header(&ParseLinRsTag, results);
    return g_BoardResult[0];
}

TEST_F(MatchScoring, BoardsAndTheirMessages)
{
    // Results come in pairs, open room then closed room. A positive result favours the first team,
    // Reds, and a negative one Blues. For 4SN-1 against 3SN= that is -50 - 140 = -190, so -5 IMPs.
    struct Row {
        const char* what;
        const char* scoring;
        const char* results;
        int result;
        const char* message;
    } rows[] = {
        {"420 against 50 down: 470, 10 IMPs", "I", "4SN=,4SN-1", 10, "10 IMPs to Reds"},
        {"the same result in both rooms", "I", "4SN=,4SN=", 0, "Push Board"},
        {"a 10-point difference is no IMP", "I", "1NN=,1SN=", 0, "Push Board"},
        {"one IMP keeps a blank for the s", "I", "1NN+1,1NN=,", 1, "1 IMP  to Reds"},
        {"five IMPs to the second team", "I", "4SN-1,3SN=", -5, "5 IMPs to Blues"},
        {"East-West declaring count for the other side", "I", "4HE=,4HE-1", -10, "10 IMPs to Blues"},
        {"board-a-match: 10 points win the board", "B", "1NN=,1SN=", 1, "Reds wins board"},
        {"board-a-match lost", "B", "4SN-1,4SN=", -1, "Blues wins board"},
        {"board-a-match push", "B", "3NS=,3NS=", 0, "Push Board"},
        {"passed out against a part score set", "I", "P,2HW-1", -2, "2 IMPs to Blues"},
        {"no closed-room result: no score, no message", "I", "4SN=,", 0, ""},
        {"a contract without its result", "I", "4SN=,4SN", 0, ""},
        {"pairs scoring shows no message", "P", "4SN=,4SN-1", 10, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(ScoreBoardOne(r.scoring, r.results), r.result);
        EXPECT_STREQ(g_BoardMessage, r.message);
    }
}

TEST_F(MatchScoring, MatchPointsScoreNothingAndEmptyTheMessage)
{
    Header(&ParseLinVgTag, "Cup,Final,I,1,4,Reds,0,Blues,0");
    g_ScoringMethod = SCORING_MPS;
    g_Board = 1;
    g_EndState = END_MESSAGE;
    // Old text is planted so that the test can tell a cleared message from one never written.
    std::snprintf(g_BoardMessage, BOARD_MESSAGE_SIZE, "old");
    Header(&ParseLinRsTag, "4SN=,4SN-1");
    EXPECT_EQ(g_BoardResult[0], 0);
    EXPECT_STREQ(g_BoardMessage, "");
}

TEST_F(MatchScoring, OnlyTheBoardShownAtItsEndGetsTheMessage)
{
    Header(&ParseLinVgTag, "Cup,Final,I,1,4,Reds,0,Blues,0");
    // Board 2 is on show while the results are for board 1: the score is still stored, but no
    // message appears.
    g_Board = 2;
    g_EndState = END_MESSAGE;
    g_BoardMessage[0] = 0;
    Header(&ParseLinRsTag, "4SN=,4SN-1");
    EXPECT_EQ(g_BoardResult[0], 10);
    EXPECT_STREQ(g_BoardMessage, "");
    g_Board = 1;
    g_EndState = END_NONE;
    // ScoreMatchBoard takes an index from 0, while g_Board counts from 1.
    EXPECT_EQ(ScoreMatchBoard(0), 10);
    EXPECT_STREQ(g_BoardMessage, "") << "no end-of-play message stands";
    // An index just outside the table at either end scores 0.
    EXPECT_EQ(ScoreMatchBoard(-1), 0);
    EXPECT_EQ(ScoreMatchBoard(MATCH_BOARDS), 0);
}

TEST_F(MatchScoring, APrintedBoardNumberGivesTheVulnerability)
{
    // Board 1 is nobody vulnerable; printed as board 2 North-South are: 620 against 100 down.
    Header(&ParseLinVgTag, "Cup,Final,I,1,4,Reds,0,Blues,0");
    // The printed number has to be parsed before the results, which are scored as they are read.
    Header(&ParseLinBnTag, "2");
    Header(&ParseLinRsTag, "4SN=,4SN-1");
    EXPECT_EQ(RoomScoreNorthSouth(ROOM_OPEN, 0), 620);
    EXPECT_EQ(RoomScoreNorthSouth(ROOM_CLOSED, 0), -100);
    // 620 + 100 = 720 points, 12 IMPs; not vulnerable it would be 470 and 10.
    EXPECT_EQ(g_BoardResult[0], 12);
    EXPECT_EQ(g_VulNS, 0) << "the deal of play keeps its own vulnerability";
}

TEST_F(MatchScoring, TotalsAddTheCarryOvers)
{
    Header(&ParseLinVgTag, "Cup,Final,I,1,4,Reds,7,Blues,12");
    // Six results fill three boards: 10 IMPs to Reds, 6 to Blues and a push.
    Header(&ParseLinRsTag, "4SN=,4SN-1,4SN-1,3SN=,3NS=,3NS=");
    int totals[2];
    MatchTotals(MATCH_TOTALS_ALL, totals);
    EXPECT_EQ(totals[0], 7 + 10);
    EXPECT_EQ(totals[1], 12 + 6) << "board 2, North-South vulnerable: -100 against 140";
    // The first argument is the index of the last board counted, so 0 takes in board 1 alone.
    MatchTotals(0, totals);
    EXPECT_EQ(totals[0], 17);
    EXPECT_EQ(totals[1], 12);
    // So far: the boards before the one shown, and the one shown once its play is over.
    g_Board = 2;
    g_EndState = END_NONE;
    MatchTotalsSoFar(totals);
    EXPECT_EQ(totals[1], 12);
    g_EndState = END_MESSAGE;
    MatchTotalsSoFar(totals);
    EXPECT_EQ(totals[1], 18);
    g_Board = 1;
    g_EndState = END_NONE;
    MatchTotalsSoFar(totals);
    EXPECT_EQ(totals[0], 7) << "only the carry-over before the first board ends";
}

}  // namespace
