#pragma once
// What the deal window hands on to the shell above it: its commands, its keys and its
// end. The shell fills g_WindowHost at start-up; an entry left null does nothing.

#include "platform/types.h"

struct WindowHost {
    void (*onCommand)(plat::Window window, int id, plat::Window control, int notification);
    void (*onKeyDown)(plat::Window window, int key, int down, int repeat, unsigned keyFlags);
    void (*onChar)(plat::Window window, unsigned char ch, int repeat);
    void (*shutdown)(plat::Window window);   // the deal window is gone: the program ends
    void (*settingChanged)();                // a setting of the profile was changed
};
extern WindowHost g_WindowHost;
