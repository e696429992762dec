// The board title: it shows no caption of its own; opening a document through it is what
// creates the deal window the first time.

#include "window/window_titles.h"

#include "window/deal_window.h"

void UpdateBoardTitle()
{
    CreateDealWnd();
}
