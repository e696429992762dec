// The test seams: a reset before every test, the fake clock and running the queue, pictures read
// back from surfaces and bitmaps, input fed through the same functions as Qt's events, and the
// recorders of calls that tests must not perform.

#include "platform/testing.h"

#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/window.h"
#include "platform/system.h"
#include "platform/qt/internal.h"

#include <QImage>

#include <cstdlib>
#include <filesystem>

namespace plat::qt {

namespace {

bool g_TestMode = false;
std::vector<test::Call> g_Calls;
std::vector<int> g_Pauses;
std::vector<std::string> g_Faults;
std::vector<std::string> g_TempFolders;
std::vector<void (*)()> g_ResetHooks;
std::vector<QImage> g_Pages;
std::vector<Window> g_Captures;
int g_StaleUses = 0;
void (*g_FaultHandler)(const char*) = nullptr;
// Filled by the first SetTestMode call and then left alone; Reset returns the working folder to
// it.
std::filesystem::path g_StartFolder;

constexpr int RUN_LIMIT = 1000000;   // a queue that never empties is a program fault

}  // namespace

// The result holds one 0xRRGGBB value per pixel, row after row without padding, so pixel (x, y)
// sits at y * width + x. A null picture gives an image of size 0 by 0.
test::Image FromQImage(const QImage& source)
{
    test::Image img;
    if (source.isNull())
        return img;
    QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    img.width = rgb.width();
    img.height = rgb.height();
    img.pixels.resize(std::size_t(img.width) * std::size_t(img.height));
    for (int y = 0; y < img.height; ++y) {
        // Each row is fetched on its own because QImage may pad its rows. The mask drops the top
        // byte, which Format_RGB32 keeps at 0xFF, so values compare equal whatever format the
        // source had.
        auto* row = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        for (int x = 0; x < img.width; ++x)
            img.pixels[std::size_t(y) * std::size_t(img.width) + std::size_t(x)] = row[x] & 0xFFFFFF;
    }
    return img;
}

bool TestMode() { return g_TestMode; }

void SetTestMode(bool on)
{
    g_TestMode = on;
    UseFakeClock(on);
    // Only the first call stores the folder: a later one could come after a test has moved the
    // working folder.
    if (g_StartFolder.empty())
        g_StartFolder = WorkingFolder();
}

void RecordCall(const char* what, const std::string& arg) { g_Calls.push_back({what, arg}); }

// Outside test mode a fault is dropped here. In test mode it is stored before the handler runs, so
// Faults() already includes it while the handler reports it.
void NoteFault(const std::string& text)
{
    if (!g_TestMode)
        return;
    g_Faults.push_back(text);
    if (g_FaultHandler)
        g_FaultHandler(text.c_str());
}

void SetFaultHandler(void (*handler)(const char*)) { g_FaultHandler = handler; }
// Hooks are never removed and run at every Reset, in the order they were added.
void AddResetHook(void (*hook)()) { g_ResetHooks.push_back(hook); }
void NoteStaleUse() { ++g_StaleUses; }
void RecordPause(int ms) { g_Pauses.push_back(ms); }
void RecordCapture(Window owner)
{
    if (g_TestMode)
        g_Captures.push_back(owner);
}
// The deep copy keeps the page as it is now, even if the caller goes on painting into the same
// buffer.
void RecordPrintedPage(const QImage& page) { g_Pages.push_back(page.copy()); }

}  // namespace plat::qt

