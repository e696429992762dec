// Recorded team matches: the match data and its header tags, the team flags, the boards of
// either room and the other room's auction. The header parsers read a value as fields
// separated by ","; a field longer than its limit is cut there and the rest of it skipped,
// a board outside the match's MATCH_BOARDS is not stored, and the end of the value ends the
// parse with what was read so far kept.
#include "lessons/team_match.h"

#include "lessons/books.h"
#include "lessons/lin_format.h"
#include "lessons/lessons_view.h"
#include "lessons/links.h"
#include "lessons/match_scoring.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "model/scoring.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"

#include <cstdio>
#include <cstring>

int g_MatchHeaderFlag = 0;
char g_EventName[EVENT_NAME_SIZE];
char g_SegmentName[SEGMENT_NAME_SIZE];
int g_ScoringMethod = SCORING_IMPS;
int g_PairsScoring = 0;
int g_FirstBoard = 1;
int g_LastBoard = MATCH_BOARDS;
char g_TeamName[2][TEAM_NAME_SIZE];
int g_CarryOver[2];
char g_PlayerName[2][5][PLAYER_NAME_SIZE];
int g_PlayerNamesGiven = 0;
int g_BoardNumber[MATCH_BOARDS];
char g_BoardMpText[MATCH_BOARDS][2][BOARD_MP_TEXT_SIZE];
char g_BoardPlayerName[2][MATCH_BOARDS][5][BOARD_PLAYER_NAME_SIZE];
RoomResult g_RoomResults[2][MATCH_BOARDS];
int g_BoardResult[MATCH_BOARDS];
int g_Room = ROOM_OPEN;
int g_Board = 1;
AuctionCell g_OtherRoomAuction[AUCTION_ROUNDS + 1][5];
int g_OtherRoomRow = 1;
int g_OtherRoomColumn = 4;
int g_OtherRoomLastRow = 1;
char g_TeamFlagName[2][TEAM_NAME_SIZE + 12];
plat::Bitmap g_TeamFlag[2];
int g_RoomTextMarker = -1;

// The field limits of the header tags, in characters.
constexpr int NUMBER_FIELD_SIZE = 10;      // vg's first and last board
constexpr int CARRY_OVER_FIELD_SIZE = 30;
constexpr int BOARD_NUMBER_FIELD_SIZE = 9; // bn
constexpr int OTHER_ROOM_VALUE_LOOKED_AT = 90;
// A qx id "O" or "C" and a board number above this is no board of a match.
constexpr int BOARD_NUMBER_MAX = 9999;

// The seat names of the interface language; English before the language tables are read.
static const char* SeatName(int seat)
{
    static const char* const ENGLISH[5] = {"", "South", "West", "North", "East"};
    return g_SeatName[seat][0] != 0 ? g_SeatName[seat] : ENGLISH[seat];
}

static void CopyName(char* out, int size, const char* text)
{
    std::snprintf(out, static_cast<std::size_t>(size), "%s", text);
}

// ---- the field reader ----

// Reads the next field of the value at v into out (at most size - 1 characters; the rest of a
// longer field is skipped). Returns 1 when a "," ended the field (more may follow), 0 when
// the value ended it.
static int ReadField(const char*& v, char* out, int size)
{
    int n = 0;
    while (*v != 0 && *v != ',') {
        if (n < size - 1)
            out[n++] = *v;
        v++;
    }
    out[n] = 0;
    if (*v != ',')
        return 0;
    v++;
    return 1;
}

// The leading decimal number of a field (an optional sign, then digits), saturated far
// below int's range so that no sum of two of them overflows.
static int FieldNumber(const char* field)
{
    return LinValueNumber(field);
}

// ---- resets ----

static void ResetPlayerNames()
{
    for (int room = 0; room < 2; room++)
        for (int seat = 1; seat <= 4; seat++)
            CopyName(g_PlayerName[room][seat], PLAYER_NAME_SIZE, SeatName(seat));
}

