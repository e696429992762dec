#pragma once
// The about box and the splash: one dialog procedure showing either the book's splash
// picture (borderless, closed by a click, a key or after 5 s) or a small box with the
// program's picture and an OK button.

#include "platform/message.h"

constexpr int ABOUT_BOX = 1;
constexpr int ABOUT_SPLASH_MS = 5000;      // the splash closes by itself
constexpr int ABOUT_STARTUP_MS = 10000;    // the about box opened as the start-up splash
constexpr int ABOUT_TIMER = 1;
constexpr int ABOUT_PICTURE_WIDTH = 419;   // the slot of the book's picture
constexpr int ABOUT_PICTURE_HEIGHT = 170;
constexpr int ABOUT_LOGO_WIDTH = 393;      // "HVARD"
constexpr int ABOUT_LOGO_HEIGHT = 200;
constexpr int ABOUT_HEIGHT = 450;          // 190 + 260
constexpr int ABOUT_MIN_WIDTH = 420;

#include "platform/types.h"

extern int g_AboutMode;            // 1 the about box; 2..4 only commands without a sender ask for
extern plat::Bitmap g_AboutLogo;   // "HVARD", loaded at start-up and deleted at shutdown

// Runs the box modally and returns when it closes; the result is in g_AboutMode.
void ShowAboutBox(int mode);
std::intptr_t AboutDlgProc(const plat::Message& m);
// This file's globals back to their values at program start (a fresh program).
void ResetAboutBoxState();