namespace plat::test {

using namespace plat::qt;

// The state is torn down first and the records are cleared after it, so whatever the teardown or a
// hook records does not leak into the next test.
void Reset()
{
    DestroyAllWindows();
    ReleaseCapture();
    StopAllTimers();
    ResetQueue();
    PumpQt();
    ResetObjects();
    for (void (*hook)() : g_ResetHooks)
        hook();
    g_Calls.clear();
    g_Pauses.clear();
    g_Faults.clear();
    g_Pages.clear();
    g_Captures.clear();
    g_StaleUses = 0;
    SetFakeMs(0);
    UseFakeClock(g_TestMode);
    SetCodePage(CodePage::Cp1252);
    // A width of 0 makes ScreenSize and WorkArea ask the real screen again, and -1 makes
    // CanPlaceWindows go by the platform name.
    SetTestScreen(0, 0);
    SetTestCanPlace(-1);
    SeedRandom(1);
    SetWritesFail(false);
    // The working folder moves back before the temporary folders are deleted, as a test may have
    // made one of them its working folder.
    if (!g_StartFolder.empty())
        SetWorkingFolder(g_StartFolder);
    std::error_code ec;
    for (const std::string& folder : g_TempFolders)
        std::filesystem::remove_all(folder, ec);
    g_TempFolders.clear();
}

void FailWrites(bool fail) { SetWritesFail(fail); }

void StartTestMode()
{
    SetTestMode(true);
}

void UseWorkingFolder(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    SetWorkingFolder(std::filesystem::weakly_canonical(path, ec));
}

// mkdtemp writes the name it chose over the X's, so the pattern becomes the folder's path. The
// next Reset deletes the folder with its contents; an empty string means it could not be made.
std::string MakeTempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tenace-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    g_TempFolders.push_back(pattern);
    return pattern;
}

void SetScreenSize(int width, int height) { SetTestScreen(width, height); }
void SetCanPlaceWindows(bool can) { SetTestCanPlace(can ? 1 : 0); }

// Messages posted while others are handled are taken too, and all are counted in the result. A
// given step replaces Translate and Dispatch altogether, so it must deliver the message itself if
// that is wanted.
int RunUntilIdle(LoopStep step)
{
    int count = 0;
    Message m;
    while (TakeWaiting(m)) {
        if (step) {
            step(m);
        } else {
            Translate(m);
            Dispatch(m);
        }
        if (++count >= RUN_LIMIT) {
            NoteFault("the queue never becomes idle");
            break;
        }
    }
    return count;
}

// Time moves from one due timer to the next rather than in one jump, so handlers see the clock at
// their own due time. From 0, with a timer due at 100 and again at 200, Advance(250) stops at 100
// and 200 and ends at 250. A negative ms counts as 0.
void Advance(int ms)
{
    std::int64_t target = MonotonicMs() + std::max(0, ms);
    RunUntilIdle();
    while (AnyTimerRunning() && NextTimerDue() <= target) {
        // A timer already overdue must not turn the clock back, hence the larger of the two times.
        SetFakeMs(std::max(MonotonicMs(), NextTimerDue()));
        MarkTimersDue(MonotonicMs());
        RunUntilIdle();
    }
    SetFakeMs(target);
    RunUntilIdle();
}

std::int64_t FakeNow() { return MonotonicMs(); }
std::vector<int> Pauses() { return g_Pauses; }
void ClearPauses() { g_Pauses.clear(); }

Image Snapshot(Window w)
{
    QImage* s = SurfaceOf(w);
    return s ? FromQImage(*s) : Image{};
}

Image Snapshot(Bitmap b)
{
    const QImage* img = ImageOf(b);
    return img ? FromQImage(*img) : Image{};
}

Image Snapshot(Dc dc)
{
    ObjectRecord* o = FindObject(dc.id, ObjectKind::Dc);
    QImage* img = o ? TargetImage(*o) : nullptr;
    return img ? FromQImage(*img) : Image{};
}

