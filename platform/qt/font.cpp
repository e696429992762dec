// Fonts and text. A font asks for an installed face by its own family name (never through a
// fontconfig alias), in pixels, without font merging or kerning, and keeps an integer advance for
// each of the 256 bytes: measuring is a table walk, and drawing places each glyph at the running
// sum of those advances, so a string ends exactly where it was measured to end.

#include "platform/font.h"

#include "platform/qt/internal.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat::qt {

namespace {

struct FaceMapping { const char* requested; const char* family; };

// The metric-compatible faces where they exist; DejaVu where Debian has none.
constexpr FaceMapping FACES[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Verdana", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"MS Sans Serif", "DejaVu Sans"},
    {"Georgia", "DejaVu Serif"},
    {"Symbol", "DejaVu Sans"},
};
constexpr const char* DEFAULT_FAMILY = "Liberation Sans";
constexpr int DEFAULT_CELL = 16;       // a template of height 0
constexpr int BOLD_FROM = 600;         // 600-900 take the bold face, never a synthetic one

// The Symbol bytes of the four suits, as the program's suit glyph table holds them.
constexpr unsigned char SYMBOL_CLUB = 0xA7, SYMBOL_DIAMOND = 0xA8, SYMBOL_HEART = 0xA9, SYMBOL_SPADE = 0xAA;
// The suits drawn for the Symbol face are lifted by this many pixels per 16 px of font height,
// so they sit on the line of the text beside them as the Windows face's did.
constexpr int SYMBOL_LIFT_PER_16PX = 0;

std::uint32_t g_DefaultFont = 0;

const char* FamilyFor(const char* face)
{
    for (const FaceMapping& m : FACES)
        if (QString::fromLatin1(face).compare(QString::fromLatin1(m.requested), Qt::CaseInsensitive) == 0)
            return m.family;
    return DEFAULT_FAMILY;
}

bool IsSymbolFace(const char* face)
{
    return QString::fromLatin1(face).compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0;
}

// A positive template height is the cell (ascent + descent): the pixel size is scaled from the
// face's design metrics, then lowered until the cell fits.
int PixelSizeForCell(QFont font, int cell)
{
    QRawFont raw = QRawFont::fromFont(font);
    int size = cell;
    if (raw.isValid() && raw.unitsPerEm() > 0) {
        QFont probe = font;
        probe.setPixelSize(int(raw.unitsPerEm()));
        QRawFont design = QRawFont::fromFont(probe);
        double units = design.ascent() + design.descent();
        if (units > 0)
            size = int(cell * raw.unitsPerEm() / units + 0.5);
    }
    while (size > 1) {
        font.setPixelSize(size);
        QFontMetrics fm(font);
        if (fm.ascent() + fm.descent() <= cell)
            break;
        --size;
    }
    return std::max(1, size);
}

char16_t CharacterOf(unsigned char byte, const FontData& fd)
{
    if (fd.symbol) {
        switch (byte) {
        case SYMBOL_CLUB: return u'\u2663';
        case SYMBOL_DIAMOND: return u'\u2666';
        case SYMBOL_HEART: return u'\u2665';
        case SYMBOL_SPADE: return u'\u2660';
        default: break;
        }
        return DecodeByte(byte, CodePage::Cp1252);
    }
    return DecodeByte(byte, fd.codePage);
}

void WarnIfSubstituted(const QFont& font, const char* family)
{
    static bool warned = false;
    QFontInfo info(font);
    if (!warned && info.family() != QString::fromLatin1(family)) {
        warned = true;
        std::fprintf(stderr, "tenace: the font \"%s\" is missing; \"%s\" is used instead\n", family,
                     info.family().toUtf8().constData());
        NoteFault(std::string("font substituted: ") + family);
    }
}

std::shared_ptr<FontData> BuildFont(const FontSpec& spec)
{
    char face[FONT_FACE_SIZE + 1] = {};
    std::memcpy(face, spec.face, FONT_FACE_SIZE);
    const char* family = FamilyFor(face);
    static std::uint64_t s_Serial = 0;
    auto fd = std::make_shared<FontData>();
    fd->serial = ++s_Serial;
    fd->symbol = IsSymbolFace(face);
    fd->codePage = CodePageOfCharset(spec.charset);
    QFont font{QString::fromLatin1(family)};
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoSubpixelAntialias));
    font.setKerning(false);
    int weight = spec.weight == 0 ? 400 : spec.weight;
    font.setWeight(weight >= BOLD_FROM ? QFont::Bold : QFont::Normal);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    int pixels;
    if (spec.height < 0)
        pixels = -spec.height;
    else
        pixels = PixelSizeForCell(font, spec.height > 0 ? spec.height : DEFAULT_CELL);
    font.setPixelSize(std::clamp(pixels, 1, 2000));
    WarnIfSubstituted(font, family);
    fd->font = font;
    QFontMetrics fm(font);
    fd->ascent = fm.ascent();
    fd->descent = fm.descent();
    fd->internalLeading = std::max(0, fd->ascent + fd->descent - font.pixelSize());
    fd->averageWidth = fm.averageCharWidth();
    fd->underlineAt = fm.underlinePos();
    fd->strikeOutAt = fm.strikeOutPos();
    fd->lineWidth = std::max(1, fm.lineWidth());
    fd->raw = QRawFont::fromFont(font);
    fd->metrics.emplace(fm);
    for (int b = 0; b < 256; ++b)
        fd->character[b] = CharacterOf(static_cast<unsigned char>(b), *fd);
    fd->known[0] = true;   // the nul byte has no width and no glyph
    return fd;
}

