// The LIN page runner: executes a script's tags in order up to the next stop tag, then does
// what the stop asks for. A run depends only on the text and the tags before it; a silent
// replay (g_ReplayMode REPLAY_SILENT) paints nothing, waits for nothing and opens nothing.
#include "lessons/page_runner.h"

#include "lessons/lessons_view.h"

#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/books.h"
#include "lessons/links.h"
#include "lessons/questions.h"
#include "lessons/tag_executor.h"
#include "lessons/lin_writer.h"
#include "lessons/team_match.h"
#include "model/text_markup.h"
#include "model/deal_model.h"
#include "model/archive.h"
#include "model/document_opener.h"
#include "model/auction.h"
#include "model/model_state.h"
#include "model/play_engine.h"

#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>

int g_MovieStep = 0;
int g_MaxStep[LIN_PAGE_COUNT];
int g_ResumeOffset = 0;
int g_StopPage = 0;
int g_CurrentPage = -1;
int g_TargetStep = -1;
int g_StopAutoPlay = 0;
int g_NextStopIsLink = 0;
int g_StopAction = LIN_TAG_NONE;
int g_StepCalls = 0;
int g_StepCards = 0;
int g_StepUndoneCards = 0;
int g_StepTextStart = 0;
int g_BoardMarks[BOARD_MARK_LIMIT + 1];
int g_BoardMarkIndex = 0;
int g_ReturnStep = -1;
int g_ReturnBoardMark = -1;
int g_TitleBoardMark = -1;
int g_OpenedByMovieLink = 0;
int g_PausePeriod = 0;
int g_TextSwitch = -1;
int g_NeNoted = 0;
int g_PendingMatchHeader = 0;
int g_ShownHand = 0;
int g_ShownHandRequest = -1;
int g_SecondKibitz = 0;
int g_FullTextPage = 0;
plat::Window g_hContinueButton;
char g_ContinueHotKey = 0;
int g_BoxColourIndex = 0;
int g_OldTextEnd = 0;
int g_TextPanelOn = 0;

// Set while an lm tag in a book opens its file: the board's vulnerability labels, auction
// headings and table switches survive the load.
static bool s_KeepBoard = false;
// The board picture last opened, so a replay that clears and sets the same name again
// opens nothing at the next step.
static char s_PictureOpened[LINK_NAME_SIZE];
// Linked documents being opened: the first run of a linked script may stop at a link of its
// own (a script that links to itself, two that link to each other), and opening that one
// too would recurse until the stack runs out. Such an open is refused with a beep, so a
// cycle shows the linked script's first page and waits there.
static int s_LinkedOpenDepth = 0;

static bool LinkedOpenRefused()
{
    if (s_LinkedOpenDepth == 0)
        return false;
    plat::Beep();
    return true;
}

// The ten colours of the text panel's boxes; the index is the book entry % 10 in a book,
// else drawn at random.
static const int BOX_COLOURS[10] = {
    0xFF0000, 0x0000FF, 0x00C400, 0xFF00FF, 0xC4C400,
    0x7F00C4, 0x40C4C4, 0xC4007F, 0x007FC4, 0x007F00,
};
int g_BoxColour = BOX_COLOURS[0];

constexpr int CONTINUE_ROW_NONE = 26;   // hq: no row asked for
constexpr int LINKED_NAME_MAX = 29;     // lf and lm names are cut to this many characters
constexpr int MS_PER_SECOND = 1000;
constexpr int PAUSE_SECONDS_MAX = 3600; // pa: longer pauses are an hour

static bool IsBareDeal()
{
    return g_DealOnly == 1;
}

static bool Silent()
{
    return IsSilentReplay() != 0;
}

static void ClearStepCounters()
{
    g_StepCalls = 0;
    g_StepCards = 0;
    g_StepUndoneCards = 0;
}

// ---- resets ----

