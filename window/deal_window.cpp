// The deal window: creation, the procedure that hands each message to its handler, the
// timers and the private messages.
#include "window/deal_window.h"
#include "window/window_state.h"

int g_ScreenMode = SCREEN_TABLE;
