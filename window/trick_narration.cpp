// Trick narration: the autoplay of forced cards and the cards of the current trick.

#include "window/trick_narration.h"

#include "lessons/lessons_state.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "shell/shell_state.h"
#include "window/card_decks.h"
#include "window/table_layout.h"
#include "window/window_state.h"

#include <algorithm>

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

void DrawTrickArea(plat::Dc dc, int review, plat::Window)
{
    if (review != 0 || g_CardPictures != 1)
        return;
    if (g_Trick < 1 || g_Trick > 13 || g_CardPlayBusy == 1)
        return;
    if (g_CardMoveKind == MOVE_GATHER || g_CardMoveKind == MOVE_GATHER_SIDEWAYS ||
        g_CardMoveKind == MOVE_UNGATHER || g_CardMoveKind == MOVE_UNGATHER_SIDEWAYS)
        return;
    // The card on its way to the trick is drawn by the animation, not here.
    int shown = std::min(g_TrickPos - 1, 4) - (g_CardMoveToTrick ? 1 : 0);
    bool highlightWinner = g_AnnotateCards == 1 || g_ShowWinningCard == 1;
    int winner = shown >= 1 ? g_Tricks[g_Trick][shown].winSeat : 0;
    for (int p = 1; p <= shown; ++p) {
        const TrickRecord& t = g_Tricks[g_Trick][p];
        int position = SeatToScreenPos(t.seat);
        if (position < 1 || !IsValidCard(t.suit, t.rank))
            continue;
        bool winning = highlightWinner && t.seat == winner;
        DrawCardPicture(dc, t.suit, t.rank, GetTrickCardPos(position, 0), GetTrickCardPos(position, 1),
                        winning ? CARD_HIGHLIGHTED : CARD_NORMAL);
    }
}
