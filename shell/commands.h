#pragma once
// The single dispatcher of the program's commands, and the functions that set which
// navigation commands are available.

#include "platform/types.h"

// Runs a command sent to the deal window by a control, a key or the program's own code.
// Ids without an action, and commands whose precondition does not hold, do nothing.
void OnMainCommand(plat::Window window, int id, plat::Window control, int notification);
// Sets the states of the previous and next deal buttons.
void UpdatePrevNextButtons();
// The command states for a deal in play.
void SetDealCommandStates();
// The command states with no deal in play (start-up, the contents, a closed book).
void SetIdleCommandStates();
// After a bare deal of a script was loaded: the auction and the play start over, the user
// bids along. With keepDealer the dealer already known stays.
void ResetDealControls(int keepDealer);
// After a contents, previous or next command: only level deals, which nothing opens here.
void StepDealInSet(int toStartScreen);
// The help context the toolbar's Help opens at (0 for the index).
int HelpContextForState();
void PanelCommandHook(int id);
void ScoreboardHook();
void FontsChangedHook();
void AfterPlayHook();
