// The LIN tag executor: one handler per tag, acting on the script's state. The handlers
// never read what drawing did and keep nothing of their own, so running the tags again in
// order from the start (a silent replay) gives the same state; outside effects pass through
// RequestOutsideEffect, which silent replays and auto-play never get past.
#include "lessons/tag_executor.h"

#include "lessons/lessons_view.h"
#include "model/language_tables.h"

#include "lessons/lessons_state.h"
#include "lessons/page_runner.h"
#include "lessons/books.h"
#include "lessons/links.h"
#include "lessons/team_match.h"
#include "model/text_markup.h"
#include "model/auction.h"
#include "model/end_of_play.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "model/play_engine.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/message.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/video.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>

ColourSlot g_ColourSlots[COLOUR_SLOTS];
int g_CurrentColour = -1;
int g_PanelBrush = 0xFFFFFF;
FontSlot g_FontSlots[FONT_SLOTS];
int g_CurrentFontSlot = -1;
char g_PictureSlotName[PICTURE_SLOTS][LINK_NAME_SIZE];
char g_PictureSlotLoadedName[PICTURE_SLOTS][LINK_NAME_SIZE];
plat::Bitmap g_PictureSlotBitmap[PICTURE_SLOTS];
int g_LayoutHf = 25;
int g_LayoutHb = 0;
int g_LayoutWb = 0;
int g_ContinueRow = 26;
int g_HideAuction = -1;
int g_BoxEdgeDepth = 0;
int g_TitlePage = -1;
int g_ShowWinningCard = 0;
int g_FixedSeats = 0;
int g_AuctionVulColours = 0;
int g_TopPicture = 0;
int g_FlatStyle = 0;
int g_PanelBoxColour = 0;
int g_ShowTrickArea = 0;
int g_ScoreLabel = 0;
int g_TrickHold = 0;
int g_ShowAllCards = 0;
int g_DangerSeat = 0;
int g_AuctionQuery = 0;
int g_VulNotGiven = 0;
int g_SuitColourMark[5][5];
int g_DiagramDealer = 0;
int g_DiagramDealerShown = 1;
int g_CardPictureForce = 0;
int g_CardPlayMark[5][15];
char g_SpeechBubble[5][SPEECH_BUBBLE_SIZE];
char g_AuctionHeading[AUCTION_HEADINGS][AUCTION_HEADING_SIZE];
int g_AuctionHeadingCount = 0;
char g_BoardMessage[BOARD_MESSAGE_SIZE];
char g_MovieName[MOVIE_NAME_SIZE];
int g_MovieTitleFlag = 0;
int g_PictureNameChanged = 0;
char g_DbName[LINK_NAME_SIZE];
char g_LinkedFileName[LINK_NAME_SIZE];
int g_KeptTrick = 0;
int g_KeptPos = 0;
int g_FirstTagFlag = 0;
int g_PlayResultShown = 0;
char g_RightRemarks[REMARKS][REMARK_SIZE];
char g_WrongRemarks[REMARKS][REMARK_SIZE];
int g_RightRemarkCount = 0;
int g_WrongRemarkCount = 0;
char g_AnswerClips[ANSWER_CLIPS_SIZE];
char g_LanguageRequest[32];
TitleLine g_TitleLine;
int g_SaRequest = 1;
int g_AuctionRoundsShown = 1;

OutsideEffect g_EffectLog[EFFECT_LOG_SIZE];
int g_EffectCount = 0;
int g_PerformEffects = 1;

// Base character height of the script's slot fonts, before the size code scales it.
constexpr int SLOT_FONT_BASE_HEIGHT = 20;
// The font record fields the script's fonts were made with (outline output, stroke
// clipping, proof quality); the layer accepts them and draws the same either way.
constexpr std::uint8_t SLOT_FONT_OUT_PRECISION = 7;
constexpr std::uint8_t SLOT_FONT_CLIP_PRECISION = 2;
constexpr std::uint8_t SLOT_FONT_QUALITY = 2;
// The 500 ms a script waits after each card it plays, with hand diagrams and card
// animation on, so the card can be seen landing before the next one.
constexpr int SCRIPT_CARD_PAUSE_MS = 500;
constexpr int COLOUR_COMPONENT_MAX = 255;
constexpr int CALL_NOTE_USED = CALL_NOTE_SIZE - 1;

static bool Silent()
{
    return IsSilentReplay() != 0;
}

static void RedrawScriptTable()
{
    if (!Silent())
        plat::Invalidate(g_hDealWnd, nullptr, false);
}

// Copies at most size - 1 bytes of src and terminates the copy.
static void CopyCut(char* dst, int size, const char* src)
{
    int n = 0;
    while (n < size - 1 && src[n] != 0) {
        dst[n] = src[n];
        n++;
    }
    dst[n] = 0;
}

static int SlotDigit(char c, int slots)
{
    int n = c - '0';
    return (c >= '0' && c <= '9' && n < slots) ? n : -1;
}

// ---- outside effects ----

void ClearEffectLog()
{
    g_EffectCount = 0;
}

// Performs an effect whose name resolved: path is the name resolved beside the document.
static void PerformEffect(int kind, const char* name, const char* path)
{
    switch (kind) {
    case EFFECT_VIDEO: plat::PlayClip(g_hDealWnd, path); break;
    case EFFECT_SHELL_OPEN: plat::OpenWithDesktop(path); break;
    case EFFECT_FILE: OpenLink(name); break;
    case EFFECT_PICTURE: OpenLink(name); break;
    case EFFECT_DOCUMENT: OpenLinkedMovie(0); break;
    case EFFECT_QUIT: plat::RequestQuit(0); break;
    case EFFECT_LANGUAGE:
        if (int code = FindLanguageByName(name)) {
            g_Language = code;
            ViewLanguageChanged();
        }
        break;
    case EFFECT_QUESTION: OpenQuestionLink(name, path); break;
    default: break;   // pictures of slots are loaded by RealiseScriptResources itself
    }
}

// Effects that take no file: quitting, the language and the book.
static bool TakesFile(int kind)
{
    return kind != EFFECT_QUIT && kind != EFFECT_LANGUAGE && kind != EFFECT_BOOK;
}

