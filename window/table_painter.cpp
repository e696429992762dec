// The table view painter. This version fills the table area with the table colour; the
// hands, the trick, the auction and the text panel are drawn by the painters of their own.
#include "window/table_painter.h"

#include "shell/table_colours.h"
#include "window/window_state.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/window.h"

static plat::Bitmap s_Offscreen;
static plat::Size s_OffscreenSize;

static void EnsureOffscreen(plat::Size size)
{
    if (s_Offscreen.id != 0 && s_OffscreenSize == size)
        return;
    plat::Delete(s_Offscreen);
    s_Offscreen = plat::NewDib(size.width, size.height, 32);
    s_OffscreenSize = size;
}

void PaintDealWnd(plat::Window window)
{
    plat::PaintInfo paint = plat::StartPaint(window);
    plat::Rect client = plat::ClientRect(window);
    plat::Rect table = {0, 0, client.right, client.bottom - g_ToolbarHeight};
    if (!plat::IsEmpty(table)) {
        EnsureOffscreen({table.right, table.bottom});
        plat::Dc dc = plat::MemoryDc();
        plat::Bitmap old = plat::Use(dc, s_Offscreen);
        plat::Brush felt = plat::NewBrush(TableColour(COLOR_DEAL));
        plat::Fill(dc, table, felt);
        plat::Blit(paint.dc, table, dc, {0, 0}, plat::Rop::Copy);
        plat::Use(dc, old);
        plat::DeleteDc(dc);
        plat::Delete(felt);
    }
    plat::FinishPaint(window, paint);
}

void DeleteTablePainterObjects()
{
    plat::Delete(s_Offscreen);
    s_Offscreen = {};
    s_OffscreenSize = {};
}
