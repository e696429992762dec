#pragma once
// The four hands on the table: overlapping card pictures or hand diagrams, each with its name
// plate; after the opening lead a dummy shown at the top is laid out in columns, one per suit.
// While drawing, the rectangle of every card shown and of every plate is recorded (window_state.h),
// so the mouse, the animation, the narration and the balloons find what was drawn.

#include "platform/types.h"

// The suit order of a face-up hand with card pictures and of the dummy's columns: slots 1..4
// of order receive suits (0 for a slot left empty). Remembers the start colour and the count
// of suits for the next ordering, and stores the order while the seat still holds 13 cards.
void OrderHandSuits(int seat, int order[5]);
// Forgets every stored order (a new deal, or the script tag that asks for it).
void ClearHandSuitOrder();

// The number of cards of the suit the seat shows: held, or the larger of held and dealt while
// played cards are shown.
int ShownSuitLength(int seat, int suit);
// 1 when the dummy is drawn in columns at the top: card pictures, after the opening lead, no
// card being played and the lead no longer in flight, a dummy known and shown at the top.
int DummyInColumns();

// Empties the card and plate rectangles; the painter calls it before the hands are drawn.
void ClearHandRects();
// The dummy's columns, when DummyInColumns().
void DrawDummyColumns(plat::Dc dc);
// The hands (as pictures or diagrams, the dummy's columns excepted) with their name plates
// and the vulnerability pictures of the tag do.
void DrawHands(plat::Dc dc);
// The row unit of the hand diagrams: a diagram box is 5 of them high.
int DiagramRowUnit();
// This file's globals back to their values at program start (a fresh program).
void ResetHandsState();
