#pragma once
// The state the shell's files read and write. The settings of the user's profile, the
// interface language, the hand-type list and the diagnostic log are read by every layer,
// so their sections live in model/model_state.h; the shell's own files keep nothing else
// that outlives a call but the about box's and the options dialog's handles, declared in
// their headers.

#include "model/model_state.h"
