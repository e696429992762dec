#pragma once
// Questions in scripts: the lb tag's question, asked after the run that stopped at it, and
// the question's life until the reader moves on. The state is in lessons/lessons_state.h.
// Every text of a question is cut to its field, so nothing a script writes reaches past one.

#include "platform/types.h"

// The ids of the question box's commands (QuestionBoxCommand).
constexpr int QUIZ_CMD_TELL_ME = 100;
constexpr int QUIZ_CMD_FOCUS = 104;
constexpr int QUIZ_CMD_ITEM = 500;          // + the item: a choice or yes (0) and no (1)

// The look of an answer item in the quiz panel.
constexpr int QUIZ_STYLE_NORMAL = 0;
constexpr int QUIZ_STYLE_HOVER = 1;
constexpr int QUIZ_STYLE_HIGHLIGHT = 2;

// Opens the question whose text is in g_LinTagValue ("*" or ">", the type letter, then the
// prompt, choices, answer and two card lists separated by "^"), or follows the file link a
// value without "*" or ">" names. An unknown type letter asks nothing.
void ExecuteQuestionTag();
// Empties all five parts of the question record.
void ResetQuizQuestions();
// The question record, the open question and its input state as at start-up.
void ResetQuizState();
// Ends the open question (the record and the answer state stay as they are).
void CloseQuestionBox();
// 1 while a question of the script waits for its answer in the quiz panel.
int ScriptQuestionWaiting();
// 1 while the open question takes answers: not yet right and not stepping on.
int QuizTakesAnswers();
// The slot of the open question: g_QuestionIndex, or slot 0 when it names none.
int CurrentQuestion();

// The items the panel offers for the open question: the choices (at most eight), yes and
// no, the five numbers, the cards of list 1, or the used hands; 0 for a call question.
int QuizItemCount();
// The label of item i ("&" kept); empty for cards and hands.
void QuizItemLabel(int i, char* out, int size);
// The upper-cased letter after "&" in item i's label; 0 when it has none.
char QuizItemKey(int i);
// The number item i of a points question stands for.
int QuizPointsItem(int i);
// QUIZ_STYLE_ of item i from the input state and, once right, the right answer.
int QuizItemStyle(int i);
// The caption of "Tell me" in the interface language ("&" before its key letter), and the
// letter that presses it from the keyboard (0 none).
const char* TellMeCaption(int language);
char TellMeKey(int language);
// The headings of the points table's columns: high-card, long-suit or short-suit points.
const char* PointsHeading(int language, int column);   // column 1 high card, 2 long, 3 short

// The command of the question box: QUIZ_CMD_TELL_ME, QUIZ_CMD_ITEM + item, QUIZ_CMD_FOCUS.
// Returns ANSWER_RIGHT or ANSWER_WRONG as the answer was judged, ANSWER_OPEN for anything
// else ("Tell me" included).
int QuestionBoxCommand(plat::Window window, int id);
// The hand of a hand question chosen for the reveal: the chosen item too.
void SetQuizHandIndex(int hand);
// With enable 0 the question is final (right), unless it steps on when right.
void EnableAnswerControls(int enable);
// The keyboard focus to the window that takes the answers.
void FocusQuestionControl();
// The quiz panel painted again (nothing without a window).
void RedrawQuizPanel();
// The feedback line is emptied (the entered call changed).
void ClearQuestionFeedback();
// The feedback line says text (cut to its size).
void SetQuestionFeedback(const char* text);
// Runs the step on that a right ">" answer (or its "Tell me") asked for, once the input
// handler has returned: posted by the answer, callable by tools that run no message loop.
// Nothing when none is waiting.
void RunPendingContinuation();
// Asks for the step on after the current input handler (posted).
void QueueContinuation();
// A question-file link (".BOX"): the questions are those already defined; with none the
// open question closes.
void OpenQuestionFile();