void ResetMatch()
{
    if (g_BookOpen)
        CloseBook(0);
    g_FirstBoard = 1;
    g_LastBoard = MATCH_BOARDS;
    g_Board = 1;
    g_RecordedCallCount = 0;
    g_RecordedCallIndex = 0;
    g_RecordedPlay[0] = 0;
    g_RecordedPlay[1] = 0;
    g_RecordedPlayIndex = 0;
    g_ClaimedTricks = -1;
    g_PairsScoring = 0;
    g_SelRank = RANK_NONE;
    g_VulNotGiven = 0;
    CopyName(g_EventName, EVENT_NAME_SIZE, "Untitled match");
    CopyName(g_SegmentName, SEGMENT_NAME_SIZE, "Untitled segment");
    CopyName(g_TeamName[0], TEAM_NAME_SIZE, "Team 1");
    CopyName(g_TeamName[1], TEAM_NAME_SIZE, "Team 2");
    g_CarryOver[0] = 0;
    g_CarryOver[1] = 0;
    ResetPlayerNames();
    for (int b = 0; b < MATCH_BOARDS; b++) {
        g_RoomResults[0][b] = RoomResult{};
        g_RoomResults[1][b] = RoomResult{};
        g_BoardNumber[b] = 0;
        g_BoardResult[b] = 0;
        g_BoardMpText[b][0][0] = 0;
        g_BoardMpText[b][1][0] = 0;
        for (int seat = 0; seat <= 4; seat++) {
            g_BoardPlayerName[0][b][seat][0] = 0;
            g_BoardPlayerName[1][b][seat][0] = 0;
        }
    }
}

// ---- vg ----

// The scoring letter: I IMPs, B board-a-match, P IMPs scored as pairs; another letter keeps
// the method. The rest of the field is passed over with it.
static void TakeScoringLetter(const char* field)
{
    char c = UpperAscii(field[0]);
    if (c == 'I') {
        g_ScoringMethod = SCORING_IMPS;
    } else if (c == 'B') {
        g_ScoringMethod = SCORING_BAM;
    } else if (c == 'P') {
        g_ScoringMethod = SCORING_IMPS;
        g_PairsScoring = 1;
    }
}

// The board range, cut to the match's MATCH_BOARDS boards: the boards past them are shown
// when the script has them, but not scored.
static void SetBoardRange(int first, int last)
{
    g_FirstBoard = first;
    long long lastKept = static_cast<long long>(first) + MATCH_BOARDS - 1;
    g_LastBoard = last > lastKept ? static_cast<int>(lastKept) : last;
}

void ParseLinVgTag()
{
    ResetMatch();
    g_MatchHeaderFlag = 0;
    const char* v = g_LinTagValue;
    char field[CARRY_OVER_FIELD_SIZE + 1];
    int more = ReadField(v, g_EventName, EVENT_NAME_SIZE);
    if (g_EventName[0] == '!')
        g_MatchHeaderFlag = 1;
    if (more)
        more = ReadField(v, g_SegmentName, SEGMENT_NAME_SIZE);
    if (more) {
        more = ReadField(v, field, 2);
        TakeScoringLetter(field);
    }
    int first = g_FirstBoard, last = g_LastBoard;
    if (more) {
        more = ReadField(v, field, NUMBER_FIELD_SIZE + 1);
        first = FieldNumber(field);
        SetBoardRange(first, last);
    }
    if (more) {
        more = ReadField(v, field, NUMBER_FIELD_SIZE + 1);
        last = FieldNumber(field);
        SetBoardRange(first, last);
    }
    if (more)
        more = ReadField(v, g_TeamName[0], TEAM_NAME_SIZE);
    if (more) {
        more = ReadField(v, field, CARRY_OVER_FIELD_SIZE + 1);
        g_CarryOver[0] = FieldNumber(field);
    }
    if (more)
        more = ReadField(v, g_TeamName[1], TEAM_NAME_SIZE);
    // The ninth field may end the value; a value that ends before it leaves the match
    // unloaded.
    if (!more)
        return;
    ReadField(v, field, CARRY_OVER_FIELD_SIZE + 1);
    g_CarryOver[1] = FieldNumber(field);
    LoadTeamFlags();
    g_PictureName[0] = 0;
    g_MatchFileLoaded = 1;
}

// ---- the team flags ----

// A team name becomes part of a path: one plain component, never a way out of "flags".
static bool FlagNameIsPlain(const char* name)
{
    if (name[0] == 0 || std::strstr(name, "..") != nullptr)
        return false;
    for (const char* c = name; *c != 0; c++)
        if (*c == '\\' || *c == '/' || *c == ':' || static_cast<unsigned char>(*c) < ' ')
            return false;
    return true;
}

