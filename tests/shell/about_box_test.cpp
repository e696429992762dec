#include "shell/about_box.h"

#include "fixtures/bmp_fixture.h"

#include "lessons/lessons_state.h"
#include "model/model_state.h"
#include "shell/shell_state.h"

#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// What the about box showed while it was up.
struct Seen {
    std::string title;
    plat::Colour top;
    int ran = 0;
};

// A book without a splash picture opens the about box: its title in the interface language
// and, one pixel below its top, the book's own picture from the book folder.
TEST(AboutBox, ShowsTheBooksPictureUnderItsTitle)
{
    std::string folder = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(folder);
    fs::create_directories(folder + "/hands/TB");
    ASSERT_TRUE(WriteBmp24(folder + "/hands/TB/TB.bmp", 200, 80, [](int, int) { return 0x336699u; }));
    std::snprintf(g_BookFolder, sizeof g_BookFolder, "TB");
    std::snprintf(g_BookCover, sizeof g_BookCover, "TB.bmp");
    g_DocMode = DOC_BOOK;
    struct Row { int language; const char* title; } rows[] = {
        {LANG_ENGLISH, "About Parlo Engine"},
        {LANG_GERMAN, "\xDC" "ber die Parlo Engine"},
        {LANG_FRENCH, "About Parlo Engine"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        g_Language = r.language;
        Seen seen;
        plat::test::OnDialog("ABOUT", [&seen](plat::Window dlg) {
            seen.title = plat::Title(dlg, 100);
            plat::Invalidate(dlg, nullptr, true);
            plat::PaintNow(dlg);
            plat::test::Image img = plat::test::Snapshot(dlg);
            seen.top = plat::test::Pixel(img, img.width / 2, 1 + 40);
            ++seen.ran;
            plat::FinishDialog(dlg, plat::DIALOG_OK);
        });
        ShowAboutBox(0);
        ASSERT_EQ(seen.ran, 1);
        EXPECT_EQ(seen.title, r.title);
        EXPECT_EQ(seen.top, plat::Rgb(0x33, 0x66, 0x99));
    }
    g_Language = LANG_ENGLISH;
    g_DocMode = DOC_NONE;
}

}  // namespace
