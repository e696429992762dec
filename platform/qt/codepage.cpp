// The code pages of the interface languages from our own tables: bytes 0x00-0x7F are ASCII,
// 0x80-0xFF come from the published charts of cp1252 and cp1250, with each page's unassigned
// bytes mapped to the C1 control of the same value so that every byte round-trips.

#include "platform/codepage.h"

#include "platform/qt/internal.h"

#include <QChar>

#include <array>

namespace plat {

namespace {

// Converts text between single-byte code page bytes, UTF-16 and UTF-8, and changes letter case
// within a page. DecodeByte and Encode translate one character through the two tables, and the
// string, QString and non-ASCII case functions are built on them. The only changeable state is the
// current page, which the one-argument ToQString reads; the other conversions use the page they
// are given. Decoding accepts every byte, but encoding can fail, and the string functions then
// drop the character.
constexpr std::array<char16_t, 128> CP1252_HIGH = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// Entry i belongs to byte 0x80 + i. Byte 0xA3 is entry 35: 0x0141 here but 0x00A3 in CP1252_HIGH.
// No value may appear twice, since Encode returns the first match and the later byte would not
// round-trip.
constexpr std::array<char16_t, 128> CP1250_HIGH = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

CodePage g_CodePage = CodePage::Cp1252;

const std::array<char16_t, 128>& HighTable(CodePage cp)
{
    return cp == CodePage::Cp1250 ? CP1250_HIGH : CP1252_HIGH;
}

}  // namespace

void SetCodePage(CodePage cp) { g_CodePage = cp; }
CodePage CurrentCodePage() { return g_CodePage; }

// Any charset but CHARSET_EASTEUROPE, unknown ones included, falls back to cp1252.
CodePage CodePageOfCharset(int charset)
{
    return charset == CHARSET_EASTEUROPE ? CodePage::Cp1250 : CodePage::Cp1252;
}

char16_t DecodeByte(unsigned char byte, CodePage cp)
{
    return byte < 0x80 ? char16_t(byte) : HighTable(cp)[byte - 0x80];
}

// Gives one UTF-16 unit per byte, zero bytes included, so positions in text and result match.
std::u16string Decode(Bytes text, CodePage cp)
{
    std::u16string out;
    out.reserve(text.size());
    for (char c : text)
        out.push_back(DecodeByte(static_cast<unsigned char>(c), cp));
    return out;
}

// Searches the table backwards from character to byte: 0x0141 gives 0xA3 in cp1250 and nothing in
// cp1252.
std::optional<unsigned char> Encode(char16_t ch, CodePage cp)
{
    if (ch < 0x80)
        return static_cast<unsigned char>(ch);
    const auto& table = HighTable(cp);
    for (int i = 0; i < 128; ++i)
        if (table[i] == ch)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// A character without a byte leaves no placeholder, so the result can be shorter than text and
// positions may shift.
std::string EncodeText(const std::u16string& text, CodePage cp)
{
    std::string out;
    out.reserve(text.size());
    for (char16_t ch : text)
        if (auto b = Encode(ch, cp))
            out.push_back(static_cast<char>(*b));
    return out;
}

std::string ToUtf8(Bytes text, CodePage cp)
{
    return qt::ToQString(text, cp).toStdString();
}

// Malformed UTF-8 decodes to U+FFFD, which neither page holds, so FromQString drops it.
std::string FromUtf8(std::string_view utf8, CodePage cp)
{
    return qt::FromQString(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), cp);
}

unsigned char AsciiUpper(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// Goes through Unicode because the same byte differs by page: 0xB3 becomes 0xA3 in cp1250 (0x0142
// to 0x0141), but in cp1252 it is a superscript three and stays.
unsigned char UpperInCodePage(unsigned char c, CodePage cp)
{
    // Only a letter whose capital exists in the same page changes (0xFF y-diaeresis in cp1252
    // has its capital at 0x9F; the German sharp s has none).
    QChar upper = QChar(DecodeByte(c, cp)).toUpper();
    auto b = Encode(upper.unicode(), cp);
    return b ? *b : c;
}

// Mirrors UpperInCodePage, with the same fallback to the unchanged byte: 0x9F in cp1252 becomes
// 0xFF.
unsigned char LowerInCodePage(unsigned char c, CodePage cp)
{
    QChar lower = QChar(DecodeByte(c, cp)).toLower();
    auto b = Encode(lower.unicode(), cp);
    return b ? *b : c;
}

}  // namespace plat

namespace plat::qt {

QString ToQString(Bytes text, CodePage cp)
{
    QString out;
    out.reserve(qsizetype(text.size()));
    for (char c : text)
        out.append(QChar(DecodeByte(static_cast<unsigned char>(c), cp)));
    return out;
}

// The page is read at the call, so a later SetCodePage does not alter strings already made.
QString ToQString(Bytes text) { return ToQString(text, CurrentCodePage()); }

// Restores the exact bytes of a ToQString result when given the same page.
std::string FromQString(const QString& text, CodePage cp)
{
    std::string out;
    out.reserve(size_t(text.size()));
    for (QChar ch : text)
        if (auto b = Encode(ch.unicode(), cp))
            out.push_back(static_cast<char>(*b));
    return out;
}

}  // namespace plat::qt
