// The document opener: reads the new document by its name and first byte, forgets the
// previous one, and hands scripts and books on to the lessons. Files are read whole (at
// most DOC_READ_MAX bytes) before anything of the current document changes, so a damaged
// problem or deal file can be refused while the document shown stays as it was.

#include "model/document_opener.h"

#include "model/document_host.h"
#include "model/table_view.h"

#include "model/archive.h"
#include "model/deal_file.h"
#include "model/end_of_play.h"
#include "model/play_engine.h"
#include "model/problem_file.h"
#include "model/model_state.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>

// Opens the document named by g_DocPath, or the archive entry at g_ArchiveOffset, and tells its
// kind from the name, the first byte and the type code. Accepted input passes through
// ForgetDocument, then ParseDocumentName, then an Open function that sets g_DocMode and calls the
// matching host entry, and at last FinishOpen. Requests travel in globals, which the caller sets
// beforehand. The remaining code writes the introduction to a problem and keeps a fixed table of
// pictures, which LoadBitmapSlot fills from an archive or a file.
int g_DocMode;
int g_DocSaved;

DocumentHost g_DocumentHost;
char g_PictureName[DOC_PATH_SIZE];

char g_HandTypeCode[HAND_TYPE_MAX][HAND_TYPE_CODE_LEN + 1];
char g_HandTypeText[HAND_TYPE_MAX][HAND_TYPE_TEXT_LEN + 1];
// Index of the last hand type in use, not a count; -1 means the table is empty.
int g_HandTypeLast = -1;
// While this is 1, FinishOpen does not ask the host to show the document.
int g_Restoring;

char g_TextBuf[TEXT_BUF_SIZE];
int g_TextLength;
char g_DocPath[DOC_PATH_SIZE];
char g_DocName[DOC_PATH_SIZE];
// Up to five upper-case characters from the start of the file name, ending before its first digit.
char g_DocTypeCode[6];
int g_DealOnly;
// 0 or more makes OpenDocument read from the archive at this offset. It goes back to -1 after each
// opening, so that the next one reads a plain file unless the caller sets it again.
int g_ArchiveOffset = -1;
int g_ArchiveEnd = -1;
char g_ArchivePath[DOC_PATH_SIZE];
char g_ArchiveKey[101];
// The picture file LoadBitmapSlot is to load; the part after the last backslash is also its key in
// the archive.
char g_LinkTarget[DOC_PATH_SIZE];
char g_AnswerFileName[DOC_PATH_SIZE];
// The slot number LoadBitmapSlot works on, in the numbering of PictureOfSlot.
int g_PictureSlot;

// ---- the file name ----

