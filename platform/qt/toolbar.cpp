// The toolbar strip (being written).

#include "platform/toolbar.h"

#include "platform/testing.h"

#include "platform/qt/internal.h"

namespace plat {

Window MakeToolbar(Window, int, std::span<const ToolButton>, int, Size) { return {}; }
void HideToolButton(Window, int, bool) {}
void SetToolButtonState(Window, int, std::uint8_t) {}
std::uint8_t ToolButtonState(Window, int) { return 0; }
bool IsToolButtonHidden(Window, int) { return false; }
void AnswerToolTip(const Message&, Bytes) {}

}  // namespace plat

namespace plat::test {

void ClickTool(Window, int) {}
std::string ToolTip(Window, int) { return {}; }

}  // namespace plat::test
