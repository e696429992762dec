// The deal window: creation, the procedure that hands each message to its handler, the
// timers, the private messages and the redraw request. The window is the program's only
// top-level window; every path of the program also works while it does not exist.
#include "window/deal_window.h"

#include "window/window_host.h"

#include "lessons/lessons_state.h"
#include "lessons/links.h"
#include "lessons/lin_writer.h"
#include "lessons/page_runner.h"
#include "lessons/team_match.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "window/card_animation.h"
#include "window/card_decks.h"
#include "window/fonts.h"
#include "window/mouse_input.h"
#include "window/table_layout.h"
#include "window/table_painter.h"
#include "window/toolbar.h"
#include "window/window_state.h"
#include "lessons/navigation.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "platform/toolbar.h"
#include "platform/window.h"

#include <algorithm>
#include <cstdio>

// Owns the deal window from creation to destruction and turns its messages into work for the
// painter, mouse, play and lesson code. CreateDealWnd makes the drawing objects, opens the window
// with decks and toolbar, and computes the layout; with a live window it only clears the messages
// and lays out again. DealWndProc then receives the messages and passes keys, characters and
// commands on through g_WindowHost where a callback is set. Handlers change shared globals and ask
// for a redraw through InvalidateDealWnd, which marks the table and may paint at once.
// OnDealWndDestroy saves the position, clears the handles and frees what creation made.
WindowHost g_WindowHost;

int g_DealWndWidth = DEAL_WND_WIDTH;
int g_DealWndHeight = DEAL_WND_TABLE_HEIGHT;
int g_ToolbarHeight = TOOLBAR_START_HEIGHT;
// LayOutDealWnd falls back on this value while no real client rectangle is known. It is the 794 x
// 519 table area plus the toolbar's 28, so 547 high.
plat::Rect g_ClientRect = {0, 0, DEAL_WND_WIDTH - 2 * plat::FIXED_FRAME,
                           DEAL_WND_TABLE_HEIGHT - 2 * plat::FIXED_FRAME + TOOLBAR_START_HEIGHT};
int g_AuctionBoxX = 548;
int g_TextPanelTop = 406;
plat::Rect g_TrickSquare;
int g_BlinkCount = 0;
// Holds a sign, 1 or -1, that each animated blink tick negates. It must not be set to 0, which
// would never change.
int g_BlinkPhase = 1;
int g_TrickReviewStep = 0;
// 1 when row 1 of the auction grid holds no call; OnDealWndStartPlay works it out for each
// problem.
int g_NoAuction = 0;
int g_SuppressPaint = 0;
int g_PlayingToEnd = 0;
plat::Bitmap g_DangerPicture[VUL_VARIANTS];
plat::Bitmap g_SafePicture[VUL_VARIANTS];
plat::Bitmap g_ToolbarPicture;
plat::Brush g_RedBrush;
plat::Brush g_BlueBrush;
plat::Brush g_GreenBrush;
plat::Brush g_SteelBrush;
plat::Brush g_LightGreyBrush;
plat::Pen g_BlackPen2;
plat::Pen g_GreyPen;

// The lower limits of the layout values: their values at the 794 x 519 table area.
constexpr int AUCTION_BOX_X_MIN = 548;
// With text lines of 22 pixels, the start size gives just this value: 519 - 5 * 22 - 3 = 406.
constexpr int TEXT_PANEL_TOP_MIN = 406;
constexpr int TEXT_PANEL_LINES = 5;
// The blink ends by itself at this count, nine 400 ms ticks after its start...
constexpr int BLINK_END_COUNT = 10;
// ...unless it is held; it then counts on from here and asks again 3.2 s later.
constexpr int BLINK_HOLD_COUNT = 2;
// Timers the window kills when it is destroyed, in this order; only 1, 2 and 5 are started.
constexpr int KILLED_TIMERS[] = {22, 4, 2, 36, 77, 5, 1, 3};

// The order fixes the index into both g_DangerPicture and g_SafePicture. A suffix completes the
// resource name, so index 1 loads DANGERDU and SAFEDU.
static const char* const VUL_SUFFIXES[VUL_VARIANTS] = {"", "DU", "JP", "SW", "GE", "IT"};

// Tags MSG_START_PLAY: a post is acted on only while it is the latest one.
static std::intptr_t s_StartPlaySerial = 0;

// ---- creation ----

bool DefineDealWndClass()
{
    // Stays false after a failed registration, so the next call tries again; after a success the
    // class is not registered twice.
    static bool defined = false;
    if (!defined) {
        plat::ClassSpec spec;
        spec.name = DEAL_WND_CLASS;
        spec.proc = DealWndProc;
        spec.style = plat::CLASS_DOUBLE_CLICKS;
        spec.icon = DEAL_WND_ICON;
        defined = plat::DefineClass(spec);
    }
    return defined;
}