void Learn(const FontData& fd, unsigned char b)
{
    char16_t ch = fd.character[b];
    fd.advance[b] = fd.metrics->horizontalAdvance(QChar(ch));
    if (b >= 0x20 && ch != u' ' && fd.raw.isValid()) {
        QList<quint32> glyphs = fd.raw.glyphIndexesForString(QString(QChar(ch)));
        fd.glyph[b] = glyphs.isEmpty() ? 0 : glyphs.front();
    }
    fd.known[b] = true;
}

// The width of text; every byte of it is known afterwards.
int Advance(const FontData& fd, Bytes text)
{
    int width = 0;
    for (char c : text) {
        auto b = static_cast<unsigned char>(c);
        if (!fd.known[b])
            Learn(fd, b);
        width += fd.advance[b];
    }
    return width;
}

int SymbolLift(const FontData& fd)
{
    return fd.symbol ? (fd.font.pixelSize() * SYMBOL_LIFT_PER_16PX + 8) / 16 : 0;
}

// Paints a run from the top of its cell at integer glyph positions. underlineAt marks one byte
// (the "&x" of a box text) to underline, -1 for none; back fills the cell first when given.
void PaintRun(QPainter& p, const FontData& fd, Point at, Bytes text, int underlineAt, const QColor* back,
              const QColor& ink)
{
    int width = Advance(fd, text);
    int height = fd.ascent + fd.descent;
    if (back && width > 0)
        p.fillRect(QRect(at.x, at.y, width, height), *back);
    p.setPen(ink);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // One glyph run with every glyph at the running sum of the integer advances.
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(qsizetype(text.size()));
    positions.reserve(qsizetype(text.size()));
    int x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        if (fd.glyph[b]) {
            glyphs.push_back(fd.glyph[b]);
            positions.push_back(QPointF(x, 0));
        }
        if (int(i) == underlineAt)
            p.fillRect(QRect(at.x + x, at.y + fd.ascent + 1, fd.advance[b], 1), ink);
        x += fd.advance[b];
    }
    int baseline = at.y + fd.ascent - SymbolLift(fd);
    if (!glyphs.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(fd.raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        p.drawGlyphRun(QPointF(at.x, baseline), run);
    }
    if (fd.font.underline())
        p.fillRect(QRect(at.x, baseline + fd.underlineAt, width, fd.lineWidth), ink);
    if (fd.font.strikeOut())
        p.fillRect(QRect(at.x, baseline - fd.strikeOutAt, width, fd.lineWidth), ink);
}

// ---- drawn runs. The table and the panels draw the same few dozen runs at every repaint, each
// on a plain ground: a run drawn on ground of one colour is kept as its pixels and copied the
// next time it stands on that colour. Where the ground is not plain, Qt draws it again.

// The pixels a run may change, relative to its cell's top-left corner: those it changes on
// black and on white ground together.
struct DrawnRun {
    std::array<QRgb, 3> colours;   // ink, back and ground
    std::vector<QRgb> pixels;      // the box's
};
struct RunFootprint {
    QRect box;
    std::vector<DrawnRun> drawn;   // a run is seen in one or two colourings
};

constexpr std::size_t RUN_PIXELS_KEPT = 2u << 20;   // 8 MB of drawn runs at most
std::unordered_map<std::string, RunFootprint> g_Runs;
std::size_t g_RunPixels = 0;

