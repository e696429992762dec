// Screen, metrics, version, and starting the layer: the application object with the
// environment the layer relies on (offscreen when headless, the ffmpeg media backend, the Fusion
// style), for the program, the tools and the test binaries.

#include "platform/system.h"

#include "platform/qt/internal.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleFactory>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <cerrno>
#include <string>

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace plat::qt {

namespace {

QApplication* g_App = nullptr;
bool g_Headless = false;
Size g_TestScreen;
int g_TestCanPlace = -1;
// Qt keeps the argument count and vector it was given for the life of the application.
int g_Argc = 0;
char** g_Argv = nullptr;

bool IsSet(const char* name)
{
    const char* v = std::getenv(name);
    return v && v[0];
}

// Notices Qt prints that say nothing about this program: the offscreen platform cannot size or
// raise windows, and there may be no audio device. Tools' standard error stays theirs.
constexpr const char* HARMLESS_NOTICES[] = {"propagateSizeHints()", "does not support raise()",
                                            "No audio device detected", "XDG_RUNTIME_DIR"};
QtMessageHandler g_QtHandler = nullptr;

void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    for (const char* notice : HARMLESS_NOTICES)
        if (text.contains(QLatin1String(notice)))
            return;
    if (g_QtHandler)
        g_QtHandler(type, context, text);
}

// Qt wants a private runtime folder; without one it warns at every start.
void EnsureRuntimeFolder()
{
    if (IsSet("XDG_RUNTIME_DIR"))
        return;
    std::string folder = "/tmp/tenace-runtime-" + std::to_string(getuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return;
    struct stat st {};
    if (lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0)
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

// True when libdbus can find no session bus: no address given, no bus socket in the runtime
// folder, and no dbus-launch for it to start one with (it looks beside itself, then on PATH).
bool NoSessionBus()
{
    if (IsSet("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    struct stat st {};
    if (IsSet("XDG_RUNTIME_DIR") && stat((std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus").c_str(), &st) == 0)
        return false;
    std::string path = std::string("/usr/bin:") + (IsSet("PATH") ? std::getenv("PATH") : "/bin:/usr/bin");
    for (std::size_t from = 0; from <= path.size();) {
        std::size_t to = std::min(path.find(':', from), path.size());
        std::string folder = path.substr(from, to - from);
        if (access(((folder.empty() ? "." : folder) + "/dbus-launch").c_str(), X_OK) == 0)
            return false;
        from = to + 1;
    }
    return true;
}

// Qt's accessibility bridge asks the session bus where the screen reader's bus is, at the first
// window that changes. Without a session bus libdbus forks and looks for dbus-launch along the
// whole PATH while the program waits, to fail (about 4 ms under X). The bridge is made at once
// with an address that fails at once, and the environment is given back as it was: the bridge
// ends as it would have, with no bus.
void StartAccessibilityWithoutBus()
{
    if (!NoSessionBus())
        return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "none:", 1);
    QAccessible::isActive();
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace

bool StartApplication(int& argc, char** argv, bool headless)
{
    if (QCoreApplication::instance())
        return g_App != nullptr || qobject_cast<QApplication*>(QCoreApplication::instance());
    // The GStreamer backend crashes at the first clip without its base plugins; ffmpeg plays
    // MPEG-1 with nothing more installed.
    if (!IsSet("QT_MEDIA_BACKEND"))
        setenv("QT_MEDIA_BACKEND", "ffmpeg", 1);
    if (headless) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    } else if (!IsSet("QT_QPA_PLATFORM")) {
        if (IsSet("DISPLAY"))
            setenv("QT_QPA_PLATFORM", "xcb", 1);   // saved window positions work under X and XWayland
        else if (!IsSet("WAYLAND_DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    g_Headless = std::strcmp(std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "", "offscreen") == 0;
    EnsureRuntimeFolder();
    // A desktop's theme plugin (GTK's under GNOME) costs far more than the whole start-up and
    // gives nothing here: the program draws its own windows, its dialogs are Qt's own in the
    // Fusion style. The theme a user names in QT_QPA_PLATFORMTHEME is still loaded.
    if (!IsSet("QT_QPA_PLATFORMTHEME"))
        QGuiApplication::setDesktopSettingsAware(false);
    g_QtHandler = qInstallMessageHandler(FilterQtMessages);
    g_Argc = argc;
    g_Argv = argv;
    g_App = new QApplication(g_Argc, g_Argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (!g_Headless)
        StartAccessibilityWithoutBus();
    QObject::connect(g_App, &QGuiApplication::screenAdded, [] { PostDisplayChange(); });
    QObject::connect(g_App, &QGuiApplication::screenRemoved, [] { PostDisplayChange(); });
    QObject::connect(g_App, &QGuiApplication::primaryScreenChanged, [] { PostDisplayChange(); });
    QObject::connect(g_App, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            LoseCapture();
    });
    return true;
}

void SetTestScreen(int width, int height) { g_TestScreen = {width, height}; }
void SetTestCanPlace(int can) { g_TestCanPlace = can; }

}  // namespace plat::qt

namespace plat {

using namespace plat::qt;

Size ScreenSize()
{
    if (g_TestScreen.width > 0)
        return g_TestScreen;
    QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return {800, 600};
    return {screen->geometry().width(), screen->geometry().height()};
}

Rect WorkArea()
{
    if (g_TestScreen.width > 0)
        return {0, 0, g_TestScreen.width, g_TestScreen.height};
    QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return {0, 0, 800, 600};
    QRect r = screen->availableGeometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

bool CanPlaceWindows()
{
    if (g_TestCanPlace >= 0)
        return g_TestCanPlace != 0;
    return QGuiApplication::platformName() != QStringLiteral("wayland");
}

int Metric(MetricId id)
{
    switch (id) {
    case MetricId::CaptionHeight: return CAPTION_HEIGHT;
    case MetricId::FixedFrame: return FIXED_FRAME;
    case MetricId::SizingFrame: return SIZING_FRAME;
    case MetricId::ScreenWidth: return ScreenSize().width;
    case MetricId::ScreenHeight: return ScreenSize().height;
    }
    return 0;
}

Version SystemVersion()
{
    Version v;
    utsname u{};
    if (uname(&u) != 0) {
        v.platform = "Linux";
        return v;
    }
    v.platform = u.sysname;
    v.release = u.release;
    // "6.1.0-18-amd64": major 6, minor 1.
    char* end = nullptr;
    v.major = int(std::strtol(u.release, &end, 10));
    if (end && *end == '.')
        v.minor = int(std::strtol(end + 1, nullptr, 10));
    return v;
}

bool StartLayer(int& argc, char** argv, Display display)
{
    return StartApplication(argc, argv, display == Display::Headless);
}

bool HasScreen()
{
    return QGuiApplication::instance() && !g_Headless;
}

bool SaveWindowPng(Window w, const std::string& path)
{
    QImage* surface = SurfaceOf(w);
    return surface && surface->save(QString::fromStdString(path), "PNG");
}

bool SaveBitmapPng(Bitmap b, const std::string& path)
{
    const QImage* image = ImageOf(b);
    return image && image->save(QString::fromStdString(path), "PNG");
}

void StopLayer()
{
    DestroyAllWindows();
    StopAllTimers();
    // Fonts and pictures go while the application object that made them still exists.
    ResetObjects();
    delete g_App;
    g_App = nullptr;
}

}  // namespace plat