// DeleteDrawingObjects and DeleteDealFonts are the counterparts, both run when the window is
// destroyed. An object added here needs its release there.
static void MakeDrawingObjects()
{
    char name[16];
    for (int i = 0; i < VUL_VARIANTS; ++i) {
        std::snprintf(name, sizeof name, "DANGER%s", VUL_SUFFIXES[i]);
        g_DangerPicture[i] = plat::LoadResourceBitmap(name);
        std::snprintf(name, sizeof name, "SAFE%s", VUL_SUFFIXES[i]);
        g_SafePicture[i] = plat::LoadResourceBitmap(name);
    }
    CreateDealFonts();
    g_RedBrush = plat::NewBrush(plat::Rgb(255, 64, 64));
    g_BlueBrush = plat::NewBrush(plat::Rgb(48, 48, 207));
    g_GreenBrush = plat::NewBrush(plat::Rgb(64, 255, 64));
    g_SteelBrush = plat::NewBrush(plat::Rgb(51, 153, 204));
    g_LightGreyBrush = plat::NewBrush(plat::Rgb(224, 224, 224));
    g_BlackPen2 = plat::NewPen(2, plat::Rgb(0, 0, 0));
    g_GreyPen = plat::NewPen(1, plat::Rgb(191, 191, 191));
    g_ToolbarPicture = plat::LoadResourceBitmap("TOOLBAR");
}

// Empties each handle after its deletion, so a later call or a late paint doesn't meet a handle to
// a deleted object.
static void DeleteDrawingObjects()
{
    for (int i = 0; i < VUL_VARIANTS; ++i) {
        plat::Delete(g_DangerPicture[i]);
        plat::Delete(g_SafePicture[i]);
        g_DangerPicture[i] = {};
        g_SafePicture[i] = {};
    }
    plat::Delete(g_ToolbarPicture);
    g_ToolbarPicture = {};
    for (plat::Brush* b : {&g_RedBrush, &g_BlueBrush, &g_GreenBrush, &g_SteelBrush, &g_LightGreyBrush}) {
        plat::Delete(*b);
        *b = {};
    }
    for (plat::Pen* p : {&g_BlackPen2, &g_GreyPen}) {
        plat::Delete(*p);
        *p = {};
    }
}

// Depends on g_ToolbarHeight, so the result changes once the real toolbar has been measured. With
// a caption of 23 the start values give 23 + 28 + 525 = 576.
static int OuterHeight()
{
    return plat::Metric(plat::MetricId::CaptionHeight) + g_ToolbarHeight + g_DealWndHeight;
}

// Keeps the window's caption on the desktop, so a position saved on a removed screen
// cannot put the window out of reach.
static plat::Point ClampToDesktop(int left, int top)
{
    plat::Rect area = plat::WorkArea();
    // Without a known work area only negative positions can be corrected.
    if (plat::IsEmpty(area))
        return {std::max(left, 0), std::max(top, 0)};
    // Sideways the whole width is kept on the desktop: with an area from 0 to 1024 and a width of
    // 800, left is at most 224. The inner max keeps the upper limit from falling below the lower
    // one on a narrow desktop, which std::clamp does not allow.
    left = std::clamp(left, area.left, std::max(area.left, area.right - g_DealWndWidth));
    int caption = plat::Metric(plat::MetricId::CaptionHeight);
    // Downwards only the caption has to fit: an area ending at 768 and a caption of 23 allow a top
    // of up to 745, with the table below the edge.
    top = std::clamp(top, area.top, std::max(area.top, area.bottom - caption));
    return {left, top};
}

static void SaveWindowPosition(plat::Window window)
{
    // A minimised window's frame is not the place to return to. The position saved when the
    // minimising began stays in force, also if the window is destroyed while minimised.
    if (plat::IsMinimised(window))
        return;
    plat::Rect r = plat::FrameRect(window);
    g_SavedWindowRect[0] = r.left;
    g_SavedWindowRect[1] = r.top;
    g_SavedWindowRect[2] = r.right;
    g_SavedWindowRect[3] = r.bottom;
}

