// The keys of the deal window. The card cursor is g_SelSuit / g_SelRank of the player on
// turn; a key changes it only by the rules below and redraws only when it changed.

#include "shell/keyboard_commands.h"

#include "shell/shell_state.h"
#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/page_runner.h"
#include "model/command_ids.h"
#include "model/deal_model.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "window/card_animation.h"
#include "window/deal_window.h"
#include "window/table_keyboard.h"
#include "window/window_titles.h"
#include "window/window_state.h"

#include "platform/message.h"

// Turns key presses in the deal window into cursor moves, card plays or commands for the
// dispatcher. OnKeyDown tries its cases in order: the contents list, F2, the movie keys when the
// card cursor is inactive, Escape, and last the cursor and play keys. The handlers share the
// selection globals, which OnKeyDown compares before and after to decide on a redraw. Characters
// arrive separately through OnCharKey. PlayerHolds checks suit and rank before it indexes the
// owner table, so callers may probe with values out of range.
static bool PlayerHolds(int seat, int suit, int rank)
{
    return suit >= 1 && suit <= 4 && rank >= 2 && rank <= 14 && g_CardOwner[suit][rank] == seat;
}

// Must the player follow the suit led? Then the suit cannot change.
static bool MustFollow(int seat)
{
    // At position 1 no suit has been led yet, and above 4 the trick has no card left to play, so
    // neither binds the player. A player void in the suit led is free too.
    if (g_TrickPos <= 1 || g_TrickPos > 4 || g_Trick > 13)
        return false;
    int led = g_TrickSuitLed[g_Trick];
    return led >= 1 && led <= 4 && g_SuitLen[seat][led] > 0;
}

// Returns 1 when the keys may act on a card. A script needs a user play section or, when the user
// bids along, three passes; a movie still in that bidding refuses even inside a play section. A
// decided or broken-off problem refuses, as does one whose player on turn is face down.
int CardCursorActive()
{
    if (!g_hDealWnd.id || g_SelSuit == 0 || g_SelRank == 0)
        return 0;
    if (IsScriptDocument() && !g_UserPlaySection && !(g_BidAlong && g_PassCount >= 3))
        return 0;
    if (g_DocMode == DOC_MOVIE && g_BidAlong && g_PassCount < 3)
        return 0;
    if (g_DocMode == DOC_PROBLEM && (g_ContractMade || g_ContractDefeated || g_PlayBrokenOff))
        return 0;
    int seat = g_CurrentPlayer;
    if (g_DocMode == DOC_PROBLEM && seat >= 1 && seat <= 4 && g_HandVisibility[seat] == VIS_FACE_DOWN)
        return 0;
    return 1;
}

// The next card of the suit the player holds, higher (step +1) or lower (-1), wrapping.
// Returns 0 when it wrapped past the end of the suit.
static int StepRank(int seat, int step)
{
    // An unset rank starts just outside the range, so the first step lands on 2 or 14. With 5, 9
    // and 12 held, a step up from 9 selects 12; from 12 it runs past 14 and returns 0 with
    // g_SelRank unchanged.
    int rank = g_SelRank >= 2 && g_SelRank <= 14 ? g_SelRank : (step > 0 ? 1 : 15);
    for (int n = 0; n < 13; ++n) {
        rank += step;
        if (rank > 14 || rank < 2)
            return 0;
        if (PlayerHolds(seat, g_SelSuit, rank)) {
            g_SelRank = rank;
            return 1;
        }
    }
    return 0;
}

// Enters the suit again from its far end: with 5, 9 and 12 held, a step up past 12 lands on 5. The
// old rank is put back if no card is found.
static void WrapRank(int seat, int step)
{
    int start = step > 0 ? 1 : 15;
    int saved = g_SelRank;
    g_SelRank = start;
    if (!StepRank(seat, step))
        g_SelRank = saved;
}

static void MoveWithinSuit(int seat, int step)
{
    if (g_SuitLen[seat][g_SelSuit] <= 0)
        return;
    if (StepRank(seat, step))
        return;
    bool pictures = g_CardPictures == 1;
    if (pictures && seat != g_Dummy && !MustFollow(seat)) {
        // Stepping past the end of the suit moves into the neighbouring suit.
        MoveSuitCursor(step > 0 ? -1 : 1);
        return;
    }
    WrapRank(seat, step);
}

static void ChangeSuit(int seat, int direction)
{
    if (MustFollow(seat))
        return;
    int suit = g_SelSuit;
    for (int tries = 0; tries < 4; ++tries) {
        // Both forms stay within 1 to 4: forward, 4 becomes 1; backward, 1 becomes (1 + 2) % 4 + 1
        // = 4. The fourth try is the starting suit again, so a player with one suit left keeps it
        // and gets its default rank.
        suit = direction > 0 ? (suit % 4) + 1 : (suit + 2) % 4 + 1;
        if (g_SuitLen[seat][suit] > 0) {
            g_SelSuit = suit;
            g_SelRank = DefaultRankInSuit();
            return;
        }
    }
}

static bool UserPlaysThisCard()
{
    return g_DocMode == DOC_PROBLEM || g_UserPlaySection || (g_BidAlong && g_PassCount >= 3);
}

