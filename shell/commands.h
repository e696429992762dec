#pragma once
// The single dispatcher of the program's commands.

#include "platform/types.h"

// Runs a command sent to the deal window by a control, a key or the program's own code.
// Ids without an action, and commands whose precondition does not hold, do nothing.
void OnMainCommand(plat::Window window, int id, plat::Window control, int notification);
// After a contents, previous or next command: only level deals, which nothing opens here.
void StepDealInSet(int toStartScreen);
// The help context the toolbar's Help opens at (0 for the index).
int HelpContextForState();
void PanelCommandHook(int id);
void ScoreboardHook();
void FontsChangedHook();
void AfterPlayHook();
