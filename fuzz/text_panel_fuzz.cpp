// Fuzz target: the text panel lays out and draws arbitrary panel text, on the normal band and
// on a full text page, with the link states of the mouse; nothing may read or write outside
// the text, the word buffer or the link table, and every link record must lie inside the text.

#include "shell/shell_state.h"
#include "window/fonts.h"
#include "window/text_panel.h"
#include "window/window_state.h"
#include "lessons/lessons_state.h"
#include "shell/startup.h"

#include "fuzz/fontconfig_leak.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/system.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

struct Target {
    plat::Dc dc;
    TextPanelInputs in;
};

Target& Setup()
{
    static Target t = [] {
        Target s;
        static int argc = 1;
        static char name[] = "text_panel_fuzz";
        static char* argv[] = {name, nullptr};
        plat::StartHeadless(argc, argv);
        ResetProgramState();
        CreateMainFonts();
        CreateDealFonts();
        s.dc = plat::MemoryDc();
        plat::Use(s.dc, plat::NewBitmap(794, 519));
        GatherTextPanelInputs(s.in);
        s.in.tableHeight = 519;
        s.in.colourSlots[1] = PanelColourSlot{plat::Rgb(0, 0, 200), true};
        s.in.pictures[2] = PanelPicture{plat::NewBitmap(20, 10), 20, 10};
        return s;
    }();
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Target& t = Setup();
    if (size < 2)
        return 0;
    // The first two bytes choose the page's circumstances; the rest is the panel text.
    std::uint8_t mode = data[0];
    std::uint8_t more = data[1];
    data += 2;
    size -= 2;
    TextPanelInputs in = t.in;
    in.fullTextPage = mode & 1;
    in.panel = in.fullTextPage ? plat::Rect{0, 0, 794, 519} : plat::Rect{0, 406, 794, 519};
    in.hotLink = (mode >> 1) & 3;
    in.pressedLink = (mode >> 3) & 1 ? 0 : -1;
    in.glossaryTip = (mode >> 4) & 1 ? 1 : -1;
    in.cardPictures = (mode >> 5) & 1;
    in.boxEdgeDepth = (mode >> 6) & 1 ? 3 : 0;
    in.flatStyle = mode >> 7;
    in.dealOnly = more & 1;
    in.bookChapterPicture = (more >> 1) & 1;
    in.movieStep = (more >> 2) & 1;
    in.movieDocument = (more >> 3) & 1;
    in.oldTextEnd = (more >> 4) * 16;
    std::size_t n = size < PANEL_TEXT_SIZE - 1 ? size : PANEL_TEXT_SIZE - 1;
    std::memcpy(g_PanelText, data, n);
    g_PanelTextLength = static_cast<int>(n);
    DrawTextPanel(t.dc, in);
    if (g_LinkCount >= TEXT_LINK_MAX)
        std::abort();
    for (int i = 0; i <= g_LinkCount; ++i)
        if (g_TextLinks[i].textStart < 0 || g_TextLinks[i].textEnd >= g_PanelTextLength ||
            g_TextLinks[i].textEnd < g_TextLinks[i].textStart)
            std::abort();
    return 0;
}
