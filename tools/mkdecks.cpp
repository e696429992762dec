// mkdecks: draws the program's two card decks, "DECK2" (the fancy deck) and "WDECK" (the
// Windows deck, with the backs), as 8-bit BMP sheets in exactly the layout the program cuts
// them by: 71 x 96 cards at CardSheetX/CardSheetY, the key colour everywhere outside the
// cards, the face white at palette index 118, the highlight and dim colours at 116 and 121.
//
//   mkdecks OUTDIR                    DECK2.bmp and WDECK.bmp, English indices
//   mkdecks --language XX OUTDIR      DECK2XX.bmp and WDECKXX.bmp with that language's
//                                     rank letters (XX: DA DU EN FR GE IT SP NO SW PL)
//   mkdecks --probe OUTDIR            DECK2EN.bmp and WDECKEN.bmp: a probe deck for tests,
//                                     each face with a patch of its own colour at the corner
//                                     (2..11, 2..13) and at the centre; each back one colour
//
// The fancy deck's court cards are drawn figures and its aces ornamented; the Windows deck's
// court cards are plain letters in a framed box. The backs are on the Windows sheet only.
//
// Every pixel is a palette colour: shapes are sampled 4 x 4 per pixel and a pixel takes the
// shape's colour when at least half its samples fall inside.
#include "tools/bmp_writer.h"

#include "model/deal_model.h"
#include "shell/language.h"
#include "shell/shell_state.h"
#include "window/card_decks.h"
#include "model/model_state.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// ---- palette ----

enum Ink : std::uint8_t {
    INK_BLACK = 0,
    INK_BORDER = 1,
    INK_KEY = 2,
    INK_RED = 3,
    INK_DARK_RED = 4,
    INK_GOLD = 5,
    INK_DARK_GOLD = 6,
    INK_SKIN = 7,
    INK_BLUE = 8,
    INK_LIGHT_BLUE = 9,
    INK_BACK_WHITE = 10,
    INK_GREEN = 11,
    INK_PURPLE = 12,
    INK_TINT_GOLD = 13,
    INK_TINT_ROSE = 14,
    INK_TINT_SKY = 15,
    INK_GREY = 16,
    INK_NAVY = 17,
    INK_HAIR = 18,
    INK_DARK_GREEN = 19,
    INK_DARK_PURPLE = 20,
    INK_BACK_RED = 21,
    INK_BACK_DARK_RED = 22,
    INK_HIGHLIGHT = DECK_HIGHLIGHT_INDEX,
    INK_FACE = DECK_FACE_INDEX,
    INK_DIM = DECK_DIM_INDEX,
};
constexpr int PROBE_FIRST = 130;      // 52 patch colours from here, by card
constexpr int PROBE_BACK_UPRIGHT = 190;
constexpr int PROBE_BACK_SIDEWAYS = 191;

struct Rgb3 { int r, g, b; };

std::vector<Rgb3> MakePalette()
{
    std::vector<Rgb3> p(256, {0, 0, 0});
    p[INK_BORDER] = {72, 72, 72};
    p[INK_KEY] = {DECK_KEY_COLOUR.r, DECK_KEY_COLOUR.g, DECK_KEY_COLOUR.b};
    p[INK_RED] = {206, 22, 36};
    p[INK_DARK_RED] = {128, 12, 22};
    p[INK_GOLD] = {232, 180, 40};
    p[INK_DARK_GOLD] = {150, 104, 18};
    p[INK_SKIN] = {250, 216, 176};
    p[INK_BLUE] = {34, 72, 168};
    p[INK_LIGHT_BLUE] = {96, 138, 214};
    p[INK_BACK_WHITE] = {246, 244, 236};
    p[INK_GREEN] = {38, 132, 64};
    p[INK_PURPLE] = {118, 52, 150};
    p[INK_TINT_GOLD] = {252, 238, 196};
    p[INK_TINT_ROSE] = {250, 222, 224};
    p[INK_TINT_SKY] = {214, 230, 250};
    p[INK_GREY] = {206, 206, 212};
    p[INK_NAVY] = {20, 36, 92};
    p[INK_HAIR] = {112, 70, 34};
    p[INK_DARK_GREEN] = {18, 78, 36};
    p[INK_DARK_PURPLE] = {70, 26, 96};
    p[INK_BACK_RED] = {176, 28, 40};
    p[INK_BACK_DARK_RED] = {112, 14, 24};
    p[INK_HIGHLIGHT] = {DECK_HIGHLIGHT_COLOUR.r, DECK_HIGHLIGHT_COLOUR.g, DECK_HIGHLIGHT_COLOUR.b};
    p[INK_FACE] = {255, 255, 255};
    p[INK_DIM] = {DECK_DIM_COLOUR.r, DECK_DIM_COLOUR.g, DECK_DIM_COLOUR.b};
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) {
            int i = (suit - 1) * 13 + (rank - 2);
            // Distinct, none pure white, none the key colour.
            p[PROBE_FIRST + i] = {40 + suit * 50, 10 + (rank - 2) * 19, 230 - suit * 40};
        }
    p[PROBE_BACK_UPRIGHT] = {255, 0, 255};
    p[PROBE_BACK_SIDEWAYS] = {0, 255, 255};
    return p;
}

