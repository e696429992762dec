// Bitmaps. Colour pictures are exact RGB32; monochrome ones are 8-bit greys holding black (0)
// and white (255) only, a quarter of the memory; 1-, 4- and 8-bit ones keep their indices and colour table beside the RGB32 copy that is
// drawn, rebuilt whenever the bits or the table change. BMP files are checked against their own
// header before Qt decodes them, so a damaged or oversized file gives a null bitmap.

#include "platform/bitmap.h"

#include "platform/files.h"
#include "platform/qt/internal.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstring>

namespace plat::qt {

namespace {

// The BMP layout: a 14-byte file header, then the info header.
constexpr std::size_t BMP_FILE_HEADER = 14;
constexpr std::size_t BMP_CORE_HEADER = 12;     // the old header with 16-bit sizes
constexpr std::size_t BMP_INFO_HEADER = 40;
constexpr std::uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3;
// The folders of built-in pictures: hand-made ones and the ones the build draws.
constexpr const char* RESOURCE_FOLDERS[] = {":/resources/bitmaps", ":/bitmaps"};

std::uint32_t Read16(const std::uint8_t* p) { return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8); }
std::uint32_t Read32(const std::uint8_t* p) { return Read16(p) | (Read16(p + 2) << 16); }

struct BmpHeader {
    int width = 0, height = 0, bitsPerPixel = 0, colours = 0;
    bool topDown = false;
    std::uint32_t infoSize = 0, offBits = 0, compression = 0;
};

// Checks what the header promises against the bytes there are. False for anything damaged.
bool CheckHeader(std::span<const std::uint8_t> data, BmpHeader& h)
{
    if (data.size() < BMP_FILE_HEADER + BMP_CORE_HEADER || data[0] != 'B' || data[1] != 'M')
        return false;
    std::uint32_t offBits = Read32(&data[10]);
    std::uint32_t infoSize = Read32(&data[14]);
    if (infoSize < BMP_CORE_HEADER || BMP_FILE_HEADER + infoSize > data.size())
        return false;
    std::int64_t width, height;
    std::uint32_t planes, compression = BI_RGB, used = 0;
    if (infoSize == BMP_CORE_HEADER) {
        width = Read16(&data[18]);
        height = std::int16_t(Read16(&data[20]));
        planes = Read16(&data[22]);
        h.bitsPerPixel = int(Read16(&data[24]));
    } else {
        if (infoSize < BMP_INFO_HEADER)
            return false;
        width = std::int32_t(Read32(&data[18]));
        height = std::int32_t(Read32(&data[22]));
        planes = Read16(&data[26]);
        h.bitsPerPixel = int(Read16(&data[28]));
        compression = Read32(&data[30]);
        used = Read32(&data[46]);
    }
    h.topDown = height < 0;
    if (height < 0)
        height = -height;
    h.infoSize = infoSize;
    h.offBits = offBits;
    h.compression = compression;
    if (planes != 1 || width <= 0 || height <= 0 || width > BITMAP_MAX_SIDE || height > BITMAP_MAX_SIDE)
        return false;
    int bpp = h.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    if (bpp <= 8) {
        std::uint32_t max = 1u << bpp;
        if (used > max)
            return false;
        h.colours = int(used ? used : max);
    }
    if (offBits > data.size() || offBits < BMP_FILE_HEADER + infoSize)
        return false;
    if (compression == BI_RGB || compression == BI_BITFIELDS) {
        std::uint64_t row = ((std::uint64_t(width) * std::uint64_t(bpp) + 31) / 32) * 4;
        if (offBits + row * std::uint64_t(height) > data.size())
            return false;
    } else if (!((compression == BI_RLE8 && bpp == 8) || (compression == BI_RLE4 && bpp == 4))) {
        return false;
    }
    h.width = int(width);
    h.height = int(height);
    return true;
}

Bitmap AddBitmap(QImage image, QImage indexed, std::vector<Colour> table, int bpp, bool mono);

// The bytes of picture row y (the top one first) of an uncompressed file CheckHeader passed.
const std::uint8_t* FileRow(std::span<const std::uint8_t> data, const BmpHeader& h, int y)
{
    std::size_t row = ((std::size_t(h.width) * std::size_t(h.bitsPerPixel) + 31) / 32) * 4;
    return data.data() + h.offBits + row * std::size_t(h.topDown ? y : h.height - 1 - y);
}

// Uncompressed 1-, 4- and 8-bit pixels read as they are: Qt's reader reorders a 1-bit file's
// colour table, and the decks rely on indices and table staying the file's own.
Bitmap DecodeIndexed(std::span<const std::uint8_t> data, const BmpHeader& h)
{
    std::vector<Colour> table(std::size_t(h.colours));
    std::size_t tableAt = BMP_FILE_HEADER + h.infoSize;
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::size_t at = tableAt + i * 4;
        if (at + 3 > h.offBits)
            break;   // a short table: the rest stays black
        table[i] = Rgb(data[at + 2], data[at + 1], data[at]);
    }
    QImage indexed(h.width, h.height, QImage::Format_Indexed8);
    indexed.setColorTable(QList<QRgb>(256, qRgb(0, 0, 0)));
    int perByte = 8 / h.bitsPerPixel, mask = (1 << h.bitsPerPixel) - 1;
    for (int y = 0; y < h.height; ++y) {
        const std::uint8_t* src = FileRow(data, h, y);
        std::uint8_t* dst = indexed.scanLine(y);
        for (int x = 0; x < h.width; ++x) {
            int shift = 8 - h.bitsPerPixel * (x % perByte + 1);
            dst[x] = std::uint8_t((src[x / perByte] >> shift) & mask);
        }
    }
    return AddBitmap({}, indexed, table, h.bitsPerPixel, false);
}