static void OpenDealWindow()
{
    DefineDealWndClass();
    plat::Point at = ClampToDesktop(g_SavedWindowRect[0], g_SavedWindowRect[1]);
    plat::WindowSpec spec;
    spec.className = DEAL_WND_CLASS;
    spec.title = "";
    spec.frame = plat::Frame::Popup;
    spec.outer = {at.x, at.y, at.x + g_DealWndWidth, at.y + OuterHeight()};
    spec.visible = false;
    g_hDealWnd = plat::OpenWindow(spec);
    // The decks and the toolbar need the window; callers see the failure through
    // IsAlive(g_hDealWnd).
    if (!plat::IsAlive(g_hDealWnd))
        return;
    LoadCardDecks();
    g_hToolbar = CreateDealToolbar(g_hDealWnd);
    plat::Rect tb = plat::FrameRect(g_hToolbar);
    int height = plat::Height(tb);
    // A measured height of 0 keeps the current value. A toolbar of 34 in place of 28 makes the
    // window 6 pixels taller, since OuterHeight is computed anew after the assignment.
    if (height > 0 && height != g_ToolbarHeight) {
        // Size the window again so the table area stays exact whatever the toolbar's height.
        g_ToolbarHeight = height;
        plat::PlaceWindow(g_hDealWnd, {at.x, at.y, at.x + g_DealWndWidth, at.y + OuterHeight()}, false);
    }
}

// Stands in for creation when the window already exists: takes down the bidding box, the end state
// and the board message, then asks for a paint without waiting for it.
static void ResetMessageState()
{
    g_BiddingBoxShown = 0;
    g_EndState = END_NONE;
    g_BoardMessage[0] = 0;
    // A running blink timer is left alone: it counts on from 0.
    g_BlinkCount = 0;
    InvalidateDealWnd(0);
}

static void LayOutDealWnd()
{
    plat::Rect client = plat::ClientRect(g_hDealWnd);
    // An empty rectangle would collapse the layout, so the last good one stays in use.
    if (!plat::IsEmpty(client))
        g_ClientRect = client;
    int W = g_ClientRect.right;
    int B = g_ClientRect.bottom;
    g_TextLineHeight = TEXT_LINE_HEIGHT;
    int cw = g_CardWidth;
    // The box starts 4 pixels right of a centred row of four cards with three gaps of a twentieth
    // of a card. For W 794 and a card width of 71 the row takes 284 + 9 = 293, the margin is 501 /
    // 2 = 250, and the box lies at 794 - 250 + 4 = 548.
    g_AuctionBoxX = std::max(AUCTION_BOX_X_MIN, W - (W - 4 * cw - 3 * (cw / 20)) / 2 + 4);
    // Leaves room for five text lines and 3 pixels at the bottom. The toolbar's height comes off
    // first, because the panel is placed within the table area.
    g_TextPanelTop = std::max(TEXT_PANEL_TOP_MIN,
                              B - g_ToolbarHeight - TEXT_PANEL_LINES * g_TextLineHeight - 3);
    // After the values above: the trick square follows the hands, which use them.
    LayoutTrickSquare();
}

void CreateDealWnd()
{
    // Read before anything is opened, so a window made by this call skips the message reset.
    // Layout and button states follow on both paths, even if opening failed, because other code
    // uses the layout values without a window too.
    bool exists = plat::IsAlive(g_hDealWnd);
    if (!exists) {
        MakeDrawingObjects();
        OpenDealWindow();
    } else {
        ResetMessageState();
    }
    LayOutDealWnd();
    UpdatePrevNextButtons();
}

// The height sets the size: from 2 pixels above the top trick card to 2 below the bottom one, with
// the same side used across. Cards at 150 and 246 with a height of 96 give 148 to 344, a side of
// 196, and in a width of 794 a left edge of 299.
void LayoutTrickSquare()
{
    int top = GetTrickCardPos(POS_TOP, 1) - 2;
    int bottom = GetTrickCardPos(POS_BOTTOM, 1) + g_CardHeight + 2;
    int side = bottom - top;
    // Centred on the client width, around the trick cards themselves.
    int left = (TableWidth() - side) / 2;
    g_TrickSquare = {left, top, left + side, bottom};
}

void BeforeBoardChangeHook() {}

// ---- the procedure ----

static std::intptr_t OnDealWndClose(plat::Window window)
{
    // No timer may run under the save prompt: a finished pause could open another document
    // or let the program play, and the prompt would come again from a dead window.
    plat::StopTimer(window, TIMER_TRICK_REVIEW);
    plat::StopTimer(window, TIMER_MOVIE_PAUSE);
    plat::StopTimer(window, TIMER_BLINK);
    PromptSaveChanges();
    plat::Destroy(window);
    // Comes after Destroy, so the callback gets the handle of a window that is already gone and
    // must not count on using it.
    if (g_WindowHost.shutdown)
        g_WindowHost.shutdown(window);
    return 1;
}

static void OnDealWndDisplayChange(plat::Window window)
{
    plat::Rect r = plat::FrameRect(window);
    plat::Point at = ClampToDesktop(std::max(r.left, 0), std::max(r.top, 0));
    // For a minimised window the frame says nothing useful, so the position saved earlier is used
    // to place it.
    if (!plat::IsMinimised(window)) {
        g_SavedWindowRect[0] = at.x;
        g_SavedWindowRect[1] = at.y;
    }
    int left = g_SavedWindowRect[0], top = g_SavedWindowRect[1];
    plat::PlaceWindow(window, {left, top, left + g_DealWndWidth, top + OuterHeight()}, true);
}