// ---- canvas ----

struct Sheet {
    int width = 0, height = 0;
    std::vector<std::uint8_t> px;
};

// A drawing area of one card or back inside the sheet; flip draws turned by 180 degrees.
struct Area {
    Sheet* sheet;
    int x0, y0, w, h;
    bool flip = false;
};

using Shape = std::function<bool(double x, double y)>;

// Fills the pixels of the area's box [bx0, bx1) x [by0, by1) (area coordinates) that the
// shape covers at least half.
void FillShape(const Area& a, double bx0, double by0, double bx1, double by1, const Shape& inside, std::uint8_t ink)
{
    int x0 = std::max(0, int(std::floor(bx0))), y0 = std::max(0, int(std::floor(by0)));
    int x1 = std::min(a.w, int(std::ceil(bx1))), y1 = std::min(a.h, int(std::ceil(by1)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
            if (hits < 8)
                continue;
            int px = a.flip ? a.w - 1 - x : x;
            int py = a.flip ? a.h - 1 - y : y;
            a.sheet->px[std::size_t(a.y0 + py) * a.sheet->width + a.x0 + px] = ink;
        }
}

void FillRect(const Area& a, double x0, double y0, double x1, double y1, std::uint8_t ink)
{
    FillShape(a, x0, y0, x1, y1, [&](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, ink);
}

void FillEllipse(const Area& a, double cx, double cy, double rx, double ry, std::uint8_t ink)
{
    FillShape(a, cx - rx, cy - ry, cx + rx, cy + ry, [&](double x, double y) {
        double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1.0;
    }, ink);
}

bool InPolygon(const std::vector<std::pair<double, double>>& pts, double x, double y)
{
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        auto [xi, yi] = pts[i];
        auto [xj, yj] = pts[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            in = !in;
    }
    return in;
}

void FillPolygon(const Area& a, const std::vector<std::pair<double, double>>& pts, std::uint8_t ink)
{
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto [x, y] : pts) {
        x0 = std::min(x0, x); y0 = std::min(y0, y);
        x1 = std::max(x1, x); y1 = std::max(y1, y);
    }
    FillShape(a, x0, y0, x1 + 1, y1 + 1, [&](double x, double y) { return InPolygon(pts, x, y); }, ink);
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    double dx = bx - ax, dy = by - ay;
    double len = dx * dx + dy * dy;
    double t = len > 0 ? ((px - ax) * dx + (py - ay) * dy) / len : 0;
    t = std::clamp(t, 0.0, 1.0);
    double qx = ax + t * dx - px, qy = ay + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

// A polyline drawn with round ends, radius r.
void StrokeLine(const Area& a, const std::vector<std::pair<double, double>>& pts, double r, std::uint8_t ink)
{
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto [x, y] : pts) {
        x0 = std::min(x0, x); y0 = std::min(y0, y);
        x1 = std::max(x1, x); y1 = std::max(y1, y);
    }
    FillShape(a, x0 - r, y0 - r, x1 + r, y1 + r, [&](double x, double y) {
        for (std::size_t i = 0; i + 1 < pts.size(); ++i)
            if (SegmentDistance(x, y, pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second) <= r)
                return true;
        return pts.size() == 1 && std::hypot(x - pts[0].first, y - pts[0].second) <= r;
    }, ink);
}

bool InRoundRect(double x, double y, double w, double h, double r)
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return false;
    double cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// ---- suit pips, in a box of w x h centred at (cx, cy); y grows downwards ----

bool InHeartUnit(double u, double v)
{
    // Two round lobes over a point: circles at (+-0.48, -0.38) and the tangent sides that
    // meet at the bottom.
    auto lobe = [&](double cx) { return (u - cx) * (u - cx) + (v + 0.38) * (v + 0.38) <= 0.52 * 0.52; };
    if (lobe(-0.48) || lobe(0.48))
        return true;
    if (v < -0.38 || v > 1.0)
        return false;
    double half = 0.98 * (1.0 - (v + 0.38) / 1.38);  // from the lobes' width to the point
    return std::fabs(u) <= half;
}

bool InSuitUnit(int suit, double u, double v)
{
    switch (suit) {
    case SUIT_HEARTS:
        return InHeartUnit(u, v);
    case SUIT_DIAMONDS: {
        // Slightly concave sides, as printed diamonds have.
        double au = std::fabs(u) / 0.78, av = std::fabs(v);
        return std::pow(au, 0.9) + std::pow(av, 0.9) <= 1.0;
    }
    case SUIT_SPADES: {
        if (InHeartUnit(u, -(v * 1.22 + 0.16)))
            return v < 0.62;
        // The stem: a flared foot.
        if (v >= 0.2 && v <= 1.0) {
            double half = 0.07 + (v - 0.2) * 0.38;
            return std::fabs(u) <= half;
        }
        return false;
    }
    default: {  // clubs
        auto disc = [&](double cx, double cy, double r) { return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r; };
        if (disc(0, -0.52, 0.44) || disc(-0.56, 0.12, 0.44) || disc(0.56, 0.12, 0.44))
            return true;
        if (std::fabs(u) <= 0.16 && v >= -0.3 && v <= 0.3)
            return true;
        if (v >= 0.3 && v <= 1.0) {
            double half = 0.06 + (v - 0.3) * 0.45;
            return std::fabs(u) <= half;
        }
        return false;
    }
    }
}

std::uint8_t SuitInk(int suit)
{
    return suit == SUIT_HEARTS || suit == SUIT_DIAMONDS ? INK_RED : INK_BLACK;
}

void DrawPip(const Area& a, int suit, double cx, double cy, double w, double h, bool turned, std::uint8_t ink)
{
    FillShape(a, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, [&](double x, double y) {
        double u = (x - cx) / (w / 2), v = (y - cy) / (h / 2);
        if (turned) {
            u = -u;
            v = -v;
        }
        return InSuitUnit(suit, u, v);
    }, ink);
}

// Small pips are drawn from pixel patterns: sampled shapes lose the notches between a
// club's lobes at this size and it reads as a spade.
const char* const SMALL_PIPS[5][10] = {
    {},
    {"....#....", "...###...", "..#####..", ".#######.", "#########", "#########", "#########",
     ".##.#.##.", "....#....", "...###..."},
    {".##...##.", "####.####", "#########", "#########", "#########", ".#######.", "..#####..",
     "...###...", "....#....", ""},
    {"....#....", "...###...", "..#####..", ".#######.", "#########", ".#######.", "..#####..",
     "...###...", "....#....", ""},
    {"...###...", "..#####..", "..#####..", "...###...", ".##.#.##.", "#########", "#########",
     ".##.#.##.", "....#....", "...###..."},
};

// The club of the spot cards, for the same reason.
const char* const SPOT_CLUB[12] = {
    ".....###.....", "....#####....", "...#######...", "...#######...", ".##.#####.##.",
    "####.###.####", "#############", "#############", ".###..#..###.", "......#......",
    ".....###.....", "....#####....",
};

void DrawPattern(const Area& a, const char* const* rows, int n, int x, int y, std::uint8_t ink)
{
    for (int row = 0; row < n; ++row)
        for (int col = 0; rows[row][col]; ++col)
            if (rows[row][col] == '#')
                FillRect(a, x + col, y + row, x + col + 1, y + row + 1, ink);
}

// A small pip with its top-left pixel at (x, y).
void DrawSmallPip(const Area& a, int suit, int x, int y, std::uint8_t ink)
{
    if (suit >= 1 && suit <= 4)
        DrawPattern(a, SMALL_PIPS[suit], 10, x, y, ink);
}

// ---- rank glyphs: strokes on a 4 x 6 grid ----

using Stroke = std::vector<std::pair<double, double>>;

std::vector<Stroke> Ellipse(double cx, double cy, double rx, double ry)
{
    Stroke s;
    for (int i = 0; i <= 24; ++i) {
        double t = i * 2 * M_PI / 24;
        s.push_back({cx + rx * std::sin(t), cy - ry * std::cos(t)});
    }
    return {s};
}

std::vector<Stroke> GlyphStrokes(char c)
{
    switch (c) {
    case 'A': return {{{0, 6}, {2, 0}, {4, 6}}, {{0.8, 4}, {3.2, 4}}};
    case 'K': return {{{0, 0}, {0, 6}}, {{4, 0}, {0.2, 3.6}}, {{1.4, 2.5}, {4, 6}}};
    case 'k': return {{{0, 0}, {0, 6}}, {{3.6, 2.2}, {0.2, 4.8}}, {{1.3, 3.9}, {3.8, 6}}};
    case 'Q': {
        auto s = Ellipse(2, 3, 2, 3);
        s.push_back({{2.4, 4.3}, {4.2, 6.3}});
        return s;
    }
    case 'J': return {{{3.4, 0}, {3.4, 4.4}, {3, 5.5}, {2, 6}, {1, 5.8}, {0.2, 4.8}}};
    case 'B': return {{{0, 0}, {0, 6}}, {{0, 0}, {2.6, 0}, {3.5, 0.5}, {3.7, 1.5}, {3.4, 2.4}, {2.5, 2.9}, {0, 2.9}},
                      {{2.5, 2.9}, {3.6, 3.5}, {4, 4.5}, {3.7, 5.5}, {2.8, 6}, {0, 6}}};
    case 'D': return {{{0, 0}, {2, 0}, {3.3, 0.6}, {4, 2}, {4, 4}, {3.3, 5.4}, {2, 6}, {0, 6}, {0, 0}}};
    case 'V': return {{{0, 0}, {2, 6}, {4, 0}}};
    case 'H': return {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}};
    case 'R': return {{{0, 6}, {0, 0}, {2.6, 0}, {3.6, 0.6}, {3.8, 1.6}, {3.5, 2.6}, {2.6, 3.1}, {0, 3.1}},
                      {{2, 3.1}, {4, 6}}};
    case 'E': return {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3.2, 3}}};
    case 'F': return {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3.2, 3}}};
    case 'W': return {{{0, 0}, {1, 6}, {2, 1.8}, {3, 6}, {4, 0}}};
    case 'Z': return {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}};
    case '0': return Ellipse(2, 3, 2, 3);
    case '1': return {{{0.6, 1.2}, {2, 0}, {2, 6}}};
    case '2': return {{{0.2, 1.3}, {0.8, 0.3}, {2, 0}, {3.2, 0.3}, {3.8, 1.3}, {3.6, 2.4}, {0, 6}, {4, 6}}};
    case '3': return {{{0.2, 0.6}, {1.2, 0}, {2.8, 0}, {3.7, 0.8}, {3.7, 2}, {2.8, 2.8}, {1.6, 2.9}},
                      {{1.6, 2.9}, {2.8, 2.9}, {3.9, 3.8}, {3.9, 5.1}, {2.8, 6}, {1.2, 6}, {0.1, 5.3}}};
    case '4': return {{{3, 6}, {3, 0}, {0, 4.2}, {4, 4.2}}};
    case '5': return {{{3.8, 0}, {0.5, 0}, {0.2, 2.7}, {1.5, 2.3}, {2.8, 2.4}, {3.8, 3.4}, {3.8, 5},
                       {2.8, 6}, {1.2, 6}, {0.1, 5.3}}};
    case '6': return {{{3.5, 0.5}, {2.6, 0}, {1.4, 0}, {0.4, 0.9}, {0, 2.8}, {0, 4.6}, {0.8, 5.8}, {2, 6},
                       {3.2, 5.8}, {4, 4.7}, {4, 3.7}, {3.2, 2.6}, {2, 2.4}, {0.8, 2.8}, {0, 3.8}}};
    case '7': return {{{0, 0}, {4, 0}, {1.5, 6}}};
    case '8': {
        auto s = Ellipse(2, 1.5, 1.7, 1.5);
        auto t = Ellipse(2, 4.4, 2, 1.6);
        s.push_back(t[0]);
        return s;
    }
    case '9': return {{{0.5, 5.5}, {1.4, 6}, {2.6, 6}, {3.6, 5.1}, {4, 3.2}, {4, 1.4}, {3.2, 0.2}, {2, 0},
                       {0.8, 0.2}, {0, 1.3}, {0, 2.3}, {0.8, 3.4}, {2, 3.6}, {3.2, 3.2}, {4, 2.2}}};
    default: return {};
    }
}

