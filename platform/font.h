#pragma once
// Fonts from one template, and text drawn and measured in integer pixels. Faces are mapped to
// installed ones (Arial -> Liberation Sans, Times New Roman -> Liberation Serif, Courier New ->
// Liberation Mono, Verdana and Tahoma -> DejaVu Sans, Georgia -> DejaVu Serif, anything else ->
// Liberation Sans). "Symbol" draws bytes 0xA7-0xAA as the club, diamond, heart and spade.
// Text bytes are decoded from the font's character set (238 -> cp1250, else cp1252).

#include "platform/types.h"

#include <cstdint>

namespace plat {

constexpr int FONT_FACE_SIZE = 32;
constexpr std::uint8_t CHARSET_ANSI = 0;
constexpr std::uint8_t CHARSET_EASTEUROPE = 238;

struct FontSpec {                         // the program's font template, cleared with FontSpec{}
    int height = 0;                       // < 0: character (em) height in px; > 0: cell height; 0: 16 px cell
    int width = 0, escapement = 0, orientation = 0;   // accepted, no effect
    int weight = 0;                       // 100..900, 0 = 400; 600 and above is bold
    bool italic = false, underline = false, strikeOut = false;
    std::uint8_t charset = CHARSET_ANSI;
    std::uint8_t outPrecision = 0, clipPrecision = 0, quality = 0, pitchAndFamily = 0;   // no effect
    char face[FONT_FACE_SIZE] = {};
};

Font MakeFont(const FontSpec& spec);               // CreateFontIndirect
// TextOut at the top-left of the text cell (the baseline is y + ascent). Opaque back mode fills
// the cell with the back colour first.
void TextAt(Dc dc, Point topLeft, Bytes text);
// GetTextExtentPoint32: the sum of the integer advances (trailing blanks included, no kerning)
// by the font's height. A string drawn by TextAt ends exactly there.
Size TextSize(Dc dc, Bytes text);
struct TextMetrics { int height = 0, ascent = 0, descent = 0, internalLeading = 0, averageWidth = 0; };
TextMetrics Metrics(Dc dc);                        // GetTextMetrics

// DrawText flags.
constexpr unsigned TEXT_LEFT = 0;
constexpr unsigned TEXT_CENTRE = 1;
constexpr unsigned TEXT_RIGHT = 2;
constexpr unsigned TEXT_TOP = 0;
constexpr unsigned TEXT_VCENTRE = 4;       // single line only
constexpr unsigned TEXT_BOTTOM = 8;        // single line only
constexpr unsigned TEXT_WORD_BREAK = 16;
constexpr unsigned TEXT_SINGLE_LINE = 32;
constexpr unsigned TEXT_MEASURE = 1024;    // sets box.bottom (and box.right without word break), draws nothing
constexpr unsigned TEXT_NO_PREFIX = 2048;  // "&" is an ordinary character
// DrawText: returns the height of the text drawn. "&x" underlines x and "&&" draws "&" unless
// TEXT_NO_PREFIX. Word break breaks at blanks, drops them at the break, and never splits a word.
int  TextInBox(Dc dc, Bytes text, Rect& box, unsigned flags);

}  // namespace plat
