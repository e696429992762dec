// Books: the open book, its contents and its glossary. A book lives from its bk tag or
// book file until CloseBook; every field is bounded by its size, and a value or file that
// ends early leaves what was read so far.

#include "lessons/books.h"

#include "lessons/lessons_view.h"

#include "lessons/page_runner.h"
#include "lessons/questions.h"
#include "model/archive.h"
#include "model/deal_model.h"
#include "model/document_opener.h"
#include "model/model_state.h"
#include "model/problem_file.h"
#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/tag_executor.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>

int g_ScreenMode = SCREEN_TABLE;
int g_Repaginate;

int g_BookEntryCount;
int g_BookEntry = -1;
char g_BookTitle[BOOK_TITLE_SIZE + 1];
char g_BookFolder[BOOK_FOLDER_SIZE + 1];
char g_BookStartFile[BOOK_START_FILE_SIZE + 1];
char g_BookCover[BOOK_COVER_SIZE + 1];
char g_BookEntryTitle[BOOK_ENTRY_SLOTS][BOOK_ENTRY_TITLE_SIZE + 1];
char g_BookEntryFile[BOOK_ENTRY_SLOTS][BOOK_ENTRY_FILE_SIZE + 1];
int g_BookEntryFlag[BOOK_ENTRY_SLOTS];
int g_BookEntryStart[BOOK_ENTRY_SLOTS];
int g_BookEntryProblem[BOOK_ENTRY_SLOTS];
int g_BookContentsFlag;
int g_BookStartFlag;
char g_GlossaryTerm[GLOSSARY_TERMS][GLOSSARY_TERM_SIZE];
int g_GlossaryTermDef[GLOSSARY_TERMS];
int g_GlossaryLastTerm = -1;
int g_GlossaryDefFirst[GLOSSARY_TERMS];
int g_GlossaryDefLast[GLOSSARY_TERMS];
int g_GlossaryLastDef = -1;
char g_GlossaryText[GLOSSARY_TEXT_SIZE];
ContentsStyle g_ContentsStyle;

constexpr int BOOK_FILE_MARKER = 222;
constexpr int BOOK_DIGITS_MAX = 10;
constexpr int LAYOUT_FIELD_MAX = 100;
// Picture slots of the book: contents, chapter, splash and top pictures.
constexpr int BOOK_PICTURE_SLOT = 10000;
static const char* const BOOK_PICTURE_PREFIX[4] = {"tc", "ch", "sp", "tp"};

void BeginBook()
{
    g_BookOpen = 1;
    g_BookEntryCount = 0;
    for (int i = 0; i < BOOK_ENTRY_SLOTS; ++i) {
        g_BookEntryTitle[i][0] = 0;
        g_BookEntryFile[i][0] = 0;
        g_BookEntryStart[i] = 0;
        g_BookEntryProblem[i] = 0;
        g_BookEntryFlag[i] = 1;
    }
}

// ---- the book file ----

struct ByteReader {
    const unsigned char* data;
    std::size_t size;
    std::size_t at;
};

static int NextByte(ByteReader& r)
{
    return r.at < r.size ? r.data[r.at++] : -1;
}

// A text field up to its 0 byte; at most size bytes are kept. 0 at the end of the data.
static int ReadTextField(ByteReader& r, char* out, int size, bool upper)
{
    int n = 0;
    for (;;) {
        int c = NextByte(r);
        if (c < 0) {
            out[n] = 0;
            return 0;
        }
        if (c == 0)
            break;
        if (n < size)
            out[n++] = char(upper ? plat::AsciiUpper((unsigned char)c) : c);
    }
    out[n] = 0;
    return 1;
}

// Decimal digits carrying the additive offset, ended by a byte equal to the offset.
static int ReadOffsetNumber(ByteReader& r, int& value)
{
    value = 0;
    for (int n = 0; n <= BOOK_DIGITS_MAX; ++n) {
        int c = NextByte(r);
        if (c < 0)
            return 0;
        if (c == PROBLEM_BYTE_OFFSET)
            return 1;
        int digit = c - PROBLEM_BYTE_OFFSET - '0';
        if (digit >= 0 && digit <= 9 && value < 100000000)
            value = value * 10 + digit;
    }
    return 1;  // a number past its room ends where the room does
}

