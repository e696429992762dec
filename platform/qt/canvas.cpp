// Device contexts and drawing objects, and drawing with the Windows GDI coverage: fills cover
// [left, right) x [top, bottom), a rectangle's 1-px outline is its outermost ring, lines leave
// out their end point, shapes are never antialiased. Blits work on pixel values directly, so the
// masked drawing of cards (And with the mask, then Or with the picture, in one pass) is exact.
// Monochrome bitmaps hold a byte a pixel, black or white.

#include "platform/canvas.h"

#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/qt/internal.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat::qt {

namespace {

std::deque<ObjectRecord> g_Objects(1);   // slot 0 is never used: id 0 is null
std::vector<std::uint32_t> g_FreeObjects;
std::uint32_t g_StockBrushes[5] = {};
std::uint32_t g_StockPens[3] = {};
std::uint32_t g_StockBitmap = 0;         // the 1 x 1 monochrome bitmap of a new memory Dc

constexpr std::uint32_t OPAQUE = 0xFF000000u;

std::uint32_t Pack(Colour c) { return OPAQUE | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b; }
QColor ToQColor(Colour c) { return QColor(c.r, c.g, c.b); }
QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, Width(r), Height(r)); }

std::uint32_t MakeStockBrush(Colour c, bool null)
{
    std::uint32_t id;
    ObjectRecord& o = NewObject(ObjectKind::Brush, id);
    o.stock = true;
    o.colour = c;
    o.nullObject = null;
    return id;
}

std::uint32_t MakeStockPen(Colour c, bool null)
{
    std::uint32_t id;
    ObjectRecord& o = NewObject(ObjectKind::Pen, id);
    o.stock = true;
    o.colour = c;
    o.nullObject = null;
    return id;
}

void MakeStock()
{
    if (g_StockBitmap)
        return;
    g_StockBrushes[int(StockBrushId::White)] = MakeStockBrush(Rgb(255, 255, 255), false);
    g_StockBrushes[int(StockBrushId::Black)] = MakeStockBrush(Rgb(0, 0, 0), false);
    g_StockBrushes[int(StockBrushId::Grey)] = MakeStockBrush(Rgb(128, 128, 128), false);
    g_StockBrushes[int(StockBrushId::LightGrey)] = MakeStockBrush(Rgb(192, 192, 192), false);
    g_StockBrushes[int(StockBrushId::Null)] = MakeStockBrush(Rgb(0, 0, 0), true);
    g_StockPens[int(StockPenId::White)] = MakeStockPen(Rgb(255, 255, 255), false);
    g_StockPens[int(StockPenId::Black)] = MakeStockPen(Rgb(0, 0, 0), false);
    g_StockPens[int(StockPenId::Null)] = MakeStockPen(Rgb(0, 0, 0), true);
    std::uint32_t id;
    ObjectRecord& b = NewObject(ObjectKind::Bitmap, id);
    b.stock = true;
    b.mono = true;
    b.bitsPerPixel = 1;
    b.image = QImage(1, 1, QImage::Format_Grayscale8);
    b.image.fill(0);
    g_StockBitmap = id;
}

ObjectRecord* DcOf(Dc dc) { return FindObject(dc.id, ObjectKind::Dc); }

Dc NewDc(DcTarget target)
{
    MakeStock();
    std::uint32_t id;
    ObjectRecord& o = NewObject(ObjectKind::Dc, id);
    o.target = target;
    o.brush = g_StockBrushes[int(StockBrushId::White)];
    o.pen = g_StockPens[int(StockPenId::Black)];
    o.fontId = DefaultFont().id;
    o.bitmap = target == DcTarget::Memory ? g_StockBitmap : 0;
    return Dc{id};
}

bool IsSelected(std::uint32_t id, ObjectKind kind)
{
    for (const ObjectRecord& o : g_Objects) {
        if (!o.live || o.kind != ObjectKind::Dc)
            continue;
        if ((kind == ObjectKind::Brush && o.brush == id) || (kind == ObjectKind::Pen && o.pen == id) ||
            (kind == ObjectKind::Font && o.fontId == id) || (kind == ObjectKind::Bitmap && o.bitmap == id) ||
            (kind == ObjectKind::Palette && o.palette == id))
            return true;
    }
    return false;
}

bool DeleteObject(std::uint32_t id, ObjectKind kind)
{
    ObjectRecord* o = FindObject(id, kind);
    if (!o)
        return false;
    if (o->stock)
        return true;
    if (IsSelected(id, kind))
        return false;
    std::uint32_t generation = NextGeneration(o->generation);
    *o = ObjectRecord{};
    o->generation = generation;
    g_FreeObjects.push_back(HandleIndex(id));
    return true;
}

constexpr std::uint8_t MONO_BLACK = 0, MONO_WHITE = 255;

// A mono target holds black and white only: a colour becomes the nearer of the two.
std::uint8_t MonoOf(int r, int g, int b) { return (r * 30 + g * 59 + b * 11) / 100 >= 128 ? MONO_WHITE : MONO_BLACK; }
std::uint8_t MonoOf(Colour c) { return MonoOf(c.r, c.g, c.b); }
std::uint8_t MonoOf(std::uint32_t p) { return MonoOf(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)); }

bool IsMono(const ObjectRecord* bmp) { return bmp && bmp->mono; }

// A picture for Qt to draw from: a mono bitmap's as the RGB32 black and white it stands for.
QImage AsColour(const QImage& img, const ObjectRecord* bmp)
{
    return IsMono(bmp) ? img.convertToFormat(QImage::Format_RGB32) : img;
}

