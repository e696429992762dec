// Windows: geometry with the virtual frame, surfaces and painting, real Qt input mapped to the
// Windows key and message codes, capture, and the built-in push button.

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "platform/qt/internal.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Global because the window procedure is a plain function with no object to store into. Tests also
// clear it between steps, so that each comparison covers one action.
std::vector<plat::Message> g_Got;
const plat::Colour FELT = plat::Rgb(0, 0x80, 0);

// Messages that come with opening, sizing, painting and destroying are left out, so tests can
// compare complete lists. They are still passed on: the default procedure does the erasing and, on
// Close, the destroying.
std::intptr_t RecordProc(const plat::Message& m)
{
    if (m.kind != plat::Msg::Paint && m.kind != plat::Msg::EraseBackground && m.kind != plat::Msg::Create &&
        m.kind != plat::Msg::Size && m.kind != plat::Msg::Destroy)
        g_Got.push_back(m);
    return plat::DefaultProc(m);
}

// The double-click style belongs to the class and not to the window, so a non-zero style selects a
// second class name. With one shared name, plain and double-click windows could not be told apart.
plat::Window Open(plat::Rect outer, plat::Frame frame = plat::Frame::Popup, plat::Window parent = {},
                  unsigned style = 0)
{
    plat::DefineClass({style ? "DblClass" : "RecClass", RecordProc, style, FELT, nullptr});
    plat::WindowSpec w;
    w.className = style ? "DblClass" : "RecClass";
    w.frame = frame;
    w.outer = outer;
    w.parent = parent;
    w.visible = true;
    return plat::OpenWindow(w);
}

// The result of the lookup is used unchecked, so the window must still be alive.
QWidget* WidgetOf(plat::Window w) { return plat::qt::Find(w)->widget; }

std::vector<plat::Msg> Kinds()
{
    std::vector<plat::Msg> k;
    for (const plat::Message& m : g_Got)
        k.push_back(m.kind);
    return k;
}

}  // namespace

class Windows : public testing::Test {
protected:
    void SetUp() override { g_Got.clear(); }
};

TEST_F(Windows, ClientIsTheOuterSizeLessTheVirtualFrame)
{
    plat::Window w = Open({10, 20, 810, 20 + 19 + 525 + 28});
    // The frame takes 6 from the width and 19 + 6 from the height: 800 by 572 outside leaves 794
    // by 547 inside, and 547 is 519 + 28.
    EXPECT_EQ(plat::ClientRect(w), (plat::Rect{0, 0, 794, 519 + 28}));
    EXPECT_EQ(plat::Width(plat::FrameRect(w)), 800);
    plat::PlaceWindow(w, {0, 0, 600, 400}, false);
    EXPECT_EQ(plat::ClientRect(w), (plat::Rect{0, 0, 594, 400 - 19 - 6}));
    // With placing switched off, the frame must still report the rectangle that was asked for.
    plat::test::SetCanPlaceWindows(false);
    plat::PlaceWindow(w, {33, 44, 633, 444}, false);
    EXPECT_EQ(plat::FrameRect(w), (plat::Rect{33, 44, 633, 444})) << "a saved position round-trips";
    plat::Window child = Open({5, 6, 55, 26}, plat::Frame::Child, w);
    // A child has no virtual frame, so its client is the full 50 by 20.
    EXPECT_EQ(plat::ClientRect(child), (plat::Rect{0, 0, 50, 20}));
    EXPECT_EQ(plat::Parent(child), w);
}

TEST_F(Windows, ShownWindowIsErasedWithItsClassColourAndReadBack)
{
    // The client is 100 by 103, so the square counted below lies wholly inside it.
    plat::Window w = Open({0, 0, 106, 128});
    // The erase happens while the queue runs, so the snapshot has to wait for it.
    plat::test::RunUntilIdle();
    auto img = plat::test::Snapshot(w);
    EXPECT_EQ(img.width, 100);
    EXPECT_EQ(plat::test::CountColour(img, {0, 0, 100, 100}, FELT), 100 * 100);
    // Drawing through the window's Dc goes into the surface, which a blit can read back.
    plat::Dc dc = plat::WindowDc(w);
    plat::Brush red = plat::NewBrush(plat::Rgb(255, 0, 0));
    plat::Fill(dc, {10, 10, 20, 20}, red);
    plat::Dc mem = plat::MemoryDc();
    plat::Bitmap copy = plat::NewBitmap(100, 100);
    // The bitmap must be in use by the memory Dc before the blit, since it is what receives the
    // pixels.
    plat::Use(mem, copy);
    plat::Blit(mem, {0, 0, 100, 100}, dc, {0, 0}, plat::Rop::Copy);
    plat::ReleaseDc(w, dc);
    EXPECT_EQ(plat::test::Pixel(plat::test::Snapshot(copy), 15, 15), plat::Rgb(255, 0, 0));
    // This point lies outside the red square. Finding the class colour here shows that the blit
    // also read what was erased earlier, not just the new drawing.
    EXPECT_EQ(plat::test::Pixel(plat::test::Snapshot(copy), 25, 25), FELT);
}

