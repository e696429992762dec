// The card decks. Each sheet is read once, when a card of its deck is first drawn, as an
// 8-bit picture (the file of the interface language or the built-in one); each look is built
// when first drawn: a colour copy, recoloured by palette index for the highlighted and dimmed
// ones, with the key colour blackened, beside one monochrome mask that serves every look.
// Drawing copies a card in one pass except in its rounded corners, the only place where the
// mask lets the table show through.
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
static plat::Bitmap LoadSheet(int deck, bool& builtIn)
{
    char path[64];
    DeckFilePath(path, sizeof path, DECK_NAMES[deck], g_Language);
    plat::Bitmap sheet = plat::LoadBitmapFile(path);
    plat::BitmapInfo info = plat::Info(sheet);
    if (sheet.id != 0 && (info.width < DECK_SHEET_WIDTH || info.height < DECK_HEIGHTS[deck])) {
        plat::Delete(sheet);
        sheet = {};
    }
    builtIn = sheet.id == 0;
    if (builtIn)
        sheet = plat::LoadResourceBitmap(DECK_NAMES[deck]);
    return sheet;
}

// The key colour's indices in an 8-bit sheet's colour table.
static std::vector<bool> KeyIndices(plat::Bitmap sheet)
{
    std::vector<plat::Colour> colours = plat::ColourTable(sheet);
    std::vector<bool> key(256, false);
    for (std::size_t i = 0; i < colours.size() && i < key.size(); ++i)
        key[i] = colours[i] == DECK_KEY_COLOUR;
    return key;
}

// The corners of the cards (see CardDeck): every key-colour pixel of every card and back of
// an 8-bit sheet must lie within cornerWidth columns and cornerHeight rows of a corner of its
// card. Left at -1 for a colour sheet, or when a pixel lies elsewhere, which makes every
// drawing go through the mask.
static void FindCorners(CardDeck& d, int deck)
{
    d.cornerWidth = d.cornerHeight = -1;
    std::vector<bool> key = KeyIndices(d.source);
    plat::Bits bits = plat::LockBits(d.source);
    if (bits.data == nullptr)
        return;
    int width = 0, height = 0;
    bool inside = true;
    auto scan = [&](int sx, int sy, int w, int h) {
        for (int y = 0; y < h && inside; ++y) {
            if (sy + y >= bits.height || sx + w > bits.width) {
                inside = false;
                break;
            }
            const std::uint8_t* row = bits.data + std::ptrdiff_t(sy + y) * bits.stride + sx;
            for (int x = 0; x < w; ++x) {
                if (!key[row[x]])
                    continue;
                width = std::max(width, std::min(x, w - 1 - x) + 1);
                height = std::max(height, std::min(y, h - 1 - y) + 1);
            }
        }
    };
    for (int suit = deck == DECK_WINDOWS ? 0 : 1; suit <= 4; ++suit) {
        for (int rank = 2; rank <= 14; ++rank) {
            if (suit == 0 && rank > BACK_SIDEWAYS)
                break;
            bool sideways = suit == 0 && rank == BACK_SIDEWAYS;
            scan(CardSheetX(suit, rank), CardSheetY(suit, rank), sideways ? CARD_HEIGHT : CARD_WIDTH,
                 sideways ? CARD_WIDTH : CARD_HEIGHT);
        }
    }
    plat::UnlockBits(d.source);
    // Corners wider than a quarter of the card would save nothing.
    if (inside && width <= CARD_WIDTH / 4 && height <= CARD_WIDTH / 4) {
        d.cornerWidth = width;
        d.cornerHeight = height;
    }
}

static void MakeDeckPalette(plat::Bitmap fancySource, bool builtIn)
{
    plat::Delete(g_DeckPalette);
    plat::Bitmap resource = builtIn ? fancySource : plat::LoadResourceBitmap("DECK2");
    std::vector<plat::Colour> colours = plat::ColourTable(resource);
    g_DeckPalette = plat::NewPalette(colours);
    if (!builtIn)
        plat::Delete(resource);
}

// Reads the deck's sheet the first time one of its cards is drawn.
static void ReadDeck(int deck)
{
    CardDeck& d = g_CardDecks[deck];
    if (d.read)
        return;
    d.read = 1;
    bool builtIn = false;
    d.source = LoadSheet(deck, builtIn);
    if (d.source.id == 0)
        return;
    if (deck == DECK_FANCY)
        MakeDeckPalette(d.source, builtIn);
    if (plat::Info(d.source).bitsPerPixel == 8) {
        std::vector<bool> key = KeyIndices(d.source);
        d.ownMasks = key[DECK_FACE_INDEX] != key[DECK_HIGHLIGHT_INDEX] || key[DECK_FACE_INDEX] != key[DECK_DIM_INDEX];
    }
    FindCorners(d, deck);
}