int RequestOutsideEffect(int kind, const char* name)
{
    if (Silent() || g_AutoPlay == AUTOPLAY_RUNNING)
        return 0;
    char path[DOC_PATH_SIZE + LINK_NAME_SIZE];
    ResolveLinkPath(name, path, static_cast<int>(sizeof path));
    // A file for the desktop is refused by the layer's own check (its kind, its permissions);
    // a file the program opens itself may also be an entry of the folder's archive.
    int question = kind == EFFECT_QUESTION ? QuestionLinkKind(name) : 0;
    bool document = kind == EFFECT_DOCUMENT || question == QUESTION_LINK_DOCUMENT;
    bool takesFile = question != 0 ? question == QUESTION_LINK_PICTURE : TakesFile(kind);
    bool onDisk = takesFile && plat::Resolve(path, plat::Intent::Read).has_value();
    bool refused = document                    ? FindLinkedDocument(name) == 0
                   : kind == EFFECT_SHELL_OPEN ? !plat::MayOpenWithDesktop(path)
                   : kind == EFFECT_FILE || kind == EFFECT_PICTURE ? !onDisk && FindLinkedDocument(name) == 0
                   : takesFile && !onDisk;
    if (g_EffectCount < EFFECT_LOG_SIZE) {
        OutsideEffect& e = g_EffectLog[g_EffectCount];
        e.kind = kind;
        e.refused = refused ? 1 : 0;
        e.step = g_MovieStep;
        CopyCut(e.name, LINK_NAME_SIZE, name);
    }
    g_EffectCount++;
    if (refused) {
        // A document a db tag names that is not there: the link beeps and changes nothing.
        if (kind == EFFECT_FILE && g_PerformEffects)
            plat::Beep();
        return -1;
    }
    if (g_PerformEffects)
        PerformEffect(kind, name, path);
    return 1;
}

// ---- text ----

void AppendScriptText(const char* bytes, int n)
{
    // Text tags stop at the soft limit; an escape may have carried the text past it, and
    // then nothing more is appended (a plain limit, so the cut does not depend on where
    // the escapes fell).
    int room = PANEL_TEXT_SOFT_LIMIT - g_PanelTextLength;
    if (room <= 0)
        return;
    if (n > room)
        n = room;
    if (AppendPanelBytes(bytes, n) == 0 && !Silent() && g_PerformEffects)
        plat::Beep();
}

static void AfterTextAppended(int isCurrentPage, int textSwitch)
{
    if (textSwitch == 1 && !isCurrentPage)
        RedrawScriptTable();
}

static void AppendValueAsText(int isCurrentPage, int textSwitch)
{
    AppendScriptText(g_LinTagValue, static_cast<int>(std::strlen(g_LinTagValue)));
    AfterTextAppended(isCurrentPage, textSwitch);
}

static void AppendEscape(unsigned char marker, int code)
{
    AppendPanelEscape(marker, static_cast<unsigned char>(code));
}

static void DoNewText(int isCurrentPage, int textSwitch)
{
    ClearPanelText();
    g_OldTextEnd = 0;
    g_StepTextStart = 0;
    AppendValueAsText(isCurrentPage, textSwitch);
}

static void DoMoreText(const char* text, int n, int isCurrentPage, int textSwitch)
{
    g_OldTextEnd = g_StepTextStart;
    AppendScriptText(text, n);
    AfterTextAppended(isCurrentPage, textSwitch);
}

// ---- the deal ----

static void GiveCard(int seat, int suit, int rank)
{
    int old = g_CardOwner[suit][rank];
    if (old < 0 || old == seat)
        return;                        // played cards stay where they are
    if (CardsInHand(seat) >= 13)
        return;                        // a hand never holds more than 13 cards
    if (old >= 1 && old <= 4) {
        g_SuitLen[old][suit]--;
        g_DealtSuitLen[old][suit]--;
    }
    g_CardOwner[suit][rank] = seat;
    g_SuitLen[seat][suit]++;
    g_DealtSuitLen[seat][suit]++;
}

static void CompleteFourthHand()
{
    int full = 0, open = 0;
    for (int seat = 1; seat <= 4; seat++) {
        if (CardsInHand(seat) == 13)
            full++;
        else if (open == 0)
            open = seat;
    }
    if (full != 3 || open == 0)
        return;
    for (int suit = 1; suit <= 4; suit++)
        for (int rank = 2; rank <= 14; rank++)
            if (g_CardOwner[suit][rank] == 0)
                GiveCard(open, suit, rank);
}

static void DoDeal()
{
    ApplyShownHandRequest();
    const char* v = g_LinTagValue;
    int dealer = 1;
    if (*v >= '0' && *v <= '4') {
        dealer = *v - '0';
        v++;
    }
    if (dealer != 0)
        ResetBoardState(dealer);
    // A new deal: the suit order the hands were shown in is chosen afresh.
    ViewClearSuitOrder();
    int hand = 1, suit = 1;
    for (; *v != 0; v++) {
        if (*v == ',') {
            if (++hand > 4)
                break;
            suit = 1;
            continue;
        }
        int s = SuitOfLetter(*v);
        int r = RankOfLetter(*v);
        // 'S' is a suit letter before it could be read as a seat; ranks never clash with suits.
        if (s != 0)
            suit = s;
        else if (r != 0)
            GiveCard(hand, suit, r);
    }
    CompleteFourthHand();
    RedrawScriptTable();
}

static int SeatOnTurn()
{
    if (g_CurrentPlayer >= 1 && g_CurrentPlayer <= 4)
        return g_CurrentPlayer;
    return (g_TurnSeat >= 1 && g_TurnSeat <= 4) ? g_TurnSeat : 0;
}

static int LowestHeld(int seat, int suit)
{
    for (int rank = 2; rank <= 14; rank++)
        if (g_CardOwner[suit][rank] == seat)
            return rank;
    return 0;
}

