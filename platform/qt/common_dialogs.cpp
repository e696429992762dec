// Message boxes, the colour chooser and the print dialog (being written).

#include "platform/common_dialogs.h"

#include "platform/testing.h"

#include "platform/qt/internal.h"

namespace plat {

BoxAnswer AskUser(Window, Bytes, Bytes, BoxStyle style)
{
    return style.buttons == BoxStyle::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
}
std::optional<Colour> PickColour(Window, Colour, std::array<Colour, 16>&) { return std::nullopt; }
Printer PickPrinter(Window) { return {}; }
Dc   PrinterDc(Printer) { return {}; }
void ClosePrinter(Printer) {}

}  // namespace plat

namespace plat::test {

void AnswerBoxes(const std::vector<BoxScript>&) {}
std::vector<BoxRecord> Boxes() { return {}; }
void AnswerColour(std::optional<Colour>) {}
PrinterScript ToPdf(const std::string& path) { return {PrinterScript::Pdf, path, 0, 0}; }
PrinterScript ToImage(int width, int height) { return {PrinterScript::Image, {}, width, height}; }
void AnswerPrinter(const PrinterScript&) {}
std::vector<Image> PrintedPages() { return {}; }

}  // namespace plat::test
