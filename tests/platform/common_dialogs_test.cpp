// Message boxes, the colour chooser and printers under the nested loop: scripted answers, the
// loop still handling timers and posted messages while a box is up, the custom colours' order,
// and a printed page.

#include "platform/common_dialogs.h"

#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/message.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

using plat::BoxAnswer;
using plat::BoxStyle;

// Tallies kept by OwnerProc. The fields ending in UnderBox count only what arrived while a message
// box was the active modal widget, so comparing such a field with its plain partner tells whether
// everything came during the box.
struct Seen {
    int ticks = 0, ticksUnderBox = 0, posted = 0, postedUnderBox = 0, captureLost = 0;
    bool ownerEnabledUnderBox = true;
};
Seen g_seen;
plat::Window g_owner;

// The cast gives null both when nothing is modal and when the modal widget is of another type,
// such as the colour chooser, so only message boxes count.
bool BoxIsUp() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }

std::intptr_t OwnerProc(const plat::Message& m)
{
    if (m.kind == plat::Msg::Timer) {
        ++g_seen.ticks;
        g_seen.ticksUnderBox += BoxIsUp();
        // Sampled on every tick and ANDed, so a single tick that finds the owner disabled turns it
        // false until the next SetUp.
        g_seen.ownerEnabledUnderBox = g_seen.ownerEnabledUnderBox && plat::IsEnabled(g_owner);
        return 0;
    }
    if (m.kind == plat::Msg::CaptureLost) {
        ++g_seen.captureLost;
        return 0;
    }
    if (m.kind == plat::Msg::App) {
        ++g_seen.posted;
        g_seen.postedUnderBox += BoxIsUp();
        return 0;
    }
    return plat::DefaultProc(m);
}

class CommonDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        // The tallies live at namespace scope and outlast a test. They are cleared before the
        // window opens, so nothing counted for an earlier test carries over.
        g_seen = {};
        plat::ClassSpec spec;
        spec.name = "Box owner";
        spec.proc = OwnerProc;
        plat::DefineClass(spec);
        g_owner = plat::OpenWindow({"Box owner", "", plat::Frame::Popup, {0, 0, 300, 200}, {}, 0, true});
        ASSERT_TRUE(plat::IsAlive(g_owner));
    }
    // The layer itself never touches a window that has gone.
    void TearDown() override { EXPECT_EQ(plat::test::StaleUses(), expectedStaleUses); }
    // TearDown compares for equality, so a test that uses a dead handle on purpose must set the
    // exact number here.
    int expectedStaleUses = 0;
};

TEST_F(CommonDialogs, ABoxTakesItsScriptedAnswerAndIsRecorded)
{
    // Two entries with the same text are used up in order: the first box gets Yes, the second No.
    plat::test::AnswerBoxes({{"Save changes?", BoxAnswer::Yes}, {"Save changes?", BoxAnswer::No}});
    BoxStyle yesNo{BoxStyle::YesNo, BoxStyle::Question};
    EXPECT_EQ(plat::AskUser(g_owner, "Save changes?", "Message", yesNo), BoxAnswer::Yes);
    EXPECT_EQ(plat::AskUser(g_owner, "Save changes?", "Message", yesNo), BoxAnswer::No);
    // Part of the box's text is enough to match an entry. Setting a new script keeps the records
    // of the earlier boxes, which is why three are expected below.
    plat::test::AnswerBoxes({{"not found", BoxAnswer::Ok}});
    EXPECT_EQ(plat::AskUser({}, "Deal record not found.", "Error", {BoxStyle::OkOnly, BoxStyle::Exclamation}),
              BoxAnswer::Ok);

    std::vector<plat::test::BoxRecord> boxes = plat::test::Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Save changes?");
    EXPECT_EQ(boxes[0].caption, "Message");
    EXPECT_EQ(boxes[0].style.buttons, BoxStyle::YesNo);
    EXPECT_EQ(boxes[0].owner, g_owner);
    EXPECT_EQ(boxes[1].answer, BoxAnswer::No);
    EXPECT_EQ(boxes[2].caption, "Error");
    EXPECT_EQ(boxes[2].owner, plat::Window{});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);   // nothing left on the screen
}

TEST_F(CommonDialogs, AnUnscriptedBoxFailsTheTestAndEndsWithItsCancelAnswer)
{
    static BoxAnswer answer;
    // The macro catches the failure that the box reports and passes only if there is exactly one,
    // nonfatal, with the box's text in its message.
    EXPECT_NONFATAL_FAILURE(answer = plat::AskUser(g_owner, "Delete everything?", "Message",
                                                   {BoxStyle::YesNo, BoxStyle::Question}),
                            "Delete everything?");
    // A yes/no box has no Cancel button; No stands in for it.
    EXPECT_EQ(answer, BoxAnswer::No);
}

