#pragma once
// The LIN page runner: runs a loaded script from its start or from where the last run
// stopped up to the next stop tag, then carries out what that stop asks for (the continue
// button, a timed pause, a question, a linked file). Stepping back replays through here
// silently, so a run depends only on the tags before it.

// Runs the script: page p >= 1 from its start; p + 1000 continues page p from
// g_ResumeOffset; p <= 0 replays pages 1..-p from the start of the board up to
// g_TargetStep (silently when g_ReplayMode is REPLAY_SILENT). The document opener calls
// RunMoviePage(1) once the script is in g_TextBuf with its page bounds set.
void RunMoviePage(int page);

// Resets the whole script state; the document opener calls it before every load.
void ResetMovieState();
// Resets the deal, the auction and the trick counts for a new board with this dealer.
void ResetBoardState(int dealer);

// Continues after a stop (the continue button, its hot key, Enter, the pause timer, step
// forward). Does nothing when nothing is left to resume.
void ContinueMovie();
// Places the continue button by the hq row, making it the first time.
// A character typed on the table: continues when it is the continue button's hot key.
// Returns 1 when it did.
int ContinueHotkey(unsigned char ch);
// Enter continues while the continue button exists; Home, Left or Down, Up or Right, and
// End post the playback commands whose buttons are enabled.
void MovieKeyDown(int vk);
// Opens the file of an lf or lm tag (g_LinTagValue, cut to 29 characters) or, with
// useSaved 1, the name a movie link saved. Returns 1 when a document was opened, 0 when
// the file was not found (the current script stays).
int OpenLinkedMovie(int useSaved);
// Opens the named file of the current document's folder through the document opener: the
// name replaces what follows the last backslash of g_DocPath. Returns 1 when opened, 0
// when the path has no folder part or the file does not resolve inside the working folder.
int OpenDocumentBesideCurrent(const char* name);

// The script's text is in g_TextBuf[0, length): terminates it, makes page 1 all of it,
// counts the board marks, empties the panel text, sets DOC_MOVIE and runs page 1. The
// document opener calls it after ResetMovieState and the read.
void StartMovieText(int length);
// Whether a linked name exists beside the current document: 2 in its folder's archive, 1 as
// a file inside the working folder, 0 not at all (or the document has no folder part).
int FindLinkedDocument(const char* name);
// Loads a script's text as the document opener does after reading it: the text into
// g_TextBuf (cut to its size), page 1 over all of it, the board marks counted, the script
// state reset, DOC_MOVIE, and page 1 run. For tools and tests that have the text in hand.
void LoadMovieText(const char* text, int length);
// This file's globals back to their values at program start (a fresh program).
void ResetPageRunnerState();
