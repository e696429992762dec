#pragma once
// The LIN tag executor: performs one tag of a script on the script's state, with the tag's
// value in g_LinTagValue. Every handler acts only on the state the tags before it left, so
// a silent replay from the start reproduces any position; what reaches outside the script
// (pictures, clips, opened files and documents, the splash box, quitting, the language)
// goes through RequestOutsideEffect, which never acts during a silent replay or auto-play.

// Performs tag (a TAG_ index) for the page runner. isCurrentPage is 1 when the tag stands on
// the last page of the run's range; textSwitch is 1 after a text tag, -1 after kt or at a
// fresh start, 0 otherwise.
void ExecuteMovieTag(int isCurrentPage, int textSwitch, int tag);

// Appends n bytes of text to the panel text under the text tags' limits: nothing past
// PANEL_TEXT_SOFT_LIMIT characters, and a beep when the buffer itself is full.
void AppendScriptText(const char* bytes, int n);

// Resets the display state the tags set (colour, font and picture slots' settings,
// layout letters, switches, balloons, headings, remarks) to its load-time values. Made
// fonts and loaded pictures are kept, to be reused when the same parameters come again.
void ResetScriptDisplayState();

// After a run that may paint: makes the fonts fm and p1 asked for and loads the pictures
// of bs, each only when its parameters changed since it was last made.
void RealiseScriptResources();

// Asks for an outside effect (EFFECT_ kind) with the name it takes (may be empty). Dropped
// (returns 0) during a silent replay or auto-play; a name that does not resolve inside the
// working folder is recorded as refused and not acted on (returns -1); otherwise it is
// recorded in g_EffectLog and, when g_PerformEffects is 1, performed (returns 1).
int RequestOutsideEffect(int kind, const char* name);
// Empties g_EffectLog.
void ClearEffectLog();

// Applies sk's request: the requested seat's concealed hand is shown face up, the others'
// face down again, and the second kibitz seat is turned face up. Called after a run and
// before md and pc.
void ApplyShownHandRequest();
// This file's globals back to their values at program start (a fresh program).
void ResetTagExecutorState();
