// The program's fonts, made from the one template g_LogFont. Each factory clears the template,
// sets the character set of the interface language and what the font needs, replaces the
// global's earlier font and keeps the template it used, so tests can read it back.
#include "window/fonts.h"

#include "window/window_state.h"
#include "model/model_state.h"

#include "platform/canvas.h"
#include "platform/window.h"

#include <cstring>
#include <iterator>

// Turns the chosen face and the interface language into two sets of fonts: text fonts sized from
// g_TextLineHeight and table fonts of fixed pixel heights. Every font passes through
// MakeFromTemplate, which frees the old handle, makes the new one and records the template in
// s_Made under the global's address. CreateMainFonts carries the template from one font to the
// next, so the order of its field changes matters; CreateDealFonts starts each font from a cleared
// one. Deleting frees the handles and empties the globals, while ResetFontState only overwrites
// them.
char g_SuitGlyph[5][2] = {"", "\xAA", "\xA9", "\xA8", "\xA7"};

// Fields keep their values between two MakeFromTemplate calls, so whatever is not set back goes
// into the next font until ClearTemplate runs.
plat::FontSpec g_LogFont;
int g_TextLineHeight = TEXT_LINE_HEIGHT;
plat::Font g_TextFont;
plat::Font g_TextFontUnderline;
plat::Font g_TextFontItalic;
plat::Font g_TextFontBold;
plat::Font g_ButtonFont;
plat::Font g_AboutFont;
plat::Font g_TitleFont;
plat::Font g_SuitSymbolFont;
plat::Font g_SuitTextFont;
plat::Font g_DealFont26;
plat::Font g_DealFont36;
plat::Font g_DealFont28;
plat::Font g_DealFont50;
plat::Font g_DealFont20;
plat::Font g_DealFont18Alt;
plat::Font g_DealFont18;
plat::Font g_DealFont14;
plat::Font g_SymbolFont16;
plat::Font g_SymbolFont24;
plat::Font g_SymbolFont31;
plat::Font g_SymbolFont46;
plat::Font g_SymbolFont69;

// Fixed settings of every font (they have no effect with the layer, but stay as made).
constexpr std::uint8_t OUT_TT_ONLY_PRECIS = 7;
constexpr std::uint8_t CLIP_LH_ANGLES_TT_ALWAYS = 0x30;
constexpr std::uint8_t PROOF_QUALITY = 2;
// These values are also used as numbers: CreateMainFonts subtracts the choice from its heights, so
// renumbering them would change the font sizes.
constexpr int FONT_CHOICE_ARIAL = -1;
constexpr int FONT_CHOICE_TIMES = 1;
constexpr int FONT_CHOICE_VERDANA = 2;

// The address of the global is the key; the handle itself changes each time the font is made
// again.
struct MadeFont {
    plat::Font* global;
    plat::FontSpec spec;
};
// A font global that is not listed here is still made, but its template is not recorded and
// MadeFontSpec gives null for it.
static MadeFont s_Made[] = {
    {&g_TextFont, {}}, {&g_TextFontUnderline, {}}, {&g_TextFontItalic, {}}, {&g_TextFontBold, {}},
    {&g_ButtonFont, {}}, {&g_AboutFont, {}}, {&g_TitleFont, {}}, {&g_SuitSymbolFont, {}}, {&g_SuitTextFont, {}},
    {&g_DealFont26, {}}, {&g_DealFont36, {}}, {&g_DealFont28, {}}, {&g_DealFont50, {}}, {&g_DealFont20, {}},
    {&g_DealFont18Alt, {}}, {&g_DealFont18, {}}, {&g_DealFont14, {}}, {&g_SymbolFont16, {}},
    {&g_SymbolFont24, {}}, {&g_SymbolFont31, {}}, {&g_SymbolFont46, {}}, {&g_SymbolFont69, {}},
};

// Must run before the first field of a new group of fonts is set, as it also wipes face, height,
// weight, italic and underline.
static void ClearTemplate()
{
    g_LogFont = plat::FontSpec{};
    g_LogFont.charset = g_Language == LANG_POLISH ? plat::CHARSET_EASTEUROPE : plat::CHARSET_ANSI;
    g_LogFont.outPrecision = OUT_TT_ONLY_PRECIS;
    g_LogFont.clipPrecision = CLIP_LH_ANGLES_TT_ALWAYS;
    g_LogFont.quality = PROOF_QUALITY;
}

