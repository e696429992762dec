// The user's profile, the colour file, the last-session record and the hand-type list,
// read and written byte for byte in their stored layouts.

#include "shell/user_files.h"

#include "window/table_colours.h"
#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "model/document_opener.h"
#include "model/model_state.h"
#include "window/deal_window.h"
#include "window/window_state.h"

#include "platform/system.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>

static const char PROFILE_PREFIX[] = "profiles\\nprofile.";
static const char COLOR_FILE[] = "profiles\\ncolor";
static const char LASTFILE_READ[] = "LASTFILE";
static const char LASTFILE_WRITE[] = "lastfile";
static const char HTYPES_FILE[] = "HTYPES.";
constexpr int END_OF_LIST = 26;   // Ctrl+Z ends the hand-type list

int ProfilePath(const char* userId, char* out, int size)
{
    int n = int(std::strlen(userId));
    if (n == 0 || n > 15)
        return 0;
    for (int i = 0; i < n; ++i) {
        char c = userId[i];
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!ok)
            return 0;
    }
    std::snprintf(out, size, "%s%s", PROFILE_PREFIX, userId);
    return 1;
}

// ---- writing ----

static void PutBiased(plat::File& f, int v) { plat::PutByte(f, v + BIAS); }

// Two bytes hold hundreds and units: the high byte's 255 makes 25,599 the most a pair can
// hold, and a larger value is stored as that, never wrapped round to a small one.
constexpr int BASE100_PAIR_MAX = 255 * 100 + 99;

static void PutBase100(plat::File& f, int v)
{
    v = v < 0 ? 0 : (v > BASE100_PAIR_MAX ? BASE100_PAIR_MAX : v);
    plat::PutByte(f, v / 100);
    plat::PutByte(f, v % 100);
}

static void PutCoordinate(plat::File& f, int v)
{
    plat::PutByte(f, v / 50 + 50);
    plat::PutByte(f, v % 50 + 50);
}

void WriteColorBlock(plat::File& f)
{
    for (int slot : g_ColorBlockOrder) {
        plat::Colour c = TableColour(slot);
        plat::PutByte(f, c.r);
        plat::PutByte(f, c.g);
        plat::PutByte(f, c.b);
    }
}

void SaveUserProfile()
{
    char path[64];
    if (!ProfilePath(g_UserId, path, sizeof path))
        return;
    plat::File f;
    if (!plat::OpenWrite(f, path))
        return;
    plat::PutByte(f, PROFILE_TAG);
    plat::PutByte(f, g_CardPictures + 110);
    PutBiased(f, g_ConfirmTrickEnd);
    PutBiased(f, g_ShowPlayedCards);
    PutBase100(f, g_Speed);
    plat::PutByte(f, g_Level);
    plat::PutByte(f, g_SeriesLetter);
    PutBase100(f, g_DealNumber);
    for (int v : g_SavedWindowRect)
        PutCoordinate(f, v);
    plat::PutByte(f, 0);  // maximised: nothing ever sets it
    WriteColorBlock(f);
    PutBiased(f, g_AnnotateCards);
    PutBiased(f, g_BigDeal);
    PutBiased(f, g_Sound);
    PutBiased(f, g_CountWindowOn);
    PutBiased(f, g_FontChoice);
    PutBiased(f, g_AnimateCards);
    PutBiased(f, g_FancyDeck);
    PutBiased(f, g_AnimationDelay);
    PutBiased(f, g_AutoplaySingletons);
    PutBiased(f, g_PlayerAtBottom);
    PutBiased(f, g_AnimateMessages);
    PutBiased(f, g_ShowOption);
    PutBiased(f, g_FlashOption);
    plat::Close(f);  // commits by rename; a failure leaves the old profile
}

// ---- reading ----

// The profile's bytes as read; a missing byte is -1 and leaves its field unchanged.
struct ProfileBytes {
    int b[PROFILE_SIZE];
    int count = 0;
};

static int Biased(const ProfileBytes& p, int at, int current)
{
    return p.b[at] < 0 ? current : p.b[at] - BIAS;
}

