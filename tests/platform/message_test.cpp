// The message model: the loop's order, sent messages running inside the caller, deferred calls,
// the quit, translation of keys, and windows destroyed while their messages wait.

#include "platform/message.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "platform/qt/internal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The order in which things happened, written by LogProc and Deferred and compared as a whole by
// the tests. It is global because a window procedure receives nothing but the message.
std::vector<std::string> g_Log;
plat::Window g_Other;

// Gives a short name to the messages the tests follow and an empty string to all others, which
// LogProc then leaves out. This keeps unrelated messages from breaking the exact comparisons.
std::string Describe(const plat::Message& m)
{
    switch (m.kind) {
    case plat::Msg::Paint: return "paint";
    case plat::Msg::Timer: return "timer" + std::to_string(m.id);
    case plat::Msg::LButtonDown: return "press";
    case plat::Msg::KeyDown: return "key" + std::to_string(m.key);
    case plat::Msg::Char: return std::string("char") + char(m.ch);
    case plat::Msg::SysKeyDown: return "syskey" + std::to_string(m.key);
    case plat::Msg::SysChar: return std::string("syschar") + char(m.ch);
    case plat::Msg::Command: return "command" + std::to_string(m.id);
    default: break;
    }
    // Application messages are an open range, so they are tested after the switch and named by
    // their distance from App: AppMessage(7) becomes "app7".
    if (m.kind >= plat::Msg::App)
        return "app" + std::to_string(int(m.kind) - int(plat::Msg::App));
    return {};
}

// Logs a message before acting on it, so whatever the handler sets off appears after it in the
// log. Three messages have an effect of their own: a paint is completed, app7 sends app8 to the
// same window, and app9 destroys the window.
std::intptr_t LogProc(const plat::Message& m)
{
    std::string d = Describe(m);
    if (!d.empty())
        g_Log.push_back(d);
    if (m.kind == plat::Msg::Paint) {
        // The paint is answered by this pair alone and does not go on to DefaultProc.
        plat::PaintInfo info = plat::StartPaint(m.window);
        plat::FinishPaint(m.window, info);
        return 0;
    }
    if (m.kind == plat::AppMessage(7)) {
        // A sent message runs before Send returns, inside this handler.
        plat::Message inner{};
        inner.window = m.window;
        inner.kind = plat::AppMessage(8);
        g_Log.push_back("sending");
        plat::Send(inner);
        g_Log.push_back("sent");
    }
    // Control still continues to DefaultProc below with a handle that is already dead, so the
    // default handling has to accept one.
    if (m.kind == plat::AppMessage(9))
        plat::Destroy(m.window);   // destroyed inside its own procedure
    return plat::DefaultProc(m);
}

// Opens a visible window, which therefore owes a first paint. Tests run the loop once and clear
// the log before they start, or that paint would appear in their results.
plat::Window MakeWindow()
{
    plat::ClassSpec spec{"LogClass", LogProc, 0, plat::Rgb(0, 128, 0), nullptr};
    plat::DefineClass(spec);
    plat::WindowSpec w;
    w.className = "logclass";   // class names match in any case
    w.frame = plat::Frame::Popup;
    w.outer = {0, 0, 200, 150};
    w.visible = true;
    return plat::OpenWindow(w);
}

// Only queues the message; LogProc sees it when a loop runs later.
void PostApp(plat::Window w, int n)
{
    plat::Message m{};
    m.window = w;
    m.kind = plat::AppMessage(n);
    plat::Post(m);
}

void Deferred(std::intptr_t arg) { g_Log.push_back("call" + std::to_string(arg)); }

}  // namespace

class Messages : public testing::Test {
protected:
    // The log outlives each test in the same process, so it has to be emptied before the next one.
    void SetUp() override { g_Log.clear(); }
};