void LoadTeamFlags()
{
    for (int team = 0; team < 2; team++) {
        char name[sizeof g_TeamFlagName[team]] = {};
        if (FlagNameIsPlain(g_TeamName[team]))
            std::snprintf(name, sizeof name, "flags\\%s.bmp", g_TeamName[team]);
        // A replay reads the same header again: a flag already loaded is kept.
        if (std::strcmp(name, g_TeamFlagName[team]) == 0 && (name[0] == 0 || g_TeamFlag[team].id != 0))
            continue;
        if (g_ReplayMode == REPLAY_SILENT || !g_PerformEffects)
            continue;
        if (g_TeamFlag[team].id != 0)
            plat::Delete(g_TeamFlag[team]);
        g_TeamFlag[team] = name[0] != 0 ? plat::LoadBitmapFile(name) : plat::Bitmap{};
        CopyName(g_TeamFlagName[team], static_cast<int>(sizeof g_TeamFlagName[team]), name);
    }
}

// ---- pn, mp, bn, pw ----

void ParseLinPnTag()
{
    const char* v = g_LinTagValue;
    if (*v == 0) {
        g_PlayerNamesGiven = 0;
        return;
    }
    g_PlayerNamesGiven = 1;
    if (!g_MatchFileLoaded && !g_MatchHeaderFlag)
        for (auto& room : g_PlayerName)
            for (char* name : room)
                name[0] = 0;
    for (int i = 0; i < 8; i++) {
        int more = ReadField(v, g_PlayerName[i / 4][i % 4 + 1], PLAYER_NAME_SIZE);
        if (!more)
            break;
    }
}

// The number of boards the header tags fill: the range, at most MATCH_BOARDS, none when the
// range runs backwards.
static int BoardsInRange()
{
    long long n = static_cast<long long>(g_LastBoard) - g_FirstBoard + 1;
    if (n < 0)
        return 0;
    return n > MATCH_BOARDS ? MATCH_BOARDS : static_cast<int>(n);
}

void ParseLinMpTag()
{
    const char* v = g_LinTagValue;
    int boards = BoardsInRange();
    for (int b = 0; b < boards && *v != 0; b++)
        for (int room = 0; room < 2; room++)
            if (!ReadField(v, g_BoardMpText[b][room], BOARD_MP_TEXT_SIZE))
                return;
}

void ParseLinBnTag()
{
    const char* v = g_LinTagValue;
    char field[BOARD_NUMBER_FIELD_SIZE + 1];
    int boards = BoardsInRange();
    for (int b = 0; b < boards && *v != 0; b++) {
        int more = ReadField(v, field, BOARD_NUMBER_FIELD_SIZE + 1);
        int n = FieldNumber(field);
        g_BoardNumber[b] = n > 0 ? n : 0;
        if (!more)
            return;
    }
}

void ParseLinPwTag()
{
    const char* v = g_LinTagValue;
    int room = ROOM_OPEN;
    if (*v == '~') {
        room = ROOM_CLOSED;
        v++;
    }
    int boards = BoardsInRange();
    for (int b = 0; b < boards; b++) {
        for (int seat = 1; seat <= 4; seat++) {
            char* name = g_BoardPlayerName[room][b][seat];
            int more = ReadField(v, name, BOARD_PLAYER_NAME_SIZE);
            if (name[0] == 0 && b > 0)
                CopyName(name, BOARD_PLAYER_NAME_SIZE, g_BoardPlayerName[room][b - 1][seat]);
            if (!more)
                return;
        }
    }
}

// ---- rs ----

// A count after "+" or "-": digits, saturated at 99 (a board has 13 tricks; more is junk that
// the scorer's limits absorb).
static int TrickCount(const char* s)
{
    int n = 0;
    for (; *s >= '0' && *s <= '9'; s++)
        if (n < 99)
            n = n * 10 + (*s - '0');
    return n > 99 ? 99 : n;
}

// One room's entry, as "4SN=", "3NWX+1", "6HSXX-2", "P" or empty.
static RoomResult ParseRoomResult(const char* e)
{
    RoomResult r;
    if (e[0] == 'P') {
        r.tricksNeeded = 0;
        r.tricksTaken = 0;
        return r;
    }
    if (e[0] < '1' || e[0] > '7')
        return r;                          // empty, or no result this program can read
    r.tricksNeeded = e[0] - '0' + 6;
    const char* c = e + 1;
    static const char STRAINS[] = "NSHDC";
    static const char DECLARERS[] = " SWNE";
    if (*c != 0) {
        const char* s = std::strchr(STRAINS, *c);
        if (s != nullptr)
            r.strain = static_cast<int>(s - STRAINS);
        c++;
    }
    if (*c != 0) {
        const char* d = *c != ' ' ? std::strchr(DECLARERS, *c) : nullptr;
        if (d != nullptr)
            r.declarer = static_cast<int>(d - DECLARERS);
        c++;
    }
    if (UpperAscii(*c) == 'X') {
        c++;
        r.doubling = DOUBLED;
        if (UpperAscii(*c) == 'X') {
            c++;
            r.doubling = REDOUBLED;
        }
    }
    if (*c == 0)
        return r;                          // the contract without its result
    if (*c == '+')
        r.tricksTaken = r.tricksNeeded + TrickCount(c + 1);
    else if (*c == '-')
        r.tricksTaken = r.tricksNeeded - TrickCount(c + 1);
    else
        r.tricksTaken = r.tricksNeeded;    // "=" or any other character: made exactly
    if (r.tricksTaken < 0)
        r.tricksTaken = 0;
    return r;
}

