/*
 * Checks which toolbar buttons are hidden, shown or disabled, how a forced card view is set and
 * released, and where button pictures lie in their strip. The tests that need a window reset the
 * settings, set the book flag and create the deal window, in that order, through one helper. The
 * flags are globals shared between tests, so those raised here are cleared again at the end of a
 * test.
 */
#include "window/toolbar.h"

#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "lessons/team_match.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "model/settings.h"
#include "window/deal_window.h"
#include "window/window_state.h"

#include "platform/testing.h"
#include "platform/toolbar.h"

#include <gtest/gtest.h>

namespace {

plat::Window MakeWindowFor(int bookOpen)
{
    ResetSettingsToDefaults();
    g_BookOpen = bookOpen;
    CreateDealWnd();
    return g_hToolbar;
}

}  // namespace

TEST(Toolbar, HiddenButtonsDependOnTheBook)
{
    struct Row { int bookOpen; int command; bool hidden; } rows[] = {
        {0, 1146, true}, {0, 104, true}, {0, 1024, true}, {0, 1111, true}, {0, 1043, true}, {0, 1047, true},
        // Outside a book the window's creation gives the previous and next buttons their
        // disabled state, which shows them; the contents button stays hidden.
        {0, 1076, true}, {0, 1077, false}, {0, 1078, false}, {0, 1081, false}, {0, 1031, false},
        {1, 1076, false}, {1, 1077, false}, {1, 1078, false}, {1, 1146, true},
    };
    for (const Row& r : rows) {
        // Book and command share one number in a failure trace: book 1 with command 1146 reads
        // 11146.
        SCOPED_TRACE(r.bookOpen * 10000 + r.command);
        plat::test::Reset();
        plat::Window tb = MakeWindowFor(r.bookOpen);
        ASSERT_TRUE(tb.id);
        EXPECT_EQ(plat::IsToolButtonHidden(tb, r.command), r.hidden);
        // Not hidden is not enough for these two: outside a book they must also be in state 0,
        // disabled.
        if (!r.bookOpen && (r.command == 1077 || r.command == 1078))
            EXPECT_EQ(plat::ToolButtonState(tb, r.command), 0);
    }
    g_BookOpen = 0;
}

TEST(Toolbar, AStateShowsAHiddenButtonAgain)
{
    plat::Window tb = MakeWindowFor(0);
    // Hidden at first, so the later check proves that the update changed the button.
    ASSERT_TRUE(plat::IsToolButtonHidden(tb, 1047));
    g_MatchFileLoaded = 1;
    UpdateDealToolbar();
    EXPECT_FALSE(plat::IsToolButtonHidden(tb, 1047));
    g_MatchFileLoaded = 0;
}

TEST(Toolbar, ForcedViewDisablesThePicturesButtonUntilReleased)
{
    MakeWindowFor(0);
    g_DocMode = DOC_MOVIE;
    ForceCardPictures('n');
    EXPECT_EQ(g_CardPictures, -1);
    EXPECT_EQ(CardViewForced(), 1);
    // Zero releases the forced view, and the pictures setting goes from -1 back to 1.
    ForceCardPictures(0);
    EXPECT_EQ(g_CardPictures, 1);
    EXPECT_EQ(CardViewForced(), 0);
    g_DocMode = DOC_NONE;
}

TEST(Toolbar, ButtonPicturesInTheStripLeaveTwoCellsAfterTheTenth)
{
    g_BookOpen = 0;
    EXPECT_EQ(GetToolbarButtonX(1146), 0);
    EXPECT_EQ(GetToolbarButtonX(1064), 9 * 40);
    EXPECT_EQ(GetToolbarButtonX(1024), 12 * 40);  // the eleventh button: 480, not 400
    EXPECT_EQ(GetToolbarButtonX(1048), -1);
}
