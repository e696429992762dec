/*
 * Feeds characters and keys to the table's keyboard handlers and checks the selected card, the
 * suit counts and who owns a card. The tests share the small hand dealt by SetUpSouthOnLead, which
 * also resets the settings and the language. Those that press keys then create the deal window,
 * whose handle the handlers take, and set the selection they start from.
 */
#include "shell/keyboard_commands.h"

#include "shell/language.h"
#include "model/settings.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "window/deal_window.h"
#include "window/table_keyboard.h"
#include "window/window_state.h"

#include "platform/message.h"

#include <gtest/gtest.h>

namespace {

// South holds the spade ace, king and four, the heart queen and the diamond two; no clubs.
void SetUpSouthOnLead()
{
    ResetSettingsToDefaults();
    ClearAuctionAndDeal();
    // The second index is the rank, with 14 for the ace. The value is the seat holding the card,
    // and it turns negative once the card is played.
    g_CardOwner[SUIT_SPADES][14] = SEAT_SOUTH;
    g_CardOwner[SUIT_SPADES][13] = SEAT_SOUTH;
    g_CardOwner[SUIT_SPADES][4] = SEAT_SOUTH;
    g_CardOwner[SUIT_HEARTS][12] = SEAT_SOUTH;
    g_CardOwner[SUIT_DIAMONDS][2] = SEAT_SOUTH;
    // A lower heart in another hand: picking South's lowest heart must give the queen, not this
    // five.
    g_CardOwner[SUIT_HEARTS][5] = SEAT_WEST;
    // The suit lengths are stored apart from the owners, so they are counted only after all cards
    // are placed.
    RecountSuits(1, 4, 1, 4);
    g_DocMode = DOC_PROBLEM;
    g_CurrentPlayer = SEAT_SOUTH;
    g_TrickPos = 1;
    g_HandVisibility[SEAT_SOUTH] = VIS_FACE_UP;
    // Suit and rank letters depend on the language, so the strings are applied after it is set.
    g_Language = LANG_ENGLISH;
    ApplyLanguageStrings();
}

}  // namespace

TEST(KeyboardCommands, RecountCountsOnlyUnplayedCards)
{
    SetUpSouthOnLead();
    EXPECT_EQ(g_SuitLen[SEAT_SOUTH][SUIT_SPADES], 3);
    g_CardOwner[SUIT_SPADES][4] = -SEAT_SOUTH;
    // Changing an owner does not update the stored length. The ranges 1 to 1 recount just South's
    // spades, which drop from 3 to 2.
    RecountSuits(1, 1, 1, 1);
    EXPECT_EQ(g_SuitLen[SEAT_SOUTH][SUIT_SPADES], 2);
}

TEST(KeyboardCommands, SuitAndRankLettersSelectHeldCards)
{
    struct Row { const char* name; int language; const char* keys; int suit, rank; };
    // A suit letter selects the lowest card held there, so S gives the four, and a following K
    // moves to the king. When the second letter finds no card, the four stays selected.
    Row rows[] = {
        {"heart letter picks the lowest heart", LANG_ENGLISH, "H", SUIT_HEARTS, 12},
        {"then a spade rank letter", LANG_ENGLISH, "SK", SUIT_SPADES, 13},
        {"a club letter with no clubs does nothing", LANG_ENGLISH, "SC", SUIT_SPADES, 4},
        {"a rank not held does nothing", LANG_ENGLISH, "SQ", SUIT_SPADES, 4},
        {"German K is diamonds", LANG_GERMAN, "K", SUIT_DIAMONDS, 2},
        {"German K after a suit letter is the king", LANG_GERMAN, "PK", SUIT_SPADES, 13},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUpSouthOnLead();
        g_Language = r.language;
        ApplyLanguageStrings();
        g_SelSuit = 0;
        g_SelRank = 0;
        // A suit typed in the row before would otherwise carry over, and the German K alone could
        // be read as a king instead of diamonds.
        g_TypedSuit = 0;
        CreateDealWnd();
        for (const char* k = r.keys; *k; ++k)
            HandleTableChar(g_hDealWnd, (unsigned char)*k);
        EXPECT_EQ(g_SelSuit, r.suit);
        EXPECT_EQ(g_SelRank, r.rank);
    }
}

TEST(KeyboardCommands, ArrowsMoveTheCursorInDiagrams)
{
    SetUpSouthOnLead();
    g_CardPictures = -1;
    CreateDealWnd();
    g_SelSuit = SUIT_SPADES;
    g_SelRank = 14;
    // Without an active cursor the arrow checks below would mean nothing, so the test stops here.
    ASSERT_EQ(CardCursorActive(), 1);
    OnKeyDown(g_hDealWnd, plat::KEY_LEFT, 1, 1, 0);   // up from the ace wraps to the four
    EXPECT_EQ(g_SelRank, 4);
    OnKeyDown(g_hDealWnd, plat::KEY_RIGHT, 1, 1, 0);  // down from the four wraps to the ace
    EXPECT_EQ(g_SelRank, 14);
    OnKeyDown(g_hDealWnd, plat::KEY_DOWN, 1, 1, 0);   // the next suit, at its default rank
    EXPECT_EQ(g_SelSuit, SUIT_HEARTS);
    OnKeyDown(g_hDealWnd, plat::KEY_UP, 1, 1, 0);
    EXPECT_EQ(g_SelSuit, SUIT_SPADES);
    g_ContractMade = 1;
    EXPECT_EQ(CardCursorActive(), 0);
    g_ContractMade = 0;
}

TEST(KeyboardCommands, BackspacePlaysTheHighestCardUnlessTheContractIsDecided)
{
    SetUpSouthOnLead();
    CreateDealWnd();
    // The cursor is on the four, so the ace being played shows that Backspace ignores the
    // selection.
    g_SelSuit = SUIT_SPADES;
    g_SelRank = 4;
    g_ContractMade = 1;
    OnKeyDown(g_hDealWnd, plat::KEY_BACK, 1, 1, 0);
    EXPECT_EQ(g_CardOwner[SUIT_SPADES][14], SEAT_SOUTH);  // decided: nothing played
    g_ContractMade = 0;
    OnKeyDown(g_hDealWnd, plat::KEY_BACK, 1, 1, 0);
    EXPECT_EQ(g_CardOwner[SUIT_SPADES][14], -SEAT_SOUTH);
}

TEST(KeyboardCommands, ACharacterAtTheSecondBlinkTickOnlyStopsTheBlink)
{
    SetUpSouthOnLead();
    CreateDealWnd();
    g_SelSuit = SUIT_SPADES;
    g_SelRank = 4;
    // The first H is used up in stopping the blink and setting the count to 0; the same key typed
    // again then selects hearts.
    g_BlinkCount = 2;
    OnCharKey(g_hDealWnd, 'H', 1);
    EXPECT_EQ(g_SelSuit, SUIT_SPADES);  // dropped
    EXPECT_EQ(g_BlinkCount, 0);
    OnCharKey(g_hDealWnd, 'H', 1);
    EXPECT_EQ(g_SelSuit, SUIT_HEARTS);
}
