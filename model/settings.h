#pragma once
// The user's settings with their initial values; the globals are declared in
// model/model_state.h.

#include "model/model_state.h"

// Puts every setting back to its initial value (used by tests and by a fresh start).
void ResetSettingsToDefaults();
