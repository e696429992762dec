#pragma once
// The lesson-text markup of the text panel: the bytes that mark suit symbols, styles,
// pictures, links, positions, blocks, breaks and inline diagrams inside g_PanelText, the
// writers' canonical forms, and the parsers of the inline hand and auction diagrams. The
// panel text is length-delimited (g_PanelTextLength): an escape whose code is 0 is a byte
// like any other, and nothing here reads past the length it is given.

#include "model/model_state.h"

#include <cstdint>

// The panel text (g_PanelText, PANEL_TEXT_SIZE bytes) is at most this long.
constexpr int PANEL_TEXT_MAX = PANEL_TEXT_SIZE - 1;
// The three-byte escapes ("`^" and a code, "`~" and a row, "`#" and a step) are written only
// while the text is shorter than this.
constexpr int PANEL_ESCAPE_LIMIT = 99995;
// A word holds at most this many bytes; a longer run is cut into words of this size.
constexpr int PANEL_WORD_MAX = 500;

// Markup bytes.
constexpr unsigned char MARK_AT = '@';          // suit symbols, margins, clear, rule, diagram end
constexpr unsigned char MARK_CARET = '^';       // styles, links, pictures, tabs, escapes, diagrams
constexpr unsigned char MARK_STEP = '#';        // vertical step
constexpr unsigned char MARK_ROW = '~';         // row
constexpr unsigned char MARK_BLOCK_OPEN = '{';
constexpr unsigned char MARK_BLOCK_CLOSE = '}';
constexpr unsigned char MARK_BREAK = '`';       // ends a word, not shown
constexpr unsigned char MARK_CR = '\r';         // line break; the LF after it is skipped
constexpr unsigned char MARK_LF = '\n';

// Escape codes after "^" (written as "`^" and the code byte by the tag executor).
constexpr int ESC_FONT_SLOT_FIRST = 0;          // 0..4: font slot n
constexpr int ESC_FONT_SLOT_LAST = 4;
constexpr int ESC_FONT_CURRENT = 5;             // the current font slot, or the text font
constexpr int ESC_COLOUR_FIRST = 6;             // 6..14: text colour = colour slot code - 6
constexpr int ESC_COLOUR_LAST = 14;
constexpr int ESC_COLOUR_CURRENT = 15;          // the current colour slot, black when none
constexpr int ESC_BACK_FIRST = 16;              // 16..25: background = colour slot code - 16
constexpr int ESC_BACK_LAST = 25;
constexpr int ESC_BACK_WHITE = 26;
constexpr int ESC_CODE_LIMIT = 27;              // bytes below this after "^" are escapes

// The bytes that draw the suit symbols in the Symbol face, by suit 1..4 (spades, hearts,
// diamonds, clubs): the same glyphs as the shell's g_SuitGlyph, kept here as constants so
// the panel's layout needs nothing of the start-up.
constexpr unsigned char SUIT_SYMBOL_BYTE[5] = {0, 170, 169, 168, 167};

// Link kinds, the letter after "^*", upper-cased.
constexpr int LINK_GLOSSARY = 'B';              // bold text; the link text is the glossary term
constexpr int LINK_DEAL = 'G';                  // target up to the next ",", a deal link
constexpr int LINK_MOVIE = 'F';                 // target up to the next ",", a movie link
constexpr int LINK_WEB = 'H';                   // the link text is a web address without its scheme
bool IsLinkKind(int letter);                    // B, G, F or H
bool LinkHasTarget(int letter);                 // G or F

// Toolbar pictures: "^$n" shows the button of command TOOLBAR_PICTURE_BASE + n.
constexpr int TOOLBAR_PICTURE_BASE = 1024;

