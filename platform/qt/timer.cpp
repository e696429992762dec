// Window timers by (window, id). A tick only marks its timer due; NextMessage turns a due mark
// into a Timer message when nothing else waits, so a loop held up for several periods gets one
// tick and a restarted timer never delivers the tick of its old period. Real timers are precise
// Qt timers; under the fake clock the due times are computed and test::Advance moves to them.

#include "platform/timer.h"

#include "platform/qt/internal.h"

#include <QTimer>

#include <algorithm>

namespace plat::qt {

namespace {

struct TimerRecord {
    Window window;
    int id = 0;
    int period = 0;
    std::int64_t due = 0;       // the next time it ticks (fake clock), or its last start or tick
    bool flagged = false;       // a tick waits to be delivered
    std::int64_t dueAt = 0;     // when that tick fell due (earliest first; ties by start order)
    QTimer* qtimer = nullptr;
};

std::vector<TimerRecord> g_Timers;

TimerRecord* FindTimer(Window w, int id)
{
    for (TimerRecord& t : g_Timers)
        if (t.window == w && t.id == id)
            return &t;
    return nullptr;
}

void DropTimer(std::size_t i)
{
    delete g_Timers[i].qtimer;
    g_Timers.erase(g_Timers.begin() + std::ptrdiff_t(i));
}

int ClampPeriod(int ms)
{
    if (ms < TIMER_MIN_MS)
        return TIMER_MIN_MS;   // also a negative period, which must not wrap round
    return std::min(ms, TIMER_MAX_MS);
}

}  // namespace

void StopWindowTimers(Window w)
{
    for (std::size_t i = g_Timers.size(); i-- > 0;)
        if (g_Timers[i].window == w)
            DropTimer(i);
}

void StopAllTimers()
{
    while (!g_Timers.empty())
        DropTimer(g_Timers.size() - 1);
}

bool TakeDueTimer(Message& m)
{
    TimerRecord* best = nullptr;
    for (TimerRecord& t : g_Timers)
        if (t.flagged && Find(t.window) && (!best || t.dueAt < best->dueAt))
            best = &t;
    if (!best)
        return false;
    best->flagged = false;
    m = Message{};
    m.window = best->window;
    m.kind = Msg::Timer;
    m.id = best->id;
    return true;
}

bool AnyTimerRunning() { return !g_Timers.empty(); }

std::int64_t NextTimerDue()
{
    std::int64_t next = INT64_MAX;
    for (const TimerRecord& t : g_Timers)
        next = std::min(next, t.due);
    return next;
}

void MarkTimersDue(std::int64_t now)
{
    for (TimerRecord& t : g_Timers)
        if (t.due <= now) {
            t.flagged = true;
            t.dueAt = t.due;
            t.due = now + t.period;   // no catch-up: the next period starts now
        }
}

int RunningPeriod(Window w, int id)
{
    TimerRecord* t = FindTimer(w, id);
    return t ? t->period : -1;
}

}  // namespace plat::qt

namespace plat {

using namespace plat::qt;

void StartTimer(Window w, int id, int ms)
{
    if (!Find(w))
        return;
    int period = ClampPeriod(ms);
    TimerRecord* t = FindTimer(w, id);
    if (!t) {
        g_Timers.push_back(TimerRecord{});
        t = &g_Timers.back();
        t->window = w;
        t->id = id;
    }
    t->period = period;
    t->flagged = false;
    t->due = MonotonicMs() + period;
    if (UsingFakeClock()) {
        delete t->qtimer;
        t->qtimer = nullptr;
        return;
    }
    if (!t->qtimer) {
        t->qtimer = new QTimer();
        t->qtimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(t->qtimer, &QTimer::timeout, [w, id] {
            if (TimerRecord* r = FindTimer(w, id)) {
                r->flagged = true;
                r->dueAt = r->due = MonotonicMs();
            }
        });
    }
    t->qtimer->start(period);
}

void StopTimer(Window w, int id)
{
    for (std::size_t i = 0; i < g_Timers.size(); ++i)
        if (g_Timers[i].window == w && g_Timers[i].id == id) {
            DropTimer(i);
            return;
        }
}

}  // namespace plat
