// The LIN writer. This version writes nothing, so there is nothing to prompt for yet.
#include "lessons/lin_writer.h"

void PromptSaveChanges() {}
