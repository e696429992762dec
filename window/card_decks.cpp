// The card decks. Each sheet is loaded as an 8-bit picture (the file or the built-in one),
// recoloured by palette index for its highlighted and dimmed copies, then kept as colour
// bitmaps with the key colour blackened beside a monochrome mask, which is what masked
// drawing needs.
#include "window/card_decks.h"

#include "window/window_state.h"
#include "model/model_state.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"

#include <algorithm>
#include <cstdio>
#include <vector>

CardDeck g_CardDecks[2];
plat::Palette g_DeckPalette;
int g_CardWidth = CARD_WIDTH;
int g_CardHeight = CARD_HEIGHT;

static const char* const DECK_NAMES[2] = {"WDECK", "DECK2"};
static const int DECK_HEIGHTS[2] = {WDECK_SHEET_HEIGHT, DECK2_SHEET_HEIGHT};
// File suffixes by interface language 1..10.
static const char* const DECK_SUFFIXES[LANGUAGE_COUNT + 1] = {
    "EN", "DA", "DU", "EN", "FR", "GE", "IT", "SP", "NO", "SW", "PL"};

int CardSheetX(int suit, int rank)
{
    return (rank - 2) * CARD_CELL_WIDTH + 1 + (rank >= 4) + (rank >= 5) + (rank >= 7) + 2 * (rank >= 8);
}

int CardSheetY(int suit, int rank)
{
    static const int ROW_OF_SUIT[5] = {4, 2, 3, 1, 0};
    int row = suit >= 0 && suit <= 4 ? ROW_OF_SUIT[suit] : 0;
    return row * CARD_CELL_HEIGHT + 1;
}

void DeckFilePath(char* out, int size, const char* deckName, int language)
{
    int l = language >= 1 && language <= LANGUAGE_COUNT ? language : LANG_ENGLISH;
    std::snprintf(out, size, "decks\\%s%s.bmp", deckName, DECK_SUFFIXES[l]);
}

void DrawCard(plat::Dc target, plat::Bitmap sheet, plat::Bitmap mask, int x, int y, int w, int h,
              int sheetX, int sheetY)
{
    if (sheet.id == 0 || mask.id == 0)
        return;
    plat::Dc sheetDc = plat::MemoryDc();
    plat::Dc maskDc = plat::MemoryDc();
    plat::Bitmap oldSheet = plat::Use(sheetDc, sheet);
    plat::Bitmap oldMask = plat::Use(maskDc, mask);
    plat::Colour text = plat::SetTextColour(target, plat::Rgb(0, 0, 0));
    plat::Colour back = plat::SetBackColour(target, plat::Rgb(255, 255, 255));
    plat::Rect to = {x, y, x + w, y + h};
    // The card's area turns black, the surroundings keep the target; then the card is added,
    // its blackened surroundings leaving the target as it is.
    plat::Blit(target, to, maskDc, {sheetX, sheetY}, plat::Rop::And);
    plat::Blit(target, to, sheetDc, {sheetX, sheetY}, plat::Rop::Or);
    plat::SetTextColour(target, text);
    plat::SetBackColour(target, back);
    plat::Use(sheetDc, oldSheet);
    plat::Use(maskDc, oldMask);
    plat::DeleteDc(sheetDc);
    plat::DeleteDc(maskDc);
}

void DrawCardPicture(plat::Dc target, int suit, int rank, int x, int y, int look)
{
    bool sideways = suit == 0 && rank == BACK_SIDEWAYS;
    DrawCardPictureTop(target, suit, rank, x, y, sideways ? CARD_WIDTH : CARD_HEIGHT, look);
}