// The run's name in the cache, in a string kept for it: the lookups of a repaint allocate nothing.
const std::string& RunKey(const FontData& fd, Bytes text, int underlineAt, bool opaque)
{
    static std::string key;
    key.clear();
    key.append(reinterpret_cast<const char*>(&fd.serial), sizeof fd.serial);
    key.append(reinterpret_cast<const char*>(&underlineAt), sizeof underlineAt);
    key.push_back(opaque ? 1 : 0);
    key.append(text.data(), text.size());
    return key;
}

// A scratch picture of the run's cell with room for what its glyphs reach beyond it.
QImage PaintOnGround(const FontData& fd, Bytes text, int underlineAt, const QColor* back, const QColor& ink,
                     QRgb ground, QPoint& cellAt)
{
    int height = fd.ascent + fd.descent;
    int margin = height + 2;
    QImage scratch(Advance(fd, text) + 2 * margin, height + 2 * margin, QImage::Format_RGB32);
    scratch.fill(ground);
    cellAt = QPoint(margin, margin);
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing, false);
    PaintRun(p, fd, {margin, margin}, text, underlineAt, back, ink);
    return scratch;
}

RunFootprint MakeFootprint(const FontData& fd, Bytes text, int underlineAt, bool opaque)
{
    QPoint cellAt;
    QRect box;
    for (QRgb ground : {0xFF000000u, 0xFFFFFFFFu}) {
        QColor ink = QColor::fromRgb(ground ^ 0xFFFFFFu);
        QImage scratch = PaintOnGround(fd, text, underlineAt, opaque ? &ink : nullptr, ink, ground, cellAt);
        ConstPixelRows rows(scratch);
        for (int y = 0; y < scratch.height(); ++y)
            for (int x = 0; x < scratch.width(); ++x)
                if (rows[y][x] != ground)
                    box |= QRect(x, y, 1, 1);
    }
    RunFootprint f;
    f.box = box.translated(-cellAt);
    return f;
}

// The pixels of area, all one colour: that colour, or nothing.
std::optional<QRgb> PlainGround(const QImage& img, QRect area)
{
    ConstPixelRows rows(img);
    QRgb first = rows[area.top()][area.left()];
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const std::uint32_t* row = rows[y];
        for (int x = area.left(); x <= area.right(); ++x)
            if (row[x] != first)
                return std::nullopt;
    }
    return first;
}

// Draws the run from its kept pixels when its ground is plain: true when it did (or when
// nothing of it can show), false when Qt must draw it.
bool DrawKeptRun(ObjectRecord& dc, const FontData& fd, Point at, Bytes text, int underlineAt)
{
    ObjectRecord* bmp = nullptr;
    QImage* img = TargetImage(dc, &bmp);
    if (!img || (bmp && bmp->mono))
        return false;
    bool opaque = dc.backMode == BackMode::Opaque;
    const std::string& key = RunKey(fd, text, underlineAt, opaque);
    auto found = g_Runs.find(key);
    if (found == g_Runs.end()) {
        if (g_RunPixels > RUN_PIXELS_KEPT) {
            g_Runs.clear();
            g_RunPixels = 0;
        }
        found = g_Runs.emplace(key, MakeFootprint(fd, text, underlineAt, opaque)).first;
    }
    RunFootprint& f = found->second;
    QRect box = f.box.translated(at.x, at.y);
    QRect area = box.intersected(Allowed(dc, *img));
    if (area.isEmpty())
        return true;
    std::optional<QRgb> ground = PlainGround(*img, area);
    if (!ground)
        return false;
    QColor ink(dc.textColour.r, dc.textColour.g, dc.textColour.b);
    QColor back(dc.backColour.r, dc.backColour.g, dc.backColour.b);
    const std::array<QRgb, 3> colours = {ink.rgb(), back.rgb(), *ground};
    auto kept = std::find_if(f.drawn.begin(), f.drawn.end(), [&](const DrawnRun& d) { return d.colours == colours; });
    if (kept == f.drawn.end()) {
        QPoint cellAt;
        QImage scratch = PaintOnGround(fd, text, underlineAt, opaque ? &back : nullptr, ink, *ground, cellAt);
        std::vector<QRgb> pixels;
        pixels.reserve(std::size_t(f.box.width()) * std::size_t(f.box.height()));
        ConstPixelRows rows(scratch);
        QRect from = f.box.translated(cellAt);
        for (int y = from.top(); y <= from.bottom(); ++y)
            pixels.insert(pixels.end(), rows[y] + from.left(), rows[y] + from.right() + 1);
        g_RunPixels += pixels.size();
        f.drawn.push_back({colours, std::move(pixels)});
        kept = f.drawn.end() - 1;
    }
    PixelRows rows(*img);
    const std::vector<QRgb>& pixels = kept->pixels;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* from = pixels.data() + std::size_t(y - box.top()) * std::size_t(box.width()) + (area.left() - box.left());
        std::memcpy(rows[y] + area.left(), from, std::size_t(area.width()) * sizeof(QRgb));
    }
    NoteDrawn(dc, bmp, area);
    return true;
}