void ResetBoardState(int dealer)
{
    if (dealer < 1 || dealer > 4)
        dealer = 1;
    g_DeclarerTricks = 0;
    g_DefenderTricks = 0;
    g_Trick = 1;
    g_TrickPos = 1;
    std::memset(g_Tricks, 0, sizeof g_Tricks);
    g_BoardMessage[0] = 0;
    if (g_Dummy >= 1 && g_Dummy <= 4) {
        for (int seat = 1; seat <= 4; seat++)
            if (seat != g_Dummy && g_HandVisibility[seat] != VIS_FACE_DOWN) {
                g_HandVisibility[g_Dummy] = VIS_FACE_DOWN;
                break;
            }
    }
    g_Dummy = 0;
    g_Declarer = 0;
    g_SelSuit = 0;
    ResetAuction(dealer);
    g_TurnSeat = dealer;
    g_CurrentPlayer = dealer;
    g_DiagramDealer = dealer;
    g_EndState = 0;
    g_PlayResultShown = 0;
    g_ClaimedTricks = -1;
    g_RecordedPlay[0] = 0;
    g_RecordedPlayIndex = 0;
    for (auto& round : g_OtherRoomAuction)
        for (AuctionCell& cell : round)
            cell = AuctionCell{};
    g_OtherRoomRow = 1;
    g_OtherRoomColumn = g_DealerColumn;
    g_LastAuctionRound = 1;  // the board starts with the dealer's round shown
    g_SaRequest = 1;
    g_AuctionRoundsShown = 1;
    g_AuctionQuery = 0;
    g_RightRemarkCount = 0;
    g_WrongRemarkCount = 0;
    for (int seat = 1; seat <= 4; seat++)
        g_SpeechBubble[seat][0] = 0;
    std::memset(g_CardOwner, 0, sizeof g_CardOwner);
    std::memset(g_CardPlayMark, 0, sizeof g_CardPlayMark);
    std::memset(g_SuitLen, 0, sizeof g_SuitLen);
    std::memset(g_DealtSuitLen, 0, sizeof g_DealtSuitLen);
    std::memset(g_ShowedOut, 0, sizeof g_ShowedOut);
}

void ResetMovieState()
{
    // A new document ends the question of the old one.
    CloseQuestionBox();
    // The random draw takes one of the ten colours (0..9), never one past them.
    g_BoxColourIndex = g_BookOpen ? (g_BookEntry < 0 ? 0 : g_BookEntry % 10) : plat::Random() % 10;
    g_BoxColour = BOX_COLOURS[g_BoxColourIndex];
    for (plat::Bitmap& b : g_PictureSlotBitmap) {
        if (b.id != 0)
            plat::Delete(b);
        b = plat::Bitmap{};
    }
    for (char* name : g_PictureSlotLoadedName)
        name[0] = 0;
    WriteLinTagTable();
    int vulNotGiven = g_VulNotGiven, headings = g_AuctionHeadingCount, trickArea = g_ShowTrickArea;
    int hideAuction = g_HideAuction, colour = g_CurrentColour, flat = g_FlatStyle;
    ResetScriptDisplayState();
    if (s_KeepBoard) {
        g_VulNotGiven = vulNotGiven;
        g_AuctionHeadingCount = headings;
        g_ShowTrickArea = trickArea;
        g_HideAuction = hideAuction;
        g_CurrentColour = colour;
        g_FlatStyle = flat;
    }
    g_FirstTagFlag = 1;          // every load: sl may act as the very first tag
    g_PictureName[0] = 0;
    g_PictureNameChanged = 1;
    s_PictureOpened[0] = 0;
    g_MovieName[0] = 0;
    g_CurrentPage = -1;
    g_AutoPlay = AUTOPLAY_OFF;
    g_MovieTitleFlag = 0;
    g_ShownHand = 0;
    g_ShownHandRequest = -1;
    g_SecondKibitz = 0;
    g_ResumeOffset = 0;
    g_MovieStep = 0;
    g_TargetStep = -1;
    g_PausePeriod = 0;
    g_ReplayMode = REPLAY_NORMAL;
    g_StopAction = LIN_TAG_NONE;
    g_BoardMarkIndex = 0;
    g_RoomTextMarker = -1;
    g_PendingMatchHeader = 0;
    g_OldTextEnd = 0;
    g_FullTextPage = 0;
    // A card view the last document's cm forced goes with it: the user's own choice comes
    // back, and with it the card-view button.
    g_CardPictureForce = 0;
    ViewForceCardPictures(0);
    ClearStepCounters();
    ClearPanelText();
    std::memset(g_MaxStep, 0, sizeof g_MaxStep);
    for (FontSlot& f : g_FontSlots) {
        if (f.font.id != 0)
            plat::Delete(f.font);
        f.font = plat::Font{};
        f.madeKey[0] = 0;
    }
    if (!IsBareDeal())
        ResetBoardState(1);
}

