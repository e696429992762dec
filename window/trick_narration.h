#pragma once
// Trick narration and the review of earlier tricks. This version holds only the autoplay of
// forced cards, which the play engine runs after every card; the narration boxes and the
// review are drawn by the painter once they are written here.

// Plays the card of a shown seat on turn that has no choice: its last card at trick 13, or
// its only card of the suit led, when "Autoplay singletons" is on, in a problem whose
// contract is still open. Never the dummy's card at trick 1.
void AutoPlayForcedCard();