// ---- Inline hand diagrams: "^@" [option] hands "@" ----
constexpr int HAND_OPTION_TEXT = 0;             // no option: text diagrams
constexpr int HAND_OPTION_PICTURES = 'P';       // card pictures
constexpr int HAND_OPTION_DOUBLE = 'G';         // card pictures at double size
constexpr int HAND_OPTION_BY_SETTING = 'B';     // pictures when the user chose pictures of cards
constexpr int INLINE_HAND_MAX = 4;              // South, West, North, East
constexpr int HAND_CARDS = 13;

// One hand: per suit (1..4) a bit per rank (bit r for rank r, 2..14) and the small cards
// written "X". A hand never holds more than 13 cards: a repeated card counts once and small
// cards past 13 are dropped.
struct InlineHand {
    std::uint16_t ranks[5] = {};
    int smalls[5] = {};
};
struct InlineHands {
    int option = HAND_OPTION_TEXT;
    int count = 0;                  // hands given, 0..4 (three are read as four)
    InlineHand hands[INLINE_HAND_MAX];
    bool completed = false;         // the first three held 13 each: the fourth got the rest
};
int CardsInInlineHand(const InlineHand& hand);
int SuitCardsInInlineHand(const InlineHand& hand, int suit);

// Parses the diagram whose "^" is at text[start]. Returns the offset after its closing "@",
// or len when the text ends first (the hands read so far are kept).
int ParseHandDiagram(const unsigned char* text, int len, int start, InlineHands& out);

// ---- Inline auction diagrams: "^!" [option] calls "@" ----
constexpr int AUCTION_OPTION_FOUR = 0;          // West, North, East, South
constexpr int AUCTION_OPTION_OPENER = 'O';      // "Opener" and "Responder"
constexpr int AUCTION_DIAGRAM_CELLS = 120;      // cells kept from a written auction

// A cell of a written auction. kind: 0 empty, 'P' pass, 'D' double, 'R' redouble, '?' a
// question mark, 'B' a bid of level and strain (0 notrump, 1..4 spades..clubs).
struct AuctionDiagramCell {
    int kind = 0;
    int level = 0;
    int strain = 0;
    bool alert = false;
};
struct AuctionDiagram {
    int option = AUCTION_OPTION_FOUR;   // 0, 'O', or the seat letter 'S', 'W', 'N', 'E'
    int seat = 0;                       // with a seat letter: that seat (1..4)
    bool stored = false;                // "@" or ">@": the auction of the deal as it stands
    bool askNext = false;               // ">@": a "?" where the shown hand is on turn
    int cellCount = 0;
    AuctionDiagramCell cells[AUCTION_DIAGRAM_CELLS];
};
// Parses the diagram whose "^" is at text[start]. Returns the offset after its closing "@",
// or len when the text ends first. Cells past AUCTION_DIAGRAM_CELLS are read and dropped.
int ParseAuctionDiagram(const unsigned char* text, int len, int start, AuctionDiagram& out);

// ---- Link targets ----
// Copies into out (at most size - 1 bytes and a NUL) the target of the link whose "^" is at
// text[caret]: the bytes from the third byte after the "^" up to the next "," or the end.
// Returns the offset of that "," (or len). The link followers read deal and movie keys so.
int ReadLinkTarget(const unsigned char* text, int len, int caret, char* out, int size);

// ---- Writers of g_PanelText ----
// Every writer keeps the text within PANEL_TEXT_MAX bytes and g_PanelTextLength current.
// Empties the text.
void ClearPanelText();
// Appends bytes; returns 1 when all were written, 0 when the text was full (the rest is cut).
int AppendPanelBytes(const char* bytes, int n);
// Appends "`", the marker and the code byte ("`^" code for cp, cs, fp; "`~" row for ht; "`#"
// step for va), only while the text is shorter than PANEL_ESCAPE_LIMIT. Returns 1 or 0.
int AppendPanelEscape(unsigned char marker, unsigned char code);
// Appends an inline diagram: a blank when the text holds more than one byte and does not
// end in one, then "^@" (hand) or "^!" (auction), the value and "@". Returns 1 or 0.
int AppendPanelDiagram(unsigned char kind, const char* value, int n);