void ParseLinRsTag()
{
    const char* v = g_LinTagValue;
    // An entry is a contract and its result: a few characters; a longer one is junk, cut.
    char entry[16];
    int boards = BoardsInRange();
    for (int b = 0; b < boards && *v != 0; b++) {
        int more = 1;
        for (int room = 0; room < 2 && more; room++) {
            more = ReadField(v, entry, static_cast<int>(sizeof entry));
            g_RoomResults[room][b] = ParseRoomResult(entry);
        }
        ScoreMatchBoard(b);
        if (!more)
            return;
    }
}

void AfterMatchLoad(int) {}

// ---- the boards ----

int MatchBoardIndex(int board)
{
    long long b = static_cast<long long>(board) - g_FirstBoard;
    if (b < 0 || b >= MATCH_BOARDS || board > g_LastBoard)
        return -1;
    return static_cast<int>(b);
}

int MatchVulnerabilityBoard(int board)
{
    int b = MatchBoardIndex(board);
    if (g_MatchFileLoaded && b >= 0 && g_BoardNumber[b] > 0)
        return g_BoardNumber[b];
    return board;
}

void MarkMatchBoard(const char* id)
{
    if (!g_MatchFileLoaded || id[0] == 0)
        return;
    char room = UpperAscii(id[0]);
    if (room != 'O' && room != 'C')
        return;
    g_Room = room == 'O' ? ROOM_OPEN : ROOM_CLOSED;
    if (g_Room == ROOM_OPEN)
        g_RoomTextMarker = -1;
    int n = LinValueNumber(id + 1);
    if (n >= 1 && n <= BOARD_NUMBER_MAX)
        g_Board = n;
}

int MatchRoomSkipsText(int tag)
{
    if (!g_MatchFileLoaded || g_PairsScoring)
        return 0;
    if (tag == TAG_IT) {
        g_RoomTextMarker = 1;
        return g_Room == ROOM_CLOSED ? 1 : 0;
    }
    return tag == TAG_NT && g_RoomTextMarker == 1 && g_Room == ROOM_OPEN ? 1 : 0;
}

static void MakeBoardKey(int room, int board, char* key, int size)
{
    std::snprintf(key, static_cast<std::size_t>(size), "%c%d", room == ROOM_OPEN ? 'O' : 'C', board);
}

int OpenMatchBoard(int room, int board)
{
    room = room == ROOM_CLOSED ? ROOM_CLOSED : ROOM_OPEN;
    g_Room = room;
    g_Board = board;
    char key[LINK_KEY_SIZE];
    MakeBoardKey(room, board, key, LINK_KEY_SIZE);
    if (PlayToBoardMark(key) != 1)
        return 0;
    ReadOtherRoomAuction(1 - room, board);
    ViewMatchBoardOpened();
    return 1;
}

// ---- the other room's auction ----

static void ClearOtherRoomAuction(int board)
{
    for (auto& round : g_OtherRoomAuction)
        for (AuctionCell& cell : round)
            cell = AuctionCell{};
    g_OtherRoomRow = 1;
    g_OtherRoomColumn = ColumnOfSeat(BoardConditionsOf(MatchVulnerabilityBoard(board)).dealer);
    g_OtherRoomLastRow = 1;
}

void PutOtherRoomCall(int level, int strain)
{
    if (g_OtherRoomRow < 1 || g_OtherRoomRow > AUCTION_ROUNDS)
        return;
    g_OtherRoomAuction[g_OtherRoomRow][g_OtherRoomColumn] = AuctionCell{level, strain};
    g_OtherRoomLastRow = g_OtherRoomRow;
    if (++g_OtherRoomColumn > 4) {
        g_OtherRoomColumn = 1;
        g_OtherRoomRow++;
    }
    if (g_OtherRoomRow <= AUCTION_ROUNDS)
        g_OtherRoomAuction[g_OtherRoomRow][g_OtherRoomColumn] = AuctionCell{};
}

