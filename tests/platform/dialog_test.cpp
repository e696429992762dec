// Dialogs from the built-in templates under the nested loop: the order of the messages the
// procedure gets, controls that report user actions only and only to their dialog, radio groups,
// Enter and Esc, a dialog that paints and closes on its own timer, and push buttons.

#include "platform/dialog.h"

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::Msg;
using plat::Window;

struct Seen { Msg kind; int id, notify; };
std::vector<Seen> g_dialogSeen;
std::vector<int> g_ownerCommands;
Window g_owner;

std::intptr_t OwnerProc(const plat::Message& m)
{
    if (m.kind == Msg::Command) {
        g_ownerCommands.push_back(m.id);
        return 0;
    }
    return plat::DefaultProc(m);
}

// A procedure in the manner of the options dialog.
std::intptr_t OptionsProc(const plat::Message& m)
{
    g_dialogSeen.push_back({m.kind, m.id, m.notify});
    switch (m.kind) {
    case Msg::InitDialog:
        plat::ShowItem(m.window, 1039, false);
        plat::SetCheck(m.window, 1044, true);
        plat::SetCheck(m.window, 1049, true);
        plat::SetCheck(m.window, 1052, true);
        plat::ListReset(m.window, 1067);
        for (const char* name : {"Dansk", "Nederlands", "English"})
            plat::ListAdd(m.window, 1067, name);
        plat::ListSelect(m.window, 1067, 2);
        plat::SliderRange(m.window, 1073, 0, 25);
        plat::SliderSetPos(m.window, 1073, 15);
        plat::EnableItem(m.window, 1073, false);
        return 1;
    case Msg::Command:
        if (m.id == 1065)
            plat::EnableItem(m.window, 1073, plat::IsChecked(m.window, 1065));
        if (m.id == 1 || m.id == 2)
            plat::FinishDialog(m.window, m.id);
        return 1;
    default:
        return 0;
    }
}

class Dialogs : public testing::Test {
protected:
    void SetUp() override
    {
        g_dialogSeen.clear();
        g_ownerCommands.clear();
        plat::ClassSpec spec;
        spec.name = "Dialog owner";
        spec.proc = OwnerProc;
        plat::DefineClass(spec);
        g_owner = plat::OpenWindow({"Dialog owner", "Dialog owner", plat::Frame::Popup, {0, 0, 400, 300}, {}, 0, true});
        ASSERT_TRUE(plat::IsAlive(g_owner));
    }

    // The layer itself never touches a window that has gone.
    void TearDown() override { EXPECT_EQ(plat::test::StaleUses(), 0); }

    std::vector<int> DialogCommands()
    {
        std::vector<int> out;
        for (const Seen& s : g_dialogSeen)
            if (s.kind == Msg::Command)
                out.push_back(s.id);
        return out;
    }
};

