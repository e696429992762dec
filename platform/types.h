#pragma once
// The layer's plain types: handles, points, sizes, rectangles, colours and code-page text.
// Handles are 32-bit ids of an index and a generation, so a handle to a destroyed object is
// recognised as stale and every call on it does nothing.

#include <cstdint>
#include <string_view>

namespace plat {

// Code-page bytes (cp1252, or cp1250 for Polish); converted to Unicode only when drawn.
using Bytes = std::string_view;

// A handle is 0 when null; otherwise the low 20 bits index the layer's table and the high
// 12 bits hold the generation of that slot when the handle was made.
struct Window  { std::uint32_t id = 0; };
struct Dc      { std::uint32_t id = 0; };
struct Bitmap  { std::uint32_t id = 0; };
struct Font    { std::uint32_t id = 0; };
struct Brush   { std::uint32_t id = 0; };
struct Pen     { std::uint32_t id = 0; };
struct Palette { std::uint32_t id = 0; };
struct Printer { std::uint32_t id = 0; };

inline bool operator==(Window a, Window b) { return a.id == b.id; }
inline bool operator==(Dc a, Dc b) { return a.id == b.id; }
inline bool operator==(Bitmap a, Bitmap b) { return a.id == b.id; }
inline bool operator==(Font a, Font b) { return a.id == b.id; }
inline bool operator==(Brush a, Brush b) { return a.id == b.id; }
inline bool operator==(Pen a, Pen b) { return a.id == b.id; }
inline bool operator==(Palette a, Palette b) { return a.id == b.id; }
inline bool operator==(Printer a, Printer b) { return a.id == b.id; }

struct Point { int x = 0, y = 0; };
struct Size  { int width = 0, height = 0; };
// Right and bottom are exclusive: a Rect{0, 0, 10, 10} covers 10 x 10 pixels.
struct Rect  { int left = 0, top = 0, right = 0, bottom = 0; };

inline bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(Size a, Size b) { return a.width == b.width && a.height == b.height; }
inline bool operator==(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline int  Width(const Rect& r) { return r.right - r.left; }
inline int  Height(const Rect& r) { return r.bottom - r.top; }
inline bool IsEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }
inline bool Contains(const Rect& r, Point p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

struct Colour { std::uint8_t r = 0, g = 0, b = 0; };

inline bool operator==(Colour a, Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
constexpr Colour Rgb(int r, int g, int b)
{
    return Colour{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}
// The 32-bit colour value as stored in the program's files: 0x00BBGGRR.
constexpr std::uint32_t ColourValue(Colour c)
{
    return std::uint32_t(c.r) | (std::uint32_t(c.g) << 8) | (std::uint32_t(c.b) << 16);
}
constexpr Colour ColourFromValue(std::uint32_t v)
{
    return Rgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

}  // namespace plat
