#pragma once
// Printing the deal window: one page with the table area's picture, the window's title
// above it and a footer line below.

#include "platform/types.h"

constexpr const char* PRINT_DOCUMENT_NAME = "Tenace deal";
constexpr const char* PRINT_FOOTER = "Printed by Tenace, the bridge teacher";
constexpr const char* PRINT_FOOTER_DUTCH = "Afgedrukt door Tenace, de bridgeleraar";

// The handler of the Print command: prints the deal window.
void PrintDealWnd();
// 1 when a page was sent or the job failed after the dialog; 0 when the window is not a
// window, the print dialog was cancelled or the picture could not be made.
int PrintWindowImage(plat::Window window);
// Where the picture goes on a page of pw x ph pixels for a picture of cw x ch: 10 % margins
// left and top, 80 % of the width, the height from the width.
plat::Rect PrintedPictureRect(int pw, int ph, int cw, int ch);