TEST_F(Dialogs, ControlsReportUserActionsToTheirDialogOnly)
{
    static bool ownerEnabled = true;
    plat::test::OnDialog("options", [](Window dlg) {
        ownerEnabled = plat::IsEnabled(g_owner);
        // What the procedure set at InitDialog is there, and setting sent nothing.
        EXPECT_TRUE(plat::IsChecked(dlg, 1044));
        EXPECT_EQ(plat::ListSelection(dlg, 1067), 2);
        EXPECT_EQ(plat::SliderPos(dlg, 1073), 15);
        EXPECT_TRUE(g_dialogSeen.size() == 1 && g_dialogSeen[0].kind == Msg::InitDialog);

        plat::test::ClickItem(dlg, 1044);                  // 1044 is also a command id of the owner's
        EXPECT_FALSE(plat::IsChecked(dlg, 1044));
        plat::test::ClickItem(dlg, 1050);                  // a font radio: exclusive in its group only
        EXPECT_TRUE(plat::IsChecked(dlg, 1050));
        EXPECT_FALSE(plat::IsChecked(dlg, 1049));
        EXPECT_TRUE(plat::IsChecked(dlg, 1052));           // the deck group keeps its radio
        plat::SetCheck(dlg, 1050, false);                  // the program may clear a group
        EXPECT_FALSE(plat::IsChecked(dlg, 1050) || plat::IsChecked(dlg, 1049) || plat::IsChecked(dlg, 1077));

        plat::test::SetSliderByUser(dlg, 1073, 25);        // disabled: the user cannot move it
        EXPECT_EQ(plat::SliderPos(dlg, 1073), 15);
        plat::test::ClickItem(dlg, 1065);                  // "Animate cards" enables it
        plat::test::SetSliderByUser(dlg, 1073, 25);
        EXPECT_EQ(plat::SliderPos(dlg, 1073), 25);
        plat::test::ClickItem(dlg, 1039);                  // hidden: no click
        plat::test::SelectByUser(dlg, 1067, 0);
        EXPECT_EQ(plat::ListSelection(dlg, 1067), 0);
        plat::test::ClickItem(dlg, 1);
    });
    EXPECT_EQ(plat::RunDialog("OPTIONS", g_owner, OptionsProc), 1);

    EXPECT_EQ(DialogCommands(), (std::vector<int>{1044, 1050, 1065, 1067, 1}));
    ASSERT_FALSE(g_dialogSeen.empty());
    EXPECT_EQ(g_dialogSeen.back().kind, Msg::Destroy);
    for (const Seen& s : g_dialogSeen) {
        if (s.kind == Msg::Command && s.id == 1067) {
            EXPECT_EQ(s.notify, 1);   // a selection change
        }
    }
    plat::test::RunUntilIdle();
    EXPECT_TRUE(g_ownerCommands.empty());
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(plat::IsEnabled(g_owner));
}

TEST_F(Dialogs, EnterPressesTheDefaultButtonAndEscCancels)
{
    struct Case { int key; unsigned char ch; int result; } cases[] = {
        {plat::KEY_RETURN, 13, 1},
        {plat::KEY_ESCAPE, 27, 2},
    };
    for (const Case& c : cases) {
        static Case current;
        current = c;
        plat::test::OnDialog("OPTIONS", [](Window dlg) {
            plat::test::Key(dlg, current.key, current.ch);
            plat::test::RunUntilIdle();
        });
        g_dialogSeen.clear();
        EXPECT_EQ(plat::RunDialog("OPTIONS", g_owner, OptionsProc), c.result) << c.key;
        EXPECT_EQ(DialogCommands(), (std::vector<int>{c.result})) << c.key;
    }
}

TEST_F(Dialogs, TheCloseBoxMeansCancel)
{
    plat::test::OnDialog("OPTIONS", [](Window) {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->close();
        plat::test::RunUntilIdle();
    });
    EXPECT_EQ(plat::RunDialog("OPTIONS", g_owner, OptionsProc), 2);
    EXPECT_EQ(DialogCommands(), (std::vector<int>{2}));
}

TEST_F(Dialogs, DestroyingTheOwnerEndsItsDialog)
{
    plat::test::OnDialog("OPTIONS", [](Window) { plat::Destroy(g_owner); });
    EXPECT_EQ(plat::RunDialog("OPTIONS", g_owner, OptionsProc), 2);
    ASSERT_FALSE(g_dialogSeen.empty());
    EXPECT_EQ(g_dialogSeen.back().kind, Msg::Destroy);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Dialogs, AMissingTemplateOrAnUnscriptedDialog)
{
    EXPECT_EQ(plat::RunDialog("Question", g_owner, OptionsProc), -1);
    EXPECT_TRUE(g_dialogSeen.empty());
    static int result;
    EXPECT_NONFATAL_FAILURE(result = plat::RunDialog("OPTIONS", g_owner, OptionsProc), "OPTIONS");
    EXPECT_EQ(result, plat::DIALOG_CANCEL);
}

// A splash in the manner of the book's: its size set at InitDialog, a cyan background, closed
// by its timer or a click.
int g_splashTicks = 0;

