#include "model/model_state.h"
#pragma once
// The deal window's toolbar: its button table, its creation, and the forcing of the
// card-picture view.

#include "platform/types.h"

constexpr int TOOLBAR_CONTROL_ID = 120;
constexpr int TOOLBAR_PICTURES = 120;        // the bitmap resource of the button pictures
constexpr int TOOLBAR_BUTTON_WIDTH = 40;
constexpr int TOOLBAR_BUTTON_HEIGHT = 16;

// Builds the button table for the current document and makes the toolbar on the parent;
// for the deal window it also becomes g_hToolbar.
plat::Window CreateDealToolbar(plat::Window parent);
// 'Y' or 'N' (either case) forces pictures or the hand diagram; anything else releases the view.
void ForceCardPictures(int code);
int GetToolbarButtonWidth();
int GetToolbarButtonHeight();
// The x of the command's picture in the "TOOLBAR" strip; -1 when the command has no button.
int GetToolbarButtonX(int command);
// Disables the deal buttons and the navigation when a match file's deal was not found.
void DisableDealButtons();
// The match-file states, the card-view buttons, then a redraw.
void UpdateDealToolbar();
// The states of "Show played cards" and "Pictures of cards" for the page shown.
void UpdateCardViewButtons();
// The board buttons of a match file; they have no button, so nothing changes on the strip.
void UpdateBoardNavButtons();
void ToolbarModeCheck();
// 1 while a script forces the card view (the user's own choice is kept aside).
int CardViewForced();