// Plays one card of pc; returns how many characters of the value it used.
static int PlayScriptCard(const char* v)
{
    int used = 0;
    bool silent = false;
    if (v[used] == '!') {
        silent = true;
        used++;
    }
    int suit = SuitOfLetter(v[used]);
    if (suit == 0)
        return used + (v[used] != 0 ? 1 : 0);   // anything else is skipped
    used++;
    int seat = SeatOnTurn();
    if (seat == 0 || g_Trick > 13)
        return used;
    int rank = RankOfLetter(v[used]);
    if (rank != 0 && g_CardOwner[suit][rank] == seat)
        used++;
    else
        rank = LowestHeld(seat, suit);   // the letter is read again as the next card
    if (rank == 0)
        return used;                     // no card of the suit: nothing is played
    int number = CardNumber(g_Trick, g_TrickPos > 4 ? 4 : g_TrickPos);
    g_SelSuit = suit;
    g_SelRank = rank;
    if (PlaySelectedCard() == 0)
        return used;                     // not a legal card for the seat: not played
    g_CardPlayMark[suit][rank] = silent ? 2 : 0;
    if (number >= 1 && number <= 52 && number > g_RecordedPlay[0]) {
        // Script cards extend the recorded play as mb's calls do, so a board read from a
        // script keeps its play.
        g_RecordedPlay[number] = CardCode(suit, rank);
        g_RecordedPlay[0] = number;
        g_RecordedPlay[number + 1] = 0;
    }
    bool trickOpen = g_TrickPos > 1 && g_TrickPos < 5;
    int pictures = g_CardPictureForce != 0 ? g_CardPictureForce : g_CardPictures;
    if (!silent && !Silent() && g_PerformEffects && pictures != 1 && g_AnimateCards == 1 && trickOpen &&
        plat::IsAlive(g_hDealWnd)) {
        plat::PaintNow(g_hDealWnd);
        plat::Pause(SCRIPT_CARD_PAUSE_MS);
    }
    RedrawScriptTable();
    g_StepCards++;
    g_StepCalls = 0;
    g_StepUndoneCards = 0;
    return used;
}

static void DoPlayCards()
{
    ApplyShownHandRequest();
    const char* v = g_LinTagValue;
    while (*v != 0) {
        int used = PlayScriptCard(v);
        if (used <= 0)
            break;
        v += used;
    }
}

static bool LastPlayedCard(int& suit, int& rank)
{
    int trick = g_Trick, pos = g_TrickPos - 1;
    if (trick > 13) {
        trick = 13;
        pos = 4;
    }
    if (pos < 1) {
        if (trick <= 1)
            return false;
        trick--;
        pos = 4;
    }
    if (pos > 4)
        pos = 4;
    suit = g_Tricks[trick][pos].suit;
    rank = g_Tricks[trick][pos].rank;
    return IsValidCard(suit, rank) && g_CardOwner[suit][rank] < 0;
}

static void DoTakeBackCards()
{
    g_StepCards = 0;
    g_StepCalls = 0;
    int n = LinValueNumber(g_LinTagValue);
    if (n < 1)
        n = 1;
    bool silentMark = g_LinTagValue[0] != 0;
    for (; n > 0; n--) {
        int suit = 0, rank = 0;
        if (!LastPlayedCard(suit, rank))
            break;
        g_CardPlayMark[suit][rank] = silentMark ? 2 : 0;
        if (!silentMark)
            g_StepUndoneCards++;
        UndoLastCard();
    }
}

static void DoUserPlaySection()
{
    if (UpperAscii(g_LinTagValue[0]) == 'Y') {
        g_UserPlaySection = 1;
        g_KeptTrick = g_Trick;
        g_KeptPos = g_TrickPos;
        return;
    }
    if (g_UserPlaySection == 0)
        return;
    while (CardNumber(g_Trick, g_TrickPos) > CardNumber(g_KeptTrick, g_KeptPos)) {
        int suit = 0, rank = 0;
        if (!LastPlayedCard(suit, rank))
            break;
        int before = CardNumber(g_Trick, g_TrickPos);
        g_CardPlayMark[suit][rank] = 2;
        UndoLastCard();
        if (CardNumber(g_Trick, g_TrickPos) >= before)
            break;                     // no progress: stop rather than loop
    }
    g_UserPlaySection = 0;
    g_SelSuit = 0;
}

// ---- the auction ----

static bool AuctionBegun()
{
    return g_AuctionRound > 1 || g_AuctionRound < 0 || g_PassCount >= 3 ||
           g_AuctionColumn != g_DealerColumn;
}

static void MakeScriptCall(int code)
{
    // The grid holds ten rounds and the recording 64 calls: past either the call is not
    // made.
    if (g_AuctionRound < 1 || g_AuctionRound > AUCTION_ROUNDS || g_PassCount >= 3)
        return;
    if (g_RecordedCallIndex < 0 || g_RecordedCallIndex >= 64)
        return;
    g_AuctionQuery = 0;
    g_StepCalls++;
    g_StepCards = 0;
    g_StepUndoneCards = 0;
    g_RecordedCalls[g_RecordedCallIndex] = code;
    if (g_RecordedCallCount < g_RecordedCallIndex + 1)
        g_RecordedCallCount = g_RecordedCallIndex + 1;
    AdvanceAuction();
}

static void DoMakeCalls()
{
    char* v = g_LinTagValue;
    if (g_PassCount >= 3 && v[0] == '*') {
        v[0] = ' ';
        g_TricksNeeded = LinValueNumber(v + 1);
    }
    for (int i = 0; v[i] != 0; i++) {
        char c = UpperAscii(v[i]);
        if (c == 'D' || c == 'X')
            MakeScriptCall(CALL_DOUBLE);
        else if (c == 'P')
            MakeScriptCall(CALL_PASS);
        else if (c == 'R')
            MakeScriptCall(CALL_REDOUBLE);
        else if (c >= '1' && c <= '7' && StrainOfLetter(v[i + 1]) >= 0) {
            MakeScriptCall((c - '0') * 10 + StrainOfLetter(v[i + 1]));
            i++;
        } else if (c == '?') {
            g_AuctionQuery = 1;
            RedrawScriptTable();
        }
    }
}

static void DoTakeBackCalls()
{
    int n = LinValueNumber(g_LinTagValue);
    if (n < 1)
        n = 1;
    for (; n > 0 && AuctionBegun(); n--) {
        int round = g_AuctionRound, column = g_AuctionColumn, passes = g_PassCount;
        UndoLastCall();
        if (round == g_AuctionRound && column == g_AuctionColumn && passes == g_PassCount)
            break;                     // nothing was taken back
    }
    g_AuctionQuery = 0;
}

