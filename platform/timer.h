#pragma once
// Window timers by (window, id). A tick is a flag, not a queued message: NextMessage makes a
// Timer message only when nothing else waits, at most one per timer, and a loop held up for
// several periods gets one tick (no catch-up). Tests drive them with the fake clock.

#include "platform/types.h"

namespace plat {

constexpr int TIMER_MIN_MS = 10;                          // shorter periods are raised to this
constexpr int TIMER_MAX_MS = 24 * 24 * 60 * 60 * 1000;    // 24 days; longer or negative ones are clamped

// SetTimer: replaces a running timer of that id, restarting its period and dropping an
// undelivered tick. Does nothing for a dead window.
void StartTimer(Window w, int id, int ms);
// KillTimer: harmless for an id that is not running, also inside the timer's own handler.
void StopTimer(Window w, int id);

}  // namespace plat
