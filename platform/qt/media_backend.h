#pragma once
// The Qt Multimedia half of sounds and clips. It is built as a module of its own
// (libtenace_media.so beside the program) that media.cpp loads at the first sound or clip, so
// starting the program never loads Qt Multimedia and the two dozen libraries it brings (about
// 5 ms before the first frame). media.cpp keeps the files, the clip window and the queue; the
// module owns the players alone and hands every frame and state change back through the
// callbacks it is given, on the GUI thread.

class QImage;

namespace plat::qt {

struct MediaCallbacks {
    void (*frame)(const QImage& picture);   // a decoded frame of the clip
    void (*stopped)();                       // the clip stopped: its end, or a stop
    void (*error)(const char* text);         // the backend's reason, as it gave it
};

struct MediaBackend {
    int version;
    // Plays a file that exists, stopping the sound playing; nothing waits for its end.
    void (*playSound)(const char* file);
    void (*stopSound)();
    // Makes the player at the first call; false when no media backend is available (said on
    // standard error). The callbacks stay in use for every later clip.
    bool (*openPlayer)(const MediaCallbacks* callbacks);
    // Plays the clip through the open player, with sound while an audio device exists.
    void (*playClip)(const char* file);
    void (*stopClip)();
};

constexpr int MEDIA_BACKEND_VERSION = 1;
constexpr const char* MEDIA_MODULE = "libtenace_media.so";
constexpr const char* MEDIA_ENTRY = "TenaceMediaBackend";
using MediaEntry = const MediaBackend* (*)();

}  // namespace plat::qt
