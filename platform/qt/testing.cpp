// The test seams: reset, fake clock, running the queue, snapshots, input and recorders.

#include "platform/testing.h"

#include "platform/qt/internal.h"

namespace plat::test {

void Reset() {}
void UseWorkingFolder(const std::string&) {}
std::string MakeTempFolder() { return {}; }
void SetScreenSize(int, int) {}
void SetCanPlaceWindows(bool) {}
void Advance(int) {}
std::int64_t FakeNow() { return 0; }
int RunUntilIdle(LoopStep) { return 0; }
std::vector<int> Pauses() { return {}; }
void ClearPauses() {}
Image  Snapshot(Window) { return {}; }
Image  Snapshot(Bitmap) { return {}; }
Image  Snapshot(Dc) { return {}; }
Colour Pixel(const Image&, int, int) { return {}; }
int    CountColour(const Image&, Rect, Colour) { return 0; }
bool   SavePng(const Image&, const std::string&) { return false; }
void MouseMove(Window, int, int, unsigned) {}
void Press(Window, int, int, bool) {}
void Release(Window, int, int, bool) {}
void DoubleClick(Window, int, int, bool) {}
void Leave(Window) {}
void Key(Window, int, unsigned char, bool) {}
void KeyPress(Window, int, unsigned char, bool, bool) {}
void KeyRelease(Window, int, bool) {}
std::vector<Call> Calls() { return {}; }
int PaintCount(Window) { return 0; }
std::vector<Rect> InvalidatedRects(Window) { return {}; }
int TimerPeriod(Window, int) { return -1; }
int LiveObjects() { return 0; }
int StaleUses() { return 0; }
std::vector<std::string> Faults() { return {}; }

}  // namespace plat::test

namespace plat::qt {

static bool s_testMode = false;

bool TestMode() { return s_testMode; }
void SetTestMode(bool on) { s_testMode = on; }
void RecordCall(const char*, const std::string&) {}
void NoteFault(const std::string&) {}
void SetFaultHandler(void (*)(const char*)) {}
void AddResetHook(void (*)()) {}
void NoteStaleUse() {}

}  // namespace plat::qt