// The cell of the last call made, for its note; false when there is none.
static bool LastCallCell(int& round, int& column)
{
    if (g_PassCount >= 3 || g_AuctionRound < 1) {
        for (round = AUCTION_ROUNDS; round >= 1; round--)
            for (column = 4; column >= 1; column--)
                if (g_AuctionGrid[round][column].level != 0 || g_AuctionGrid[round][column].strain != 0)
                    return true;
        return false;
    }
    if (g_AuctionColumn < 1 || g_AuctionColumn > 4 || g_AuctionRound >= AUCTION_ROUNDS + 1)
        return false;
    round = g_AuctionRound;
    column = g_AuctionColumn - 1;
    if (column < 1) {
        round--;
        column = 4;
    }
    return round >= 1;
}

static void DoCallNote()
{
    int round = 0, column = 0;
    if (!AuctionBegun() || !LastCallCell(round, column))
        return;
    CopyCut(g_CallNotes[round][column], CALL_NOTE_USED + 1, g_LinTagValue);
    RedrawScriptTable();
}

static void DoVulnerability()
{
    char c = UpperAscii(g_LinTagValue[0]);
    g_VulNS = (c == 'N' || c == 'B') ? 1 : 0;
    g_VulEW = (c == 'E' || c == 'B') ? 1 : 0;
    g_VulNotGiven = c == 0 ? 1 : 0;
    RedrawScriptTable();
}

static void DoClaim()
{
    g_ClaimedTricks = LinValueNumber(g_LinTagValue);
    g_PlayResultShown = 1;
    ShowTrickEndMessage();
    ScoreShownMatchBoard();
    RedrawScriptTable();
}

// ---- highlights and seats ----

static void DoCardHighlights(int on)
{
    int suit = 0;
    for (const char* v = g_LinTagValue; *v != 0; v++) {
        int s = SuitOfLetter(*v);
        int r = RankOfLetter(*v);
        if (s != 0)
            suit = s;
        else if (r != 0 && suit != 0)
            g_CardHighlight[suit][r] = on;
    }
    if (!IsSteppingBack())
        RedrawScriptTable();
}

// hs, ls and cc: a seat letter, then suit letters each followed by a character that,
// when it is a seat letter, changes the seat.
static void DoSuitMarks(int tag)
{
    const char* v = g_LinTagValue;
    int colour = 0;
    if (tag == TAG_CC && *v >= '0' && *v <= '9') {
        colour = *v - '0';
        v++;
    }
    int seat = SeatOfLetter(*v);
    if (seat == 0)
        return;
    for (v++; *v != 0; v++) {
        int suit = SuitOfLetter(*v);
        if (suit != 0) {
            if (tag == TAG_CC)
                g_SuitColourMark[seat][suit] = colour + 1;
            else
                g_SuitHighlight[seat][suit] = tag == TAG_HS ? 1 : 0;
            RedrawScriptTable();
        }
        if (v[1] == 0)
            break;
        int next = SeatOfLetter(v[1]);
        if (next != 0)
            seat = next;
        v++;
    }
}

static void DoSpeechBubble()
{
    int seat = SeatOfLetter(g_LinTagValue[0]);
    if (seat == 0)
        return;
    CopyCut(g_SpeechBubble[seat], SPEECH_BUBBLE_USED + 1, g_LinTagValue + 1);
    RedrawScriptTable();
}

// ---- display switches, colours and fonts ----

static void DoColourComponent(int tag)
{
    int slot = SlotDigit(g_LinTagValue[0], COLOUR_SLOTS);
    if (slot < 0)
        return;
    int n = 0;
    for (int i = 1; i <= 3 && g_LinTagValue[i] >= '0' && g_LinTagValue[i] <= '9'; i++)
        n = n * 10 + (g_LinTagValue[i] - '0');
    if (n > COLOUR_COMPONENT_MAX)
        n = COLOUR_COMPONENT_MAX;
    ColourSlot& c = g_ColourSlots[slot];
    (tag == TAG_CR ? c.red : tag == TAG_CG ? c.green : c.blue) = n;
}

static int ColourValue(int slot)
{
    const ColourSlot& c = g_ColourSlots[slot];
    return (c.red << 16) | (c.green << 8) | c.blue;
}

static void DoFontSetting(int tag)
{
    int slot = SlotDigit(g_LinTagValue[0], FONT_SLOTS);
    if (slot < 0)
        return;
    FontSlot& f = g_FontSlots[slot];
    char d = g_LinTagValue[1];
    int digit = (d >= '0' && d <= '9') ? d - '0' : 0;
    switch (tag) {
    case TAG_FH: f.sizeCode = digit; break;
    case TAG_FB: f.weightCode = digit; break;
    case TAG_FI: f.italic = digit; break;
    case TAG_FU: f.underline = digit; break;
    case TAG_FF: CopyCut(f.face, FONT_FACE_SIZE, g_LinTagValue + 1); break;
    default: break;
    }
}

static int SlotFontHeight(int sizeCode)
{
    if (sizeCode == 1)
        return SLOT_FONT_BASE_HEIGHT * 7 / 10;
    if (sizeCode == 2)
        return SLOT_FONT_BASE_HEIGHT * 85 / 100;
    if (sizeCode >= 3)
        return SLOT_FONT_BASE_HEIGHT * sizeCode / 3;
    return SLOT_FONT_BASE_HEIGHT;
}

// fm: the font is asked for here and made after the run (RealiseScriptResources), so a
// replay that passes a hundred fm tags makes no font at all.
static void DoMakeSlotFont()
{
    int slot = SlotDigit(g_LinTagValue[0], FONT_SLOTS);
    if (slot < 0 || g_FontSlots[slot].face[0] == 0)
        return;
    FontSlot& f = g_FontSlots[slot];
    f.height = SlotFontHeight(f.sizeCode);
    f.wanted = 1;
}

