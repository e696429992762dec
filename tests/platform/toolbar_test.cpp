// The toolbar: docked 28 px high along the parent's bottom, states that replace every flag (so
// a hidden button given a state shows again), clicks that reach the parent only from an enabled
// button, and tooltip texts asked from the parent each time a tip shows.

#include "platform/toolbar.h"

#include "platform/message.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::TOOL_ENABLED;
using plat::TOOL_HIDDEN;

struct Command { int id, notify; plat::Window source; };
std::vector<Command> g_commands;
std::vector<int> g_tipRequests;
std::vector<plat::Point> g_moves;
bool g_bookOpen = false;

std::intptr_t ParentProc(const plat::Message& m)
{
    switch (m.kind) {
    case plat::Msg::Command:
        g_commands.push_back({m.id, m.notify, m.source});
        return 0;
    case plat::Msg::MouseMove:
        g_moves.push_back({m.x, m.y});
        return 0;
    case plat::Msg::ToolTipText:
        g_tipRequests.push_back(m.id);
        if (m.id == 1077)
            plat::AnswerToolTip(m, g_bookOpen ? "Previous chapter" : "Previous deal");
        else if (m.id == 1078)
            plat::AnswerToolTip(m, "Next deal");
        return 0;
    default:
        return plat::DefaultProc(m);
    }
}

const plat::ToolButton BUTTONS[] = {
    {0, 1146, TOOL_ENABLED, 0},
    {2, 1076, TOOL_ENABLED, 0},
    {3, 1077, 0, 0},
    {0, 0, TOOL_ENABLED, plat::TOOL_SEPARATOR},
    {4, 1078, TOOL_ENABLED, 0},
    {5, 1031, TOOL_ENABLED, 0},
};

class Toolbar : public testing::Test {
protected:
    plat::Window parent, tb;

    void SetUp() override
    {
        g_commands.clear();
        g_tipRequests.clear();
        g_moves.clear();
        g_bookOpen = false;
        plat::ClassSpec spec;
        spec.name = "Toolbar parent";
        spec.proc = ParentProc;
        plat::DefineClass(spec);
        parent = plat::OpenWindow({"Toolbar parent", "Toolbar parent", plat::Frame::Popup,
                                   {0, 0, 800, 19 + 6 + 547}, {}, 0, true});
        tb = plat::MakeToolbar(parent, 120, BUTTONS, 120, {40, 16});
        ASSERT_TRUE(plat::IsAlive(tb));
    }

    // The strip's widget, for driving it as Qt would.
    QWidget* StripWidget()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowTitle() == "Toolbar parent")
                for (QWidget* child : top->findChildren<QWidget*>())
                    if (child->height() == plat::TOOLBAR_HEIGHT)
                        return child;
        return nullptr;
    }
};

TEST_F(Toolbar, IsDockedAlongTheBottomOfItsParent)
{
    plat::Rect strip = plat::FrameRect(tb);
    EXPECT_EQ(plat::Height(strip), plat::TOOLBAR_HEIGHT);
    EXPECT_EQ(plat::Width(strip), plat::Width(plat::ClientRect(parent)));
    EXPECT_EQ(plat::Parent(tb), parent);
    QWidget* widget = StripWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->y() + widget->height(), plat::ClientRect(parent).bottom);
}

TEST_F(Toolbar, SettingAStateReplacesEveryFlagHiddenToo)
{
    struct Step {
        const char* what;
        void (*act)(plat::Window);
        int command;
        std::uint8_t state;
        bool hidden;
    } steps[] = {
        {"hide", [](plat::Window t) { plat::HideToolButton(t, 1077, true); }, 1077, TOOL_HIDDEN, true},
        {"a state shows a hidden button", [](plat::Window t) { plat::SetToolButtonState(t, 1077, TOOL_ENABLED); },
         1077, TOOL_ENABLED, false},
        {"disabled shows it too", [](plat::Window t) { plat::HideToolButton(t, 1077, true); plat::SetToolButtonState(t, 1077, 0); },
         1077, 0, false},
        {"a state may hide", [](plat::Window t) { plat::SetToolButtonState(t, 1078, TOOL_ENABLED | TOOL_HIDDEN); },
         1078, TOOL_ENABLED | TOOL_HIDDEN, true},
        {"showing keeps the other flags", [](plat::Window t) { plat::HideToolButton(t, 1078, false); },
         1078, TOOL_ENABLED, false},
        {"an unknown command changes nothing", [](plat::Window t) { plat::SetToolButtonState(t, 1048, 0); plat::HideToolButton(t, 107, true); },
         1048, 0, false},
        {"separators are not addressed by 0", [](plat::Window t) { plat::SetToolButtonState(t, 0, TOOL_HIDDEN); },
         1031, TOOL_ENABLED, false},
    };
    for (const Step& s : steps) {
        s.act(tb);
        EXPECT_EQ(plat::ToolButtonState(tb, s.command), s.state) << s.what;
        EXPECT_EQ(plat::IsToolButtonHidden(tb, s.command), s.hidden) << s.what;
    }
    // Before the toolbar exists (and after it is gone) every call does nothing.
    plat::SetToolButtonState({}, 1077, TOOL_ENABLED);
    plat::Destroy(tb);
    plat::SetToolButtonState(tb, 1077, TOOL_ENABLED);
    EXPECT_FALSE(plat::IsToolButtonHidden(tb, 1078));
    EXPECT_EQ(plat::ToolButtonState(tb, 1031), 0);
}

