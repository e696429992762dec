#pragma once
// The two card decks, "WDECK" (which also holds the backs) and "DECK2", each as a normal, a
// highlighted and a dimmed sheet with a monochrome mask, built when first drawn, and the
// drawing of one card through its mask. A deck file "decks\<name><language>.bmp" replaces
// the built-in sheet; a file that is missing, unreadable or too small is ignored and the
// built-in sheet used.

#include "model/model_state.h"

#include "platform/types.h"

// The sheet layout both decks share (and the deck generator draws).
constexpr int CARD_WIDTH = 71;
constexpr int CARD_HEIGHT = 96;
constexpr int CARD_CELL_WIDTH = 73;
constexpr int CARD_CELL_HEIGHT = 98;
constexpr int DECK_SHEET_WIDTH = 956;
constexpr int DECK2_SHEET_HEIGHT = 393;
constexpr int WDECK_SHEET_HEIGHT = 489;
constexpr plat::Colour DECK_KEY_COLOUR = plat::Rgb(49, 156, 0);   // around the cards: transparent
constexpr int DECK_FACE_INDEX = 118;                              // the white of the faces
constexpr int DECK_HIGHLIGHT_INDEX = 116;
constexpr int DECK_DIM_INDEX = 121;
constexpr plat::Colour DECK_HIGHLIGHT_COLOUR = plat::Rgb(255, 255, 49);
constexpr plat::Colour DECK_DIM_COLOUR = plat::Rgb(192, 192, 192);
// The backs of the Windows deck: suit 0 with these ranks.
constexpr int BACK_UPRIGHT = 2;
constexpr int BACK_SIDEWAYS = 3;

// The looks of a card.
constexpr int CARD_NORMAL = 0;
constexpr int CARD_HIGHLIGHTED = 1;
constexpr int CARD_DIMMED = 2;

// Drops both decks and the palette, so that each deck is read again, in the interface
// language of the time, when its first card is drawn. The deal window's creation and every
// change of interface language.
void LoadCardDecks();
void DeleteCardDecks();
// The top-left corner of a card in a sheet; suit 0 is the back row (rank 2 upright, 3 sideways).
int CardSheetX(int suit, int rank);
int CardSheetY(int suit, int rank);
// A card of the deck of the deck option (g_FancyDeck) in a look; a back (suit 0) always from
// the Windows deck, sideways 96 x 71.
void DrawCardPicture(plat::Dc target, int suit, int rank, int x, int y, int look);
// The same card's top rows only, at most height high (the hands show a card's top above its
// name plate).
void DrawCardPictureTop(plat::Dc target, int suit, int rank, int x, int y, int height, int look);
// Where the next card of a fanned hand or a dummy column lies over a card: its top-left
// corner on the target and how many of its rows are drawn.
struct CardCover {
    int x = 0, y = 0, height = 0;
};
// The same card's top rows with the next card drawn over it afterwards: only what stays in
// sight is drawn, which leaves the picture as DrawCardPictureTop would. Null next draws it all.
void DrawCardPictureCovered(plat::Dc target, int suit, int rank, int x, int y, int height, int look,
                            const CardCover* next);
// A new monochrome bitmap, white where the bitmap has the key colour and black elsewhere;
// the key-colour pixels of the bitmap itself turn black.
plat::Bitmap MakeMaskBitmap(plat::Bitmap bitmap, plat::Colour key);
// In an 8-bit bitmap, every index byte DECK_FACE_INDEX becomes newIndex (all rows, full stride).
void RecolourBitmapIndex(plat::Bitmap bitmap, int newIndex);
// The path of a deck file for a language: "decks\DECK2EN.bmp". Polish files end in "PL".
void DeckFilePath(char* out, int size, const char* deckName, int language);
// This file's globals back to their values at program start (a fresh program).
void ResetCardDeckState();