// One mb value of the other room: its first character is the call.
static void TakeOtherRoomCall(const char* v, int n)
{
    if (n <= 0)
        return;
    char c = UpperAscii(v[0]);
    if (c == 'P')
        PutOtherRoomCall(0, CALL_PASS);
    else if (c == 'D')
        PutOtherRoomCall(0, CALL_DOUBLE);
    else if (c == 'R')
        PutOtherRoomCall(0, CALL_REDOUBLE);
    else if (c >= '1' && c <= '7' && n >= 2 && StrainOfLetter(v[1]) >= 0)
        PutOtherRoomCall(c - '0', StrainOfLetter(v[1]));
}

// Whether a qx value, up to its first ",", is the key (case ignored).
static bool BoardMarkIs(const char* v, int n, const char* key)
{
    int i = 0;
    for (; i < n && v[i] != ','; i++)
        if (key[i] == 0 || UpperAscii(v[i]) != key[i])
            return false;
    return key[i] == 0;
}

void ReadOtherRoomAuction(int room, int board)
{
    char key[LINK_KEY_SIZE];
    MakeBoardKey(room, board, key, LINK_KEY_SIZE);
    ClearOtherRoomAuction(board);
    bool inBoard = false;
    LinPair pair;
    for (int pos = 0; pos < g_TextLength;) {
        int r = ReadLinPair(g_TextBuf, pos, g_TextLength, pair);
        if (r == 0)
            break;
        if (r < 0) {
            // No tag: read on after its bar.
            pos = pair.nameStart + 1 > pos ? pair.nameStart + 1 : pos + 1;
            continue;
        }
        pos = pair.next;
        const char* v = g_TextBuf + pair.valueStart;
        int n = pair.valueLength < OTHER_ROOM_VALUE_LOOKED_AT ? pair.valueLength : OTHER_ROOM_VALUE_LOOKED_AT;
        if (pair.tag == TAG_QX) {
            if (inBoard)
                break;
            inBoard = BoardMarkIs(v, n, key);
        } else if (inBoard && pair.tag == TAG_MB) {
            TakeOtherRoomCall(v, n);
        }
    }
}

// ---- the match events of the play ----

void ScoreShownMatchBoard()
{
    if (g_DocMode != DOC_MOVIE || !g_MatchFileLoaded || g_PairsScoring)
        return;
    int b = MatchBoardIndex(g_Board);
    if (b >= 0)
        ScoreMatchBoard(b);
}

int ShownRoomTricksTaken()
{
    int b = MatchBoardIndex(g_Board);
    if (!g_MatchFileLoaded || b < 0)
        return -1;
    return g_RoomResults[g_Room == ROOM_CLOSED ? 1 : 0][b].tricksTaken;
}

// ---- the reset ----

void ResetTeamMatchState()
{
    g_MatchHeaderFlag = 0;
    g_EventName[0] = 0;
    g_SegmentName[0] = 0;
    g_ScoringMethod = SCORING_IMPS;
    g_PairsScoring = 0;
    g_FirstBoard = 1;
    g_LastBoard = MATCH_BOARDS;
    std::memset(g_TeamName, 0, sizeof g_TeamName);
    g_CarryOver[0] = g_CarryOver[1] = 0;
    std::memset(g_PlayerName, 0, sizeof g_PlayerName);
    g_PlayerNamesGiven = 0;
    std::memset(g_BoardNumber, 0, sizeof g_BoardNumber);
    std::memset(g_BoardMpText, 0, sizeof g_BoardMpText);
    std::memset(g_BoardPlayerName, 0, sizeof g_BoardPlayerName);
    for (auto& room : g_RoomResults)
        for (RoomResult& r : room)
            r = RoomResult{};
    std::memset(g_BoardResult, 0, sizeof g_BoardResult);
    g_Room = ROOM_OPEN;
    g_Board = 1;
    for (auto& row : g_OtherRoomAuction)
        for (AuctionCell& e : row)
            e = AuctionCell{};
    g_OtherRoomRow = 1;
    g_OtherRoomColumn = 4;
    g_OtherRoomLastRow = 1;
    std::memset(g_TeamFlagName, 0, sizeof g_TeamFlagName);
    g_TeamFlag[0] = plat::Bitmap{};
    g_TeamFlag[1] = plat::Bitmap{};
    g_RoomTextMarker = -1;
}
