#pragma once
// The one top-level window of the program: its creation, its procedure, its three timers
// and the two private messages by which the document opener and the play engine hand it work.

// Private messages of the deal window (plat::Msg::App + 3 and + 4). Post or send them as
// plat::Msg(MSG_START_PLAY).
// MSG_START_PLAY: posted by the document opener once a problem's deal is loaded; turns the
// hands, resets the play and lets the defender on lead play.
constexpr int MSG_START_PLAY = 1027;
// MSG_COMPUTER_PLAY: sent by the play engine and playback; the program plays the next card
// if it is its turn.
constexpr int MSG_COMPUTER_PLAY = 1028;