// The window is invalidated and pressed before anything is posted, yet both come out later: the
// loop ranks by kind first and by time only within a kind. The deferred call keeps its place
// between app1 and app2, so it shares the queue of posted messages.
TEST_F(Messages, LoopTakesPostedThenInputThenPaintThenTimers)
{
    plat::Window w = MakeWindow();
    ASSERT_TRUE(plat::IsAlive(w));
    plat::test::RunUntilIdle();   // the first paint
    g_Log.clear();
    plat::StartTimer(w, 5, 400);
    plat::test::Advance(400);     // timer 5 is due but waits behind everything queued below
    g_Log.clear();
    // The first interval has been used up and its log thrown away. Advancing 399 of the next 400
    // ms stops just short of the timer, so everything can be queued before the last Advance(1)
    // makes it due and runs the loop.
    plat::StartTimer(w, 5, 400);
    plat::test::Advance(399);
    plat::Invalidate(w, nullptr, false);
    plat::test::Press(w, 10, 10);
    PostApp(w, 1);
    plat::PostCall(Deferred, 42);
    PostApp(w, 2);
    plat::test::Advance(1);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"app1", "call42", "app2", "press", "paint", "timer5"}));
}

// app1 is already waiting when app7 runs, but app8 is sent and not posted, so it overtakes app1
// and finishes between "sending" and "sent".
TEST_F(Messages, SendRunsInsideTheCaller)
{
    plat::Window w = MakeWindow();
    plat::test::RunUntilIdle();
    g_Log.clear();
    PostApp(w, 7);
    PostApp(w, 1);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"app7", "sending", "app8", "sent", "app1"}));
}

TEST_F(Messages, TranslatedCharacterComesBeforeOtherPostedMessages)
{
    plat::Window w = MakeWindow();
    plat::test::RunUntilIdle();
    g_Log.clear();
    // The three keys are a plain one, one with the system flag, and an arrow that types nothing
    // and so yields no character. They are input, so app3, posted after them, still comes out
    // first.
    plat::test::KeyPress(w, plat::KEY_A, 'a');
    plat::test::KeyPress(w, plat::KEY_A, 'a', true);
    plat::test::KeyPress(w, plat::KEY_LEFT, 0);
    PostApp(w, 3);
    plat::Message m;
    // The shell's loop: translate every message, then dispatch it.
    plat::test::RunUntilIdle([](plat::Message& msg) {
        plat::Translate(msg);
        plat::Dispatch(msg);
        // Only the plain key posts app4. The log shows it after the character of that key but
        // before the next key, since posted messages go ahead of waiting input.
        if (msg.kind == plat::Msg::KeyDown && msg.key == plat::KEY_A)
            PostApp(msg.window, 4);
    });
    (void)m;
    EXPECT_EQ(g_Log, (std::vector<std::string>{"app3", "key65", "chara", "app4", "syskey65", "syschara", "key37"}));
}

// app1 is posted after the quit was requested and is still delivered, while the press queued
// before it never is. The quit therefore ranks between posted messages and input.
TEST_F(Messages, QuitEndsTheLoopOnceNothingPostedRemains)
{
    plat::Window w = MakeWindow();
    plat::test::RunUntilIdle();
    g_Log.clear();
    plat::test::Press(w, 1, 1);
    plat::RequestQuit(3);
    PostApp(w, 1);
    plat::Message m;
    ASSERT_TRUE(plat::NextMessage(m));
    plat::Dispatch(m);
    EXPECT_FALSE(plat::NextMessage(m)) << "the quit comes before input";
    EXPECT_EQ(m.quitCode, 3);
    EXPECT_FALSE(plat::NextMessage(m)) << "and stays pending for every loop it reaches";
    EXPECT_EQ(g_Log, (std::vector<std::string>{"app1"}));
}

// Four things wait for the window: app9, app1, a press and a timer due after 100 of the 500 ms.
// The handler of app9 destroys the window, and the other three must be dropped rather than reach
// its procedure.
TEST_F(Messages, WindowDestroyedInItsOwnHandlerGetsNothingMore)
{
    plat::Window w = MakeWindow();
    plat::test::RunUntilIdle();
    g_Log.clear();
    plat::StartTimer(w, 1, 100);
    PostApp(w, 9);
    PostApp(w, 1);
    plat::test::Press(w, 5, 5);
    plat::test::Advance(500);
    EXPECT_FALSE(plat::IsAlive(w));
    EXPECT_EQ(g_Log, (std::vector<std::string>{"app9"}));
    // Every call on the stale handle is a harmless no-op.
    int before = plat::test::StaleUses();
    plat::SetTitle(w, "x");
    plat::Invalidate(w, nullptr, true);
    plat::Message late;
    late.window = w;
    late.kind = plat::Msg::App;
    EXPECT_EQ(plat::Send(late), 0);
    EXPECT_EQ(plat::ClientRect(w), plat::Rect{});
    // The counter shows that the stale handle was noticed and not just ignored by luck.
    EXPECT_GT(plat::test::StaleUses(), before);
}