// A switch of the toolbar flips between 1 and -1; any other stored value would leave it
// stuck, so it reads as off.
static int Toggle(const ProfileBytes& p, int at, int current)
{
    if (p.b[at] < 0)
        return current;
    return p.b[at] - BIAS == 1 ? 1 : -1;
}

static int Base100(const ProfileBytes& p, int at, int current)
{
    if (p.b[at] < 0 || p.b[at + 1] < 0)
        return current;
    return p.b[at] * 100 + p.b[at + 1];
}

static int Coordinate(const ProfileBytes& p, int at, int current)
{
    if (p.b[at] < 0 || p.b[at + 1] < 0)
        return current;
    return (p.b[at] - 50) * 50 + (p.b[at + 1] - 50);
}

static int InRange(int v, int lo, int hi, int otherwise)
{
    return v >= lo && v <= hi ? v : otherwise;
}

static void ApplyColourBytes(const int* bytes, int available)
{
    for (int i = 0; i < COLOR_SLOTS; ++i) {
        const int* t = bytes + 3 * i;
        if (3 * i + 2 >= available || t[0] < 0 || t[1] < 0 || t[2] < 0)
            break;  // a short block keeps the current colours from here on
        SetTableColour(g_ColorBlockOrder[i], plat::Rgb(t[0], t[1], t[2]));
    }
    RemakeTableBrushes();
    if (g_hDealWnd.id)
        InvalidateDealWnd(0);
}

static void ApplyWindowRect(const ProfileBytes& p)
{
    int rect[4];
    for (int i = 0; i < 4; ++i)
        rect[i] = Coordinate(p, 10 + 2 * i, g_SavedWindowRect[i]);
    plat::Size screen = plat::ScreenSize();
    // The title bar must stay reachable: a window wholly off any edge comes back at 0.
    if (rect[0] > screen.width || rect[0] + DEAL_WND_WIDTH / 4 < 0)
        rect[0] = 0;
    if (rect[1] > screen.height || rect[1] < 0)
        rect[1] = 0;
    std::memcpy(g_SavedWindowRect, rect, sizeof rect);
}

static void ApplyFontChoice(const ProfileBytes& p)
{
    if (p.b[50] < 0)
        return;
    int v = p.b[50] - BIAS;
    g_FontChoice = (v == -1 || v == 1 || v == 2) ? v : 1;
    std::strcpy(g_FontFace, g_FontChoice == 1 ? "Times New Roman" : g_FontChoice == 2 ? "Verdana" : "Arial");
}

static void ApplyProfile(const ProfileBytes& p)
{
    if (p.b[1] >= 0) {
        int v = p.b[1] - BIAS;
        if (v > 1)
            v -= 10;
        g_CardPictures = InRange(v, -1, 1, 1);
    }
    g_ConfirmTrickEnd = Toggle(p, 2, g_ConfirmTrickEnd);
    g_ShowPlayedCards = Toggle(p, 3, g_ShowPlayedCards);
    g_Speed = Base100(p, 4, g_Speed);
    if (p.b[6] >= 0)
        g_Level = p.b[6];
    if (p.b[7] >= 0)
        g_SeriesLetter = p.b[7];
    g_DealNumber = Base100(p, 8, g_DealNumber);
    ApplyWindowRect(p);
    ApplyColourBytes(p.b + 19, p.count - 19);
    g_AnnotateCards = Toggle(p, 46, g_AnnotateCards);
    g_BigDeal = -1;
    g_Sound = Toggle(p, 48, g_Sound);
    if (g_CountWindowOn != 1)
        g_CountWindowOn = -1;
    ApplyFontChoice(p);
    if (p.b[51] >= 0)
        g_AnimateCards = p.b[51] - BIAS >= 1 ? 1 : 0;
    if (p.b[52] >= 0)
        g_FancyDeck = p.b[52] - BIAS >= 1 ? 1 : 0;
    if (p.b[53] >= 0)
        g_AnimationDelay = InRange(p.b[53] - BIAS, 0, 25, 0);
    if (p.b[54] >= 0)
        g_AutoplaySingletons = InRange(p.b[54] - BIAS, 0, 1, 0);
    if (p.b[55] >= 0)
        g_PlayerAtBottom = InRange(p.b[55] - BIAS, 0, 2, 0);
    if (p.b[56] >= 0)
        g_AnimateMessages = InRange(p.b[56] - BIAS, 0, 1, 1);
    if (p.b[57] >= 0)
        g_ShowOption = Biased(p, 57, 0) < 0 ? 0 : p.b[57] - BIAS;
    if (p.b[58] >= 0)
        g_FlashOption = Biased(p, 58, 0) < 0 ? 0 : p.b[58] - BIAS;
}

