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
#include <QFontMetrics>
#include <QRawFont>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace plat::test {
struct Image;
}

namespace plat::qt {

// ---- pixel rows: the rows of a picture found from its first, without a call and a detach
// check for every row. Writing rows detaches the picture once, when they are made. Pixel is
// std::uint32_t for RGB32 pictures and std::uint8_t for mono ones (Grayscale8), const to read.

template <class Pixel>
struct ImageRows {
    using Image = std::conditional_t<std::is_const_v<Pixel>, const QImage, QImage>;
    explicit ImageRows(Image& img) : base(img.bits()), stride(img.bytesPerLine()) {}
    Pixel* operator[](int y) const { return reinterpret_cast<Pixel*>(base + std::ptrdiff_t(y) * stride); }
    decltype(std::declval<Image&>().bits()) base;
    qsizetype stride;
};

using PixelRows = ImageRows<std::uint32_t>;
using ConstPixelRows = ImageRows<const std::uint32_t>;
using MonoRows = ImageRows<std::uint8_t>;
using ConstMonoRows = ImageRows<const std::uint8_t>;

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
    bool enabled = true, visible = false;
    std::string title;                   // code-page bytes
    bool dying = false;                  // Destroy has begun
    bool paintValidated = false;         // StartPaint or Validate ran during the current Paint
    QRegion unshown;                     // drawn into the surface, not yet on the screen
    void* data = nullptr;                // the owning module's record (dialog, toolbar, clip)
    void (*onDestroy)(WindowRecord&) = nullptr;   // called by Destroy before the widget goes
    // Test recorders.
    int paintCount = 0;
    std::vector<Rect> invalidated;
};

// The record of a live window; null for a null or stale handle (stale uses are counted).
WindowRecord* Find(Window w);
// All slots, live or not, indexed by handle index.
std::deque<WindowRecord>& AllWindows();
// Destroys every live window, top-level windows first (their children go with them).
void DestroyAllWindows();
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
// Tells every top-level window that the screens changed (DisplayChange).
void PostDisplayChange();
// Ends the capture other than by ReleaseCapture: CaptureLost is posted to its owner.
void LoseCapture();
// Maps a Qt mouse or key event on a widget of layer window w to queued input (the road both real
// input and the test seams take).
void QueueMouse(Window w, Msg kind, QPoint client, unsigned keys);
void QueueKey(Window w, bool press, int qtKey, const QString& text, Qt::KeyboardModifiers mods, bool autoRepeat);
// The same for a key already mapped: code is a KEY_* value, ch the byte it types (0 none).
void QueueKeyCode(Window w, bool press, int code, unsigned char ch, bool alt, bool autoRepeat);
// The client rectangle of a window's widget for an outer rectangle (the virtual frame of a
// Popup taken off; Borderless and Child windows are all client).
QRect ClientGeometry(Frame frame, const Rect& outer);

// ---- timers (timer.cpp)

void StopWindowTimers(Window w);               // Destroy: a window's timers die with it
bool TakeDueTimer(Message& m);                 // the earliest due tick becomes a Timer message
bool AnyTimerRunning();
std::int64_t NextTimerDue();                   // the earliest due time of a running timer
void MarkTimersDue(std::int64_t now);          // fake clock: marks every timer due at now
void StopAllTimers();
int  RunningPeriod(Window w, int id);            // -1 when not running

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
void ResetQueue();                       // test::Reset: empties the queues, forgets a quit
bool QueueIdle();                        // nothing posted, no input, no paint waiting
// The next message in the loop's order without waiting: false when nothing waits or the quit is
// pending.
bool TakeWaiting(Message& m);

// ---- drawing objects (canvas.cpp, bitmap.cpp, font.cpp)

enum class ObjectKind { Free, Dc, Brush, Pen, Font, Bitmap, Palette };
enum class DcTarget { Memory, Surface, Device, ImagePage };

// A made font: the Qt font and its integer metrics and per-byte advances, so measuring is a
// table walk and drawing places every glyph where the measure says.
struct FontData {
    std::uint64_t serial = 0;             // unique to the font made: names it in caches
    QFont font;
    CodePage codePage = CodePage::Cp1252;
    bool symbol = false;                  // the Symbol face: 0xA7-0xAA are the suits
    int ascent = 0, descent = 0, internalLeading = 0, averageWidth = 0;
    std::array<char16_t, 256> character = {};   // the character each byte draws
    QRawFont raw;                               // the face at the font's size, for glyph runs
    // Each byte's advance and glyph (0: none), learnt when the byte is first measured: a font
    // is made for a few dozen of its 256 bytes, and start-up makes twenty fonts.
    mutable std::array<bool, 256> known = {};
    mutable std::array<int, 256> advance = {};
    mutable std::array<quint32, 256> glyph = {};
    std::optional<QFontMetrics> metrics;
    int underlineAt = 0, strikeOutAt = 0, lineWidth = 1;   // below, above the baseline
};

