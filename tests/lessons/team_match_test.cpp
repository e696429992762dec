// Team matches: the header tags with the limits of their fields, the team flags, and opening a
// board of either room with the other room's auction.

#include "lessons/team_match.h"

#include "lessons/lessons_state.h"
#include "lessons/lessons_view.h"
#include "lessons/links.h"
#include "lessons/page_runner.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "model/scoring.h"

#include "fixtures/bmp_fixture.h"
#include "fixtures/lin_test.h"

#include "platform/files.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Sets up each test with IMP scoring, no player names given and no match loaded, because these are
// globals that would otherwise carry over from the test before.
class TeamMatch : public LinScriptTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the values set below have the last word over whatever it
        // leaves in these globals.
        LinScriptTest::SetUp();
        g_ScoringMethod = SCORING_IMPS;
        g_PlayerNamesGiven = 0;
        g_MatchFileLoaded = 0;
    }
};

// Runs one header tag with its value, as the tag executor does.
void Header(void (*parse)(), const std::string& value)
{
    // A value longer than the buffer is cut here and still ends in a NUL, before the parser sees
    // it.
    std::snprintf(g_LinTagValue, sizeof g_LinTagValue, "%s", value.c_str());
    parse();
}

// The fields in order are event, segment, scoring letter, first board, last board, then each
// team's name followed by its carry-over.
void StartMatch(const std::string& vg = "Final,Segment 1,I,1,16,Reds,0,Blues,12")
{
    Header(&ParseLinVgTag, vg);
}

// Takes a board number as the header counts it and turns it into an index from 0: with first board
// 1, board 3 is at index 2. Call it only after a vg tag has set g_FirstBoard.
const RoomResult& Room(int room, int board) { return g_RoomResults[room][board - g_FirstBoard]; }

TEST_F(TeamMatch, VgDeclaresTheMatchAndLoadsBothFlags)
{
    std::filesystem::path flags = plat::WorkingFolder() / "flags";
    std::filesystem::create_directories(flags);
    // The bitmaps must be on disk before StartMatch, since parsing the vg tag is what loads them.
    for (const char* team : {"Reds.bmp", "Blues.bmp"})
        ASSERT_TRUE(WriteBmp24((flags / team).string(), 4, 4, [](int, int) { return 0xff0000u; }));
    StartMatch();
    EXPECT_STREQ(g_EventName, "Final");
    EXPECT_STREQ(g_SegmentName, "Segment 1");
    EXPECT_EQ(g_ScoringMethod, SCORING_IMPS);
    EXPECT_EQ(g_PairsScoring, 0);
    EXPECT_EQ(g_FirstBoard, 1);
    EXPECT_EQ(g_LastBoard, 16);
    EXPECT_STREQ(g_TeamName[0], "Reds");
    EXPECT_STREQ(g_TeamName[1], "Blues");
    EXPECT_EQ(g_CarryOver[0], 0);
    EXPECT_EQ(g_CarryOver[1], 12);
    EXPECT_EQ(g_MatchFileLoaded, 1);
    // The stored name is the folder, a backslash, the team name and ".bmp".
    EXPECT_STREQ(g_TeamFlagName[0], "flags\\Reds.bmp");
    EXPECT_STREQ(g_TeamFlagName[1], "flags\\Blues.bmp");
    EXPECT_NE(g_TeamFlag[0].id, 0u);
    EXPECT_NE(g_TeamFlag[1].id, 0u);
}