// ---- the continue button ----

int ContinueHotkey(unsigned char ch)
{
    if (!plat::IsAlive(g_hContinueButton) || plat::AsciiUpper(ch) != static_cast<unsigned char>(g_ContinueHotKey))
        return 0;
    ContinueMovie();
    return 1;
}

void MovieKeyDown(int vk)
{
    if (vk == plat::KEY_RETURN) {
        if (plat::IsAlive(g_hContinueButton))
            ContinueMovie();
        return;
    }
    struct KeyCommand { int key; int button; int command; };
    static const KeyCommand KEYS[] = {
        {plat::KEY_HOME, NAV_RESTART, NAV_KEY_COMMAND_RESTART},
        {plat::KEY_LEFT, NAV_BACK, NAV_KEY_COMMAND_BACK}, {plat::KEY_DOWN, NAV_BACK, NAV_KEY_COMMAND_BACK},
        {plat::KEY_UP, NAV_FORWARD, NAV_KEY_COMMAND_FORWARD}, {plat::KEY_RIGHT, NAV_FORWARD, NAV_KEY_COMMAND_FORWARD},
        {plat::KEY_END, NAV_PLAY_ON, NAV_KEY_COMMAND_PLAY_ON},
    };
    for (const KeyCommand& k : KEYS) {
        if (k.key != vk || !IsNavButtonEnabled(k.button))
            continue;
        plat::Message m;
        m.window = g_hDealWnd;
        m.kind = plat::Msg::Command;
        m.id = k.command;
        plat::Post(m);
    }
}

void ContinueMovie()
{
    if (!IsBareDeal())
        g_MovieTitleFlag = 0;
    if (g_BookContentsFlag) {
        g_BookContentsFlag = 0;
        ViewHideContinueButton();
        ShowBookContents();
        return;
    }
    if (g_ResumeOffset == 0)
        return;
    RunMoviePage(g_StopPage + 1000);
    UpdateNavButtons();
}

// ---- linked files ----

// In a book: the first entry whose file code is the name (upper-cased) becomes the
// selected entry. False, with the entry kept, when there is none.
static bool LookUpLinkedEntry(char* name)
{
    for (char* c = name; *c != 0; c++)
        *c = UpperAscii(*c);
    for (int i = 0; i < g_BookEntryCount && i < BOOK_ENTRY_SLOTS; i++)
        if (std::strcmp(g_BookEntryFile[i], name) == 0) {
            g_BookEntry = i;
            return true;
        }
    return false;
}

int OpenLinkedMovie(int useSaved)
{
    g_LinTagValue[LINKED_NAME_MAX] = 0;
    char name[LINK_NAME_SIZE];
    std::snprintf(name, sizeof name, "%s", useSaved ? g_SavedMovieLink : g_LinTagValue);
    if (useSaved)
        g_SavedMovieLink[0] = 0;
    if (name[0] == 0 || LinkedOpenRefused())
        return 0;
    if (g_BookOpen && LookUpLinkedEntry(name))
        g_ReturnStep = -1;
    else {
        g_ReturnStep = g_MovieStep;
        g_ReturnBoardMark = g_BoardMarkIndex;
    }
    return OpenDocumentBesideCurrent(name);
}

// The path of a name beside the current document in path; false when g_DocPath has no
// folder part.
static bool PathBesideCurrent(const char* name, char* path, int size)
{
    const char* slash = std::strrchr(g_DocPath, '\\');
    if (slash == nullptr)
        return false;
    int folder = static_cast<int>(slash - g_DocPath) + 1;
    std::snprintf(path, static_cast<std::size_t>(size), "%.*s%s", folder, g_DocPath, name);
    return true;
}

