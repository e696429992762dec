#include "lessons/lessons_state.h"
#pragma once
// The hot-spot tip over a link of the text panel.

#include "platform/types.h"

// Draws the tip of g_HotspotGlossaryIndex over the link g_HotLink into dc (the deal window's
// picture): a glossary definition, the topic tip or the web tip.
void DrawHotspotTip(plat::Dc dc);
// Where a tip box of the size given goes over a link in a window windowWidth wide: 4 pixels
// above it (below when there is no room), beside it towards the window's middle.
plat::Rect PlaceHotspotTip(plat::Rect link, int windowWidth, plat::Size box);