int ReadBookFile(const unsigned char* data, std::size_t size)
{
    ByteReader r{data, size, 0};
    if (NextByte(r) != BOOK_FILE_MARKER)
        return 0;
    if (!ReadTextField(r, g_BookTitle, BOOK_TITLE_SIZE, false) ||
        !ReadTextField(r, g_BookFolder, BOOK_FOLDER_SIZE, false) ||
        !ReadTextField(r, g_BookCover, BOOK_COVER_SIZE, false))
        return 0;
    int count = NextByte(r);
    if (count < 0)
        return 0;
    g_BookEntryCount = 0;
    for (int i = 0; i < count && i < BOOK_ENTRIES_FROM_FILE; ++i) {
        if (!ReadTextField(r, g_BookEntryTitle[i], BOOK_ENTRY_TITLE_SIZE, false) ||
            !ReadTextField(r, g_BookEntryFile[i], BOOK_ENTRY_FILE_SIZE, true))
            return 0;
        int flag = NextByte(r);
        if (flag < 0)
            return 0;
        g_BookEntryFlag[i] = flag - PROBLEM_BYTE_OFFSET;
        if (!ReadOffsetNumber(r, g_BookEntryStart[i]) || !ReadOffsetNumber(r, g_BookEntryProblem[i]))
            return 0;
        g_BookEntryCount = i + 1;
    }
    std::snprintf(g_HelpFile, sizeof g_HelpFile, "%s.hlp", g_BookFolder);
    g_BookEntry = -1;
    return 1;
}

static void PutTextField(std::string& out, const char* text)
{
    out += text;
    out += '\0';
}

// Decimal digits carrying the additive offset, ended by a byte equal to the offset.
static void PutOffsetNumber(std::string& out, int value)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    for (const char* d = digits; *d; ++d)
        out += char(*d + PROBLEM_BYTE_OFFSET);
    out += char(PROBLEM_BYTE_OFFSET);
}

int EncodeBookFile(std::string& out)
{
    if (g_BookEntryCount < 0 || g_BookEntryCount > BOOK_ENTRIES_FROM_FILE)
        return -1;
    for (int i = 0; i < g_BookEntryCount; ++i) {
        // A number of ten digits would fill the reader's room without its end byte.
        if (g_BookEntryFlag[i] < 0 || g_BookEntryFlag[i] + PROBLEM_BYTE_OFFSET > 255 || g_BookEntryStart[i] < 0 ||
            g_BookEntryProblem[i] < 0 || g_BookEntryStart[i] > 999999999 || g_BookEntryProblem[i] > 999999999)
            return -1;
    }
    std::string bytes(1, char(BOOK_FILE_MARKER));
    PutTextField(bytes, g_BookTitle);
    PutTextField(bytes, g_BookFolder);
    PutTextField(bytes, g_BookCover);
    bytes += char(g_BookEntryCount);
    for (int i = 0; i < g_BookEntryCount; ++i) {
        PutTextField(bytes, g_BookEntryTitle[i]);
        PutTextField(bytes, g_BookEntryFile[i]);
        bytes += char(g_BookEntryFlag[i] + PROBLEM_BYTE_OFFSET);
        PutOffsetNumber(bytes, g_BookEntryStart[i]);
        PutOffsetNumber(bytes, g_BookEntryProblem[i]);
    }
    out = bytes;
    return 1;
}

// ---- the bk tag ----

struct ValueReader {
    const char* text;
    int length;
    int at;
};

// A field up to ',' (or the end); at most size characters are kept. Returns the byte that
// ended it: ',' or 0 at the end of the value.
static int ReadField(ValueReader& v, char* out, int size, char stop2 = 0)
{
    int n = 0;
    while (v.at < v.length) {
        char c = v.text[v.at++];
        if (c == ',' || (stop2 && c == stop2)) {
            out[n] = 0;
            return c;
        }
        if (n < size)
            out[n++] = c;
    }
    out[n] = 0;
    return 0;
}

static int FieldNumber(ValueReader& v)
{
    char field[LAYOUT_FIELD_MAX + 1];
    ReadField(v, field, LAYOUT_FIELD_MAX);
    int value = 0, sign = 1, i = 0;
    if (field[0] == '-') {
        sign = -1;
        i = 1;
    }
    for (; field[i] >= '0' && field[i] <= '9' && value < 100000; ++i)
        value = value * 10 + (field[i] - '0');
    return sign * value;
}

static void ReadLayoutBlock(ValueReader& v)
{
    ContentsStyle s;
    s.styled = 1;
    v.at = 1;  // past the leading ','
    s.left = FieldNumber(v);
    s.top = FieldNumber(v);
    s.rowHeight = FieldNumber(v);
    s.gap = FieldNumber(v);
    for (int& c : s.textColour)
        c = FieldNumber(v);
    s.fontWeight = FieldNumber(v);
    s.fontHeight = FieldNumber(v);
    char face[LAYOUT_FIELD_MAX + 1];
    ReadField(v, face, LAYOUT_FIELD_MAX);
    std::snprintf(s.fontFace, sizeof s.fontFace, "%s", face);
    for (int& c : s.hoverBack)
        c = FieldNumber(v);
    for (int& c : s.hoverText)
        c = FieldNumber(v);
    for (int& c : s.pressBack)
        c = FieldNumber(v);
    for (int& c : s.pressText)
        c = FieldNumber(v);
    g_ContentsStyle = s;
    ViewContentsFontChanged();
}

