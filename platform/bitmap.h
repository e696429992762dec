#pragma once
// Bitmaps: colour (exact 24-bit), monochrome, and 8-bit ones that keep their indices and colour
// table; BMP files of 1, 4, 8 and 24 bits read with their palettes kept; the built-in pictures.
// A damaged or oversized file gives a null bitmap, never a crash.

#include "platform/types.h"

#include <cstdint>
#include <span>
#include <vector>

namespace plat {

constexpr int BITMAP_MAX_SIDE = 4096;                    // larger files are refused
constexpr std::size_t BITMAP_MAX_FILE = 64u << 20;       // bytes read from a bitmap file at most

Bitmap NewBitmap(int w, int h);                          // CreateCompatibleBitmap: colour, black
Bitmap NewMonoBitmap(int w, int h);                      // CreateBitmap(1 bpp): black
// CreateDIBSection: 1, 4, 8 bits keep the colour table given (missing entries black), 24 or 32 colour.
Bitmap NewDib(int w, int h, int bitsPerPixel, std::span<const Colour> colours = {});
Bitmap LoadBitmapFile(Bytes path);                       // LoadImage(LR_LOADFROMFILE | LR_CREATEDIBSECTION)
Bitmap LoadBitmapBytes(std::span<const std::uint8_t> bytes);   // a BMP file held in memory
// LoadBitmap: resources/bitmaps/NAME.bmp, the name matched in any letter case; null when absent.
Bitmap LoadResourceBitmap(const char* name);
Bitmap LoadResourceBitmap(int number);                   // resources/bitmaps/NUMBER.bmp
// A copy of a bitmap (same depth and colour table).
Bitmap CopyBitmap(Bitmap b);

struct BitmapInfo { int width = 0, height = 0, bitsPerPixel = 0, stride = 0; };
BitmapInfo Info(Bitmap b);                               // GetObject: all 0 for a null bitmap
std::vector<Colour> ColourTable(Bitmap b);               // the colour table of a 1-, 4- or 8-bit bitmap
bool SetColourTable(Bitmap b, std::span<const Colour> colours);   // SetDIBColorTable
struct Bits { std::uint8_t* data = nullptr; int stride = 0, width = 0, height = 0; };
// An 8-bit bitmap's index bytes, rows top-down (null data for other depths). Changes show after
// UnlockBits.
Bits LockBits(Bitmap b);
void UnlockBits(Bitmap b);

// Palettes exist so the Windows palette calls keep their place; they change nothing.
Palette NewPalette(std::span<const Colour> colours);     // CreatePalette
Palette UsePalette(Dc dc, Palette p);                    // SelectPalette
int     RealizePalette(Dc dc);                           // RealizePalette: 0

}  // namespace plat