// Starts play of a loaded problem. A serial of 0 skips the tag test, so a message sent without a
// tag is accepted; the document mode is tested in either case.
static void OnDealWndStartPlay(plat::Window window, std::intptr_t serial)
{
    // A post overtaken by another document, or one for a document that is no problem,
    // would reset the wrong play.
    if ((serial != 0 && serial != s_StartPlaySerial) || g_DocMode != DOC_PROBLEM)
        return;
    g_HandVisibility[SEAT_SOUTH] = VIS_FACE_UP;
    g_HandVisibility[SEAT_WEST] = VIS_FACE_DOWN;
    g_HandVisibility[SEAT_NORTH] = VIS_FACE_DOWN;
    g_HandVisibility[SEAT_EAST] = VIS_FACE_DOWN;
    ResetPlay();
    g_NoAuction = 1;
    // One call with a level or a strain in columns 1 to 4 is enough to show that there was an
    // auction.
    for (int c = 1; c <= 4; ++c)
        if (g_AuctionGrid[1][c].level != 0 || g_AuctionGrid[1][c].strain != 0)
            g_NoAuction = 0;
    // Without an auction the level has to come from the tricks needed. A bridge level counts
    // tricks above six, so 10 tricks give level 4.
    if (g_NoAuction)
        g_BidLevel = g_TricksNeeded - 6;
    // The mode is already known to be DOC_PROBLEM here, so g_BookOpen decides: with a book open
    // the command states are left alone.
    if (!(g_BookOpen == 1 && g_DocMode == DOC_PROBLEM))
        SetDealCommandStates();
    plat::Message play;
    play.window = window;
    play.kind = plat::Msg(MSG_COMPUTER_PLAY);
    // Sent, not posted: ComputerPlayCard has run before this handler returns, on the play reset
    // above.
    plat::Send(play);
}

void PostStartPlay()
{
    plat::Message m;
    m.window = g_hDealWnd;
    m.kind = plat::Msg(MSG_START_PLAY);
    // Raising the serial is what cancels earlier posts. If 1 is still queued when 2 is posted,
    // message 1 arrives, differs from the stored 2 and is dropped.
    m.a = ++s_StartPlaySerial;
    plat::Post(m);
}

// Messages not handled here must reach DefaultProc. Keys, characters and commands count as handled
// even when the host has set no callback for them.
std::intptr_t DealWndProc(const plat::Message& m)
{
    switch (m.kind) {
    case plat::Msg::Minimising:
        // Saved before DefaultProc carries on with the minimising, while the frame still shows the
        // normal position.
        SaveWindowPosition(m.window);
        return plat::DefaultProc(m);
    case plat::Msg::Close:
        return OnDealWndClose(m.window);
    case plat::Msg::Destroy:
        OnDealWndDestroy(m.window);
        return 0;
    case plat::Msg::Paint:
        PaintDealWnd(m.window);
        return 0;
    case plat::Msg::EraseBackground:
        return OnDealWndEraseBkgnd();
    case plat::Msg::ToolTipText:
        plat::AnswerToolTip(m, DealToolTipText(m.id));
        return plat::DefaultProc(m);
    case plat::Msg::DisplayChange:
        OnDealWndDisplayChange(m.window);
        return 1;
    case plat::Msg::KeyDown:
        if (g_WindowHost.onKeyDown)
            g_WindowHost.onKeyDown(m.window, m.key, 1, m.repeat, m.keyFlags);
        return 0;
    case plat::Msg::Char:
        if (g_WindowHost.onChar)
            g_WindowHost.onChar(m.window, m.ch, m.repeat);
        return 0;
    case plat::Msg::Command:
        OnDealWndCommand(m.window, m.id, m.source, m.notify);
        return 0;
    case plat::Msg::Timer:
        OnDealWndTimer(m.window, m.id);
        return 0;
    case plat::Msg::MouseMove:
        OnDealWndMouseMove(m.window, m.x, m.y, m.keys);
        return 0;
    case plat::Msg::LButtonDown:
        OnDealWndLButtonDown(m.window, 0, m.x, m.y, m.keys);
        return 0;
    case plat::Msg::LButtonUp:
        OnDealWndLButtonUp(m.window, m.x, m.y, m.keys);
        return 0;
    case plat::Msg::LButtonDblClk:
        OnDealWndLButtonDblClk(m.window, 1, m.x, m.y, m.keys);
        return 0;
    case plat::Msg::CaptureLost:
        OnDealWndCaptureLost(m.window);
        return 0;
    default:
        break;
    }
    if (m.kind == plat::Msg(MSG_START_PLAY)) {
        OnDealWndStartPlay(m.window, m.a);
        return 1;
    }
    if (m.kind == plat::Msg(MSG_COMPUTER_PLAY)) {
        ComputerPlayCard();
        return 1;
    }
    return plat::DefaultProc(m);
}