// Qt has drawn on the RGB32 copy of a mono bitmap: each of its pixels becomes black or white
// again in the bitmap.
void EndMonoPainting(ObjectRecord& bmp)
{
    ConstPixelRows from(bmp.painting);
    MonoRows to(bmp.image);
    int w = std::min(bmp.image.width(), bmp.painting.width());
    int h = std::min(bmp.image.height(), bmp.painting.height());
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* src = from[y];
        std::uint8_t* dst = to[y];
        for (int x = 0; x < w; ++x)
            dst[x] = MonoOf(src[x]);
    }
    bmp.painting = QImage();
}

void FillPixels(ObjectRecord& dc, QRect r, Colour c)
{
    ObjectRecord* bmp = nullptr;
    QImage* img = TargetImage(dc, &bmp);
    if (!img) {
        QPainter local;
        if (QPainter* p = OpenPainter(dc, local)) {
            p->fillRect(r, ToQColor(c));
            ClosePainter(dc, local, r);
        }
        return;
    }
    r = r.intersected(Allowed(dc, *img));
    if (r.isEmpty())
        return;
    if (IsMono(bmp)) {
        MonoRows rows(*img);
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memset(rows[y] + r.left(), MonoOf(c), std::size_t(r.width()));
        return;
    }
    std::uint32_t v = Pack(c);
    // One row is filled and the others copied from it: the copy runs wider than a fill loop.
    PixelRows rows(*img);
    std::uint32_t* first = rows[r.top()] + r.left();
    std::fill(first, first + r.width(), v);
    for (int y = r.top() + 1; y <= r.bottom(); ++y)
        std::memcpy(rows[y] + r.left(), first, std::size_t(r.width()) * sizeof v);
    NoteDrawn(dc, bmp, r);
}

ObjectRecord* BrushOf(ObjectRecord& dc) { return FindObject(dc.brush, ObjectKind::Brush); }
ObjectRecord* PenOf(ObjectRecord& dc) { return FindObject(dc.pen, ObjectKind::Pen); }

bool HasBrush(ObjectRecord& dc) { ObjectRecord* b = BrushOf(dc); return b && !b->nullObject; }
bool HasPen(ObjectRecord& dc) { ObjectRecord* p = PenOf(dc); return p && !p->nullObject; }

// Outer minus inner box, as four bands of pen colour.
void FillRing(ObjectRecord& dc, QRect outer, QRect inner, Colour c)
{
    if (inner.isEmpty() || !outer.contains(inner)) {
        FillPixels(dc, outer, c);
        return;
    }
    FillPixels(dc, QRect(outer.left(), outer.top(), outer.width(), inner.top() - outer.top()), c);
    FillPixels(dc, QRect(outer.left(), inner.bottom() + 1, outer.width(), outer.bottom() - inner.bottom()), c);
    FillPixels(dc, QRect(outer.left(), inner.top(), inner.left() - outer.left(), inner.height()), c);
    FillPixels(dc, QRect(inner.right() + 1, inner.top(), outer.right() - inner.right(), inner.height()), c);
}

// Shapes Qt draws (round rectangles, ellipses, polygons): the brush fills the shape one pixel
// smaller at the right and bottom; a pen outlines it centred on that edge. A shape is described
// in its own coordinates, with its top-left corner at the origin, so that one drawing of it
// serves wherever it stands.
struct Shape {
    enum Kind : std::uint8_t { RoundRect, Ellipse, Polygon } kind = RoundRect;
    int width = 0, height = 0;         // the figure's rectangle (round rectangles, ellipses)
    int cornerW = 0, cornerH = 0;
    std::vector<Point> points;         // a polygon's corners
};

// The geometric outline of a rectangle-shaped figure for Qt, so that its stroke lands where the
// rectangle rule puts a pen of that width (w / 2 outward from the 1-px ring, the rest inward) and
// its fill covers [left, right - 1) x [top, bottom - 1) without a pen.
QRectF OutlineBox(bool evenPen, QPoint at, int width, int height)
{
    if (evenPen)
        return QRectF(at.x(), at.y(), width, height);
    return QRectF(at.x() + 0.5, at.y() + 0.5, width - 1, height - 1);
}

QPainterPath ShapePath(const Shape& shape, bool evenPen, QPoint at)
{
    QPainterPath path;
    switch (shape.kind) {
    case Shape::RoundRect:
        path.addRoundedRect(OutlineBox(evenPen, at, shape.width, shape.height), shape.cornerW / 2.0,
                            shape.cornerH / 2.0);
        break;
    case Shape::Ellipse:
        path.addEllipse(OutlineBox(evenPen, at, shape.width, shape.height));
        break;
    case Shape::Polygon: {
        QPolygonF poly;
        for (const Point& p : shape.points)
            poly << QPointF(at.x() + p.x + 0.5, at.y() + p.y + 0.5);   // through the pixels' centres
        path.setFillRule(Qt::OddEvenFill);
        path.addPolygon(poly);
        path.closeSubpath();
        break;
    }
    }
    return path;
}

void SetShapeTools(QPainter& p, const QColor* brush, const QColor* pen, int penWidth)
{
    p.setBrush(brush ? QBrush(*brush) : QBrush(Qt::NoBrush));
    if (pen) {
        QPen qpen(*pen);
        qpen.setWidth(std::max(1, penWidth));
        qpen.setJoinStyle(Qt::MiterJoin);
        p.setPen(qpen);
    } else {
        p.setPen(Qt::NoPen);
    }
}

// A shape as its pixels, in the shape's coordinates: the runs of each row that the brush
// paints (1) or the pen does (2); the drawing leaves every other pixel of the target as it is.
// Shapes are drawn without antialiasing, so every pixel is one of the three.
struct StampRun {
    int y, left, right;   // [left, right)
    std::uint8_t paint;
};
struct ShapeStamp {
    std::vector<StampRun> runs;
};