// p1: thirteen fields, each up to the next ',' within 100 characters.
static void DoTitleLine()
{
    constexpr int FIELD_MAX = 100;
    constexpr int FIELDS = 13;
    char field[FIELDS][FIELD_MAX + 1] = {};
    const char* v = g_LinTagValue;
    for (int i = 0; i < FIELDS; i++) {
        int n = 0;
        while (*v != 0 && *v != ',' && n < FIELD_MAX)
            field[i][n++] = *v++;
        while (*v != 0 && *v != ',')
            v++;
        if (*v == ',')
            v++;
    }
    TitleLine& t = g_TitleLine;
    t.red = LinValueNumber(field[0]);
    t.green = LinValueNumber(field[1]);
    t.blue = LinValueNumber(field[2]);
    t.weightA = LinValueNumber(field[3]);
    t.heightA = LinValueNumber(field[4]);
    CopyCut(t.faceA, TITLE_FACE_SIZE, field[5]);
    t.weightB = LinValueNumber(field[6]);
    t.heightB = LinValueNumber(field[7]);
    CopyCut(t.faceB, TITLE_FACE_SIZE, field[8]);
    t.countA = LinValueNumber(field[9]);
    t.x = LinValueNumber(field[10]);
    t.y = LinValueNumber(field[11]);
    t.yB = LinValueNumber(field[12]);
    t.wanted = 1;
}

static void DoTrickControl()
{
    switch (UpperAscii(g_LinTagValue[0])) {
    case 'H': g_TrickHold = -1; break;
    case 'C': g_TrickHold = 1; break;
    case 'R': g_TrickHold = 0; break;
    case 'S': g_ShowTrickArea = 1; break;
    case 'N': g_ShowTrickArea = 0; break;
    case 'W': g_ScoreLabel = 1; break;
    case 'T': g_ScoreLabel = 2; break;
    case 'D': g_ScoreLabel = 0; break;
    default: break;
    }
}

static void DoDisplaySwitch(int tag)
{
    const char* v = g_LinTagValue;
    bool given = v[0] != 0;
    bool yes = UpperAscii(v[0]) == 'Y';
    switch (tag) {
    case TAG_BT: g_FullTextPage = 1; break;
    case TAG_ST: g_FullTextPage = 0; g_MovieTitleFlag = 0; break;
    case TAG_HF: if (given) g_LayoutHf = UpperAscii(v[0]) - 'A'; break;
    case TAG_HB: if (given) g_LayoutHb = UpperAscii(v[0]) - 'A'; break;
    case TAG_WB: if (given) g_LayoutWb = UpperAscii(v[0]) - 'A'; break;
    case TAG_HQ: if (given) g_ContinueRow = UpperAscii(v[0]) - 'A'; break;
    case TAG_HA: {
        int before = g_HideAuction;
        g_HideAuction = given ? 1 : -1;
        if (before != g_HideAuction && !g_FullTextPage)
            RedrawScriptTable();
        break;
    }
    case TAG_3D: {
        int depth = LinValueNumber(v);
        g_BoxEdgeDepth = depth < 0 ? 0 : depth > BOX_EDGE_DEPTH_MAX ? BOX_EDGE_DEPTH_MAX : depth;
        break;
    }
    case TAG_TU: g_TitlePage = given ? 1 : -1; break;
    case TAG_YW: g_ShowWinningCard = given ? 0 : 1; break;
    case TAG_SR: g_FixedSeats = given ? 1 : 0; break;
    case TAG_FA: g_AuctionVulColours = given ? 1 : 0; break;
    case TAG_TB: g_TopPicture = yes ? 1 : 0; break;
    case TAG_NL: g_FlatStyle = yes ? 1 : 0; break;
    case TAG_CQ: g_PanelBoxColour = (v[0] >= '1' && v[0] <= '4') ? v[0] - '0' : 0; break;
    case TAG_SC: g_ShowAllCards = yes ? 1 : 0; break;
    case TAG_CM:
        g_CardPictureForce = yes ? 1 : UpperAscii(v[0]) == 'N' ? -1 : 0;
        ViewForceCardPictures(static_cast<unsigned char>(v[0]));
        break;
    case TAG_CD: g_CurrentColour = given ? SlotDigit(v[0], COLOUR_SLOTS) : -1; break;
    case TAG_BG: {
        int slot = SlotDigit(v[0], COLOUR_SLOTS);
        if (!given)
            g_PanelBrush = 0xFFFFFF;
        else if (slot >= 0)
            g_PanelBrush = ColourValue(slot);
        break;
    }
    case TAG_FD: {
        int slot = SlotDigit(v[0], FONT_SLOTS);
        if (slot >= 0)
            g_CurrentFontSlot = slot;
        break;
    }
    case TAG_DO: {
        int seat = SeatOfLetter(v[0]);
        if (seat != g_DangerSeat) {
            g_DangerSeat = seat;
            RedrawScriptTable();
        }
        break;
    }
    case TAG_WT: g_TurnSeat = SeatOfLetter(v[0]); RedrawScriptTable(); break;
    case TAG_SA: if (v[0] >= '1' && v[0] <= '9') g_SaRequest = v[0] - '0'; break;
    default: break;
    }
}

// ---- pictures, media and titles ----

static void DoPicture()
{
    if (std::strcmp(g_PictureName, g_LinTagValue) != 0)
        g_PictureNameChanged = 1;
    CopyCut(g_PictureName, LINK_NAME_SIZE, g_LinTagValue);
}

static void DoPictureSlot()
{
    int slot = SlotDigit(g_LinTagValue[0], PICTURE_SLOTS);
    if (slot < 0)
        return;
    CopyCut(g_PictureSlotName[slot], LINK_NAME_SIZE, g_LinTagValue + 1);
}

// The deal window's title: "%s - %s" from the book's title and the text in a book (with
// " - " and the subtitle after it when there is one), else the text alone.
static void SetScriptTitle(const char* text, const char* subtitle)
{
    if (Silent())
        return;
    char title[BOOK_TITLE_SIZE + MOVIE_NAME_SIZE + 2 * 100];
    const char* sub = subtitle != nullptr ? subtitle : "";
    if (g_BookOpen && sub[0] != 0)
        std::snprintf(title, sizeof title, "%s - %.199s - %.99s", g_BookTitle, text, sub);
    else if (g_BookOpen)
        std::snprintf(title, sizeof title, "%s - %.199s", g_BookTitle, text);
    else if (sub[0] != 0)
        std::snprintf(title, sizeof title, "%.199s - %.99s", text, sub);
    else
        std::snprintf(title, sizeof title, "%.199s", text);
    plat::SetTitle(g_hDealWnd, title);
}