void OnDealWndCommand(plat::Window window, int id, plat::Window control, int notification)
{
    plat::PaintNow(control);  // a pressed toolbar button shows before the command runs
    if (g_WindowHost.onCommand)
        g_WindowHost.onCommand(window, id, control, notification);
}

static void OnBlinkTick()
{
    // With animation off the phase stands still, but the count below goes on, so the blink ends
    // after the same time.
    if (g_AnimateMessages != 0)
        g_BlinkPhase = -g_BlinkPhase;
    g_BlinkCount += 1;
    // From a start of 1 the ninth tick reaches 10; after ResetMessageState has put the count to 0
    // it takes ten. A held blink goes from 2 to 10 in eight ticks, the 3.2 s.
    if (g_BlinkCount != BLINK_END_COUNT) {
        // Only the lights change, so they alone are drawn. A paint the table awaits for
        // another reason still comes and draws everything.
        bool shown = g_ReplayMode != REPLAY_SILENT && !g_PlayingToEnd && !g_SuppressPaint;
        // The tests run from left to right, so the lights are drawn only when painting is allowed
        // and the window lives. A result other than 1 falls back to a redraw of the whole table.
        if (!shown || !plat::IsAlive(g_hDealWnd) || RedrawRunningLights(g_hDealWnd) != 1)
            InvalidateDealWnd(1);
        return;
    }
    // In these three states the message stays up: the count goes back and the timer keeps running,
    // so the question comes up again at the next end count.
    if (g_EndState == END_RESULT || g_TrickHold == -1 || g_ConfirmTrickEnd == 1) {
        g_BlinkCount = BLINK_HOLD_COUNT;
    } else {
        // The count is left as StopTrickBlink leaves it: 0, or 1 when closing the trick
        // started the result blink.
        StopTrickBlink();
    }
    InvalidateDealWnd(0);
}

void OnDealWndTimer(plat::Window window, int id)
{
    switch (id) {
    case TIMER_MOVIE_PAUSE:
        // Stopped before ContinueMovie, so that a new pause begun in there under the same timer id
        // is not killed here.
        plat::StopTimer(window, TIMER_MOVIE_PAUSE);
        g_PausePeriod = 0;
        StopTrickBlink();
        ContinueMovie();
        InvalidateDealWnd(0);
        break;
    case TIMER_TRICK_REVIEW:
        g_TrickReviewStep += 1;
        RedrawTable(1);
        // Tested after the redraw, so the fourth step is still drawn. Counted from 0, the review
        // makes four redraws.
        if (g_TrickReviewStep >= 4)
            plat::StopTimer(window, TIMER_TRICK_REVIEW);
        break;
    case TIMER_BLINK:
        OnBlinkTick();
        break;
    default:
        break;
    }
}

void OnDealWndDestroy(plat::Window window)
{
    // Has to come first, while the window still has a frame to read.
    SaveWindowPosition(window);
    ClearHotspot();
    ForceCardPictures(0);
    g_BiddingBoxShown = 0;
    g_EndState = END_NONE;
    g_BoardMessage[0] = 0;
    g_BlinkCount = 0;
    // Cleared before the objects are deleted, so code that tests IsAlive(g_hDealWnd), such as
    // InvalidateDealWnd, does nothing from here on. The timers below are therefore stopped through
    // the parameter.
    g_hDealWnd = {};
    g_hToolbar = {};
    DeleteDrawingObjects();
    DeleteDealFonts();
    DeleteCardDecks();
    DeleteTablePainterObjects();
    for (int id : KILLED_TIMERS)
        plat::StopTimer(window, id);
}

int OnDealWndEraseBkgnd()
{
    return 1;
}

void InvalidateDealWnd(int update)
{
    if (!plat::IsAlive(g_hDealWnd))
        return;
    plat::Rect client = plat::ClientRect(g_hDealWnd);
    // The table area starts at the client's top and ends above the toolbar's strip: a client
    // height of 547 less 28 gives 519.
    plat::Rect table = {0, 0, client.right, client.bottom - g_ToolbarHeight};
    plat::Invalidate(g_hDealWnd, &table, false);
    // When the immediate paint is held back the area stays invalid, so the change is not lost but
    // appears with the next paint.
    if (update && !IsSilentReplay() && !g_PlayingToEnd && !g_SuppressPaint)
        plat::PaintNow(g_hDealWnd);
}

