// The deal window's toolbar: the button table and its creation, the hiding and the states of
// its buttons per document, and the card view a script may force. Every state change is
// made by command id; a command without a button changes nothing.
#include "window/toolbar.h"

#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/team_match.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "window/window_state.h"

#include "platform/toolbar.h"

#include <cstdint>
#include <vector>

// Builds the deal window's button strip from one fixed table and afterwards changes the buttons by
// command id through g_hToolbar. CreateDealToolbar sets that handle, so it has to run for the deal
// window before the state changes can reach its strip. The same table also gives the x of a
// button's picture. A view forced by a script is held in s_SavedCardPictures: ForceCardPictures
// sets and clears it, and UpdateCardViewButtons reads it through CardViewForced to decide on
// command 1081.
constexpr int SAVED_VIEW_NONE = -99;
// The user's g_CardPictures while a script forces the view. SAVED_VIEW_NONE differs from the 1 and
// -1 that forcing sets, so it can stand for "nothing saved".
static int s_SavedCardPictures = SAVED_VIEW_NONE;

struct ButtonRow { int image, command; std::uint8_t state; };
constexpr std::uint8_t OFF = 0;
constexpr std::uint8_t ON = plat::TOOL_ENABLED;

static std::vector<plat::ToolButton> ButtonTable(bool group)
{
    std::vector<plat::ToolButton> table;
    auto add = [&](ButtonRow r) { table.push_back({r.image, r.command, r.state, 0}); };
    // A separator has command 0, which lets GetToolbarButtonX pass over it when it counts.
    auto separators = [&](int n) {
        for (int i = 0; i < n; ++i)
            table.push_back({0, 0, 0, plat::TOOL_SEPARATOR});
    };
    for (ButtonRow r : {ButtonRow{0, 1146, ON}, {2, 1076, ON}, {3, 1077, OFF}, {4, 1078, OFF}})
        add(r);
    if (group)
        separators(2);
    for (ButtonRow r : {ButtonRow{5, 1143, OFF}, {6, 1031, OFF}, {7, 1065, OFF}})
        add(r);
    if (group)
        separators(2);
    for (ButtonRow r : {ButtonRow{8, 1030, OFF}, {9, 104, OFF}, {10, 1064, OFF}})
        add(r);
    separators(2);
    for (ButtonRow r : {ButtonRow{11, 1024, ON}, {12, 1047, ON}, {13, 1043, ON}})
        add(r);
    separators(1);
    for (ButtonRow r : {ButtonRow{16, 1142, ON}, {17, 1081, ON}, {18, 1111, ON}, {19, 1032, ON}, {20, 1109, ON}})
        add(r);
    separators(1);
    for (ButtonRow r : {ButtonRow{22, 1095, ON}, {25, 1071, ON}})
        add(r);
    return table;
}

plat::Window CreateDealToolbar(plat::Window parent)
{
    bool group = g_BookOpen == 1;
    std::vector<plat::ToolButton> table = ButtonTable(group);
    plat::Window tb = plat::MakeToolbar(parent, TOOLBAR_CONTROL_ID, table, TOOLBAR_PICTURES,
                                        {TOOLBAR_BUTTON_WIDTH, TOOLBAR_BUTTON_HEIGHT});
    // Hiding leaves the entries in ButtonTable, so the positions GetToolbarButtonX counts do not
    // shift.
    for (int command : {1146, 104, 1043, 1047, 1024, 1111})
        plat::HideToolButton(tb, command, true);
    if (!group)
        for (int command : {1076, 1078, 1077})
            plat::HideToolButton(tb, command, true);
    if (parent == g_hDealWnd)
        g_hToolbar = tb;
    return tb;
}

void ForceCardPictures(int code)
{
    int before = g_CardPictures;
    int upper = code >= 'a' && code <= 'z' ? code - 32 : code;
    if (upper == 'Y' || upper == 'N') {
        // Just the first forced code saves the view. If 'N' came after 'Y' and saved again, the
        // script's 1 would replace the user's choice.
        if (s_SavedCardPictures == SAVED_VIEW_NONE)
            s_SavedCardPictures = g_CardPictures;
        g_CardPictures = upper == 'Y' ? 1 : -1;
        plat::SetToolButtonState(g_hToolbar, 1081, 0);
    } else if (s_SavedCardPictures != SAVED_VIEW_NONE && !g_FullTextPage) {
        // On a full text page a release does nothing: the saved view stays until a later call
        // outside such a page.
        g_CardPictures = s_SavedCardPictures;
        s_SavedCardPictures = SAVED_VIEW_NONE;
        plat::SetToolButtonState(g_hToolbar, 1081, plat::TOOL_ENABLED);
    }
    if (g_CardPictures != before && !g_FullTextPage)
        RedrawTable(0);
}

int GetToolbarButtonWidth()
{
    return TOOLBAR_BUTTON_WIDTH;
}

int GetToolbarButtonHeight()
{
    return TOOLBAR_BUTTON_HEIGHT;
}

int GetToolbarButtonX(int command)
{
    std::vector<plat::ToolButton> table = ButtonTable(g_BookOpen == 1);
    int count = 0;
    for (const plat::ToolButton& b : table) {
        // The test for a positive command keeps a lookup of 0 from matching a separator. Command
        // 1064 is the tenth button and gives 9 * 40 = 360; the next, 1024, gives 12 * 40 = 480.
        if (b.command == command && command > 0)
            return TOOLBAR_BUTTON_WIDTH * count;
        if (b.command > 0) {
            count += 1;
            if (count == 10)
                count = 12;  // two empty cells follow the tenth picture
        }
    }
    return -1;
}

int CardViewForced()
{
    return s_SavedCardPictures != SAVED_VIEW_NONE;
}

void ToolbarModeCheck() {}

void DisableDealButtons()
{
    for (int command : {1047, 1043, 1044, 1140, 1111, 1081, 1032})
        plat::SetToolButtonState(g_hToolbar, command, OFF);
    // Relies on the NAV_ values from NAV_RESTART to NAV_PLAY_ON being consecutive.
    for (int i = NAV_RESTART; i <= NAV_PLAY_ON; ++i)
        EnableNavButton(i, 0);
}

void UpdateCardViewButtons()
{
    std::uint8_t s = (g_FullTextPage == 1 && g_DocMode != DOC_PROBLEM) ? OFF : ON;
    plat::SetToolButtonState(g_hToolbar, 1032, s);
    // A forced view keeps 1081 off, except in a problem, where s is ON even on a full text page.
    bool free = !CardViewForced() || g_DocMode == DOC_PROBLEM;
    plat::SetToolButtonState(g_hToolbar, 1081, free ? s : OFF);
}

void UpdateBoardNavButtons() {}

void UpdateDealToolbar()
{
    if (!g_BookOpen && g_MatchFileLoaded) {
        plat::SetToolButtonState(g_hToolbar, 1047, ON);
        plat::SetToolButtonState(g_hToolbar, 1043, g_PairsScoring == 1 ? OFF : ON);
    }
    ToolbarModeCheck();
    UpdateCardViewButtons();
    if (!g_MatchFileLoaded) {
        plat::SetToolButtonState(g_hToolbar, 1044, OFF);
        plat::SetToolButtonState(g_hToolbar, 1140, OFF);
    }
    plat::SetToolButtonState(g_hToolbar, 1143, OFF);
    RedrawTable(0);
}