static void SetFace(const char* face)
{
    // strncpy writes no ending zero when the name fills its limit. The cleared array and the limit
    // of one byte less keep the last byte zero, so a long name is cut but still ends.
    std::memset(g_LogFont.face, 0, sizeof g_LogFont.face);
    std::strncpy(g_LogFont.face, face, sizeof g_LogFont.face - 1);
}

// Replaces the global's font by one made from the template as it now stands.
static void MakeFromTemplate(plat::Font& global)
{
    // The old handle is freed before the assignment overwrites it; afterwards nothing would be
    // left to free it by.
    plat::Delete(global);
    global = plat::MakeFont(g_LogFont);
    for (MadeFont& made : s_Made)
        if (made.global == &global)
            made.spec = g_LogFont;
}

static const char* UserFace()
{
    // A face given by name wins over the numbered choice, but only for the face: weight and height
    // in CreateMainFonts still follow g_FontChoice.
    if (g_FontFace[0] != 0)
        return g_FontFace;
    if (g_FontChoice == FONT_CHOICE_TIMES)
        return "Times New Roman";
    if (g_FontChoice == FONT_CHOICE_VERDANA)
        return "Verdana";
    // Any other choice ends here too, not just FONT_CHOICE_ARIAL.
    return "Arial";
}

void CreateMainFonts()
{
    g_TextLineHeight = 480 * 11 / 240;  // 22: the line height of a 480-pixel screen unit
    int c = g_FontChoice;
    int verdana = c == FONT_CHOICE_VERDANA ? 1 : 0;
    // Arial and Verdana get 400 + 100 = 500, Times stays at 400.
    int weight = 400 + (c == FONT_CHOICE_ARIAL ? 100 : 0) + 100 * verdana;
    double h = g_TextLineHeight;

    ClearTemplate();
    SetFace(UserFace());
    g_LogFont.weight = weight;
    // A negative height asks for the height of the characters, a positive one for the whole cell.
    // The cast cuts towards zero: with h = 22, Arial gives -20.9 + 1 = -19.9, so -19; Times -21.9,
    // so -21; Verdana -20.9 - 2 + 6 = -16.9, so -16.
    g_LogFont.height = int(-0.95 * h - c + 6 * verdana);
    MakeFromTemplate(g_ButtonFont);

    g_LogFont.height = int(-0.9 * h - c + 6 * verdana);
    MakeFromTemplate(g_TextFont);
    // Kept because the template is cleared twice before g_SuitTextFont needs this height.
    int textHeight = g_LogFont.height;
    g_LogFont.underline = true;
    MakeFromTemplate(g_TextFontUnderline);
    // Each style is switched off again before the next font, or the italic font would be
    // underlined and the bold one slanted.
    g_LogFont.underline = false;
    g_LogFont.italic = true;
    MakeFromTemplate(g_TextFontItalic);
    g_LogFont.italic = false;
    // Bold is relative to the normal weight: 800 for Arial and Verdana, 700 for Times.
    g_LogFont.weight = weight + 300;
    MakeFromTemplate(g_TextFontBold);

    g_LogFont.weight = weight;
    g_LogFont.height = 27;  // a cell height
    MakeFromTemplate(g_AboutFont);

    ClearTemplate();
    SetFace(UserFace());
    // 2.2 x 22 = 48.4 gives 48, and 42 for Verdana.
    g_LogFont.height = int(2.2 * h - 6 * verdana);  // a cell height
    g_LogFont.weight = 800;
    MakeFromTemplate(g_TitleFont);

    ClearTemplate();
    SetFace("Symbol");
    // -27.5 + 1 = -26.5 gives -26, and with Verdana's 5 added -21.
    g_LogFont.height = int(-(1.25 * h) + 1 + 5 * verdana);
    g_LogFont.weight = 400;
    MakeFromTemplate(g_SuitSymbolFont);
    // The suits inside the words of the text, at the text's own size.
    g_LogFont.height = textHeight;
    MakeFromTemplate(g_SuitTextFont);
}

// Clears the template for each font, so the calls in CreateDealFonts can stand in any order.
static void MakeTableFont(plat::Font& global, const char* face, int height, int weight)
{
    ClearTemplate();
    SetFace(face);
    g_LogFont.height = height;
    g_LogFont.weight = weight;
    MakeFromTemplate(global);
}

