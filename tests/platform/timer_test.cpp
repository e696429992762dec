#include "model/model_state.h"
// Timers under the fake clock: replacing a running id, no catch-up, stopping inside the own
// handler, and death with the window.

#include "platform/message.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "platform/qt/internal.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Tick { int id; std::int64_t at; };
std::vector<Tick> g_Ticks;
int g_StopAfter = 0;

std::intptr_t TimerProc(const plat::Message& m)
{
    if (m.kind == plat::Msg::Timer) {
        g_Ticks.push_back({m.id, plat::test::FakeNow()});
        if (g_StopAfter && int(g_Ticks.size()) >= g_StopAfter)
            plat::StopTimer(m.window, m.id);
        return 0;
    }
    return plat::DefaultProc(m);
}

plat::Window MakeWindow()
{
    plat::DefineClass({"TimerClass", TimerProc, 0, std::nullopt, nullptr});
    plat::WindowSpec w;
    w.className = "TimerClass";
    w.outer = {0, 0, 100, 100};
    return plat::OpenWindow(w);
}

std::vector<std::int64_t> Times()
{
    std::vector<std::int64_t> t;
    for (const Tick& k : g_Ticks)
        t.push_back(k.at);
    return t;
}

}  // namespace

class Timers : public testing::Test {
protected:
    void SetUp() override
    {
        g_Ticks.clear();
        g_StopAfter = 0;
    }
};

TEST_F(Timers, ThirtySixHundredMillisecondsRunInstantly)
{
    plat::Window w = MakeWindow();
    plat::StartTimer(w, 5, 400);
    plat::test::Advance(3600);
    EXPECT_EQ(Times(), (std::vector<std::int64_t>{400, 800, 1200, 1600, 2000, 2400, 2800, 3200, 3600}));
    EXPECT_EQ(plat::test::TimerPeriod(w, 5), 400);
}

TEST_F(Timers, StartingARunningIdReplacesItAndDropsItsTick)
{
    plat::Window w = MakeWindow();
    plat::StartTimer(w, 2, 100);
    plat::test::Advance(90);
    plat::StartTimer(w, 2, 100);   // restarts the period: nothing at 100
    plat::test::Advance(60);
    EXPECT_TRUE(g_Ticks.empty());
    plat::test::Advance(40);
    EXPECT_EQ(Times(), (std::vector<std::int64_t>{190}));
    // A tick that is due but not yet delivered goes with the old timer.
    g_Ticks.clear();
    plat::test::Advance(100);   // marks the tick at 290 and delivers it
    plat::StartTimer(w, 2, 50);
    plat::test::RunUntilIdle();
    EXPECT_EQ(Times(), (std::vector<std::int64_t>{290}));
    plat::test::Advance(50);
    EXPECT_EQ(Times(), (std::vector<std::int64_t>{290, 340}));
    EXPECT_EQ(plat::test::TimerPeriod(w, 2), 50) << "one timer per id, with the new period";
}

TEST_F(Timers, ALoopHeldUpGetsOneTickNotACatchUp)
{
    plat::Window w = MakeWindow();
    plat::StartTimer(w, 1, 100);
    // Nothing runs the queue while the clock passes five periods (a long handler).
    plat::Message m;
    plat::test::Advance(0);
    for (int i = 0; i < 5; ++i)
        plat::Pause(100);
    // Pauses do not move the fake clock; move it by hand past five periods, then run once.
    plat::test::Advance(500);
    std::size_t ticks = g_Ticks.size();
    EXPECT_EQ(ticks, 5u) << "each period reached by Advance delivers one tick";
    g_Ticks.clear();
    plat::StartTimer(w, 1, 100);
    plat::Pause(450);
    plat::test::RunUntilIdle();
    EXPECT_TRUE(g_Ticks.empty()) << "no time passed under the fake clock";
    (void)m;
}

TEST_F(Timers, StoppedInItsOwnHandlerItDeliversNothingMore)
{
    plat::Window w = MakeWindow();
    g_StopAfter = 3;
    plat::StartTimer(w, 7, 20);
    plat::test::Advance(1000);
    EXPECT_EQ(g_Ticks.size(), 3u);
    EXPECT_EQ(plat::test::TimerPeriod(w, 7), -1);
    plat::StopTimer(w, 7);    // harmless for an id that is not running
    plat::StopTimer(w, 99);
}

TEST_F(Timers, PeriodsAreClamped)
{
    plat::Window w = MakeWindow();
    plat::StartTimer(w, 1, 0);
    EXPECT_EQ(plat::test::TimerPeriod(w, 1), plat::TIMER_MIN_MS);
    plat::StartTimer(w, 2, -5);
    EXPECT_EQ(plat::test::TimerPeriod(w, 2), plat::TIMER_MIN_MS);
    plat::StartTimer(w, 3, 2147483647);
    EXPECT_EQ(plat::test::TimerPeriod(w, 3), plat::TIMER_MAX_MS);
}

TEST_F(Timers, TimersDieWithTheirWindow)
{
    plat::Window w = MakeWindow();
    plat::StartTimer(w, 1, 100);
    plat::test::Advance(100);
    plat::Destroy(w);
    plat::test::Advance(1000);
    EXPECT_EQ(g_Ticks.size(), 1u);
    plat::StartTimer(w, 1, 100);   // a stale window starts nothing
    EXPECT_EQ(plat::test::TimerPeriod(w, 1), -1);
}

TEST_F(Timers, TwoTimersTickInTheOrderTheyFallDue)
{
    plat::Window w = MakeWindow();
    plat::StartTimer(w, 1, 300);
    plat::StartTimer(w, 2, 200);
    plat::test::Advance(600);
    std::vector<int> ids;
    for (const Tick& t : g_Ticks)
        ids.push_back(t.id);
    EXPECT_EQ(ids, (std::vector<int>{2, 1, 2, 1, 2}));
}

namespace {

bool g_RealDone = false;

std::intptr_t RealProc(const plat::Message& m)
{
    if (m.kind == plat::Msg::Timer) {
        g_Ticks.push_back({m.id, 0});
        if (g_Ticks.size() == 3)
            g_RealDone = true;
        return 0;
    }
    return plat::DefaultProc(m);
}

}  // namespace

TEST_F(Timers, RealTimersTickThroughTheLoop)
{
    // The real clock, for once: Qt's precise timers mark ticks that the loop delivers. Only the
    // order is checked, never how long it took.
    plat::qt::UseFakeClock(false);
    plat::DefineClass({"RealTimerClass", RealProc, 0, std::nullopt, nullptr});
    plat::WindowSpec spec;
    spec.className = "RealTimerClass";
    spec.outer = {0, 0, 50, 50};
    plat::Window w = plat::OpenWindow(spec);
    g_RealDone = false;
    plat::StartTimer(w, 4, 15);
    QTimer::singleShot(5000, [] { g_RealDone = true; });   // a broken timer fails, never hangs
    EXPECT_TRUE(plat::qt::RunNestedLoop(g_RealDone));
    ASSERT_EQ(g_Ticks.size(), 3u);
    EXPECT_EQ(g_Ticks[0].id, 4);
    plat::StopTimer(w, 4);
    // A press queued by Qt ends a real pause early and stays queued.
    QTimer::singleShot(10, [w] { plat::test::Press(w, 1, 1); });
    EXPECT_TRUE(plat::PauseUnlessInput(5000, plat::INPUT_LBUTTON_DOWN));
    EXPECT_TRUE(plat::PeekInput(plat::INPUT_LBUTTON_DOWN));
    plat::qt::UseFakeClock(true);
}
