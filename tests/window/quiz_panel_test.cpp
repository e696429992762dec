// The quiz panel's geometry: items at their own widths when equal ones do not fit, cards
// overlapped when a row would pass a third of the panel, and the panel on a full text page
// at the row the script names.

#include "window/quiz_panel.h"

#include "lessons/lessons_state.h"
#include "lessons/questions.h"
#include "shell/startup.h"
#include "window/table_painter.h"
#include "window/window_state.h"

#include "fixtures/lin_test.h"
#include "fixtures/start_book.h"

#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Painting is what fills g_QuizHotRects, so each test must call this after AskQuestion and before
// it reads item rectangles. A failed ASSERT here ends only this helper, not the calling test.
void Paint(const std::string& name)
{
    ASSERT_EQ(RenderTablePicture(g_hDealWnd), 1);
    if (const char* dir = std::getenv("QUIZ_PNG_DIR"))
        plat::test::SavePng(plat::test::Snapshot(TablePicture()), std::string(dir) + "/" + name + ".png");
}

}  // namespace

TEST(QuizPanel, RowsThatDoNotFitTakeTheirOwnWidthsAndCardsOverlap)
{
    if (!OpenStartBookEntry("QUIZ.LIN"))
        GTEST_SKIP() << "needs the working folder of the build (TENACE_BINARY_DIR)";
    AskQuestion("*MWhich?^A much longer one than the rest~B~C~D~E~F~G~H^2");
    Paint("choice-eight");
    // The index of the last item is recorded, not the count: eight choices give 7.
    ASSERT_EQ(g_QuizHotRects.last, 7);
    EXPECT_NE(plat::Width(g_QuizHotRects.item[0]), plat::Width(g_QuizHotRects.item[3]));
    for (int i = 1; i <= 7; i++)
        EXPECT_EQ(g_QuizHotRects.item[i].left, g_QuizHotRects.item[i - 1].right + 5);
    EXPECT_GE(g_QuizHotRects.item[0].left, 0);
    EXPECT_LE(g_QuizHotRects.item[7].right, g_ClientRect.right);

    AskQuestion("*CLead?^^SA^SAKQJT98765432");
    Paint("card-thirteen");
    ASSERT_EQ(g_QuizHotRects.last, 12);
    // Integer arithmetic: a card 71 wide would give 1278 / 100 = 12. A covered card's rectangle is
    // only this visible strip, so a click on the overlap belongs to the card on top.
    int step = g_CardWidth * 18 / 100;
    EXPECT_EQ(plat::Width(g_QuizHotRects.item[0]), step);
    EXPECT_EQ(g_QuizHotRects.item[1].left - g_QuizHotRects.item[0].left, step);
    EXPECT_EQ(plat::Width(g_QuizHotRects.item[12]), g_CardWidth) << "the last card shows whole";

    AskQuestion("*CLead?^^SA^SAHK");
    // A new question drops the previous question's thirteen rectangles at once, so none of them
    // can be hit before the next paint.
    ASSERT_EQ(g_QuizHotRects.last, -1) << "nothing recorded before the paint";
    Paint("card-two");
    EXPECT_EQ(g_QuizHotRects.item[1].left - g_QuizHotRects.item[0].left, g_CardWidth + 5) << "apart when they fit";

    // "Tell me" names the cards with their suit symbols and is offered no more.
    AskQuestion("*CLead?^^ST,HK^STHKD2");
    QuestionBoxCommand({}, QUIZ_CMD_TELL_ME);
    Paint("card-told");
    EXPECT_TRUE(plat::IsEmpty(g_QuizHotRects.tellMe));
    ShutdownApp({});
}

TEST(QuizPanel, AFullTextPageShowsThePanelAtItsRow)
{
    if (!OpenStartBookEntry("QUIZ.LIN"))
        GTEST_SKIP() << "needs the working folder of the build (TENACE_BINARY_DIR)";
    int bottom = g_ClientRect.bottom - g_ToolbarHeight;
    int h = bottom - g_TextPanelTop;
    struct Row { int hf; int top; };
    // The division comes first: with a bottom of 519 and h of 113, row 12 starts at 519 / 26 * 12
    // = 19 * 12 = 228. Row 25 would start at 475 and end at 588, past the bottom, so the panel is
    // moved up to 519 - 113 = 406.
    const Row rows[] = {{12, bottom / 26 * 12}, {0, 0}, {25, bottom - h}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.hf);
        g_FullTextPage = 1;
        g_LayoutHf = r.hf;
        AskQuestion("*YSure?^^Y");
        Paint("full-page-" + std::to_string(r.hf));
        EXPECT_EQ(g_QuizHotRects.item[0].top, r.top + h / 4 + 3);
        EXPECT_EQ(g_QuizHotRects.tellMe.bottom, r.top + h - 3);
    }
    // This global outlives the test, and later paints would still lay out a full text page.
    g_FullTextPage = 0;
    ShutdownApp({});
}
