#include "shell/commands.h"

#include "shell/command_ids.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

#include "platform/testing.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Snapshot {
    int pictures, played, sound, bigDeal, annotate, confirm, fancy, font;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take()
{
    return {g_CardPictures, g_ShowPlayedCards, g_Sound, g_BigDeal, g_AnnotateCards, g_ConfirmTrickEnd, g_FancyDeck,
            g_FontChoice};
}

void SendCommand(int id)
{
    OnMainCommand({}, id, {}, 0);
}

}  // namespace

TEST(Commands, TogglesFlipTheirSettingAndBack)
{
    ResetSettingsToDefaults();
    struct Row { int id; int* setting; } rows[] = {
        {CMD_TOGGLE_PLAYED_CARDS, &g_ShowPlayedCards}, {CMD_TOGGLE_SOUND, &g_Sound},
        {CMD_TOGGLE_BIG_DEAL, &g_BigDeal}, {CMD_TOGGLE_CONFIRM_TRICK, &g_ConfirmTrickEnd},
        {CMD_TOGGLE_PICTURES, &g_CardPictures}, {CMD_TOGGLE_ANNOTATE, &g_AnnotateCards},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        int before = *r.setting;
        SendCommand(r.id);
        EXPECT_EQ(*r.setting, -before);
        SendCommand(r.id);
        EXPECT_EQ(*r.setting, before);
    }
}

TEST(Commands, DeckToggleReturnsAndRepairsOddValues)
{
    ResetSettingsToDefaults();
    SendCommand(CMD_TOGGLE_DECK);
    EXPECT_EQ(g_FancyDeck, 0);
    SendCommand(CMD_TOGGLE_DECK);
    EXPECT_EQ(g_FancyDeck, 1);
    g_FancyDeck = 7;
    SendCommand(CMD_TOGGLE_DECK);
    EXPECT_EQ(g_FancyDeck, 1);
}

TEST(Commands, FontCommandsSetChoiceAndFace)
{
    ResetSettingsToDefaults();
    struct Row { int id, choice; const char* face; } rows[] = {
        {CMD_FONT_TIMES, 1, "Times New Roman"}, {CMD_FONT_VERDANA, 2, "Verdana"}, {CMD_FONT_ARIAL, -1, "Arial"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        SendCommand(r.id);
        EXPECT_EQ(g_FontChoice, r.choice);
        EXPECT_STREQ(g_FontFace, r.face);
    }
}

TEST(Commands, IdsWithoutAnActionChangeNothing)
{
    ResetSettingsToDefaults();
    Snapshot before = Take();
    for (int id : {114, 117, 119, 1027, 1028, CMD_SCOREBOARD, CMD_MOVIE, CMD_OPEN_MOVIE, 1042, 1049, 1062, 1063,
                   CMD_NEW_GAME, CMD_CLAIM, 5000}) {
        SCOPED_TRACE(id);
        SendCommand(id);
        EXPECT_TRUE(Take() == before);
    }
}