// Left means higher and right lower within a suit. For a dummy shown as pictures the axes swap:
// left and right change the suit unless one must be followed, and up and down change the rank. In
// another hand shown as pictures, up and down do nothing.
static void HandleCursorKey(int key)
{
    int seat = g_CurrentPlayer;
    bool pictures = g_CardPictures == 1;
    bool dummyPictures = pictures && seat == g_Dummy;
    switch (key) {
    case plat::KEY_LEFT:
        if (dummyPictures && !MustFollow(seat))
            MoveSuitCursor(-1);
        else
            MoveWithinSuit(seat, 1);
        break;
    case plat::KEY_RIGHT:
        if (dummyPictures && !MustFollow(seat))
            MoveSuitCursor(1);
        else
            MoveWithinSuit(seat, -1);
        break;
    case plat::KEY_UP:
        if (dummyPictures)
            MoveWithinSuit(seat, 1);
        else if (!pictures)
            ChangeSuit(seat, -1);
        break;
    case plat::KEY_DOWN:
        if (dummyPictures)
            MoveWithinSuit(seat, -1);
        else if (!pictures)
            ChangeSuit(seat, 1);
        break;
    default:
        break;
    }
}

static void HandlePlayKey(int key)
{
    if (key == plat::KEY_BACK) {
        if (g_ScreenMode == SCREEN_TABLE && !(g_DocMode == DOC_PROBLEM && (g_ContractMade || g_ContractDefeated))) {
            // The user's own card: a card that leaves the recorded play cuts it there.
            g_UserEntry = 1;
            PlayHighestInSuit();
            g_UserEntry = 0;
        }
        return;
    }
    bool ready = g_ScreenMode == SCREEN_TABLE && g_Trick < 14 && g_TrickPos < 5 &&
                 !(g_DocMode == DOC_PROBLEM && (g_ContractMade || g_ContractDefeated)) && UserPlaysThisCard();
    if (!ready)
        return;
    if (g_SuitLen[g_CurrentPlayer][g_SelSuit] <= 0)
        ChooseDefaultSuit();
    int seat = g_CurrentPlayer;
    bool noRank = g_SelRank < 2 || g_SelRank > 14;
    // Home selects the highest held card and End the lowest, without playing it. Return plays the
    // selection; if the rank is outside 2 to 14 it first takes the lowest card, so 5 from 5, 9 and
    // 12.
    if (key == plat::KEY_HOME) {
        for (int r = 14; r >= 2; --r)
            if (PlayerHolds(seat, g_SelSuit, r)) {
                g_SelRank = r;
                break;
            }
    } else if (key == plat::KEY_END || (noRank && key == plat::KEY_RETURN)) {
        for (int r = 2; r <= 14; ++r)
            if (PlayerHolds(seat, g_SelSuit, r)) {
                g_SelRank = r;
                break;
            }
    }
    if (key == plat::KEY_RETURN) {
        g_UserEntry = 1;
        PlaySelectedCard();
        g_UserEntry = 0;
    }
}

// Sends the command to the deal window, as its menu or toolbar would.
static void SendCommand(int id)
{
    plat::Message m;
    m.window = g_hDealWnd;
    m.kind = plat::Msg::Command;
    m.id = id;
    plat::Send(m);
}

void OnKeyDown(plat::Window window, int key, int, int, unsigned)
{
    if (g_BlinkCount > 0)
        StopTrickBlink();
    int oldSuit = g_SelSuit, oldRank = g_SelRank, oldPlayer = g_CurrentPlayer;
    if (g_DocMode == DOC_TEXT && key == plat::KEY_RETURN && g_CurParagraph >= 0)
        GoToParagraph(g_CurParagraph);
    if (g_ScreenMode == SCREEN_CONTENTS && g_hDealWnd.id) {
        // The movie keys page the book's contents list.
        struct KeyCommand { int key, command; };
        static const KeyCommand KEYS[] = {
            {plat::KEY_HOME, CMD_KEY_RESTART}, {plat::KEY_LEFT, CMD_KEY_STEP_BACK}, {plat::KEY_DOWN, CMD_KEY_STEP_BACK},
            {plat::KEY_UP, CMD_KEY_STEP_FORWARD}, {plat::KEY_RIGHT, CMD_KEY_STEP_FORWARD}, {plat::KEY_END, CMD_KEY_PLAY_ON},
        };
        for (const KeyCommand& k : KEYS) {
            if (k.key != key)
                continue;
            SendCommand(k.command);
            return;
        }
    }
    // Tested before the cursor check, so the key still works once a problem is decided and the
    // card cursor is inactive.
    if (key == plat::KEY_F2) {
        // F2 takes back the last play of a problem, as the toolbar's step back does.
        if (g_DocMode == DOC_PROBLEM && g_hDealWnd.id)
            SendCommand(CMD_STEP_BACK);
        return;
    }
    bool active = CardCursorActive();
    if (!active && key != plat::KEY_ESCAPE) {
        if (IsScriptDocument())
            MovieKeyDown(key);
        return;
    }
    if (key == plat::KEY_ESCAPE) {
        if (g_DocMode == DOC_PROBLEM && g_hDealWnd.id)
            RefreshDealView();
        return;
    }
    if (key == plat::KEY_LEFT || key == plat::KEY_RIGHT || key == plat::KEY_UP || key == plat::KEY_DOWN)
        HandleCursorKey(key);
    else if (key == plat::KEY_BACK || key == plat::KEY_RETURN || key == plat::KEY_HOME || key == plat::KEY_END)
        HandlePlayKey(key);
    bool changed = g_SelSuit != oldSuit || g_SelRank != oldRank || g_CurrentPlayer != oldPlayer;
    if (changed && key != plat::KEY_RETURN) {
        BeforeCardChangeHook();
        AfterCardChangeHook();
        InvalidateDealWnd(1);
    }
    (void)window;
}

void OnCharKey(plat::Window window, unsigned char ch, int)
{
    // The limit is 2 here but 1 in OnKeyDown: at a count of 1 the character goes through to
    // HandleTableChar, while from 2 on it ends the pause and is swallowed.
    if (g_BlinkCount >= 2) {
        StopTrickBlink();
        return;
    }
    HandleTableChar(window, ch);
}
