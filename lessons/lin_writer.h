#pragma once
// The LIN writer and the prompt that saves a changed script. The writer turns the current
// board (players, deal, vulnerability, auction with its notes, play and claim) into LIN text
// that the script reader reads back to the same board. The prompt never writes over the
// document it was asked for: the board goes to a new file the user chooses.

#include "platform/files.h"

#include <string>

// The current board as LIN text, lines ended by CR LF. A "|" in a name or a call note, and a
// "," in a name, would end the value or field early on reading; they are written as "/" and
// ";" so the file reads back.
std::string LinBoardText();
// Writes LinBoardText() at the file's position; the caller opened it for writing and closes
// it. Returns 1 when written, -1 when a write failed.
int WriteLinBoard(plat::File& file);

// The name proposed for a saved board: the document's path with "-board<n>" before its
// extension (n the board shown, or 1), with "-2", "-3" ... added while such a file exists;
// "board<n>.lin" in the working folder when the document has no path.
std::string SavedBoardName();

// Asks "Save changes?" when the document is a script with an unsaved change and no book is
// open. Yes asks for the file through the save dialog and writes the board there; No and
// every road without a question count the change as saved. A write that fails, a dialog
// cancelled or the document's own file chosen leaves the change unsaved (the question comes
// again on the next road). Returns 1 when a board was written, 0 otherwise.
int PromptSaveChanges();