int FindLinkedDocument(const char* name)
{
    char path[DOC_PATH_SIZE];
    if (name[0] == 0 || !PathBesideCurrent(name, path, static_cast<int>(sizeof path)))
        return 0;
    // The folder's archive first, then the file itself; the lookup leaves the current
    // document's path and archive state as they were.
    char docPath[DOC_PATH_SIZE];
    std::snprintf(docPath, sizeof docPath, "%s", g_DocPath);
    int offset = g_ArchiveOffset, end = g_ArchiveEnd;
    std::snprintf(g_DocPath, sizeof g_DocPath, "%s", path);
    std::snprintf(g_ArchiveKey, sizeof g_ArchiveKey, "%s", name);
    MakeArchivePath(0);
    FindArchiveEntry();
    int found = g_ArchiveOffset >= 0 ? 2 : plat::Resolve(path, plat::Intent::Read).has_value() ? 1 : 0;
    std::snprintf(g_DocPath, sizeof g_DocPath, "%s", docPath);
    g_ArchiveOffset = offset;
    g_ArchiveEnd = end;
    return found;
}

int OpenDocumentBesideCurrent(const char* name)
{
    char path[DOC_PATH_SIZE];
    int found = FindLinkedDocument(name);
    if (found == 0 || !PathBesideCurrent(name, path, static_cast<int>(sizeof path)))
        return 0;
    if (LinkedOpenRefused())
        return 0;
    // The board changed here is asked about before another document replaces it.
    PromptSaveChanges();
    char shownPath[DOC_PATH_SIZE];
    std::snprintf(shownPath, sizeof shownPath, "%s", g_DocPath);
    std::snprintf(g_DocPath, sizeof g_DocPath, "%s", path);
    g_ArchiveOffset = -1;
    if (found == 2) {
        std::snprintf(g_ArchiveKey, sizeof g_ArchiveKey, "%s", name);
        MakeArchivePath(0);
        FindArchiveEntry();
    }
    // The opener forgets the shown document only once it has accepted the new one: a
    // damaged file is refused with the current document still standing.
    s_LinkedOpenDepth++;
    int opened = OpenDocument();
    s_LinkedOpenDepth--;
    if (opened < 0)
        std::snprintf(g_DocPath, sizeof g_DocPath, "%s", shownPath);
    return 1;
}

void LoadMovieText(const char* text, int length)
{
    if (length < 0)
        length = 0;
    if (length > TEXT_BUF_SIZE - 1)
        length = TEXT_BUF_SIZE - 1;
    std::memcpy(g_TextBuf, text, static_cast<std::size_t>(length));
    // As the document opener does for every document: all hands face up, nothing
    // highlighted, a fresh deal, no match.
    g_MatchFileLoaded = 0;
    ClearAuctionAndDeal();
    ResetMovieState();
    for (int seat = 1; seat <= 4; seat++)
        g_HandVisibility[seat] = VIS_FACE_UP;
    std::memset(g_SuitHighlight, 0, sizeof g_SuitHighlight);
    std::memset(g_CardHighlight, 0, sizeof g_CardHighlight);
    StartMovieText(length);
}

void StartMovieText(int length)
{
    if (length < 0 || length > TEXT_BUF_SIZE - 1)
        length = length < 0 ? 0 : TEXT_BUF_SIZE - 1;
    g_TextBuf[length] = 0;
    g_TextLength = length;
    g_PageStart[1] = 0;
    g_PageStart[2] = length;
    g_BoardMarkCount = CountBoardMarks(g_TextBuf, length);
    ClearPanelText();
    g_DocMode = DOC_MOVIE;
    g_FirstTagFlag = 1;
    RunMoviePage(1);
    UpdateNavButtons();
}

// ---- the run ----

