// Device contexts, drawing objects and drawing with the original's coverage rules.

#include "platform/canvas.h"

#include "platform/qt/internal.h"

namespace plat {

Dc    MemoryDc() { return {}; }
void  DeleteDc(Dc) {}
Brush NewBrush(Colour) { return {}; }
Pen   NewPen(int, Colour) { return {}; }
Brush StockBrush(StockBrushId) { return {}; }
Pen   StockPen(StockPenId) { return {}; }
Brush  Use(Dc, Brush) { return {}; }
Pen    Use(Dc, Pen) { return {}; }
Font   Use(Dc, Font) { return {}; }
Bitmap Use(Dc, Bitmap) { return {}; }
bool  Delete(Brush) { return false; }
bool  Delete(Pen) { return false; }
bool  Delete(Font) { return false; }
bool  Delete(Bitmap) { return false; }
bool  Delete(Palette) { return false; }
Colour   SetTextColour(Dc, Colour) { return {}; }
Colour   SetBackColour(Dc, Colour) { return {}; }
BackMode SetBackMode(Dc, BackMode) { return BackMode::Opaque; }
void  SetClip(Dc, const Rect*) {}
void  Fill(Dc, Rect, Brush) {}
void  DrawRect(Dc, Rect) {}
void  DrawRoundRect(Dc, Rect, int, int) {}
void  DrawEllipse(Dc, Rect) {}
void  DrawPolygon(Dc, const Point*, int) {}
void  MovePen(Dc, Point) {}
void  DrawLineTo(Dc, Point) {}
Colour PixelAt(Dc, Point) { return {}; }
void  SetPixelAt(Dc, Point, Colour) {}
void  Blit(Dc, Rect, Dc, Point, Rop) {}
void  StretchBlit(Dc, Rect, Dc, Rect) {}
Size  DeviceSize(Dc) { return {}; }
bool  StartDocument(Dc, Bytes) { return false; }
bool  StartSheet(Dc) { return false; }
bool  EndSheet(Dc) { return false; }
bool  EndDocument(Dc) { return false; }
void  AbandonDocument(Dc) {}

}  // namespace plat

namespace plat::qt {

Dc NewDeviceDc(QPagedPaintDevice*) { return {}; }
Dc NewImagePageDc(int, int) { return {}; }
Dc NewSurfaceDc(Window) { return {}; }

}  // namespace plat::qt