struct ObjectRecord {
    bool live = false;
    std::uint32_t generation = 1;
    ObjectKind kind = ObjectKind::Free;
    bool stock = false;
    // Brush, Pen.
    Colour colour;
    bool nullObject = false;              // the null brush or pen: draws nothing
    int width = 1;
    // Bitmap. image is what is drawn and drawn upon: RGB32, or for a mono bitmap Grayscale8
    // holding 0 (black) and 255 (white) only. An 8-bit bitmap also keeps its indices and colour
    // table in indexed. Qt draws on a mono bitmap in painting, an RGB32 copy made by
    // OpenPainter and brought back to black and white by ClosePainter.
    QImage image;
    QImage painting;
    QImage indexed;
    std::vector<Colour> table;
    int bitsPerPixel = 32;
    bool mono = false;
    std::uint32_t selectedIn = 0;         // the memory Dc holding it
    // Font.
    std::shared_ptr<FontData> font;
    // Dc.
    DcTarget target = DcTarget::Memory;
    Window window;                        // Surface
    QPagedPaintDevice* device = nullptr;  // Device
    QPainter* devicePainter = nullptr;    // Device: open between StartDocument and EndDocument
    bool sheetOpen = false;
    int pageNumber = 0;                   // sheets ended so far
    QImage page;                          // ImagePage
    std::uint32_t brush = 0, pen = 0, fontId = 0, bitmap = 0, palette = 0;
    Colour textColour = Rgb(0, 0, 0), backColour = Rgb(255, 255, 255);
    BackMode backMode = BackMode::Opaque;
    Point penAt;
    bool clipped = false;
    QRect clip;
};

// The live object of a handle id and kind; null otherwise (stale uses are counted).
ObjectRecord* FindObject(std::uint32_t id, ObjectKind kind);
// A new object slot; the reference stays valid (the table is a deque).
ObjectRecord& NewObject(ObjectKind kind, std::uint32_t& id);
std::deque<ObjectRecord>& AllObjects();
// The image a Dc draws into (null for a printer's pages); its bitmap record for memory Dcs.
// It is RGB32 unless the bitmap is mono (Grayscale8, see ObjectRecord::image).
QImage* TargetImage(ObjectRecord& dc, ObjectRecord** bitmap = nullptr);
// The area of img a Dc may change: its clip within the image.
QRect Allowed(const ObjectRecord& dc, const QImage& img);
// Notes a changed area of a Dc's picture: an 8-bit bitmap's indices no longer describe it, and
// a window's surface shows it.
void NoteDrawn(ObjectRecord& dc, ObjectRecord* bmp, const QRect& area);
// Opens a painter on a Dc's target with its clip and no antialiasing of shapes; null when the
// Dc has nothing to draw on. ClosePainter ends it and notes drawn as changed; on a mono bitmap
// every pixel Qt drew becomes black or white by its luminance.
QPainter* OpenPainter(ObjectRecord& dc, QPainter& local);
void ClosePainter(ObjectRecord& dc, QPainter& local, const QRect& drawn);
FontData* FontOfDc(ObjectRecord& dc);     // the selected font, or the stock one
Font DefaultFont();                       // the stock font of a new Dc (font.cpp)
void ResetDefaultFont();
void RecordPrintedPage(const QImage& page);   // test printers' pages (testing.cpp)
void ResetObjects();                      // test::Reset: every object goes

// The picture of a bitmap as drawn: RGB32 (an 8-bit bitmap's drawable copy), or Grayscale8 of
// black and white for a mono bitmap.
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

// ---- files (files.cpp)

void SetWorkingFolder(const std::filesystem::path& folder);
// Tests: while on, every write fails at its commit, as on a full disk (test::FailWrites).
void SetWritesFail(bool fail);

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
void RecordPause(int ms);
void RecordCapture(Window owner);
// A Qt picture as the tests read pictures (test::Snapshot, test::Grab).
test::Image FromQImage(const QImage& source);
// Starts the application object (once): offscreen when headless or without a display, the ffmpeg
// media backend, the Fusion style. False when Qt cannot start.
bool StartApplication(int& argc, char** argv, bool headless);
void SetTestScreen(int width, int height);     // 0 x 0: the real screen again
void SetTestCanPlace(int can);                 // -1: ask the platform

}  // namespace plat::qt