// Copies the value of an ih or ia pair as the diagram it appends: a blank when the panel
// text holds more than one character and does not end in one, then "^@" or "^!", the value
// and "@", all within g_LinTagValue.
static void CopyDiagramValue(const char* text, const LinPair& pair)
{
    int n = 0;
    if (g_PanelTextLength > 1 && g_PanelText[g_PanelTextLength - 1] != ' ')
        g_LinTagValue[n++] = ' ';
    g_LinTagValue[n++] = '^';
    g_LinTagValue[n++] = pair.tag == TAG_IH ? '@' : '!';
    int length = pair.valueLength;
    if (length > LIN_VALUE_MAX - n - 1)
        length = LIN_VALUE_MAX - n - 1;
    std::memcpy(g_LinTagValue + n, text + pair.valueStart, static_cast<std::size_t>(length));
    n += length;
    g_LinTagValue[n++] = '@';
    g_LinTagValue[n] = 0;
}

static void UpdateTextSwitch(int tag)
{
    if (tag == TAG_KT)
        g_TextSwitch = -1;
    else if (tag == TAG_NT || tag == TAG_AT || tag == TAG_IT || tag == TAG_IH || tag == TAG_IA ||
             tag == TAG_BT || tag == TAG_ST || (tag == TAG_BM && g_LinTagValue[0] != 0))
        g_TextSwitch = 1;
}

struct RunState {
    bool lookingAhead = false;
    bool ended = false;          // the run ends here (a stop during auto-play, rf, lm)
    bool firstPage1 = false;
};

// The part of a stop tag on the last page of the range; true when the run ends there.
static bool StopAt(int tag, int page, int next, RunState& run)
{
    bool stopHere = g_AutoPlay == AUTOPLAY_OFF && (g_TargetStep < 0 || g_TargetStep <= g_MovieStep);
    if (!stopHere) {
        // A stop passed without stopping begins the next step as a new run would, so the
        // text grey after a replay is the text grey after plain steps.
        ClearStepCounters();
        g_StepTextStart = g_PanelTextLength;
    }
    g_ResumeOffset = next;
    g_StopPage = page;
    g_StopAction = tag;
    if (g_TargetStep >= 0 && g_TargetStep <= g_MovieStep) {
        g_TargetStep = -1;
        if (!(IsBareDeal() && g_MovieStep > 1))
            g_MovieTitleFlag = 0;
    }
    if (stopHere) {
        run.lookingAhead = true;
        return false;
    }
    if (g_AutoPlay != AUTOPLAY_OFF && g_TargetStep < 0)
        return true;
    return false;
}

static void ExecutePair(const char* text, const LinPair& pair, int page, bool lastPage, RunState& run)
{
    int tag = pair.tag;
    if (tag == TAG_IH || tag == TAG_IA)
        CopyDiagramValue(text, pair);
    else
        CopyLinTagValue(text, pair);
    UpdateTextSwitch(tag);
    // Only the very first tag may be sl: the executor clears the flag after every tag it
    // runs, and the tags the runner keeps for itself clear it here.
    if (IsStopTag(tag) || tag == TAG_NE || tag == TAG_LM || tag == TAG_RF)
        g_FirstTagFlag = 0;
    if (tag == TAG_NE) {
        if (lastPage && (g_MovieStep == 0 || g_AutoPlay != AUTOPLAY_OFF || !IsSteppingBack()))
            g_NeNoted = 1;
    } else if (!IsStopTag(tag) && tag != TAG_LM && tag != TAG_RF) {
        ExecuteMovieTag(lastPage ? 1 : 0, g_TextSwitch, tag);
    }
    if (tag == TAG_LM && !IsRepositioning() && g_AutoPlay == AUTOPLAY_OFF && !Silent() &&
        (!IsSteppingBack() || g_MovieStep == g_TargetStep - 1)) {
        std::snprintf(g_LinkedFileName, sizeof g_LinkedFileName, "%s", g_LinTagValue);
        g_StopAction = TAG_LM;
        run.ended = true;
        return;
    }
    if (tag == TAG_RF) {
        g_StopAction = TAG_RF;
        run.ended = true;
        return;
    }
    if (tag == TAG_VG)
        g_PendingMatchHeader = 1;
    else if (tag == TAG_QX)
        g_PendingMatchHeader = 0;
    if (IsCountedStopTag(tag)) {
        g_MovieStep++;
        if (g_MaxStep[page] < g_MovieStep)
            g_MaxStep[page] = g_MovieStep;
    }
    if (tag == TAG_LF) {
        std::snprintf(g_LinkedFileName, sizeof g_LinkedFileName, "%.*s", LINKED_NAME_MAX, g_LinTagValue);
        if (g_AutoPlay != AUTOPLAY_OFF) {
            g_AutoPlay = AUTOPLAY_AT_LINK;
            g_StopAction = LIN_TAG_NONE;
            g_ResumeOffset = 0;
            run.ended = true;
            return;
        }
    }
    if (IsStopTag(tag) && lastPage)
        run.ended = StopAt(tag, page, pair.next, run);
}