constexpr std::size_t SHAPE_STAMPS_KEPT = 512;   // the table's shapes are a few dozen
std::unordered_map<std::string, ShapeStamp> g_ShapeStamps;

std::string ShapeKey(const Shape& shape, bool hasBrush, bool hasPen, int penWidth)
{
    std::string key;
    auto put = [&key](int v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(shape.kind);
    put(hasBrush);
    put(hasPen ? penWidth : -1);
    put(shape.width);
    put(shape.height);
    put(shape.cornerW);
    put(shape.cornerH);
    for (const Point& p : shape.points) {
        put(p.x);
        put(p.y);
    }
    return key;
}

// Draws the shape once with Qt, in marker colours on a blank picture, and reads its pixels.
ShapeStamp MakeShapeStamp(const Shape& shape, bool hasBrush, bool hasPen, int penWidth, QRect bounds)
{
    const QRgb BLANK = 0xFF000000u, BRUSH = 0xFFFF0000u, PEN = 0xFF00FF00u;
    int margin = std::max(1, penWidth) + 2;
    QRect area = bounds.adjusted(-margin, -margin, margin, margin);
    QImage scratch(area.size(), QImage::Format_RGB32);
    scratch.fill(BLANK);
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing, false);
        QColor brush = QColor::fromRgb(BRUSH), pen = QColor::fromRgb(PEN);
        SetShapeTools(p, hasBrush ? &brush : nullptr, hasPen ? &pen : nullptr, penWidth);
        p.drawPath(ShapePath(shape, hasPen && penWidth % 2 == 0, -area.topLeft()));
    }
    ShapeStamp stamp;
    ConstPixelRows rows(scratch);
    auto paintOf = [&](QRgb p) -> std::uint8_t { return p == BLANK ? 0 : p == PEN ? 2 : 1; };
    for (int y = 0; y < scratch.height(); ++y) {
        for (int x = 0; x < scratch.width();) {
            std::uint8_t paint = paintOf(rows[y][x]);
            int end = x + 1;
            while (end < scratch.width() && paintOf(rows[y][end]) == paint)
                ++end;
            if (paint)
                stamp.runs.push_back({y + area.top(), x + area.left(), end + area.left(), paint});
            x = end;
        }
    }
    return stamp;
}

const ShapeStamp& StampOf(const Shape& shape, bool hasBrush, bool hasPen, int penWidth, QRect bounds)
{
    std::string key = ShapeKey(shape, hasBrush, hasPen, penWidth);
    auto found = g_ShapeStamps.find(key);
    if (found != g_ShapeStamps.end())
        return found->second;
    if (g_ShapeStamps.size() >= SHAPE_STAMPS_KEPT)
        g_ShapeStamps.clear();
    return g_ShapeStamps.emplace(std::move(key), MakeShapeStamp(shape, hasBrush, hasPen, penWidth, bounds))
        .first->second;
}

// Draws a shape whose top-left corner stands at `at`; bounds holds the shape's rectangle in its
// own coordinates. A picture gets the shape's stamp; a printer's page gets Qt's drawing.
void DrawShape(ObjectRecord& dc, const Shape& shape, QPoint at, QRect bounds)
{
    ObjectRecord* brush = BrushOf(dc);
    ObjectRecord* pen = PenOf(dc);
    bool hasBrush = brush && !brush->nullObject, hasPen = pen && !pen->nullObject;
    int penWidth = pen ? pen->width : 0;
    ObjectRecord* bmp = nullptr;
    QImage* img = TargetImage(dc, &bmp);
    if (!img) {
        QPainter local;
        QPainter* p = OpenPainter(dc, local);
        if (!p)
            return;
        QColor brushColour = hasBrush ? ToQColor(brush->colour) : QColor();
        QColor penColour = hasPen ? ToQColor(pen->colour) : QColor();
        SetShapeTools(*p, hasBrush ? &brushColour : nullptr, hasPen ? &penColour : nullptr, penWidth);
        p->drawPath(ShapePath(shape, hasPen && penWidth % 2 == 0, at));
        ClosePainter(dc, local, bounds.translated(at));
        return;
    }
    if (!hasBrush && !hasPen)
        return;
    const ShapeStamp& stamp = StampOf(shape, hasBrush, hasPen, penWidth, bounds);
    QRect allowed = Allowed(dc, *img);
    std::uint32_t colours[3] = {0, hasBrush ? Pack(brush->colour) : 0, hasPen ? Pack(pen->colour) : 0};
    std::uint8_t monoColours[3] = {0, hasBrush ? MonoOf(brush->colour) : MONO_BLACK,
                                   hasPen ? MonoOf(pen->colour) : MONO_BLACK};
    bool mono = IsMono(bmp);
    std::uint8_t* base = img->bits();
    qsizetype stride = img->bytesPerLine();
    QRect area;
    for (const StampRun& run : stamp.runs) {
        int y = run.y + at.y();
        int left = std::max(run.left + at.x(), allowed.left());
        int right = std::min(run.right + at.x(), allowed.right() + 1);
        if (y < allowed.top() || y > allowed.bottom() || left >= right)
            continue;
        std::uint8_t* row = base + std::ptrdiff_t(y) * stride;
        if (mono)
            std::memset(row + left, monoColours[run.paint], std::size_t(right - left));
        else
            std::fill(reinterpret_cast<std::uint32_t*>(row) + left, reinterpret_cast<std::uint32_t*>(row) + right,
                      colours[run.paint]);
        area |= QRect(left, y, right - left, 1);
    }
    if (!area.isEmpty())
        NoteDrawn(dc, bmp, area);
}