static void LoadBookPictures()
{
    for (int i = 0; i < 4; ++i) {
        std::snprintf(g_LinkTarget, sizeof g_LinkTarget, "HANDS\\%s\\%s%s", g_BookFolder, BOOK_PICTURE_PREFIX[i],
                      g_BookCover);
        std::snprintf(g_ArchiveKey, sizeof g_ArchiveKey, "%s%s", BOOK_PICTURE_PREFIX[i], g_BookCover);
        g_PictureSlot = BOOK_PICTURE_SLOT + i;
        LoadBitmapSlot(g_hDealWnd);
    }
}

void ExecuteBookTag(const char* value, int length, int silent)
{
    g_DocMode = DOC_BOOK;
    g_BigDeal = -1;
    g_BookStartFile[0] = 0;
    ValueReader v{value, length, 0};
    if (length > 0 && value[0] == ',') {
        ReadLayoutBlock(v);
    } else if (g_ContentsStyle.styled) {
        // A book without its own layout takes the plain one, not the last book's.
        g_ContentsStyle = ContentsStyle{};
        ViewContentsFontChanged();
    }
    ReadField(v, g_BookTitle, BOOK_TITLE_SIZE);
    if (ReadField(v, g_BookFolder, BOOK_FOLDER_SIZE, '/') == '/')
        ReadField(v, g_BookStartFile, BOOK_START_FILE_SIZE);
    int count = 0;
    while (v.at < v.length && count < BOOK_ENTRIES_FROM_TAG) {
        ReadField(v, g_BookEntryTitle[count], BOOK_ENTRY_TITLE_SIZE);
        int end = ReadField(v, g_BookEntryFile[count], BOOK_ENTRY_FILE_SIZE);
        for (char* c = g_BookEntryFile[count]; *c; ++c)
            *c = char(plat::AsciiUpper((unsigned char)*c));
        g_BookEntryFlag[count] = 1;
        g_BookEntryStart[count] = 0;
        g_BookEntryProblem[count] = 0;
        ++count;
        if (end == 0)
            break;
    }
    g_BookEntryCount = count;
    std::snprintf(g_BookCover, sizeof g_BookCover, "%s.bmp", g_BookFolder);
    LoadGlossary();
    if (silent)
        return;
    LoadBookPictures();
    ViewShowAboutBox(0);
}

// ---- the glossary ----

void LoadGlossary()
{
    g_GlossaryLastTerm = -1;
    g_GlossaryLastDef = -1;
    char path[DOC_PATH_SIZE];
    std::snprintf(path, sizeof path, "hands\\%s\\glossary.txt", g_BookFolder);
    std::optional<std::vector<std::uint8_t>> file = plat::ReadWhole(path, 4u << 20);
    if (!file)
        return;
    const std::vector<std::uint8_t>& b = *file;
    std::size_t i = 0;
    int textLen = 0;
    auto skipToBackslash = [&] {
        while (i < b.size() && b[i] != '\\')
            ++i;
        return i < b.size() ? (++i, true) : false;
    };
    if (!skipToBackslash())
        return;
    while (i < b.size()) {
        // The terms, up to the next backslash; a list cut off by the end is dropped.
        int firstTerm = g_GlossaryLastTerm + 1;
        int term = firstTerm, termLen = 0;
        if (term >= GLOSSARY_TERMS)
            return;
        g_GlossaryTerm[term][0] = 0;
        while (i < b.size() && b[i] != '\\') {
            unsigned char c = b[i++];
            if (c == ',') {
                if (++term >= GLOSSARY_TERMS)
                    return;
                termLen = 0;
                g_GlossaryTerm[term][0] = 0;
            } else if (termLen < GLOSSARY_TERM_SIZE - 1 && c != '\r' && c != '\n') {
                g_GlossaryTerm[term][termLen++] = char(plat::UpperInCodePage(c, plat::CurrentCodePage()));
                g_GlossaryTerm[term][termLen] = 0;
            }
        }
        if (i >= b.size())
            return;
        ++i;
        int def = g_GlossaryLastDef + 1;
        if (def >= GLOSSARY_TERMS)
            return;
        g_GlossaryDefFirst[def] = textLen;
        while (i < b.size() && b[i] != '\\') {
            // Once the text is full, further characters overwrite its last one.
            int at = textLen < GLOSSARY_TEXT_SIZE - 1 ? textLen++ : GLOSSARY_TEXT_SIZE - 2;
            g_GlossaryText[at] = char(b[i++]);
        }
        g_GlossaryDefLast[def] = textLen - 1;
        g_GlossaryText[textLen] = 0;
        for (int t = firstTerm; t <= term; ++t)
            g_GlossaryTermDef[t] = def;
        g_GlossaryLastTerm = term;
        g_GlossaryLastDef = def;
        // Past the definition's closing backslash, the next entry opens at the next one.
        ++i;
        if (!skipToBackslash())
            return;
    }
}

