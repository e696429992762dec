#pragma once
// Test seams, for test binaries only (their main is platform_testmain, which starts the layer
// headless in test mode and resets it before every test). In test mode the clock is fake,
// pauses return at once and are recorded, sounds, clips, web and file opens, help calls and
// beeps are recorded instead of performed, and modal boxes and dialogs take scripted answers;
// an unscripted one fails the running test and ends with its cancel answer.
//
// Waiting takes no time under the fake clock: NextMessage with nothing queued moves the clock to
// the next timer tick, and with no timer running it returns false (quitCode -1) instead of
// waiting for input that will never come; a nested loop that ends so fails the test.

#include "platform/common_dialogs.h"
#include "platform/message.h"
#include "platform/types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat::test {

// ---- environment and reset (platform/qt/testing.cpp)

// Destroys every window and every drawing object (handles kept in program globals become
// stale, so a fixture makes its fonts and bitmaps again), empties the queues, stops timers,
// sets the fake clock to 0, seeds Random with 1, clears the recorders and scripted answers,
// restores the screen size and the working folder, and reselects cp1252. The test main calls it
// before and after every test.
void Reset();
// Test mode for a binary whose main is not platform_testmain (a fuzz target), once the layer
// has started: the fake clock and the recorders as above; boxes and dialogs nobody scripted
// end at once with their cancel answer. The working folder at this call is the one Reset
// restores.
void StartTestMode();
// A fresh folder becomes the working folder (created when missing).
void UseWorkingFolder(const std::string& path);
// A new empty temporary folder, removed at the next Reset; returns its path.
std::string MakeTempFolder();
void SetScreenSize(int width, int height);
void SetCanPlaceWindows(bool can);
// While on, every file write fails at its commit, as on a full disk: Close returns false and
// the old file stays (off again at the next Reset).
void FailWrites(bool fail);

// ---- clock and queue (platform/qt/testing.cpp)

// Moves the fake clock forward by ms, stopping at each due timer in order: it is marked and
// the queue runs until idle, so timers set by handlers fire within the same Advance.
void Advance(int ms);
std::int64_t FakeNow();
// One loop step: the default is Translate then Dispatch; the shell passes its own.
using LoopStep = void (*)(Message&);
// Dispatches until nothing waits (posted, input, paints; due timers). Returns the count.
int RunUntilIdle(LoopStep step = nullptr);
// The lengths of Pause and PauseUnlessInput calls since the last Reset or ClearPauses.
std::vector<int> Pauses();
void ClearPauses();

// ---- pictures (platform/qt/testing.cpp)

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;   // 0x00RRGGBB, rows top-down
};
Image  Snapshot(Window w);               // the window's surface
Image  Snapshot(Bitmap b);               // a bitmap as colours
Image  Snapshot(Dc dc);                  // what a Dc draws into
Colour Pixel(const Image& img, int x, int y);   // black outside
int    CountColour(const Image& img, Rect r, Colour c);
bool   SavePng(const Image& img, const std::string& path);
Image  LoadPng(const std::string& path);   // a PNG a tool wrote; empty when unreadable

// ---- input: the same road as real input (platform/qt/testing.cpp)

void MouseMove(Window w, int x, int y, unsigned keys = 0);
void Press(Window w, int x, int y, bool right = false);
void Release(Window w, int x, int y, bool right = false);
void DoubleClick(Window w, int x, int y, bool right = false);
void Leave(Window w);
// A key press (and release) on w: code is a KEY_* value, ch the byte it types (0 none).
void Key(Window w, int code, unsigned char ch = 0, bool alt = false);
void KeyPress(Window w, int code, unsigned char ch = 0, bool alt = false, bool repeat = false);
void KeyRelease(Window w, int code, bool alt = false);

// ---- recorders (platform/qt/testing.cpp)

// Calls recorded instead of performed: what is "sound", "stop sound", "beep", "clip",
// "stop clip", "web", "open file", "help"; arg is the path, address or "file context".
struct Call { std::string what, arg; };
std::vector<Call> Calls();
int PaintCount(Window w);                        // Paint messages dispatched to w
std::vector<Rect> InvalidatedRects(Window w);    // rectangles given to Invalidate
int TimerPeriod(Window w, int id);               // the running period, -1 when not running
std::vector<Window> CaptureChanges();            // each new capture owner; null when released or lost
int LiveObjects();                               // brushes, pens, fonts, bitmaps, Dcs made and not deleted
int StaleUses();                                 // calls made with stale handles
std::vector<std::string> Faults();               // program errors noticed (modal box in a paint, ...)

// ---- modal answers (platform/qt/common_dialogs.cpp and dialog.cpp)

// afterMs: fake time the box stays up before it is answered; timers due meanwhile fire under it.
struct BoxScript { std::string text; BoxAnswer answer = BoxAnswer::Ok; int afterMs = 0; };
// Each box whose text contains a script's text takes its answer, once, in order.
void AnswerBoxes(const std::vector<BoxScript>& answers);
struct BoxRecord { std::string text, caption; BoxStyle style; Window owner; BoxAnswer answer = BoxAnswer::Ok; };
std::vector<BoxRecord> Boxes();
void AnswerColour(std::optional<Colour> colour);      // nothing = cancel
struct PrinterScript { enum Kind { Cancel, Pdf, Image } kind = Cancel; std::string path; int width = 0, height = 0; };
PrinterScript ToPdf(const std::string& path);
PrinterScript ToImage(int width, int height);
void AnswerPrinter(const PrinterScript& answer);
std::vector<Image> PrintedPages();                   // pages printed to ToImage printers
// The next save-file dialogs take these answers in order: a path (as the user would type it)
// or nothing = cancel. SaveFileProposals() gives the path each dialog opened on.
void AnswerSaveFile(const std::vector<std::optional<std::string>>& answers);
std::vector<std::string> SaveFileProposals();
// fn runs once the dialog's InitDialog has been handled, under the nested loop; it acts
// through the control calls (dialog.h) and ClickItem; the dialog ends when fn or its
// procedure calls FinishDialog, or with Cancel when fn returns without.
void OnDialog(const std::string& templateName, std::function<void(Window dlg)> fn);
void ClickItem(Window dlg, int id);                  // a user click on a control
void SetSliderByUser(Window dlg, int id, int pos);   // a user move of the track bar
void SelectByUser(Window dlg, int id, int index);    // a user choice in a drop list
// A control of a dialog as the user sees it: its caption (code-page bytes), whether it is
// enabled and shown, and whether its caption fits its place uncut in the dialog's font.
std::string ItemText(Window dlg, int id);
bool ItemEnabled(Window dlg, int id);
bool ItemShown(Window dlg, int id);
bool ItemFits(Window dlg, int id);
Image Grab(Window dlg);                              // the dialog with its controls drawn

// ---- toolbar (platform/qt/toolbar.cpp)

void ClickTool(Window toolbar, int command);         // a press and release on the button
std::string ToolTip(Window toolbar, int command);    // the text the parent answers

}  // namespace plat::test