// Uncompressed 24-bit pixels, the pictures of books and lessons: read straight into the RGB32
// image, about ten times faster than through Qt's reader and its conversion.
Bitmap DecodeTrueColour(std::span<const std::uint8_t> data, const BmpHeader& h)
{
    QImage image(h.width, h.height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < h.height; ++y) {
        const std::uint8_t* src = FileRow(data, h, y);
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < h.width; ++x, src += 3)
            dst[x] = qRgb(src[2], src[1], src[0]);
    }
    return AddBitmap(std::move(image), {}, {}, 24, false);
}

std::vector<Colour> FromQtTable(const QList<QRgb>& table, int count)
{
    std::vector<Colour> out(std::size_t(std::max(0, count)));
    for (int i = 0; i < count && i < table.size(); ++i)
        out[std::size_t(i)] = Rgb(qRed(table[i]), qGreen(table[i]), qBlue(table[i]));
    return out;
}

QList<QRgb> ToQtTable(const std::vector<Colour>& table)
{
    QList<QRgb> out;
    out.reserve(qsizetype(table.size()));
    for (Colour c : table)
        out.push_back(qRgb(c.r, c.g, c.b));
    return out;
}

void RebuildFromIndices(ObjectRecord& b)
{
    if (b.indexed.isNull())
        return;
    QList<QRgb> table = ToQtTable(b.table);
    while (table.size() < 256)
        table.push_back(qRgb(0, 0, 0));   // indices past the table draw black
    b.indexed.setColorTable(table);
    b.image = b.indexed.convertToFormat(QImage::Format_RGB32);
}

Bitmap AddBitmap(QImage image, QImage indexed, std::vector<Colour> table, int bpp, bool mono)
{
    std::uint32_t id;
    ObjectRecord& o = NewObject(ObjectKind::Bitmap, id);
    o.image = std::move(image);
    o.indexed = std::move(indexed);
    o.table = std::move(table);
    o.bitsPerPixel = bpp;
    o.mono = mono;
    if (!o.indexed.isNull())
        RebuildFromIndices(o);
    return Bitmap{id};
}

bool SizeAllowed(int w, int h) { return w > 0 && h > 0 && w <= BITMAP_MAX_SIDE && h <= BITMAP_MAX_SIDE; }

QString FindResource(const QString& file)
{
    for (const char* folder : RESOURCE_FOLDERS) {
        QDir dir(QString::fromLatin1(folder));
        // The name as written is nearly always the file's: one look-up, not a listing.
        if (QFileInfo(dir.filePath(file)).isFile())
            return dir.filePath(file);
        const QStringList entries = dir.entryList(QDir::Files);
        for (const QString& entry : entries)
            if (entry.compare(file, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
    }
    return {};
}

}  // namespace

const QImage* ImageOf(Bitmap b)
{
    ObjectRecord* o = FindObject(b.id, ObjectKind::Bitmap);
    return o ? &o->image : nullptr;
}

}  // namespace plat::qt

namespace plat {

using namespace plat::qt;

Bitmap NewBitmap(int w, int h)
{
    if (!SizeAllowed(w, h))
        return {};
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    return AddBitmap(img, {}, {}, 32, false);
}

Bitmap NewMonoBitmap(int w, int h)
{
    if (!SizeAllowed(w, h))
        return {};
    QImage img(w, h, QImage::Format_Grayscale8);
    img.fill(0);
    return AddBitmap(img, {}, {}, 1, true);
}

Bitmap NewDib(int w, int h, int bitsPerPixel, std::span<const Colour> colours)
{
    if (!SizeAllowed(w, h))
        return {};
    if (bitsPerPixel == 24 || bitsPerPixel == 32)
        return NewBitmap(w, h);
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)
        return {};
    std::vector<Colour> table(std::size_t(1) << bitsPerPixel);
    for (std::size_t i = 0; i < table.size() && i < colours.size(); ++i)
        table[i] = colours[i];
    // The colour table comes first: an indexed image without one cannot be written to.
    QImage indexed(w, h, QImage::Format_Indexed8);
    indexed.setColorTable(ToQtTable(table));
    indexed.fill(0);
    return AddBitmap({}, indexed, table, bitsPerPixel, false);
}