std::intptr_t SplashProc(const plat::Message& m)
{
    switch (m.kind) {
    case Msg::InitDialog:
        plat::PlaceWindow(m.window, {100, 100, 400, 300}, false);
        plat::StartTimer(m.window, 1, 5000);
        return 1;
    case Msg::EraseBackground: {
        plat::Brush cyan = plat::NewBrush(plat::Rgb(0, 255, 255));
        plat::Fill(m.dc, plat::ClientRect(m.window), cyan);
        plat::Delete(cyan);
        return 1;
    }
    case Msg::Timer: ++g_splashTicks; plat::FinishDialog(m.window, 0); return 0;
    case Msg::LButtonDown: plat::FinishDialog(m.window, 5); return 0;
    default: return 0;
    }
}

TEST_F(Dialogs, ASplashPaintsAndClosesOnItsTimerOrAClick)
{
    static plat::test::Image picture;
    static int ticksAfter4999 = -1;
    g_splashTicks = 0;
    plat::test::OnDialog("SPLASH", [](Window dlg) {
        plat::test::Advance(4999);
        ticksAfter4999 = g_splashTicks;
        picture = plat::test::Snapshot(dlg);
        plat::test::Advance(1);
    });
    EXPECT_EQ(plat::RunDialog("SPLASH", g_owner, SplashProc), 0);
    EXPECT_EQ(ticksAfter4999, 0);
    EXPECT_EQ(g_splashTicks, 1);
    EXPECT_EQ(picture.width, 300);
    EXPECT_EQ(picture.height, 200);
    EXPECT_EQ(plat::test::Pixel(picture, 299, 199), plat::Rgb(0, 255, 255));

    plat::test::OnDialog("SPLASH", [](Window dlg) {
        plat::test::Press(dlg, 10, 10);
        plat::test::RunUntilIdle();
    });
    EXPECT_EQ(plat::RunDialog("SPLASH", g_owner, SplashProc), 5);
}

// An about box: no controls in its template, an OK button made by the procedure.
std::intptr_t AboutProc(const plat::Message& m)
{
    if (m.kind == Msg::InitDialog) {
        plat::AddPushButton(m.window, 1, "&OK", {170, 400, 250, 426}, true);
        return 1;
    }
    if (m.kind == Msg::Command && (m.id == 1 || m.id == 2))
        plat::FinishDialog(m.window, m.id);
    return 0;
}

TEST_F(Dialogs, AButtonMadeByTheProcedureClosesIt)
{
    plat::test::OnDialog("ABOUT", [](Window dlg) {
        EXPECT_TRUE(plat::IsAlive(plat::ChildById(dlg, 1)));
        plat::test::ClickItem(dlg, 1);
    });
    EXPECT_EQ(plat::RunDialog("ABOUT", {}, AboutProc), 1);

    // Enter on the dialog, or on the button itself when it has the focus.
    for (bool onButton : {false, true}) {
        static bool toButton;
        toButton = onButton;
        plat::test::OnDialog("ABOUT", [](Window dlg) {
            plat::test::Key(toButton ? plat::ChildById(dlg, 1) : dlg, plat::KEY_RETURN, 13);
            plat::test::RunUntilIdle();
        });
        EXPECT_EQ(plat::RunDialog("ABOUT", {}, AboutProc), 1) << onButton;
    }
}

TEST_F(Dialogs, APushButtonOutsideADialogPostsItsCommandToItsParent)
{
    Window button = plat::AddPushButton(g_owner, 3001, "&Continue", {10, 10, 110, 40}, false);
    ASSERT_TRUE(plat::IsAlive(button));
    EXPECT_EQ(plat::Parent(button), g_owner);
    EXPECT_EQ(plat::WindowId(button), 3001);

    QPushButton* widget = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowTitle() == "Dialog owner")
            widget = top->findChild<QPushButton*>();
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->shortcut().isEmpty());   // Alt+C must reach the queue as a key
    widget->click();
    EXPECT_TRUE(g_ownerCommands.empty());        // queued, not run inside Qt's handler
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_ownerCommands, (std::vector<int>{3001}));
}

}  // namespace
