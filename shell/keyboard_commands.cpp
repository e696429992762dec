// The keys of the deal window. This version ends the end-of-trick pause on a key, as every
// key does; the commands of the keys come with the full version.
#include "shell/keyboard_commands.h"

#include "window/card_animation.h"
#include "window/window_state.h"

void OnKeyDown(plat::Window, int, int, int, unsigned)
{
    if (g_BlinkCount > 0)
        StopTrickBlink();
}

void OnCharKey(plat::Window, unsigned char, int) {}
