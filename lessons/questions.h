#pragma once
// Questions in scripts: the lb tag's question, asked after the run that stopped at it.

// Asks the question whose text is in g_LinTagValue.
void ExecuteQuestionTag();
// 1 while a question of the script waits for its answer.
int ScriptQuestionWaiting();
// A character typed while a question is asked: its answer keys.
void QuizKeyChar(unsigned char ch);