// Runs one page of the range from start; returns false when the run ended on it.
static bool RunPage(int page, int start, bool lastPage, RunState& run)
{
    int end = g_PageStart[page + 1];
    if (end > TEXT_BUF_SIZE)
        end = TEXT_BUF_SIZE;
    if (end < start)
        end = start;
    LinPair pair;
    int pos = start;
    for (;;) {
        int r = ReadLinPair(g_TextBuf, pos, end, pair);
        if (r <= 0)
            break;                     // the end of the page, or a name that is no tag
        pos = pair.next;
        if (run.lookingAhead) {
            if (!IsStopTag(pair.tag))
                continue;
            if (pair.tag == TAG_LF) {
                g_NextStopIsLink = 1;
                UpdateNavButtons();
            }
            return false;
        }
        ExecutePair(g_TextBuf, pair, page, lastPage, run);
        if (run.ended)
            return false;
    }
    if (run.lookingAhead)
        return false;
    if (g_AutoPlay == AUTOPLAY_RUNNING && lastPage && !ScriptQuestionWaiting())
        g_AutoPlay = AUTOPLAY_AT_END;
    return true;
}

// Clears what a replay from the start of the board must not inherit from later steps.
static void PrepareReplay()
{
    for (int seat = 1; seat <= 4; seat++)
        g_SpeechBubble[seat][0] = 0;
    g_ShownHandRequest = -1;
    g_PanelBoxColour = 0;
    g_DangerSeat = 0;
    g_ShowTrickArea = 0;
    g_ScoreLabel = 0;
    g_TrickHold = 0;
    g_AnswerClips[0] = 0;
    g_TitlePage = -1;
    g_AuctionVulColours = 0;
    g_BoxEdgeDepth = 0;
    g_FixedSeats = 0;
    g_UserPlaySection = 0;
    g_RightRemarkCount = 0;
    g_WrongRemarkCount = 0;
    g_CardPictureForce = 0;
    // The user's own choice of card pictures again. The step left behind may have been a
    // full text page, under which the view would keep the forced one; the replay starts
    // from no page of that kind.
    g_FullTextPage = 0;
    ViewForceCardPictures(0);
    g_HideAuction = -1;
}

static void StartBoardReplay()
{
    // Every tag's effect must depend only on the tags before it, so a replay starts from
    // the display state of a fresh load, not from what later steps left behind.
    ResetScriptDisplayState();
    g_VulNotGiven = 0;
    g_AuctionHeadingCount = 0;
    g_ShowWinningCard = 0;
    g_BoardMarkIndex = 0;
    g_RoomTextMarker = -1;
    g_MovieName[0] = 0;
    g_ShownHand = 0;
    ResetBoardState(1);
    for (int seat = 1; seat <= 4; seat++)
        g_HandVisibility[seat] = VIS_FACE_UP;
    std::memset(g_SuitHighlight, 0, sizeof g_SuitHighlight);
    std::memset(g_CardHighlight, 0, sizeof g_CardHighlight);
}