TEST_F(CommonDialogs, TimersAndPostedMessagesRunUnderABox)
{
    plat::StartTimer(g_owner, 1, 100);
    plat::Message m;
    m.window = g_owner;
    m.kind = plat::Msg::App;
    plat::Post(m);
    // The box stays up for 1000 and the timer's period is 100, so 1000 / 100 = 10 ticks are due.
    // The tick at 1000 itself still runs before the box goes, hence ten under the box as well.
    plat::test::AnswerBoxes({{"Wait", BoxAnswer::Ok, 1000}});
    plat::AskUser(g_owner, "Wait", "Message", {});

    EXPECT_EQ(g_seen.posted, 1);
    EXPECT_EQ(g_seen.postedUnderBox, 1);
    EXPECT_EQ(g_seen.ticks, 10);
    EXPECT_EQ(g_seen.ticksUnderBox, 10);
    EXPECT_FALSE(g_seen.ownerEnabledUnderBox);   // the owner is disabled while the box is up
    EXPECT_TRUE(plat::IsEnabled(g_owner));       // and enabled again after it
}

TEST_F(CommonDialogs, ABoxEndsAPressHeldInTheOwner)
{
    plat::Capture(g_owner);
    plat::test::AnswerBoxes({{"Deal record not found.", BoxAnswer::Ok}});
    plat::AskUser(g_owner, "Deal record not found.", "Error", {BoxStyle::OkOnly, BoxStyle::Exclamation});
    // Handles whatever is still queued before the count is read, so a second CaptureLost would
    // show up too.
    plat::test::RunUntilIdle();
    EXPECT_EQ(plat::CaptureOwner(), plat::Window{});
    EXPECT_EQ(g_seen.captureLost, 1);
}

TEST_F(CommonDialogs, CustomColoursMapToQtColumnByColumn)
{
    std::array<plat::Colour, 16> custom;
    // Gives each index its own colour, so a misplaced cell can be recognised: index 5 becomes (80,
    // 250, 7). The largest red is 15 * 16 = 240, within a byte.
    for (int w = 0; w < 16; ++w)
        custom[w] = plat::Rgb(w * 16, 255 - w, 7);
    // Runs under the chooser, before its scripted answer: what the chooser shows, and a change
    // the user makes to Qt's sixth cell (column 2, second row: Windows index 10).
    static std::array<QRgb, 16> shown;
    // Queued before the chooser opens and run by its nested loop. The lambda captures nothing, so
    // the array it fills has to be static.
    plat::PostCall(
        [](std::intptr_t) {
            // All cells are read before one is changed, so the copy holds what the chooser was
            // given.
            for (int q = 0; q < 16; ++q)
                shown[q] = QColorDialog::customColor(q).rgb();
            QColorDialog::setCustomColor(5, QColor(1, 2, 3));
        },
        0);
    plat::test::AnswerColour(plat::Rgb(10, 20, 30));
    std::optional<plat::Colour> chosen = plat::PickColour(g_owner, plat::Rgb(0, 162, 0), custom);

    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, plat::Rgb(10, 20, 30));
    // Windows numbers the cells along two rows of eight, Qt down each column of two, so index w is
    // Qt's (w % 8) * 2 + w / 8. Index 9 is column 1, second row: 1 * 2 + 1 = 3.
    struct Cell { int windows, qt; } cells[] = {{0, 0}, {1, 2}, {7, 14}, {8, 1}, {9, 3}, {15, 15}};
    for (Cell c : cells)
        EXPECT_EQ(shown[c.qt], qRgb(c.windows * 16, 255 - c.windows, 7)) << "Windows index " << c.windows;
    EXPECT_EQ(custom[10], plat::Rgb(1, 2, 3));
    // Qt's cell 5 was changed, yet index 5 keeps its colour: the way back is mapped too, not
    // copied index for index.
    EXPECT_EQ(custom[5], plat::Rgb(5 * 16, 250, 7));

    plat::test::AnswerColour(std::nullopt);
    EXPECT_FALSE(plat::PickColour(g_owner, plat::Rgb(0, 162, 0), custom).has_value());
    EXPECT_EQ(custom[10], plat::Rgb(1, 2, 3));   // kept for the run
}

