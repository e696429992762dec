// Bitmaps: BMP files of every depth the program reads, with their colour tables kept; damaged
// and oversized files refused; 8-bit bits recoloured through LockBits; the built-in pictures.

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Stores the low 16 bits, low byte first, as BMP fields are laid out: 0x1234 becomes 34 12. The
// vector must already reach at + 1, since nothing here grows it.
void Put16(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x)
{
    v[at] = std::uint8_t(x);
    v[at + 1] = std::uint8_t(x >> 8);
}
// Low half first, so 5000 (0x1388) is stored as 88 13 00 00.
void Put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x)
{
    Put16(v, at, x & 0xFFFF);
    Put16(v, at + 2, x >> 16);
}

// A bottom-up BMP of w x h whose pixel (x, y) has index or colour pick(x, y).
std::vector<std::uint8_t> MakeBmp(int w, int h, int bpp, const std::vector<plat::Colour>& table,
                                  std::uint32_t (*pick)(int x, int y))
{
    // Only depths up to 8 bits carry a colour table; at 24 bits the table passed in is ignored.
    int colours = bpp <= 8 ? int(table.size()) : 0;
    // Rows are padded to a multiple of 4 bytes: 13 pixels take 4 bytes at 1 bit, 8 at 4 bits, 16
    // at 8 bits and 40 at 24 bits.
    std::size_t row = std::size_t(((w * bpp + 31) / 32) * 4);
    std::size_t offBits = 14 + 40 + std::size_t(colours) * 4;
    // The bytes start as zero. The fields not set below rely on that, and so do the 4-bit and
    // 1-bit pixels, which are or-ed into place.
    std::vector<std::uint8_t> v(offBits + row * std::size_t(h));
    v[0] = 'B';
    v[1] = 'M';
    Put32(v, 2, std::uint32_t(v.size()));
    Put32(v, 10, std::uint32_t(offBits));
    Put32(v, 14, 40);
    Put32(v, 18, std::uint32_t(w));
    Put32(v, 22, std::uint32_t(h));
    Put16(v, 26, 1);
    Put16(v, 28, std::uint32_t(bpp));
    Put32(v, 46, std::uint32_t(colours));
    for (int i = 0; i < colours; ++i) {
        // Table entries are stored blue, green, red and a fourth byte left at zero.
        v[54 + std::size_t(i) * 4] = table[std::size_t(i)].b;
        v[55 + std::size_t(i) * 4] = table[std::size_t(i)].g;
        v[56 + std::size_t(i) * 4] = table[std::size_t(i)].r;
    }
    for (int y = 0; y < h; ++y) {
        // Picture row 0 is the last row in the file, so with h = 5 it starts 4 rows after offBits.
        std::uint8_t* line = &v[offBits + row * std::size_t(h - 1 - y)];
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = pick(x, y);
            if (bpp == 24) {
                line[x * 3] = std::uint8_t(p);
                line[x * 3 + 1] = std::uint8_t(p >> 8);
                line[x * 3 + 2] = std::uint8_t(p >> 16);
            } else if (bpp == 8) {
                line[x] = std::uint8_t(p);
            } else if (bpp == 4) {
                // Two pixels share a byte, the left one in the high half: index 5 at x = 0 gives
                // 0x50. An index above 15 would spill into its neighbour or be cut.
                line[x / 2] |= std::uint8_t(p << (x % 2 ? 0 : 4));
            } else {
                // The leftmost pixel is the highest bit: x = 9 lands in byte 1, bit 6.
                line[x / 8] |= std::uint8_t((p & 1) << (7 - x % 8));
            }
        }
    }
    return v;
}

std::uint32_t Read32At(const std::vector<std::uint8_t>& v, std::size_t at)
{
    // Each byte is widened before its shift; a byte of 0x80 or more shifted by 24 as a plain int
    // would not fit.
    return std::uint32_t(v[at]) | std::uint32_t(v[at + 1]) << 8 | std::uint32_t(v[at + 2]) << 16 | std::uint32_t(v[at + 3]) << 24;
}

