#pragma once
// Hand and auction diagrams inside the lesson text: laid out at the text panel's current
// position, drawn (or only measured while a block or a centred line is measured), as text
// or as card pictures. Each returns its extent so that the text goes on beside it and,
// after the next line break, below it.

#include "model/text_markup.h"
#include "window/text_panel.h"

#include "platform/types.h"

// Where the renderer stands when it meets a diagram.
struct DiagramPlace {
    int x = 0, y = 0;                 // the current position (y is the top of the line)
    bool draw = false;                // false: measure only
    bool inBlock = false;             // inside a framed block
    plat::Colour textColour;          // the current text colour
    plat::Colour back = plat::Rgb(255, 255, 255);   // the current background colour
};
struct DiagramExtent {
    int left = 0, top = 0;            // where the diagram starts
    int right = 0;                    // the x where the text goes on
    int bottom = 0;                   // the next line break moves y to bottom + 1
};

// Draws the hand diagram at place; the font and colours of dc are left as they were.
DiagramExtent LayoutHandDiagram(plat::Dc dc, const TextPanelInputs& in, const DiagramPlace& place,
                                const InlineHands& hands);
// Draws the auction diagram at place. bottom is the y of the next line less one.
DiagramExtent LayoutAuctionDiagram(plat::Dc dc, const TextPanelInputs& in, const DiagramPlace& place,
                                   const AuctionDiagram& auction);
