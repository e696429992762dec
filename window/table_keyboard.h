#pragma once
// The table's keyboard: the hand shown alone by a click on its name plate or by a script.

// Shows that seat's hand alone, or every hand again when it is already the one shown alone.
// The dummy is never turned. Redraws unless a silent replay runs.
#include "platform/types.h"

void ToggleHandShown(int seat);
// Switches the hands between card pictures and diagrams and redraws.
void ToggleCardPictures();

// The suit chosen by the last suit letter typed, 0 after a rank letter chose a card.
extern int g_TypedSuit;
// A typed character: answers a question, presses the continue button by its hot key, or
// moves the card selection by the language's suit and rank letters.
void HandleTableChar(plat::Window window, unsigned char ch);
// Sets g_SuitLen for the seats and suits in the ranges from the unplayed cards they hold.
void RecountSuits(int firstSeat, int lastSeat, int firstSuit, int lastSuit);
// The suit letters of the interface language, indexed by suit (index 0 a blank).
const char* SuitLettersOfLanguage(int language);
void SuitRowsHook();
void DiagramRowHook();
// The keyboard card cursor moves to the next (direction 1) or previous suit of the current
// player's display order that the player still holds, at rank 14 forward, 2 back.
void MoveSuitCursor(int direction);
// This file's globals back to their values at program start (a fresh program).
void ResetTableKeyboardState();