// The key of a look blackened through a mask made from another look with the same key.
static void BlackenKey(plat::Bitmap sheet, plat::Dc maskDc)
{
    plat::BitmapInfo info = plat::Info(sheet);
    plat::Dc picture = plat::MemoryDc();
    plat::Bitmap old = plat::Use(picture, sheet);
    plat::SetTextColour(picture, plat::Rgb(0, 0, 0));
    plat::SetBackColour(picture, DECK_KEY_COLOUR);
    plat::Blit(picture, {0, 0, info.width, info.height}, maskDc, {0, 0}, plat::Rop::Xor);
    plat::Use(picture, old);
    plat::DeleteDc(picture);
}

// Builds a look of a read deck the first time it is drawn: the colour copy with the key
// blackened, and its mask unless one serves.
static bool BuildLook(CardDeck& d, int look)
{
    if (d.source.id == 0)
        return false;
    if (d.look[look].id != 0)
        return true;
    static const int NEW_INDEX[DECK_LOOKS] = {0, DECK_HIGHLIGHT_INDEX, DECK_DIM_INDEX};
    static const plat::Colour NEW_COLOUR[DECK_LOOKS] = {{}, DECK_HIGHLIGHT_COLOUR, DECK_DIM_COLOUR};
    int newIndex = NEW_INDEX[look];
    bool indexed = plat::Info(d.source).bitsPerPixel == 8;
    plat::Bitmap sheet;
    if (newIndex != 0 && indexed) {
        plat::Bitmap copy = plat::CopyBitmap(d.source);
        RecolourBitmapIndex(copy, newIndex);
        sheet = ColourCopy(copy);
        plat::Delete(copy);
    } else {
        sheet = ColourCopy(d.source);
    }
    if (newIndex != 0 && !indexed)
        RecolourWhite(sheet, NEW_COLOUR[look]);
    int slot = d.ownMasks ? look : 0;
    if (d.mask[slot].id == 0) {
        d.mask[slot] = MakeMaskBitmap(sheet, DECK_KEY_COLOUR);
        d.maskDc[slot] = plat::MemoryDc();
        plat::Use(d.maskDc[slot], d.mask[slot]);
    } else {
        BlackenKey(sheet, d.maskDc[slot]);
    }
    d.look[look] = sheet;
    d.lookDc[look] = plat::MemoryDc();
    plat::Use(d.lookDc[look], sheet);
    return true;
}

static void DeleteDeck(CardDeck& d)
{
    for (int look = 0; look < DECK_LOOKS; ++look) {
        for (plat::Dc dc : {d.lookDc[look], d.maskDc[look]}) {
            if (dc.id != 0)
                plat::DeleteDc(dc);
        }
        plat::Delete(d.look[look]);
        plat::Delete(d.mask[look]);
    }
    plat::Delete(d.source);
    d = CardDeck{};
}

