// The queue and the loop. Posted messages and deferred calls come first (FIFO), then the quit
// message, then input (FIFO), then one Paint per window with an invalid region, then timer ticks;
// otherwise the loop waits in Qt. Qt handlers only add input here, so program code runs only
// from Dispatch and Send.

#include "platform/message.h"

#include "platform/qt/internal.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <cassert>

#include <deque>

namespace plat::qt {

namespace {

// Every call of the layer is made on the GUI thread: the queues have no locks.
void AssertGuiThread()
{
    assert(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
}

std::deque<Message> g_Posted;
std::deque<Message> g_Input;
bool g_QuitPending = false;
int  g_QuitCode = 0;
int  g_ModalDepth = 0;
int  g_PaintDepth = 0;

bool IsKeyDown(Msg k) { return k == Msg::KeyDown || k == Msg::SysKeyDown; }

bool MatchesMask(const Message& m, unsigned mask)
{
    if ((mask & INPUT_KEY_DOWN) && IsKeyDown(m.kind))
        return true;
    if ((mask & INPUT_LBUTTON_DOWN) && (m.kind == Msg::LButtonDown || m.kind == Msg::LButtonDblClk))
        return true;
    if ((mask & INPUT_RBUTTON_DOWN) && (m.kind == Msg::RButtonDown || m.kind == Msg::RButtonDblClk))
        return true;
    return false;
}

bool InputWaiting(unsigned mask)
{
    for (const Message& m : g_Input)
        if (MatchesMask(m, mask) && Find(m.window))
            return true;
    return false;
}

bool TakeFrom(std::deque<Message>& queue, Message& m)
{
    while (!queue.empty()) {
        Message front = queue.front();
        queue.pop_front();
        // Messages for a window destroyed since they were queued are dropped.
        if (front.window.id != 0 && !Find(front.window))
            continue;
        m = front;
        return true;
    }
    return false;
}

bool TakePaint(Message& m)
{
    auto& windows = AllWindows();
    for (std::size_t i = 1; i < windows.size(); ++i) {
        WindowRecord& rec = windows[i];
        if (!rec.live || rec.surface.isNull() || rec.invalid.isEmpty() || !rec.widget || !rec.widget->isVisible())
            continue;
        m = Message{};
        m.window = rec.handle;
        m.kind = Msg::Paint;
        return true;
    }
    return false;
}

// Waits in Qt until the time has passed, or until input of the mask arrives (mask 0: never).
bool WaitFor(int ms, unsigned mask)
{
    if (!QCoreApplication::instance())
        return false;
    bool fired = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&fired] { fired = true; });
    timer.start(std::max(0, ms));
    while (!fired) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (mask && InputWaiting(mask))
            return true;
    }
    return mask && InputWaiting(mask);
}

std::intptr_t CallWindow(const Message& m)
{
    WindowRecord* rec = Find(m.window);
    if (!rec || !rec->proc)
        return 0;
    if (m.kind != Msg::Paint)
        return CallProc(rec->proc, m);
    rec->paintValidated = false;
    ++g_PaintDepth;
    ++rec->paintCount;
    std::intptr_t result = CallProc(rec->proc, m);
    --g_PaintDepth;
    // A Paint handler that never validates would be asked again at once, for ever.
    if (WindowRecord* after = Find(m.window); after && !after->paintValidated) {
        after->invalid = QRegion();
        after->eraseAsked = false;
    }
    return result;
}

}  // namespace

void QueueInput(const Message& m)
{
    // A disabled window, or one inside a disabled window (the owner under a modal dialog),
    // takes no new input.
    WindowRecord* rec = Find(m.window);
    if (!rec)
        return;
    for (WindowRecord* r = rec; r; r = Find(r->parent)) {
        if (!r->enabled)
            return;
        if (r->frame != Frame::Child)
            break;
    }
    if (!g_Input.empty()) {
        Message& last = g_Input.back();
        // Moves at the tail merge, so a slow repaint never lags the pointer by more than one.
        if (m.kind == Msg::MouseMove && last.kind == Msg::MouseMove && last.window == m.window) {
            last = m;
            return;
        }
        // A held key that types nothing cannot pile up repaints: its repeats are counted.
        if (IsKeyDown(m.kind) && (m.keyFlags & KEYFLAG_REPEAT) && m.ch == 0 && last.kind == m.kind &&
            last.window == m.window && last.key == m.key && (last.keyFlags & KEYFLAG_REPEAT)) {
            last.repeat += m.repeat;
            return;
        }
    }
    g_Input.push_back(m);
}

namespace {

int MapKey(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return KEY_0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return KEY_A + (qtKey - Qt::Key_A);
    switch (qtKey) {
    case Qt::Key_Backspace: return KEY_BACK;
    case Qt::Key_Tab: return KEY_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KEY_RETURN;
    case Qt::Key_Escape: return KEY_ESCAPE;
    case Qt::Key_Space: return KEY_SPACE;
    case Qt::Key_End: return KEY_END;
    case Qt::Key_Home: return KEY_HOME;
    case Qt::Key_Left: return KEY_LEFT;
    case Qt::Key_Up: return KEY_UP;
    case Qt::Key_Right: return KEY_RIGHT;
    case Qt::Key_Down: return KEY_DOWN;
    case Qt::Key_F1: return KEY_F1;
    case Qt::Key_F2: return KEY_F2;
    default: return 0;
    }
}

}  // namespace

