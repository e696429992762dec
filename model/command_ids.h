#pragma once
// The program's command ids: the WM_COMMAND vocabulary shared by the toolbar, the keys, the
// options dialog, the script's continue button and the dispatcher. Ids travel in messages
// and stand in scripts' button pictures, so every value is written out and never changes.
// Dialog control ids are a separate vocabulary and never share these names.

// The two ranges the dispatcher decodes; every other id does nothing.
constexpr int CMD_LOW_FIRST = 102;
constexpr int CMD_LOW_LAST = 113;
constexpr int CMD_HIGH_FIRST = 1024;
constexpr int CMD_HIGH_LAST = 1147;
// Ids 114 to 119 go to the empty panel-command hook.
constexpr int CMD_PANEL_FIRST = 114;
constexpr int CMD_PANEL_LAST = 119;
// 1027 and 1028 are the deal window's private messages MSG_START_PLAY and MSG_COMPUTER_PLAY
// (window/deal_window.h); as commands they do nothing. 1087, the script's continue button,
// is CMD_CONTINUE (lessons/lessons_state.h).

// ---- Playback and navigation: toolbar buttons, with the movie keys' aliases ----
constexpr int CMD_RESTART = 1031;
constexpr int CMD_KEY_RESTART = 102;           // Home
constexpr int CMD_CHAPTER_START = 1143;        // restart with the chapter-start flag
constexpr int CMD_STEP_BACK = 1030;
constexpr int CMD_KEY_STEP_BACK = 103;         // Left, Down
constexpr int CMD_STOP = 104;
constexpr int CMD_STOP_BUTTON = 1066;          // the hidden toolbar button of CMD_STOP
constexpr int CMD_STEP_FORWARD = 1064;
constexpr int CMD_KEY_STEP_FORWARD = 105;      // Up, Right
constexpr int CMD_PLAY_ON = 1065;
constexpr int CMD_KEY_PLAY_ON = 106;           // End
constexpr int CMD_CONTENTS = 1076;
constexpr int CMD_PREV_DEAL = 1077;
constexpr int CMD_NEXT_DEAL = 1078;

// ---- Team matches ----
constexpr int CMD_OTHER_ROOM = 1043;
constexpr int CMD_OTHER_ROOM_ALT = 112;
constexpr int CMD_NEXT_BOARD = 1044;           // no toolbar button
constexpr int CMD_NEXT_BOARD_ALT = 113;
constexpr int CMD_SCOREBOARD = 1047;           // does nothing
constexpr int CMD_SCOREBOARD_ALT = 111;
constexpr int CMD_PREV_BOARD = 1140;           // no toolbar button

// ---- Toolbar and options: settings ----
constexpr int CMD_MOVIE = 1024;                // acts only with a movie flag no road sets
constexpr int CMD_OPTIONS = 1142;
constexpr int CMD_TOGGLE_PICTURES = 1081;
constexpr int CMD_TOGGLE_PLAYED_CARDS = 1032;
constexpr int CMD_TOGGLE_SOUND = 1109;
constexpr int CMD_TOGGLE_BIG_DEAL = 1111;      // hidden toolbar button
constexpr int CMD_TOGGLE_ANNOTATE = 1107;
constexpr int CMD_TOGGLE_CONFIRM_TRICK = 1074;
constexpr int CMD_TOGGLE_DECK = 1141;
constexpr int CMD_FONT_ARIAL = 1112;
constexpr int CMD_FONT_TIMES = 1113;
constexpr int CMD_FONT_VERDANA = 1147;
constexpr int CMD_RESTORE_COLORS = 1100;
constexpr int CMD_PRINT = 1095;
constexpr int CMD_HELP = 1071;
constexpr int CMD_OPEN_MOVIE = 1146;           // hidden toolbar button; does nothing

// ---- Table colours: the options dialog's colour buttons, each id its colour slot ----
constexpr int CMD_COLOR_DEAL = 1051;
constexpr int CMD_COLOR_AUCTION = 1052;
constexpr int CMD_COLOR_CURRENT_TRICK = 1053;
constexpr int CMD_COLOR_NAMES = 1054;
constexpr int CMD_COLOR_BACKGROUND = 1055;     // no sender
constexpr int CMD_COLOR_HAND = 1056;
constexpr int CMD_COLOR_DUMMY = 1057;
constexpr int CMD_COLOR_PLAYED_CARDS = 1058;
constexpr int CMD_COLOR_WHOSE_TURN = 1059;

// ---- Ids that nothing in the program sends; each keeps its value for the vocabulary ----
constexpr int CMD_OPEN = 1025;
constexpr int CMD_OPEN_ALT = 1080;
constexpr int CMD_OPEN_ALT2 = 1086;
constexpr int CMD_EXIT = 1026;
constexpr int CMD_CLOSE = 1029;
constexpr int CMD_PLAY_HIGHEST = 1033;
constexpr int CMD_PLAY_LOWEST = 1034;
constexpr int CMD_AUCTION_WINDOW = 1037;
constexpr int CMD_NEW_TEAM_MATCH = 1046;
constexpr int CMD_CLAIM = 1048;
constexpr int CMD_DOCK_AUCTION = 1060;
constexpr int CMD_NEW_GAME = 1061;
constexpr int CMD_OPEN_MATCH = 1067;
constexpr int CMD_ANNOTATION_WINDOW = 1070;
constexpr int CMD_HELP_ON_HELP = 1072;
constexpr int CMD_ABOUT = 1073;
constexpr int CMD_ANIMATE = 1075;
constexpr int CMD_ANIMATE_ALT = 107;
constexpr int CMD_OPEN_BOOK = 1079;
constexpr int CMD_START_SCREEN = 1097;
constexpr int CMD_TOGGLE_COUNT_WINDOW = 1099;
constexpr int CMD_REPLAY_BOOK_ENTRY = 1108;
constexpr int CMD_EXPERT_PANEL = 1123;
constexpr int CMD_TOGGLE_TEXT_SPLIT = 108;
constexpr int CMD_TEXT_LINE_DOWN = 109;
constexpr int CMD_TEXT_LINE_UP = 110;
// 1042, 1049, 1062 and 1063 have no name and no sender.