// Draws a glyph in the box (x, y) of width w and height h.
void DrawGlyph(const Area& a, char c, double x, double y, double w, double h, double radius, std::uint8_t ink)
{
    for (const Stroke& s : GlyphStrokes(c)) {
        Stroke placed;
        for (auto [gx, gy] : s)
            placed.push_back({x + gx / 4 * w, y + gy / 6 * h});
        StrokeLine(a, placed, radius, ink);
    }
}

// The corner index: the rank at (2..12, 3..13), the suit under it; 10 as two narrow digits.
void DrawIndex(const Area& a, int suit, char letter, std::uint8_t ink)
{
    constexpr double top = 3, height = 10, radius = 0.95;
    if (letter == '1') {  // the ten, whatever letter the language writes for it
        DrawGlyph(a, '1', 1.5, top, 3.0, height, radius, ink);
        DrawGlyph(a, '0', 6.7, top, 4.5, height, radius, ink);
    } else {
        double w = letter == 'W' ? 8.5 : 6.6;
        DrawGlyph(a, letter, 7.0 - w / 2, top, w, height, radius, ink);
    }
    DrawSmallPip(a, suit, 3, 16, ink);
}

// ---- cards ----

void DrawCardFrame(const Area& a, std::uint8_t face)
{
    constexpr double r = 5.5;
    FillShape(a, 0, 0, a.w, a.h, [&](double x, double y) { return InRoundRect(x, y, a.w, a.h, r); }, INK_BORDER);
    FillShape(a, 0, 0, a.w, a.h, [&](double x, double y) { return InRoundRect(x - 1, y - 1, a.w - 2, a.h - 2, r - 1); }, face);
}

