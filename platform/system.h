#pragma once
// Screen, system metrics, version, and the entries of the program and of the tools.

#include "platform/types.h"

#include <string>

namespace plat {

Size ScreenSize();                 // GetSystemMetrics(SM_CXSCREEN, SM_CYSCREEN)
Rect WorkArea();                   // SystemParametersInfo(SPI_GETWORKAREA)
bool CanPlaceWindows();            // false under Wayland: positions are only remembered

enum class MetricId { CaptionHeight, FixedFrame, SizingFrame, ScreenWidth, ScreenHeight };
constexpr int CAPTION_HEIGHT = 19;   // the virtual caption that outer window sizes include
constexpr int FIXED_FRAME = 3;       // the virtual fixed frame on each side
constexpr int SIZING_FRAME = 4;
int Metric(MetricId id);           // GetSystemMetrics

struct Version {                   // GetVersionEx
    std::string platform;          // "Linux"
    int major = 0, minor = 0;      // of the kernel release
    std::string release;           // the rest of the release text
};
Version SystemVersion();

// WinMain: defined by the shell, called by the program's main() once the layer is up.
int AppMain();

// For tools and benchmarks that draw: starts the layer (the application object, fonts) without
// a display (Headless) or on the screen when one exists (Screen; headless otherwise).
enum class Display { Headless, Screen };
bool StartLayer(int& argc, char** argv, Display display);
inline bool StartHeadless(int& argc, char** argv) { return StartLayer(argc, argv, Display::Headless); }
bool HasScreen();                  // false when running headless
// For tools: the window's picture (its surface) or a bitmap written as a PNG file at path, a
// plain file-system path given by the tool's user. False when nothing was written.
bool SaveWindowPng(Window w, const std::string& path);
bool SaveBitmapPng(Bitmap b, const std::string& path);
void StopLayer();                  // destroys the remaining windows, then the application object

}  // namespace plat
