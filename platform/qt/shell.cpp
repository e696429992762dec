// Opening web addresses and files with the desktop, and the help window (being written).

#include "platform/shell.h"

#include "platform/qt/internal.h"

namespace plat {

bool OpenWebAddress(Bytes) { return false; }
bool OpenWithDesktop(Bytes) { return false; }
void ShowHelp(Window, Bytes, HelpKind, int) {}

}  // namespace plat
