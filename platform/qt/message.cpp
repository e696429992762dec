// The queue and the loop: posted messages, input, paints and timer ticks in their order.

#include "platform/message.h"

#include "platform/qt/internal.h"

namespace plat {

bool NextMessage(Message& m) { m = Message{}; return false; }
std::intptr_t Dispatch(const Message&) { return 0; }
void Translate(const Message&) {}
void Post(const Message&) {}
std::intptr_t Send(const Message&) { return 0; }
void PostCall(void (*)(std::intptr_t), std::intptr_t) {}
void RequestQuit(int) {}
void Pause(int) {}
bool PeekInput(unsigned) { return false; }
bool PauseUnlessInput(int, unsigned) { return false; }

}  // namespace plat

namespace plat::qt {

void QueueInput(const Message&) {}
bool RunNestedLoop(const bool&) { return true; }
bool InPaint() { return false; }
int  ModalDepth() { return 0; }
void PumpQt() {}

}  // namespace plat::qt
