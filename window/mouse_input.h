#pragma once
// Mouse input on the deal window: hover feedback, presses and releases on cards, links,
// calls, the bidding box and the contents entries.

#include "platform/types.h"

void OnDealWndMouseMove(plat::Window window, int x, int y, unsigned keys);
void OnDealWndLButtonDown(plat::Window window, int doubleClick, int x, int y, unsigned keys);
void OnDealWndLButtonUp(plat::Window window, int x, int y, unsigned keys);
void OnDealWndLButtonDblClk(plat::Window window, int doubleClick, int x, int y, unsigned keys);
// The capture ended other than by the window's own release: the press is over.
void OnDealWndCaptureLost(plat::Window window);
