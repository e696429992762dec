#pragma once
// Trick narration and the review of earlier tricks: the cards of the current trick beside
// their players, with a speech box per card that tells the play in the interface language
// when "Annotate cards" is on (or a script turned the trick area on); an earlier trick under
// the pointer replayed card by card in a review box, in the past tense. Also the autoplay of
// forced cards.

#include "platform/types.h"


// The current trick (review 0) or the reviewed earlier trick g_ReviewTrick + 1 (review 1,
// its first g_TrickReviewStep cards, in the review box). The table painter calls it.
void DrawTrickArea(plat::Dc dc, int review, plat::Window window);

// The narration of one card: the first line, the start of the second line, the card's suit
// and what follows the glyph (rank, particle, punctuation), and the winner's third line.
struct NarrationLines {
    char first[64] = {};
    char start[24] = {};
    int suit = 0;
    char rank[16] = {};
    char third[48] = {};
    int count = 0;           // 0 nothing to tell, 2 or 3 lines
};
void FormatNarration(int trick, int position, int review, NarrationLines& lines);
// The review box's trick line and its count of the tricks won up to that trick.
void FormatReviewLines(int trick, char* trickLine, int trickSize, char* countLine, int countSize);
// A rank as the narration writes it: "10" for the ten, "kn" for the Swedish jack.
void NarrationRankText(int rank, char* out, int size);
