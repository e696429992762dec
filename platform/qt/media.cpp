// Sounds and video clips. A sound file is played asynchronously through one QSoundEffect kept
// per file, a new sound stopping the one playing; a missing file is silent. A clip plays in one
// small window owned by the caller's window, each clip replacing the last. The path is only ever
// data for the player: no command string is built from it. Without Qt Multimedia sounds are
// silent and clips give a message on standard error; with it, an audio output is attached to a
// clip only while an audio device exists (the ffmpeg backend crashes otherwise).

#include "platform/sound.h"
#include "platform/video.h"

#include "platform/files.h"
#include "platform/system.h"
#include "platform/window.h"

#include "platform/qt/internal.h"

#include <QApplication>
#include <QPainter>
#include <QUrl>

#ifdef TENACE_MEDIA
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QVideoFrame>
#include <QVideoSink>
#endif

#include <cstdio>
#include <filesystem>
#include <map>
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
static std::map<std::string, QSoundEffect*> s_sounds;   // one effect per file, kept for the run
static QSoundEffect* s_playing = nullptr;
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
    QSoundEffect*& effect = s_sounds[file->string()];
    if (!effect) {
        effect = new QSoundEffect();
        effect->setSource(QUrl::fromLocalFile(QString::fromStdString(file->string())));
    }
    if (s_playing && s_playing != effect)
        s_playing->stop();
    // Nothing may wait for the end of a sound: without a device isPlaying stays true for ever.
    effect->stop();
    effect->play();
    s_playing = effect;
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
    if (s_playing)
        s_playing->stop();
    s_playing = nullptr;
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
static QMediaPlayer* s_player = nullptr;   // made at the first clip, so the start never depends on a backend
static QVideoSink* s_sink = nullptr;
static QAudioOutput* s_audio = nullptr;

static void StopPlayer()
{
    if (!s_player)
        return;
    s_player->stop();
    s_player->setSource(QUrl());
}

// A frame goes into the clip window's surface, letterboxed on black, like any window's drawing.
static void ShowFrame(const QVideoFrame& frame)
{
    QImage* surface = StillAlive(s_clipWindow) ? qt::SurfaceOf(s_clipWindow) : nullptr;
    if (!surface || !frame.isValid())
        return;
    QImage picture = frame.toImage();
    if (picture.isNull())
        return;
    picture = picture.scaled(surface->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(surface);
    p.fillRect(surface->rect(), Qt::black);
    p.drawImage((surface->width() - picture.width()) / 2, (surface->height() - picture.height()) / 2, picture);
    p.end();
    qt::ShowDrawn(s_clipWindow, surface->rect());
}

// Both backends end a clip with the Stopped state (not EndOfMedia); the owner hears of it
// through the queue.
static void OnClipState(QMediaPlayer::PlaybackState state)
{
    if (state == QMediaPlayer::StoppedState && StillAlive(s_clipOwner)) {
        Message m;
        m.window = s_clipOwner;
        m.kind = Msg::ClipEnded;
        Post(m);
    }
}

static void OnClipError(QMediaPlayer::Error, const QString& text)
{
    std::fprintf(stderr, "Tenace: the video clip cannot be played: %s\n", text.toLocal8Bit().constData());
}

static bool MakePlayer()
{
    if (s_player)
        return true;
    s_player = new QMediaPlayer();
    s_sink = new QVideoSink();
    s_player->setVideoSink(s_sink);
    // The backend may signal from its own threads: with a receiver of the GUI thread every call
    // is queued to it, so the surface and the queue are only touched there.
    QObject::connect(s_sink, &QVideoSink::videoFrameChanged, s_player, &ShowFrame);
    QObject::connect(s_player, &QMediaPlayer::playbackStateChanged, s_player, &OnClipState);
    QObject::connect(s_player, &QMediaPlayer::errorOccurred, s_player, &OnClipError);
    if (!s_player->isAvailable()) {
        std::fprintf(stderr, "Tenace: video clips cannot be played: no media backend is available.\n");
        return false;
    }
    return true;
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
    // Checked per clip: a device may come or go while the program runs.
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        if (!s_audio)
            s_audio = new QAudioOutput();
        s_player->setAudioOutput(s_audio);
    } else {
        s_player->setAudioOutput(nullptr);
    }
    s_clipOwner = owner;
    Window window = ClipWindow(owner);
    if (QImage* surface = qt::SurfaceOf(window))
        surface->fill(Qt::black);
    s_player->setSource(QUrl::fromLocalFile(QString::fromStdString(file->string())));
    s_player->play();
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
