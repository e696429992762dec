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
