#pragma once
// Sounds: a named file played asynchronously, one at a time. Silent and harmless without an
// audio device or a file; nothing waits for a sound.

#include "platform/types.h"

namespace plat {

// PlaySound(SND_FILENAME | SND_ASYNC): the name is resolved as given, then with ".wav".
// False when no file was found.
bool PlaySoundFile(Bytes path);
void StopSound();
void Beep();                                    // MessageBeep

}  // namespace plat