void DrawCardPictureTop(plat::Dc target, int suit, int rank, int x, int y, int height, int look)
{
    const CardDeck& deck = g_CardDecks[suit == 0 || g_FancyDeck != 1 ? DECK_WINDOWS : DECK_FANCY];
    plat::Bitmap sheet = deck.sheet, mask = deck.sheetMask;
    if (look == CARD_HIGHLIGHTED) {
        sheet = deck.highlighted;
        mask = deck.highlightedMask;
    } else if (look == CARD_DIMMED) {
        sheet = deck.dimmed;
        mask = deck.dimmedMask;
    }
    bool sideways = suit == 0 && rank == BACK_SIDEWAYS;
    int w = sideways ? CARD_HEIGHT : CARD_WIDTH;
    int h = std::min(height, sideways ? CARD_WIDTH : CARD_HEIGHT);
    DrawCard(target, sheet, mask, x, y, w, h, CardSheetX(suit, rank), CardSheetY(suit, rank));
}

plat::Bitmap MakeMaskBitmap(plat::Bitmap bitmap, plat::Colour key)
{
    plat::BitmapInfo info = plat::Info(bitmap);
    if (info.width <= 0 || info.height <= 0)
        return {};
    plat::Bitmap mask = plat::NewMonoBitmap(info.width, info.height);
    plat::Dc picture = plat::MemoryDc();
    plat::Dc maskDc = plat::MemoryDc();
    plat::Bitmap oldPicture = plat::Use(picture, bitmap);
    plat::Bitmap oldMask = plat::Use(maskDc, mask);
    plat::Rect all = {0, 0, info.width, info.height};
    plat::SetBackColour(picture, key);
    plat::Blit(maskDc, all, picture, {0, 0}, plat::Rop::Copy);  // white where the key colour is
    // The mask's white bits become the key colour, which the exclusive-or turns black; its
    // black bits become black, which leaves the picture unchanged.
    plat::SetTextColour(picture, plat::Rgb(0, 0, 0));
    plat::SetBackColour(picture, key);
    plat::Blit(picture, all, maskDc, {0, 0}, plat::Rop::Xor);
    plat::Use(picture, oldPicture);
    plat::Use(maskDc, oldMask);
    plat::DeleteDc(picture);
    plat::DeleteDc(maskDc);
    return mask;
}

void RecolourBitmapIndex(plat::Bitmap bitmap, int newIndex)
{
    plat::Bits bits = plat::LockBits(bitmap);
    if (bits.data == nullptr)
        return;
    for (int y = 0; y < bits.height; ++y) {
        std::uint8_t* row = bits.data + std::ptrdiff_t(y) * bits.stride;
        for (int x = 0; x < bits.stride; ++x)
            if (row[x] == DECK_FACE_INDEX)
                row[x] = std::uint8_t(newIndex);
    }
    plat::UnlockBits(bitmap);
}

// A colour copy of a sheet of any depth.
static plat::Bitmap ColourCopy(plat::Bitmap sheet)
{
    plat::BitmapInfo info = plat::Info(sheet);
    plat::Bitmap copy = plat::NewBitmap(info.width, info.height);
    plat::Dc from = plat::MemoryDc();
    plat::Dc to = plat::MemoryDc();
    plat::Bitmap oldFrom = plat::Use(from, sheet);
    plat::Bitmap oldTo = plat::Use(to, copy);
    plat::Blit(to, {0, 0, info.width, info.height}, from, {0, 0}, plat::Rop::Copy);
    plat::Use(from, oldFrom);
    plat::Use(to, oldTo);
    plat::DeleteDc(from);
    plat::DeleteDc(to);
    return copy;
}

// For a sheet without a palette: every pure white pixel of the colour copy takes the colour.
static void RecolourWhite(plat::Bitmap colourSheet, plat::Colour colour)
{
    plat::Bitmap scratch = ColourCopy(colourSheet);
    plat::Bitmap whites = MakeMaskBitmap(scratch, plat::Rgb(255, 255, 255));
    plat::Delete(scratch);
    plat::BitmapInfo info = plat::Info(colourSheet);
    plat::Dc sheetDc = plat::MemoryDc();
    plat::Dc maskDc = plat::MemoryDc();
    plat::Bitmap oldSheet = plat::Use(sheetDc, colourSheet);
    plat::Bitmap oldMask = plat::Use(maskDc, whites);
    // White mask bits (the white pixels) give the colour, black ones white, which keeps the pixel.
    plat::SetTextColour(sheetDc, plat::Rgb(255, 255, 255));
    plat::SetBackColour(sheetDc, colour);
    plat::Blit(sheetDc, {0, 0, info.width, info.height}, maskDc, {0, 0}, plat::Rop::And);
    plat::Use(sheetDc, oldSheet);
    plat::Use(maskDc, oldMask);
    plat::DeleteDc(sheetDc);
    plat::DeleteDc(maskDc);
    plat::Delete(whites);
}