void LoadUserProfile()
{
    char path[64];
    if (!ProfilePath(g_UserId, path, sizeof path))
        return;
    plat::File f;
    if (!plat::OpenRead(f, path))
        return;
    ProfileBytes p;
    for (int& b : p.b) {
        b = plat::GetByte(f);
        if (b >= 0)
            ++p.count;
    }
    plat::Close(f);
    // A file that is not a profile is ignored whole; the next shutdown writes a sound one.
    if (p.b[0] != PROFILE_TAG)
        return;
    ApplyProfile(p);
}

void ReadColorBlock(plat::File& f)
{
    if (f.mode != plat::FileMode::Reading)
        return;
    int bytes[COLOR_BLOCK_SIZE];
    int count = 0;
    for (int& b : bytes) {
        b = plat::GetByte(f);
        if (b >= 0)
            ++count;
    }
    ApplyColourBytes(bytes, count);
}

void LoadColorFile()
{
    plat::File f;
    if (!plat::OpenRead(f, COLOR_FILE)) {
        // Without the file "Restore defaults" still restores: the built-in colours.
        SetDefaultTableColours();
        if (g_hDealWnd.id)
            InvalidateDealWnd(0);
        return;
    }
    ReadColorBlock(f);
    plat::Close(f);
}

// Reads one "code,description" line. Returns 1 for a line, 0 at the end of the list.
static int ReadHandTypeLine(plat::File& f, char* code, char* text)
{
    int c = plat::GetByte(f);
    if (c < 0 || c == END_OF_LIST)
        return 0;
    int n = 0;
    while (c != ',') {
        if (c < 0 || c == '\r' || c == '\n')
            return 0;  // a code without its description: the list ends here
        if (n < HAND_TYPE_CODE_LEN)
            code[n++] = char(c);
        c = plat::GetByte(f);
    }
    code[n] = 0;
    n = 0;
    for (c = plat::GetByte(f); c >= 0 && c != '\r' && c != '\n'; c = plat::GetByte(f)) {
        if (n < HAND_TYPE_TEXT_LEN)
            text[n++] = char(c);
    }
    text[n] = 0;
    if (c == '\r') {
        // CR LF is the stored line end; a lone CR also ends the line.
        long at = plat::Tell(f);
        if (plat::GetByte(f) != '\n' && at >= 0)
            plat::Seek(f, at);
    }
    return 1;
}

void LoadHandTypes()
{
    g_HandTypeLast = -1;
    plat::File f;
    if (!plat::OpenRead(f, HTYPES_FILE))
        return;
    for (int i = 0; i < HAND_TYPE_MAX; ++i) {
        if (!ReadHandTypeLine(f, g_HandTypeCode[i], g_HandTypeText[i]))
            break;
        g_HandTypeLast = i;
    }
    plat::Close(f);
}

// ---- the last-session record ----

int WriteLastFileRecord(const char* folder, int entry, int page, int position)
{
    char name[LASTFILE_NAME_MAX];
    int n = std::snprintf(name, sizeof name, "%s.bok", folder);
    if (n < 0 || n >= int(sizeof name))
        return -1;
    if (entry < 0 || entry > 255) {
        entry = 0;
        page = -1;
    }
    plat::File f;
    if (!plat::OpenWrite(f, LASTFILE_WRITE))
        return -1;
    plat::WriteText(f, name);
    plat::PutByte(f, 0);
    plat::PutByte(f, entry);
    int stored = page < 0 ? 0 : page + 1;
    PutBase100(f, stored);
    plat::PutByte(f, LASTFILE_NO_QUESTION);
    PutBase100(f, position < 0 ? 0 : position);
    return plat::Close(f) ? 1 : -1;
}

static int ReadPair(plat::File& f)
{
    int hi = plat::GetByte(f);
    int lo = plat::GetByte(f);
    return hi < 0 || lo < 0 ? -1 : hi * 100 + lo;
}