void ResetHoverHighlight()
{
    g_CardMoveRunning = 0;
    // Both values must be set for a card to count as highlighted; otherwise no repaint is asked
    // for. They are cleared first, because the call below may paint at once.
    if (g_HighlightSuit >= 1 && g_HighlightRank >= 1) {
        g_HighlightSuit = 0;
        g_HighlightRank = 0;
        InvalidateDealWnd(1);
    }
}

// ---- tooltips ----

// Texts by interface language: Danish, Dutch, English, French, German, Italian, Spanish,
// Norwegian, Swedish, Polish (code-page bytes); null takes the English text.
struct ToolTip {
    // Indexed by language number less one. Entries left out at the end of a list are null and so
    // take the English text, which means the third entry must be filled in for each tip.
    const char* text[LANGUAGE_COUNT];
};

// A hex escape takes in all hex digits that follow it. Where the next letter is one of a to f, the
// literal is split, as between \x9C and ci here; joining the parts would change the character.
static const ToolTip TIP_CONTENTS = {{"Indholdsfortegnelse", "Inhoudsopgave", "Table of contents",
    "Table des mati\xE8res", "Inhaltsverzeichnis", "Indice", "\xCDndice", "Innholdsfortegnelse",
    "Inneh\xE5llsf\xF6rteckning", "Spis tre\x9C" "ci"}};
static const ToolTip TIP_PREV_CHAPTER = {{"Forrige kapitel", "Vorig hoofdstuk", "Previous chapter",
    nullptr, "voriges Kapitel", "Capitolo precedente", nullptr, "Forrige kapittel",
    "F\xF6reg\xE5" "ende kapitel", "Poprzedni rozdzial"}};
static const ToolTip TIP_PREV_DEAL = {{"Forrige spil", "Vorig spel", "Previous deal", "Donne pr\xE9" "c\xE9" "dente",
    "Voriges Spiel", "Smazzata precedente", "Mano anterior", "Forrige spill", "F\xF6reg\xE5" "ende giv",
    "Poprzednie rozdanie"}};
static const ToolTip TIP_NEXT_CHAPTER = {{"N\xE6ste kapitel", "Volgend hoofdstuk", "Next chapter", nullptr,
    "n\xE4" "chstes Kapitel", "Capitolo successivo", nullptr, "Neste kapittel", "N\xE4sta kapitel",
    "Nast\xEApny rozdzia\xB3"}};
static const ToolTip TIP_NEXT_DEAL = {{"N\xE6ste spil", "Volgend spel", "Next deal", "Donne suivante",
    "N\xE4" "chstes Spiel", "Smazzata successiva", "Mano siguiente", "Neste spill", "N\xE4sta giv",
    "Nast\xEApne rozdanie"}};
static const ToolTip TIP_PREV_BOARD = {{nullptr, nullptr, "Previous board"}};
static const ToolTip TIP_NEXT_BOARD = {{nullptr, nullptr, "Next board"}};
static const ToolTip TIP_CHAPTER_START = {{nullptr, nullptr, "First page of this chapter"}};
static const ToolTip TIP_REPLAY_DEAL = {{"Spil forfra", "Spel opnieuw", "Replay deal", "Rejouer la donne",
    "Spiel wiederholen", "Rigioca la smazzata", "Repetir la mano", "Spill p\xE5 nytt", "Spela om given",
    "Rozegraj ponownie"}};
static const ToolTip TIP_START_OF_DEAL = {{"Start af spil", "Begin van het spel", "Start of deal", nullptr,
    nullptr, nullptr, nullptr, "Start p\xE5 giv", "B\xF6rjan av giv"}};
static const ToolTip TIP_PREV_TOPIC = {{nullptr, nullptr, "First page of previous topic"}};
static const ToolTip TIP_THIS_TOPIC = {{nullptr, nullptr, "First page of this topic"}};
static const ToolTip TIP_LAST_CARD = {{nullptr, nullptr, "Last card in sequence", nullptr,
    "Letzte Karte der Folge"}};
static const ToolTip TIP_END = {{nullptr, "Einde", "End", nullptr, nullptr, nullptr, nullptr, "Slutt", "Slut"}};
static const ToolTip TIP_NEXT_TOPIC = {{nullptr, nullptr, "First page of next topic"}};
static const ToolTip TIP_TAKE_BACK = {{"Tag sidst spillede kort tilbage", "Kaart terugnemen",
    "Take back last play", nullptr, "Letzte Karte zur\xFC" "cknehmen", "Ritira l'ultima carta", nullptr, nullptr,
    "Ta tillbaks det senast spelade kortet"}};
static const ToolTip TIP_PREV_PAGE = {{"Forrige side", "Vorige pagina", "Previous page", "Page pr\xE9" "c\xE9" "dente",
    "Vorige Seite", "Pagina precedente", "P\xE1gina anterior", "Forrige side", "F\xF6reg\xE5" "ende sida",
    "Poprzednia strona"}};
