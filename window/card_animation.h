#pragma once
// Card moves on the table and the end of the end-of-trick and verdict blink. With card
// pictures and "Animate cards" on, a played card glides from its hand to the trick, a card
// taken back glides home, and a finished trick is swept as one back to the pile of quitted
// tricks (and back again on a take-back), frame by frame at the speed option's delay. A key
// or a click waiting in the queue ends a move at once and stays queued for the loop.

// After a card was played (play 1) or taken back (play 0): moves the card at position
// g_TrickPos - play of the current trick. After the opening lead the dummy turns face up.
void AnimateCardPlay(int play);
// Sweeps the last finished trick to the pile (mode 1) or back (mode 2); after a gather that
// makes or defeats a problem's contract, starts the result blink.
void AnimateTrickGather(int mode);
// The frame loop of one move of a CardMoveKind (MOVE_* in window_state.h). Draws nothing when
// card pictures or card animation are off, in a silent replay, on a full text page and during
// a rewind; the moving card is cleared either way and the table invalidated after a move.
void MoveCardPicture(int kind);
// The frames the last move drew (0 when it drew none), for the benchmark's frame rate.
int LastMoveFrames();
// 1 when the trick's winner is shown at the left or the right.
int IsTrickWonByLeftRight(int trick);
// Ends the end-of-trick pause or the end-of-play blink; closes a complete trick. Does nothing
// unless the blink runs (g_BlinkCount >= 1) or while a script holds the trick.
void StopTrickBlink();
// This file's globals back to their values at program start (a fresh program).
void ResetCardAnimationState();
