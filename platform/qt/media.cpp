// Sounds and video clips. A sound file is played asynchronously, a new sound stopping the one
// playing; a missing file is silent. A clip plays in one small window owned by the caller's
// window, each clip replacing the last. The path is only ever data for the player: no command
// string is built from it. The players live in the module libtenace_media.so (Qt Multimedia),
// loaded at the first sound or clip so the start never loads it (media_backend.h). Without the
// module sounds are silent and clips give a message on standard error.

#include "platform/sound.h"
#include "platform/video.h"

#include "platform/files.h"
#include "platform/system.h"
#include "platform/window.h"

#include "platform/qt/internal.h"

#include "platform/qt/media_backend.h"

#include <QApplication>
#include <QPainter>

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <vector>
#include <optional>
#include <string>
#include <system_error>

namespace plat {

// ---- sounds

// Sounds are named without an extension: the name as given, then with ".wav".
static std::optional<std::filesystem::path> FindSoundFile(Bytes path)
{
    std::error_code ec;
    for (std::string name : {std::string(path), std::string(path) + ".wav"}) {
        std::optional<std::filesystem::path> file = Resolve(name, Intent::Read);
        if (file && std::filesystem::is_regular_file(*file, ec))
            return file;
    }
    return std::nullopt;
}

#ifdef TENACE_MEDIA
// The folders the module is looked for in: the program's own, and the one above it (the tools
// live in bin/ under the build).
static std::vector<std::filesystem::path> ModuleFolders()
{
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return {self.parent_path(), self.parent_path().parent_path()};
}

// The module's players, loaded at the first use; null (and said once) when it cannot be.
static const qt::MediaBackend* Backend()
{
    static const qt::MediaBackend* backend = nullptr;
    static bool tried = false;
    if (tried)
        return backend;
    tried = true;
    std::error_code ec;
    void* module = nullptr;
    for (const std::filesystem::path& folder : ModuleFolders()) {
        std::filesystem::path file = folder / qt::MEDIA_MODULE;
        if (std::filesystem::is_regular_file(file, ec) && (module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)))
            break;
    }
    if (!module)
        module = dlopen(qt::MEDIA_MODULE, RTLD_NOW | RTLD_LOCAL);
    auto entry = module ? reinterpret_cast<qt::MediaEntry>(dlsym(module, qt::MEDIA_ENTRY)) : nullptr;
    const qt::MediaBackend* found = entry ? entry() : nullptr;
    if (found && found->version == qt::MEDIA_BACKEND_VERSION)
        backend = found;
    else
        std::fprintf(stderr, "Tenace: sounds and video clips cannot be played: %s cannot be loaded.\n",
                     qt::MEDIA_MODULE);
    return backend;
}
#endif

bool PlaySoundFile(Bytes path)
{
    std::optional<std::filesystem::path> file = FindSoundFile(path);
    if (qt::TestMode()) {
        qt::RecordCall("sound", std::string(path));
        return file.has_value();
    }
    if (!file)
        return false;
#ifdef TENACE_MEDIA
    if (const qt::MediaBackend* backend = Backend())
        backend->playSound(file->string().c_str());
#endif
    return true;
}

void StopSound()
{
    if (qt::TestMode()) {
        qt::RecordCall("stop sound", {});
        return;
    }
#ifdef TENACE_MEDIA
    if (const qt::MediaBackend* backend = Backend())
        backend->stopSound();
#endif
}

void Beep()
{
    if (qt::TestMode()) {
        qt::RecordCall("beep", {});
        return;
    }
    QApplication::beep();
}

// ---- video clips

constexpr int CLIP_WIDTH = 352;    // the MPEG-1 picture size (SIF)
constexpr int CLIP_HEIGHT = 240;
constexpr const char* CLIP_CLASS = "Tenace video clip";

// Whether a handle is still live, without counting a stale use: a clip's owner may be destroyed
// while the clip plays, which is no fault of anyone.
static bool StillAlive(Window w)
{
    auto& all = qt::AllWindows();
    std::uint32_t i = qt::HandleIndex(w.id);
    return w.id != 0 && i < all.size() && all[i].live && all[i].generation == qt::HandleGeneration(w.id);
}

static Window s_clipWindow;   // a window owned by the clip's owner: it dies with it
static Window s_clipOwner;