// Centres of the pips of the spot cards, top half; the lower half is the same turned.
struct PipAt { double x, y; };
std::vector<PipAt> PipLayout(int rank)
{
    constexpr double L = 22, C = 35.5, R = 49;
    constexpr double T = 18.5, B = 77.5, M = 48;
    double q1 = T + (B - T) / 3, q2 = T + 2 * (B - T) / 3;
    switch (rank) {
    case 2: return {{C, T}, {C, B}};
    case 3: return {{C, T}, {C, M}, {C, B}};
    case 4: return {{L, T}, {R, T}, {L, B}, {R, B}};
    case 5: return {{L, T}, {R, T}, {C, M}, {L, B}, {R, B}};
    case 6: return {{L, T}, {R, T}, {L, M}, {R, M}, {L, B}, {R, B}};
    case 7: return {{L, T}, {R, T}, {C, (T + M) / 2}, {L, M}, {R, M}, {L, B}, {R, B}};
    case 8: return {{L, T}, {R, T}, {C, (T + M) / 2}, {L, M}, {R, M}, {C, (M + B) / 2}, {L, B}, {R, B}};
    case 9: return {{L, T}, {R, T}, {L, q1}, {R, q1}, {C, M}, {L, q2}, {R, q2}, {L, B}, {R, B}};
    default: return {{L, T}, {R, T}, {C, (T + q1) / 2}, {L, q1}, {R, q1}, {L, q2}, {R, q2},
                     {C, (q2 + B) / 2}, {L, B}, {R, B}};
    }
}

