/*
 * Checks the fonts made by CreateMainFonts and CreateDealFonts by reading back the spec each font
 * handle was created from. Both builders take their input from globals, so a test sets the
 * language or the face choice first, calls a builder, then looks at the global font handles. The
 * fixture resets those globals and deletes both groups of fonts after each test, so nothing
 * carries over to the next one.
 */
#include "window/fonts.h"

#include "shell/shell_state.h"
#include "window/window_state.h"
#include "model/model_state.h"

#include "platform/testing.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Fonts : ::testing::Test {
    void SetUp() override
    {
        g_Language = LANG_ENGLISH;
        g_FontChoice = -1;
        g_FontFace[0] = 0;
    }
    // Both deletes run even when a test made only one group, or has already deleted its fonts
    // itself.
    void TearDown() override
    {
        DeleteMainFonts();
        DeleteDealFonts();
        g_Language = LANG_ENGLISH;
        g_FontChoice = -1;
    }
};

// When no spec is recorded for the handle, the shared default spec is returned, so a missing font
// shows up as failed expectations instead of a null dereference.
const plat::FontSpec& Spec(const plat::Font& f)
{
    static plat::FontSpec none;
    const plat::FontSpec* s = MadeFontSpec(f);
    return s ? *s : none;
}

}  // namespace

TEST_F(Fonts, TextFontsFollowTheChosenFace)
{
    struct Row {
        int choice;
        const char* face;
        int text, weight, button, title, suit;
    } rows[] = {
        {-1, "Arial", -18, 500, -19, 48, -26},
        {1, "Times New Roman", -20, 400, -21, 48, -26},
        {2, "Verdana", -15, 500, -16, 42, -21},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.face);
        g_FontChoice = r.choice;
        // Each pass builds over the fonts of the previous row, with no delete in between.
        CreateMainFonts();
        EXPECT_EQ(g_TextLineHeight, 22);
        EXPECT_STREQ(Spec(g_TextFont).face, r.face);
        EXPECT_EQ(Spec(g_TextFont).height, r.text);
        EXPECT_EQ(Spec(g_TextFont).weight, r.weight);
        // Bold is relative to the face's own weight: 500 gives 800 for Arial, 400 gives 700 for
        // Times New Roman.
        EXPECT_EQ(Spec(g_TextFontBold).weight, r.weight + 300);
        EXPECT_EQ(Spec(g_TextFontBold).height, r.text);
        EXPECT_TRUE(Spec(g_TextFontUnderline).underline);
        EXPECT_TRUE(Spec(g_TextFontItalic).italic);
        EXPECT_FALSE(Spec(g_TextFontItalic).underline);
        EXPECT_EQ(Spec(g_ButtonFont).height, r.button);
        EXPECT_EQ(Spec(g_AboutFont).height, 27);
        EXPECT_EQ(Spec(g_TitleFont).height, r.title);
        EXPECT_EQ(Spec(g_TitleFont).weight, 800);
        EXPECT_STREQ(Spec(g_SuitSymbolFont).face, "Symbol");
        EXPECT_EQ(Spec(g_SuitSymbolFont).height, r.suit);
        EXPECT_NE(g_TextFont.id, 0u);
    }
}

TEST_F(Fonts, TableFontsAreFixedSizesInArialAndSymbol)
{
    // The rows hold pointers because the table is filled before CreateDealFonts runs; copied
    // handles would miss the fonts it makes.
    struct Row { const plat::Font* font; const char* face; int height, weight; } rows[] = {
        {&g_DealFont26, "Arial", -26, 700}, {&g_DealFont36, "Arial", -36, 700},
        {&g_DealFont50, "Arial", -50, 700}, {&g_DealFont20, "Arial", -20, 700},
        {&g_DealFont18Alt, "Arial", -18, 700}, {&g_DealFont18, "Arial", -18, 700},
        {&g_DealFont14, "Arial", -14, 600}, {&g_SymbolFont16, "Symbol", -16, 400},
        {&g_SymbolFont24, "Symbol", -24, 400}, {&g_SymbolFont31, "Symbol", -31, 400},
        {&g_SymbolFont46, "Symbol", -46, 400}, {&g_SymbolFont69, "Symbol", -69, 400},
    };
    g_FontChoice = 2;  // the user's face does not reach the table fonts
    CreateDealFonts();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.height);
        EXPECT_STREQ(Spec(*r.font).face, r.face);
        EXPECT_EQ(Spec(*r.font).height, r.height);
        EXPECT_EQ(Spec(*r.font).weight, r.weight);
        EXPECT_EQ(Spec(*r.font).charset, plat::CHARSET_ANSI);
    }
    // The face choice is still 2 here, so the change from -26 to -23 comes from the language
    // alone.
    g_Language = LANG_ITALIAN;
    CreateDealFonts();
    EXPECT_EQ(Spec(g_DealFont26).height, -23);
}

// A change to Polish rebuilds every font in place with the East European character set;
// the sizes stay, and the old fonts are deleted.
TEST_F(Fonts, LanguageChangeRebuildsInPlaceWithItsCharacterSet)
{
    CreateMainFonts();
    CreateDealFonts();
    // Counted with both groups alive, so an equal count after the rebuild means each new font
    // replaced an old one.
    int live = plat::test::LiveObjects();
    int textHeight = Spec(g_TextFont).height;
    g_Language = LANG_POLISH;
    CreateMainFonts();
    CreateDealFonts();
    EXPECT_EQ(plat::test::LiveObjects(), live);
    for (const plat::Font* f : {&g_TextFont, &g_TextFontBold, &g_TitleFont, &g_SuitSymbolFont, &g_DealFont26,
                                &g_SymbolFont31}) {
        EXPECT_EQ(Spec(*f).charset, plat::CHARSET_EASTEUROPE);
    }
    EXPECT_EQ(Spec(g_TextFont).height, textHeight);
    DeleteMainFonts();
    DeleteDealFonts();
    EXPECT_EQ(g_TextFont.id, 0u);
    EXPECT_LT(plat::test::LiveObjects(), live);
}