// Outside the image the result is a default Colour. Inside, 0x102030 splits into red 16, green 32
// and blue 48.
Colour Pixel(const Image& img, int x, int y)
{
    if (x < 0 || y < 0 || x >= img.width || y >= img.height)
        return {};
    std::uint32_t v = img.pixels[std::size_t(y) * std::size_t(img.width) + std::size_t(x)];
    return Rgb(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
}

// Right and bottom are exclusive, and the rectangle is clipped to the image: left -5 and right 3
// check columns 0 to 2.
int CountColour(const Image& img, Rect r, Colour c)
{
    int count = 0;
    for (int y = std::max(0, r.top); y < std::min(img.height, r.bottom); ++y)
        for (int x = std::max(0, r.left); x < std::min(img.width, r.right); ++x)
            if (Pixel(img, x, y) == c)
                ++count;
    return count;
}

// A file that is missing or is no PNG loads as a null QImage and so comes back as an empty image.
Image LoadPng(const std::string& path)
{
    return FromQImage(QImage(QString::fromStdString(path), "PNG"));
}

bool SavePng(const Image& img, const std::string& path)
{
    if (img.width <= 0 || img.height <= 0)
        return false;
    QImage out(img.width, img.height, QImage::Format_RGB32);
    for (int y = 0; y < img.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
        // Format_RGB32 expects 0xFF in the top byte, which FromQImage masked off.
        for (int x = 0; x < img.width; ++x)
            row[x] = 0xFF000000u | img.pixels[std::size_t(y) * std::size_t(img.width) + std::size_t(x)];
    }
    return out.save(QString::fromStdString(path), "PNG");
}

void MouseMove(Window w, int x, int y, unsigned keys) { QueueMouse(w, Msg::MouseMove, QPoint(x, y), keys); }

void Press(Window w, int x, int y, bool right)
{
    QueueMouse(w, right ? Msg::RButtonDown : Msg::LButtonDown, QPoint(x, y), right ? MOUSE_RIGHT : MOUSE_LEFT);
}

void Release(Window w, int x, int y, bool right)
{
    QueueMouse(w, right ? Msg::RButtonUp : Msg::LButtonUp, QPoint(x, y), 0);
}

// The second press arrives as a double-click message in place of a button-down, so the window gets
// down, up, double-click, up.
void DoubleClick(Window w, int x, int y, bool right)
{
    Press(w, x, y, right);
    Release(w, x, y, right);
    QueueMouse(w, right ? Msg::RButtonDblClk : Msg::LButtonDblClk, QPoint(x, y), right ? MOUSE_RIGHT : MOUSE_LEFT);
    Release(w, x, y, right);
}

void Leave(Window w) { QueueMouse(w, Msg::MouseLeave, QPoint(-1, -1), 0); }

void KeyPress(Window w, int code, unsigned char ch, bool alt, bool repeat) { QueueKeyCode(w, true, code, ch, alt, repeat); }
void KeyRelease(Window w, int code, bool alt) { QueueKeyCode(w, false, code, 0, alt, false); }

void Key(Window w, int code, unsigned char ch, bool alt)
{
    KeyPress(w, code, ch, alt, false);
    KeyRelease(w, code, alt);
}

std::vector<Call> Calls() { return g_Calls; }

int PaintCount(Window w)
{
    WindowRecord* rec = Find(w);
    return rec ? rec->paintCount : 0;
}

std::vector<Rect> InvalidatedRects(Window w)
{
    WindowRecord* rec = Find(w);
    return rec ? rec->invalidated : std::vector<Rect>{};
}

int TimerPeriod(Window w, int id) { return RunningPeriod(w, id); }
std::vector<Window> CaptureChanges() { return g_Captures; }

// Stock objects are left out, so the count covers only live objects that were created on request.
int LiveObjects()
{
    int count = 0;
    for (const ObjectRecord& o : AllObjects())
        if (o.live && !o.stock)
            ++count;
    return count;
}

int StaleUses() { return g_StaleUses; }
std::vector<std::string> Faults() { return g_Faults; }
std::vector<Image> PrintedPages()
{
    std::vector<Image> out;
    for (const QImage& page : g_Pages)
        out.push_back(FromQImage(page));
    return out;
}

}  // namespace plat::test
