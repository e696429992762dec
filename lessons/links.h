#pragma once
// Links in the text panel and the hot-spot tips.
#include "platform/types.h"

// Removes a hot-spot tip that is shown.
void ClearHotspot();

// The name a movie link saved for OpenLinkedMovie(1); empty none.
extern char g_SavedMovieLink[64];
// The path of a file a script names: the folder of g_DocPath (everything before its last
// backslash), a backslash and the name; the name alone when the document has no folder.
// Cut to size - 1 bytes.
void ResolveLinkPath(const char* name, char* out, int size);
// Opens a file a script names (the db tag, a board picture) inside the program, as
// OpenQuestionLink does: a ".BMP" into the main picture slot, a question file, a sound not
// at all, anything else (a script, problem, deal, book or text) with the document opener; a
// missing document beeps. The name is resolved inside the working folder (or its archive).
// Returns 1 when something was opened.
int OpenLink(const char* name);

// What an lb tag's file name names, by its last four characters (any case).
constexpr int QUESTION_LINK_DOCUMENT = 1;   // anything else: a document beside the current one
constexpr int QUESTION_LINK_PICTURE = 2;    // ".BMP": the main picture
constexpr int QUESTION_LINK_BOX = 3;        // ".BOX": a question file (never read)
constexpr int QUESTION_LINK_NOTHING = 4;    // ".WAV" is not played, ".ANS" has no box to show in
int QuestionLinkKind(const char* name);
// Opens the file an lb tag names (path: the name resolved beside the document): a picture
// into the main picture slot, a question file, or a document. Returns 1 when something
// was opened.
int OpenQuestionLink(const char* name, const char* path);

// The definition number of the glossary term equal to the text of link `link` of the panel
// (upper-cased, its first 49 characters), -1 when no term is.
int LookUpGlossaryWord(int link);
// A link of the panel pressed and released: G a deal link, F a movie link, else a web link.
void FollowLink(int kind, int link);
// "http://" and the link's text ("~~" one '~') opened with the desktop's browser. Returns 1
// when it was handed over.
int OpenWebLink(int link);
// Replays the script from its start and plays on to the board mark the deal link names.
void FollowDealLink(int link);
// Replays the script from its start and plays on to the board mark with this id (case
// ignored), as a deal link with that key does. Returns 1 when the mark was found, 0 when not
// (in a match file after "Deal record not found."), -1 when no script runs.
int PlayToBoardMark(const char* id);
// Opens the script a movie link names (a book entry or a file beside the document).
int FollowMovieLink(int link);
// This file's globals back to their values at program start (a fresh program).
void ResetLinkState();
