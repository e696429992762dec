// renderpanel: draws panel texts with the text panel renderer, headless, and saves each as a
// PNG for a person to look at.
//
//   renderpanel [--language N] [--normal] OUTDIR PAGE...
//
// Each PAGE is a file holding panel text as its bytes (markup and all, CR LF line breaks,
// escape codes as raw bytes); it is drawn on a 794 x 519 picture, on the whole picture as on
// a full text page, or with --normal in the panel band from y 406 down, and saved as
// OUTDIR/NAME.png. --language gives the interface language (10 Polish draws the bytes as
// cp1250). Card pictures come from the decks as the program loads them. The script's slots
// are filled for the demonstration: colour slots 0 to 3 red, blue, green and light yellow,
// picture slot 0 a generated 64 x 40 picture. Exit 0 when all
// were written, 1 with one line on standard error otherwise.

#include "shell/shell_state.h"
#include "window/card_decks.h"
#include "window/fonts.h"
#include "window/text_panel.h"
#include "window/toolbar.h"
#include "window/window_state.h"
#include "lessons/lessons_state.h"
#include "model/model_state.h"
#include "shell/startup.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/system.h"
#include "platform/testing.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int PICTURE_W = 794;
constexpr int PICTURE_H = 519;
constexpr int NORMAL_PANEL_TOP = 406;

plat::Bitmap MakeDemoPicture()
{
    plat::Bitmap b = plat::NewBitmap(64, 40);
    plat::Dc dc = plat::MemoryDc();
    plat::Bitmap old = plat::Use(dc, b);
    for (int i = 0; i < 8; ++i) {
        plat::Brush band = plat::NewBrush(plat::Rgb(30 * i, 80, 255 - 30 * i));
        plat::Fill(dc, {i * 8, 0, i * 8 + 8, 40}, band);
        plat::Delete(band);
    }
    plat::Use(dc, old);
    plat::DeleteDc(dc);
    return b;
}

bool ReadPage(const char* path, std::string& text)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    text.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    if (text.size() > PANEL_TEXT_SIZE - 1)
        text.resize(PANEL_TEXT_SIZE - 1);
    return true;
}

std::string BaseName(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

int main(int argc, char** argv)
{
    int language = LANG_ENGLISH;
    bool normal = false;
    int i = 1;
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
        if (std::strcmp(argv[i], "--normal") == 0) {
            normal = true;
        } else if (std::strcmp(argv[i], "--language") == 0 && i + 1 < argc) {
            language = std::atoi(argv[++i]);
            if (language < 1 || language > LANGUAGE_COUNT) {
                std::fprintf(stderr, "renderpanel: language must be 1 to %d\n", LANGUAGE_COUNT);
                return 1;
            }
        } else {
            std::fprintf(stderr, "renderpanel: unknown option %s\n", argv[i]);
            return 1;
        }
    }
    if (argc - i < 2) {
        std::fprintf(stderr, "usage: renderpanel [--language N] [--normal] OUTDIR PAGE...\n");
        return 1;
    }
    plat::StartHeadless(argc, argv);
    ResetProgramState();
    g_Language = language;
    CreateMainFonts();
    CreateDealFonts();
    // Card-picture diagrams draw from the decks: the deck files of the folder the tool runs
    // in when it holds them, else the built-in ones, as the program loads them.
    LoadCardDecks();

    plat::Bitmap picture = plat::NewBitmap(PICTURE_W, PICTURE_H);
    plat::Dc dc = plat::MemoryDc();
    plat::Use(dc, picture);
    TextPanelInputs in;
    GatherTextPanelInputs(in);
    in.panel = plat::Rect{0, normal ? NORMAL_PANEL_TOP : 0, PICTURE_W, PICTURE_H};
    in.tableHeight = PICTURE_H;
    in.fullTextPage = !normal;
    in.panelColour = plat::Rgb(236, 233, 216);
    const plat::Colour demo[4] = {plat::Rgb(200, 0, 0), plat::Rgb(0, 0, 200), plat::Rgb(0, 140, 0),
                                  plat::Rgb(255, 255, 150)};
    for (int s = 0; s < 4; ++s)
        in.colourSlots[s] = PanelColourSlot{demo[s], true};
    in.pictures[0] = PanelPicture{MakeDemoPicture(), 64, 40};
    if (in.toolbarPicture.id == 0)
        in.toolbarPicture = plat::LoadResourceBitmap("TOOLBAR");

    std::string outDir = argv[i];
    int result = 0;
    for (++i; i < argc; ++i) {
        std::string text;
        if (!ReadPage(argv[i], text)) {
            std::fprintf(stderr, "renderpanel: cannot read %s\n", argv[i]);
            result = 1;
            continue;
        }
        std::memcpy(g_PanelText, text.data(), text.size());
        g_PanelTextLength = static_cast<int>(text.size());
        plat::Fill(dc, {0, 0, PICTURE_W, PICTURE_H}, plat::StockBrush(plat::StockBrushId::White));
        DrawTextPanel(dc, in);
        std::string out = outDir + "/" + BaseName(argv[i]) + ".png";
        if (!plat::test::SavePng(plat::test::Snapshot(dc), out)) {
            std::fprintf(stderr, "renderpanel: cannot write %s\n", out.c_str());
            result = 1;
            continue;
        }
        std::printf("%s: %d links\n", out.c_str(), g_LinkCount + 1);
    }
    plat::DeleteDc(dc);
    DeleteCardDecks();
    return result;
}
