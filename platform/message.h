#pragma once
// The message model: one queue of posted messages, input, paints and timer ticks, taken by the
// program's one loop (NextMessage, Translate, Dispatch) and by the nested loops of modal
// dialogs. Program code runs only from Dispatch, Send and the calls made by PostCall.
//
// NextMessage takes, in this order: posted messages and deferred calls (FIFO; a Char made by
// Translate goes to the front), the quit message once nothing posted remains, input (FIFO), a
// Paint for a window with an invalid region, a Timer (earliest due first); otherwise it waits.

#include "platform/types.h"

#include <cstdint>

namespace plat {

enum class Msg : std::uint16_t {
    None = 0,
    Create = 1, Destroy, Size, Paint, EraseBackground, InitDialog,   // sent by the layer
    Close = 16, Minimising, DisplayChange, CaptureLost,               // posted: close box or Alt+F4, state, screens
    Command = 32, ToolTipText, ClipEnded, Deferred, Timer = 48,
    KeyDown = 64, KeyUp, Char, SysKeyDown, SysKeyUp, SysChar,         // from input
    MouseMove = 80, LButtonDown, LButtonUp, LButtonDblClk, RButtonDown, RButtonUp, RButtonDblClk, MouseLeave,
    App = 1024                                                        // private messages: App + n
};

// The private message App + n (Windows' WM_USER + n, 1024 + n, so 1027 is AppMessage(3)).
constexpr Msg AppMessage(int n) { return static_cast<Msg>(static_cast<int>(Msg::App) + n); }

// Mouse button and modifier flags in Message::keys.
constexpr unsigned MOUSE_LEFT = 1;
constexpr unsigned MOUSE_RIGHT = 2;
constexpr unsigned MOUSE_SHIFT = 4;
constexpr unsigned MOUSE_CONTROL = 8;
constexpr unsigned MOUSE_MIDDLE = 16;
// Set by the program's own hover call, never by the layer: it is no button or key.
constexpr unsigned MOUSE_HOVER_CALL = 0x100;

// Message::keyFlags.
constexpr unsigned KEYFLAG_REPEAT = 1;   // an auto-repeat of a held key
constexpr unsigned KEYFLAG_ALT = 2;      // Alt (not AltGr) was held

// Key codes in Message::key (the Windows virtual-key codes); every other key is 0.
constexpr int KEY_BACK = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_RETURN = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_END = 35;
constexpr int KEY_HOME = 36;
constexpr int KEY_LEFT = 37;
constexpr int KEY_UP = 38;
constexpr int KEY_RIGHT = 39;
constexpr int KEY_DOWN = 40;
constexpr int KEY_0 = 48;    // to 57 for '9'
constexpr int KEY_A = 65;    // to 90 for 'Z'
constexpr int KEY_F1 = 112;
constexpr int KEY_F2 = 113;

// Input masks for PeekInput and PauseUnlessInput.
constexpr unsigned INPUT_KEY_DOWN = 1;       // KeyDown or SysKeyDown
constexpr unsigned INPUT_LBUTTON_DOWN = 2;   // LButtonDown or LButtonDblClk
constexpr unsigned INPUT_RBUTTON_DOWN = 4;   // RButtonDown or RButtonDblClk

struct Message {
    Window window;
    Msg kind = Msg::None;
    int x = 0, y = 0;               // mouse: client coordinates (signed); Size: client width, height
    unsigned keys = 0;              // mouse: MOUSE_* flags
    int key = 0, repeat = 1;        // keys: KEY_* code, repeat count
    unsigned keyFlags = 0;          // keys: KEYFLAG_*
    unsigned char ch = 0;           // Char, SysChar: the byte typed; KeyDown: the byte the key types (0 none)
    int id = 0, notify = 0;         // Timer: id; Command: id and notification; ToolTipText: command
    Window source;                  // Command: the sending control
    std::intptr_t a = 0, b = 0;     // App: two plain values; Deferred: the function (a) and its argument (b)
    Dc dc;                          // EraseBackground: the surface's Dc
    int quitCode = 0;               // set when NextMessage returns false
};

using Proc = std::intptr_t (*)(const Message&);

// GetMessage: false once the quit message is taken (m.quitCode holds the code). Waits at 0 % CPU.
bool NextMessage(Message& m);
// DispatchMessage: runs the window's procedure (its subclass first); 0 for a dead window.
std::intptr_t Dispatch(const Message& m);
// TranslateMessage: a KeyDown or SysKeyDown whose key types a byte queues Char or SysChar in front.
void Translate(const Message& m);
// PostMessage: queued FIFO, handled after the caller returns to a loop. Dropped for a dead window.
void Post(const Message& m);
// SendMessage: runs the procedure now and returns its result; 0 for a dead window.
std::intptr_t Send(const Message& m);
// A call queued among the posted messages: fn(arg) runs when its turn comes.
void PostCall(void (*fn)(std::intptr_t), std::intptr_t arg);
// PostQuitMessage: NextMessage returns false once nothing posted remains.
void RequestQuit(int code);
// Sleep: shows pending drawing, then waits pumping the system; dispatches no program message.
void Pause(int ms);
// PeekMessage(PM_NOREMOVE): true when a key-down or button-down of the mask waits. It stays queued.
bool PeekInput(unsigned inputMask);
// Pause, then PeekInput; ends early when such input arrives. True = input is waiting (still queued).
bool PauseUnlessInput(int ms, unsigned inputMask);

}  // namespace plat
