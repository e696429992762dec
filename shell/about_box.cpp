// The about box and the book's splash, shown modally when a book opens. Without a splash
// picture the about box stands in for it.

#include "shell/about_box.h"

#include "shell/shell_state.h"
#include "shell/startup.h"
#include "lessons/lessons_state.h"
#include "model/deal_model.h"
#include "model/document_opener.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "window/window_state.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <cstdio>

// Opens one modal dialog in two shapes: a bare splash picture, or an about box with a cover, a
// logo and an OK button. ShowAboutBox clears the shared statics, looks for a splash when a book is
// open and picks the dialog template by the result. AboutDlgProc then serves both shapes,
// branching on s_Splash and g_AboutMode. Both must be set before RunDialog, because initialising,
// placing and painting read them. A button or a timer closes the dialog, and the splash also
// closes on a click or key.
int g_AboutMode = ABOUT_BOX;

constexpr int BOOK_SPLASH_SLOT = 10002;   // the book's "sp" picture
constexpr int ABOUT_PICTURE_SLOT = 1;     // the about box's own picture slot
constexpr int ABOUT_OK_ID = 1;
constexpr int CMD_EXIT_ID = 103;

static int s_Splash;                // 1 while the box runs as the splash
static plat::Bitmap s_Picture;      // the splash picture, or the about box's book picture
static int s_PictureWidth;
static int s_PictureHeight;
plat::Bitmap g_AboutLogo;

// The book's splash picture when one is loaded, else the built-in "SPLASH" (which the
// program does not carry, so the about box shows instead).
static void FindSplashPicture()
{
    PictureSlotRecord* slot = PictureOfSlot(BOOK_SPLASH_SLOT);
    if (slot && slot->bitmap.id) {
        s_Picture = slot->bitmap;
        s_PictureWidth = slot->width;
        s_PictureHeight = slot->height;
        s_Splash = 1;
        return;
    }
    plat::Bitmap builtIn = plat::LoadResourceBitmap("SPLASH");
    if (builtIn.id) {
        s_Picture = builtIn;
        s_PictureWidth = plat::Info(builtIn).width;
        s_PictureHeight = plat::Info(builtIn).height;
        s_Splash = 1;
    }
}

void ShowAboutBox(int mode)
{
    g_AboutMode = mode == 0 ? ABOUT_BOX : mode;
    s_Splash = 0;
    s_Picture = {};
    if (g_DocMode == DOC_BOOK && g_AboutMode != 3)
        FindSplashPicture();
    if (s_Splash)
        plat::RunDialog("SPLASH", g_hDealWnd, AboutDlgProc);
    else
        plat::RunDialog("ABOUT", {}, AboutDlgProc);
    s_Splash = 0;
}

static void PlaceAboutBox(plat::Window dlg)
{
    // The about box comes to 419 + 10 + 2 * 3 = 435 px, already over the minimum of 420, so the
    // widening below can only affect a narrow splash. Its height is 450 in mode 1 and 320 in
    // higher modes.
    int width = s_Splash ? s_PictureWidth : ABOUT_PICTURE_WIDTH + 10 + 2 * plat::FIXED_FRAME;
    int height = s_Splash ? s_PictureHeight : (g_AboutMode > 1 ? 190 + 130 : ABOUT_HEIGHT);
    plat::Size screen = plat::ScreenSize();
    int left = (screen.width - width) / 2;
    int top = (screen.height - height) / 2;
    if (width < ABOUT_MIN_WIDTH)
        width = ABOUT_MIN_WIDTH;
    plat::PlaceWindow(dlg, {left, top, left + width, top + height}, false);
}

// The book's picture for the about box: its cover, "HANDS\FOLDER\COVER", loaded into the
// about box's picture slot, which keeps it until the next box or shutdown.
static void LoadBookPicture()
{
    std::snprintf(g_LinkTarget, sizeof g_LinkTarget, "HANDS\\%s\\%s", g_BookFolder, g_BookCover);
    g_PictureSlot = ABOUT_PICTURE_SLOT;
    LoadBitmapSlot(g_hDealWnd);
    PictureSlotRecord* slot = PictureOfSlot(ABOUT_PICTURE_SLOT);
    // With no bitmap in the slot, s_Picture stays as ShowAboutBox cleared it, and painting fills a
    // white rectangle where the cover would be.
    if (slot && slot->bitmap.id) {
        s_Picture = slot->bitmap;
        s_PictureWidth = slot->width;
        s_PictureHeight = slot->height;
    }
}

