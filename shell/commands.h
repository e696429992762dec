#pragma once
// The single dispatcher of the program's commands and the command states of the toolbar.

#include "platform/types.h"

// Runs a command sent to the deal window by a control, a key or the program's own code.
void OnMainCommand(plat::Window window, int id, plat::Window control, int notification);
// Sets the states of the previous and next deal buttons.
void UpdatePrevNextButtons();
// The command states for a deal in play.
void SetDealCommandStates();
// The command states with no deal in play (start-up, the contents, a closed book).
void SetIdleCommandStates();