// Draws text from the top of its cell at integer glyph positions. underlineAt marks one byte
// (the "&x" of a box text) to underline, -1 for none.
void DrawRun(ObjectRecord& dc, FontData& fd, Point at, Bytes text, int underlineAt)
{
    if (DrawKeptRun(dc, fd, at, text, underlineAt))
        return;
    int width = Advance(fd, text);
    int height = fd.ascent + fd.descent;
    QRect cell(at.x, at.y, width, height);
    QPainter local;
    QPainter* p = OpenPainter(dc, local);
    if (!p)
        return;
    QColor back(dc.backColour.r, dc.backColour.g, dc.backColour.b);
    QColor ink(dc.textColour.r, dc.textColour.g, dc.textColour.b);
    PaintRun(*p, fd, at, text, underlineAt, dc.backMode == BackMode::Opaque ? &back : nullptr, ink);
    ClosePainter(dc, local, cell.adjusted(-2, -2, 2, 2));
}

struct BoxLine { std::string text; int underlineAt = -1; int width = 0; };

// Removes the "&" prefixes: "&&" is "&", "&x" marks x.
std::string StripPrefixes(Bytes text, int& marked)
{
    std::string out;
    marked = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && marked < 0)
                marked = int(out.size());
        }
        out.push_back(text[i]);
    }
    return out;
}

// Splits at line ends and, with word break, at the blank before a word that would not fit; a
// word wider than the box stays whole on its own line, and the blanks at a break are dropped.
std::vector<BoxLine> BreakLines(const FontData& fd, const std::string& text, int marked, int boxWidth,
                                bool wordBreak, bool singleLine)
{
    std::vector<BoxLine> lines;
    std::vector<std::pair<std::size_t, std::size_t>> paragraphs;
    if (singleLine) {
        paragraphs.push_back({0, text.size()});
    } else {
        std::size_t start = 0;
        for (std::size_t i = 0; i <= text.size(); ++i)
            if (i == text.size() || text[i] == '\n') {
                std::size_t end = (i > start && text[i - 1] == '\r') ? i - 1 : i;
                paragraphs.push_back({start, end});
                start = i + 1;
            }
    }
    for (auto [start, end] : paragraphs) {
        if (!wordBreak) {
            lines.push_back({text.substr(start, end - start), -1, 0});
            if (marked >= int(start) && marked < int(end))
                lines.back().underlineAt = marked - int(start);
            continue;
        }
        std::size_t lineStart = start, i = start;
        std::size_t lastFitEnd = start;   // end of the last word that fitted
        bool any = false;
        while (i <= end) {
            // The next word is [wordStart, wordEnd).
            std::size_t wordStart = i;
            while (wordStart < end && text[wordStart] == ' ')
                ++wordStart;
            std::size_t wordEnd = wordStart;
            while (wordEnd < end && text[wordEnd] != ' ')
                ++wordEnd;
            if (wordStart >= end)
                break;
            int widthWith = Advance(fd, Bytes(text).substr(lineStart, wordEnd - lineStart));
            if (any && widthWith > boxWidth) {
                lines.push_back({text.substr(lineStart, lastFitEnd - lineStart), -1, 0});
                if (marked >= int(lineStart) && marked < int(lastFitEnd))
                    lines.back().underlineAt = marked - int(lineStart);
                lineStart = wordStart;
            }
            any = true;
            lastFitEnd = wordEnd;
            i = wordEnd;
        }
        lines.push_back({text.substr(lineStart, lastFitEnd - lineStart), -1, 0});
        if (marked >= int(lineStart) && marked < int(lastFitEnd))
            lines.back().underlineAt = marked - int(lineStart);
    }
    for (BoxLine& l : lines)
        l.width = Advance(fd, l.text);
    return lines;
}

}  // namespace

