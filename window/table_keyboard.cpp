// The table's keyboard. This version holds the showing of one hand alone, which scripts
// and the name plates use.
#include "window/table_keyboard.h"

#include "lessons/lessons_state.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "shell/shell_state.h"
#include "window/deal_window.h"
#include "window/window_state.h"

#include "platform/window.h"

void ToggleHandShown(int seat)
{
    if (seat >= 1 && seat <= 4 && seat == g_ShownHand) {
        for (int s = 1; s <= 4; s++)
            if (s != g_Dummy && g_HandVisibility[s] == VIS_FACE_DOWN)
                g_HandVisibility[s] = VIS_FACE_UP;
        g_ShownHand = 0;
    } else if (seat >= 1 && seat <= 4) {
        for (int s = 1; s <= 4; s++) {
            if (s == g_Dummy)
                continue;
            if (s == seat)
                g_HandVisibility[s] = VIS_FACE_UP;
            else if (g_HandVisibility[s] != VIS_FACE_DOWN)
                g_HandVisibility[s] = VIS_FACE_DOWN;
        }
        g_ShownHand = seat;
    }
    SelectHandHook(g_ShownHand);
    if (g_ReplayMode != REPLAY_SILENT)
        plat::Invalidate(g_hDealWnd, nullptr, false);
}

void ToggleCardPictures()
{
    g_CardPictures = g_CardPictures == 1 ? -1 : 1;
    InvalidateDealWnd(1);
}