void LoadCardDecks()
{
    DeleteCardDecks();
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

// Part of a card, the rectangle part in the card's own coordinates (w x h the whole card),
// drawn at (x, y) of the target: through the mask within the corners, copied elsewhere.
static void DrawCardPart(plat::Dc target, const CardDeck& d, int look, int x, int y, int w, int h, plat::Rect part,
                         int sheetX, int sheetY)
{
    plat::Dc sheetDc = d.lookDc[look];
    plat::Dc maskDc = d.maskDc[d.ownMasks ? look : 0];
    auto masked = [&](int left, int top, int right, int bottom) {
        if (left >= right || top >= bottom)
            return;
        plat::Rect to = {x + left, y + top, x + right, y + bottom};
        plat::BlitMasked(target, to, sheetDc, maskDc, {sheetX + left, sheetY + top});
    };
    auto copied = [&](int left, int top, int right, int bottom) {
        if (left < right && top < bottom)
            plat::Blit(target, {x + left, y + top, x + right, y + bottom}, sheetDc, {sheetX + left, sheetY + top},
                       plat::Rop::Copy);
    };
    if (d.cornerWidth < 0) {
        masked(part.left, part.top, part.right, part.bottom);
        return;
    }
    // Rows within the corners' height: through the mask at the sides, copied between them.
    int cw = d.cornerWidth, ch = d.cornerHeight;
    int bands[2][2] = {{part.top, std::min(part.bottom, ch)}, {std::max(part.top, h - ch), part.bottom}};
    for (auto& band : bands) {
        if (band[0] >= band[1])
            continue;
        masked(part.left, band[0], std::min(part.right, cw), band[1]);
        copied(std::max(part.left, cw), band[0], std::min(part.right, w - cw), band[1]);
        masked(std::max(part.left, w - cw), band[0], part.right, band[1]);
    }
    copied(part.left, std::max(part.top, ch), part.right, std::min(part.bottom, h - ch));
}

// The deck and look a card is drawn from, built if need be; false when there is none.
static const CardDeck* DeckFor(int suit, int look)
{
    int deck = suit == 0 || g_FancyDeck != 1 ? DECK_WINDOWS : DECK_FANCY;
    ReadDeck(deck);
    CardDeck& d = g_CardDecks[deck];
    return BuildLook(d, look) ? &d : nullptr;
}

void DrawCardPicture(plat::Dc target, int suit, int rank, int x, int y, int look)
{
    bool sideways = suit == 0 && rank == BACK_SIDEWAYS;
    DrawCardPictureTop(target, suit, rank, x, y, sideways ? CARD_WIDTH : CARD_HEIGHT, look);
}

void DrawCardPictureTop(plat::Dc target, int suit, int rank, int x, int y, int height, int look)
{
    DrawCardPictureCovered(target, suit, rank, x, y, height, look, nullptr);
}

// The pieces of the rectangles in that lie outside cut, into out (room for 4 a rectangle).
// Returns their count.
static int CutAway(const plat::Rect* in, int count, plat::Rect cut, plat::Rect* out)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        plat::Rect p = in[i];
        plat::Rect c = {std::max(p.left, cut.left), std::max(p.top, cut.top), std::min(p.right, cut.right),
                        std::min(p.bottom, cut.bottom)};
        if (c.left >= c.right || c.top >= c.bottom) {
            out[n++] = p;
            continue;
        }
        const plat::Rect parts[4] = {{p.left, p.top, p.right, c.top},
                                     {p.left, c.bottom, p.right, p.bottom},
                                     {p.left, c.top, c.left, c.bottom},
                                     {c.right, c.top, p.right, c.bottom}};
        for (const plat::Rect& r : parts) {
            if (r.left < r.right && r.top < r.bottom)
                out[n++] = r;
        }
    }
    return n;
}

// The parts of a card in sight with the next card, of the same deck, over it. The next card hides what lies
// under its inside: all of it but its corners, which is the union of two rectangles, one
// without the corner columns and one without the corner rows (the bottom corners only where
// the next card is drawn that far down).
static void DrawCoveredParts(plat::Dc target, const CardDeck& d, int look, int x, int y, int w, int h,
                             plat::Rect whole, const CardCover& next, int sheetX, int sheetY)
{
    int cw = d.cornerWidth, ch = d.cornerHeight;
    int nx = next.x - x, ny = next.y - y, nh = std::min(next.height, CARD_HEIGHT);
    int bottomRows = std::max(0, ch - (CARD_HEIGHT - nh));
    plat::Rect once[4], twice[16];
    int n = CutAway(&whole, 1, {nx + cw, ny, nx + CARD_WIDTH - cw, ny + nh}, once);
    n = CutAway(once, n, {nx, ny + ch, nx + CARD_WIDTH, ny + nh - bottomRows}, twice);
    for (int i = 0; i < n; ++i)
        DrawCardPart(target, d, look, x, y, w, h, twice[i], sheetX, sheetY);
}

void DrawCardPictureCovered(plat::Dc target, int suit, int rank, int x, int y, int height, int look,
                            const CardCover* next)
{
    if (look < 0 || look >= DECK_LOOKS)
        look = CARD_NORMAL;
    const CardDeck* d = DeckFor(suit, look);
    if (d == nullptr)
        return;
    bool sideways = suit == 0 && rank == BACK_SIDEWAYS;
    int w = sideways ? CARD_HEIGHT : CARD_WIDTH;
    int h = sideways ? CARD_WIDTH : CARD_HEIGHT;
    int sheetX = CardSheetX(suit, rank), sheetY = CardSheetY(suit, rank);
    plat::Rect whole = {0, 0, w, std::min(height, h)};
    // The mask's black bits take the target's text colour, its white ones the back colour.
    plat::Colour text = plat::SetTextColour(target, plat::Rgb(0, 0, 0));
    plat::Colour back = plat::SetBackColour(target, plat::Rgb(255, 255, 255));
    if (next == nullptr || d->cornerWidth < 0 || sideways) {
        DrawCardPart(target, *d, look, x, y, w, h, whole, sheetX, sheetY);
    } else {
        DrawCoveredParts(target, *d, look, x, y, w, h, whole, *next, sheetX, sheetY);
    }
    plat::SetTextColour(target, text);
    plat::SetBackColour(target, back);
}
