#pragma once
// Opening web addresses and files with the desktop's handlers, and the help viewer. Nothing is
// ever run through a shell or a command string.

#include "platform/types.h"

namespace plat {

// ShellExecute "open" of an http or https address; false when refused or failed.
bool OpenWebAddress(Bytes address);
// ShellExecute "open" of a file below the working folder: a regular file without an execute
// bit, of a kind a lesson shows (documents, pictures, sounds, videos); anything else is
// refused with a line on standard error.
bool OpenWithDesktop(Bytes path);
// Whether OpenWithDesktop would hand the file to the desktop (nothing is opened).
bool MayOpenWithDesktop(Bytes path);

enum class HelpKind { Context, Index, Quit };
// WinHelp: "NAME.hlp" is the folder help/NAME/ with CONTEXT.html or index.html. A null owner
// does nothing.
void ShowHelp(Window owner, Bytes helpFile, HelpKind kind, int context = 0);

}  // namespace plat