// Counts relative to the paints already made, because opening the window caused one. Two separate
// areas and then the whole window must still give a single paint.
TEST_F(Messages, PaintsAreCoalescedAndUnvalidatedPaintsDoNotLoop)
{
    plat::Window w = MakeWindow();
    plat::test::RunUntilIdle();
    int paints = plat::test::PaintCount(w);
    plat::Rect a{0, 0, 10, 10}, b{20, 20, 30, 30};
    plat::Invalidate(w, &a, false);
    plat::Invalidate(w, &b, true);
    plat::Invalidate(w, nullptr, false);
    plat::test::RunUntilIdle();
    EXPECT_EQ(plat::test::PaintCount(w), paints + 1);
    plat::Invalidate(w, &a, false);
    plat::Validate(w, a);
    plat::test::RunUntilIdle();
    EXPECT_EQ(plat::test::PaintCount(w), paints + 1) << "a validated area asks for no paint";
    plat::Invalidate(w, &a, false);
    // No loop runs between this call and the check, so the count can rise only if the paint
    // happens inside PaintNow.
    plat::PaintNow(w);
    EXPECT_EQ(plat::test::PaintCount(w), paints + 2) << "PaintNow paints before it returns";
}

// The mask decides which input ends a pause: a mouse move does not, a press does. Neither the
// pause nor the peek takes the press from the queue, so the loop at the end still finds it.
TEST_F(Messages, PauseUnlessInputEndsEarlyAndLeavesTheInputQueued)
{
    plat::Window w = MakeWindow();
    plat::test::RunUntilIdle();
    g_Log.clear();
    plat::test::ClearPauses();
    EXPECT_FALSE(plat::PauseUnlessInput(30, plat::INPUT_KEY_DOWN | plat::INPUT_LBUTTON_DOWN));
    plat::test::MouseMove(w, 3, 3);
    EXPECT_FALSE(plat::PauseUnlessInput(30, plat::INPUT_KEY_DOWN | plat::INPUT_LBUTTON_DOWN)) << "a move is no press";
    plat::test::Press(w, 4, 4);
    EXPECT_TRUE(plat::PauseUnlessInput(30, plat::INPUT_KEY_DOWN | plat::INPUT_LBUTTON_DOWN));
    EXPECT_TRUE(plat::PeekInput(plat::INPUT_LBUTTON_DOWN));
    EXPECT_FALSE(plat::PeekInput(plat::INPUT_KEY_DOWN));
    // The third pause was ended by the waiting press but is still recorded with the 30 that was
    // asked for.
    EXPECT_EQ(plat::test::Pauses(), (std::vector<int>{30, 30, 30})) << "the fake clock records pauses";
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"press"})) << "the press is handled once, afterwards";
}

// Whether input is accepted is decided when it arrives, not when it is delivered, so only the
// press made before Enable gets through. The child uses the class defined by MakeWindow and would
// log a press as well, which is why one entry proves that its press was dropped.
TEST_F(Messages, InputForADisabledWindowIsDropped)
{
    plat::Window w = MakeWindow();
    plat::test::RunUntilIdle();
    g_Log.clear();
    plat::test::Press(w, 1, 1);   // queued before the window was disabled: still delivered
    plat::Enable(w, false);
    plat::test::Press(w, 2, 2);
    plat::test::KeyPress(w, plat::KEY_RETURN, 13);
    plat::WindowSpec c;
    c.className = "LogClass";
    c.frame = plat::Frame::Child;
    c.outer = {0, 0, 20, 20};
    c.parent = w;
    plat::Window child = plat::OpenWindow(c);
    plat::test::Press(child, 3, 3);   // inside a disabled window: dropped too
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"press"}));
}