static void DoMovieName(int isCurrentPage)
{
    bool stepBackPastOne = IsSteppingBack() && g_TargetStep != 1;
    if ((!isCurrentPage && !IsRepositioning()) || stepBackPastOne)
        return;
    CopyCut(g_MovieName, MOVIE_NAME_SIZE, g_LinTagValue);
    g_MovieTitleFlag = 1;
    SetScriptTitle(g_MovieName, nullptr);
}

// The board mark id, upper-cased and cut like the key, equals the link key.
static bool LinkKeyIs(const char* id)
{
    int i = 0;
    for (; i < LINK_KEY_SIZE - 1 && id[i] != 0; i++)
        if (UpperAscii(id[i]) != g_LinkKey[i])
            return false;
    return g_LinkKey[i] == 0;
}

static void DoBoardMark()
{
    g_BoardMarkIndex++;
    if (g_BoardMarkIndex <= BOARD_MARK_LIMIT)
        g_BoardMarks[g_BoardMarkIndex] = g_MovieStep;
    char id[100] = {};
    const char* v = g_LinTagValue;
    int n = 0;
    while (*v != 0 && *v != ',' && n < 99)
        id[n++] = *v++;
    while (*v != 0 && *v != ',')
        v++;
    const char* subtitle = *v == ',' ? v + 1 : nullptr;
    MarkMatchBoard(id);
    // A deal link plays on to the board mark whose id is its key; the mark is also found in
    // the replay to the first stop that comes before the play-on.
    bool linkedBoard = g_LinkKey[0] == 0 || LinkKeyIs(id);
    if ((g_AutoPlay == AUTOPLAY_RUNNING || g_LinkKey[0] != 0) && !IsRepositioning() && linkedBoard) {
        g_StopAutoPlay = 1;
        g_AutoPlay = AUTOPLAY_OFF;
    } else if (IsRepositioning() && g_ReturnBoardMark >= 0 && g_BoardMarkIndex == g_ReturnBoardMark + 1) {
        g_ReplayMode = PhaseRepositioning(g_ReplayMode, 0);
        g_ReturnBoardMark = -1;
        g_AutoPlay = AUTOPLAY_OFF;
    }
    // The board's title names the book entry; it is set only in a book.
    bool titleWanted = IsSteppingBack() ? g_BoardMarkIndex == g_TitleBoardMark : g_TargetStep <= 0;
    if (titleWanted && !IsRepositioning() && g_BookOpen && g_BookEntry >= 0 && g_BookEntry < BOOK_ENTRY_SLOTS)
        SetScriptTitle(g_BookEntryTitle[g_BookEntry], subtitle);
}

// ac and ai: remarks separated by '^', at most nine of at most 49 characters.
static void SplitRemarks(char (*remarks)[REMARK_SIZE], int& count)
{
    count = 0;
    const char* v = g_LinTagValue;
    while (count < REMARKS) {
        int n = 0;
        while (*v != 0 && *v != '^') {
            if (n < REMARK_SIZE - 1)
                remarks[count][n++] = *v;
            v++;
        }
        remarks[count][n] = 0;
        count++;
        if (*v == 0)
            break;
        v++;
    }
}

// ob: the other room's calls fill its auction cell by cell from the dealer's column of
// row 1; the cell after the last is emptied.
static void DoOtherRoomCalls()
{
    const char* v = g_LinTagValue;
    for (int i = 0; v[i] != 0; i++) {
        char c = UpperAscii(v[i]);
        if (c == 'D' || c == 'X')
            PutOtherRoomCall(0, CALL_DOUBLE);
        else if (c == 'P')
            PutOtherRoomCall(0, CALL_PASS);
        else if (c == 'R')
            PutOtherRoomCall(0, CALL_REDOUBLE);
        else if (c >= '1' && c <= '7' && StrainOfLetter(v[i + 1]) >= 0) {
            PutOtherRoomCall(c - '0', StrainOfLetter(v[i + 1]));
            i++;
        }
    }
}

// ---- the handlers by tag ----

static void ExecuteTextTag(int isCurrentPage, int textSwitch, int tag)
{
    const char* v = g_LinTagValue;
    switch (tag) {
    case TAG_NT:
        if (MatchRoomSkipsText(tag))
            return;
        DoNewText(isCurrentPage, textSwitch);
        break;
    case TAG_IT:
        if (MatchRoomSkipsText(tag))
            return;
        DoNewText(isCurrentPage, textSwitch);
        break;
    case TAG_AT: DoMoreText(v, static_cast<int>(std::strlen(v)), isCurrentPage, textSwitch); break;
    case TAG_BO: DoMoreText(" {", 2, isCurrentPage, textSwitch); break;
    case TAG_BC: DoMoreText("}", 1, isCurrentPage, textSwitch); break;
    case TAG_TW: {
        char t[3] = {' ', '^', UpperAscii(v[0])};
        DoMoreText(t, v[0] != 0 ? 3 : 2, isCurrentPage, textSwitch);
        break;
    }
    case TAG_IH:
    case TAG_IA: AppendValueAsText(isCurrentPage, textSwitch); break;
    case TAG_CP: AppendEscape('^', v[0] != 0 ? static_cast<unsigned char>(v[0]) - 42 : 15); break;
    case TAG_CS: AppendEscape('^', v[0] != 0 ? static_cast<unsigned char>(v[0]) - 32 : 26); break;
    case TAG_FP: AppendEscape('^', v[0] != 0 ? static_cast<unsigned char>(v[0]) - '0' : 5); break;
    case TAG_HT: AppendEscape('~', static_cast<unsigned char>(UpperAscii(v[0]))); break;
    case TAG_VA: AppendEscape('#', static_cast<unsigned char>(UpperAscii(v[0]))); break;
    default: break;
    }
}

static bool IsTextTag(int tag)
{
    switch (tag) {
    case TAG_NT: case TAG_IT: case TAG_AT: case TAG_BO: case TAG_BC: case TAG_TW:
    case TAG_IH: case TAG_IA: case TAG_CP: case TAG_CS: case TAG_FP: case TAG_HT: case TAG_VA:
        return true;
    default:
        return false;
    }
}

