// Mouse input on the deal window. This version ends the end-of-trick pause on a click, as
// every click does; hover, cards, links and calls are handled by the full version.
#include "window/mouse_input.h"

#include "window/card_animation.h"

void OnDealWndMouseMove(plat::Window, int, int, unsigned) {}

void OnDealWndLButtonDown(plat::Window, int, int, int, unsigned)
{
    StopTrickBlink();
}

void OnDealWndLButtonUp(plat::Window, int, int, unsigned) {}

void OnDealWndLButtonDblClk(plat::Window window, int doubleClick, int x, int y, unsigned keys)
{
    OnDealWndLButtonDown(window, doubleClick, x, y, keys);
}

void OnDealWndCaptureLost(plat::Window) {}
