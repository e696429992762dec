// The deal window's mouse: leaving the table for the toolbar, and links followed from the text.
#include "window/mouse_input.h"

#include "lessons/lessons_state.h"
#include "lessons/page_runner.h"
#include "model/command_ids.h"
#include "model/model_state.h"
#include "window/deal_window.h"
#include "window/table_painter.h"
#include "window/window_state.h"

#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string PanelText()
{
    return std::string(g_PanelText, static_cast<std::size_t>(g_PanelTextLength));
}

struct MouseInput : ::testing::Test {
    void SetUp() override
    {
        folder = plat::test::MakeTempFolder();
        plat::test::UseWorkingFolder(folder);
        g_PerformEffects = 1;
        g_DocPath[0] = 0;
        CreateDealWnd();
        plat::Show(g_hDealWnd, plat::ShowMode::Normal);
    }
    void TearDown() override { plat::Destroy(g_hDealWnd); }
    std::string folder;
    void Load(const std::string& script)
    {
        LoadMovieText(script.data(), static_cast<int>(script.size()));
        plat::test::RunUntilIdle();
        ASSERT_EQ(RenderTablePicture(g_hDealWnd), 1);   // the paint records the links
    }
};

}  // namespace

// The pointer goes from the table area (the felt, a glossary word with its tip, the text)
// onto the toolbar: the window lets the mouse go and drops the tip, and the first click on
// Next page steps the page.
TEST_F(MouseInput, TheFirstClickOnTheToolbarAfterTheTableActs)
{
    const std::string script = "nt|Count your ^*Bwinners^*N first.|pg||nt|two|pg||nt|three|";
    Load(script);
    ASSERT_GE(g_LinkCount, 0);
    const TextLink& word = g_TextLinks[0];
    struct Row { const char* where; int x, y; } rows[] = {
        {"felt", 400, 100},
        {"text", 20, g_TextPanelTop + 60},
        {"link", (word.left + word.right) / 2, (word.top + word.bottom) / 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.where);
        Load(script);
        plat::test::MouseMove(g_hDealWnd, r.x, r.y);
        plat::test::RunUntilIdle();
        plat::test::MouseMove(g_hToolbar, 5, 5);
        plat::test::RunUntilIdle();
        EXPECT_FALSE(plat::CaptureOwner() == g_hDealWnd) << "the table keeps the mouse";
        EXPECT_EQ(g_HotspotGlossaryIndex, -1) << "a tip stays up over the toolbar";
        plat::test::ClickTool(g_hToolbar, CMD_STEP_FORWARD);
        plat::test::RunUntilIdle();
        EXPECT_EQ(PanelText(), "two");
    }
}

// A deal or movie link in the lesson text, pressed and released, is followed: the link's
// target is taken before the link table is emptied for the page that follows.
TEST_F(MouseInput, DealAndMovieLinksInTheTextOpen)
{
    // The lesson lies in a folder, with the movie its link names beside it.
    std::filesystem::create_directories(folder + "/hands");
    std::ofstream(folder + "/hands/OTHER.LIN", std::ios::binary) << "nt|the other movie|";
    struct Row { const char* script; const char* text; int boardMark; } rows[] = {
        {"qx|a1|nt|Go to ^*Gc3,the third board^*N now.|pg||qx|b2|nt|second|pg||qx|c3|nt|third|pg||qx|d4|nt|fourth|",
         "third", 3},
        {"nt|Watch ^*Fother.lin,the other movie^*N now.|pg||nt|two|", "the other movie", -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.script);
        std::snprintf(g_DocPath, sizeof g_DocPath, "hands\\LESSON.LIN");
        Load(r.script);
        ASSERT_EQ(g_LinkCount, 0);
        const TextLink& l = g_TextLinks[0];
        int x = (l.left + l.right) / 2, y = (l.top + l.bottom) / 2;
        plat::test::MouseMove(g_hDealWnd, x, y);
        plat::test::RunUntilIdle();
        ASSERT_EQ(g_HotLink, 0);
        plat::test::Press(g_hDealWnd, x, y);
        plat::test::Release(g_hDealWnd, x, y);
        plat::test::RunUntilIdle();
        EXPECT_EQ(PanelText(), r.text);
        if (r.boardMark > 0)
            EXPECT_EQ(g_BoardMarkIndex, r.boardMark);
    }
}
