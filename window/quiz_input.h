#pragma once
// The quiz's answer input in the deal window: the mouse over the quiz panel's items and
// "Tell me", the answer keys (the letters after "&", the "Tell me" key of the interface
// language, calls typed as pass, double, redouble or level and strain), each answer handed
// down to the lessons' checks.

#include "platform/types.h"

// The deal window's moves, left-button presses and releases while a question is asked, in
// client coordinates (a release over another window at -1, -1).
void QuizMouseMove(plat::Window window, int x, int y);
void QuizMouseDown(plat::Window window, int x, int y);
void QuizMouseUp(plat::Window window, int x, int y);
// A character typed while a question is asked, before the table keyboard sees it.
void QuizKeyChar(unsigned char ch);
// The first item offered under the point, -1 none.
int QuizItemAt(int x, int y);
// Fills the quiz's view of the window (g_QuizView) and the play's road to the question box.
// Start-up fills it with the other layers' tables.
void InstallQuizView();
