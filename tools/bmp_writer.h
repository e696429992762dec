#pragma once
// The 24-bit BMP writer the picture generators share: rows bottom-up, written to a temporary
// file renamed into place, so a generator that fails never leaves half a picture.

#include "platform/testing.h"

#include <cstdint>
#include <cstdio>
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

inline bool WriteBmp24(const std::string& path, const plat::test::Image& image)
{
    int stride = (image.width * 3 + 3) / 4 * 4;
    std::uint32_t pixelBytes = std::uint32_t(stride) * std::uint32_t(image.height);
    std::uint32_t offset = 14 + 40;
    std::string out = "BM";
    BmpPut32(out, offset + pixelBytes);
    BmpPut32(out, 0);
    BmpPut32(out, offset);
    BmpPut32(out, 40);
    BmpPut32(out, std::uint32_t(image.width));
    BmpPut32(out, std::uint32_t(image.height));
    BmpPut16(out, 1);
    BmpPut16(out, 24);
    BmpPut32(out, 0);
    BmpPut32(out, pixelBytes);
    BmpPut32(out, 2835);
    BmpPut32(out, 2835);
    BmpPut32(out, 0);
    BmpPut32(out, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t p = image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
            out.push_back(char(p & 0xFF));
            out.push_back(char((p >> 8) & 0xFF));
            out.push_back(char((p >> 16) & 0xFF));
        }
        out.append(std::size_t(stride - image.width * 3), '\0');
    }
    std::string temp = path + ".~tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
