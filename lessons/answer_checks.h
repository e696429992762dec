#pragma once
// Answer checks: each compares the reader's answer with the open question's answer field,
// sets the answer state, writes the feedback line in the interface language and asks for
// the feedback (continuation, clip, sound, remark). Each returns ANSWER_RIGHT or
// ANSWER_WRONG as it judged; a right ">" answer outside problem play steps on (posted) and
// leaves the state ANSWER_OPEN.

// The chosen item as a card of card list 1.
int CheckCardAnswer();
// g_QuizHandIndex; with none chosen "You must select a hand." and no sound.
int CheckHandAnswer();
// A number of points.
int CheckPointsAnswer(int value);
// The chosen item of a choice or a yes-no question.
int CheckChoiceAnswer();
// The entered call (an illegal one is wrong, with no sound); with g_UserCallLevel 8 the
// right calls are revealed instead and the first of them becomes the entered call.
int CheckCallAnswer();
// 1 when the entered call could be made now: pass always, double, redouble and bids by the
// auction's rules.
int EnteredCallLegal(int level, int strain);

// The common end of every check: right or wrong with its text. sound 0 gives no sound.
int JudgeAnswer(bool right, const char* rightText, const char* wrongText);
// The texts of the checks by question type and language.
const char* RightAnswerText(int type, int language);
const char* WrongAnswerText(int type, int language);
// A call in the words of the reveal: "Pass", "2@H", "2 Hjerter".
void CallRevealText(int language, int level, int strain, char* out, int size);
// The cards a card answer field names, in its first 17 characters: suit letter and rank
// letter, separated by ","; 0 in place of two characters that name no card. Returns the
// count (at most ANSWER_CARDS_MAX).
constexpr int ANSWER_CARDS_MAX = 6;
int AnswerFieldCards(const char* field, int* cards);
// Whether item is the right answer of question q: for a yes-no question yes (0) or no (1) as
// the answer field's first letter says, for any other the choice its first digit names.
bool ChoiceItemIsRight(int q, int item);
// Whether item of card list 1 is a card the answer field of question q names.
bool CardItemIsRight(int q, int item);
// Reads the next call of an answer field from at (at most 17 characters of the field are
// read): 1 with the call, 0 when the characters there name none; at moves past them.
int ReadAnswerCall(const char* field, int& at, int& level, int& strain);
