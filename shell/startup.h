#pragma once
// The program's entry and exit: start-up in its fixed order, the one message loop, and
// shutdown, which writes the user's files.

#include "platform/message.h"

constexpr const char* MAIN_WND_CLASS = "Parlo Engine";
constexpr int MIN_SCREEN_WIDTH = 800;
constexpr int MIN_SCREEN_HEIGHT = 600;


// Returns 1, or 0 at the first class that cannot be defined.
int RegisterWindowClasses();
// Buffers, colours, hand types, the profile, language, fonts and bitmaps, then the last
// session. Returns 1.
int InitInstance();
// One step of the program's loop: Alt plus the continue button's hot key becomes the key
// alone, F1 reaches no window, then Translate and Dispatch.
void MainLoopStep(plat::Message& m);
// The one way out of a normal run: writes the user files, frees what start-up made, posts
// the quit message. The window's timers are stopped when it is given.
void ShutdownApp(plat::Window window);
void SetMouseCapture(plat::Window window);
void ReleaseMouseCapture();
void AfterInitInstanceHook();
void OnSettingChanged();
// Every state section back to its start value and the layers' tables filled: a fresh
// program, as the tests start each test.
void ResetProgramState();