Bitmap LoadBitmapBytes(std::span<const std::uint8_t> bytes)
{
    BmpHeader h;
    if (bytes.size() > BITMAP_MAX_FILE || !CheckHeader(bytes, h))
        return {};
    if (h.bitsPerPixel <= 8 && h.compression == BI_RGB && h.infoSize >= BMP_INFO_HEADER)
        return DecodeIndexed(bytes, h);
    if (h.bitsPerPixel == 24 && h.compression == BI_RGB)
        return DecodeTrueColour(bytes, h);
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "BMP");
    // The header is checked already: Qt's own BMP reader, without loading and asking every
    // image plugin whether it knows the bytes (three libraries at the first picture).
    reader.setAutoDetectImageFormat(false);
    QImage img = reader.read();
    if (img.isNull() || img.width() != h.width || img.height() != h.height)
        return {};
    if (h.bitsPerPixel > 8)
        return AddBitmap(img.convertToFormat(QImage::Format_RGB32), {}, {}, 24, false);
    std::vector<Colour> table = FromQtTable(img.colorTable(), h.colours);
    QImage indexed = img.format() == QImage::Format_Indexed8 ? img : img.convertToFormat(QImage::Format_Indexed8, img.colorTable());
    return AddBitmap({}, indexed, table, h.bitsPerPixel, false);
}

Bitmap LoadBitmapFile(Bytes path)
{
    auto data = ReadWhole(path, BITMAP_MAX_FILE);
    if (!data)
        return {};
    return LoadBitmapBytes(*data);
}

Bitmap LoadResourceBitmap(const char* name)
{
    if (!name || !name[0])
        return {};
    QString path = FindResource(QString::fromLatin1(name) + QStringLiteral(".bmp"));
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray data = file.readAll();
    return LoadBitmapBytes(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size())));
}

Bitmap LoadResourceBitmap(int number)
{
    return LoadResourceBitmap(std::to_string(number).c_str());
}

Bitmap CopyBitmap(Bitmap b)
{
    ObjectRecord* o = FindObject(b.id, ObjectKind::Bitmap);
    if (!o)
        return {};
    QImage image = o->image.copy(), indexed = o->indexed.copy();
    return AddBitmap(image, indexed, o->table, o->bitsPerPixel, o->mono);
}

BitmapInfo Info(Bitmap b)
{
    ObjectRecord* o = FindObject(b.id, ObjectKind::Bitmap);
    if (!o)
        return {};
    BitmapInfo info;
    info.width = o->image.width();
    info.height = o->image.height();
    info.bitsPerPixel = o->bitsPerPixel;
    info.stride = ((info.width * info.bitsPerPixel + 31) / 32) * 4;
    return info;
}

std::vector<Colour> ColourTable(Bitmap b)
{
    ObjectRecord* o = FindObject(b.id, ObjectKind::Bitmap);
    return o ? o->table : std::vector<Colour>{};
}

bool SetColourTable(Bitmap b, std::span<const Colour> colours)
{
    ObjectRecord* o = FindObject(b.id, ObjectKind::Bitmap);
    if (!o || o->indexed.isNull())
        return false;
    for (std::size_t i = 0; i < o->table.size() && i < colours.size(); ++i)
        o->table[i] = colours[i];
    RebuildFromIndices(*o);
    return true;
}

Bits LockBits(Bitmap b)
{
    ObjectRecord* o = FindObject(b.id, ObjectKind::Bitmap);
    if (!o || o->bitsPerPixel != 8 || o->indexed.isNull())
        return {};
    return {o->indexed.bits(), int(o->indexed.bytesPerLine()), o->indexed.width(), o->indexed.height()};
}

void UnlockBits(Bitmap b)
{
    if (ObjectRecord* o = FindObject(b.id, ObjectKind::Bitmap))
        RebuildFromIndices(*o);
}

Palette NewPalette(std::span<const Colour> colours)
{
    std::uint32_t id;
    ObjectRecord& o = NewObject(ObjectKind::Palette, id);
    o.table.assign(colours.begin(), colours.end());
    return Palette{id};
}

Palette UsePalette(Dc dc, Palette p)
{
    ObjectRecord* o = FindObject(dc.id, ObjectKind::Dc);
    if (!o || !FindObject(p.id, ObjectKind::Palette))
        return {};
    Palette old{o->palette};
    o->palette = p.id;
    return old;
}

int RealizePalette(Dc) { return 0; }

}  // namespace plat
