#pragma once
// Time and random numbers. Tests replace the clock with a fake one (testing.h); the random
// generator is the C standard's sample one, the same on every system for a seed.

#include <cstdint>

namespace plat {

struct LocalTime {                 // SYSTEMTIME
    int year = 0, month = 0, dayOfWeek = 0, day = 0;    // month 1..12, dayOfWeek 0 = Sunday
    int hour = 0, minute = 0, second = 0, milliseconds = 0;
};

std::int64_t NowSeconds();         // time(): seconds since 1970
LocalTime    Now();                // GetLocalTime
std::int64_t TickMs();             // GetTickCount: milliseconds since start (the fake clock in tests)

constexpr int RANDOM_MAX = 32767;
void SeedRandom(unsigned seed);    // srand
int  Random();                     // rand: 0..RANDOM_MAX

}  // namespace plat
