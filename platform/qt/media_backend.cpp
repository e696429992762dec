// The players of sounds and clips on Qt Multimedia, built as the module libtenace_media.so
// (see media_backend.h). One QSoundEffect is kept per file, a new sound stopping the one
// playing. One QMediaPlayer plays every clip into a video sink; an audio output is attached
// only while an audio device exists (the ffmpeg backend crashes otherwise).

#include "platform/qt/media_backend.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QImage>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <cstdio>
#include <map>
#include <string>

namespace {

using plat::qt::MediaCallbacks;

std::map<std::string, QSoundEffect*> s_sounds;   // one effect per file, kept for the run
QSoundEffect* s_playing = nullptr;

void PlaySound(const char* file)
{
    QSoundEffect*& effect = s_sounds[file];
    if (!effect) {
        effect = new QSoundEffect();
        effect->setSource(QUrl::fromLocalFile(QString::fromUtf8(file)));
    }
    if (s_playing && s_playing != effect)
        s_playing->stop();
    // Nothing may wait for the end of a sound: without a device isPlaying stays true for ever.
    effect->stop();
    effect->play();
    s_playing = effect;
}

void StopSound()
{
    if (s_playing)
        s_playing->stop();
    s_playing = nullptr;
}

QMediaPlayer* s_player = nullptr;   // made at the first clip, so the start never depends on a backend
QVideoSink* s_sink = nullptr;
QAudioOutput* s_audio = nullptr;
const MediaCallbacks* s_callbacks = nullptr;

void StopClip()
{
    if (!s_player)
        return;
    s_player->stop();
    s_player->setSource(QUrl());
}

void OnFrame(const QVideoFrame& frame)
{
    if (!frame.isValid() || !s_callbacks)
        return;
    QImage picture = frame.toImage();
    if (!picture.isNull())
        s_callbacks->frame(picture);
}

// Both backends end a clip with the Stopped state (not EndOfMedia).
void OnState(QMediaPlayer::PlaybackState state)
{
    if (state == QMediaPlayer::StoppedState && s_callbacks)
        s_callbacks->stopped();
}

void OnError(QMediaPlayer::Error, const QString& text)
{
    if (s_callbacks)
        s_callbacks->error(text.toLocal8Bit().constData());
}

bool OpenPlayer(const MediaCallbacks* callbacks)
{
    s_callbacks = callbacks;
    if (s_player)
        return true;
    s_player = new QMediaPlayer();
    s_sink = new QVideoSink();
    s_player->setVideoSink(s_sink);
    // The backend may signal from its own threads: with a receiver of the GUI thread every call
    // is queued to it, so the callbacks run only there.
    QObject::connect(s_sink, &QVideoSink::videoFrameChanged, s_player, &OnFrame);
    QObject::connect(s_player, &QMediaPlayer::playbackStateChanged, s_player, &OnState);
    QObject::connect(s_player, &QMediaPlayer::errorOccurred, s_player, &OnError);
    if (!s_player->isAvailable()) {
        std::fprintf(stderr, "Tenace: video clips cannot be played: no media backend is available.\n");
        return false;
    }
    return true;
}

void PlayClip(const char* file)
{
    if (!s_player)
        return;
    // Checked per clip: a device may come or go while the program runs.
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        if (!s_audio)
            s_audio = new QAudioOutput();
        s_player->setAudioOutput(s_audio);
    } else {
        s_player->setAudioOutput(nullptr);
    }
    s_player->setSource(QUrl::fromLocalFile(QString::fromUtf8(file)));
    s_player->play();
}

constexpr plat::qt::MediaBackend BACKEND = {plat::qt::MEDIA_BACKEND_VERSION, PlaySound, StopSound, OpenPlayer,
                                            PlayClip, StopClip};

}  // namespace

extern "C" __attribute__((visibility("default"))) const plat::qt::MediaBackend* TenaceMediaBackend()
{
    return &BACKEND;
}