std::uint32_t Diagonal(int x, int y) { return std::uint32_t((x + y) % 2); }
// Each row starts 3 indices further on, so swapped rows show up, and the remainder keeps every
// index inside a 16-colour table.
std::uint32_t Ramp(int x, int y) { return std::uint32_t((x + 3 * y) % 16); }
// Red is in the high byte and blue in the low one. Over the 13 x 5 pictures used here each pixel
// has its own value, from 0x123456 to 0x127516.
std::uint32_t Rgb24(int x, int y) { return std::uint32_t(0x123456 + x * 0x10 + y * 0x1000); }

}  // namespace

TEST(Bitmap, FilesOfEveryDepthKeepTheirColourTables)
{
    std::vector<plat::Colour> two = {plat::Rgb(10, 20, 30), plat::Rgb(200, 100, 50)};
    std::vector<plat::Colour> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.push_back(plat::Rgb(i * 16, 255 - i * 16, i));
    // The same pick function builds the file and gives the expected pixel, so the two can't drift
    // apart.
    struct Row { const char* name; int bpp; std::vector<plat::Colour> table; std::uint32_t (*pick)(int, int); };
    const Row rows[] = {
        {"1 bit", 1, two, Diagonal},
        {"4 bits", 4, sixteen, Ramp},
        {"8 bits", 8, sixteen, Ramp},   // an 8-bit file may carry fewer than 256 colours
        {"24 bits", 24, {}, Rgb24},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // 13 is no multiple of 8, 4 or 2, so each depth has row padding to skip, and the 1-bit and
        // 4-bit rows end in a partly used byte.
        auto bytes = MakeBmp(13, 5, r.bpp, r.table, r.pick);
        plat::Bitmap b = plat::LoadBitmapBytes(bytes);
        ASSERT_NE(b.id, 0u);
        plat::BitmapInfo info = plat::Info(b);
        EXPECT_EQ(info.width, 13);
        EXPECT_EQ(info.height, 5);
        EXPECT_EQ(info.bitsPerPixel, r.bpp);
        EXPECT_EQ(plat::ColourTable(b), r.table);
        auto img = plat::test::Snapshot(b);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 13; ++x) {
                std::uint32_t p = r.pick(x, y);
                // ColourFromValue wants red in the low byte while Rgb24 has it in the high one, so
                // the outer bytes are swapped: 0x123456 becomes 0x563412.
                plat::Colour want = r.bpp == 24 ? plat::ColourFromValue(((p & 0xFF) << 16) | (p & 0xFF00) | (p >> 16))
                                                : r.table[p];
                ASSERT_EQ(plat::test::Pixel(img, x, y), want) << x << "," << y;
            }
    }
}

TEST(Bitmap, TopDownFilesShowTheSamePicture)
{
    std::vector<plat::Colour> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.push_back(plat::Rgb(i * 16, 255 - i * 16, i));
    for (int bpp : {8, 24}) {
        SCOPED_TRACE(bpp);
        auto bottomUp = MakeBmp(13, 5, bpp, bpp == 8 ? sixteen : std::vector<plat::Colour>{}, bpp == 8 ? Ramp : Rgb24);
        // The same rows stored first to last, which a negative height says.
        auto topDown = bottomUp;
        // The pixel offset is read back from the header because it differs by depth: 54 + 16 * 4 =
        // 118 with the table, 54 without.
        std::size_t row = std::size_t(((13 * bpp + 31) / 32) * 4), offBits = Read32At(bottomUp, 10);
        for (int y = 0; y < 5; ++y)
            std::copy_n(&bottomUp[offBits + row * std::size_t(4 - y)], row, &topDown[offBits + row * std::size_t(y)]);
        // The height field is signed, so -5 is stored as its two's complement, 0xFFFFFFFB.
        Put32(topDown, 22, std::uint32_t(-5));
        auto want = plat::test::Snapshot(plat::LoadBitmapBytes(bottomUp));
        auto got = plat::test::Snapshot(plat::LoadBitmapBytes(topDown));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(plat::test::Pixel(got, x, y), plat::test::Pixel(want, x, y)) << x << "," << y;
        // A file cut inside its last row is refused, not read past its end.
        bottomUp.resize(bottomUp.size() - 2);
        // At 8 bits a row uses 13 of its 16 bytes, so the two lost bytes are only padding and the
        // file is still refused. At 24 bits, with 39 of 40 used, a pixel byte is lost too.
        EXPECT_EQ(plat::LoadBitmapBytes(bottomUp).id, 0u);
    }
}

