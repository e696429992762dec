// Fonts: face mapping, pixel sizes, integer advance tables, text drawn from the top of the cell.

#include "platform/font.h"

#include "platform/qt/internal.h"

namespace plat {

Font MakeFont(const FontSpec&) { return {}; }
void TextAt(Dc, Point, Bytes) {}
Size TextSize(Dc, Bytes) { return {}; }
TextMetrics Metrics(Dc) { return {}; }
int  TextInBox(Dc, Bytes, Rect&, unsigned) { return 0; }

}  // namespace plat

namespace plat::qt {

const QFont* QFontOf(Font) { return nullptr; }

}  // namespace plat::qt