static void StartFreshPage1(bool pictureToo)
{
    std::memset(g_SuitHighlight, 0, sizeof g_SuitHighlight);
    std::memset(g_SuitColourMark, 0, sizeof g_SuitColourMark);
    if (pictureToo && g_PictureName[0] != 0) {
        g_PictureName[0] = 0;
        g_PictureNameChanged = 1;
    }
    ClearPanelText();
    g_OldTextEnd = 0;
    g_CurrentFontSlot = -1;
    g_CurrentColour = -1;
    g_DiagramDealer = g_Dealer;
    g_TextSwitch = -1;
    g_LayoutHf = 25;
    g_LayoutHb = 0;
    g_LayoutWb = 0;
    g_ShowAllCards = 0;
    g_PanelBrush = 0xFFFFFF;
}

// What the stop of the run asks for, once the run is over.
static void AfterRun(int p)
{
    if (g_PendingMatchHeader) {
        g_PendingMatchHeader = 0;
        AfterMatchLoad(1);
    }
    if (g_StopAction == TAG_RF) {
        NavigateBookPage(9);
        return;
    }
    if ((g_StopAction == TAG_LF || g_StopAction == TAG_LM) && !IsRepositioning() && !Silent()) {
        // lm keeps the board's vulnerability and headings across the file it opens.
        bool keep = g_StopAction == TAG_LM;
        int vulNS = g_VulNS, vulEW = g_VulEW, headings = g_AuctionHeadingCount;
        std::snprintf(g_LinTagValue, sizeof g_LinTagValue, "%s", g_LinkedFileName);
        s_KeepBoard = keep && g_BookOpen;
        RequestOutsideEffect(EFFECT_DOCUMENT, g_LinkedFileName);
        s_KeepBoard = false;
        if (keep) {
            g_VulNS = vulNS;
            g_VulEW = vulEW;
            g_AuctionHeadingCount = headings;
        }
        return;
    }
    if (!g_BookOpen && g_PictureNameChanged && !Silent()) {
        g_PictureNameChanged = 0;
        if (std::strcmp(g_PictureName, s_PictureOpened) != 0) {
            std::snprintf(s_PictureOpened, sizeof s_PictureOpened, "%s", g_PictureName);
            if (g_PictureName[0] != 0)
                RequestOutsideEffect(EFFECT_PICTURE, g_PictureName);
        }
    }
    RealiseScriptResources();
    // Every run that shows itself changes the page: the panel text at least.
    if (!Silent())
        plat::Invalidate(g_hDealWnd, nullptr, false);
    if (g_DbName[0] != 0 && !IsRepositioning())
        RequestOutsideEffect(EFFECT_FILE, g_DbName);
    g_DbName[0] = 0;
    if (g_StopAction == TAG_LB && !IsRepositioning())
        ExecuteQuestionTag();
    bool resumable = g_ResumeOffset != 0;
    if (g_StopAction == TAG_AQ && resumable) {
        if (!plat::IsAlive(g_hContinueButton))
            ViewShowContinueButton();
        g_ContinueHotKey = UpperAscii(g_LinTagValue[0]);
        char caption[LIN_VALUE_MAX + 2];
        std::snprintf(caption, sizeof caption, "&%s", g_LinTagValue);
        plat::SetTitle(g_hContinueButton, caption);
        plat::Show(g_hContinueButton, plat::ShowMode::Normal);
    } else {
        g_ContinueHotKey = 0;
        if (g_hContinueButton.id != 0)
            ViewHideContinueButton();
    }
    // The pause timer runs only while the script stands at a pa; a step back or a restart
    // away from it must not let it fire there.
    plat::StopTimer(g_hDealWnd, TIMER_MOVIE_PAUSE);
    g_PausePeriod = 0;
    if (g_StopAction == TAG_PA && (g_AutoPlay == AUTOPLAY_OFF || g_StopAutoPlay)) {
        int seconds = LinValueNumber(g_LinTagValue);
        seconds = seconds < 0 ? 0 : seconds > PAUSE_SECONDS_MAX ? PAUSE_SECONDS_MAX : seconds;
        g_PausePeriod = seconds * MS_PER_SECOND;
        plat::StartTimer(g_hDealWnd, TIMER_MOVIE_PAUSE, g_PausePeriod);
    }
    if (g_ShownHandRequest >= 0 && (g_ShownHandRequest != g_ShownHand || p == -1))
        ApplyShownHandRequest();
    else
        g_ShownHandRequest = -1;
    if (g_SaRequest != g_AuctionRoundsShown) {
        g_AuctionRoundsShown = g_SaRequest;
        g_LastAuctionRound = g_SaRequest;
    }
    if (g_UserPlaySection && g_DocMode != DOC_PROBLEM && g_PlayTreeRoot != nullptr) {
        g_DocMode = DOC_PROBLEM;
        g_Dummy = SEAT_NORTH;
        g_Declarer = SEAT_SOUTH;
    }
}

