// Printing the deal window. The picture is the window's own last painted surface, so what
// the table painter drew is what is printed, and the toolbar strip never is.

#include "window/printing.h"

#include "window/window_state.h"
#include "model/model_state.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/common_dialogs.h"
#include "platform/font.h"
#include "platform/window.h"

#include <string>

// Copies the deal window's client area, less the toolbar's height, into a memory bitmap and
// stretches it onto one printer page. PrintWindowImage runs the steps in order: pick a printer,
// repaint, copy the pixels, print. PrintPage then sets the title and footer around the rectangle
// that PrintedPictureRect works out.
void PrintDealWnd()
{
    PrintWindowImage(g_hDealWnd);
}

plat::Rect PrintedPictureRect(int pw, int ph, int cw, int ch)
{
    int x = int(pw * 0.1);
    int y = int(ph * 0.1);
    int w = int(pw * 0.8);
    // On a 1000 x 1400 page a 1000 x 600 picture gets h = 800 * 600 / 1000 = 480, so it spans 100,
    // 140 to 900, 620. A cw of 0 gives height 0 instead of a division by zero.
    int h = cw > 0 ? int(double(w) * ch / cw) : 0;
    return {x, y, x + w, y + h};
}

static void PrintPage(plat::Dc printer, plat::Dc picture, int cw, int ch, const std::string& title)
{
    plat::Size page = plat::DeviceSize(printer);
    plat::Rect r = PrintedPictureRect(page.width, page.height, cw, ch);
    plat::StretchBlit(printer, r, picture, {0, 0, cw, ch});
    // The title's height spaces both lines: at 20 pixels the title starts 26 above the picture and
    // the footer 6 below it.
    plat::Size t = plat::TextSize(printer, title);
    plat::TextAt(printer, {r.left, r.top - int(1.3 * t.height)}, title);
    const char* footer = g_Language == LANG_DUTCH ? PRINT_FOOTER_DUTCH : PRINT_FOOTER;
    plat::TextAt(printer, {r.left, r.bottom + int(0.3 * t.height)}, footer);
}

int PrintWindowImage(plat::Window window)
{
    if (!plat::IsAlive(window))
        return 0;
    plat::Printer printer = plat::PickPrinter(window);
    if (!printer.id)
        return 0;
    plat::BringToFront(window);
    // The copy below reads the window's pixels, so a repaint still due has to happen first.
    plat::PaintNow(window);
    plat::Rect client = plat::ClientRect(window);
    int cw = plat::Width(client);
    int ch = plat::Height(client) - g_ToolbarHeight;
    plat::Bitmap copy = plat::NewDib(cw, ch, 24);
    if (!copy.id || ch <= 0) {
        plat::ClosePrinter(printer);
        return 0;
    }
    plat::Dc mem = plat::MemoryDc();
    plat::Bitmap old = plat::Use(mem, copy);
    plat::Dc windowDc = plat::WindowDc(window);
    plat::Blit(mem, {0, 0, cw, ch}, windowDc, {0, 0}, plat::Rop::Copy);
    std::string title = plat::Title(window, 101);
    plat::Dc printerDc = plat::PrinterDc(printer);
    if (plat::StartDocument(printerDc, PRINT_DOCUMENT_NAME) && plat::StartSheet(printerDc)) {
        PrintPage(printerDc, mem, cw, ch, title);
        plat::EndSheet(printerDc);
    }
    plat::EndDocument(printerDc);
    plat::ClosePrinter(printer);
    // The bitmap must leave the memory DC before it is deleted.
    plat::Use(mem, old);
    plat::DeleteDc(mem);
    plat::Delete(copy);
    plat::ReleaseDc(window, windowDc);
    return 1;
}
