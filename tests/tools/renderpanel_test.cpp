// renderpanel as an author runs it: the tool draws a page into a PNG, and the picture shows
// what the program would draw.

#include "platform/testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A hand diagram drawn as card pictures ("P") needs the card decks; the tool loads the
// built-in ones as the program does, so the cards are not blank.
TEST(Renderpanel, CardPictureDiagramsShowTheirCards)
{
    const char* bin = std::getenv("TENACE_BINARY_DIR");
    std::string tool = std::string(bin ? bin : ".") + "/bin/renderpanel";
    if (!fs::exists(tool))
        GTEST_SKIP() << "needs the build's bin/renderpanel";
    std::string folder = plat::test::MakeTempFolder();
    std::ofstream(folder + "/cards.txt", std::ios::binary) << "^@PSAKQ2HT9DJ8CKQ54@ beside.\r\n";
    std::string command = "QT_QPA_PLATFORM=offscreen '" + tool + "' '" + folder + "' '" + folder + "/cards.txt' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    plat::test::Image img = plat::test::LoadPng(folder + "/cards.png");
    ASSERT_EQ(img.width, 794);
    // The tool's panel colour; the first card of the fan stands at the left margin.
    const plat::Colour panel = plat::Rgb(236, 233, 216);
    plat::Rect firstCard = {6, 12, 6 + 60, 12 + 80};
    EXPECT_LT(plat::test::CountColour(img, firstCard, panel), 200);
}

}  // namespace