// A deck file is used only when it holds a whole sheet; a short one would make the cuts of
// the cards read outside it.
static plat::Bitmap LoadSheet(int deck)
{
    char path[64];
    DeckFilePath(path, sizeof path, DECK_NAMES[deck], g_Language);
    plat::Bitmap sheet = plat::LoadBitmapFile(path);
    plat::BitmapInfo info = plat::Info(sheet);
    if (sheet.id != 0 && (info.width < DECK_SHEET_WIDTH || info.height < DECK_HEIGHTS[deck])) {
        plat::Delete(sheet);
        sheet = {};
    }
    if (sheet.id == 0)
        sheet = plat::LoadResourceBitmap(DECK_NAMES[deck]);
    return sheet;
}

// One look of a sheet: its colour copy with the key blackened, and its mask.
static void KeepLook(plat::Bitmap eightBit, int newIndex, plat::Colour colour, plat::Bitmap& sheet,
                     plat::Bitmap& mask)
{
    bool indexed = plat::Info(eightBit).bitsPerPixel == 8;
    plat::Bitmap copy = plat::CopyBitmap(eightBit);
    if (newIndex != 0 && indexed)
        RecolourBitmapIndex(copy, newIndex);
    sheet = ColourCopy(copy);
    plat::Delete(copy);
    if (newIndex != 0 && !indexed)
        RecolourWhite(sheet, colour);
    mask = MakeMaskBitmap(sheet, DECK_KEY_COLOUR);
}

static void DeleteDeck(CardDeck& deck)
{
    for (plat::Bitmap* b : {&deck.sheet, &deck.sheetMask, &deck.highlighted, &deck.highlightedMask,
                            &deck.dimmed, &deck.dimmedMask}) {
        plat::Delete(*b);
        *b = {};
    }
}

static void MakeDeckPalette()
{
    plat::Delete(g_DeckPalette);
    plat::Bitmap resource = plat::LoadResourceBitmap("DECK2");
    std::vector<plat::Colour> colours = plat::ColourTable(resource);
    g_DeckPalette = plat::NewPalette(colours);
    plat::Delete(resource);
}

void LoadCardDecks()
{
    for (int deck : {DECK_FANCY, DECK_WINDOWS}) {
        CardDeck& d = g_CardDecks[deck];
        DeleteDeck(d);
        plat::Bitmap loaded = LoadSheet(deck);
        if (loaded.id == 0)
            continue;
        KeepLook(loaded, 0, {}, d.sheet, d.sheetMask);
        if (deck == DECK_FANCY)
            MakeDeckPalette();
        KeepLook(loaded, DECK_DIM_INDEX, DECK_DIM_COLOUR, d.dimmed, d.dimmedMask);
        KeepLook(loaded, DECK_HIGHLIGHT_INDEX, DECK_HIGHLIGHT_COLOUR, d.highlighted, d.highlightedMask);
        plat::Delete(loaded);
    }
}

void DeleteCardDecks()
{
    DeleteDeck(g_CardDecks[DECK_WINDOWS]);
    DeleteDeck(g_CardDecks[DECK_FANCY]);
    plat::Delete(g_DeckPalette);
    g_DeckPalette = {};
}

void ResetCardDeckState()
{
    for (CardDeck& e : g_CardDecks)
        e = CardDeck{};
    g_DeckPalette = plat::Palette{};
    g_CardWidth = CARD_WIDTH;
    g_CardHeight = CARD_HEIGHT;
}
