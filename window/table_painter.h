#pragma once
// The table view painter: draws the whole client area above the toolbar into one off-screen
// picture and copies it to the deal window in one block, so the table never flickers and the
// card animation can draw into the same picture between paints. It draws the background, the
// title box with vulnerability and dealer, the pile of quitted tricks, the score box, the
// message box with its running lights and the band of a match file, and calls the painters of
// the hands, the trick, the auction box, the balloons and the text panel in their order.

#include "platform/types.h"

// The deal window's Paint: draws the view into the off-screen picture, then onto the window
// (unless the animation holds the copy).
void PaintDealWnd(plat::Window window);
// Brings the off-screen picture up to date without copying it anywhere: makes the picture at
// the table's size the first time, then draws the contents screen or the table view. window
// may be null (tools, tests and benchmarks draw without a window). Returns 1 when drawn, 0
// when the failure latch is set or the table has no area, -1 when the picture could not be made.
int RenderTablePicture(plat::Window window);
// A tick of the running lights: draws the message box's lights in their new phase into the
// off-screen picture and copies the box to the window, which leaves both as a full paint
// would, since nothing else changes. Returns 1 when done, 0 when the table must be painted
// whole instead (no box painted where it now stands, something drawn over it, or the copy
// held).
int RedrawRunningLights(plat::Window window);
// The off-screen picture (null before the first paint) and its Dc's target for drawing into
// it between paints.
plat::Bitmap TablePicture();
// Draws the table view (screen mode 0) into dc: W x H of TableWidth() and TableHeight().
void DrawTableView(plat::Dc dc, plat::Window window);
// Deletes the off-screen picture (with the deal window).
void DeleteTablePainterObjects();

// The book text colour: in a book whose script made the title fonts (p1) and chose a colour
// slot (cd), titles, scores, seat names and calls take that slot's colour. Returns true and
// sets colour then; false leaves it.
bool BookTextColour(plat::Colour& colour);

// The message box's rectangle as the painter places it for n lines (before the perimeter
// adjustment, which the painter applies): exposed for the running-lights tests.
plat::Rect MessageBoxRect(int lines);
// The number of lines the message box shows now; 0 when it is not shown.
int MessageBoxLines();
// This file's globals back to their values at program start (a fresh program).
void ResetTablePainterState();