void DrawSpots(const Area& a, int suit, int rank)
{
    std::uint8_t ink = SuitInk(suit);
    for (PipAt p : PipLayout(rank)) {
        bool turned = p.y > 48.5;
        if (suit == SUIT_CLUBS) {
            Area half = a;
            half.flip = turned != a.flip;
            double x = turned ? a.w - p.x : p.x, y = turned ? a.h - p.y : p.y;
            DrawPattern(half, SPOT_CLUB, 12, int(std::lround(x - 6.5)), int(std::lround(y - 6)), ink);
        } else {
            DrawPip(a, suit, p.x, p.y, 12, 13, turned, ink);
        }
    }
}

void DrawAce(const Area& a, int suit, bool fancy)
{
    std::uint8_t ink = SuitInk(suit);
    if (fancy && suit != SUIT_SPADES) {
        // The fancy aces sit in a gold ring with four small pips round it.
        FillEllipse(a, 35.5, 48, 21, 21, INK_DARK_GOLD);
        FillEllipse(a, 35.5, 48, 19.5, 19.5, INK_TINT_GOLD);
        DrawPip(a, suit, 35.5, 48, 22, 24, false, ink);
        for (auto [dx, dy] : {std::pair{0.0, -25.5}, {0.0, 25.5}, {-25.0, 0.0}, {25.0, 0.0}})
            DrawPip(a, suit, 35.5 + dx, 48 + dy, 7, 8, dy > 0, ink);
        return;
    }
    if (suit == SUIT_SPADES && fancy) {
        // The ace of spades carries an ornament: a ring round a large spade.
        FillEllipse(a, 35.5, 48, 22, 22, INK_BLACK);
        FillEllipse(a, 35.5, 48, 20.5, 20.5, INK_FACE);
        FillEllipse(a, 35.5, 48, 19, 19, INK_TINT_GOLD);
        DrawPip(a, suit, 35.5, 47, 28, 30, false, ink);
        return;
    }
    DrawPip(a, suit, 35.5, 48, 26, 28, false, ink);
}

// The colours of a court figure by rank and deck.
struct CourtColours { std::uint8_t tint, robe, robeDark, trim; };

CourtColours CourtColoursOf(int suit, int rank, bool fancy)
{
    bool red = suit == SUIT_HEARTS || suit == SUIT_DIAMONDS;
    switch (rank) {
    case RANK_KING: return {INK_TINT_GOLD, red ? INK_RED : INK_BLUE, red ? INK_DARK_RED : INK_NAVY, INK_GOLD};
    case RANK_QUEEN:
        return {INK_TINT_ROSE, fancy ? INK_PURPLE : (red ? INK_RED : INK_BLUE),
                fancy ? INK_DARK_PURPLE : (red ? INK_DARK_RED : INK_NAVY), INK_GOLD};
    default: return {INK_TINT_SKY, fancy ? INK_GREEN : (red ? INK_RED : INK_BLUE),
                     fancy ? INK_DARK_GREEN : (red ? INK_DARK_RED : INK_NAVY), INK_GOLD};
    }
}