TEST_F(Windows, QtKeysArriveAsTheWindowsCodes)
{
    plat::Window w = Open({0, 0, 206, 128});
    plat::test::RunUntilIdle();
    // A zero in ch means that the key carries no character; a zero in code means that the key
    // still arrives but without a code, as PageUp does.
    struct Row { Qt::Key key; Qt::KeyboardModifiers mods; plat::Msg kind; int code; unsigned char ch; };
    const Row rows[] = {
        {Qt::Key_A, Qt::NoModifier, plat::Msg::KeyDown, 65, 'a'},
        {Qt::Key_7, Qt::NoModifier, plat::Msg::KeyDown, 55, '7'},
        {Qt::Key_Left, Qt::NoModifier, plat::Msg::KeyDown, 37, 0},
        {Qt::Key_Down, Qt::NoModifier, plat::Msg::KeyDown, 40, 0},
        {Qt::Key_Home, Qt::NoModifier, plat::Msg::KeyDown, 36, 0},
        {Qt::Key_Return, Qt::NoModifier, plat::Msg::KeyDown, 13, 13},
        {Qt::Key_Escape, Qt::NoModifier, plat::Msg::KeyDown, 27, 27},
        {Qt::Key_Backspace, Qt::NoModifier, plat::Msg::KeyDown, 8, 8},
        {Qt::Key_F1, Qt::NoModifier, plat::Msg::KeyDown, 112, 0},
        {Qt::Key_C, Qt::AltModifier, plat::Msg::SysKeyDown, 67, 'c'},
        {Qt::Key_PageUp, Qt::NoModifier, plat::Msg::KeyDown, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.key));
        g_Got.clear();
        QTest::keyPress(WidgetOf(w), r.key, r.mods);
        // This handler only dispatches. The plain RunUntilIdle also turns a letter into a Char
        // message, which would then be the last one recorded instead of the key.
        plat::test::RunUntilIdle([](plat::Message& m) { plat::Dispatch(m); });
        // A modifier arrives first as a key of its own (code 0); the key itself comes last.
        ASSERT_FALSE(g_Got.empty());
        EXPECT_EQ(g_Got.back().kind, r.kind);
        EXPECT_EQ(g_Got.back().key, r.code);
        EXPECT_EQ(g_Got.back().ch, r.ch);
        // Whatever the release records is dropped by the clear at the start of the next round.
        QTest::keyRelease(WidgetOf(w), r.key, r.mods);
        plat::test::RunUntilIdle();
    }
}

TEST_F(Windows, TypedLettersComeInTheInterfaceCodePage)
{
    plat::Window w = Open({0, 0, 206, 128});
    // Built by hand so that no separate Shift key precedes it, and the list is exactly the key and
    // its character. The key code is 65 for either case; the case shows only in the character.
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QCoreApplication::sendEvent(WidgetOf(w), &shifted);
    plat::test::RunUntilIdle();
    ASSERT_EQ(Kinds(), (std::vector<plat::Msg>{plat::Msg::KeyDown, plat::Msg::Char}));
    EXPECT_EQ(g_Got[0].key, 65);
    EXPECT_EQ(g_Got[1].ch, 'A');
    g_Got.clear();
    plat::SetCodePage(plat::CodePage::Cp1250);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x0142)));
    QCoreApplication::sendEvent(WidgetOf(w), &press);
    plat::test::RunUntilIdle();
    ASSERT_EQ(Kinds(), (std::vector<plat::Msg>{plat::Msg::KeyDown, plat::Msg::Char}));
    // The letter U+0142 is byte 0xB3 in code page 1250. Code page 1252 has no byte for it, so the
    // same event sent again below gives only the key.
    EXPECT_EQ(g_Got[1].ch, 0xB3);
    g_Got.clear();
    plat::SetCodePage(plat::CodePage::Cp1252);
    QCoreApplication::sendEvent(WidgetOf(w), &press);
    plat::test::RunUntilIdle();
    EXPECT_EQ(Kinds(), (std::vector<plat::Msg>{plat::Msg::KeyDown})) << "no byte, no Char";
}

