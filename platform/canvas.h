#pragma once
// Device contexts and drawing on them: memory Dcs over bitmaps, window Dcs over window surfaces,
// printer Dcs over printed pages. Coverage follows the Windows GDI rules, which the layouts
// assume: fills cover [left, right) x [top, bottom), a 1-px rectangle outline is its outermost
// pixel ring, lines exclude their end point, and shapes are never antialiased.

#include "platform/types.h"

namespace plat {

enum class StockBrushId { White, Black, Grey /* 128 */, LightGrey /* 192 */, Null };
enum class StockPenId { White, Black, Null };
enum class BackMode { Transparent = 1, Opaque = 2 };
enum class Rop {
    Copy,   // SRCCOPY
    And,    // SRCAND: the mask step of masked drawing
    Or,     // SRCPAINT: the picture step
    Xor     // SRCINVERT
};

Dc    MemoryDc();                                  // CreateCompatibleDC: a 1 x 1 monochrome bitmap selected
void  DeleteDc(Dc dc);                             // DeleteDC: the selected objects are left undeleted
Brush NewBrush(Colour c);                          // CreateSolidBrush
Pen   NewPen(int width, Colour c);                 // CreatePen(PS_SOLID); width 0 draws as 1
Brush StockBrush(StockBrushId id);                 // GetStockObject
Pen   StockPen(StockPenId id);
// SelectObject: each returns the previous object of that kind (null when the call fails).
// A null font leaves the current one; a bitmap is selected into one memory Dc at a time.
Brush  Use(Dc dc, Brush b);
Pen    Use(Dc dc, Pen p);
Font   Use(Dc dc, Font f);
Bitmap Use(Dc dc, Bitmap b);
// DeleteObject: false for a selected object, a second delete and a stale handle; stock
// objects ignore it (true).
bool  Delete(Brush b);
bool  Delete(Pen p);
bool  Delete(Font f);
bool  Delete(Bitmap b);
bool  Delete(Palette p);

Colour   SetTextColour(Dc dc, Colour c);           // SetTextColor: returns the previous one
Colour   SetBackColour(Dc dc, Colour c);           // SetBkColor
BackMode SetBackMode(Dc dc, BackMode mode);        // SetBkMode
// Limits drawing to r (in the Dc's coordinates), or lifts the limit with null.
void  SetClip(Dc dc, const Rect* r);               // SelectClipRgn with a rectangle

void  Fill(Dc dc, Rect r, Brush b);                // FillRect
void  DrawRect(Dc dc, Rect r);                     // Rectangle: pen outline, brush inside
void  DrawRoundRect(Dc dc, Rect r, int cornerW, int cornerH);   // RoundRect: corners are ellipse diameters
void  DrawEllipse(Dc dc, Rect r);                  // Ellipse
void  DrawPolygon(Dc dc, const Point* points, int n);   // Polygon, odd-even fill
void  MovePen(Dc dc, Point p);                     // MoveToEx
void  DrawLineTo(Dc dc, Point p);                  // LineTo: the end point is not drawn
Colour PixelAt(Dc dc, Point p);                    // GetPixel: black outside the target
void  SetPixelAt(Dc dc, Point p, Colour c);        // SetPixel

// BitBlt. Between colour and monochrome targets: colour to mono is white where a pixel equals
// the source Dc's back colour; mono to colour paints black bits in the destination's text
// colour and white bits in its back colour.
void  Blit(Dc dst, Rect dstRect, Dc src, Point srcAt, Rop rop);
// Masked drawing in one pass over the pixels: the same as Blit(dst, dstRect, mask, srcAt, And)
// then Blit(dst, dstRect, picture, srcAt, Or), clip and edges included. The mask is monochrome:
// its black bits take the destination's text colour and its white bits its back colour.
void  BlitMasked(Dc dst, Rect dstRect, Dc picture, Dc mask, Point srcAt);
// StretchBlt: nearest neighbour on screen and memory Dcs (overlapping areas copy the source
// first); one smooth image on a printer page.
void  StretchBlit(Dc dst, Rect dstRect, Dc src, Rect srcRect);
Size  DeviceSize(Dc dc);                           // GetDeviceCaps(HORZRES, VERTRES)

// Printing on a printer's Dc (common_dialogs.h): false when the printer refuses.
bool  StartDocument(Dc dc, Bytes name);            // StartDoc
bool  StartSheet(Dc dc);                           // StartPage
bool  EndSheet(Dc dc);                             // EndPage
bool  EndDocument(Dc dc);                          // EndDoc
void  AbandonDocument(Dc dc);                      // AbortDoc

}  // namespace plat