void QueueKeyCode(Window w, bool press, int code, unsigned char ch, bool alt, bool autoRepeat)
{
    Message m;
    m.window = w;
    m.key = code;
    m.keyFlags = (autoRepeat ? KEYFLAG_REPEAT : 0) | (alt ? KEYFLAG_ALT : 0);
    if (press)
        m.kind = alt ? Msg::SysKeyDown : Msg::KeyDown;
    else
        m.kind = alt ? Msg::SysKeyUp : Msg::KeyUp;
    m.ch = press ? ch : 0;
    QueueInput(m);
}

void QueueKey(Window w, bool press, int qtKey, const QString& text, Qt::KeyboardModifiers mods, bool autoRepeat)
{
    bool alt = mods & Qt::AltModifier;
    int code = MapKey(qtKey);
    unsigned char ch = 0;
    if (code == KEY_RETURN || code == KEY_BACK || code == KEY_ESCAPE)
        ch = static_cast<unsigned char>(code);
    else if (alt && code >= KEY_A && code < KEY_A + 26)
        ch = static_cast<unsigned char>((mods & Qt::ShiftModifier) ? code : code - 'A' + 'a');   // with Alt, the plain letter
    else if (text.size() == 1)
        if (auto b = Encode(text.at(0).unicode(), CurrentCodePage()))
            ch = *b;
    QueueKeyCode(w, press, code, ch, alt, autoRepeat);
}

bool RunNestedLoop(const bool& done)
{
    ++g_ModalDepth;
    bool ok = true;
    Message m;
    while (!done) {
        if (!NextMessage(m)) {
            ok = false;
            break;
        }
        Translate(m);
        Dispatch(m);
    }
    --g_ModalDepth;
    return ok;
}

bool InPaint() { return g_PaintDepth > 0; }
int  ModalDepth() { return g_ModalDepth; }

void PumpQt()
{
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Objects deleteLater'd outside Qt's own loop are deleted only here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ResetQueue()
{
    g_Posted.clear();
    g_Input.clear();
    g_QuitPending = false;
    g_QuitCode = 0;
    g_PaintDepth = 0;
}

bool TakeWaiting(Message& m)
{
    PumpQt();
    if (TakeFrom(g_Posted, m))
        return true;
    if (g_QuitPending)
        return false;
    return TakeFrom(g_Input, m) || TakePaint(m) || TakeDueTimer(m);
}

bool QueueIdle()
{
    Message m;
    for (const Message& p : g_Posted)
        if (p.window.id == 0 || Find(p.window))
            return false;
    for (const Message& i : g_Input)
        if (Find(i.window))
            return false;
    return !TakePaint(m);
}

}  // namespace plat::qt

namespace plat {

using namespace plat::qt;

bool NextMessage(Message& m)
{
    AssertGuiThread();
    for (;;) {
        PumpQt();
        if (TakeFrom(g_Posted, m))
            return true;
        if (g_QuitPending) {
            m = Message{};
            m.quitCode = g_QuitCode;
            return false;   // the quit stays pending, so every loop it reaches ends
        }
        if (TakeFrom(g_Input, m) || TakePaint(m) || TakeDueTimer(m))
            return true;
        if (UsingFakeClock()) {
            // Under the fake clock waiting takes no time: the clock moves to the next tick.
            if (AnyTimerRunning()) {
                SetFakeMs(std::max(MonotonicMs(), NextTimerDue()));
                MarkTimersDue(MonotonicMs());
                continue;
            }
            if (g_ModalDepth > 0)
                NoteFault("a modal loop is waiting with nothing left that could end it");
            m = Message{};
            m.quitCode = -1;
            return false;
        }
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

std::intptr_t Dispatch(const Message& m)
{
    if (m.kind == Msg::Deferred) {
        auto fn = reinterpret_cast<void (*)(std::intptr_t)>(m.a);
        if (fn)
            fn(m.b);
        return 0;
    }
    return CallWindow(m);
}

void Translate(const Message& m)
{
    if (!IsKeyDown(m.kind) || m.ch == 0)
        return;
    Message c = m;
    c.kind = m.kind == Msg::SysKeyDown ? Msg::SysChar : Msg::Char;
    g_Posted.push_front(c);
}

void Post(const Message& m)
{
    AssertGuiThread();
    if (m.window.id != 0 && !Find(m.window))
        return;
    g_Posted.push_back(m);
}

std::intptr_t Send(const Message& m)
{
    AssertGuiThread();
    return CallWindow(m);
}

void PostCall(void (*fn)(std::intptr_t), std::intptr_t arg)
{
    if (!fn)
        return;
    Message m;
    m.kind = Msg::Deferred;
    m.a = reinterpret_cast<std::intptr_t>(fn);
    m.b = arg;
    g_Posted.push_back(m);
}

void RequestQuit(int code)
{
    g_QuitPending = true;
    g_QuitCode = code;
}

void Pause(int ms)
{
    FlushDrawn();
    if (UsingFakeClock()) {
        RecordPause(ms);
        return;
    }
    WaitFor(ms, 0);
}

bool PeekInput(unsigned inputMask)
{
    PumpQt();
    return InputWaiting(inputMask);
}

bool PauseUnlessInput(int ms, unsigned inputMask)
{
    FlushDrawn();
    if (UsingFakeClock()) {
        RecordPause(ms);
        return PeekInput(inputMask);
    }
    if (PeekInput(inputMask))
        return true;
    return WaitFor(ms, inputMask);
}

}  // namespace plat
