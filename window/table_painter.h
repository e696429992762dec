#pragma once
// The table view painter: draws the whole table view into its off-screen picture and copies
// it to the deal window in one block.

#include "platform/types.h"

// The deal window's Paint: draws the view into the off-screen picture, then onto the window.
void PaintDealWnd(plat::Window window);
// Deletes the off-screen picture (with the deal window).
void DeleteTablePainterObjects();