// One half of a court figure, in the frame's upper half (y from 11 to 48).
void DrawCourtHalf(const Area& a, int suit, int rank, bool fancy)
{
    CourtColours c = CourtColoursOf(suit, rank, fancy);
    constexpr double cx = 35.5;
    // Shoulders and robe.
    FillPolygon(a, {{cx - 17, 48}, {cx - 15, 37}, {cx - 7, 32}, {cx + 7, 32}, {cx + 15, 37}, {cx + 17, 48}}, c.robeDark);
    FillPolygon(a, {{cx - 15.5, 48}, {cx - 13.5, 38}, {cx - 6.5, 33.5}, {cx + 6.5, 33.5}, {cx + 13.5, 38}, {cx + 15.5, 48}},
                c.robe);
    // A gold trim down the front and a collar.
    FillRect(a, cx - 2, 34, cx + 2, 48, c.trim);
    FillPolygon(a, {{cx - 7, 32.5}, {cx + 7, 32.5}, {cx, 38}}, c.trim);
    if (fancy) {
        // The robe is embroidered: rows of small gold diamonds, and an ermine hem.
        for (double y = 40; y < 47; y += 5)
            for (double x = cx - 11; x <= cx + 11; x += 5.5)
                if (std::fabs(x - cx) > 3)
                    FillPolygon(a, {{x, y - 1.6}, {x + 1.4, y}, {x, y + 1.6}, {x - 1.4, y}}, INK_GOLD);
        FillRect(a, cx - 15.5, 45.5, cx + 15.5, 47.6, INK_BACK_WHITE);
        for (double x = cx - 13; x <= cx + 13; x += 4)
            FillRect(a, x, 46, x + 1, 47.2, INK_BLACK);
        // What the figure holds, beside it: a sword for the king, a rose for the queen and a
        // halberd for the jack.
        double hx = cx + 17.5;
        if (rank == RANK_KING) {
            StrokeLine(a, {{hx, 47}, {hx, 22}}, 0.9, INK_GREY);
            StrokeLine(a, {{hx - 3.2, 27}, {hx + 3.2, 27}}, 0.9, INK_DARK_GOLD);
            FillEllipse(a, hx, 29.5, 1.2, 1.2, INK_DARK_GOLD);
        } else if (rank == RANK_QUEEN) {
            StrokeLine(a, {{hx, 47}, {hx - 1, 38}, {hx, 30}}, 0.6, INK_GREEN);
            StrokeLine(a, {{hx, 40}, {hx + 3, 37.5}}, 0.6, INK_GREEN);
            FillEllipse(a, hx, 28, 3.2, 3.2, INK_RED);
            FillEllipse(a, hx, 28, 1.3, 1.3, INK_GOLD);
        } else {
            StrokeLine(a, {{hx, 47}, {hx, 16}}, 0.7, INK_HAIR);
            FillPolygon(a, {{hx, 18}, {hx + 4.5, 16}, {hx + 4.5, 23}, {hx, 21.5}}, INK_GREY);
            FillPolygon(a, {{hx - 1.2, 16.5}, {hx, 12}, {hx + 1.2, 16.5}}, INK_GREY);
        }
    }
    // The suit in the corner of the figure's box.
    DrawSmallPip(a, suit, 16, 13, SuitInk(suit));
    // Head.
    if (rank == RANK_QUEEN) {
        FillEllipse(a, cx, 24, 8.5, 9, INK_HAIR);  // hair falling round the face
        FillRect(a, cx - 8.5, 24, cx + 8.5, 33, INK_HAIR);
    }
    FillEllipse(a, cx, 24.5, 6, 7, INK_BORDER);
    FillEllipse(a, cx, 24.5, 5.2, 6.2, INK_SKIN);
    // Face: eyes and mouth.
    FillRect(a, cx - 3, 23, cx - 1.5, 24.5, INK_BLACK);
    FillRect(a, cx + 1.5, 23, cx + 3, 24.5, INK_BLACK);
    FillRect(a, cx - 1.5, 27.8, cx + 1.5, 28.8, INK_RED);
    if (rank == RANK_KING) {
        // Beard and a crown with three points.
        FillPolygon(a, {{cx - 5.2, 27}, {cx + 5.2, 27}, {cx + 3, 33}, {cx, 34.5}, {cx - 3, 33}}, INK_GREY);
        FillRect(a, cx - 1.5, 27.8, cx + 1.5, 28.8, INK_RED);
        FillPolygon(a, {{cx - 7, 19}, {cx - 7.5, 10.5}, {cx - 3.5, 15}, {cx, 9}, {cx + 3.5, 15}, {cx + 7.5, 10.5},
                        {cx + 7, 19}}, c.trim);
        FillRect(a, cx - 7, 17, cx + 7, 19.5, INK_DARK_GOLD);
        FillEllipse(a, cx, 13.5, 1.3, 1.3, INK_RED);
    } else if (rank == RANK_QUEEN) {
        // A low crown with a jewel.
        FillPolygon(a, {{cx - 6.5, 19}, {cx - 6, 14}, {cx - 3, 16.5}, {cx, 12.5}, {cx + 3, 16.5}, {cx + 6, 14},
                        {cx + 6.5, 19}}, c.trim);
        FillEllipse(a, cx, 16.5, 1.2, 1.2, INK_BLUE);
    } else {
        // A cap with a feather.
        FillPolygon(a, {{cx - 8, 20}, {cx - 6, 14.5}, {cx + 1, 12.5}, {cx + 7, 15}, {cx + 8, 20}}, c.robeDark);
        FillRect(a, cx - 8, 18.5, cx + 8, 20.5, c.trim);
        StrokeLine(a, {{cx + 4, 15}, {cx + 8, 12.5}, {cx + 11.5, 13}}, 0.9, INK_RED);
    }
}