TEST_F(Windows, QtMouseArrivesInClientCoordinatesAndDoubleClicksNeedTheClassStyle)
{
    // What Qt delivers for a double click: press, release, double click, release.
    auto doubleClick = [](QWidget* widget, QPoint at) {
        // These calls only queue messages for the window; the caller runs the queue afterwards.
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
    };
    plat::Window plain = Open({0, 0, 206, 128});
    doubleClick(WidgetOf(plain), QPoint(12, 34));
    plat::test::RunUntilIdle();
    for (const plat::Message& m : g_Got)
        EXPECT_NE(m.kind, plat::Msg::LButtonDblClk);
    ASSERT_FALSE(g_Got.empty());
    // The widget covers just the client area, so Qt's position passes through with no frame
    // offset.
    EXPECT_EQ(g_Got[0].x, 12);
    EXPECT_EQ(g_Got[0].y, 34);
    g_Got.clear();
    plat::Window dbl = Open({0, 0, 206, 128}, plat::Frame::Popup, {}, plat::CLASS_DOUBLE_CLICKS);
    doubleClick(WidgetOf(dbl), QPoint(5, 6));
    plat::test::RunUntilIdle();
    std::vector<plat::Msg> kinds;
    // Moves are skipped, so the comparison is about the order of the button messages alone.
    for (const plat::Message& m : g_Got)
        if (m.kind != plat::Msg::MouseMove)
            kinds.push_back(m.kind);
    // Qt's press, release, double click, release: never a second press.
    EXPECT_EQ(kinds, (std::vector<plat::Msg>{plat::Msg::LButtonDown, plat::Msg::LButtonUp, plat::Msg::LButtonDblClk,
                                             plat::Msg::LButtonUp}));
}

TEST_F(Windows, CaptureTakesTheMouseOverItsTopLevelAndLosingItIsReported)
{
    plat::Window top = Open({0, 0, 306, 228});
    // The child's position is in its parent's client, which is what the expected coordinates below
    // are built from.
    plat::Window child = Open({100, 50, 150, 80}, plat::Frame::Child, top);
    plat::test::RunUntilIdle();
    g_Got.clear();
    plat::Capture(top);
    plat::test::MouseMove(child, 5, 5);
    plat::test::Press(child, 6, 7);
    plat::test::RunUntilIdle();
    ASSERT_EQ(g_Got.size(), 2u);
    EXPECT_EQ(g_Got[0].window, top) << "the capture owner gets its top-level's mouse";
    // The child's point (6, 7) is moved by the child's corner (100, 50) and arrives as (106, 57)
    // in the owner's client.
    EXPECT_EQ(g_Got[1].x, 106);
    EXPECT_EQ(g_Got[1].y, 57);
    g_Got.clear();
    plat::test::Leave(child);   // into the top-level: its capture owner hears nothing
    plat::test::RunUntilIdle();
    ASSERT_EQ(Kinds(), (std::vector<plat::Msg>{plat::Msg::MouseLeave}));
    EXPECT_EQ(g_Got[0].window, child);
    g_Got.clear();
    plat::test::Leave(top);
    plat::test::RunUntilIdle();
    // Leaving the top-level itself differs from leaving the child: a move comes first, then the
    // leave.
    EXPECT_EQ(Kinds(), (std::vector<plat::Msg>{plat::Msg::MouseMove, plat::Msg::MouseLeave}));
    g_Got.clear();
    plat::Capture(child);   // another window takes it: the first owner hears of it
    plat::test::RunUntilIdle();
    ASSERT_EQ(Kinds(), (std::vector<plat::Msg>{plat::Msg::CaptureLost}));
    EXPECT_EQ(g_Got[0].window, top);
    g_Got.clear();
    plat::ReleaseCapture();   // its own release says nothing
    plat::test::RunUntilIdle();
    EXPECT_TRUE(g_Got.empty());
    EXPECT_EQ(plat::CaptureOwner(), plat::Window{});
    // The handover from top to child is recorded as two changes, an empty owner and then the
    // child. The last empty entry is the release.
    EXPECT_EQ(plat::test::CaptureChanges(), (std::vector<plat::Window>{top, {}, child, {}}));
}