TEST(Bitmap, DamagedFilesGiveANullBitmap)
{
    auto good = MakeBmp(8, 8, 8, {plat::Rgb(1, 2, 3), plat::Rgb(4, 5, 6)}, Diagonal);
    // The undamaged file must load first, or the refusals below would prove nothing about the
    // damage.
    ASSERT_NE(plat::LoadBitmapBytes(good).id, 0u);
    // Each damage function changes one thing in a fresh copy of the good file, which is 126 bytes:
    // 54 of headers, 8 of colour table and 64 of pixels. Its rows of 8 bytes have no padding, so
    // cutting 3 bytes removes real pixels.
    struct Row { const char* name; void (*damage)(std::vector<std::uint8_t>&); };
    const Row rows[] = {
        {"empty", [](std::vector<std::uint8_t>& v) { v.clear(); }},
        {"wrong signature", [](std::vector<std::uint8_t>& v) { v[0] = 'X'; }},
        {"cut inside the pixels", [](std::vector<std::uint8_t>& v) { v.resize(v.size() - 3); }},
        {"cut inside the header", [](std::vector<std::uint8_t>& v) { v.resize(30); }},
        {"pixels offset past the end", [](std::vector<std::uint8_t>& v) { Put32(v, 10, 100000); }},
        {"too wide", [](std::vector<std::uint8_t>& v) { Put32(v, 18, 5000); }},
        {"huge height", [](std::vector<std::uint8_t>& v) { Put32(v, 22, 0x7FFFFFFF); }},
        {"zero width", [](std::vector<std::uint8_t>& v) { Put32(v, 18, 0); }},
        {"odd depth", [](std::vector<std::uint8_t>& v) { Put16(v, 28, 7); }},
        {"more colours than the depth has", [](std::vector<std::uint8_t>& v) { Put32(v, 46, 300); }},
        {"unknown compression", [](std::vector<std::uint8_t>& v) { Put32(v, 30, 9); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto bytes = good;
        r.damage(bytes);
        EXPECT_EQ(plat::LoadBitmapBytes(bytes).id, 0u);
    }
    EXPECT_EQ(plat::LoadBitmapFile("no\\such.bmp").id, 0u);
}

TEST(Bitmap, RecolouringAnIndexShowsInTheDrawnPicture)
{
    std::vector<plat::Colour> table(256, plat::Rgb(0, 0, 0));
    table[116] = plat::Rgb(255, 255, 255);
    plat::Bitmap b = plat::NewDib(4, 2, 8, table);
    plat::Bits bits = plat::LockBits(b);
    ASSERT_NE(bits.data, nullptr);
    EXPECT_EQ(bits.width, 4);
    bits.data[1] = 116;
    // Row 1 begins at stride, which need not equal the width, so this is pixel (3, 1).
    bits.data[bits.stride + 3] = 116;
    plat::UnlockBits(b);
    auto img = plat::test::Snapshot(b);
    EXPECT_EQ(plat::test::Pixel(img, 1, 0), plat::Rgb(255, 255, 255));
    EXPECT_EQ(plat::test::Pixel(img, 3, 1), plat::Rgb(255, 255, 255));
    EXPECT_EQ(plat::test::Pixel(img, 0, 0), plat::Rgb(0, 0, 0));
    // The deck highlights by changing table entries: the same indices, another colour.
    table[116] = plat::Rgb(255, 255, 64);
    ASSERT_TRUE(plat::SetColourTable(b, table));
    EXPECT_EQ(plat::test::Pixel(plat::test::Snapshot(b), 1, 0), plat::Rgb(255, 255, 64));
    EXPECT_EQ(plat::LockBits(plat::NewBitmap(2, 2)).data, nullptr) << "only 8-bit bitmaps have bits";
    // Drawn upon, by a fill or a stretched copy, the picture is no longer its indices: locking
    // them and unlocking must not bring back the picture from before the drawing.
    plat::Brush redBrush = plat::NewBrush(plat::Rgb(255, 0, 0));
    for (bool stretch : {false, true}) {
        plat::Bitmap drawn = plat::NewDib(4, 2, 8, table);
        plat::Dc dc = plat::MemoryDc();
        plat::Bitmap old = plat::Use(dc, drawn);
        if (stretch) {
            plat::Bitmap red = plat::NewBitmap(1, 1);
            plat::Dc from = plat::MemoryDc();
            plat::Bitmap oldFrom = plat::Use(from, red);
            plat::Fill(from, {0, 0, 1, 1}, redBrush);
            plat::StretchBlit(dc, {0, 0, 4, 2}, from, {0, 0, 1, 1});
            // A bitmap still selected into a Dc can't be deleted, so the previous one is put back
            // before red is deleted.
            plat::Use(from, oldFrom);
            plat::DeleteDc(from);
            plat::Delete(red);
        } else {
            plat::Fill(dc, {0, 0, 4, 2}, redBrush);
        }
        plat::Use(dc, old);
        plat::DeleteDc(dc);
        EXPECT_EQ(plat::LockBits(drawn).data, nullptr) << (stretch ? "stretched" : "filled");
        plat::UnlockBits(drawn);
        EXPECT_EQ(plat::test::Pixel(plat::test::Snapshot(drawn), 2, 1), plat::Rgb(255, 0, 0)) << stretch;
    }
    plat::Delete(redBrush);
    plat::Bitmap copy = plat::CopyBitmap(b);
    // The copy is made after SetColourTable, so it must carry the changed entry 116, not the white
    // it began with.
    EXPECT_EQ(plat::ColourTable(copy), table);
}

TEST(Bitmap, SizesAreLimited)
{
    EXPECT_EQ(plat::NewBitmap(0, 5).id, 0u);
    // One past the largest side is refused, as are a zero side above and a depth of 7 below.
    EXPECT_EQ(plat::NewBitmap(plat::BITMAP_MAX_SIDE + 1, 5).id, 0u);
    EXPECT_EQ(plat::NewDib(5, 5, 7).id, 0u);
    EXPECT_NE(plat::NewMonoBitmap(5, 5).id, 0u);
    EXPECT_EQ(plat::Info(plat::NewMonoBitmap(5, 5)).bitsPerPixel, 1);
}

TEST(Bitmap, FilesAreReadThroughTheResolver)
{
    std::string root = plat::test::MakeTempFolder();
    // The relative names below are looked up in this temporary folder, so the test touches no real
    // data.
    plat::test::UseWorkingFolder(root);
    auto bytes = MakeBmp(3, 3, 24, {}, Rgb24);
    ASSERT_TRUE(plat::WriteWhole("Flag.bmp", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    // The file was written as Flag.bmp; asking in capitals shows that names match whatever their
    // case, even on a file system that tells cases apart.
    plat::Bitmap b = plat::LoadBitmapFile("FLAG.BMP");
    EXPECT_EQ(plat::Info(b).width, 3);
    // An unknown name and a null one both give the null bitmap.
    EXPECT_EQ(plat::LoadResourceBitmap("NO_SUCH_PICTURE").id, 0u);
    EXPECT_EQ(plat::LoadResourceBitmap(static_cast<const char*>(nullptr)).id, 0u);
}
