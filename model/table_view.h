#pragma once
// What the model asks of whatever shows the table and runs the lessons above it. The deal
// window and the lessons fill g_TableView at start-up; an entry left null does nothing, so
// the tools and the tests play whole deals without a window. The model finishes every
// logical change (the card in the trick, dummy face up, whose turn) before it asks.

struct TableView {
    int (*isShown)();                    // 1 while a deal window shows the table
    void (*redraw)(int update);          // invalidate the table; update 1 repaints at once
    // The card at position g_TrickPos - 1 was played (play 1) or taken back to its hand (0);
    // returns once the picture shows it there.
    void (*showCardPlayed)(int play);
    // The trick just closed goes to its pile (mode 1), or comes back from it (mode 2).
    void (*showTrickGathered)(int mode);
    void (*startTrickPause)();           // the end-of-trick pause and its blink
    // Ends the pause; with closeTrick 1 a complete trick is closed as the pause's end does.
    void (*stopTrickPause)(int closeTrick);
    void (*postComputerPlay)();          // the program plays the defender on turn
    void (*playButtons)(int enable);     // step back and restart follow the play
    void (*recordingCut)();              // the user's card cut the recorded play
    void (*notePage)();                  // bid-along: the note page of the current card
    void (*scoreMatchBoard)();           // the last card of a match board is down
    void (*hideBiddingBox)();            // a call was taken back
    void (*closeQuestionBox)();          // the play moved under an open question
    int (*roomTricksTaken)();            // a bare deal's tricks for the board; -1 none
    void (*afterPlayResult)();           // the verdict is written
    void (*navButtons)();                // a call was made: the navigation buttons follow
    void (*stopPlayOn)();                // the recording a play-on makes has run out
};
extern TableView g_TableView;

// The wrappers the model calls; each does nothing where its entry is null.
int TableShown();
void ShowCardPlayed(int play);
void ShowTrickGathered(int mode);
void StartTrickPause();
void StopTrickPause(int closeTrick);
void PostComputerPlay();
void NavButtonsHook();
void StopPlayOnHook();
// This file's globals back to their values at program start (a fresh program).
void ResetTableViewState();
