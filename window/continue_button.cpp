// The continue button of a script page: placed on the row the script gives, in the
// button font, with the page's hot key.

#include "window/continue_button.h"

#include "lessons/lessons_state.h"
#include "lessons/page_runner.h"
#include "model/model_state.h"
#include "window/window_state.h"

#include "platform/window.h"
#include "platform/codepage.h"
#include "platform/dialog.h"

#include <cstdint>

// Lays a push button over the deal window on the script's row and gives it a hot key.
// ShowContinueButton makes it hidden, or moves the live one, and puts ContinueButtonProc in front
// of the button's own procedure. That one takes the hot key and passes other messages on.
// HideContinueButton puts the own procedure back before it destroys the button.
constexpr int LAYOUT_ROWS = 26;         // hq rows are 26ths of the client height

static plat::Proc s_ContinueButtonOwnProc = nullptr;

static std::intptr_t ContinueButtonProc(const plat::Message& m)
{
    if (m.kind == plat::Msg::Char && plat::AsciiUpper(m.ch) == static_cast<unsigned char>(g_ContinueHotKey)) {
        ContinueMovie();
        return 1;
    }
    if (s_ContinueButtonOwnProc != nullptr)
        plat::CallProc(s_ContinueButtonOwnProc, m);
    return 1;
}

void HideContinueButton()
{
    if (!plat::IsAlive(g_hContinueButton)) {
        g_hContinueButton = plat::Window{};
        return;
    }
    if (s_ContinueButtonOwnProc != nullptr)
        plat::ReplaceProc(g_hContinueButton, s_ContinueButtonOwnProc);
    plat::Destroy(g_hContinueButton);
    g_hContinueButton = plat::Window{};
    s_ContinueButtonOwnProc = nullptr;
}

void ShowContinueButton()
{
    if (!plat::IsAlive(g_hDealWnd))
        return;
    plat::Rect client = plat::ClientRect(g_hDealWnd);
    int w = plat::Width(client);
    int h = plat::Height(client) - g_ToolbarHeight;
    int lineHeight = g_TextLineHeight > 0 ? g_TextLineHeight : 22;
    int buttonHeight = lineHeight * 3 / 2;
    // The division comes first, so rows are whole pixels apart: h 500 gives 19, and row 10 lies at
    // 190.
    int y = h / LAYOUT_ROWS * g_ContinueRow;
    if (y < 0)
        y = 0;
    if (y > h - 5 - buttonHeight)
        y = h - 5 - buttonHeight;
    plat::Rect r{w * 2 / 5, y, w * 2 / 5 + w / 5, y + buttonHeight};
    if (!plat::IsAlive(g_hContinueButton)) {
        g_hContinueButton = plat::AddPushButton(g_hDealWnd, CMD_CONTINUE, "", r, false);
        plat::Show(g_hContinueButton, plat::ShowMode::Hide);
        // Swapped only at creation: a second swap would save ContinueButtonProc as the own
        // procedure, and it would call itself without end.
        s_ContinueButtonOwnProc = plat::ReplaceProc(g_hContinueButton, ContinueButtonProc);
    } else {
        plat::PlaceWindow(g_hContinueButton, r, true);
    }
    plat::SetControlFont(g_hContinueButton, g_ButtonFont);
}
