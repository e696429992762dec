#pragma once
// The bidding box with which the user answers a question that asks for a call.
// Its state is declared in window/window_state.h.