static int ReadRecordBody(plat::File& f, LastFileRecord& rec)
{
    int n = 0;
    for (;;) {
        int c = plat::GetByte(f);
        if (c < 0 || n >= LASTFILE_NAME_MAX)
            return -1;  // no 0 byte within the name's room: not a record
        if (c == 0)
            break;
        rec.name[n++] = char(c);
    }
    rec.name[n] = 0;
    if (n > 0 && rec.name[n - 1] == LASTFILE_SHORT_MARK) {
        rec.name[n - 1] = 0;
        rec.shortForm = 1;
        rec.board = plat::GetByte(f);
        rec.selection = plat::GetByte(f);
        return rec.board < 0 || rec.selection < 0 ? -1 : 1;
    }
    rec.entry = plat::GetByte(f);
    int page = ReadPair(f);
    int question = plat::GetByte(f);
    int position = ReadPair(f);
    if (rec.entry < 0 || page < 0 || question < 0 || position < 0)
        return -1;
    rec.page = page - 1;
    rec.question = question - 10;
    rec.position = position;
    return 1;
}

int ReadLastFileRecord(LastFileRecord& rec)
{
    rec = LastFileRecord{};
    plat::File f;
    if (!plat::OpenRead(f, LASTFILE_READ))
        return 0;
    int result = ReadRecordBody(f, rec);
    plat::Close(f);
    plat::RemoveFile(LASTFILE_READ);
    return result;
}

// ---- the start road ----

static const char START_BOOK[] = "BOOKS\\BOOK.LIN";
// A restore steps forward at most this far past the stored position; a record that no
// longer matches its script cannot hold the start.
constexpr int RESTORE_EXTRA_STEPS = 1000;

static void OpenStartBook()
{
    std::snprintf(g_DocPath, sizeof g_DocPath, "%s", START_BOOK);
    g_ArchiveOffset = -1;
    OpenDocument();
    if (g_DocMode == DOC_BOOK)
        g_BookOpen = 1;
}

static void ShowTheDealWindow()
{
    g_Restoring = 0;
    if (g_hDealWnd.id)
        plat::Show(g_hDealWnd, plat::ShowMode::Normal);
}

static bool ReachedTarget(int page, int position)
{
    return g_CurrentPage >= page && g_MovieStep >= position;
}

// Steps the reopened script silently to the stored page and position; stops at the first
// step that makes no progress.
static void StepToTarget(int page, int position)
{
    int saved = g_ReplayMode;
    g_ReplayMode = REPLAY_SILENT;
    for (int n = 0; n < position + RESTORE_EXTRA_STEPS; ++n) {
        if (g_DocMode != DOC_MOVIE || ReachedTarget(page, position))
            break;
        int before = g_MovieStep, beforePage = g_CurrentPage;
        StepForward();
        if (g_MovieStep == before && g_CurrentPage == beforePage)
            break;
    }
    g_ReplayMode = saved;
}

void RestoreLastSession()
{
    LastFileRecord rec;
    int found = ReadLastFileRecord(rec);
    g_BookEntry = -1;
    g_Restoring = 1;
    OpenStartBook();
    if (found != 1 || rec.shortForm) {
        // No sound record: the contents (or the book's start file at a fresh start).
        g_BookStartFlag = 1;
        g_BookEntry = found == 1 ? 0 : -1;
        ShowBookContents();
        ShowTheDealWindow();
        return;
    }
    if (rec.entry >= g_BookEntryCount || rec.page < 0) {
        g_BookEntry = rec.entry < g_BookEntryCount ? rec.entry : -1;
        g_BookStartFlag = 1;
        ShowBookContents();
        ShowTheDealWindow();
        return;
    }
    g_BookEntry = rec.entry;
    int kept = g_BookEntryStart[rec.entry];
    g_BookEntryStart[rec.entry] = rec.position;
    OpenBookEntry(0);
    if (g_DocMode == DOC_MOVIE)
        StepToTarget(rec.page, rec.position);
    g_BookEntryStart[rec.entry] = kept;
    ShowTheDealWindow();
    InvalidateDealWnd(1);
}
