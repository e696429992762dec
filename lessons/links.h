#pragma once
// Links in the text panel and the hot-spot tips.

// Removes a hot-spot tip that is shown.
void ClearHotspot();

// The name a movie link saved for OpenLinkedMovie(1); empty none.
extern char g_SavedMovieLink[64];
// The path of a file a script names: the folder of g_DocPath (everything before its last
// backslash), a backslash and the name; the name alone when the document has no folder.
// Cut to size - 1 bytes.
void ResolveLinkPath(const char* name, char* out, int size);
// Opens a file a script names (the db tag, a board picture): a script by the document
// opener, anything else with the desktop. The name is resolved inside the working folder.
// Returns 1 when something was opened.
int OpenLink(const char* name);
