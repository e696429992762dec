// Dialogs from the built-in templates and their controls (being written).

#include "platform/dialog.h"

#include "platform/testing.h"

#include "platform/qt/internal.h"

namespace plat {

int  RunDialog(const char*, Window, Proc) { return -1; }
void FinishDialog(Window, int) {}
void SetCheck(Window, int, bool) {}
bool IsChecked(Window, int) { return false; }
void SetItemText(Window, int, Bytes) {}
void EnableItem(Window, int, bool) {}
void ShowItem(Window, int, bool) {}
void ListReset(Window, int) {}
void ListAdd(Window, int, Bytes) {}
void ListSelect(Window, int, int) {}
int  ListSelection(Window, int) { return -1; }
void SliderRange(Window, int, int, int) {}
void SliderSetPos(Window, int, int) {}
int  SliderPos(Window, int) { return 0; }
Window AddPushButton(Window, int, Bytes, Rect, bool) { return {}; }
void SetControlFont(Window, Font) {}

}  // namespace plat

namespace plat::test {

void OnDialog(const std::string&, std::function<void(Window)>) {}
void ClickItem(Window, int) {}
void SetSliderByUser(Window, int, int) {}
void SelectByUser(Window, int, int) {}

}  // namespace plat::test