// Converts source pixels for the destination: colour to mono is white where the pixel is the
// source Dc's back colour; mono to colour paints black in the destination's text colour and
// white in its back colour.
struct Conversion {
    std::uint32_t srcBack = 0, dstText = 0, dstBack = 0;
};

inline std::uint8_t MonoFromColour(const Conversion& c, std::uint32_t s)
{
    return (s & 0xFFFFFF) == (c.srcBack & 0xFFFFFF) ? MONO_WHITE : MONO_BLACK;
}

inline std::uint32_t ColourFromMono(const Conversion& c, std::uint8_t s)
{
    return s == MONO_BLACK ? c.dstText : c.dstBack;
}

inline std::uint32_t Combine(Rop rop, std::uint32_t d, std::uint32_t s)
{
    switch (rop) {
    case Rop::Copy: return s | OPAQUE;
    case Rop::And: return (d & s) | OPAQUE;
    case Rop::Or: return (d | s) | OPAQUE;
    case Rop::Xor: return (d ^ s) | OPAQUE;
    }
    return d;
}

// The same on mono pixels, which are all bits set or none.
inline std::uint8_t CombineMono(Rop rop, std::uint8_t d, std::uint8_t s)
{
    switch (rop) {
    case Rop::Copy: return s;
    case Rop::And: return d & s;
    case Rop::Or: return d | s;
    case Rop::Xor: return d ^ s;
    }
    return d;
}

Conversion ConversionFor(ObjectRecord& dst, ObjectRecord& src)
{
    Conversion c;
    c.srcBack = Pack(src.backColour);
    c.dstText = Pack(dst.textColour);
    c.dstBack = Pack(dst.backColour);
    return c;
}

// The part of a blit's destination rectangle that changes: within the destination's clip and
// both pictures. srcArea is the matching part of the source.
QRect BlitArea(const ObjectRecord& d, const QImage& dImg, const QRect& dstRect, Point srcAt, const QImage& sImg,
               QRect& srcArea)
{
    QRect area = dstRect.intersected(Allowed(d, dImg));
    srcArea = area.translated(srcAt.x - dstRect.left(), srcAt.y - dstRect.top()).intersected(sImg.rect());
    return srcArea.translated(dstRect.left() - srcAt.x, dstRect.top() - srcAt.y);
}

// The pictures at the two ends of a blit: false when there is nothing to read. A printer's
// page has no picture (dImg null).
struct BlitEnds {
    ObjectRecord *dBmp = nullptr, *sBmp = nullptr;
    QImage *dImg = nullptr, *sImg = nullptr;
};

bool FindEnds(ObjectRecord* d, ObjectRecord* s, Rect dstRect, Rect srcRect, BlitEnds& e)
{
    if (!d || !s || IsEmpty(dstRect) || IsEmpty(srcRect))
        return false;
    e.sImg = TargetImage(*s, &e.sBmp);
    if (!e.sImg)
        return false;
    e.dImg = TargetImage(*d, &e.dBmp);
    return true;
}

// A printer page gets the picture once, as it is or smoothly scaled, never an enlarged copy.
void DrawOnPage(ObjectRecord& d, const BlitEnds& e, QRect to, QRect from, bool smooth)
{
    QPainter local;
    if (QPainter* p = OpenPainter(d, local)) {
        p->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        p->drawImage(to, AsColour(*e.sImg, e.sBmp), from);
        ClosePainter(d, local, to);
    }
}

void BlitObjects(ObjectRecord* d, ObjectRecord* s, Rect dstRect, Point srcAt, Rop rop)
{
    BlitEnds e;
    if (!FindEnds(d, s, dstRect, dstRect, e))
        return;
    ObjectRecord *sBmp = e.sBmp, *dBmp = e.dBmp;
    QImage *sImg = e.sImg, *dImg = e.dImg;
    QRect area = ToQRect(dstRect);
    if (!dImg) {
        DrawOnPage(*d, e, area, QRect(srcAt.x, srcAt.y, area.width(), area.height()), false);
        return;
    }
    // Only pixels inside both pictures and the destination's clip change.
    QRect srcArea;
    area = BlitArea(*d, *dImg, area, srcAt, *sImg, srcArea);
    if (area.isEmpty())
        return;
    Conversion conv = ConversionFor(*d, *s);
    bool dMono = IsMono(dBmp), sMono = IsMono(sBmp);
    // Overlapping blits within one picture read a copy of the source first.
    QImage copy;
    const QImage* from = sImg;
    int fx = srcArea.left(), fy = srcArea.top();
    if (sImg == dImg) {
        copy = sImg->copy(srcArea);
        from = &copy;
        fx = 0;
        fy = 0;
    }
    int n = area.width();
    ConstMonoRows smono(*from);
    ConstPixelRows srows(*from);
    if (dMono) {
        // Mono to mono combines the bits; colour to mono is white where the pixel is the source
        // Dc's back colour.
        MonoRows drows(*dImg);
        for (int y = 0; y < area.height(); ++y) {
            std::uint8_t* drow = drows[area.top() + y] + area.left();
            if (sMono) {
                const std::uint8_t* srow = smono[fy + y] + fx;
                if (rop == Rop::Copy) {
                    std::memcpy(drow, srow, std::size_t(n));
                } else {
                    for (int x = 0; x < n; ++x)
                        drow[x] = CombineMono(rop, drow[x], srow[x]);
                }
            } else {
                const std::uint32_t* srow = srows[fy + y] + fx;
                for (int x = 0; x < n; ++x)
                    drow[x] = CombineMono(rop, drow[x], MonoFromColour(conv, srow[x]));
            }
        }
        NoteDrawn(*d, dBmp, area);
        return;
    }
    PixelRows drows(*dImg);
    for (int y = 0; y < area.height(); ++y) {
        std::uint32_t* drow = drows[area.top() + y] + area.left();
        if (sMono) {
            // Mono to colour: black bits in the destination's text colour, white in its back colour.
            const std::uint8_t* srow = smono[fy + y] + fx;
            if (rop == Rop::And) {
                for (int x = 0; x < n; ++x)
                    drow[x] &= ColourFromMono(conv, srow[x]);
            } else {
                for (int x = 0; x < n; ++x)
                    drow[x] = Combine(rop, drow[x], ColourFromMono(conv, srow[x]));
            }
            continue;
        }
        const std::uint32_t* srow = srows[fy + y] + fx;
        // The common cases in tight loops: whole copies and the two steps of masked drawing.
        if (rop == Rop::Copy) {
            std::memcpy(drow, srow, std::size_t(n) * 4);
        } else if (rop == Rop::And) {
            for (int x = 0; x < n; ++x)
                drow[x] &= srow[x] | OPAQUE;
        } else if (rop == Rop::Or) {
            for (int x = 0; x < n; ++x)
                drow[x] |= srow[x];
        } else {
            for (int x = 0; x < n; ++x)
                drow[x] = Combine(rop, drow[x], srow[x]);
        }
    }
    NoteDrawn(*d, dBmp, area);
}

}  // namespace

