#pragma once
// The program's fonts: every font global is made by a factory from the one template
// g_LogFont, with the character set of the interface language. A factory replaces the fonts
// it made before, so a change of face or language rebuilds them in place; painters only
// select them.

#include "platform/font.h"
#include "platform/types.h"

constexpr int TEXT_LINE_HEIGHT = 22;

// The text fonts (g_TextFont and its styles, the button, about, title and suit-symbol fonts);
// also sets g_TextLineHeight. Start-up and the font commands.
void CreateMainFonts();
// The table fonts; the deal window's creation and the font commands.
void CreateDealFonts();
// The font commands and the change of interface language: the text fonts, and the table
// fonts while the deal window exists.
void RebuildFonts();
void DeleteMainFonts();
void DeleteDealFonts();
// The template a font global was last made from; null for anything else.
const plat::FontSpec* MadeFontSpec(const plat::Font& global);
// This file's globals back to their values at program start (a fresh program).
void ResetFontState();