void CreateDealFonts()
{
    // Each size is the one before it scaled, truncated: 26 x 1.4 = 36, 36 x 1.4 = 50,
    // 20 x 0.9 = 18; the symbol fonts 14, 20 and 26 x 1.2, then x 1.5 twice.
    MakeTableFont(g_DealFont26, "Arial", g_Language == LANG_ITALIAN ? -23 : -26, 700);
    MakeTableFont(g_DealFont36, "Arial", -36, 700);
    // The diagrams' letters in the compact layout, whose rows are lower than 36's cell.
    MakeTableFont(g_DealFont28, "Arial", -28, 700);
    MakeTableFont(g_DealFont50, "Arial", -50, 700);
    MakeTableFont(g_DealFont20, "Arial", -20, 700);
    MakeTableFont(g_DealFont18Alt, "Arial", -18, 700);
    MakeTableFont(g_DealFont18, "Arial", -18, 700);
    MakeTableFont(g_DealFont14, "Arial", -14, 600);
    MakeTableFont(g_SymbolFont16, "Symbol", -16, 400);
    MakeTableFont(g_SymbolFont24, "Symbol", -24, 400);
    MakeTableFont(g_SymbolFont31, "Symbol", -31, 400);
    MakeTableFont(g_SymbolFont46, "Symbol", -46, 400);
    MakeTableFont(g_SymbolFont69, "Symbol", -69, 400);
}

void RebuildFonts()
{
    CreateMainFonts();
    // Without a deal window the table fonts are left alone; that window's creation makes them with
    // the language then in force.
    if (plat::IsAlive(g_hDealWnd))
        CreateDealFonts();
}

// Takes pointers to the globals so that it can empty them as well; a handle left behind would be
// deleted again by the next MakeFromTemplate.
static void DeleteFonts(plat::Font* const* fonts, int n)
{
    for (int i = 0; i < n; ++i) {
        plat::Delete(*fonts[i]);
        *fonts[i] = {};
    }
}

void DeleteMainFonts()
{
    // Must name the same nine fonts that CreateMainFonts makes, or one of them would outlive this
    // call.
    plat::Font* const fonts[] = {&g_TextFont, &g_TextFontUnderline, &g_TextFontItalic, &g_TextFontBold,
                                 &g_ButtonFont, &g_AboutFont, &g_TitleFont, &g_SuitSymbolFont, &g_SuitTextFont};
    DeleteFonts(fonts, int(std::size(fonts)));
}

void DeleteDealFonts()
{
    plat::Font* const fonts[] = {&g_DealFont26, &g_DealFont36, &g_DealFont28, &g_DealFont50, &g_DealFont20,
                                 &g_DealFont18Alt, &g_DealFont18, &g_DealFont14, &g_SymbolFont16,
                                 &g_SymbolFont24, &g_SymbolFont31, &g_SymbolFont46, &g_SymbolFont69};
    DeleteFonts(fonts, int(std::size(fonts)));
}

// Finds the entry by address, so a copy of a font gives null. The pointer leads into s_Made, and
// making the font again changes what it shows.
const plat::FontSpec* MadeFontSpec(const plat::Font& global)
{
    for (const MadeFont& made : s_Made)
        if (made.global == &global)
            return &made.spec;
    return nullptr;
}

// No handle is freed here, so fonts still alive have to go through DeleteMainFonts and
// DeleteDealFonts first.
void ResetFontState()
{
    g_LogFont = plat::FontSpec{};
    g_TextLineHeight = TEXT_LINE_HEIGHT;
    g_TextFont = plat::Font{};
    g_TextFontUnderline = plat::Font{};
    g_TextFontItalic = plat::Font{};
    g_TextFontBold = plat::Font{};
    g_ButtonFont = plat::Font{};
    g_AboutFont = plat::Font{};
    g_TitleFont = plat::Font{};
    g_SuitSymbolFont = plat::Font{};
    g_SuitTextFont = plat::Font{};
    g_DealFont26 = plat::Font{};
    g_DealFont36 = plat::Font{};
    g_DealFont28 = plat::Font{};
    g_DealFont50 = plat::Font{};
    g_DealFont20 = plat::Font{};
    g_DealFont18Alt = plat::Font{};
    g_DealFont18 = plat::Font{};
    g_DealFont14 = plat::Font{};
    g_SymbolFont16 = plat::Font{};
    g_SymbolFont24 = plat::Font{};
    g_SymbolFont31 = plat::Font{};
    g_SymbolFont46 = plat::Font{};
    g_SymbolFont69 = plat::Font{};
}