static int DealDigit(int c)
{
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Splits g_DocPath into type code, level, series letter and deal number. Without a backslash only
// g_DocName is set and the other fields keep their values. For "X\3\AB12.CA5" the code is "AB",
// the level 3, the series 'C' and the deal number 105.
void ParseDocumentName()
{
    const char* slash = std::strrchr(g_DocPath, '\\');
    const char* name = slash ? slash + 1 : g_DocPath;
    std::snprintf(g_DocName, sizeof g_DocName, "%s", name);
    if (!slash)
        return;
    int n = 0;
    for (const char* p = name; *p && n < 5 && !(*p >= '0' && *p <= '9'); ++p)
        g_DocTypeCode[n++] = static_cast<char>(plat::AsciiUpper(static_cast<unsigned char>(*p)));
    g_DocTypeCode[n] = 0;
    // The level is the last character of the folder name; anything but a digit gives 0.
    g_Level = slash > g_DocPath ? DealDigit(slash[-1]) : 0;
    const char* dot = std::strrchr(name, '.');
    g_SeriesLetter = 0;
    g_DealNumber = 0;
    if (dot && dot[1]) {
        g_SeriesLetter = plat::AsciiUpper(static_cast<unsigned char>(dot[1]));
        int a = plat::AsciiUpper(static_cast<unsigned char>(dot[2]));
        // The third character is read only when the second exists, so the scan does not run past
        // the terminator.
        int b = a ? static_cast<unsigned char>(dot[3]) : 0;
        // "A" + c reads as 10c and "B" + c as 11c: CA5 is 105, CB3 is 113; other non-digits are 0.
        int tens = a == 'A' ? 10 : a == 'B' ? 11 : DealDigit(a);
        g_DealNumber = tens * 10 + DealDigit(b);
    }
}

void SetCurrentLevel(int level, int)
{
    g_Level = level;
}

// Compares the type code with the table, ignoring the case of the table's entries. A match also
// sets g_PassCount and g_TurnSeat, which OpenDocument has to put back if the problem is then
// refused.
int ClassifyDocument()
{
    for (int i = 0; i <= g_HandTypeLast && i < HAND_TYPE_MAX; ++i) {
        const char* code = g_HandTypeCode[i];
        bool same = code[0] != 0;
        // The loop runs until both codes have ended, so a code that is just the beginning of the
        // other does not match. Empty table entries are passed over.
        for (int k = 0; same && (code[k] || g_DocTypeCode[k]); ++k) {
            if (plat::AsciiUpper(static_cast<unsigned char>(code[k])) != static_cast<unsigned char>(g_DocTypeCode[k]))
                same = false;
        }
        if (same) {
            g_PassCount = 3;
            g_TurnSeat = SEAT_WEST;
            return DOC_PROBLEM;
        }
    }
    return DOC_TEXT;
}

// The tail must be given in upper case, since only s is converted.
static bool EndsWithNoCase(const char* s, const char* tail)
{
    std::size_t n = std::strlen(s), m = std::strlen(tail);
    if (n < m)
        return false;
    for (std::size_t i = 0; i < m; ++i) {
        if (plat::AsciiUpper(static_cast<unsigned char>(s[n - m + i])) != static_cast<unsigned char>(tail[i]))
            return false;
    }
    return true;
}

// ".LIN", or ".LIN" and one more character, in any case.
static bool IsLinName(const char* name)
{
    if (EndsWithNoCase(name, ".LIN"))
        return true;
    std::size_t n = std::strlen(name);
    if (n < 5)
        return false;
    char cut[DOC_PATH_SIZE];
    std::snprintf(cut, sizeof cut, "%.*s", static_cast<int>(n - 1), name);
    return EndsWithNoCase(cut, ".LIN");
}

// ---- reading ----

// The document's bytes, from its file or from DATA of its folder at g_ArchiveOffset; at
// most max bytes. 1 when read, 0 when there is no file, -1 when INDEX puts the entry
// outside DATA.
static int LoadDocumentBytes(std::size_t max, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    if (g_ArchiveOffset >= 0) {
        MakeArchivePath(1);
        return ReadArchiveData(g_ArchivePath, g_ArchiveOffset, g_ArchiveEnd, max, bytes);
    }
    plat::File f;
    if (!plat::OpenRead(f, g_DocPath))
        return 0;
    for (;;) {
        // Reading stops at max without a sign that more follows, so a full buffer may stand for a
        // longer file.
        int b = bytes.size() < max ? plat::GetByte(f) : -1;
        if (b < 0)
            break;
        bytes.push_back(static_cast<std::uint8_t>(b));
    }
    plat::Close(f);
    return 1;
}

// Steps every document starts with: the previous document is forgotten.
static void ForgetDocument()
{
    // The host runs first, while the globals still describe the old document.
    if (g_DocumentHost.forgetDocument)
        g_DocumentHost.forgetDocument();
    g_DocName[0] = 0;
    g_MatchFileLoaded = 0;
    g_DocMode = DOC_NONE;
    FreePlayTree(g_PlayTreeRoot);
    // The current node must not go on pointing into the tree just freed.
    g_CurNode = nullptr;
    FreeParagraphs();
    ClearAuctionAndDeal();
    g_LastParagraph = -1;
    g_BidAlong = 0;
    // Name, level and deal number are wiped here, so ParseDocumentName has to run after this
    // function; g_DocPath is left alone for that purpose.
    g_DealNumber = 0;
    g_Level = 0;
    g_DocSaved = 1;
    g_Doubled = 0;
    g_DealOnly = 0;
    g_RecordedCallIndex = 0;
    g_TextBuf[0] = 0;
    g_TextLength = 0;
    for (int seat = 1; seat <= 4; ++seat)
        g_HandVisibility[seat] = VIS_FACE_UP;
    std::memset(g_SuitHighlight, 0, sizeof g_SuitHighlight);
    std::memset(g_CardHighlight, 0, sizeof g_CardHighlight);
}

// The script ends at the first zero byte or at TEXT_READ_MAX characters. Text and mode are
// complete before the host is called, since it starts running the script at once.
static void OpenLinScript(const std::vector<std::uint8_t>& bytes)
{
    int n = 0;
    for (std::uint8_t b : bytes) {
        if (b == 0 || n >= TEXT_READ_MAX)
            break;
        g_TextBuf[n++] = static_cast<char>(b);
    }
    g_TextBuf[n] = 0;
    g_TextLength = n;
    g_PanelText[0] = 0;
    g_PanelTextLength = 0;
    g_DocMode = DOC_MOVIE;
    if (g_DocumentHost.startScript)
        g_DocumentHost.startScript();
}

static void OpenPlainText(const std::vector<std::uint8_t>& bytes)
{
    // LF and SUB go first; then a CR before another character is a blank, and CR CR before
    // a character keeps one CR. The text ends at the first byte of 128 or more.
    std::vector<std::uint8_t> kept;
    // A separate pass, so that the CR rules below see the neighbours without the LF between them.
    for (std::uint8_t b : bytes) {
        if (b >= 128)
            break;
        if (b != 10 && b != 26)
            kept.push_back(b);
    }
    int n = 0;
    for (std::size_t i = 0; i < kept.size() && n < TEXT_READ_MAX; ++i) {
        std::uint8_t b = kept[i];
        // CR LF between two words thus becomes one blank, and an empty line, CR LF CR LF, becomes
        // one CR. CRs at the very end of the text stay as they are.
        if (b == 13 && i + 1 < kept.size()) {
            if (kept[i + 1] == 13 && i + 2 < kept.size()) {
                ++i;
            } else if (kept[i + 1] != 13) {
                b = ' ';
            }
        }
        g_TextBuf[n++] = static_cast<char>(b);
    }
    g_TextBuf[n] = 0;
    g_TextLength = n;
    g_CurrentPlayer = SEAT_SOUTH;
    g_SelSuit = SUIT_SPADES;
    g_SelRank = RANK_NONE;
    g_Dealer = SEAT_SOUTH;
    g_DealerColumn = 4;
    g_LastAuctionRound = 3;
    g_VulNS = g_VulEW = 0;
    g_BidLevel = g_BidStrain = 0;
    g_DocMode = DOC_TEXT;
    // A text without paragraph records gets one that starts at offset 0, so that paragraph 0
    // exists when the host is asked to show it.
    if (g_Paragraphs.empty()) {
        int index = NewParagraphRecord(1);
        if (index >= 0)
            g_Paragraphs[index].textOffset = 0;
    }
    g_CurParagraph = -1;
    if (g_DocumentHost.showParagraph)
        g_DocumentHost.showParagraph(0);
}

// The cards are already loaded by ReadBinaryDealBody; this clears the recorded calls and play, so
// nothing but the deal itself remains to be played.
static void OpenBareDeal()
{
    g_DocMode = DOC_MOVIE;
    g_DealOnly = 1;
    g_RecordedCallCount = 0;
    g_RecordedPlay[0] = 0;
    ResetPlay();
    if (g_DocumentHost.startBareDeal)
        g_DocumentHost.startBareDeal();
}

static void OpenBook(const std::vector<std::uint8_t>& bytes)
{
    g_DocMode = DOC_BOOK;
    if (g_DocumentHost.openBook)
        g_DocumentHost.openBook(bytes.data(), bytes.size());
}

// Installs what ReadProblemBytes read earlier, with South as declarer and North as dummy. The
// introduction is built after InstallProblem because it names the contract, and it is left out
// while a book is open.
static void OpenProblem()
{
    g_Declarer = SEAT_SOUTH;
    g_Dummy = SEAT_NORTH;
    InstallProblem();
    g_DocMode = DOC_PROBLEM;
    g_PassCount = 3;
    g_TurnSeat = SEAT_WEST;
    if (g_BookOpen != 1)
        BuildProblemIntro();
    // The user starts by seeing South's cards alone.
    g_HandVisibility[SEAT_SOUTH] = VIS_FACE_UP;
    g_HandVisibility[SEAT_WEST] = VIS_FACE_DOWN;
    g_HandVisibility[SEAT_NORTH] = VIS_FACE_DOWN;
    g_HandVisibility[SEAT_EAST] = VIS_FACE_DOWN;
    g_SelRank = 0;
    if (g_DocumentHost.startProblem)
        g_DocumentHost.startProblem();
}

static void FinishOpen()
{
    if (g_DocMode == DOC_PROBLEM)
        g_SelRank = 0;
    // Reset before the host and the book hook are called, so that a document opened from there
    // does not inherit the offset.
    g_ArchiveOffset = -1;
    if (g_DocMode != DOC_NONE && g_Restoring != 1 && g_DocumentHost.showDocument)
        g_DocumentHost.showDocument();
    if (g_DocMode == DOC_BOOK)
        BookLoadHook();
}

// Returns 1 when a document was opened, 0 when there was nothing to open and the previous document
// is gone, and -1 when the input was refused and the previous document stays. The file name
// decides first, then the first byte, and the type code last.
int OpenDocument()
{
    // A local copy, because g_DocName must still belong to the old document if the new one is
    // refused.
    char name[DOC_PATH_SIZE];
    const char* slash = std::strrchr(g_DocPath, '\\');
    std::snprintf(name, sizeof name, "%s", slash ? slash + 1 : g_DocPath);
    if (EndsWithNoCase(name, "QRV")) {
        // The expert panel is no part of the program: nothing is opened.
        ForgetDocument();
        ParseDocumentName();
        RedrawTable(1);
        g_ArchiveOffset = -1;
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    bool linScript = IsLinName(name);
    int read = LoadDocumentBytes(linScript ? static_cast<std::size_t>(TEXT_READ_MAX) : DOC_READ_MAX, bytes);
    if (read < 0) {
        // A damaged archive: refused like a damaged file, the document shown stays.
        plat::Beep();
        g_ArchiveOffset = -1;
        return -1;
    }
    // A missing or empty file is no refusal: the old document is forgotten and the name fields
    // describe the path that was asked for.
    if (read == 0 || bytes.empty()) {
        ForgetDocument();
        ParseDocumentName();
        g_ArchiveOffset = -1;
        return 0;
    }
    if (linScript) {
        ForgetDocument();
        ParseDocumentName();
        OpenLinScript(bytes);
        FinishOpen();
        return 1;
    }
    if (bytes[0] == DEAL_FILE_MARK) {
        int owners[5][15];
        // A trial run whose result is thrown away; it allows a refusal before anything changes.
        // The deal is read again below, since ForgetDocument clears the cards.
        if (ParseBinaryDeal(bytes.data(), bytes.size(), owners) < 0) {
            plat::Beep();
            g_ArchiveOffset = -1;
            return -1;
        }
        ForgetDocument();
        ParseDocumentName();
        ReadBinaryDealBody(bytes.data(), bytes.size());
        OpenBareDeal();
        FinishOpen();
        return 1;
    }
    if (bytes[0] == TREE_END_BYTE) {
        ForgetDocument();
        ParseDocumentName();
        OpenBook(bytes);
        FinishOpen();
        return 1;
    }
    // The type code decides between a problem and a plain text; the name is parsed into
    // the globals only once the file has been accepted.
    char oldCode[sizeof g_DocTypeCode];
    std::memcpy(oldCode, g_DocTypeCode, sizeof oldCode);
    int oldLevel = g_Level, oldSeries = g_SeriesLetter, oldDeal = g_DealNumber;
    char oldName[DOC_PATH_SIZE];
    std::memcpy(oldName, g_DocName, sizeof oldName);
    ParseDocumentName();
    // Saved just before ClassifyDocument, which overwrites both on a match.
    int oldPass = g_PassCount, oldTurn = g_TurnSeat;
    if (ClassifyDocument() == DOC_PROBLEM) {
        // A file that fills the limit may have been cut, so it is refused without being parsed.
        if (bytes.size() >= DOC_READ_MAX || ReadProblemBytes(bytes.data(), bytes.size()) < 0) {
            // Refused: one beep, and the document shown before stays.
            std::memcpy(g_DocTypeCode, oldCode, sizeof oldCode);
            std::memcpy(g_DocName, oldName, sizeof oldName);
            g_Level = oldLevel;
            g_SeriesLetter = oldSeries;
            g_DealNumber = oldDeal;
            g_PassCount = oldPass;
            g_TurnSeat = oldTurn;
            plat::Beep();
            g_ArchiveOffset = -1;
            return -1;
        }
        ForgetDocument();
        // Parsed a second time because ForgetDocument has just cleared part of the result.
        ParseDocumentName();
        OpenProblem();
    } else {
        ForgetDocument();
        ParseDocumentName();
        OpenPlainText(bytes);
    }
    FinishOpen();
    return 1;
}

// ---- the problem introduction ----

namespace {
// The texts of one language. Only intro has a "%s", for the contract; the other two are inserted
// as they are. In the table, literals are split after a hex escape where needed, because letters
// such as "b" or "e" right after it would be read as more hex digits.
struct IntroLines {
    int language;
    const char* intro;
    const char* solution;
    const char* advance;
};
}  // namespace

// The toolbar pictures named by "^$n" are those of commands 1024 + n: 41 the last card in
// sequence (the solution), 40 the next card in sequence (advancing the text).
static const IntroLines INTRO_LINES[] = {
    {3,
     "^*BYou are the declarer in %s^*B. Try to make your contract.^*N",
     "^*BTo see the solution, click the  ^$41  button on the toolbar below.^*N",
     "^*BThen use the  ^$40  button to advance the text.^*N"},
    {5,
     "^*BVersuchen Sie, %s zu erf\xFC""llen.^*N",
     "^*BUm die L\xF6""sung zu sehen, klicken Sie auf die  ^$41 -Schaltfl\xE4""che unten.^*N",
     "^*BDann gehen Sie mit der ^$40 -Schaltfl\xE4""che im Text weiter.^*N"},
    {6,
     "^*BStai giocando %s. Cerca di realizzare il contratto.^*N",
     "^*BPer vedere la soluzione, cliccare sul bottone  ^$41  sulla barra degli strumenti in basso.^*N",
     "^*BPoi usate il bottone  ^$40  per scorrere il testo.^*N"},
    {7,
     "^*BUsted es el declarante de %s.   Intente cumplir su contrato.^*N",
     "^*BPara ver la soluci\xF2""n pulse el bot\xF2""n ^$41 de la barra de tareas situada abajo.^*N",
     "^*BPulse el bot\xF2""n ^$40 para seguir leyendo.^*N"},
    {2,
     "^*BU bent de leider in %s. Probeer het contract te maken.^*N",
     "^*BKlik op de  knop  ^$41  van de knoppenbalk om de uitleg te zien.^*N",
     "^*BKlik vervolgens op knop  ^$40  om verder te lezen.^*N"},
    {1,
     "^*BDu er spilf\xF8""rer i %s. Fors\xF8""g at vinde kontrakten.^*N",
     "^*BFor at se l\xF8""sningen skal du klikke p\xE5"" knappen  ^$41  i v\xE6""rkt\xF8""jslinjen nedenfor.^*N",
     "^*BBrug dern\xE6""st knappen  ^$40  for at g\xE5"" frem i teksten.^*N"},
    {8,
     "^*BDu er spillef\xF8""rer i %s. Fors\xF8""k \xE5"" vinne kontrakten.^*N",
     "^*BFor \xE5"" se l\xF8""sningen, skal du klikke p\xE5"" knappen  ^$41  i verkt\xF8""ylinjen nedenfor.^*N",
     "^*BBruk deretter knappen  ^$40  for \xE5"" g\xE5"" frem i teksten.^*N"},
    {9,
     "^*BDu \xE4""r spelf\xF6""rare i %s. F\xF6""rs\xF6""k att spela hem kontraktet.^*N",
     "^*BF\xF6""r att se l\xF6""sningen, klicka p\xE5"" knappen  ^$41  i knappraden l\xE4""ngst ner.^*N",
     "^*BAnv\xE4""nd sedan knappen  ^$40  f\xF6""r att g\xE5"" fram\xE5""t i texten.^*N"},
};

// Writes the introduction to g_PanelText in the language of g_Language; the table's first entry
// serves for a language that is not listed.
void BuildProblemIntro()
{
    const IntroLines* lines = &INTRO_LINES[0];
    for (const IntroLines& l : INTRO_LINES) {
        if (l.language == g_Language)
            lines = &l;
    }
    static const char* const STRAIN_NAMES[6] = {"NT", "@S", "@H", "@D", "@C", "NT"};
    // Both 0 and 5 mean notrump, and a value out of range is treated as 0.
    const char* strain = STRAIN_NAMES[g_Strain >= 0 && g_Strain <= 5 ? g_Strain : 0];
    if ((g_Strain == 0 || g_Strain == 5) && (g_Language == 2 || g_Language == 5))
        strain = "SA";
    char contract[16];
    // The level is the number of tricks above six: 10 tricks with strain 2 give "4@H", and 9
    // tricks in notrump give "3NT", or "3SA" in languages 2 and 5.
    std::snprintf(contract, sizeof contract, "%i%s", g_TricksNeeded - 6, strain);
    char intro[400];
    std::snprintf(intro, sizeof intro, lines->intro, contract);
    int n = std::snprintf(g_PanelText, PANEL_TEXT_SIZE, "\r\n^-%s\r\n`#6%s\r\n`#6%s", intro, lines->solution, lines->advance);
    // snprintf reports the uncut length, so it is limited to what the buffer really holds.
    g_PanelTextLength = n < 0 ? 0 : n < PANEL_TEXT_SIZE ? n : PANEL_TEXT_SIZE - 1;
}

void BookLoadHook() {}

// ---- pictures ----

constexpr int PLAYER_FLAG_SLOTS = 64;
constexpr int PANEL_PICTURE_SLOTS = 10;
// One array for four ranges of slot numbers, 84 records in all; PictureOfSlot holds the mapping.
static PictureSlotRecord g_Pictures[6 + PLAYER_FLAG_SLOTS + PANEL_PICTURE_SLOTS + 4];

// Maps the scattered slot numbers onto the array: 0..5 to 0..5, 100..163 to 6..69, 2000..2009 to
// 70..79 and 10000..10003 to 80..83. Slot 2003 is record 73. Other numbers give null, which
// callers must test for.
PictureSlotRecord* PictureOfSlot(int slot)
{
    if (slot >= 0 && slot <= 5)
        return &g_Pictures[slot];
    if (slot >= 100 && slot < 100 + PLAYER_FLAG_SLOTS)
        return &g_Pictures[6 + slot - 100];
    if (slot >= 2000 && slot < 2000 + PANEL_PICTURE_SLOTS)
        return &g_Pictures[6 + PLAYER_FLAG_SLOTS + slot - 2000];
    if (slot >= 10000 && slot <= 10003)
        return &g_Pictures[6 + PLAYER_FLAG_SLOTS + PANEL_PICTURE_SLOTS + slot - 10000];
    return nullptr;
}

// The record owns its bitmap, so the bitmap is deleted before the record is emptied.
static void ClearSlot(PictureSlotRecord& rec)
{
    if (rec.bitmap.id)
        plat::Delete(rec.bitmap);
    rec = PictureSlotRecord{};
}

void FreePictureSlots()
{
    for (PictureSlotRecord& rec : g_Pictures)
        ClearSlot(rec);
}

// Loads g_LinkTarget into slot g_PictureSlot, trying the archive first and then the file itself.
// Nothing is returned: the slot's record shows whether a picture is there.
void LoadBitmapSlot(plat::Window)
{
    PictureSlotRecord* rec = PictureOfSlot(g_PictureSlot);
    if (!rec)
        return;
    int slot = g_PictureSlot;
    // These slots are emptied in advance, so they stay empty when loading fails; the others keep
    // their old picture.
    if (slot == 2 || slot == 3 || slot >= 10000)
        ClearSlot(*rec);
    plat::Bitmap bitmap;
    // Slot 5 skips the archive and is loaded from the file alone.
    if (slot != 5) {
        const char* slash = std::strrchr(g_LinkTarget, '\\');
        std::snprintf(g_ArchiveKey, sizeof g_ArchiveKey, "%s", slash ? slash + 1 : g_LinkTarget);
        MakeArchivePath(2);
        // A negative value set before the search, so that an offset left from earlier is not taken
        // for a hit.
        g_ArchiveOffset = -2;
        FindArchiveEntry();
        if (g_ArchiveOffset >= 0) {
            std::vector<std::uint8_t> bytes;
            // Copied before the path is switched from the index to the data, so the read uses the
            // values just found.
            int start = g_ArchiveOffset, end = g_ArchiveEnd;
            MakeArchivePath(3);
            if (ReadArchiveData(g_ArchivePath, start, end, plat::BITMAP_MAX_FILE, bytes) > 0)
                bitmap = plat::LoadBitmapBytes(bytes);
        }
        // The search borrowed the variables OpenDocument uses; a leftover offset would make it
        // read the next document from the archive.
        g_ArchiveOffset = -1;
        g_ArchiveEnd = -1;
    }
    if (!bitmap.id)
        bitmap = plat::LoadBitmapFile(g_LinkTarget);
    if (!bitmap.id)
        return;
    // The old picture goes only now, once the new one has been loaded.
    ClearSlot(*rec);
    plat::BitmapInfo info = plat::Info(bitmap);
    rec->bitmap = bitmap;
    rec->width = info.width;
    rec->height = info.height;
    // The name is kept for slots 0, 1, 4, 5 and 100..163.
    if (slot != 2 && slot != 3 && slot < 2000)
        std::snprintf(g_PictureName, sizeof g_PictureName, "%s", g_LinkTarget);
}

// Puts the globals of this module back to their starting values; g_DocumentHost is left as it is.
void ResetDocumentState()
{
    g_DocMode = 0;
    g_DocSaved = 0;
    std::memset(g_PictureName, 0, sizeof g_PictureName);
    std::memset(g_HandTypeCode, 0, sizeof g_HandTypeCode);
    std::memset(g_HandTypeText, 0, sizeof g_HandTypeText);
    g_HandTypeLast = -1;
    g_Restoring = 0;
    std::memset(g_TextBuf, 0, sizeof g_TextBuf);
    g_TextLength = 0;
    std::memset(g_DocPath, 0, sizeof g_DocPath);
    std::memset(g_DocName, 0, sizeof g_DocName);
    std::memset(g_DocTypeCode, 0, sizeof g_DocTypeCode);
    g_DealOnly = 0;
    g_ArchiveOffset = -1;
    g_ArchiveEnd = -1;
    std::memset(g_ArchivePath, 0, sizeof g_ArchivePath);
    std::memset(g_ArchiveKey, 0, sizeof g_ArchiveKey);
    std::memset(g_LinkTarget, 0, sizeof g_LinkTarget);
    std::memset(g_AnswerFileName, 0, sizeof g_AnswerFileName);
    g_PictureSlot = 0;
    // The records are emptied without deleting their bitmaps, so FreePictureSlots must have run
    // before if there are any.
    for (PictureSlotRecord& e : g_Pictures)
        e = PictureSlotRecord{};
}
