#pragma once
// The keys of the deal window: key-downs and typed characters.

#include "platform/types.h"

void OnKeyDown(plat::Window window, int key, int down, int repeat, unsigned keyFlags);
void OnCharKey(plat::Window window, unsigned char ch, int repeat);
