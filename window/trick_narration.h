#pragma once
// Trick narration and the review of earlier tricks. This version holds only the autoplay of
// forced cards, which the play engine runs after every card, and the drawing of the current
// trick's cards; the narration boxes and the review are drawn once they are written here.

#include "platform/types.h"

// Plays the card of a shown seat on turn that has no choice: its last card at trick 13, or
// its only card of the suit led, when "Autoplay singletons" is on, in a problem whose
// contract is still open. Never the dummy's card at trick 1.
void AutoPlayForcedCard();

// The cards of the current trick (review 0) at their seats' trick positions, with card
// pictures shown. This version draws the pictures only (the winning card highlighted when
// "Annotate cards" or the script's tag yw asks for it); the narration boxes and the review of
// an earlier trick (review 1) are left to the full version.
void DrawTrickArea(plat::Dc dc, int review, plat::Window window);
