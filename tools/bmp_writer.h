#pragma once
// The 24-bit BMP writer the picture generators share: rows bottom-up, written to a temporary
// file renamed into place, so a generator that fails never leaves half a picture.

#include "tools/tool_files.h"

#include "platform/testing.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

inline void BmpPut16(std::string& out, int v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}

inline void BmpPut32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}

// The file and info headers of an uncompressed BMP; colours is the palette size (0 for
// 24 bits). The palette and the rows follow.
inline void BmpHeaders(std::string& out, int width, int height, int bitsPerPixel, int colours)
{
    int stride = (width * bitsPerPixel / 8 + 3) / 4 * 4;
    std::uint32_t pixelBytes = std::uint32_t(stride) * std::uint32_t(height);
    std::uint32_t offset = 14 + 40 + std::uint32_t(colours) * 4;
    out += "BM";
    BmpPut32(out, offset + pixelBytes);
    BmpPut32(out, 0);
    BmpPut32(out, offset);
    BmpPut32(out, 40);
    BmpPut32(out, std::uint32_t(width));
    BmpPut32(out, std::uint32_t(height));
    BmpPut16(out, 1);
    BmpPut16(out, bitsPerPixel);
    BmpPut32(out, 0);      // no compression
    BmpPut32(out, pixelBytes);
    BmpPut32(out, 2835);   // 72 dpi
    BmpPut32(out, 2835);
    BmpPut32(out, std::uint32_t(colours));
    BmpPut32(out, 0);
}

// The whole file of a 24-bit BMP whose pixel (x, y), y from the top, is 0xRRGGBB.
inline std::string Bmp24Bytes(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel)
{
    int stride = (width * 3 + 3) / 4 * 4;
    std::string out;
    BmpHeaders(out, width, height, 24, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = pixel(x, y);
            out.push_back(char(p & 0xFF));
            out.push_back(char((p >> 8) & 0xFF));
            out.push_back(char((p >> 16) & 0xFF));
        }
        out.append(std::size_t(stride - width * 3), '\0');
    }
    return out;
}

inline bool WriteBmp24(const std::string& path, const plat::test::Image& image)
{
    auto pixel = [&](int x, int y) { return image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)]; };
    return WriteFileAtomically(path, Bmp24Bytes(image.width, image.height, pixel));
}
