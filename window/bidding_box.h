#pragma once
// Calls and the bidding box: one call drawn in a cell of the auction box in the words of the
// interface language, and the panel of buttons with which the user answers a question that
// asks for a call. The box offers only the legal calls: an illegal call has no button and an
// empty rectangle, so it can never be entered. Its state is declared in window/window_state.h.

#include "model/auction.h"

#include "platform/types.h"

// BidBoxButton: the code of a button of the box.
constexpr int BIDBOX_NONE = 0;
constexpr int BIDBOX_PASS = 1;
constexpr int BIDBOX_DOUBLING = 2;       // double or redouble, whichever is legal
constexpr int BIDBOX_LEVEL = 10;         // + level 1..7
constexpr int BIDBOX_STRAIN = 20;        // + strain 0 notrump .. 4 clubs

// The strain DrawCall shows as "?" (the cell after the last call, tag mb with '?').
constexpr int CALL_QUERY_STRAIN = 6;

// The words of a call in an interface language: the auction box's (DrawCall) and the bidding
// box's shorter table. kind is CALL_PASS, CALL_DOUBLE or CALL_REDOUBLE, or 0 for notrump.
const char* CallWord(int language, int kind);
const char* BidBoxLabel(int language, int kind);

// Draws one call of the auction grid centred in the cell: a bid (level 1..7 with strain 0..4,
// or 5 for notrump as a problem file writes it), pass, double or redouble (level 0 with
// strain 1, 2, 3), or "?" (strain 6). Draws nothing for any other value.
void DrawCall(plat::Dc dc, plat::Rect cell, int level, int strain);

// Prepares and shows the box for the next call: the entered call becomes (-1, -1). Refused
// (0) when the grid has no cell left for a call; 1 otherwise.
int ShowBiddingBox();
// Draws the box centred in the rectangle of the quiz panel and records g_BiddingBoxRects.
void DrawBiddingBox(plat::Dc dc, plat::Rect rect);
// Hover (press 0) and press (press 1) tracking at (x, y) in the window. buttonHeld is 1 for a
// hover while the left button is down.
void TrackBiddingBoxMouse(plat::Window window, int x, int y, int press, int buttonHeld);
// The release of the left button at (x, y): enters the call of the pressed button when the
// pointer is still on it. Returns 1 when the entered call changed, 0 otherwise.
int BiddingBoxButtonUp(int x, int y);

// Steps of the quiz that the box takes.
// 1 while the quiz shows its answer: the box then takes no input.
int QuizShowsAnswerHook();
// The quiz panel forgets the item under the pointer.
void ResetQuizHoverHook();
// The quiz's feedback text is emptied, as the entered call changed.
void ClearQuestionFeedbackHook();
// This file's globals back to their values at program start (a fresh program).
void ResetBiddingBoxState();
