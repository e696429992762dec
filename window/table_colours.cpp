// The table colours and their brushes. The slots start at the built-in defaults; the colour
// file and the profile replace them, and the colour chooser changes one at a time.

#include "window/table_colours.h"

#include "window/deal_window.h"

#include "platform/canvas.h"
#include "platform/common_dialogs.h"

#include <array>

// Keeps each slot's colour in s_Colours and a brush made from it in s_Brushes, both indexed by
// slot minus COLOR_FIRST. A single change goes through SetTableColour, which replaces colour and
// brush together, while restoring the defaults writes the colours first and then rebuilds the
// brushes in one pass. The colours are valid from program start, but the brush handles stay null
// until one of the remaking functions has run. The stored order below differs from the slot
// numbers: COLOR_NAMES comes before COLOR_CURRENT_TRICK.
const int g_ColorBlockOrder[COLOR_SLOTS] = {
    COLOR_DEAL, COLOR_AUCTION, COLOR_NAMES, COLOR_CURRENT_TRICK, COLOR_BACKGROUND,
    COLOR_HAND, COLOR_DUMMY, COLOR_PLAYED_CARDS, COLOR_WHOSE_TURN,
};

static const plat::Colour s_DefaultColours[COLOR_SLOTS] = {
    plat::Rgb(0, 162, 0),      // 1051 deal
    plat::Rgb(224, 224, 32),   // 1052 auction
    plat::Rgb(64, 255, 255),   // 1053 current trick
    plat::Rgb(0, 168, 168),    // 1054 names
    plat::Rgb(0, 0, 0),        // 1055 background
    plat::Rgb(223, 223, 223),  // 1056 hand
    plat::Rgb(223, 223, 223),  // 1057 dummy
    plat::Rgb(128, 128, 128),  // 1058 played cards
    plat::Rgb(0, 128, 255),    // 1059 whose turn
};

static plat::Colour s_Colours[COLOR_SLOTS] = {
    s_DefaultColours[0], s_DefaultColours[1], s_DefaultColours[2], s_DefaultColours[3],
    s_DefaultColours[4], s_DefaultColours[5], s_DefaultColours[6], s_DefaultColours[7],
    s_DefaultColours[8],
};
static plat::Brush s_Brushes[COLOR_SLOTS];
static plat::Brush s_WhiteBrush;
static plat::Brush s_HoverBrush;
// The chooser's custom colours live for the run, as the Windows colour chooser kept them.
static std::array<plat::Colour, 16> s_CustomColours = [] {
    std::array<plat::Colour, 16> a;
    a.fill(plat::Rgb(255, 255, 255));
    return a;
}();

static bool IsSlot(int slot)
{
    return slot >= COLOR_FIRST && slot <= COLOR_LAST;
}

plat::Colour TableColour(int slot)
{
    return IsSlot(slot) ? s_Colours[slot - COLOR_FIRST] : plat::Rgb(255, 255, 255);
}

plat::Brush TableBrush(int slot)
{
    return IsSlot(slot) ? s_Brushes[slot - COLOR_FIRST] : plat::Brush{};
}

plat::Brush WhiteBrush()
{
    return s_WhiteBrush;
}

plat::Brush CallHoverBrush()
{
    return s_HoverBrush;
}

// Replaces the handle in place, so a brush fetched earlier through TableBrush is dead afterwards
// and must be fetched again. The slot is not checked here; callers pass only COLOR_FIRST to
// COLOR_LAST.
static void RemakeSlotBrush(int slot)
{
    plat::Brush& b = s_Brushes[slot - COLOR_FIRST];
    if (b.id)
        plat::Delete(b);
    // Played cards use their colour for text only, so that slot keeps a null brush.
    b = slot == COLOR_PLAYED_CARDS ? plat::Brush{} : plat::NewBrush(s_Colours[slot - COLOR_FIRST]);
}

void SetTableColour(int slot, plat::Colour colour)
{
    if (!IsSlot(slot))
        return;
    s_Colours[slot - COLOR_FIRST] = colour;
    RemakeSlotBrush(slot);
}

void SetDefaultTableColours()
{
    for (int i = 0; i < COLOR_SLOTS; ++i)
        s_Colours[i] = s_DefaultColours[i];
    RemakeTableBrushes();
}

void RemakeTableBrushes()
{
    for (int slot = COLOR_FIRST; slot <= COLOR_LAST; ++slot)
        RemakeSlotBrush(slot);
    if (s_WhiteBrush.id)
        plat::Delete(s_WhiteBrush);
    if (s_HoverBrush.id)
        plat::Delete(s_HoverBrush);
    s_WhiteBrush = plat::NewBrush(plat::Rgb(255, 255, 255));
    s_HoverBrush = plat::NewBrush(CALL_HOVER_COLOUR);
}

void DeleteTableBrushes()
{
    // Handles are nulled after deletion, so a second call, or a later RemakeTableBrushes, does not
    // delete them twice.
    for (plat::Brush& b : s_Brushes) {
        if (b.id)
            plat::Delete(b);
        b = {};
    }
    if (s_WhiteBrush.id)
        plat::Delete(s_WhiteBrush);
    if (s_HoverBrush.id)
        plat::Delete(s_HoverBrush);
    s_WhiteBrush = {};
    s_HoverBrush = {};
}

int ChooseTableColor(plat::Window owner, int slot)
{
    // The dialog opens on the slot's present colour. Cancelling leaves colour, brush and window
    // untouched.
    std::optional<plat::Colour> picked = plat::PickColour(owner, TableColour(slot), s_CustomColours);
    if (!picked)
        return 0;
    SetTableColour(slot, *picked);
    InvalidateDealWnd(1);
    return 1;
}
