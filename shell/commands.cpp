// The command dispatcher. This version runs no command yet; the deal window hands every
// command here, so the commands fill in without a change there.
#include "shell/commands.h"

void OnMainCommand(plat::Window, int, plat::Window, int) {}

void UpdatePrevNextButtons() {}

void SetDealCommandStates() {}

void SetIdleCommandStates() {}