const char* FindGlossaryDefinition(const char* term, int* length)
{
    for (int t = 0; t <= g_GlossaryLastTerm; ++t) {
        if (std::strcmp(g_GlossaryTerm[t], term) != 0)
            continue;
        int def = g_GlossaryTermDef[t];
        *length = g_GlossaryDefLast[def] - g_GlossaryDefFirst[def] + 1;
        return g_GlossaryText + g_GlossaryDefFirst[def];
    }
    *length = 0;
    return nullptr;
}

// ---- contents and entries ----

static const char* ContentsCaption()
{
    switch (g_Language) {
    case LANG_DANISH: return "%s - Indholdsfortegnelse";
    case LANG_DUTCH: return "%s - Inhoudsopgave";
    case LANG_GERMAN: return "%s - Inhalt";
    case LANG_ITALIAN: return "%s - Tavolo dei Contenuti";
    case LANG_NORWEGIAN: return "%s - Innhold";
    case LANG_SWEDISH: return "%s - Inneh\xE5llsf\xF6rteckning";
    case LANG_POLISH: return "%s - Spis tresci";
    default: return "%s - Table of Contents";
    }
}

static void ShowDealWindow()
{
    if (!g_Restoring && g_hDealWnd.id)
        plat::Show(g_hDealWnd, plat::ShowMode::Normal);
}

void ShowBookContents()
{
    // The contents take the panel: an open question ends.
    CloseQuestionBox();
    g_CurParagraph = -1;
    if (!g_hDealWnd.id)
        ViewCreateDealWnd();
    if (g_BookStartFlag && g_BookStartFile[0]) {
        g_BookStartFlag = 0;
        std::snprintf(g_DocPath, sizeof g_DocPath, "hands\\%s\\%s", g_BookFolder, g_BookStartFile);
        g_ArchiveOffset = -1;
        OpenDocument();
        g_BookContentsFlag = 1;
        g_BookEntry = -1;
        SetIdleCommandStates();
        ViewEnterStartScreen();
        ShowDealWindow();
        return;
    }
    g_BookStartFlag = 0;
    char title[BOOK_TITLE_SIZE + 64];
    std::snprintf(title, sizeof title, ContentsCaption(), g_BookTitle);
    plat::SetTitle(g_hDealWnd, title);
    SetIdleCommandStates();
    g_ScreenMode = SCREEN_CONTENTS;
    g_Repaginate = 1;
    std::snprintf(g_LinkTarget, sizeof g_LinkTarget, "HANDS\\%s\\%s", g_BookFolder, g_BookCover);
    std::snprintf(g_ArchiveKey, sizeof g_ArchiveKey, "%s", g_BookCover);
    g_PictureSlot = 0;
    LoadBitmapSlot(g_hDealWnd);
    ViewEnterStartScreen();
    ViewInvalidateDealWnd(1);
}

// Steps the script just opened forward without painting until it reaches the step, its
// text ends or a step makes no progress.
static void StepSilentlyTo(int step)
{
    int saved = g_ReplayMode;
    g_ReplayMode = REPLAY_SILENT;
    for (int tries = 0; tries < NAV_STEP_LIMIT && g_MovieStep < step && g_ResumeOffset != 0; tries++) {
        int before = g_MovieStep, offset = g_ResumeOffset;
        StepForward();
        if (g_MovieStep == before && g_ResumeOffset == offset)
            break;
    }
    g_ReplayMode = saved;
    RealiseScriptResources();
    UpdateNavButtons();
}

