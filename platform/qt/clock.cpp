// Time and random numbers. The steady clock behind TickMs and the timers is replaced by a fake
// one in tests; Random is the C standard's sample generator, so a seed gives the same numbers on
// every system.

#include "platform/clock.h"

#include "platform/qt/internal.h"

#include <chrono>
#include <ctime>

namespace plat {

namespace {

std::uint32_t g_RandomState = 1;
bool g_FakeClock = false;
std::int64_t g_FakeMs = 0;
const auto g_Start = std::chrono::steady_clock::now();

}  // namespace

std::int64_t NowSeconds()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

LocalTime Now()
{
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalTime lt;
    lt.year = tm.tm_year + 1900;
    lt.month = tm.tm_mon + 1;
    lt.dayOfWeek = tm.tm_wday;
    lt.day = tm.tm_mday;
    lt.hour = tm.tm_hour;
    lt.minute = tm.tm_min;
    lt.second = tm.tm_sec;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    lt.milliseconds = int(ms % 1000);
    return lt;
}

std::int64_t TickMs() { return qt::MonotonicMs(); }

void SeedRandom(unsigned seed) { g_RandomState = seed; }

int Random()
{
    g_RandomState = g_RandomState * 1103515245u + 12345u;
    return int((g_RandomState / 65536u) % 32768u);
}

}  // namespace plat

namespace plat::qt {

std::int64_t MonotonicMs()
{
    if (g_FakeClock)
        return g_FakeMs;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_Start).count();
}

bool UsingFakeClock() { return g_FakeClock; }
void UseFakeClock(bool on) { g_FakeClock = on; }
void SetFakeMs(std::int64_t ms) { g_FakeMs = ms; }

}  // namespace plat::qt
