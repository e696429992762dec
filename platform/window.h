#pragma once
// Windows: registered classes with one procedure each, top-level and child windows, geometry,
// focus, capture, subclassing and painting. Every call accepts a null or stale handle and then
// does nothing and returns the neutral value.
//
// Geometry: outer sizes are the program's (a virtual caption of 19 px and a fixed frame of 3 px,
// see system.h); the client is the outer size less that frame. The window manager adds its own.

#include "platform/message.h"
#include "platform/types.h"

#include <cstdint>
#include <optional>
#include <string>

namespace plat {

constexpr unsigned CLASS_DOUBLE_CLICKS = 1;   // without it a double click is a plain button-down

struct ClassSpec {
    const char* name = nullptr;
    Proc proc = nullptr;
    unsigned style = 0;                   // CLASS_* flags
    std::optional<Colour> background;     // erased with this colour by the default procedure
    const char* icon = nullptr;           // a resource name under icons/, or null
};

enum class Frame {
    Popup,        // caption, system menu, minimise box; fixed size
    Child,        // inside its parent's client area
    Borderless    // a top-level window without caption (splash)
};
enum class ShowMode { Hide, Normal, Maximised /* shown as Normal */, Minimised };

struct WindowSpec {
    const char* className = nullptr;
    Bytes title;
    Frame frame = Frame::Popup;
    Rect outer;                 // screen position for top-level windows, parent client for children
    Window parent;
    int id = 0;                 // child id (ChildById), the Command id of a "button"
    bool visible = false;
};

// The built-in push button class: a click posts Command(id, 0, button) to the parent.
constexpr const char* BUTTON_CLASS = "button";

bool   DefineClass(const ClassSpec& spec);             // RegisterClass; false for a null name or proc
Window OpenWindow(const WindowSpec& spec);             // CreateWindow; sends Create, then Size. Null on failure
void   Destroy(Window w);                              // DestroyWindow: children first get Destroy too
bool   IsAlive(Window w);                              // IsWindow
bool   IsMinimised(Window w);                          // IsIconic
void   Show(Window w, ShowMode mode);                  // ShowWindow
bool   IsVisible(Window w);                            // IsWindowVisible
Rect   FrameRect(Window w);                            // GetWindowRect: screen coordinates, virtual outer size
Rect   ClientRect(Window w);                           // GetClientRect: {0, 0, width, height}
void   PlaceWindow(Window w, Rect outer, bool repaint);   // MoveWindow
void   SetTitle(Window w, Bytes title);                // SetWindowText
std::string Title(Window w, int max);                  // GetWindowText: at most max - 1 bytes
void   Enable(Window w, bool on);                      // EnableWindow
bool   IsEnabled(Window w);                            // IsWindowEnabled
Window Parent(Window w);                               // GetParent
Window ChildById(Window parent, int id);               // GetDlgItem
int    WindowId(Window w);                             // GetDlgCtrlID
void   Focus(Window w);                                // SetFocus
Window Focused();                                      // GetFocus
void   BringToFront(Window w);                         // SetForegroundWindow
Point  ToScreen(Window w, Point client);               // ClientToScreen
Point  ToClient(Window w, Point screen);               // ScreenToClient
Window WindowAt(Point screen);                         // WindowFromPoint
Point  CursorPos();                                    // GetCursorPos
void   Capture(Window w);                              // SetCapture
void   ReleaseCapture();                               // ReleaseCapture
Window CaptureOwner();                                 // GetCapture
Proc   ReplaceProc(Window w, Proc proc);               // subclassing: returns the previous procedure
std::intptr_t CallProc(Proc proc, const Message& m);   // CallWindowProc
std::intptr_t DefaultProc(const Message& m);           // DefWindowProc

// Painting. Each window has a surface of its client size; its Dcs draw into it.
void   Invalidate(Window w, const Rect* r, bool erase);   // InvalidateRect (null: the whole client)
void   Validate(Window w, Rect r);                     // ValidateRect
void   PaintNow(Window w);                             // UpdateWindow: the Paint has run when it returns
struct PaintInfo { Dc dc; Rect area; bool erase = false; };
PaintInfo StartPaint(Window w);                        // BeginPaint: erases if asked, clips to the region
void   FinishPaint(Window w, const PaintInfo& info);   // EndPaint: shows what was drawn
Dc     WindowDc(Window w);                             // GetDC: draws into (and reads from) the surface
void   ReleaseDc(Window w, Dc dc);                     // ReleaseDC: shows what was drawn

}  // namespace plat
