#pragma once
// The one top-level window of the program: its creation, its procedure, its three timers
// and the two private messages by which the document opener and the play engine hand it work.

#include "platform/message.h"
#include "platform/types.h"

#include <cstdint>

// Private messages of the deal window (plat::Msg::App + 3 and + 4). Post or send them as
// plat::Msg(MSG_START_PLAY).
// MSG_START_PLAY: posted by the document opener once a problem's deal is loaded; turns the
// hands, resets the play and lets the defender on lead play. Post it through PostStartPlay,
// which tags it so that a post overtaken by another document is ignored.
constexpr int MSG_START_PLAY = 1027;
// MSG_COMPUTER_PLAY: sent by the play engine and playback; the program plays the next card
// if it is its turn.
constexpr int MSG_COMPUTER_PLAY = 1028;

constexpr const char* DEAL_WND_CLASS = "New Deal Window";
constexpr const char* DEAL_WND_ICON = "ICON_MAIN";
constexpr int DEAL_WND_WIDTH = 800;          // outer width
constexpr int DEAL_WND_TABLE_HEIGHT = 525;   // outer height less caption and toolbar
constexpr int TOOLBAR_START_HEIGHT = 28;     // the toolbar's height before it exists

// Registers the class "New Deal Window" (start-up does it; CreateDealWnd does it when needed).
bool DefineDealWndClass();
// The first call makes the drawing objects, the window (hidden), the decks and the toolbar;
// every later call resets the message state and redraws. Every call lays the window out again.
void CreateDealWnd();
std::intptr_t DealWndProc(const plat::Message& m);
// Repaints the sending control at once, then runs the command through the dispatcher.
void OnDealWndCommand(plat::Window window, int id, plat::Window control, int notification);
void OnDealWndTimer(plat::Window window, int id);
void OnDealWndDestroy(plat::Window window);
int OnDealWndEraseBkgnd();  // 1: the painter covers the whole client area
// Redraw request: invalidates the table area (not the toolbar); with update, paints at once
// unless a silent replay, a play to the end or a paint suppression runs.
void InvalidateDealWnd(int update);
// Clears the moving-card flag and a card drawn highlighted (then repaints).
void ResetHoverHighlight();
void LayoutTrickSquare();
void BeforeBoardChangeHook();
// Posts MSG_START_PLAY for the document now loaded; an earlier post still queued is dropped.
void PostStartPlay();
// The toolbar tooltip of a command in the interface language; empty for a command without one.
const char* DealToolTipText(int command);
// This file's globals back to their values at program start (a fresh program).
void ResetDealWindowState();
