#pragma once
// The shell's global state: the settings of the user's profile, the interface language and
// the run's paths. Each section names the file that owns it and when it is reset.

#include "model/model_state.h"

#include <cstdint>

