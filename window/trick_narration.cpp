// Trick narration: the autoplay of forced cards.

#include "window/trick_narration.h"

#include "lessons/lessons_state.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "shell/shell_state.h"

void AutoPlayForcedCard()
{
    int seat = g_CurrentPlayer;
    if (seat < 1 || seat > 4 || g_AutoplaySingletons != 1)
        return;
    if (g_Trick == 1 && seat == PartnerOf(g_Declarer))
        return;
    if (g_UserPlaySection || g_DocMode != DOC_PROBLEM || g_ContractMade || g_ContractDefeated)
        return;
    if (g_HandVisibility[seat] == VIS_FACE_DOWN || g_Trick > 13 || g_TrickPos > 4)
        return;
    int suit = 0;
    if (g_Trick == 13) {
        suit = 0;  // any suit: the seat's one card
    } else if (g_TrickPos >= 2) {
        suit = g_TrickSuitLed[g_Trick];
        if (suit < 1 || suit > 4 || g_SuitLen[seat][suit] != 1)
            return;
    } else {
        return;
    }
    for (int s = suit == 0 ? 1 : suit; s <= (suit == 0 ? 4 : suit); ++s) {
        for (int rank = 14; rank >= 2; --rank) {
            if (g_CardOwner[s][rank] != seat)
                continue;
            g_SelSuit = s;
            g_SelRank = rank;
            PlaySelectedCard();
            return;
        }
    }
}