QRect Allowed(const ObjectRecord& dc, const QImage& img)
{
    return dc.clipped ? dc.clip.intersected(img.rect()) : img.rect();
}

void NoteDrawn(ObjectRecord& dc, ObjectRecord* bmp, const QRect& area)
{
    if (bmp && bmp->bitsPerPixel == 8)
        bmp->indexed = QImage();   // drawn upon: the indices no longer describe the picture
    if (dc.target == DcTarget::Surface)
        ShowDrawn(dc.window, area);
}

ObjectRecord* FindObject(std::uint32_t id, ObjectKind kind)
{
    if (id == 0)
        return nullptr;
    std::uint32_t index = HandleIndex(id);
    if (index == 0 || index >= g_Objects.size()) {
        NoteStaleUse();
        return nullptr;
    }
    ObjectRecord& o = g_Objects[index];
    if (!o.live || o.kind != kind || o.generation != HandleGeneration(id)) {
        NoteStaleUse();
        return nullptr;
    }
    return &o;
}

ObjectRecord& NewObject(ObjectKind kind, std::uint32_t& id)
{
    std::uint32_t index;
    if (!g_FreeObjects.empty()) {
        index = g_FreeObjects.back();
        g_FreeObjects.pop_back();
    } else {
        index = std::uint32_t(g_Objects.size());
        g_Objects.emplace_back();
    }
    ObjectRecord& o = g_Objects[index];
    std::uint32_t generation = o.generation;
    o = ObjectRecord{};
    o.generation = generation;
    o.live = true;
    o.kind = kind;
    id = MakeHandleId(index, generation);
    return o;
}

std::deque<ObjectRecord>& AllObjects() { return g_Objects; }

QImage* TargetImage(ObjectRecord& dc, ObjectRecord** bitmap)
{
    if (bitmap)
        *bitmap = nullptr;
    switch (dc.target) {
    case DcTarget::Memory: {
        ObjectRecord* b = FindObject(dc.bitmap, ObjectKind::Bitmap);
        if (!b)
            return nullptr;
        if (bitmap)
            *bitmap = b;
        return &b->image;
    }
    case DcTarget::Surface: return SurfaceOf(dc.window);
    case DcTarget::ImagePage: return dc.page.isNull() ? nullptr : &dc.page;
    case DcTarget::Device: return nullptr;
    }
    return nullptr;
}

QPainter* OpenPainter(ObjectRecord& dc, QPainter& local)
{
    QPainter* p = nullptr;
    if (dc.target == DcTarget::Device) {
        if (!dc.devicePainter || !dc.sheetOpen)
            return nullptr;
        p = dc.devicePainter;
        p->save();
    } else {
        ObjectRecord* bmp = nullptr;
        QImage* img = TargetImage(dc, &bmp);
        if (img && IsMono(bmp)) {
            // Qt draws in colour on an RGB32 copy; ClosePainter makes it black and white again.
            bmp->painting = img->convertToFormat(QImage::Format_RGB32);
            img = &bmp->painting;
        }
        if (!img || !local.begin(img)) {
            if (bmp)
                bmp->painting = QImage();
            return nullptr;
        }
        p = &local;
    }
    p->setRenderHint(QPainter::Antialiasing, false);
    if (dc.clipped)
        p->setClipRect(dc.clip);
    return p;
}

void ClosePainter(ObjectRecord& dc, QPainter& local, const QRect& drawn)
{
    if (dc.target == DcTarget::Device) {
        if (dc.devicePainter)
            dc.devicePainter->restore();
        return;
    }
    local.end();
    ObjectRecord* bmp = nullptr;
    TargetImage(dc, &bmp);
    if (IsMono(bmp) && !bmp->painting.isNull())
        EndMonoPainting(*bmp);
    NoteDrawn(dc, bmp, drawn);
}

Dc NewSurfaceDc(Window w)
{
    Dc dc = NewDc(DcTarget::Surface);
    DcOf(dc)->window = w;
    return dc;
}

Dc NewDeviceDc(QPagedPaintDevice* device)
{
    if (!device)
        return {};
    Dc dc = NewDc(DcTarget::Device);
    ObjectRecord* o = DcOf(dc);
    o->device = device;
    FontSpec spec;
    spec.height = -(10 * device->logicalDpiX() + 36) / 72;   // 10 points at the device's resolution
    std::strcpy(spec.face, "Arial");
    o->fontId = MakeFont(spec).id;
    return dc;
}

