#pragma once
// The table's keyboard: the hand shown alone by a click on its name plate or by a script.

// Shows that seat's hand alone, or every hand again when it is already the one shown alone.
// The dummy is never turned. Redraws unless a silent replay runs.
void ToggleHandShown(int seat);
// Switches the hands between card pictures and diagrams and redraws.
void ToggleCardPictures();
