#pragma once
// The options dialog: every option in one modal dialog. Switches that need more than a stored
// value are applied by sending their own command to the deal window, exactly as the toolbar
// does; the others are stored directly.

#include "platform/message.h"

// Control ids of the template "OPTIONS" (the dialog's own numbers, apart from command ids).
constexpr int IDC_PICTURES = 1044;
constexpr int IDC_PLAYED_CARDS = 1045;
constexpr int IDC_SOUND = 1046;
constexpr int IDC_ANNOTATE = 1047;
constexpr int IDC_BIG_DEAL = 1048;
constexpr int IDC_FONT_ARIAL = 1049;
constexpr int IDC_FONT_TIMES = 1050;
constexpr int IDC_DECK_WINDOWS = 1051;
constexpr int IDC_DECK_FANCY = 1052;
constexpr int IDC_CONFIRM_TRICK = 1064;
constexpr int IDC_ANIMATE_CARDS = 1065;
constexpr int IDC_ANIMATE_MESSAGES = 1066;
constexpr int IDC_LANGUAGE = 1067;
constexpr int IDC_BIG_CARDS = 1069;
constexpr int IDC_SPEED = 1073;
constexpr int IDC_AUTOPLAY = 1074;
constexpr int IDC_FAST = 1075;
constexpr int IDC_SLOW = 1076;
constexpr int IDC_FONT_VERDANA = 1077;
constexpr int IDC_BOTTOM_SOUTH = 1037;
constexpr int IDC_BOTTOM_YOU = 1038;
constexpr int IDC_BOTTOM_DECLARER = 1205;
constexpr int IDC_SHOW = 1039;
constexpr int IDC_FLASH = 1040;
constexpr int IDC_KEYBOARD_ENTRY = 1080;
constexpr int IDC_APPLY = 1061;
constexpr int IDC_RESTORE_COLORS = 1063;
constexpr int IDC_COLOR_AUCTION_BUTTON = 1060;
constexpr int IDC_HELP = 1155;
constexpr int OPTIONS_HELP_CONTEXT = 7;
constexpr int SPEED_MAX = 25;

extern plat::Window g_hOptionsDlg;   // the open options dialog, null none

std::intptr_t OptionsDlgProc(const plat::Message& m);
void InitOptionsDialog(plat::Window dlg);
void OnOptionsCommand(plat::Window dlg, int id);
void ApplyOptions(plat::Window dlg);
// The card size: 71 x 96 with a 74-pixel step, or the big cards with the large layout.
void SetCardSize();
// This file's globals back to their values at program start (a fresh program).
void ResetOptionsState();
