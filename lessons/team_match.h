#pragma once
// Recorded team matches in scripts: the match, its boards and rooms.

// 1 once a script's vg tag has declared a recorded team match (per document).
extern int g_MatchFileLoaded;

#include "model/model_state.h"

// The other room's auction of the board shown (ob), in the layout of g_AuctionGrid.
extern AuctionCell g_OtherRoomAuction[AUCTION_ROUNDS + 1][5];
extern int g_OtherRoomRow;           // row of the next cell
extern int g_OtherRoomColumn;        // column of the next cell
extern int g_Room;                   // 0 open room, 1 closed room
extern int g_Board;                  // board shown

// The header tags of a match (vg, pn, rs, mp, bn, pw) with the value in g_LinTagValue.
void ParseLinVgTag();
void ParseLinPnTag();
void ParseLinRsTag();
void ParseLinMpTag();
void ParseLinBnTag();
void ParseLinPwTag();
// After a script run that read a vg tag.
void AfterMatchLoad(int loaded);
// A board mark of a match file: "O" or "C" and the board number.
void MarkMatchBoard(const char* id);
// -1 after an open room's board mark, 1 once an it tag was met: the open room's nt texts
// after an it belong to the other room.
extern int g_RoomTextMarker;
// 1 when the room rule of a match file skips this nt or it tag.
int MatchRoomSkipsText(int tag);
// Opens a board of the loaded match in a room (0 open, 1 closed); a board the match does
// not hold opens nothing.
void OpenMatchBoard(int room, int board);
// 1 when the loaded match is scored as pairs (its other room is then not offered).
extern int g_PairsScoring;
// This file's globals back to their values at program start (a fresh program).
void ResetTeamMatchState();