TEST_F(Toolbar, AClickReachesTheParentOnlyFromAnEnabledVisibleButton)
{
    plat::test::ClickTool(tb, 1076);
    plat::test::ClickTool(tb, 1077);   // disabled
    plat::test::ClickTool(tb, 1146);
    plat::test::RunUntilIdle();   // queued clicks land where the buttons are when they are handled
    plat::HideToolButton(tb, 1146, true);
    plat::test::ClickTool(tb, 1146);   // hidden
    plat::test::RunUntilIdle();
    ASSERT_EQ(g_commands.size(), 2u);
    EXPECT_EQ(g_commands[0].id, 1076);
    EXPECT_EQ(g_commands[0].notify, 0);
    EXPECT_EQ(g_commands[0].source, tb);
    EXPECT_EQ(g_commands[1].id, 1146);

    plat::SetToolButtonState(tb, 1077, TOOL_ENABLED);
    plat::test::ClickTool(tb, 1077);
    plat::test::RunUntilIdle();
    ASSERT_EQ(g_commands.size(), 3u);
    EXPECT_EQ(g_commands[2].id, 1077);
}

TEST_F(Toolbar, APressReleasedOverAnotherButtonIsNoClick)
{
    // 1146 hidden: 1076 is the first cell (x 4 to 50), 1077 the second.
    plat::HideToolButton(tb, 1146, true);
    plat::SetToolButtonState(tb, 1077, TOOL_ENABLED);
    plat::test::Press(tb, 27, 14);
    plat::test::Release(tb, 73, 14);
    plat::test::Press(tb, 73, 14);
    plat::test::Release(tb, 74, 20);
    plat::test::RunUntilIdle();
    ASSERT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(g_commands[0].id, 1077);
}

TEST_F(Toolbar, TheTipTextIsAskedEachTimeItShows)
{
    EXPECT_EQ(plat::test::ToolTip(tb, 1077), "Previous deal");
    g_bookOpen = true;
    EXPECT_EQ(plat::test::ToolTip(tb, 1077), "Previous chapter");
    plat::HideToolButton(tb, 1077, true);
    EXPECT_EQ(plat::test::ToolTip(tb, 1077), "");   // a hidden button shows no tip
    EXPECT_EQ(g_tipRequests, (std::vector<int>{1077, 1077}));
}

TEST_F(Toolbar, ATipEventAsksTheParentThroughTheQueue)
{
    QWidget* widget = StripWidget();
    ASSERT_NE(widget, nullptr);
    // 1146, 1076, 1077 each 46 wide from x 4, then an 8 px separator: 1078 starts at 150.
    QPoint over1078(150 + 23, 14);
    QHelpEvent event(QEvent::ToolTip, over1078, widget->mapToGlobal(over1078));
    QCoreApplication::sendEvent(widget, &event);
    EXPECT_TRUE(g_tipRequests.empty());   // nothing runs inside Qt's handler
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_tipRequests, (std::vector<int>{1078}));
    EXPECT_EQ(QToolTip::text(), "Next deal");
    QToolTip::hideText();
}

}  // namespace

// The pointer over the strip with no button held is heard: a parent that holds the capture
// while the pointer is over its own area learns that it has left for the toolbar, and can
// let the mouse go before the first click on a button.
TEST_F(Toolbar, APointerMoveOverTheStripReachesTheCaptureOwner)
{
    QWidget* widget = StripWidget();
    ASSERT_NE(widget, nullptr);
    plat::Capture(parent);
    QPoint over(10, 10);
    QMouseEvent move(QEvent::MouseMove, QPointF(over), QPointF(widget->mapToGlobal(over)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    plat::test::RunUntilIdle();
    ASSERT_EQ(g_moves.size(), 1u);
    EXPECT_EQ(g_moves[0].y, widget->y() + over.y());   // in the parent's client coordinates
    plat::ReleaseCapture();
}