static void ExecuteOtherTag(int isCurrentPage, int tag)
{
    switch (tag) {
    case TAG_MD: DoDeal(); break;
    case TAG_PC: DoPlayCards(); break;
    case TAG_UP: DoTakeBackCards(); break;
    case TAG_SK:
        g_ShownHandRequest = SeatOfLetter(g_LinTagValue[0]);
        g_SecondKibitz = g_LinTagValue[0] != 0 ? SeatOfLetter(g_LinTagValue[1]) : 0;
        break;
    case TAG_PF: DoUserPlaySection(); break;
    case TAG_MB: DoMakeCalls(); break;
    case TAG_OB: DoOtherRoomCalls(); break;
    case TAG_UB: DoTakeBackCalls(); break;
    case TAG_AN: DoCallNote(); break;
    case TAG_SV: DoVulnerability(); break;
    case TAG_AH:
        if (g_AuctionHeadingCount < AUCTION_HEADINGS)
            CopyCut(g_AuctionHeading[g_AuctionHeadingCount++], AUCTION_HEADING_SIZE, g_LinTagValue);
        RedrawScriptTable();
        break;
    case TAG_RH: g_AuctionHeadingCount = 0; RedrawScriptTable(); break;
    case TAG_MC: DoClaim(); break;
    case TAG_HC: DoCardHighlights(1); break;
    case TAG_LC: DoCardHighlights(0); break;
    case TAG_HS: case TAG_LS: case TAG_CC: DoSuitMarks(tag); break;
    case TAG_SB: DoSpeechBubble(); break;
    case TAG_SD:
        if (!isCurrentPage)
            break;
        g_DiagramDealerShown = g_LinTagValue[0] != 0 ? 1 : 0;
        if (g_DiagramDealerShown)
            g_DiagramDealer = SeatOfLetter(g_LinTagValue[0]);
        RedrawScriptTable();
        break;
    case TAG_TC: DoTrickControl(); break;
    case TAG_CR: case TAG_CG: case TAG_CB: DoColourComponent(tag); break;
    case TAG_FH: case TAG_FF: case TAG_FB: case TAG_FI: case TAG_FU: DoFontSetting(tag); break;
    case TAG_FM: DoMakeSlotFont(); break;
    case TAG_P1: DoTitleLine(); break;
    case TAG_BM: DoPicture(); break;
    case TAG_BS: DoPictureSlot(); break;
    case TAG_DB:
        if (isCurrentPage && (g_TargetStep < 0 || g_MovieStep >= g_TargetStep - 1))
            CopyCut(g_DbName, LINK_NAME_SIZE, g_LinTagValue);
        break;
    case TAG_SE:
        if (isCurrentPage)
            RequestOutsideEffect(EFFECT_VIDEO, g_LinTagValue);
        break;
    case TAG_PV:
        // Only when the run lands on this step, never in a replay that passes it.
        if (isCurrentPage && (g_TargetStep < 0 || g_MovieStep >= g_TargetStep - 1))
            RequestOutsideEffect(EFFECT_SHELL_OPEN, g_LinTagValue);
        break;
    case TAG_MN: DoMovieName(isCurrentPage); break;
    case TAG_EM: CopyCut(g_BoardMessage, BOARD_MESSAGE_SIZE, g_LinTagValue); break;
    case TAG_QX: DoBoardMark(); break;
    case TAG_BK: {
        // The book's state is read in every run; its glossary, pictures and splash only
        // in a run that may reach outside the script.
        int outside = RequestOutsideEffect(EFFECT_BOOK, "") == 1 && g_PerformEffects;
        ExecuteBookTag(g_LinTagValue, static_cast<int>(std::strlen(g_LinTagValue)), outside ? 0 : 1);
        break;
    }
    case TAG_VG: ParseLinVgTag(); break;
    case TAG_PN: ParseLinPnTag(); break;
    case TAG_RS: ParseLinRsTag(); break;
    case TAG_MP: ParseLinMpTag(); break;
    case TAG_BN: ParseLinBnTag(); break;
    case TAG_PW: ParseLinPwTag(); break;
    case TAG_AC: SplitRemarks(g_RightRemarks, g_RightRemarkCount); break;
    case TAG_AI: SplitRemarks(g_WrongRemarks, g_WrongRemarkCount); break;
    case TAG_AS: CopyCut(g_AnswerClips, ANSWER_CLIPS_SIZE, g_LinTagValue); break;
    case TAG_SL:
        if (g_FirstTagFlag) {
            CopyCut(g_LanguageRequest, static_cast<int>(sizeof g_LanguageRequest), g_LinTagValue);
            RequestOutsideEffect(EFFECT_LANGUAGE, g_LanguageRequest);
        }
        break;
    case TAG_EP: RequestOutsideEffect(EFFECT_QUIT, ""); break;
    default: DoDisplaySwitch(tag); break;
    }
}

void ExecuteMovieTag(int isCurrentPage, int textSwitch, int tag)
{
    if (tag < 0 || tag >= LIN_TAG_COUNT)
        return;
    if (IsTextTag(tag))
        ExecuteTextTag(isCurrentPage, textSwitch, tag);
    else
        ExecuteOtherTag(isCurrentPage, tag);
    if (textSwitch == 1 && isCurrentPage && IsTextTag(tag))
        g_TextPanelOn = 1;
    g_FirstTagFlag = 0;
}

// ---- the shown hand ----

void ApplyShownHandRequest()
{
    if (g_ShownHandRequest < 0)
        return;
    int seat = g_ShownHandRequest;
    g_ShownHandRequest = -1;
    if (seat == g_ShownHand && seat != 0)
        g_ShownHand = 0;               // so the toggle shows it alone rather than all hands
    ViewToggleHandShown(seat == 0 ? g_ShownHand : seat);
    if (g_SecondKibitz >= 1 && g_SecondKibitz <= 4)
        g_HandVisibility[g_SecondKibitz] = VIS_FACE_UP;
}

// ---- resets and resources ----

