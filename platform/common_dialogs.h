#pragma once
// Message boxes, the colour chooser, the print dialog and the save-file dialog. All run under the nested message loop
// with the owner disabled (application-modal without an owner). In tests they take scripted
// answers (testing.h).

#include "platform/types.h"

#include <array>
#include <optional>
#include <string>

namespace plat {

enum class BoxAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
struct BoxStyle {
    enum Buttons { OkOnly, YesNo } buttons = OkOnly;
    enum Icon { None, Exclamation, Question } icon = None;
};

BoxAnswer AskUser(Window owner, Bytes text, Bytes caption, BoxStyle style);   // MessageBox
// ChooseColor: the chosen colour, or nothing when cancelled. custom is read and updated.
std::optional<Colour> PickColour(Window owner, Colour initial, std::array<Colour, 16>& custom);
// PrintDlg(PD_RETURNDC): a null printer when cancelled. Without a printer, a PDF file.
Printer PickPrinter(Window owner);
Dc   PrinterDc(Printer p);
void ClosePrinter(Printer p);
// GetSaveFileName: the user names a file to write anywhere they may write. It opens on
// proposed (a name in the documents' form, inside the working folder; its folder, or the
// working folder when that does not exist) and asks before replacing a file. The chosen path
// (UTF-8, for OpenWriteChosen), or nothing when cancelled.
std::optional<std::string> PickSaveFile(Window owner, Bytes proposed, Bytes caption);

}  // namespace plat