#ifdef TENACE_MEDIA
static bool s_playerOpen = false;

static void StopPlayer()
{
    if (s_playerOpen)
        Backend()->stopClip();
}

// A frame goes into the clip window's surface, letterboxed on black, like any window's drawing.
static void ShowFrame(const QImage& frame)
{
    QImage* surface = StillAlive(s_clipWindow) ? qt::SurfaceOf(s_clipWindow) : nullptr;
    if (!surface)
        return;
    QImage picture = frame.scaled(surface->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(surface);
    p.fillRect(surface->rect(), Qt::black);
    p.drawImage((surface->width() - picture.width()) / 2, (surface->height() - picture.height()) / 2, picture);
    p.end();
    qt::ShowDrawn(s_clipWindow, surface->rect());
}

// The owner hears of the clip's end through the queue.
static void OnClipStopped()
{
    if (StillAlive(s_clipOwner)) {
        Message m;
        m.window = s_clipOwner;
        m.kind = Msg::ClipEnded;
        Post(m);
    }
}

static void OnClipError(const char* text)
{
    std::fprintf(stderr, "Tenace: the video clip cannot be played: %s\n", text);
}

static constexpr qt::MediaCallbacks CLIP_CALLBACKS = {ShowFrame, OnClipStopped, OnClipError};

static bool MakePlayer()
{
    const qt::MediaBackend* backend = Backend();
    if (!backend)
        return false;
    s_playerOpen = backend->openPlayer(&CLIP_CALLBACKS);
    return s_playerOpen;
}

// Closing the clip window stops its clip. Its surface holds the last frame, which erasing
// would wipe out: a clip's first frame may well be its only one.
static std::intptr_t ClipWndProc(const Message& m)
{
    if (m.kind == Msg::EraseBackground)
        return 1;
    if (m.kind == Msg::Destroy && m.window == s_clipWindow) {
        StopPlayer();
        s_clipWindow = {};
    }
    return DefaultProc(m);
}

// The clip window over the owner, made once per owner and kept for the next clip.
static Window ClipWindow(Window owner)
{
    if (StillAlive(s_clipWindow) && Parent(s_clipWindow) == owner)
        return s_clipWindow;
    if (StillAlive(s_clipWindow))
        Destroy(s_clipWindow);
    ClassSpec spec;
    spec.name = CLIP_CLASS;
    spec.proc = ClipWndProc;
    spec.background = Rgb(0, 0, 0);
    DefineClass(spec);
    Rect at = FrameRect(owner);
    int w = CLIP_WIDTH + 2 * FIXED_FRAME, h = CLIP_HEIGHT + CAPTION_HEIGHT + 2 * FIXED_FRAME;
    s_clipWindow = OpenWindow({CLIP_CLASS, "Video", Frame::Popup, {at.left + 40, at.top + 40, at.left + 40 + w, at.top + 40 + h},
                               owner, 0, false});
    return s_clipWindow;
}
#endif

bool PlayClip(Window owner, Bytes path)
{
    std::optional<std::filesystem::path> file = Resolve(path, Intent::Read);
    if (qt::TestMode()) {
        qt::RecordCall("clip", std::string(path));
        return file.has_value();
    }
#ifdef TENACE_MEDIA
    StopPlayer();
    if (!file) {
        std::fprintf(stderr, "Tenace: the video clip \"%s\" was not found.\n",
                     qt::ToQString(path).toLocal8Bit().constData());
        return false;
    }
    if (!MakePlayer())
        return false;
    s_clipOwner = owner;
    Window window = ClipWindow(owner);
    if (QImage* surface = qt::SurfaceOf(window))
        surface->fill(Qt::black);
    Backend()->playClip(file->string().c_str());
    Show(window, ShowMode::Normal);
    return true;
#else
    static bool told = false;
    if (!told)
        std::fprintf(stderr, "Tenace: video clips cannot be played: this build has no Qt Multimedia.\n");
    told = true;
    (void)owner;
    return false;
#endif
}

void StopClip()
{
    if (qt::TestMode()) {
        qt::RecordCall("stop clip", {});
        return;
    }
#ifdef TENACE_MEDIA
    StopPlayer();
#endif
    if (StillAlive(s_clipWindow))
        Destroy(s_clipWindow);
    s_clipWindow = {};
    s_clipOwner = {};
}

}  // namespace plat
