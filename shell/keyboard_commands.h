#pragma once
// The keys of the deal window: key-downs move the keyboard card cursor, play the selected
// card and end a problem early; typed characters go to the table's character handler.
// Keys no rule takes are ignored.

#include "platform/types.h"

void OnKeyDown(plat::Window window, int key, int down, int repeat, unsigned keyFlags);
void OnCharKey(plat::Window window, unsigned char ch, int repeat);
// 1 while the card cursor answers keys (see the conditions in the file).
int CardCursorActive();
