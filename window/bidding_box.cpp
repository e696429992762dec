// The bidding box. This version holds only whether the box is offered.
#include "window/bidding_box.h"

#include "window/window_state.h"

int g_BiddingBoxShown = 0;
