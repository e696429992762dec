#pragma once
// Links in the text panel and the hot-spot tips.

// Removes a hot-spot tip that is shown.
void ClearHotspot();

// The name a movie link saved for OpenLinkedMovie(1); empty none.
extern char g_SavedMovieLink[64];
// Opens a file a script names (the db tag, a board picture): a script by the document
// opener, anything else with the desktop. The name is resolved inside the working folder.
// Returns 1 when something was opened.
int OpenLink(const char* name);