int OpenBookEntry(int fromStart)
{
    if (g_BookEntry < 0 || g_BookEntry >= g_BookEntryCount) {
        ShowBookContents();
        return 0;
    }
    // From its start an entry opens at its own start position (a step of a script) and
    // start problem (the first paragraph of a problem); the session restore opens it with
    // fromStart 0 and steps to the record's position itself.
    int startStep = fromStart ? g_BookEntryStart[g_BookEntry] : 0;
    int startParagraph = fromStart ? g_BookEntryProblem[g_BookEntry] : 0;
    char shownPath[DOC_PATH_SIZE];
    std::snprintf(shownPath, sizeof shownPath, "%s", g_DocPath);
    std::snprintf(g_DocPath, sizeof g_DocPath, "hands\\%s\\%s", g_BookFolder, g_BookEntryFile[g_BookEntry]);
    std::snprintf(g_ArchiveKey, sizeof g_ArchiveKey, "%s", g_BookEntryFile[g_BookEntry]);
    MakeArchivePath(0);
    FindArchiveEntry();
    ViewLeaveStartScreen();
    // The opener clears the deal itself once it accepts the entry. A damaged entry is
    // refused with its beep: the contents come back, so the table is never left empty
    // under the refused entry's name, and the last session records the contents.
    int opened = OpenDocument();
    if (opened < 0)
        std::snprintf(g_DocPath, sizeof g_DocPath, "%s", shownPath);
    if (opened < 0 || g_DocMode == DOC_NONE) {
        ShowBookContents();
        return 0;
    }
    g_ScreenMode = SCREEN_TABLE;
    if (g_DocMode == DOC_PROBLEM && startParagraph > 0 && startParagraph < static_cast<int>(g_Paragraphs.size()))
        g_CurParagraph = startParagraph;
    if (IsScriptDocument() && startStep > g_MovieStep)
        StepSilentlyTo(startStep);
    UpdatePrevNextButtons();
    ViewInvalidateDealWnd(1);
    return 1;
}

void PrevBookEntry()
{
    if (g_BookEntry > 0)
        --g_BookEntry;
    while (g_BookEntry > 0 && g_BookEntryTitle[g_BookEntry][0] == 0)
        --g_BookEntry;
    OpenBookEntry(1);
}

void NextBookEntry()
{
    if (g_BookEntry < g_BookEntryCount - 1)
        ++g_BookEntry;
    while (g_BookEntry < g_BookEntryCount - 1 && g_BookEntryTitle[g_BookEntry][0] == 0)
        ++g_BookEntry;
    OpenBookEntry(1);
}

void CloseBook(int save)
{
    g_GlossaryLastTerm = -1;
    g_GlossaryLastDef = -1;
    g_BookOpen = 0;
    if (!save)
        return;
    bool contents = g_ScreenMode == SCREEN_CONTENTS || g_BookContentsFlag || g_BookEntry < 0;
    int page = -1, position = 0;
    if (!contents && g_DocMode == DOC_PROBLEM) {
        page = 1;
        position = g_ReturnStep + 1;
    } else if (!contents) {
        page = g_CurrentPage;
        position = g_MovieStep;
    }
    ViewWriteLastFileRecord(g_BookFolder, contents ? 0 : g_BookEntry, page, position);
    SetIdleCommandStates();
}

void ResetBookState()
{
    g_ScreenMode = SCREEN_TABLE;
    g_Repaginate = 0;
    g_BookEntryCount = 0;
    g_BookEntry = -1;
    std::memset(g_BookTitle, 0, sizeof g_BookTitle);
    std::memset(g_BookFolder, 0, sizeof g_BookFolder);
    std::memset(g_BookStartFile, 0, sizeof g_BookStartFile);
    std::memset(g_BookCover, 0, sizeof g_BookCover);
    std::memset(g_BookEntryTitle, 0, sizeof g_BookEntryTitle);
    std::memset(g_BookEntryFile, 0, sizeof g_BookEntryFile);
    std::memset(g_BookEntryFlag, 0, sizeof g_BookEntryFlag);
    std::memset(g_BookEntryStart, 0, sizeof g_BookEntryStart);
    std::memset(g_BookEntryProblem, 0, sizeof g_BookEntryProblem);
    g_BookContentsFlag = 0;
    g_BookStartFlag = 0;
    std::memset(g_GlossaryTerm, 0, sizeof g_GlossaryTerm);
    std::memset(g_GlossaryTermDef, 0, sizeof g_GlossaryTermDef);
    g_GlossaryLastTerm = -1;
    std::memset(g_GlossaryDefFirst, 0, sizeof g_GlossaryDefFirst);
    std::memset(g_GlossaryDefLast, 0, sizeof g_GlossaryDefLast);
    g_GlossaryLastDef = -1;
    std::memset(g_GlossaryText, 0, sizeof g_GlossaryText);
    g_ContentsStyle = ContentsStyle{};
}
