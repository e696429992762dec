/*
 * Sends command ids straight to OnMainCommand and checks the global state they leave behind:
 * settings, font, table colours, panel text, printed pages, and the room and board of a match.
 * That state outlives a test, so each test first puts back the defaults it relies on. Tests that
 * play a script create the deal window before loading it. Answers for choosers, printers and
 * message boxes are set before the command that asks for them.
 */
#include "shell/commands.h"

#include "model/command_ids.h"
#include "model/settings.h"
#include "shell/shell_state.h"
#include "window/table_colours.h"
#include "lessons/lessons_state.h"
#include "lessons/page_runner.h"
#include "window/deal_window.h"
#include "window/window_state.h"
#include "model/model_state.h"

#include "platform/testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

// The defaulted comparison covers every field, so a setting added here is checked without further
// code.
struct Snapshot {
    int pictures, played, sound, bigDeal, annotate, confirm, fancy, font;
    bool operator==(const Snapshot&) const = default;
};

// The values fill Snapshot by position and are all integers, so a swapped pair would still
// compile. Keep this order equal to the order of the fields.
Snapshot Take()
{
    return {g_CardPictures, g_ShowPlayedCards, g_Sound, g_BigDeal, g_AnnotateCards, g_ConfirmTrickEnd, g_FancyDeck,
            g_FontChoice};
}

// Everything but the id is passed empty, so what a command does here depends on the global state
// alone.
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
        // These settings hold 1 or -1, so a toggle negates: 1 becomes -1, and the second send
        // brings back 1. A default of 0 would pass even if the command did nothing.
        EXPECT_EQ(*r.setting, -before);
        SendCommand(r.id);
        EXPECT_EQ(*r.setting, before);
    }
}

// The deck setting switches between 1 and 0, not 1 and -1 like the other toggles.
TEST(Commands, DeckToggleReturnsAndRepairsOddValues)
{
    ResetSettingsToDefaults();
    SendCommand(CMD_TOGGLE_DECK);
    EXPECT_EQ(g_FancyDeck, 0);
    SendCommand(CMD_TOGGLE_DECK);
    EXPECT_EQ(g_FancyDeck, 1);
    // 7 is neither state. The toggle has to turn it into 1, so a rule that makes every nonzero
    // value 0 would fail.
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
    // The rows run in order on the same state. Arial comes after Verdana has stored 2, so its -1
    // must come from its own command.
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
    // Taken once for all ids, so if one id changes a setting, the ids after it fail too; the first
    // trace names the culprit.
    Snapshot before = Take();
    for (int id : {114, 117, 119, 1027, 1028, CMD_SCOREBOARD, CMD_MOVIE, CMD_OPEN_MOVIE, 1042, 1049, 1062, 1063,
                   CMD_NEW_GAME, CMD_CLAIM, 5000}) {
        SCOPED_TRACE(id);
        SendCommand(id);
        EXPECT_TRUE(Take() == before);
    }
}