Dc NewImagePageDc(int width, int height)
{
    if (width <= 0 || height <= 0 || width > BITMAP_MAX_SIDE || height > BITMAP_MAX_SIDE)
        return {};
    Dc dc = NewDc(DcTarget::ImagePage);
    ObjectRecord* o = DcOf(dc);
    o->page = QImage(width, height, QImage::Format_RGB32);
    o->page.fill(Qt::white);
    return dc;
}

void ResetObjects()
{
    for (ObjectRecord& o : g_Objects)
        if (o.live && o.kind == ObjectKind::Dc && o.devicePainter) {
            o.devicePainter->end();
            delete o.devicePainter;
        }
    g_Objects.clear();
    g_Objects.emplace_back();
    g_FreeObjects.clear();
    g_StockBitmap = 0;
    std::fill(std::begin(g_StockBrushes), std::end(g_StockBrushes), 0u);
    std::fill(std::begin(g_StockPens), std::end(g_StockPens), 0u);
    g_ShapeStamps.clear();
    ResetDefaultFont();
}

}  // namespace plat::qt

namespace plat {

using namespace plat::qt;

Dc MemoryDc() { return NewDc(DcTarget::Memory); }

void DeleteDc(Dc dc)
{
    ObjectRecord* o = DcOf(dc);
    if (!o)
        return;
    if (ObjectRecord* b = FindObject(o->bitmap, ObjectKind::Bitmap))
        b->selectedIn = 0;
    if (o->devicePainter) {
        o->devicePainter->end();
        delete o->devicePainter;
    }
    std::uint32_t generation = NextGeneration(o->generation);
    *o = ObjectRecord{};
    o->generation = generation;
    g_FreeObjects.push_back(HandleIndex(dc.id));
}

Brush NewBrush(Colour c)
{
    std::uint32_t id;
    ObjectRecord& o = NewObject(ObjectKind::Brush, id);
    o.colour = c;
    return Brush{id};
}

Pen NewPen(int width, Colour c)
{
    std::uint32_t id;
    ObjectRecord& o = NewObject(ObjectKind::Pen, id);
    o.colour = c;
    o.width = std::clamp(width, 1, 100);
    return Pen{id};
}

Brush StockBrush(StockBrushId id)
{
    MakeStock();
    return Brush{g_StockBrushes[int(id)]};
}

Pen StockPen(StockPenId id)
{
    MakeStock();
    return Pen{g_StockPens[int(id)]};
}

Brush Use(Dc dc, Brush b)
{
    ObjectRecord* o = DcOf(dc);
    if (!o || !FindObject(b.id, ObjectKind::Brush))
        return {};
    Brush old{o->brush};
    o->brush = b.id;
    return old;
}

Pen Use(Dc dc, Pen p)
{
    ObjectRecord* o = DcOf(dc);
    if (!o || !FindObject(p.id, ObjectKind::Pen))
        return {};
    Pen old{o->pen};
    o->pen = p.id;
    return old;
}

Font Use(Dc dc, Font f)
{
    ObjectRecord* o = DcOf(dc);
    if (!o)
        return {};
    Font old{o->fontId};
    if (FindObject(f.id, ObjectKind::Font))
        o->fontId = f.id;   // a null font leaves the current one
    return old;
}

Bitmap Use(Dc dc, Bitmap b)
{
    ObjectRecord* o = DcOf(dc);
    ObjectRecord* bmp = FindObject(b.id, ObjectKind::Bitmap);
    if (!o || !bmp || o->target != DcTarget::Memory)
        return {};
    if (bmp->selectedIn && bmp->selectedIn != dc.id && !bmp->stock && DcOf(Dc{bmp->selectedIn}))
        return {};   // one memory Dc at a time
    Bitmap old{o->bitmap};
    if (ObjectRecord* prev = FindObject(o->bitmap, ObjectKind::Bitmap))
        prev->selectedIn = 0;
    o->bitmap = b.id;
    if (!bmp->stock)
        bmp->selectedIn = dc.id;
    return old;
}

bool Delete(Brush b) { return DeleteObject(b.id, ObjectKind::Brush); }
bool Delete(Pen p) { return DeleteObject(p.id, ObjectKind::Pen); }
bool Delete(Font f) { return DeleteObject(f.id, ObjectKind::Font); }
bool Delete(Bitmap b) { return DeleteObject(b.id, ObjectKind::Bitmap); }
bool Delete(Palette p) { return DeleteObject(p.id, ObjectKind::Palette); }

Colour SetTextColour(Dc dc, Colour c)
{
    ObjectRecord* o = DcOf(dc);
    if (!o)
        return {};
    Colour old = o->textColour;
    o->textColour = c;
    return old;
}

Colour SetBackColour(Dc dc, Colour c)
{
    ObjectRecord* o = DcOf(dc);
    if (!o)
        return {};
    Colour old = o->backColour;
    o->backColour = c;
    return old;
}

BackMode SetBackMode(Dc dc, BackMode mode)
{
    ObjectRecord* o = DcOf(dc);
    if (!o)
        return BackMode::Opaque;
    BackMode old = o->backMode;
    o->backMode = mode;
    return old;
}

void SetClip(Dc dc, const Rect* r)
{
    ObjectRecord* o = DcOf(dc);
    if (!o)
        return;
    o->clipped = r != nullptr;
    o->clip = r ? ToQRect(*r) : QRect();
}

void Fill(Dc dc, Rect r, Brush b)
{
    ObjectRecord* o = DcOf(dc);
    ObjectRecord* brush = FindObject(b.id, ObjectKind::Brush);
    if (!o || !brush || brush->nullObject || IsEmpty(r))
        return;
    FillPixels(*o, ToQRect(r), brush->colour);
}

void DrawRect(Dc dc, Rect r)
{
    ObjectRecord* o = DcOf(dc);
    if (!o || IsEmpty(r))
        return;
    QRect q = ToQRect(r);
    if (!HasPen(*o)) {
        if (HasBrush(*o))
            FillPixels(*o, q.adjusted(0, 0, -1, -1), BrushOf(*o)->colour);
        return;
    }
    if (HasBrush(*o))
        FillPixels(*o, q.adjusted(1, 1, -1, -1), BrushOf(*o)->colour);
    // A pen of width w straddles the 1-px ring: w / 2 pixels outward, the rest inward.
    ObjectRecord* pen = PenOf(*o);
    int out = pen->width / 2, in = (pen->width + 1) / 2 - 1;
    QRect outer = q.adjusted(-out, -out, out, out);
    QRect inner = q.adjusted(1 + in, 1 + in, -1 - in, -1 - in);
    FillRing(*o, outer, inner, pen->colour);
}

void DrawRoundRect(Dc dc, Rect r, int cornerW, int cornerH)
{
    ObjectRecord* o = DcOf(dc);
    if (!o || IsEmpty(r))
        return;
    Shape shape;
    shape.kind = Shape::RoundRect;
    shape.width = Width(r);
    shape.height = Height(r);
    shape.cornerW = cornerW;
    shape.cornerH = cornerH;
    DrawShape(*o, shape, QPoint(r.left, r.top), QRect(0, 0, shape.width, shape.height));
}

void DrawEllipse(Dc dc, Rect r)
{
    ObjectRecord* o = DcOf(dc);
    if (!o || IsEmpty(r))
        return;
    Shape shape;
    shape.kind = Shape::Ellipse;
    shape.width = Width(r);
    shape.height = Height(r);
    DrawShape(*o, shape, QPoint(r.left, r.top), QRect(0, 0, shape.width, shape.height));
}

void DrawPolygon(Dc dc, const Point* points, int n)
{
    ObjectRecord* o = DcOf(dc);
    if (!o || !points || n < 2)
        return;
    Shape shape;
    shape.kind = Shape::Polygon;
    int left = points[0].x, top = points[0].y, right = left, bottom = top;
    for (int i = 1; i < n; ++i) {
        left = std::min(left, points[i].x);
        top = std::min(top, points[i].y);
        right = std::max(right, points[i].x);
        bottom = std::max(bottom, points[i].y);
    }
    for (int i = 0; i < n; ++i)
        shape.points.push_back({points[i].x - left, points[i].y - top});
    DrawShape(*o, shape, QPoint(left, top), QRect(0, 0, right - left + 1, bottom - top + 1));
}

void MovePen(Dc dc, Point p)
{
    if (ObjectRecord* o = DcOf(dc))
        o->penAt = p;
}

void DrawLineTo(Dc dc, Point to)
{
    ObjectRecord* o = DcOf(dc);
    if (!o)
        return;
    Point from = o->penAt;
    o->penAt = to;
    ObjectRecord* pen = PenOf(*o);
    if (!pen || pen->nullObject)
        return;
    // Bresenham, leaving out the end point; a wide pen stamps a square on each point.
    int w = pen->width, half = w / 2;
    int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    int err = dx + dy, x = from.x, y = from.y;
    QRect drawn;
    while (!(x == to.x && y == to.y)) {
        FillPixels(*o, QRect(x - half, y - half, w, w), pen->colour);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

Colour PixelAt(Dc dc, Point p)
{
    ObjectRecord* o = DcOf(dc);
    QImage* img = o ? TargetImage(*o) : nullptr;
    if (!img || !img->rect().contains(p.x, p.y))
        return {};
    QRgb v = img->pixel(p.x, p.y);
    return Rgb(qRed(v), qGreen(v), qBlue(v));
}

void SetPixelAt(Dc dc, Point p, Colour c)
{
    if (ObjectRecord* o = DcOf(dc))
        FillPixels(*o, QRect(p.x, p.y, 1, 1), c);
}

void Blit(Dc dst, Rect dstRect, Dc src, Point srcAt, Rop rop)
{
    BlitObjects(DcOf(dst), DcOf(src), dstRect, srcAt, rop);
}

void BlitMasked(Dc dst, Rect dstRect, Dc picture, Dc mask, Point srcAt)
{
    ObjectRecord* d = DcOf(dst);
    ObjectRecord* p = DcOf(picture);
    ObjectRecord* m = DcOf(mask);
    ObjectRecord *dBmp = nullptr, *pBmp = nullptr, *mBmp = nullptr;
    QImage* dImg = d ? TargetImage(*d, &dBmp) : nullptr;
    QImage* pImg = p ? TargetImage(*p, &pBmp) : nullptr;
    QImage* mImg = m ? TargetImage(*m, &mBmp) : nullptr;
    // One pass for a colour picture through a mono mask onto a colour picture, where both
    // steps change the same pixels; the two blits otherwise.
    QRect area, pictureArea, maskArea;
    bool onePass = dImg && pImg && mImg && !IsEmpty(dstRect) && !IsMono(dBmp) && !IsMono(pBmp) && IsMono(mBmp) &&
                   dImg != pImg && dImg != mImg;
    if (onePass) {
        area = BlitArea(*d, *dImg, ToQRect(dstRect), srcAt, *mImg, maskArea);
        onePass = area == BlitArea(*d, *dImg, ToQRect(dstRect), srcAt, *pImg, pictureArea);
    }
    if (!onePass) {
        BlitObjects(d, m, dstRect, srcAt, Rop::And);
        BlitObjects(d, p, dstRect, srcAt, Rop::Or);
        return;
    }
    if (area.isEmpty())
        return;
    // The And step leaves d & text where the mask is black and d & back where it is white.
    const std::uint32_t text = Pack(d->textColour), back = Pack(d->backColour);
    PixelRows drows(*dImg);
    ConstMonoRows mrows(*mImg);
    ConstPixelRows prows(*pImg);
    int n = area.width();
    for (int y = 0; y < area.height(); ++y) {
        std::uint32_t* drow = drows[area.top() + y] + area.left();
        const std::uint8_t* mrow = mrows[maskArea.top() + y] + maskArea.left();
        const std::uint32_t* prow = prows[pictureArea.top() + y] + pictureArea.left();
        // Without a branch or a table, so that the loop runs many pixels a step.
        for (int x = 0; x < n; ++x) {
            std::uint32_t white = 0u - std::uint32_t(mrow[x] != MONO_BLACK);
            drow[x] = (drow[x] & ((back & white) | (text & ~white))) | prow[x];
        }
    }
    NoteDrawn(*d, dBmp, area);
}

void StretchBlit(Dc dst, Rect dstRect, Dc src, Rect srcRect)
{
    ObjectRecord* d = DcOf(dst);
    ObjectRecord* s = DcOf(src);
    BlitEnds e;
    if (!FindEnds(d, s, dstRect, srcRect, e))
        return;
    ObjectRecord *sBmp = e.sBmp, *dBmp = e.dBmp;
    QImage *sImg = e.sImg, *dImg = e.dImg;
    QRect dq = ToQRect(dstRect), sq = ToQRect(srcRect);
    if (!dImg) {
        DrawOnPage(*d, e, dq, sq, true);
        return;
    }
    QImage source = sImg->copy(sq);   // the source first: the two areas may overlap
    Conversion conv = ConversionFor(*d, *s);
    QRect allowed = Allowed(*d, *dImg);
    int dw = dq.width(), dh = dq.height(), sw = sq.width(), sh = sq.height();
    bool dMono = IsMono(dBmp), sMono = IsMono(sBmp);
    PixelRows drows(*dImg);
    MonoRows dmono(*dImg);
    ConstPixelRows srows(source);
    ConstMonoRows smono(source);
    for (int y = 0; y < dh; ++y) {
        int ty = dq.top() + y;
        if (ty < allowed.top() || ty > allowed.bottom())
            continue;
        int sy = int(std::int64_t(y) * sh / dh);
        for (int x = 0; x < dw; ++x) {
            int tx = dq.left() + x;
            if (tx < allowed.left() || tx > allowed.right())
                continue;
            int sx = int(std::int64_t(x) * sw / dw);
            // Pixels of the source rectangle that lie outside the picture stay as they are.
            if (sq.left() + sx >= sImg->width() || sq.top() + sy >= sImg->height() || sq.left() + sx < 0 ||
                sq.top() + sy < 0)
                continue;
            if (dMono)
                dmono[ty][tx] = sMono ? smono[sy][sx] : MonoFromColour(conv, srows[sy][sx]);
            else if (sMono)
                drows[ty][tx] = Combine(Rop::Copy, drows[ty][tx], ColourFromMono(conv, smono[sy][sx]));
            else
                drows[ty][tx] = Combine(Rop::Copy, drows[ty][tx], srows[sy][sx]);
        }
    }
    NoteDrawn(*d, dBmp, dq.intersected(allowed));
}

Size DeviceSize(Dc dc)
{
    ObjectRecord* o = DcOf(dc);
    if (!o)
        return {};
    if (o->target == DcTarget::Device && o->device) {
        QRect r = o->device->pageLayout().paintRectPixels(o->device->logicalDpiX());
        return {r.width(), r.height()};
    }
    QImage* img = TargetImage(*o);
    return img ? Size{img->width(), img->height()} : Size{};
}

bool StartDocument(Dc dc, Bytes name)
{
    ObjectRecord* o = DcOf(dc);
    if (!o)
        return false;
    if (o->target == DcTarget::ImagePage)
        return true;
    if (o->target != DcTarget::Device || !o->device || o->devicePainter)
        return false;
    (void)name;
    o->devicePainter = new QPainter();
    if (!o->devicePainter->begin(o->device)) {
        delete o->devicePainter;
        o->devicePainter = nullptr;
        return false;
    }
    o->sheetOpen = false;
    return true;
}

bool StartSheet(Dc dc)
{
    ObjectRecord* o = DcOf(dc);
    if (!o)
        return false;
    if (o->target == DcTarget::ImagePage) {
        o->page.fill(Qt::white);
        o->sheetOpen = true;
        return true;
    }
    if (!o->devicePainter)
        return false;
    // QPainter::begin opened the first page; every further sheet asks for a new one.
    if (o->pageNumber > 0 && !o->device->newPage())
        return false;
    o->sheetOpen = true;
    return true;
}

bool EndSheet(Dc dc)
{
    ObjectRecord* o = DcOf(dc);
    if (!o || !o->sheetOpen)
        return false;
    o->sheetOpen = false;
    ++o->pageNumber;
    if (o->target == DcTarget::ImagePage)
        RecordPrintedPage(o->page);
    return true;
}

bool EndDocument(Dc dc)
{
    ObjectRecord* o = DcOf(dc);
    if (!o)
        return false;
    if (o->target == DcTarget::ImagePage)
        return true;
    if (!o->devicePainter)
        return false;
    bool ok = o->devicePainter->end();
    delete o->devicePainter;
    o->devicePainter = nullptr;
    return ok;
}

void AbandonDocument(Dc dc)
{
    ObjectRecord* o = DcOf(dc);
    if (!o || !o->devicePainter)
        return;
    o->devicePainter->end();
    delete o->devicePainter;
    o->devicePainter = nullptr;
    o->sheetOpen = false;
}

}  // namespace plat