TEST_F(Windows, PushButtonPostsItsCommandAndItsKeysReachItsOwnProcedureFirst)
{
    plat::Window top = Open({0, 0, 306, 228});
    plat::WindowSpec b;
    b.className = plat::BUTTON_CLASS;
    b.title = "&Continue";
    b.frame = plat::Frame::Child;
    b.outer = {10, 10, 110, 40};
    b.parent = top;
    b.id = 77;
    b.visible = true;
    plat::Window button = plat::OpenWindow(b);
    ASSERT_TRUE(plat::IsAlive(button));
    EXPECT_EQ(plat::ChildById(top, 77), button);
    EXPECT_EQ(plat::Title(button, 100), "&Continue");
    // A limit of 4 gives back three characters, and the ampersand is one of them.
    EXPECT_EQ(plat::Title(button, 4), "&Co");
    plat::test::RunUntilIdle();
    // Drops whatever opening the two windows recorded, so that the click alone accounts for the
    // list below.
    g_Got.clear();
    QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
    plat::test::RunUntilIdle();
    // The button's mouse messages go to the procedure of its own class, so the parent's recorder
    // sees nothing but the command.
    ASSERT_EQ(Kinds(), (std::vector<plat::Msg>{plat::Msg::Command}));
    EXPECT_EQ(g_Got[0].id, 77);
    EXPECT_EQ(g_Got[0].source, button);
    // Alt + C is a key for the shell's loop, not Qt's mnemonic click.
    g_Got.clear();
    QTest::keyClick(WidgetOf(button), Qt::Key_C, Qt::AltModifier);
    plat::test::RunUntilIdle();
    EXPECT_TRUE(g_Got.empty()) << "the button's own keys went to the button's procedure";
    // The replacement procedure captures nothing, so what it uses has to be static. A static
    // outlives the test, which is why the list is cleared before use.
    static std::vector<plat::Msg> seen;
    seen.clear();
    static plat::Proc old = nullptr;
    // The old procedure is known only once this call returns. No message is delivered in between,
    // because the queue does not run until after the key click.
    old = plat::ReplaceProc(button, [](const plat::Message& m) -> std::intptr_t {
        seen.push_back(m.kind);
        return plat::CallProc(old, m);
    });
    QTest::keyClick(WidgetOf(button), Qt::Key_Space);
    plat::test::RunUntilIdle();
    EXPECT_EQ(seen, (std::vector<plat::Msg>{plat::Msg::KeyDown, plat::Msg::Char, plat::Msg::KeyUp}));
    // The command appears because the replacement passes each message on to the old procedure; a
    // replacement that swallowed the keys would leave the button dead to Space.
    ASSERT_EQ(Kinds(), (std::vector<plat::Msg>{plat::Msg::Command})) << "the default procedure clicks on Space";
}

// The window under a point, answered from the program's own windows: a child over its
// parent, the parent elsewhere in its client.
TEST_F(Windows, WindowAtFindsTheChildTheParentAndTheTopWindow)
{
    plat::Window top = Open({0, 0, 306, 228});
    plat::Window child = Open({100, 50, 150, 80}, plat::Frame::Child, top);
    plat::test::RunUntilIdle();
    // WindowAt takes screen coordinates, hence the conversion. The first point is (105, 55) in the
    // parent, inside the child; the second, (20, 150), lies left of it and below it.
    EXPECT_EQ(plat::WindowAt(plat::ToScreen(child, {5, 5})), child);
    EXPECT_EQ(plat::WindowAt(plat::ToScreen(top, {20, 150})), top);
    plat::Destroy(top);
}

TEST_F(Windows, CloseBoxAsksTheProgramAndTheDefaultDestroys)
{
    plat::Window w = Open({0, 0, 206, 128});
    WidgetOf(w)->close();
    // Closing the widget only queues a Close message, so the window lives until the queue runs.
    // The program's procedure can therefore decide; here it passes the message on and the default
    // destroys the window.
    EXPECT_TRUE(plat::IsAlive(w));
    plat::test::RunUntilIdle();
    // The destroying itself leaves no entry, since the recorder skips that kind.
    EXPECT_EQ(Kinds(), (std::vector<plat::Msg>{plat::Msg::Close}));
    EXPECT_FALSE(plat::IsAlive(w));
}

TEST_F(Windows, ScreenSizeIsSettableForTheScreenCheck)
{
    // One pixel short of the 600 that is expected after the reset, which also shows that the reset
    // takes the set size back.
    plat::test::SetScreenSize(800, 599);
    EXPECT_EQ(plat::ScreenSize(), (plat::Size{800, 599}));
    plat::test::Reset();
    EXPECT_GE(plat::ScreenSize().height, 600) << "offscreen's screen passes the check";
    EXPECT_EQ(plat::Metric(plat::MetricId::CaptionHeight), 19);
    EXPECT_EQ(plat::SystemVersion().platform, "Linux");
    // The version depends on the machine that runs the test, so it is only required to be
    // positive.
    EXPECT_GT(plat::SystemVersion().major, 0);
}
