// Bitmaps: colour, monochrome and 8-bit indexed pictures, BMP files and the built-in pictures.

#include "platform/bitmap.h"

#include "platform/qt/internal.h"

namespace plat {

Bitmap NewBitmap(int, int) { return {}; }
Bitmap NewMonoBitmap(int, int) { return {}; }
Bitmap NewDib(int, int, int, std::span<const Colour>) { return {}; }
Bitmap LoadBitmapFile(Bytes) { return {}; }
Bitmap LoadBitmapBytes(std::span<const std::uint8_t>) { return {}; }
Bitmap LoadResourceBitmap(const char*) { return {}; }
Bitmap LoadResourceBitmap(int) { return {}; }
Bitmap CopyBitmap(Bitmap) { return {}; }
BitmapInfo Info(Bitmap) { return {}; }
std::vector<Colour> ColourTable(Bitmap) { return {}; }
bool SetColourTable(Bitmap, std::span<const Colour>) { return false; }
Bits LockBits(Bitmap) { return {}; }
void UnlockBits(Bitmap) {}
Palette NewPalette(std::span<const Colour>) { return {}; }
Palette UsePalette(Dc, Palette) { return {}; }
int     RealizePalette(Dc) { return 0; }

}  // namespace plat

namespace plat::qt {

const QImage* ImageOf(Bitmap) { return nullptr; }

}  // namespace plat::qt
