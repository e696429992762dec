#pragma once
// Recorded team matches in scripts: the header tags that declare the match (vg, pn, mp, bn,
// pw, rs), the team flags, the boards of either room and the other room's auction. Every
// parser keeps to the match's fixed limits: a field longer than its size is cut, a board
// outside the match's 64 is not stored, and a value that ends early ends the parse.

#include "lessons/lessons_state.h"

// The match's defaults: no book (an open one is closed without its last-session record),
// boards 1 to 64 with no results, the teams "Team 1" and "Team 2", the players the seat
// names. g_ScoringMethod is kept.
void ResetMatch();

// The header tags with their value in g_LinTagValue.
void ParseLinVgTag();
void ParseLinPnTag();
void ParseLinRsTag();
void ParseLinMpTag();
void ParseLinBnTag();
void ParseLinPwTag();
// After a script run that read a vg tag; changes nothing visible.
void AfterMatchLoad(int loaded);
// Loads "flags\<team>.bmp" of both teams (only in a run that may reach outside the script);
// a name that holds a separator or ".." loads nothing.
void LoadTeamFlags();

// A board mark of a match file: "O" or "C" and the board number set the room and board shown.
void MarkMatchBoard(const char* id);
// -1 after an open room's board mark, 1 once an it tag was met: the open room's nt texts
// after an it belong to the other room.
extern int g_RoomTextMarker;
// 1 when the room rule of a match file skips this nt or it tag.
int MatchRoomSkipsText(int tag);

// Opens a board of the loaded match in a room (ROOM_OPEN, ROOM_CLOSED): the script is
// replayed to its board mark, and the other room's auction is read. Returns 1 when the board
// was found; 0 after "Deal record not found.".
int OpenMatchBoard(int room, int board);
// Reads the auction of the board in the room from the script text into g_OtherRoomAuction,
// starting at the dealer's column of the board (by its printed number when given).
void ReadOtherRoomAuction(int room, int board);
// Puts a call (level 0 for pass, double and redouble) into the other room's auction cell at
// g_OtherRoomRow and g_OtherRoomColumn and moves on a cell, emptying the cell after it; past
// the last row nothing is put.
void PutOtherRoomCall(int level, int strain);

// In a loaded match file not scored as pairs, scores the board shown (ScoreMatchBoard). The
// table view's scoreMatchBoard: after the board's last card and when it is passed out.
void ScoreShownMatchBoard();
// The tricks the declarer took in the room shown for the board shown, by the match's
// results; -1 when unknown. The table view's roomTricksTaken.
int ShownRoomTricksTaken();

// The board index (board - g_FirstBoard) of a board, -1 when the match does not hold it.
int MatchBoardIndex(int board);
// The number that gives a board's vulnerability and dealer: its printed number when the match
// gives one, else the board itself.
int MatchVulnerabilityBoard(int board);

// This file's globals back to their values at program start (a fresh program): no match
// read, no names, no flags (their pictures are the layer's to free).
void ResetTeamMatchState();
