#pragma once
// Video clips: one clip at a time, played in a small window of its own owned by a window. The
// path is data, never part of a command string.

#include "platform/types.h"

namespace plat {

// Stops and closes the previous clip, opens the resolved path and plays it from the start.
// False (with a message on standard error) when the file is missing or video is unavailable.
bool PlayClip(Window owner, Bytes path);
void StopClip();                                // stops and closes the clip window

}  // namespace plat
