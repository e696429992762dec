// The code pages: our tables against ICU's, round trips of every byte, and upper-casing.

#include "platform/codepage.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

TEST(CodePage, TablesMatchTheSystemsCharts)
{
    struct Row { plat::CodePage cp; const char* name; };
    for (Row r : {Row{plat::CodePage::Cp1252, "windows-1252"}, Row{plat::CodePage::Cp1250, "windows-1250"}}) {
        SCOPED_TRACE(r.name);
        QStringDecoder icu(r.name);
        if (!icu.isValid())
            GTEST_SKIP() << "Qt has no ICU decoder for " << r.name;
        for (int b = 0x20; b < 256; ++b) {
            char byte = char(b);
            QString theirs = icu.decode(QByteArrayView(&byte, 1));
            char16_t ours = plat::DecodeByte(static_cast<unsigned char>(b), r.cp);
            // The unassigned bytes are ours to map (to the C1 control of the same value).
            if (theirs.size() == 1 && theirs.at(0) != QChar(0xFFFD)) {
                EXPECT_EQ(int(ours), int(theirs.at(0).unicode())) << "byte " << b;
            }
        }
    }
}

TEST(CodePage, EveryByteRoundTripsAndOthersEncodeToNothing)
{
    for (plat::CodePage cp : {plat::CodePage::Cp1252, plat::CodePage::Cp1250})
        for (int b = 0; b < 256; ++b) {
            auto back = plat::Encode(plat::DecodeByte(static_cast<unsigned char>(b), cp), cp);
            ASSERT_TRUE(back.has_value()) << b;
            EXPECT_EQ(*back, b);
        }
    EXPECT_FALSE(plat::Encode(u'\u0142', plat::CodePage::Cp1252).has_value());   // l with stroke
    EXPECT_EQ(plat::Encode(u'\u0142', plat::CodePage::Cp1250), 0xB3);
    EXPECT_EQ(plat::EncodeText(u"a\u4e2db", plat::CodePage::Cp1252), "ab") << "never a 0x1A";
    EXPECT_EQ(plat::ToUtf8("\xA3\xF3", plat::CodePage::Cp1250), "\xC5\x81\xC3\xB3");
    EXPECT_EQ(plat::FromUtf8("\xC5\x81\xC3\xB3", plat::CodePage::Cp1250), "\xA3\xF3");
    EXPECT_EQ(plat::CodePageOfCharset(238), plat::CodePage::Cp1250);
    EXPECT_EQ(plat::CodePageOfCharset(0), plat::CodePage::Cp1252);
}

TEST(CodePage, UpperCasing)
{
    struct Row { unsigned char in; plat::CodePage cp; unsigned char ascii; unsigned char page; };
    const Row rows[] = {
        {'a', plat::CodePage::Cp1252, 'A', 'A'},
        {'1', plat::CodePage::Cp1252, '1', '1'},
        {0xE9, plat::CodePage::Cp1252, 0xE9, 0xC9},   // e acute
        {0xDF, plat::CodePage::Cp1252, 0xDF, 0xDF},   // sharp s has no capital in the page
        {0xFF, plat::CodePage::Cp1252, 0xFF, 0x9F},   // y diaeresis
        {0xB3, plat::CodePage::Cp1250, 0xB3, 0xA3},   // l with stroke
        {0xB9, plat::CodePage::Cp1250, 0xB9, 0xA5},   // a ogonek
        {0xB3, plat::CodePage::Cp1252, 0xB3, 0xB3},   // superscript three
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.in));
        EXPECT_EQ(plat::AsciiUpper(r.in), r.ascii);
        EXPECT_EQ(plat::UpperInCodePage(r.in, r.cp), r.page);
    }
}