static const ToolTip TIP_NEXT_CARD = {{nullptr, nullptr, "Next card in sequence", nullptr,
    "N\xE4" "chste Karte der Folge"}};
static const ToolTip TIP_NEXT_PAGE = {{"N\xE6ste side", "Volgende pagina", "Next page", "Page suivante",
    "N\xE4" "chste Seite", "Pagina successiva", "P\xE1gina siguiente", "Neste side", "N\xE4sta sida",
    "Nast\xEApna strona"}};
static const ToolTip TIP_SCOREBOARD = {{nullptr, nullptr, "Scoreboard"}};
static const ToolTip TIP_OTHER_ROOM = {{nullptr, nullptr, "Other room"}};
static const ToolTip TIP_OPTIONS = {{"Indstillinger", "Opties", "Options", "Options", "Optionen", "Opzioni",
    "Opciones", "Innstillinger", "Alternativ", "Opcje"}};
static const ToolTip TIP_HAND_DIAGRAM = {{"Spildiagram", "Speldiagram", "Hand diagram", "Diagramme de la main",
    "Blattdiagramm", "Modalit\xE0 diagramma", "Diagrama de la mano", "H\xE5nd-diagram", "Diagram",
    "Diagram rozdania"}};
static const ToolTip TIP_CARD_PICTURES = {{"Rigtige kort", "Echte kaarten", "Pictures of cards",
    "Illustrations des cartes", "Bildkarten", "Modalit\xE0 carte", "Figuras de cartas", "Ordentlige kort",
    "Verkliga kort", "Obrazki kart"}};
static const ToolTip TIP_HIDE_PLAYED = {{"Skjul spillede kort", "Gespeelde kaarten verbergen", "Hide played cards",
    "Masquer les cartes jou\xE9" "es", "Gespielte Karten ausblenden", "Nascondi le carte giocate",
    "Ocultar las cartas jugadas", "Skjul spilte kort", "D\xF6lj spelade kort", "Ukryj zagrane karty"}};
static const ToolTip TIP_SHOW_PLAYED = {{"Vis spillede kort", "Gespeelde kaarten tonen", "Show played cards",
    "Afficher les cartes jou\xE9" "es", "Gespielte Karten zeigen", "Mostra le carte giocate",
    "Mostrar las cartas jugadas", "Vis spilte kort", "Visa spelade kort", "Poka\xBF zagrane karty"}};
static const ToolTip TIP_SOUND_OFF = {{"Lydeffekter fra", "Geluidseffecten uit", "Sound effects off", nullptr,
    "Soundeffekte aus", "Effetti sonori disattivati", nullptr, nullptr, "Ljudeffekter av",
    "Efekty d\x9Fwi\xEAkowe wy\xB3\xB9" "czone"}};
static const ToolTip TIP_SOUND_ON = {{"Lydeffekter til", "Geluidseffecten aan", "Sound effects on", nullptr,
    "Soundeffekte an", "Effetti sonori attivati", nullptr, nullptr, "Ljudeffekter p\xE5",
    "Efekty d\x9Fwi\xEAkowe w\xB3\xB9" "czone"}};
static const ToolTip TIP_SMALL_DEAL = {{nullptr, nullptr, "Small deal"}};
static const ToolTip TIP_BIG_DEAL = {{nullptr, nullptr, "Big deal"}};
static const ToolTip TIP_PRINT = {{"Udskriv", "Afdrukken", "Print", "Imprimer", "Drucken", "Stampa", "Imprimir",
    "Skriv ut", "Skriv ut", "Drukuj"}};
static const ToolTip TIP_HELP = {{nullptr, nullptr, "Help", "Aide", "Hilfe", "Aiuto", "Ayuda", "Hjelp", nullptr,
    "Pomoc"}};
static const ToolTip TIP_MOVIE = {{nullptr, nullptr, "Show bridge movie"}};

// A language number out of range counts as English. French, number 4, reads text[3]; for
// TIP_PREV_CHAPTER that is null, so the result is "Previous chapter".
static const char* TipText(const ToolTip& tip)
{
    int language = g_Language >= 1 && g_Language <= LANGUAGE_COUNT ? g_Language : LANG_ENGLISH;
    const char* text = tip.text[language - 1];
    return text ? text : tip.text[LANG_ENGLISH - 1];
}

// In trick 1 this holds from g_TrickPos 3 on, in later tricks at once. It switches the tips of the
// restart and back buttons from paging to play.
static bool ProblemInPlay()
{
    return g_DocMode == DOC_PROBLEM && (g_Trick > 1 || g_TrickPos >= 3);
}

