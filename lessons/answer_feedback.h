#pragma once
// Answer feedback and sounds: after a checked answer a right ">" answer steps on, a wrong
// answer plays the clip the script names for it, else a win or lose sound plays when sound
// is on; a remark of the script may replace the feedback line.

// right 1 or 0. Returns 1 when it stepped on (a right ">" answer outside problem play).
int GiveAnswerFeedback(int right);
// May replace g_QuestionFeedback by one of the script's remarks for right or wrong answers
// (only when the script gave two or more).
void PickRandomRemark();
// The clip key of the reader's answer to the open question ("2", "HK", "2H", "P"); empty
// for types without keys.
void AnswerClipKey(char* out, int size);
