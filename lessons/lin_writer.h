#pragma once
// The LIN writer and the prompt that saves a changed script.

// Asks "Save changes?" when the document has unsaved edits, and saves on Yes.
void PromptSaveChanges();
