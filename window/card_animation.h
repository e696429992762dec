#pragma once
// Card moves on the table and the end of the end-of-trick and verdict blink. This version
// draws no frames: a played card shows in the trick at the next repaint. The blink and the
// turn of the dummy after the opening lead work as they will with the moves.

// After a card was played (play 1) or taken back (play 0).
void AnimateCardPlay(int play);
// Sweeps trick g_Trick - 1 to the pile (mode 1) or back (mode 2); after a gather that makes or
// defeats a problem's contract, starts the result blink.
void AnimateTrickGather(int mode);
// 1 when the trick's winner is shown at the left or the right.
int IsTrickWonByLeftRight(int trick);
// The verdict blink at the end of a problem: never ends by itself.
void StartResultBlink();
// Ends the end-of-trick pause or the end-of-play blink; closes a complete trick. Does nothing
// unless the blink runs (g_BlinkCount >= 1) or while a script holds the trick.
void StopTrickBlink();
// Stores the seat as the seat on turn and returns the previous one.
int SetPlayerToAct(int seat);
