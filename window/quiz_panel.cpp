// The quiz panel. Until the question's items are drawn here the panel shows only the text
// panel's background while a question is asked.

#include "window/quiz_panel.h"

void PaintQuizPanel(plat::Dc dc, plat::Rect panel) {}
