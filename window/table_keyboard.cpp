// The table's keyboard. This version holds the showing of one hand alone, which scripts
// and the name plates use.
#include "window/table_keyboard.h"

#include "window/window_host.h"

#include "lessons/lessons_state.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "lessons/page_runner.h"
#include "lessons/questions.h"
#include "window/quiz_input.h"
#include "model/play_engine.h"

#include "platform/codepage.h"
#include "window/deal_window.h"
#include "window/window_state.h"

#include "platform/window.h"

// Turns hands face up or down and translates typed characters and cursor moves into the selected
// card, held in g_SelSuit and g_SelRank. A character goes to a waiting question first; otherwise
// it may serve the continue button and then choose a suit or rank for g_CurrentPlayer. g_TypedSuit
// carries state between keystrokes: choosing a suit by letter sets it and choosing a rank clears
// it, which lets the next letter be read as a rank where a language uses it for both.
void ToggleHandShown(int seat)
{
    if (seat >= 1 && seat <= 4 && seat == g_ShownHand) {
        // A second call for the hand shown alone ends that view: the face-down hands are turned up
        // again, except dummy, whose visibility is left alone in both directions.
        for (int s = 1; s <= 4; s++)
            if (s != g_Dummy && g_HandVisibility[s] == VIS_FACE_DOWN)
                g_HandVisibility[s] = VIS_FACE_UP;
        g_ShownHand = 0;
    } else if (seat >= 1 && seat <= 4) {
        for (int s = 1; s <= 4; s++) {
            if (s == g_Dummy)
                continue;
            if (s == seat)
                g_HandVisibility[s] = VIS_FACE_UP;
            else if (g_HandVisibility[s] != VIS_FACE_DOWN)
                g_HandVisibility[s] = VIS_FACE_DOWN;
        }
        g_ShownHand = seat;
    }
    // Reached for a seat outside 1 to 4 too, with g_ShownHand unchanged.
    SelectHandHook(g_ShownHand);
    if (!IsSilentReplay())
        InvalidateDealWnd(0);
}

void ToggleCardPictures()
{
    g_CardPictures = g_CardPictures == 1 ? -1 : 1;
    InvalidateDealWnd(1);
    if (g_WindowHost.settingChanged)
        g_WindowHost.settingChanged();
}

int g_TypedSuit;

// The leading blank makes the index equal the suit number, so letters[1] to letters[4] are spades,
// hearts, diamonds and clubs.
const char* SuitLettersOfLanguage(int language)
{
    switch (language) {
    case LANG_FRENCH: return " POCT";
    case LANG_DUTCH: case LANG_DANISH: case LANG_NORWEGIAN: case LANG_SWEDISH: return " SHRK";
    case LANG_ITALIAN: return " PCQF";
    case LANG_GERMAN: return " PCKT";
    case LANG_SPANISH: return " PCDT";
    default: return " SHDC";
    }
}

void SuitRowsHook() {}
void DiagramRowHook() {}

// Seats and suits outside 1 to 4 are skipped, so a range that is too wide does not write outside
// the table.
void RecountSuits(int firstSeat, int lastSeat, int firstSuit, int lastSuit)
{
    for (int seat = firstSeat; seat <= lastSeat; ++seat) {
        if (seat < 1 || seat > 4)
            continue;
        for (int suit = firstSuit; suit <= lastSuit; ++suit) {
            if (suit < 1 || suit > 4)
                continue;
            g_SuitLen[seat][suit] = CountHeld(seat, suit);
            DiagramRowHook();
        }
    }
}

// The letter collisions: read as a rank right after a suit letter when the player holds
// that rank in the selected suit.
static int CollisionRank(int language, unsigned char c)
{
    // Typing S then H in Dutch selects spades, then the king of spades if the player holds it;
    // otherwise H selects hearts as usual.
    if (language == LANG_DUTCH && c == 'H')
        return RANK_KING;
    if ((language == LANG_GERMAN || language == LANG_DANISH || language == LANG_NORWEGIAN ||
         language == LANG_SWEDISH) && c == 'K')
        return RANK_KING;
    if (language == LANG_SPANISH && c == 'T')
        return 10;
    return 0;
}