const QFont* QFontOf(Font f)
{
    ObjectRecord* o = FindObject(f.id, ObjectKind::Font);
    return o && o->font ? &o->font->font : nullptr;
}

FontData* FontOfDc(ObjectRecord& dc)
{
    ObjectRecord* o = FindObject(dc.fontId, ObjectKind::Font);
    if (!o)
        o = FindObject(DefaultFont().id, ObjectKind::Font);
    return o ? o->font.get() : nullptr;
}

Font DefaultFont()
{
    if (!FindObject(g_DefaultFont, ObjectKind::Font)) {
        FontSpec spec;
        spec.height = DEFAULT_CELL;
        std::strcpy(spec.face, "Arial");
        g_DefaultFont = MakeFont(spec).id;
        if (ObjectRecord* o = FindObject(g_DefaultFont, ObjectKind::Font))
            o->stock = true;
    }
    return Font{g_DefaultFont};
}

void ResetDefaultFont()
{
    g_DefaultFont = 0;
    g_Runs.clear();
    g_RunPixels = 0;
}

}  // namespace plat::qt

namespace plat {

using namespace plat::qt;

Font MakeFont(const FontSpec& spec)
{
    std::uint32_t id;
    auto data = BuildFont(spec);
    ObjectRecord& o = NewObject(ObjectKind::Font, id);
    o.font = data;
    return Font{id};
}

void TextAt(Dc dc, Point topLeft, Bytes text)
{
    ObjectRecord* o = FindObject(dc.id, ObjectKind::Dc);
    FontData* fd = o ? FontOfDc(*o) : nullptr;
    if (fd && !text.empty())
        DrawRun(*o, *fd, topLeft, text, -1);
}

Size TextSize(Dc dc, Bytes text)
{
    ObjectRecord* o = FindObject(dc.id, ObjectKind::Dc);
    FontData* fd = o ? FontOfDc(*o) : nullptr;
    if (!fd)
        return {};
    return {Advance(*fd, text), fd->ascent + fd->descent};
}

TextMetrics Metrics(Dc dc)
{
    ObjectRecord* o = FindObject(dc.id, ObjectKind::Dc);
    FontData* fd = o ? FontOfDc(*o) : nullptr;
    if (!fd)
        return {};
    return {fd->ascent + fd->descent, fd->ascent, fd->descent, fd->internalLeading, fd->averageWidth};
}

int TextInBox(Dc dc, Bytes text, Rect& box, unsigned flags)
{
    ObjectRecord* o = FindObject(dc.id, ObjectKind::Dc);
    FontData* fd = o ? FontOfDc(*o) : nullptr;
    if (!fd)
        return 0;
    int marked = -1;
    std::string plain = (flags & TEXT_NO_PREFIX) ? std::string(text) : StripPrefixes(text, marked);
    bool single = flags & TEXT_SINGLE_LINE;
    bool wordBreak = (flags & TEXT_WORD_BREAK) && !single;
    std::vector<BoxLine> lines = BreakLines(*fd, plain, marked, Width(box), wordBreak, single);
    int lineHeight = fd->ascent + fd->descent;
    int height = lineHeight * int(lines.size());
    if (flags & TEXT_MEASURE) {
        int widest = 0;
        for (const BoxLine& l : lines)
            widest = std::max(widest, l.width);
        box.bottom = box.top + height;
        if (!wordBreak)
            box.right = box.left + widest;
        return height;
    }
    int y = box.top;
    if (single && (flags & TEXT_VCENTRE))
        y = box.top + (Height(box) - lineHeight) / 2;
    else if (single && (flags & TEXT_BOTTOM))
        y = box.bottom - lineHeight;
    bool wasClipped = o->clipped;
    QRect oldClip = o->clip;
    QRect boxRect(box.left, box.top, Width(box), Height(box));
    o->clip = wasClipped ? oldClip.intersected(boxRect) : boxRect;
    o->clipped = true;
    for (const BoxLine& l : lines) {
        int x = box.left;
        if (flags & TEXT_CENTRE)
            x = box.left + (Width(box) - l.width) / 2;
        else if (flags & TEXT_RIGHT)
            x = box.right - l.width;
        if (!l.text.empty())
            DrawRun(*o, *fd, {x, y}, l.text, l.underlineAt);
        y += lineHeight;
    }
    o->clipped = wasClipped;
    o->clip = oldClip;
    return height;
}

}  // namespace plat