void ResetScriptDisplayState()
{
    for (ColourSlot& c : g_ColourSlots)
        c = ColourSlot{};
    for (FontSlot& f : g_FontSlots) {
        f.sizeCode = 5;
        f.face[0] = 0;
        f.weightCode = 5;
        f.italic = 0;
        f.underline = 0;
        f.height = 0;
        f.wanted = 0;
    }
    for (char* name : g_PictureSlotName)
        name[0] = 0;
    g_TitleLine.wanted = 0;
    g_CurrentColour = -1;
    g_CurrentFontSlot = -1;
    g_PanelBrush = 0xFFFFFF;
    g_LayoutHf = 25;
    g_LayoutHb = 0;
    g_LayoutWb = 0;
    g_ContinueRow = 26;
    g_HideAuction = -1;
    g_BoxEdgeDepth = 0;
    g_TitlePage = -1;
    g_ShowWinningCard = 0;
    g_FixedSeats = 0;
    g_AuctionVulColours = 0;
    g_TopPicture = 0;
    g_FlatStyle = 0;
    g_PanelBoxColour = 0;
    g_ShowTrickArea = 0;
    g_ScoreLabel = 0;
    g_TrickHold = 0;
    g_ShowAllCards = 0;
    g_DangerSeat = 0;
    g_AuctionQuery = 0;
    g_VulNotGiven = 0;
    std::memset(g_SuitColourMark, 0, sizeof g_SuitColourMark);
    g_DiagramDealerShown = 1;
    g_CardPictureForce = 0;
    std::memset(g_SpeechBubble, 0, sizeof g_SpeechBubble);
    g_AuctionHeadingCount = 0;
    g_BoardMessage[0] = 0;
    g_DbName[0] = 0;
    g_UserPlaySection = 0;
    g_RightRemarkCount = 0;
    g_WrongRemarkCount = 0;
    g_AnswerClips[0] = 0;
    g_ClaimedTricks = -1;
    g_PlayResultShown = 0;
    g_SaRequest = 1;
    g_AuctionRoundsShown = 1;
}

static plat::Font MakeScriptFont(int height, int weight, int italic, int underline, const char* face)
{
    plat::FontSpec spec;
    spec.height = height;
    spec.weight = weight;
    spec.italic = italic != 0;
    spec.underline = underline != 0;
    spec.outPrecision = SLOT_FONT_OUT_PRECISION;
    spec.clipPrecision = SLOT_FONT_CLIP_PRECISION;
    spec.quality = SLOT_FONT_QUALITY;
    spec.charset = g_Language == LANG_POLISH ? plat::CHARSET_EASTEUROPE : plat::CHARSET_ANSI;
    CopyCut(spec.face, plat::FONT_FACE_SIZE, face);
    return plat::MakeFont(spec);
}

static void RealiseSlotFont(FontSlot& f)
{
    char key[sizeof f.madeKey];
    std::snprintf(key, sizeof key, "%d,%d,%d,%d,%.19s", f.height, f.weightCode, f.italic, f.underline, f.face);
    if (f.font.id != 0 && std::strcmp(key, f.madeKey) == 0)
        return;
    if (f.font.id != 0)
        plat::Delete(f.font);
    f.font = MakeScriptFont(-f.height, f.weightCode * 100, f.italic, f.underline, f.face);
    CopyCut(f.madeKey, static_cast<int>(sizeof f.madeKey), key);
}

void RealiseScriptResources()
{
    if (Silent())
        return;
    // Headless runs (g_PerformEffects 0) make no fonts or pictures; the pictures they would
    // load are still recorded as asked for.
    if (g_PerformEffects)
        for (FontSlot& f : g_FontSlots)
            if (f.wanted && f.face[0] != 0)
                RealiseSlotFont(f);
    for (int slot = 0; slot < PICTURE_SLOTS; slot++) {
        const char* name = g_PictureSlotName[slot];
        if (name[0] == 0 || std::strcmp(name, g_PictureSlotLoadedName[slot]) == 0)
            continue;
        CopyCut(g_PictureSlotLoadedName[slot], LINK_NAME_SIZE, name);
        if (RequestOutsideEffect(EFFECT_PICTURE_SLOT, name) == 1 && g_PerformEffects) {
            if (g_PictureSlotBitmap[slot].id != 0)
                plat::Delete(g_PictureSlotBitmap[slot]);
            char path[DOC_PATH_SIZE + LINK_NAME_SIZE];
            ResolveLinkPath(name, path, static_cast<int>(sizeof path));
            g_PictureSlotBitmap[slot] = plat::LoadBitmapFile(path);
        }
    }
    TitleLine& t = g_TitleLine;
    if (t.wanted && g_PerformEffects) {
        t.wanted = 0;
        if (t.fontA.id != 0)
            plat::Delete(t.fontA);
        if (t.fontB.id != 0)
            plat::Delete(t.fontB);
        t.fontA = MakeScriptFont(t.heightA, t.weightA, 0, 0, t.faceA);
        t.fontB = t.faceB[0] != 0 ? MakeScriptFont(t.heightB, t.weightB, 0, 0, t.faceB) : plat::Font{};
    }
}

void ResetTagExecutorState()
{
    ResetScriptDisplayState();
    // Besides the display a script sets: the fonts and pictures made for it (the layer's own
    // reset has destroyed them), the run's names and remarks, and the effect log.
    for (FontSlot& e : g_FontSlots)
        e = FontSlot{};
    std::memset(g_PictureSlotLoadedName, 0, sizeof g_PictureSlotLoadedName);
    for (plat::Bitmap& e : g_PictureSlotBitmap)
        e = plat::Bitmap{};
    g_DiagramDealer = 0;
    std::memset(g_CardPlayMark, 0, sizeof g_CardPlayMark);
    std::memset(g_AuctionHeading, 0, sizeof g_AuctionHeading);
    std::memset(g_MovieName, 0, sizeof g_MovieName);
    g_MovieTitleFlag = 0;
    g_PictureNameChanged = 0;
    std::memset(g_LinkedFileName, 0, sizeof g_LinkedFileName);
    g_KeptTrick = 0;
    g_KeptPos = 0;
    g_FirstTagFlag = 0;
    std::memset(g_RightRemarks, 0, sizeof g_RightRemarks);
    std::memset(g_WrongRemarks, 0, sizeof g_WrongRemarks);
    std::memset(g_LanguageRequest, 0, sizeof g_LanguageRequest);
    g_TitleLine = TitleLine{};
    for (OutsideEffect& e : g_EffectLog)
        e = OutsideEffect{};
    g_EffectCount = 0;
    g_PerformEffects = 1;
}