TEST_F(Messages, HeldKeysAndSlowMovesDoNotPileUp)
{
    plat::Window w = MakeWindow();
    plat::test::RunUntilIdle();
    g_Log.clear();
    // Static so that the procedure below, which captures nothing, can reach it; it must then be
    // cleared by hand.
    static std::vector<plat::Message> got;
    got.clear();
    // Takes the place of LogProc, so from here on nothing is written to g_Log for this window.
    plat::ReplaceProc(w, [](const plat::Message& m) -> std::intptr_t {
        if (m.kind == plat::Msg::KeyDown || m.kind == plat::Msg::MouseMove)
            got.push_back(m);
        return plat::DefaultProc(m);
    });
    plat::test::KeyPress(w, plat::KEY_RIGHT, 0);
    for (int i = 0; i < 5; ++i)
        plat::test::KeyPress(w, plat::KEY_RIGHT, 0, false, true);
    for (int i = 0; i < 3; ++i)
        plat::test::KeyPress(w, plat::KEY_A, 'a', false, true);   // repeats that type stay apart
    for (int i = 0; i < 4; ++i)
        plat::test::MouseMove(w, i, 2 * i);
    plat::test::RunUntilIdle();
    // The first arrow press and its five repeats make two messages, the three repeats of a typing
    // key stay three, and the four moves become one. The move is thus got[5], with the last
    // position: i = 3 gives x = 3 and y = 6.
    ASSERT_EQ(got.size(), 2u + 3u + 1u);
    EXPECT_EQ(got[0].repeat, 1);
    EXPECT_EQ(got[1].repeat, 5);
    EXPECT_TRUE(got[1].keyFlags & plat::KEYFLAG_REPEAT);
    EXPECT_EQ(got[5].x, 3) << "moves at the tail merge into the newest";
    EXPECT_EQ(got[5].y, 6);
}

namespace {

bool g_ModalDone = false;
int g_ModalTicks = 0;

// Only timer messages raise the count, because the increment stands behind the test of the kind.
// The third one sets the flag that the nested loop is waiting for.
std::intptr_t ModalProc(const plat::Message& m)
{
    if (m.kind == plat::Msg::Timer && ++g_ModalTicks == 3)
        g_ModalDone = true;
    return plat::DefaultProc(m);
}

}  // namespace

// Nothing here advances the clock, so the nested loop has to move it to the next timer by itself.
// Three ticks of 500 ms give the 1500 that is checked.
TEST_F(Messages, NestedLoopKeepsTimersAndPostedMessagesGoingAndHonoursQuit)
{
    plat::DefineClass({"ModalClass", ModalProc, 0, std::nullopt, nullptr});
    plat::WindowSpec spec;
    spec.className = "ModalClass";
    spec.outer = {0, 0, 50, 50};
    plat::Window w = plat::OpenWindow(spec);
    plat::Window other = MakeWindow();
    plat::test::RunUntilIdle();
    g_Log.clear();
    g_ModalDone = false;
    g_ModalTicks = 0;
    plat::StartTimer(w, 1, 500);
    PostApp(other, 5);
    EXPECT_TRUE(plat::qt::RunNestedLoop(g_ModalDone)) << "ended by its own handler";
    EXPECT_EQ(g_ModalTicks, 3);
    EXPECT_EQ(plat::test::FakeNow(), 1500) << "waiting under the fake clock took no real time";
    EXPECT_EQ(g_Log, (std::vector<std::string>{"app5"})) << "other windows' messages are handled meanwhile";
    // A quit met inside a nested loop ends it and stays pending for the outer loop.
    g_ModalDone = false;
    // The flag has been reset first, so the false result can only come from the quit and not from
    // the handler ending the loop.
    plat::RequestQuit(0);
    EXPECT_FALSE(plat::qt::RunNestedLoop(g_ModalDone));
    plat::Message m;
    EXPECT_FALSE(plat::NextMessage(m));
}
