#pragma once
// Playback navigation: step forward and back, play on to the end, stop, and back to the
// start of the board or the chapter, with the six toolbar buttons following the position.
// Stepping back is a silent replay of the script from its start to the step before; every
// loop that steps until a position is reached stops as soon as a step makes no progress.

// The six buttons and their toolbar commands.
constexpr int NAV_RESTART = 0;        // 1031
constexpr int NAV_BACK = 1;           // 1030
constexpr int NAV_STOP = 2;           // 104
constexpr int NAV_FORWARD = 3;        // 1064
constexpr int NAV_PLAY_ON = 4;        // 1065
constexpr int NAV_CHAPTER_START = 5;  // 1143
constexpr int NAV_BUTTONS = 6;
constexpr int NAV_COMMAND[NAV_BUTTONS] = {1031, 1030, 104, 1064, 1065, 1143};
// The commands MovieKeyDown posts for Home, Left or Down, Up or Right, and End.
constexpr int NAV_KEY_COMMAND_RESTART = 102;
constexpr int NAV_KEY_COMMAND_BACK = 103;
constexpr int NAV_KEY_COMMAND_FORWARD = 105;
constexpr int NAV_KEY_COMMAND_PLAY_ON = 106;
// A step that goes no further ends a stepping loop after this many tries at most, so a
// stale target can never hang the program.
constexpr int NAV_STEP_LIMIT = 200000;

// 1 for a script, also one that declared a book with bk and so runs in book mode.
int IsScriptDocument();
void StepForward();
void StepBack();
void PlayOn();
void StopPlay();
// Back to the start of the board; with g_ChapterStart set, to the start of the script.
void RestartDeal();
// Auto-play of a script to its end, silently; ends at the last step before a link.
void PlayMovieToEnd();
// kind 0 restart, 1 back, 3 forward, 4 play on, 9 the rf tag; 1 when it took the command over.
int NavigateBookPage(int kind);
// Sets the enabled state of a button's command unless the button is hidden.
void EnableNavButton(int index, int enable);
// Recomputes back, restart, chapter start, forward and play on.
void UpdateNavButtons();
// 1 when the button of the command is enabled (MovieKeyDown posts only then).
int IsNavButtonEnabled(int index);
// Esc in problem play: stops the blink, lets the program play when it is due and shows the
// verdict ("Incomplete" while the contract is still open).
void RefreshDealView();
// Before a step in a script: ends the quiz panel and clears the bidding-box state.
void CloseBiddingBoxForStep();
// Sets the states of the previous and next deal buttons.
void UpdatePrevNextButtons();
// The command states for a deal in play.
void SetDealCommandStates();
// The command states with no deal in play (start-up, the contents, a closed book).
void SetIdleCommandStates();
// After a bare deal of a script was loaded: the auction and the play start over, the user
// bids along. With keepDealer the dealer already known stays.
void ResetDealControls(int keepDealer);
// This file's globals back to their values at program start (a fresh program).
void ResetNavigationState();