// The Windows deck's plain court card: the letter large in a framed box, a pip above and
// below it, no figure.
void DrawPlainCourt(const Area& a, int suit, char letter)
{
    std::uint8_t ink = SuitInk(suit);
    constexpr double x0 = 13.5, y0 = 10, x1 = 57.5, y1 = 86;
    FillRect(a, x0, y0, x1, y1, ink);
    FillRect(a, x0 + 1.5, y0 + 1.5, x1 - 1.5, y1 - 1.5, INK_FACE);
    double w = letter == 'W' ? 22 : 17;
    DrawGlyph(a, letter, 35.5 - w / 2, 31, w, 34, 2.1, ink);
    DrawPip(a, suit, 35.5, 21, 11, 12, false, ink);
    DrawPip(a, suit, 35.5, 75, 11, 12, true, ink);
}

void DrawCourt(const Area& a, int suit, int rank, bool fancy)
{
    CourtColours c = CourtColoursOf(suit, rank, fancy);
    constexpr double x0 = 13.5, y0 = 10, x1 = 57.5, y1 = 86;
    FillRect(a, x0, y0, x1, y1, SuitInk(suit));
    FillRect(a, x0 + 1, y0 + 1, x1 - 1, y1 - 1, c.tint);
    Area upper = a;
    DrawCourtHalf(upper, suit, rank, fancy);
    Area lower = a;
    lower.flip = !a.flip;
    DrawCourtHalf(lower, suit, rank, fancy);
    // The figure's own box edges, drawn last so the halves meet on a clean line, with a
    // gold inner line.
    FillRect(a, x0 + 1, 47.6, x1 - 1, 48.4, c.robeDark);
    FillRect(a, x0, y0, x1, y0 + 1, SuitInk(suit));
    FillRect(a, x0, y1 - 1, x1, y1, SuitInk(suit));
    FillRect(a, x0 + 1, y0 + 1, x1 - 1, y0 + 2, INK_GOLD);
    FillRect(a, x0 + 1, y1 - 2, x1 - 1, y1 - 1, INK_GOLD);
    FillRect(a, x0 + 1, y0 + 1, x0 + 2, y1 - 1, INK_GOLD);
    FillRect(a, x1 - 2, y0 + 1, x1 - 1, y1 - 1, INK_GOLD);
}

void DrawFace(Sheet& sheet, int suit, int rank, char letter, bool fancy)
{
    Area a{&sheet, CardSheetX(suit, rank), CardSheetY(suit, rank), CARD_WIDTH, CARD_HEIGHT};
    DrawCardFrame(a, INK_FACE);
    std::uint8_t ink = SuitInk(suit);
    if (rank == RANK_ACE)
        DrawAce(a, suit, fancy);
    else if (rank >= RANK_JACK && fancy)
        DrawCourt(a, suit, rank, fancy);
    else if (rank >= RANK_JACK)
        DrawPlainCourt(a, suit, letter);
    else
        DrawSpots(a, suit, rank);
    DrawIndex(a, suit, letter, ink);
    Area turned = a;
    turned.flip = true;
    DrawIndex(turned, suit, letter, ink);
}

// A back of w x h: a white margin, then a field with a lattice and a medallion.
void DrawBack(Sheet& sheet, int x, int y, int w, int h, bool fancy)
{
    Area a{&sheet, x, y, w, h};
    DrawCardFrame(a, INK_BACK_WHITE);
    std::uint8_t field = fancy ? INK_BACK_RED : INK_BLUE;
    std::uint8_t dark = fancy ? INK_BACK_DARK_RED : INK_NAVY;
    std::uint8_t line = fancy ? INK_TINT_ROSE : INK_LIGHT_BLUE;
    FillShape(a, 0, 0, w, h, [&](double px, double py) { return InRoundRect(px - 4, py - 4, w - 8, h - 8, 3); }, dark);
    FillShape(a, 0, 0, w, h, [&](double px, double py) {
        if (!InRoundRect(px - 5, py - 5, w - 10, h - 10, 2.5))
            return false;
        // A diagonal lattice, 7 pixels apart.
        double u = std::fmod(px + py + 700, 7.0), v = std::fmod(px - py + 700, 7.0);
        return !(u < 1.1 || v < 1.1);
    }, field);
    FillShape(a, 0, 0, w, h, [&](double px, double py) {
        if (!InRoundRect(px - 5, py - 5, w - 10, h - 10, 2.5))
            return false;
        double u = std::fmod(px + py + 700, 7.0), v = std::fmod(px - py + 700, 7.0);
        return u < 1.1 || v < 1.1;
    }, line);
    // Medallion in the middle: a gold diamond on a white ring.
    double cx = w / 2.0, cy = h / 2.0;
    FillEllipse(a, cx, cy, 12, 12, INK_BACK_WHITE);
    FillEllipse(a, cx, cy, 10.5, 10.5, dark);
    DrawPip(a, SUIT_DIAMONDS, cx, cy, 13, 17, false, INK_GOLD);
}

