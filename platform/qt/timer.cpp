// Window timers by (window, id), ticking as flags under the real or the fake clock.

#include "platform/timer.h"

#include "platform/qt/internal.h"

namespace plat {

void StartTimer(Window, int, int) {}
void StopTimer(Window, int) {}

}  // namespace plat
