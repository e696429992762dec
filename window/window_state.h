#pragma once
// The deal window's global state: the window, its screen, fonts, decks, hover and pressed
// indexes and the texts it shows. Each section names the file that owns it and when it is
// reset.

// ---- window/deal_window.cpp: the window, its screen and its timers (once per run; the
// window handle is cleared when the window is destroyed) ----

// Timer ids on the deal window. Ids 3, 4, 22, 36 and 77 are never started.
constexpr int TIMER_TRICK_REVIEW = 1;  // the reviewed earlier trick, one card per 500 ms tick
constexpr int TIMER_MOVIE_PAUSE = 2;   // a script pause, one shot
constexpr int TIMER_BLINK = 5;         // the end-of-trick and verdict blink, 400 ms ticks
constexpr int TIMER_REVIEW = TIMER_TRICK_REVIEW;
constexpr int TIMER_PAUSE = TIMER_MOVIE_PAUSE;

// g_ScreenMode: what the deal window shows.
//   SCREEN_TABLE 0     the table view (hands, trick, auction, text panel)
//   SCREEN_CONTENTS 1  the book contents screen; entered by EnterStartScreen, left by
//                      LeaveStartScreen (the contents screen's file)
constexpr int SCREEN_TABLE = 0;
constexpr int SCREEN_CONTENTS = 1;
extern int g_ScreenMode;
