#pragma once
// The quiz panel: the open question of a lesson drawn in the text panel, with its answer
// items, feedback and "Tell me" button, and the rectangles the quiz's mouse handlers read.

#include "platform/types.h"

// Draws the quiz panel of the open question into dc, over the panel rectangle. The text
// panel calls it first whenever a question is asked.
void PaintQuizPanel(plat::Dc dc, plat::Rect panel);
// No item recorded, as at program start.
void ResetQuizPanelState();
