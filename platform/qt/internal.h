#pragma once
// Private to platform/qt: the registries of windows and drawing objects, the queue, the window
// surfaces and test mode, which every module of the layer builds on. This header includes Qt and
// is never included outside platform/qt.
//
// Rules every module keeps: a Qt handler only queues input (QueueInput) or copies a surface to
// the screen; program code runs only from Dispatch/Send/PostCall. Modal UI runs under
// RunNestedLoop, never exec().

#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/font.h"
#include "platform/message.h"
#include "platform/types.h"
#include "platform/window.h"

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QPagedPaintDevice;

namespace plat::qt {

// ---- handles (window.cpp): an index in the low bits, the slot's generation above.

constexpr int HANDLE_INDEX_BITS = 20;
constexpr std::uint32_t HANDLE_INDEX_MASK = (1u << HANDLE_INDEX_BITS) - 1;
constexpr std::uint32_t HANDLE_GENERATION_MASK = 0xFFFu;   // 12 bits; never 0 in a live handle
inline std::uint32_t MakeHandleId(std::uint32_t index, std::uint32_t generation)
{
    return ((generation & HANDLE_GENERATION_MASK) << HANDLE_INDEX_BITS) | (index & HANDLE_INDEX_MASK);
}
inline std::uint32_t HandleIndex(std::uint32_t id) { return id & HANDLE_INDEX_MASK; }
inline std::uint32_t HandleGeneration(std::uint32_t id) { return id >> HANDLE_INDEX_BITS; }
// The next generation of a slot: bumped on every destroy, skipping 0.
inline std::uint32_t NextGeneration(std::uint32_t g) { g = (g + 1) & HANDLE_GENERATION_MASK; return g ? g : 1; }

// ---- windows (window.cpp)

enum class WindowKind {
    Plain,     // a window of a registered class, drawn by its procedure into its surface
    Button,    // the built-in push button class (a QPushButton)
    Dialog,    // a dialog from a template (dialog.cpp)
    Control,   // a control inside a dialog, when a module registers one
    Toolbar    // the toolbar strip (toolbar.cpp)
};

struct WindowRecord {
    bool live = false;
    std::uint32_t generation = 1;
    Window handle, parent;
    int id = 0;
    WindowKind kind = WindowKind::Plain;
    int classIndex = -1;                 // the registered class, -1 for module windows
    Proc proc = nullptr;                 // current procedure (ReplaceProc changes it)
    unsigned classStyle = 0;             // CLASS_* of the class
    Frame frame = Frame::Child;
    QWidget* widget = nullptr;           // owned: Destroy deletes it
    QImage surface;                      // client-size RGB32 picture (Plain windows; null otherwise)
    QRegion invalid;                     // waiting for a Paint
    bool eraseAsked = false;
    Rect outer;                          // the virtual outer rectangle (screen or parent client coordinates)
    bool enabled = true, visible = false, minimised = false;
    std::string title;                   // code-page bytes
    int dispatching = 0;                 // dispatches running for this window (destroy waits for 0)
    bool dying = false;                  // Destroy has begun
    void* data = nullptr;                // the owning module's record (dialog, toolbar, clip)
    void (*onDestroy)(WindowRecord&) = nullptr;   // called by Destroy before the widget goes
    // Test recorders.
    int paintCount = 0;
    std::vector<Rect> invalidated;
};

// The record of a live window; null for a null or stale handle (stale uses are counted).
WindowRecord* Find(Window w);
// All slots, live or not, indexed by handle index.
std::vector<WindowRecord>& AllWindows();
// Adds a layer window for a widget a module made; the layer owns the widget from then on
// (Destroy deletes it). Sends nothing. Input on the widget is queued for the new window.
Window RegisterWindow(QWidget* widget, WindowKind kind, Window parent, int id, Proc proc);
// Queues w's key and mouse input from the events of widget (an event filter).
void AttachInput(QWidget* widget, Window w);
// The layer window owning a widget (the widget or its nearest registered ancestor).
Window WindowOfWidget(const QWidget* widget);
// The surface of a Plain window; null for others.
QImage* SurfaceOf(Window w);
// Shows the part r of the surface on the screen (QWidget::update).
void ShowDrawn(Window w, const QRect& r);
// Repaints every window with drawing waiting to be shown (before a pause).
void FlushDrawn();

// ---- the queue (message.cpp)

// Queues input from a Qt handler; dropped for a disabled or dead window.
void QueueInput(const Message& m);
// Runs the loop (NextMessage, Translate, Dispatch) until done is true. False when the quit
// message was met, which stays pending for the outer loop.
bool RunNestedLoop(const bool& done);
bool InPaint();                          // a Paint handler is running
int  ModalDepth();                       // nested loops running
// Pumps Qt once without waiting (fills the queue).
void PumpQt();

// ---- drawing objects (canvas.cpp, bitmap.cpp, font.cpp)

// The picture of a bitmap as drawn: RGB32 or Mono (an 8-bit bitmap's drawable copy).
const QImage* ImageOf(Bitmap b);
const QFont* QFontOf(Font f);
// A Dc drawing on a printer or PDF writer's pages (StartSheet begins a page).
Dc   NewDeviceDc(QPagedPaintDevice* device);
// A test printer: a Dc drawing on w x h page images, kept for test::PrintedPages().
Dc   NewImagePageDc(int width, int height);
// A Dc over a window's surface (WindowDc, StartPaint).
Dc   NewSurfaceDc(Window w);

// ---- clock (clock.cpp)

// Milliseconds since start: the fake clock's time in test mode, else the real steady clock.
std::int64_t MonotonicMs();
bool UsingFakeClock();
void UseFakeClock(bool on);
void SetFakeMs(std::int64_t ms);

// ---- text (codepage.cpp)

QString ToQString(Bytes text, CodePage cp);
QString ToQString(Bytes text);           // the current code page
std::string FromQString(const QString& text, CodePage cp);   // unmappable characters dropped

// ---- test mode (testing.cpp)

bool TestMode();
void SetTestMode(bool on);
// Records a call made instead of performed (test::Calls).
void RecordCall(const char* what, const std::string& arg);
// A program error seen in a test (test::Faults); the running test fails.
void NoteFault(const std::string& text);
// The test main's failure reporter.
void SetFaultHandler(void (*handler)(const char* text));
// Run by test::Reset: each module that keeps test state registers one.
void AddResetHook(void (*hook)());
void NoteStaleUse();

}  // namespace plat::qt