TEST_F(TeamMatch, VgFieldsAreReadAsFarAsTheyGo)
{
    // The order of the rows matters. The first row's B selects SCORING_BAM, and the second row,
    // which has no scoring letter, expects to find it still set. A header without a range gets
    // boards 1 to 64, and a range of 5 to 500 ends at 5 + 64 - 1 = 68.
    struct Row {
        const char* what;
        const char* value;
        int loaded, first, last, method, pairs;
        const char* event;
        const char* team2;
    } rows[] = {
        {"five fields: the range but no match", "Final,Segment 1,B,3,10", 0, 3, 10, SCORING_BAM, 0, "Final", "Team 2"},
        {"nothing but the event; the method is kept", "Cup", 0, 1, 64, SCORING_BAM, 0, "Cup", "Team 2"},
        {"pairs scoring", "Pairs,S,P,1,2,A,0,B,0", 1, 1, 2, SCORING_IMPS, 1, "Pairs", "B"},
        {"a range past 64 boards keeps 64", "E,S,I,5,500,A,0,B,0", 1, 5, 68, SCORING_IMPS, 0, "E", "B"},
        {"a backwards range holds no boards", "E,S,I,9,2,A,0,B,0", 1, 9, 2, SCORING_IMPS, 0, "E", "B"},
        {"an empty ninth field still ends the header", "E,S,I,1,8,A,0,B,", 1, 1, 8, SCORING_IMPS, 0, "E", "B"},
        {"long fields are cut",
         "An event name that is far longer than the forty-nine characters kept,A segment name too long,"
         "I,1,2,Team with a very long name indeed,99999999999999999999,B,0",
         1, 1, 2, SCORING_IMPS, 0, "An event name that is far longer than the forty-n", "B"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Only the loaded flag is reset between rows; the scoring method is left as the previous
        // row set it.
        g_MatchFileLoaded = 0;
        StartMatch(r.value);
        EXPECT_EQ(g_MatchFileLoaded, r.loaded);
        EXPECT_EQ(g_FirstBoard, r.first);
        EXPECT_EQ(g_LastBoard, r.last);
        EXPECT_EQ(g_ScoringMethod, r.method);
        EXPECT_EQ(g_PairsScoring, r.pairs);
        EXPECT_STREQ(g_EventName, r.event);
        EXPECT_STREQ(g_TeamName[1], r.team2);
        // Strictly less, because the size also has to hold the terminating NUL.
        EXPECT_LT(std::strlen(g_SegmentName), static_cast<std::size_t>(SEGMENT_NAME_SIZE));
        EXPECT_LT(std::strlen(g_TeamName[0]), static_cast<std::size_t>(TEAM_NAME_SIZE));
    }
}

TEST_F(TeamMatch, ATeamNameThatLeavesTheFlagsFolderLoadsNoFlag)
{
    // The bitmap really exists one level above the flags folder, so an empty flag name means the
    // team name was refused, not that no file was found.
    ASSERT_TRUE(WriteBmp24((plat::WorkingFolder() / "x.bmp").string(), 4, 4, [](int, int) { return 0xff0000u; }));
    // One name uses a backslash and the other a slash; both lose their flag, yet the match itself
    // still loads.
    StartMatch("E,S,I,1,2,..\\x,0,a/b,0");
    EXPECT_EQ(g_MatchFileLoaded, 1);
    EXPECT_STREQ(g_TeamFlagName[0], "");
    EXPECT_STREQ(g_TeamFlagName[1], "");
    EXPECT_EQ(g_TeamFlag[0].id, 0u);
}

TEST_F(TeamMatch, RsGivesBothRoomsOfEveryBoard)
{
    StartMatch();
    // Entries come in pairs, open room then closed room, board by board. "4SN=" needs 4 + 6 = 10
    // tricks and takes 10, "4SN-1" takes 9, and "3NWX+1" is doubled, needs 9 and takes 10.
    Header(&ParseLinRsTag, "4SN=,4SN-1,P,3NWX+1,7CSXX,,Q4SN=,2HE");
    EXPECT_EQ(Room(0, 1).tricksNeeded, 10);
    EXPECT_EQ(Room(0, 1).strain, SUIT_SPADES);
    EXPECT_EQ(Room(0, 1).declarer, SEAT_NORTH);
    EXPECT_EQ(Room(0, 1).tricksTaken, 10);
    EXPECT_EQ(Room(1, 1).tricksTaken, 9);
    // A passed-out board needs 0 tricks, while an entry that is empty or unreadable is marked with
    // -1, so the two can be told apart.
    EXPECT_EQ(Room(0, 2).tricksNeeded, 0) << "passed out";
    EXPECT_EQ(Room(0, 2).tricksTaken, 0);
    EXPECT_EQ(Room(1, 2).tricksNeeded, 9);
    EXPECT_EQ(Room(1, 2).strain, STRAIN_NT);
    EXPECT_EQ(Room(1, 2).declarer, SEAT_WEST);
    EXPECT_EQ(Room(1, 2).doubling, DOUBLED);
    EXPECT_EQ(Room(1, 2).tricksTaken, 10);
    EXPECT_EQ(Room(0, 3).doubling, REDOUBLED);
    EXPECT_EQ(Room(0, 3).tricksTaken, -1) << "a contract without its result";
    EXPECT_EQ(Room(1, 3).tricksNeeded, -1) << "an empty entry";
    EXPECT_EQ(Room(0, 4).tricksNeeded, -1) << "an unknown first letter";
    EXPECT_EQ(Room(1, 4).declarer, SEAT_EAST);
    // North makes 420 in one room and loses 50 in the other with neither side vulnerable: a swing
    // of 470, which is 10 IMPs.
    EXPECT_EQ(g_BoardResult[0], 10) << "the board is scored once both rooms are read";
}

TEST_F(TeamMatch, RsJunkIsCutAtTheLimits)
{
    StartMatch("E,S,I,1,2,A,0,B,0");
    // The overtricks are capped at 99, the undertricks stop at zero tricks taken, and text after
    // "=" is ignored, so "1NS=junk" gives 7. The last three entries lie beyond the two boards of
    // the range.
    Header(&ParseLinRsTag, "4ZQ+99999999999999,4SN-99999999,1NS=junk that goes on and on,1NS,5HS=,5HS=,5HS=");
    EXPECT_EQ(Room(0, 1).strain, 0) << "an unknown strain letter leaves the strain";
    EXPECT_EQ(Room(0, 1).declarer, 0);
    EXPECT_EQ(Room(0, 1).tricksTaken, 10 + 99);
    EXPECT_EQ(Room(1, 1).tricksTaken, 0);
    EXPECT_EQ(Room(0, 2).tricksTaken, 7);
    EXPECT_EQ(Room(1, 2).tricksTaken, -1);
    // Past the range's two boards nothing is stored.
    EXPECT_EQ(g_RoomResults[0][2].tricksNeeded, -1);
    // A huge trick count scores as 13 tricks, never past the IMP scale.
    EXPECT_LE(std::abs(g_BoardResult[0]), 24);
}

TEST_F(TeamMatch, PwRepeatsThePreviousBoardsNames)
{
    StartMatch();
    // The leading tilde sends the names to the closed room. The first four fields fill board 1; on
    // board 2 the three empty fields repeat A, B and C, and only the fourth seat changes, to E.
    Header(&ParseLinPwTag, "~A,B,C,D,,,,E");
    const char* expected[2][5] = {{"", "A", "B", "C", "D"}, {"", "A", "B", "C", "E"}};
    for (int b = 0; b < 2; b++)
        for (int seat = 1; seat <= 4; seat++)
            EXPECT_STREQ(g_BoardPlayerName[ROOM_CLOSED][b][seat], expected[b][seat]) << b << " " << seat;
    EXPECT_STREQ(g_BoardPlayerName[ROOM_OPEN][0][1], "");
    // More fields than boards: the fields past the range are not stored.
    StartMatch("E,S,I,1,1,A,0,B,0");
    Header(&ParseLinPwTag, "a,b,c,d,e,f,g,h,i,j,k,l");
    EXPECT_STREQ(g_BoardPlayerName[ROOM_OPEN][0][4], "d");
    EXPECT_STREQ(g_BoardPlayerName[ROOM_OPEN][1][1], "");
}

TEST_F(TeamMatch, PnMpAndBn)
{
    StartMatch();
    // The first four names go to the open room, from South to East, and the fifth starts the
    // closed room at South.
    Header(&ParseLinPnTag, "Ann,Bob,Cid,Dee,Eve");
    EXPECT_EQ(g_PlayerNamesGiven, 1);
    EXPECT_STREQ(g_PlayerName[ROOM_OPEN][SEAT_SOUTH], "Ann");
    EXPECT_STREQ(g_PlayerName[ROOM_OPEN][SEAT_EAST], "Dee");
    EXPECT_STREQ(g_PlayerName[ROOM_CLOSED][SEAT_SOUTH], "Eve");
    EXPECT_STREQ(g_PlayerName[ROOM_CLOSED][SEAT_WEST], "West") << "a match keeps the seat names not given";
    // An empty tag clears the flag that says names were given but leaves the names themselves in
    // place.
    Header(&ParseLinPnTag, "");
    EXPECT_EQ(g_PlayerNamesGiven, 0);
    EXPECT_STREQ(g_PlayerName[ROOM_OPEN][SEAT_SOUTH], "Ann");
    // The fourth text is cut to nine characters: "44.5" and five percent signs.
    Header(&ParseLinMpTag, "60,40,55.5,44.5%%%%%%%%");
    EXPECT_STREQ(g_BoardMpText[0][0], "60");
    EXPECT_STREQ(g_BoardMpText[1][1], "44.5%%%%%");
    // Empty and negative fields are stored as 0, and a long number keeps its first nine digits.
    Header(&ParseLinBnTag, "17,,-3,x,123456789012");
    EXPECT_EQ(g_BoardNumber[0], 17);
    EXPECT_EQ(g_BoardNumber[1], 0);
    EXPECT_EQ(g_BoardNumber[2], 0);
    EXPECT_EQ(g_BoardNumber[4], 123456789);
    // Board 1 has a printed number, 17, and uses it; board 2 has 0 stored, so its own number is
    // used instead.
    EXPECT_EQ(MatchVulnerabilityBoard(1), 17);
    EXPECT_EQ(MatchVulnerabilityBoard(2), 2);
}

// A match of three boards; board 2 has no closed room.
std::string SmallMatch()
{
    // On board 1 the rooms bid differently, so a test can tell whose auction it is reading: the
    // open room has six calls, 1S P 4S P P P, and the closed room four, P 1S P 2S.
    return "vg|Cup,Final,I,1,3,Reds,0,Blues,0|rs|4SN=,4SN-1,,,,|pg||\n"
           "qx|o1|md|3SAKQJHAKQDAKQCAK,S2H2D2C2|sv|o|mb|1S|mb|P|mb|4S|mb|P|mb|P|mb|P|pg||\n"
           "qx|c1|md|3SAKQJHAKQDAKQCAK,S2H2D2C2|sv|o|mb|P|mb|1S|mb|P|mb|2S|pg||\n"
           "qx|o2|md|4SAKQJHAKQDAKQCAK,S2H2D2C2|sv|n|mb|1N|mb|P|pg||\n"
           "qx|o3|md|1|pg||\n"
           "qx|c3|md|1|mb|7N|pg||\n";
}

TEST_F(TeamMatch, OpeningTheOtherRoomReadsThisRoomsAuctionBeside)
{
    Load(SmallMatch());
    ASSERT_EQ(g_MatchFileLoaded, 1);
    int opened = 0;
    // The callback captures nothing, so it reaches the local counter through a static pointer. The
    // initialiser runs only once per process; the assignment after it points at the current
    // counter when the test is repeated.
    static int* s_opened = &opened;
    s_opened = &opened;
    g_LessonsView.matchBoardOpened = [] { ++*s_opened; };
    ASSERT_EQ(OpenMatchBoard(ROOM_CLOSED, 1), 1);
    EXPECT_EQ(g_Room, ROOM_CLOSED);
    EXPECT_EQ(g_Board, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(g_AuctionGrid[1][2].strain, CALL_PASS) << "the closed room's own auction, North first";
    // The open room's auction from board 1's dealer (North, column 2).
    EXPECT_EQ(g_OtherRoomAuction[1][2].level, 1);
    EXPECT_EQ(g_OtherRoomAuction[1][2].strain, SUIT_SPADES);
    // Six calls from column 2 fill row 1 up to column 4 and row 2 up to column 3, which is why the
    // last row is 2 and the cell at column 4 stays empty.
    EXPECT_EQ(g_OtherRoomAuction[1][4].level, 4);
    EXPECT_EQ(g_OtherRoomAuction[2][3].strain, CALL_PASS);
    EXPECT_EQ(g_OtherRoomLastRow, 2);
    EXPECT_EQ(g_OtherRoomAuction[2][4].strain, 0) << "the scan ends at the next board mark";
    // Back to the open room: the closed room's four calls are beside it.
    ASSERT_EQ(OpenMatchBoard(ROOM_OPEN, 1), 1);
    EXPECT_EQ(g_Room, ROOM_OPEN);
    EXPECT_EQ(g_OtherRoomAuction[1][3].level, 1);
    EXPECT_EQ(g_OtherRoomAuction[2][1].level, 2);
}

TEST_F(TeamMatch, TheOtherRoomStartsAtTheDealerOfThePrintedNumber)
{
    // The bn tag prints board 1 as number 4. Going by the board's own number, the auction would
    // start with North in column 2 instead.
    Load("vg|Cup,Final,I,1,2,Reds,0,Blues,0|bn|4,2|pg||\nqx|o1|md|1|pg||qx|c1|mb|P|mb|1H|pg||");
    ReadOtherRoomAuction(ROOM_CLOSED, 1);
    // Printed board 4: West deals, column 1.
    EXPECT_EQ(g_OtherRoomAuction[1][1].strain, CALL_PASS);
    EXPECT_EQ(g_OtherRoomAuction[1][2].level, 1);
}

TEST_F(TeamMatch, AMissingBoardSaysDealRecordNotFound)
{
    Load(SmallMatch());
    // The answer is queued beforehand because the message box opens inside OpenMatchBoard.
    plat::test::AnswerBoxes({{"Deal record not found.", plat::BoxAnswer::Ok}});
    EXPECT_EQ(OpenMatchBoard(ROOM_CLOSED, 2), 0);
    auto boxes = plat::test::Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
}

}  // namespace
