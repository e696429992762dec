// Sounds and video clips (being written).

#include "platform/sound.h"
#include "platform/video.h"

#include "platform/qt/internal.h"

namespace plat {

bool PlaySoundFile(Bytes) { return false; }
void StopSound() {}
void Beep() {}
bool PlayClip(Window, Bytes) { return false; }
void StopClip() {}

}  // namespace plat