static void OnAboutInit(plat::Window dlg)
{
    if (g_DocMode == DOC_BOOK && !s_Splash && g_AboutMode != 3)
        LoadBookPicture();
    // OpenBookBytes sets g_EndState to END_SPLASH around its call, so a box shown while a book
    // opens closes after 10 s. In any other state the about box gets no timer and waits for a
    // button.
    if (s_Splash)
        plat::StartTimer(dlg, ABOUT_TIMER, ABOUT_SPLASH_MS);
    else if (g_AboutMode == ABOUT_BOX && g_EndState == END_SPLASH)
        plat::StartTimer(dlg, ABOUT_TIMER, ABOUT_STARTUP_MS);
    // The dialog needs its final size before the client rectangle is read, since the OK button is
    // centred from it: in a client 429 px wide the button spans 174 to 254.
    PlaceAboutBox(dlg);
    if (!s_Splash && g_AboutMode == ABOUT_BOX) {
        char title[64];
        // The literal is split after \xDC because a hex escape takes in the hex digits that follow
        // it, and the b and e of "ber" are such digits.
        std::snprintf(title, sizeof title, g_Language == LANG_GERMAN ? "\xDC" "ber die %s" : "About %s", MAIN_WND_CLASS);
        plat::SetTitle(dlg, title);
        plat::Rect client = plat::ClientRect(dlg);
        int w = 80, h = 26;
        int x = (client.right - w) / 2;
        plat::Window ok = plat::AddPushButton(dlg, ABOUT_OK_ID, "&OK", {x, client.bottom - h - 8, x + w, client.bottom - 8}, true);
        plat::SetControlFont(ok, g_ButtonFont);
    }
}

static void DrawBitmap(plat::Dc dc, plat::Bitmap b, int x, int y, int w, int h)
{
    plat::Dc mem = plat::MemoryDc();
    plat::Bitmap old = plat::Use(mem, b);
    plat::Blit(dc, {x, y, x + w, y + h}, mem, {0, 0}, plat::Rop::Copy);
    plat::Use(mem, old);
    plat::DeleteDc(mem);
}

static void OnAboutPaint(plat::Window dlg)
{
    plat::PaintInfo p = plat::StartPaint(dlg);
    plat::Rect client = plat::ClientRect(dlg);
    if (g_AboutMode == ABOUT_BOX) {
        if (s_Picture.id) {
            int x = s_Splash ? 0 : (client.right - s_PictureWidth) / 2;
            DrawBitmap(p.dc, s_Picture, x, s_Splash ? 0 : 1, s_PictureWidth, s_PictureHeight);
        } else {
            plat::Brush white = plat::StockBrush(plat::StockBrushId::White);
            int x = (client.right - ABOUT_PICTURE_WIDTH) / 2;
            plat::Fill(p.dc, {x, 1, x + ABOUT_PICTURE_WIDTH, 1 + ABOUT_PICTURE_HEIGHT}, white);
        }
        if (!s_Splash && g_AboutLogo.id) {
            int x = (client.right - ABOUT_LOGO_WIDTH) / 2;
            // The logo starts 245 px above the bottom and is 200 high, so it ends 45 px above the
            // bottom and clears the OK button, whose top edge is at 34.
            DrawBitmap(p.dc, g_AboutLogo, x, client.bottom - 245, ABOUT_LOGO_WIDTH, ABOUT_LOGO_HEIGHT);
        }
    }
    plat::FinishPaint(dlg, p);
}

static void OnAboutEraseBkgnd(const plat::Message& m)
{
    plat::Brush cyan = plat::NewBrush(plat::Rgb(0, 255, 255));
    plat::Fill(m.dc, plat::ClientRect(m.window), cyan);
    plat::Delete(cyan);
}

static void OnAboutDestroy(plat::Window dlg)
{
    plat::StopTimer(dlg, ABOUT_TIMER);
}

std::intptr_t AboutDlgProc(const plat::Message& m)
{
    switch (m.kind) {
    case plat::Msg::InitDialog:
        OnAboutInit(m.window);
        return 1;
    case plat::Msg::EraseBackground:
        OnAboutEraseBkgnd(m);
        return 1;
    case plat::Msg::Paint:
        OnAboutPaint(m.window);
        return 0;
    case plat::Msg::Command:
        if (m.id == ABOUT_OK_ID || m.id == plat::DIALOG_CANCEL || m.id == CMD_EXIT_ID)
            plat::FinishDialog(m.window, m.id);
        return 0;
    case plat::Msg::LButtonDown:
    case plat::Msg::KeyDown:
        if (s_Splash)
            plat::FinishDialog(m.window, plat::DIALOG_OK);
        return 0;
    case plat::Msg::Timer:
        if (m.id == ABOUT_TIMER)
            plat::FinishDialog(m.window, plat::DIALOG_OK);
        return 0;
    case plat::Msg::Destroy:
        OnAboutDestroy(m.window);
        return 0;
    default:
        return 0;
    }
}

void ResetAboutBoxState()
{
    // The statics need no reset here: ShowAboutBox clears the splash flag and the picture at each
    // opening, and the picture's sizes are read only when one of those is set.
    g_AboutMode = ABOUT_BOX;
    g_AboutLogo = plat::Bitmap{};
}
