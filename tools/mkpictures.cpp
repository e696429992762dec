// mkpictures: draws the program's vulnerability pictures, the plates the table shows above the
// defenders' hands when a script marks a seat as the danger hand: "DANGER" in red and "SAFE"
// in green, 100 x 30 (110 x 30 for the German words), as 24-bit BMP files named as the
// program loads them from its built-in pictures.
//
//   mkpictures OUTDIR     DANGER.bmp, SAFE.bmp and the variants DU, JP, SW, GE, IT
//
// The words are drawn in the program's bold table face, through the platform layer started
// headless, so the pictures look like the rest of the table. Exit 0 when all were written, 1
// with one line on standard error otherwise.
#include "tools/bmp_writer.h"
#include "tools/tool_files.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/system.h"
#include "platform/testing.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Variant {
    const char* suffix;
    const char* danger;   // cp1252 bytes
    const char* safe;
    int width;
};
// The Japanese variant is loaded but never drawn (no interface language selects it); it
// carries the English words so every name the window loads exists.
const Variant VARIANTS[] = {
    {"", "DANGER", "SAFE", 100},
    {"DU", "GEVAAR", "VEILIG", 100},
    {"JP", "DANGER", "SAFE", 100},
    {"SW", "FARA", "S\xC4KER", 100},
    {"GE", "GEFAHR", "SICHER", 110},
    {"IT", "PERICOLO", "SICURO", 100},
};
constexpr int PICTURE_HEIGHT = 30;
constexpr int TEXT_MARGIN = 6;
constexpr plat::Colour DANGER_FILL = plat::Rgb(204, 24, 24);
constexpr plat::Colour DANGER_EDGE = plat::Rgb(110, 0, 0);
constexpr plat::Colour SAFE_FILL = plat::Rgb(36, 150, 64);
constexpr plat::Colour SAFE_EDGE = plat::Rgb(0, 80, 24);
constexpr plat::Colour WORD_INK = plat::Rgb(255, 255, 255);

// The largest bold face, 20 pixels at most, in which the word fits inside the margins.
plat::Font FittingFont(plat::Dc dc, const char* word, int width)
{
    for (int size = 20; size >= 8; --size) {
        plat::FontSpec spec;
        spec.height = -size;
        spec.weight = 700;
        std::snprintf(spec.face, sizeof spec.face, "Arial");
        plat::Font font = plat::MakeFont(spec);
        plat::Font old = plat::Use(dc, font);
        int w = plat::TextSize(dc, word).width;
        plat::Use(dc, old);
        if (w <= width - 2 * TEXT_MARGIN || size == 8)
            return font;
        plat::Delete(font);
    }
    return {};
}

plat::test::Image DrawPicture(const char* word, int width, plat::Colour fill, plat::Colour edge)
{
    plat::Bitmap picture = plat::NewBitmap(width, PICTURE_HEIGHT);
    plat::Dc dc = plat::MemoryDc();
    plat::Bitmap oldBitmap = plat::Use(dc, picture);
    plat::Brush fillBrush = plat::NewBrush(fill);
    plat::Pen edgePen = plat::NewPen(2, edge);
    plat::Fill(dc, {0, 0, width, PICTURE_HEIGHT}, plat::StockBrush(plat::StockBrushId::White));
    plat::Brush oldBrush = plat::Use(dc, fillBrush);
    plat::Pen oldPen = plat::Use(dc, edgePen);
    plat::DrawRect(dc, {1, 1, width, PICTURE_HEIGHT});
    plat::Font font = FittingFont(dc, word, width);
    plat::Font oldFont = plat::Use(dc, font);
    plat::SetBackMode(dc, plat::BackMode::Transparent);
    plat::SetTextColour(dc, WORD_INK);
    plat::Rect box = {0, 0, width, PICTURE_HEIGHT};
    plat::TextInBox(dc, word, box, plat::TEXT_CENTRE | plat::TEXT_VCENTRE | plat::TEXT_SINGLE_LINE | plat::TEXT_NO_PREFIX);
    plat::test::Image image = plat::test::Snapshot(dc);
    plat::Use(dc, oldFont);
    plat::Use(dc, oldBrush);
    plat::Use(dc, oldPen);
    plat::Use(dc, oldBitmap);
    plat::DeleteDc(dc);
    plat::Delete(font);
    plat::Delete(fillBrush);
    plat::Delete(edgePen);
    plat::Delete(picture);
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkpictures OUTDIR\n");
        return 1;
    }
    std::string outDir = argv[1];
    plat::StartHeadless(argc, argv);
    int result = 0;
    for (const Variant& v : VARIANTS) {
        const struct { const char* name; const char* word; plat::Colour fill, edge; } pictures[2] = {
            {"DANGER", v.danger, DANGER_FILL, DANGER_EDGE},
            {"SAFE", v.safe, SAFE_FILL, SAFE_EDGE},
        };
        for (const auto& p : pictures) {
            std::string path = outDir + "/" + p.name + v.suffix + ".bmp";
            if (!WriteBmp24(path, DrawPicture(p.word, v.width, p.fill, p.edge))) {
                std::fprintf(stderr, "mkpictures: cannot write %s\n", path.c_str());
                result = 1;
            }
        }
    }
    plat::StopLayer();
    return result;
}
