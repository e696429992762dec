#pragma once
// Modal dialogs from the built-in templates (resources/dialogs/NAME.dlg) and their controls:
// push buttons, check boxes, radio buttons, group boxes, static texts and pictures, drop lists
// and a track bar. A dialog runs under a nested message loop, so timers and posted messages keep
// being handled meanwhile; a control's Command goes to its dialog only.

#include "platform/message.h"
#include "platform/types.h"

namespace plat {

constexpr int DIALOG_OK = 1;       // IDOK
constexpr int DIALOG_CANCEL = 2;   // IDCANCEL: Esc and the close box

// DialogBox: returns the result given to FinishDialog, or -1 when the template is missing.
int  RunDialog(const char* templateName, Window owner, Proc dialogProc);
void FinishDialog(Window dlg, int result);             // EndDialog
void SetCheck(Window dlg, int id, bool on);            // CheckDlgButton: sends nothing
bool IsChecked(Window dlg, int id);                    // IsDlgButtonChecked
void SetItemText(Window dlg, int id, Bytes text);      // SetDlgItemText
void EnableItem(Window dlg, int id, bool on);
void ShowItem(Window dlg, int id, bool on);
void ListReset(Window dlg, int id);                    // CB_RESETCONTENT
void ListAdd(Window dlg, int id, Bytes text);          // CB_ADDSTRING
void ListSelect(Window dlg, int id, int index);        // CB_SETCURSEL: sends nothing
int  ListSelection(Window dlg, int id);                // CB_GETCURSEL: -1 = none
void SliderRange(Window dlg, int id, int lo, int hi);  // TBM_SETRANGE
void SliderSetPos(Window dlg, int id, int pos);        // TBM_SETPOS
int  SliderPos(Window dlg, int id);                    // TBM_GETPOS
// A "button" child outside dialogs (the continue button): a click posts Command(id, 0, button).
Window AddPushButton(Window parent, int id, Bytes caption, Rect r, bool isDefault);
void SetControlFont(Window control, Font f);           // WM_SETFONT

}  // namespace plat