int CountPages(const std::string& pdf)
{
    int pages = 0;
    // "/Type /Page" is also the start of "/Type /Pages", the page tree's node, so each hit is
    // compared over 12 characters and the plural adds nothing. A file with one of each counts as
    // 1.
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

TEST_F(CommonDialogs, PrintsOnePageToAPdfFile)
{
    std::filesystem::path pdf = std::filesystem::path(plat::test::MakeTempFolder()) / "deal.pdf";
    plat::test::AnswerPrinter(plat::test::ToPdf(pdf.string()));
    plat::Printer printer = plat::PickPrinter(g_owner);
    plat::Dc dc = plat::PrinterDc(printer);
    ASSERT_NE(dc.id, 0u);
    plat::Size page = plat::DeviceSize(dc);
    EXPECT_GT(page.width, 1000);   // high resolution: thousands of pixels across
    EXPECT_GT(page.height, page.width);

    ASSERT_TRUE(plat::StartDocument(dc, "Tenace"));
    ASSERT_TRUE(plat::StartSheet(dc));
    plat::Brush green = plat::NewBrush(plat::Rgb(0, 128, 0));
    // Edges are fractions of the page because its pixel size depends on the printer's resolution.
    plat::Fill(dc, {page.width / 10, page.height / 10, page.width / 2, page.height / 4}, green);
    plat::TextAt(dc, {page.width / 10, page.height / 20}, "Deal 1");
    EXPECT_TRUE(plat::EndSheet(dc));
    EXPECT_TRUE(plat::EndDocument(dc));
    plat::ClosePrinter(printer);
    plat::Delete(green);

    std::ifstream in(pdf, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // file's first bytes.
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    EXPECT_EQ(CountPages(bytes), 1);
    // Besides giving no dc, this call is counted as one stale use, which the next line announces
    // to TearDown.
    EXPECT_EQ(plat::PrinterDc(printer).id, 0u);   // a closed printer is stale
    expectedStaleUses = 1;
}

TEST_F(CommonDialogs, PagesPrintedToATestPrinterCanBeRead)
{
    plat::test::AnswerPrinter(plat::test::ToImage(200, 100));
    plat::Printer printer = plat::PickPrinter(g_owner);
    plat::Dc dc = plat::PrinterDc(printer);
    EXPECT_EQ(plat::DeviceSize(dc), (plat::Size{200, 100}));
    // The sheet is started only if the document was, since && stops at the first failure.
    ASSERT_TRUE(plat::StartDocument(dc, "Tenace") && plat::StartSheet(dc));
    plat::Brush green = plat::NewBrush(plat::Rgb(0, 128, 0));
    plat::Fill(dc, {20, 10, 180, 90}, green);
    plat::EndSheet(dc);
    plat::EndDocument(dc);
    plat::ClosePrinter(printer);
    plat::Delete(green);

    std::vector<plat::test::Image> pages = plat::test::PrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(plat::test::Pixel(pages[0], 20, 10), plat::Rgb(0, 128, 0));
    // One pixel left of the rectangle is still white paper, so the left edge at 20 is the first
    // column filled.
    EXPECT_EQ(plat::test::Pixel(pages[0], 19, 10), plat::Rgb(255, 255, 255));
}

TEST_F(CommonDialogs, ACancelledPrintDialogGivesNoPrinter)
{
    plat::test::AnswerPrinter({});
    plat::Printer printer = plat::PickPrinter(g_owner);
    EXPECT_EQ(printer.id, 0u);
    // A printer that was never picked gives no dc either, but unlike a closed one it is not
    // counted as stale: TearDown still expects 0 here.
    EXPECT_EQ(plat::PrinterDc(printer).id, 0u);
    plat::ClosePrinter(printer);   // harmless
}

}  // namespace

namespace {

class SaveFileDialog : public testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare whole path strings, so symbolic links in the temporary folder's path
        // are resolved first.
        root = std::filesystem::canonical(plat::test::MakeTempFolder());
        plat::test::UseWorkingFolder(root.string());
        std::filesystem::create_directories(root / "hands" / "PRIMER");
    }
    std::filesystem::path root;
};

TEST_F(SaveFileDialog, OpensBesideTheProposalAndGivesTheChoice)
{
    plat::test::AnswerSaveFile({"/tmp/elsewhere/board.lin", std::nullopt});
    EXPECT_EQ(plat::PickSaveFile({}, "hands\\primer\\MATCH-board3.lin", "Save board"), "/tmp/elsewhere/board.lin");
    EXPECT_EQ(plat::PickSaveFile({}, "nofolder\\x.lin", "Save board"), std::nullopt) << "cancelled";
    auto proposals = plat::test::SaveFileProposals();
    ASSERT_EQ(proposals.size(), 2u);
    // The backslashes became separators and "primer" took the spelling of the folder on disk,
    // while the file name kept its own case.
    EXPECT_EQ(proposals[0], (root / "hands" / "PRIMER" / "MATCH-board3.lin").string());
    EXPECT_EQ(proposals[1], (root / "x.lin").string()) << "a folder that is not there: the working folder";
}

TEST_F(SaveFileDialog, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    std::string existing = (root / "old.lin").string();
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before the dialog looks for it.
    std::ofstream(existing) << "x";
    std::string fresh = (root / "new.lin").string();
    // Answering No to the replace question brings the dialog back, which takes the second entry.
    // That file does not exist, so no further box is needed.
    plat::test::AnswerSaveFile({existing, fresh});
    plat::test::AnswerBoxes({{"old.lin already exists.", BoxAnswer::No}});
    EXPECT_EQ(plat::PickSaveFile({}, "old.lin", "Save board"), fresh);
    plat::test::AnswerSaveFile({existing});
    plat::test::AnswerBoxes({{"old.lin already exists.", BoxAnswer::Yes}});
    EXPECT_EQ(plat::PickSaveFile({}, "old.lin", "Save board"), existing);
}

}  // namespace