// The restart button's text outside problem play: back to the start of the deal in a match
// file, else to the first page of this topic or, already there, of the one before.
static const ToolTip* RestartTip()
{
    if (ProblemInPlay())
        return &TIP_REPLAY_DEAL;
    // A null result ends as an empty tip in DealToolTipText.
    if (g_MatchFileLoaded)
        return g_DocMode == DOC_PROBLEM ? nullptr : &TIP_START_OF_DEAL;
    // The index is checked before the array is read; out of range, the mark counts as 0.
    int mark = g_BoardMarkIndex >= 1 && g_BoardMarkIndex <= BOARD_MARK_LIMIT ? g_BoardMarks[g_BoardMarkIndex] : 0;
    // With a mark of 20, steps up to 21 count as the topic's first page and name the topic before;
    // from step 22 on the tip names this topic.
    if (g_BoardMarkIndex < 1 || g_MovieStep <= mark + 1)
        return &TIP_PREV_TOPIC;
    return &TIP_THIS_TOPIC;
}

// Evaluated on each request, so a tip follows the state of that moment. The tips of the switches
// name what a press will do: with card pictures on, 1081 offers the hand diagram.
static const ToolTip* FindToolTip(int command)
{
    bool book = g_BookOpen == 1;
    bool problem = g_DocMode == DOC_PROBLEM;
    switch (command) {
    case 1076: return &TIP_CONTENTS;
    case 1077: return book ? &TIP_PREV_CHAPTER : &TIP_PREV_DEAL;
    case 1078: return book ? &TIP_NEXT_CHAPTER : &TIP_NEXT_DEAL;
    case 1140: return &TIP_PREV_BOARD;
    case 1044: return &TIP_NEXT_BOARD;
    case 1143: return &TIP_CHAPTER_START;
    case 1031: return RestartTip();
    // The order matters: a problem outside a book wins over a match file, and the topic text is
    // left for the rest.
    case 1065: return problem && !book ? &TIP_LAST_CARD : g_MatchFileLoaded ? &TIP_END : &TIP_NEXT_TOPIC;
    case 1030: return ProblemInPlay() ? &TIP_TAKE_BACK : &TIP_PREV_PAGE;
    case 1064: return problem && !book ? &TIP_NEXT_CARD : &TIP_NEXT_PAGE;
    case 1047: return &TIP_SCOREBOARD;
    case 1043: return &TIP_OTHER_ROOM;
    case 1142: return &TIP_OPTIONS;
    case 1081: return g_CardPictures == 1 ? &TIP_HAND_DIAGRAM : &TIP_CARD_PICTURES;
    case 1032: return g_ShowPlayedCards == 1 ? &TIP_HIDE_PLAYED : &TIP_SHOW_PLAYED;
    case 1109: return g_Sound == 1 ? &TIP_SOUND_OFF : &TIP_SOUND_ON;
    case 1111: return g_BigDeal == 1 ? &TIP_SMALL_DEAL : &TIP_BIG_DEAL;
    case 1095: return &TIP_PRINT;
    case 1071: return &TIP_HELP;
    case 1024: return &TIP_MOVIE;
    default: return nullptr;
    }
}

// Never returns null, so the result can go straight to AnswerToolTip.
const char* DealToolTipText(int command)
{
    const ToolTip* tip = FindToolTip(command);
    return tip ? TipText(*tip) : "";
}

// Only blanks the handles of pictures, brushes and pens and deletes nothing. Objects still alive
// have to be released first, as OnDealWndDestroy does, or their handles are lost.
void ResetDealWindowState()
{
    g_DealWndWidth = DEAL_WND_WIDTH;
    g_DealWndHeight = DEAL_WND_TABLE_HEIGHT;
    g_ToolbarHeight = TOOLBAR_START_HEIGHT;
    // This number and the next repeat the start values at the top of the file and must be changed
    // together with them.
    g_AuctionBoxX = 548;
    g_TextPanelTop = 406;
    g_TrickSquare = plat::Rect{};
    g_BlinkCount = 0;
    g_BlinkPhase = 1;
    g_TrickReviewStep = 0;
    g_NoAuction = 0;
    g_SuppressPaint = 0;
    g_PlayingToEnd = 0;
    for (plat::Bitmap& e : g_DangerPicture)
        e = plat::Bitmap{};
    for (plat::Bitmap& e : g_SafePicture)
        e = plat::Bitmap{};
    g_ToolbarPicture = plat::Bitmap{};
    g_RedBrush = plat::Brush{};
    g_BlueBrush = plat::Brush{};
    g_GreenBrush = plat::Brush{};
    g_SteelBrush = plat::Brush{};
    g_LightGreyBrush = plat::Brush{};
    g_BlackPen2 = plat::Pen{};
    g_GreyPen = plat::Pen{};
}
