#pragma once
// The user's settings with their initial values; the globals are declared in
// shell/shell_state.h.

#include "shell/shell_state.h"

// Puts every setting back to its initial value (used by tests and by a fresh start).
void ResetSettingsToDefaults();
