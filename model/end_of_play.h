#pragma once
// The texts the table shows at the end of a trick and at the end of the play, in every
// interface language with English as the fall-back, and the end-of-play state that the
// deal window's blink and painter consult.

#include <cstddef>

// g_EndState (model_state.h): what the end of play shows.
constexpr int END_NONE = 0;      // nothing
constexpr int END_MESSAGE = -1;  // the end-of-play text of a script stands (ShowTrickEndMessage)
constexpr int END_RESULT = -2;   // the verdict of a problem blinks until the user acts (StartResultBlink)
constexpr int END_SPLASH = 99;   // the about box is up as the splash of a book or of the start-up

constexpr int TABLE_MESSAGE_SIZE = 80;
constexpr int TRICK_END_TEXT_SIZE = 80;

// The verdict of a problem.
constexpr int VERDICT_CORRECT = 0;
constexpr int VERDICT_INCORRECT = 1;
constexpr int VERDICT_INCOMPLETE = 2;

// The end-of-play texts of scripts.
constexpr int END_TEXT_PASSED_OUT = 0;
constexpr int END_TEXT_TAKEN = 1;
constexpr int END_TEXT_CLAIMED = 2;

// The verdict caption of a language (code-page bytes); English for a language without one.
const char* VerdictCaption(int language, int verdict);
// "<seat> wins trick <n>." in the language, cut to fit size bytes.
void FormatTrickWinner(char* out, std::size_t size, int language, const char* seatName, int trick);
// The end-of-play text of a script with the count n, cut to fit size bytes.
void FormatTrickEnd(char* out, std::size_t size, int language, int kind, int n);

// At the end of problem play (contract made or defeated, or the user's Esc): closes an open
// question box, writes the verdict into g_TableMessage, then AfterPlayResultHook.
void ShowPlayResult();
// The verdict of a problem is shown once its last trick is on the pile: g_EndState
// END_RESULT, one of the nine win or lose sounds when sound is on, and the blink.
constexpr int RESULT_SOUNDS = 9;   // "sounds\win0" .. "sounds\win8", the same for "lose"
void StartResultPause();
// One of the nine win (right 1) or lose (0) sounds, "sounds\win3" and the like, when sound
// is on; nothing waits for it. The verdict of a problem and the answers of the quiz.
void PlayResultSound(int right);
void SetResultCorrect();
void SetResultIncorrect();
void SetResultIncomplete();
// g_TableMessage = the trick winner's seat name and the trick number, for the trick just
// completed; left unchanged when there is no winner yet.
void FormatTrickWinnerText();
// The end of a script's play: passed out, tricks taken, or tricks claimed (the script's
// g_ClaimedTricks; in a bare deal without bid-along the room's tricks for the board). Sets g_EndState END_MESSAGE and writes g_TrickEndText;
// with a deal window the blink starts and the table is redrawn.
void ShowTrickEndMessage();

// Steps of the lessons and the window that the end of play takes; empty until their
// owners fill them in.
// The question box closes an open question.
void CloseQuestionBoxHook();
// The tricks taken in the current room for the board shown (the match's results); -1 when
// none are known.
int RoomTricksTakenHook();
// This file's globals back to their values at program start (a fresh program).
void ResetEndOfPlay();
