#pragma once
// The nine table colours with their brushes, the two fixed brushes, and the colour chooser
// with its sixteen custom colours kept for the run.

#include "platform/types.h"

// Slot numbers equal the ids of the colour commands; they are stored in this order in the
// colour block of the profile and of "profiles\ncolor".
constexpr int COLOR_DEAL = 1051;           // the table
constexpr int COLOR_AUCTION = 1052;        // the auction box, the score box, pressed highlights
constexpr int COLOR_CURRENT_TRICK = 1053;
constexpr int COLOR_NAMES = 1054;          // the name plates
constexpr int COLOR_BACKGROUND = 1055;     // kept and stored; nothing draws with it
constexpr int COLOR_HAND = 1056;
constexpr int COLOR_DUMMY = 1057;
constexpr int COLOR_PLAYED_CARDS = 1058;   // the text of played cards; no brush
constexpr int COLOR_WHOSE_TURN = 1059;
constexpr int COLOR_FIRST = COLOR_DEAL;
constexpr int COLOR_LAST = COLOR_WHOSE_TURN;
constexpr int COLOR_SLOTS = 9;
// The call-hover colour of the bidding box, set again by every colour-block read.
constexpr plat::Colour CALL_HOVER_COLOUR = plat::Rgb(142, 156, 204);

// The colour of a slot; white for an unknown slot.
plat::Colour TableColour(int slot);
// The brush of a slot (null for COLOR_PLAYED_CARDS and unknown slots).
plat::Brush TableBrush(int slot);
plat::Brush WhiteBrush();
plat::Brush CallHoverBrush();
// Stores a colour and remakes that slot's brush.
void SetTableColour(int slot, plat::Colour colour);
// The start values of the nine slots, and their brushes made again.
void SetDefaultTableColours();
// Deletes and re-creates every slot brush and the two fixed brushes.
void RemakeTableBrushes();
void DeleteTableBrushes();
// The order in which the slots are stored in a colour block.
extern const int g_ColorBlockOrder[COLOR_SLOTS];
// Runs the colour chooser for a slot; returns 1 when a colour was chosen (stored, brush
// remade, table redrawn), 0 when cancelled.
int ChooseTableColor(plat::Window owner, int slot);
