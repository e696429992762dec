// Windows: classes, records, geometry, focus, capture, subclassing and surfaces.

#include "platform/window.h"

#include "platform/qt/internal.h"

namespace plat {

bool   DefineClass(const ClassSpec&) { return false; }
Window OpenWindow(const WindowSpec&) { return {}; }
void   Destroy(Window) {}
bool   IsAlive(Window) { return false; }
bool   IsMinimised(Window) { return false; }
void   Show(Window, ShowMode) {}
bool   IsVisible(Window) { return false; }
Rect   FrameRect(Window) { return {}; }
Rect   ClientRect(Window) { return {}; }
void   PlaceWindow(Window, Rect, bool) {}
void   SetTitle(Window, Bytes) {}
std::string Title(Window, int) { return {}; }
void   Enable(Window, bool) {}
bool   IsEnabled(Window) { return false; }
Window Parent(Window) { return {}; }
Window ChildById(Window, int) { return {}; }
int    WindowId(Window) { return 0; }
void   Focus(Window) {}
Window Focused() { return {}; }
void   BringToFront(Window) {}
Point  ToScreen(Window, Point p) { return p; }
Point  ToClient(Window, Point p) { return p; }
Window WindowAt(Point) { return {}; }
Point  CursorPos() { return {}; }
void   Capture(Window) {}
void   ReleaseCapture() {}
Window CaptureOwner() { return {}; }
Proc   ReplaceProc(Window, Proc) { return nullptr; }
std::intptr_t CallProc(Proc proc, const Message& m) { return proc ? proc(m) : 0; }
std::intptr_t DefaultProc(const Message&) { return 0; }
void   Invalidate(Window, const Rect*, bool) {}
void   Validate(Window, Rect) {}
void   PaintNow(Window) {}
PaintInfo StartPaint(Window) { return {}; }
void   FinishPaint(Window, const PaintInfo&) {}
Dc     WindowDc(Window) { return {}; }
void   ReleaseDc(Window, Dc) {}

}  // namespace plat

namespace plat::qt {

static std::vector<WindowRecord> s_windows;

WindowRecord* Find(Window) { return nullptr; }
std::vector<WindowRecord>& AllWindows() { return s_windows; }
Window RegisterWindow(QWidget*, WindowKind, Window, int, Proc) { return {}; }
void AttachInput(QWidget*, Window) {}
Window WindowOfWidget(const QWidget*) { return {}; }
QImage* SurfaceOf(Window) { return nullptr; }
void ShowDrawn(Window, const QRect&) {}
void FlushDrawn() {}

}  // namespace plat::qt
