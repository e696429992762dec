#pragma once
// Mouse input on the deal window: hover feedback, presses and releases on cards, links,
// calls, the auction arrows, earlier tricks, the name plates, the bidding box and the
// contents screen. A click counts only when pressed and released on the same element; the
// hover and pressed indexes live in window/window_state.h.

#include "platform/types.h"

void OnDealWndMouseMove(plat::Window window, int x, int y, unsigned keys);
// keys with plat::MOUSE_HOVER_CALL: the move handler's call that selects the card under the
// pointer; it never counts as a press.
void OnDealWndLButtonDown(plat::Window window, int doubleClick, int x, int y, unsigned keys);
void OnDealWndLButtonUp(plat::Window window, int x, int y, unsigned keys);
void OnDealWndLButtonDblClk(plat::Window window, int doubleClick, int x, int y, unsigned keys);
// The capture ended other than by the window's own release: the press is over.
void OnDealWndCaptureLost(plat::Window window);

// Steps of the quiz that the mouse takes: the quiz panel's mouse while a question is
// asked (window/quiz_input.h).
void QuizMouseMoveHook(plat::Window window, int x, int y);
void QuizMouseDownHook(plat::Window window, int x, int y);
void QuizMouseUpHook(plat::Window window, int x, int y);
// This file's globals back to their values at program start (a fresh program).
void ResetMouseState();