static bool SelectSuitByLetter(unsigned char c, int seat)
{
    const char* letters = SuitLettersOfLanguage(g_Language);
    for (int s = 1; s <= 4; ++s) {
        if ((unsigned char)letters[s] != c)
            continue;
        // The suit is free when leading, when the trick is complete, or when the player is void in
        // the suit led. The led suit is looked up only for positions up to 4 other than 1.
        bool free = g_TrickPos == 1 || g_TrickPos > 4 || g_SuitLen[seat][g_TrickSuitLed[g_Trick]] == 0;
        if (g_SuitLen[seat][s] > 0 && s != g_SelSuit && free) {
            g_SelSuit = s;
            g_SelRank = DefaultRankInSuit();
            g_TypedSuit = s;
        }
        return true;  // a suit letter never also selects a rank
    }
    return false;
}

static void SelectRankByLetter(unsigned char c, int seat)
{
    for (int r = 2; r <= 14; ++r) {
        unsigned char letter = plat::AsciiUpper((unsigned char)g_RankLetters[r]);
        // An entry matches only if it is already upper case in g_RankLetters.
        bool match = letter == c && (unsigned char)g_RankLetters[r] == letter;
        if (r == RANK_JACK && c == 'J' && (g_Language == LANG_NORWEGIAN || g_Language == LANG_SWEDISH))
            match = true;
        // A rank counts only if the player owns that card in the selected suit; otherwise the
        // search goes on.
        if (match && g_SelSuit >= 1 && g_SelSuit <= 4 && g_CardOwner[g_SelSuit][r] == seat) {
            g_SelRank = r;
            g_TypedSuit = 0;
            return;
        }
    }
}

void HandleTableChar(plat::Window window, unsigned char ch)
{
    if (ScriptQuestionWaiting()) {
        QuizKeyChar(ch);
        return;
    }
    // There is no return here, so the same character can still select a card below.
    if (g_hContinueButton.id)
        ContinueHotkey(ch);
    if (!g_hDealWnd.id || !(g_DocMode == DOC_PROBLEM || g_UserPlaySection))
        return;
    int seat = g_CurrentPlayer;
    if (seat < 1 || seat > 4)
        return;
    unsigned char c = plat::AsciiUpper(ch);
    int oldSuit = g_SelSuit, oldRank = g_SelRank;
    int collision = CollisionRank(g_Language, c);
    // Must be tried before the suit letters, since SelectSuitByLetter would claim the same
    // character.
    bool asRank = collision && g_TypedSuit >= 1 && g_SelSuit >= 1 && g_CardOwner[g_SelSuit][collision] == seat;
    if (asRank) {
        g_SelRank = collision;
        g_TypedSuit = 0;
    } else if (!SelectSuitByLetter(c, seat)) {
        SelectRankByLetter(c, seat);
    }
    // Without a change there are no hooks and no redraw. Both hooks below run with the new
    // selection already in place.
    if (g_SelSuit == oldSuit && g_SelRank == oldRank)
        return;
    BeforeCardChangeHook();
    AfterCardChangeHook();
    InvalidateDealWnd(1);
    (void)window;
}

void MoveSuitCursor(int direction)
{
    int seat = g_CurrentPlayer;
    if (seat < 1 || seat > 4)
        return;
    // The order the player's hand is shown in: its own, once the table has chosen one for
    // card pictures, else the plain order of hand diagrams.
    int order[4] = {SUIT_SPADES, SUIT_HEARTS, SUIT_DIAMONDS, SUIT_CLUBS};
    // One slot outside 1 to 4 rejects the whole stored order, so the two orders are never mixed.
    bool chosen = g_CardPictures == 1;
    for (int slot = 1; slot <= 4; ++slot)
        chosen = chosen && g_HandSuitOrder[seat][slot] >= 1 && g_HandSuitOrder[seat][slot] <= 4;
    if (chosen)
        for (int slot = 1; slot <= 4; ++slot)
            order[slot - 1] = g_HandSuitOrder[seat][slot];
    int place = 0;
    for (int i = 0; i < 4; ++i)
        if (order[i] == g_SelSuit)
            place = i;
    for (int tries = 0; tries < 5; ++tries) {
        // Adding 3 modulo 4 steps back one place, for example from 0 to 3. Suits without cards are
        // passed over, and with no cards at all the selection stays as it was.
        place = (place + (direction > 0 ? 1 : 3)) % 4;
        if (g_SuitLen[seat][order[place]] > 0) {
            g_SelSuit = order[place];
            // This is the end of the rank range, not necessarily a card the player holds.
            g_SelRank = direction > 0 ? RANK_ACE : 2;
            return;
        }
    }
}

void ResetTableKeyboardState()
{
    g_TypedSuit = 0;
}
