#pragma once
// The auction box of the table view: a header with the four seat names, the calls row by row,
// explained calls with their balloon, the scroll arrows; and the speech balloons that point
// at a seat. The geometry comes from LayoutAuctionBox; every call cell drawn lies inside
// g_AuctionBoxRect, and every walk over the grid stops at its tenth round.

#include "platform/types.h"

// The explanation balloon shows at most this many lines of at most this many characters.
constexpr int NOTE_LINES_MAX = 5;
constexpr int NOTE_LINE_MAX = 99;
// A balloon's word longer than this is broken after it.
constexpr int BALLOON_WORD_MAX = 49;

// The auction box with its calls and the explanation balloon; nothing when the script hides
// the auction or the deal has none.
void DrawAuctionBox(plat::Dc dc);
// The scroll arrows (which 0 is the only one used); drawn even when the box is hidden.
void DrawAuctionArrows(plat::Dc dc, int which);
// The balloon of the seat at the screen position (1..4), with its g_SpeechBubble text.
void DrawSpeechBalloon(plat::Dc dc, int position);

// The cell of grid call (round, column) in the box as the painter places it; false when the
// call is not in the rows shown. For the mouse's hit test of explained calls.
bool AuctionCallCell(int round, int column, plat::Rect& cell);
// The pieces of an explanation: up to NOTE_LINES_MAX lines split at "~", each piece either a
// run of characters or a suit glyph ("@" and S, H, D or C). For tests and the painter.
struct NotePiece {
    int line = 0;
    int suit = 0;            // 1..4 for a glyph, 0 for text
    const char* text = nullptr;
    int length = 0;
};
constexpr int NOTE_PIECES_MAX = 64;
// Returns the number of lines (0 for an empty note); pieces receives up to NOTE_PIECES_MAX pieces.
int SplitCallNote(const char* note, NotePiece* pieces, int& pieceCount);
// This file's globals back to their values at program start (a fresh program).
void ResetAuctionDisplayState();