void RunMoviePage(int p)
{
    g_SecondKibitz = 0;
    if (g_ResumeOffset == 0)
        g_ContinueRow = CONTINUE_ROW_NONE;
    g_DbName[0] = 0;
    g_StopAction = LIN_TAG_NONE;
    g_NeNoted = 0;

    bool continuing = p > 1000;
    if (continuing)
        p -= 1000;
    if (p < 0)
        g_ResumeOffset = 0;
    int first = p, last = p;
    bool replay = p <= 0;
    if (replay) {
        PrepareReplay();
        first = 1;
        last = -p < 1 ? 1 : -p;
    } else if (g_ResumeOffset != 0 && p > 1 && !continuing) {
        first = p - 1;
    }
    if (first < 1)
        first = 1;
    if (last > LIN_PAGE_COUNT - 2)
        last = LIN_PAGE_COUNT - 2;
    if (p < 0 && !IsBareDeal())
        StartBoardReplay();
    g_CurrentPage = last;
    g_NextStopIsLink = 0;
    bool freshPage1 = first == 1 && g_ResumeOffset == 0;
    if (freshPage1)
        StartFreshPage1(true);

    RunState run;
    for (int page = first; page <= last; page++) {
        ClearStepCounters();
        g_StepTextStart = g_PanelTextLength;
        if (!(IsBareDeal() && continuing && page == 1))
            g_MovieTitleFlag = 0;
        int start = g_PageStart[page];
        if (g_ResumeOffset == 0) {
            g_FullTextPage = 0;
            g_MovieStep = 0;
        } else {
            start = g_ResumeOffset;
            g_ResumeOffset = 0;
        }
        if (!RunPage(page, start, page == last, run))
            break;
    }

    if (g_StopAction == LIN_TAG_NONE && g_MovieStep > 0 && !g_NeNoted && g_AutoPlay != AUTOPLAY_AT_LINK) {
        g_ResumeOffset = 0;
        g_MovieStep++;
        if (g_MaxStep[g_CurrentPage] < g_MovieStep)
            g_MaxStep[g_CurrentPage] = g_MovieStep;
    }
    AfterRun(p);
}

void ResetPageRunnerState()
{
    g_MovieStep = 0;
    std::memset(g_MaxStep, 0, sizeof g_MaxStep);
    g_ResumeOffset = 0;
    g_StopPage = 0;
    g_CurrentPage = -1;
    g_TargetStep = -1;
    g_StopAutoPlay = 0;
    g_NextStopIsLink = 0;
    g_StopAction = LIN_TAG_NONE;
    g_StepCalls = 0;
    g_StepCards = 0;
    g_StepUndoneCards = 0;
    g_StepTextStart = 0;
    std::memset(g_BoardMarks, 0, sizeof g_BoardMarks);
    g_BoardMarkIndex = 0;
    g_ReturnStep = -1;
    g_ReturnBoardMark = -1;
    g_TitleBoardMark = -1;
    g_OpenedByMovieLink = 0;
    g_PausePeriod = 0;
    g_TextSwitch = -1;
    g_NeNoted = 0;
    g_PendingMatchHeader = 0;
    g_ShownHand = 0;
    g_ShownHandRequest = -1;
    g_SecondKibitz = 0;
    g_FullTextPage = 0;
    g_hContinueButton = plat::Window{};
    g_ContinueHotKey = 0;
    g_BoxColourIndex = 0;
    g_OldTextEnd = 0;
    g_TextPanelOn = 0;
    g_BoxColour = BOX_COLOURS[0];
}
