#pragma once
// The toolbar: a strip of picture buttons docked along the bottom of its parent, 28 px high,
// addressed by command id. A press and release on a button posts Command(command, 0, toolbar)
// to the parent; tooltips ask the parent for their text with ToolTipText when they show.

#include "platform/message.h"
#include "platform/types.h"

#include <cstdint>
#include <span>

namespace plat {

constexpr int TOOLBAR_HEIGHT = 28;
constexpr std::uint8_t TOOL_ENABLED = 4;     // TBSTATE_ENABLED
constexpr std::uint8_t TOOL_HIDDEN = 8;      // TBSTATE_HIDDEN
constexpr std::uint8_t TOOL_PRESSED = 2;     // TBSTATE_PRESSED
constexpr std::uint8_t TOOL_SEPARATOR = 1;   // ToolButton::style

struct ToolButton { int image = 0; int command = 0; std::uint8_t state = TOOL_ENABLED; std::uint8_t style = 0; };

// CreateToolbarEx: pictures are cells of the bitmap resource pictureResource.
Window MakeToolbar(Window parent, int controlId, std::span<const ToolButton> buttons, int pictureResource, Size cell);
void HideToolButton(Window tb, int command, bool hide);          // TB_HIDEBUTTON
void SetToolButtonState(Window tb, int command, std::uint8_t state);   // TB_SETSTATE: replaces every flag
std::uint8_t ToolButtonState(Window tb, int command);            // TB_GETSTATE: 0 for an unknown command
bool IsToolButtonHidden(Window tb, int command);                 // TB_ISBUTTONHIDDEN
// The answer to a ToolTipText message (TTN_NEEDTEXT), given from the parent's procedure.
void AnswerToolTip(const Message& request, Bytes text);

}  // namespace plat
