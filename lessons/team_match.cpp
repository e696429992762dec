// Recorded team matches. This version holds only whether a match is loaded.
#include "lessons/team_match.h"

#include "lessons/lin_format.h"
#include "lessons/lessons_state.h"
#include <cstring>

char g_PlayerName[2][5][50];


AuctionCell g_OtherRoomAuction[AUCTION_ROUNDS + 1][5];
int g_OtherRoomRow = 1;
int g_OtherRoomColumn = 4;
int g_Room = 0;
int g_Board = 1;

void ParseLinVgTag()
{
    g_MatchFileLoaded = 1;
}

void ParseLinPnTag() {}
void ParseLinRsTag() {}
void ParseLinMpTag() {}
void ParseLinBnTag() {}
void ParseLinPwTag() {}
void AfterMatchLoad(int) {}

void MarkMatchBoard(const char* id)
{
    if (!g_MatchFileLoaded || id[0] == 0)
        return;
    g_Room = UpperAscii(id[0]) == 'O' ? 0 : 1;
    if (g_Room == 0)
        g_RoomTextMarker = -1;
    int n = LinValueNumber(id + 1);
    g_Board = n >= 1 && n <= 64 ? n : g_Board;
}

int g_RoomTextMarker = -1;

int MatchRoomSkipsText(int tag)
{
    if (!g_MatchFileLoaded || g_PairsScoring)
        return 0;
    if (tag == TAG_IT) {
        g_RoomTextMarker = 1;
        return g_Room == 1 ? 1 : 0;
    }
    return tag == TAG_NT && g_RoomTextMarker == 1 && g_Room == 0 ? 1 : 0;
}

void OpenMatchBoard(int, int) {}
int g_PairsScoring;

void ResetTeamMatchState()
{
    std::memset(g_PlayerName, 0, sizeof g_PlayerName);
    for (auto& row : g_OtherRoomAuction)
        for (AuctionCell& e : row)
            e = AuctionCell{};
    g_OtherRoomRow = 1;
    g_OtherRoomColumn = 4;
    g_Room = 0;
    g_Board = 1;
    g_RoomTextMarker = -1;
    g_PairsScoring = 0;
}