// The playback commands reach the navigation through the dispatcher, by their toolbar ids
// and the movie keys' aliases alike.
TEST(Commands, PlaybackCommandsStepThroughAScript)
{
    plat::test::UseWorkingFolder(plat::test::MakeTempFolder());
    ResetSettingsToDefaults();
    CreateDealWnd();
    // Four pages, each a text closed by a page end. Loading runs only as far as the first page
    // end, so the panel starts at "one".
    const std::string script = "nt|one|pg||nt|two|pg||nt|three|pg||nt|four|pg||";
    LoadMovieText(script.data(), int(script.size()));
    auto text = [] { return std::string(g_PanelText, std::size_t(g_PanelTextLength)); };
    ASSERT_EQ(text(), "one");
    // Each row starts where the one before it stopped: one, two, three, two, one, four, one.
    // Reordering the rows changes the expected texts.
    struct Row { int id; const char* after; } rows[] = {
        {CMD_STEP_FORWARD, "two"}, {CMD_KEY_STEP_FORWARD, "three"}, {CMD_STEP_BACK, "two"},
        {CMD_KEY_STEP_BACK, "one"}, {CMD_PLAY_ON, "four"}, {CMD_RESTART, "one"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        SendCommand(r.id);
        // Queued messages are handled first, then the test clock moves on, so that playing on from
        // "one" has time to pass two and three and reach "four".
        plat::test::RunUntilIdle();
        plat::test::Advance(60000);
        EXPECT_EQ(text(), r.after);
    }
}

TEST(Commands, ColourCommandsRunTheChooserAndRestoreColours)
{
    // A fresh folder holds no colour file, which the restore step below depends on.
    plat::test::UseWorkingFolder(plat::test::MakeTempFolder());
    SetDefaultTableColours();
    plat::test::AnswerColour(plat::Rgb(1, 2, 3));
    SendCommand(CMD_COLOR_NAMES);
    EXPECT_TRUE(TableColour(COLOR_NAMES) == plat::Rgb(1, 2, 3));
    plat::test::AnswerColour(std::nullopt);
    SendCommand(CMD_COLOR_DEAL);
    EXPECT_TRUE(TableColour(COLOR_DEAL) == plat::Rgb(0, 162, 0));  // cancelled: unchanged
    SendCommand(CMD_RESTORE_COLORS);  // no colour file: the built-in colours
    // The names colour still held 1, 2, 3 from the first choice, so this passes only if the
    // restore really replaced it.
    EXPECT_TRUE(TableColour(COLOR_NAMES) == plat::Rgb(0, 168, 168));
    DeleteTableBrushes();
}

TEST(Commands, PrintSendsOnePageOfTheWindow)
{
    ResetSettingsToDefaults();
    CreateDealWnd();
    plat::test::AnswerPrinter(plat::test::ToImage(1000, 1400));
    SendCommand(CMD_PRINT);
    ASSERT_EQ(plat::test::PrintedPages().size(), size_t(1));
    // An empty answer stands for a cancelled printer choice. The list of pages still holds the
    // first print, so the count must stay at 1.
    plat::test::AnswerPrinter({});
    SendCommand(CMD_PRINT);  // cancelled: nothing printed
    EXPECT_EQ(plat::test::PrintedPages().size(), size_t(1));
}

// The board commands of a match file open the other room and the boards beside through the
// deal window, which shows the room and the other room's auction.
TEST(Commands, MatchCommandsOpenTheOtherRoomAndTheNextBoard)
{
    plat::test::UseWorkingFolder(plat::test::MakeTempFolder());
    ResetSettingsToDefaults();
    CreateDealWnd();
    // The qx marks o1 and c1 are board 1 in the open and the closed room; o2 is board 2, open room
    // only. The digit after md sets the dealer, and with it the column of the first call: 3 gives
    // column 2, 4 gives column 3.
    const std::string script =
        "vg|Cup,Final,I,1,2,Reds,0,Blues,0|pg||"
        "qx|o1|md|3SAKQJHAKQDAKQCAK,S2H2D2C2|mb|1S|mb|P|mb|4S|pg||"
        "qx|c1|md|3SAKQJHAKQDAKQCAK,S2H2D2C2|mb|P|mb|1S|pg||"
        "qx|o2|md|4SAKQJHAKQDAKQCAK,S2H2D2C2|mb|1N|pg||";
    LoadMovieText(script.data(), int(script.size()));
    ASSERT_EQ(g_MatchFileLoaded, 1);
    SendCommand(CMD_OTHER_ROOM);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_Room, 1);
    EXPECT_EQ(g_Board, 1);
    // The closed room's own auction has a pass in this place, so level 1 can only come from the
    // open room.
    EXPECT_EQ(g_OtherRoomAuction[1][2].level, 1) << "the open room's 1S beside";
    // Back to the open room before moving on, since board 2 was played only there.
    SendCommand(CMD_OTHER_ROOM);
    SendCommand(CMD_NEXT_BOARD);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_Room, 0);
    EXPECT_EQ(g_Board, 2);
    EXPECT_EQ(g_AuctionGrid[1][3].strain, 0) << "board 2: East deals 1NT";
    EXPECT_TRUE(plat::test::Boxes().empty());
    plat::test::AnswerBoxes({{"Deal record not found.", plat::BoxAnswer::Ok}});
    SendCommand(CMD_OTHER_ROOM);
    EXPECT_EQ(plat::test::Boxes().size(), 1u) << "board 2 has no closed room";
}