Sheet NewSheet(int height)
{
    Sheet s;
    s.width = DECK_SHEET_WIDTH;
    s.height = height;
    s.px.assign(std::size_t(s.width) * s.height, INK_KEY);
    return s;
}

Sheet DrawDeck(bool windowsDeck, const char* letters)
{
    Sheet s = NewSheet(windowsDeck ? WDECK_SHEET_HEIGHT : DECK2_SHEET_HEIGHT);
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            DrawFace(s, suit, rank, rank == 10 ? '1' : letters[rank], !windowsDeck);
    if (windowsDeck) {
        DrawBack(s, CardSheetX(0, BACK_UPRIGHT), CardSheetY(0, BACK_UPRIGHT), CARD_WIDTH, CARD_HEIGHT, false);
        DrawBack(s, CardSheetX(0, BACK_SIDEWAYS), CardSheetY(0, BACK_SIDEWAYS), CARD_HEIGHT, CARD_WIDTH, false);
    }
    return s;
}

Sheet DrawProbeDeck(bool windowsDeck)
{
    Sheet s = NewSheet(windowsDeck ? WDECK_SHEET_HEIGHT : DECK2_SHEET_HEIGHT);
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) {
            Area a{&s, CardSheetX(suit, rank), CardSheetY(suit, rank), CARD_WIDTH, CARD_HEIGHT};
            DrawCardFrame(a, INK_FACE);
            std::uint8_t ink = std::uint8_t(PROBE_FIRST + (suit - 1) * 13 + rank - 2);
            FillRect(a, 2, 2, 12, 14, ink);
            FillRect(a, 25, 38, 46, 58, ink);
        }
    if (windowsDeck) {
        Area up{&s, CardSheetX(0, BACK_UPRIGHT), CardSheetY(0, BACK_UPRIGHT), CARD_WIDTH, CARD_HEIGHT};
        DrawCardFrame(up, PROBE_BACK_UPRIGHT);
        Area side{&s, CardSheetX(0, BACK_SIDEWAYS), CardSheetY(0, BACK_SIDEWAYS), CARD_HEIGHT, CARD_WIDTH};
        DrawCardFrame(side, PROBE_BACK_SIDEWAYS);
    }
    return s;
}

// ---- BMP writing: 8 bits per pixel, 256 colours, rows bottom-up ----

bool WriteBmp(const std::string& path, const Sheet& s, const std::vector<Rgb3>& palette)
{
    int stride = (s.width + 3) / 4 * 4;
    std::string out;
    BmpHeaders(out, s.width, s.height, 8, 256);
    for (const Rgb3& c : palette) {
        out.push_back(char(c.b));
        out.push_back(char(c.g));
        out.push_back(char(c.r));
        out.push_back(0);
    }
    for (int y = s.height - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char*>(&s.px[std::size_t(y) * s.width]), std::size_t(s.width));
        out.append(std::size_t(stride - s.width), '\0');
    }
    return WriteFileAtomically(path, out);
}

const char* const SUFFIXES[LANGUAGE_COUNT + 1] = {"", "DA", "DU", "EN", "FR", "GE", "IT", "SP", "NO", "SW", "PL"};

int Usage()
{
    std::fprintf(stderr, "usage: mkdecks [--probe | --language XX] OUTDIR\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    bool probe = false;
    int language = 0;
    std::string outDir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--probe") {
            probe = true;
        } else if (arg == "--language" && i + 1 < argc) {
            std::string code = argv[++i];
            for (int l = 1; l <= LANGUAGE_COUNT; ++l)
                if (code == SUFFIXES[l])
                    language = l;
            if (language == 0) {
                std::fprintf(stderr, "mkdecks: unknown language %s\n", code.c_str());
                return 1;
            }
        } else if (outDir.empty() && !arg.empty() && arg[0] != '-') {
            outDir = arg;
        } else {
            return Usage();
        }
    }
    if (outDir.empty())
        return Usage();

    // The rank letters of the language, from the program's own table.
    g_Language = language != 0 ? language : LANG_ENGLISH;
    ApplyLanguageStrings();
    char letters[16];
    std::memcpy(letters, g_RankLetters, sizeof letters);

    std::vector<Rgb3> palette = MakePalette();
    std::string suffix = probe ? "EN" : language != 0 ? SUFFIXES[language] : "";
    for (bool windowsDeck : {false, true}) {
        Sheet sheet = probe ? DrawProbeDeck(windowsDeck) : DrawDeck(windowsDeck, letters);
        std::string path = outDir + "/" + (windowsDeck ? "WDECK" : "DECK2") + suffix + ".bmp";
        if (!WriteBmp(path, sheet, palette)) {
            std::fprintf(stderr, "mkdecks: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
