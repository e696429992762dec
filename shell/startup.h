#pragma once
// The program's entry and exit: start-up in its fixed order, the one message loop, and
// shutdown, which writes the user's files.

#include "platform/message.h"

constexpr const char* MAIN_WND_CLASS = "Parlo Engine";
constexpr int MIN_SCREEN_WIDTH = 800;
constexpr int MIN_SCREEN_HEIGHT = 600;

// Four one-character strings in the Symbol face: spades, hearts, diamonds, clubs by suit.
extern char g_SuitGlyph[5][2];
// Two rooms of four player names, by seat 1..4.
extern char g_PlayerName[2][5][50];
extern int g_IsWin95;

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
