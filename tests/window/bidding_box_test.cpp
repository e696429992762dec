#include "window/bidding_box.h"

#include "lessons/lessons_state.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "shell/shell_state.h"
#include "window/table_colours.h"
#include "window/fonts.h"
#include "window/window_state.h"

#include "fixtures/table_deal.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct BiddingBox : ::testing::Test {
    plat::Bitmap canvas;
    plat::Dc dc;
    void SetUp() override
    {
        g_Language = LANG_ENGLISH;
        g_FlatStyle = 0;
        CreateDealFonts();
        SetDefaultTableColours();
        g_BlackPen2 = plat::NewPen(2, plat::Rgb(0, 0, 0));
        canvas = plat::NewBitmap(600, 200);
        dc = plat::MemoryDc();
        plat::Use(dc, canvas);
        g_AuctionRound = 2;
        ASSERT_EQ(ShowBiddingBox(), 1);
    }
    void TearDown() override
    {
        plat::DeleteDc(dc);
        plat::Delete(canvas);
        plat::Delete(g_BlackPen2);
        g_BlackPen2 = {};
        DeleteDealFonts();
    }
    static void Auction(int level, int strain, int bidder, int doubled, int toCall)
    {
        fixtures::SetLastBid(level, strain, bidder, doubled, toCall);
    }
    void Draw() { DrawBiddingBox(dc, {0, 0, 600, 200}); }
    static plat::Point Centre(const plat::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    static void Click(const plat::Rect& r)
    {
        plat::Point p = Centre(r);
        TrackBiddingBoxMouse({}, p.x, p.y, 1, 0);
        BiddingBoxButtonUp(p.x, p.y);
    }
};

std::string Strains(int level)
{
    std::string s;
    for (int strain = 4; strain >= 0; --strain)
        if (IsLegalBidStrain(level, strain))
            s += "NSHDC"[strain];
    return s;
}

}  // namespace

// The calls the box offers: the lowest level, the strains at that level and the double or
// redouble button, from the last bid and the seat to call. South (1) is to call; North is
// South's partner, West and East the opponents.
TEST_F(BiddingBox, OffersOnlyTheLegalCalls)
{
    struct Row {
        const char* name;
        int level, strain, bidder, doubled;
        int lowest;
        const char* strainsAtLowest;   // clubs first, as the row reads
        int canDouble, canRedouble;
    } rows[] = {
        {"no bid yet", 0, 0, 0, UNDOUBLED, 1, "CDHSN", 0, 0},
        {"after an opponent's bid", 1, SUIT_HEARTS, SEAT_WEST, UNDOUBLED, 1, "SN", 1, 0},
        {"after partner's bid", 1, SUIT_HEARTS, SEAT_NORTH, UNDOUBLED, 1, "SN", 0, 0},
        {"after 1NT the levels start at 2", 1, STRAIN_NT, SEAT_EAST, UNDOUBLED, 2, "CDHSN", 1, 0},
        {"after 3C level 3 offers the higher strains", 3, SUIT_CLUBS, SEAT_NORTH, UNDOUBLED, 3, "DHSN", 0, 0},
        {"after a double of our bid", 2, SUIT_SPADES, SEAT_NORTH, DOUBLED, 2, "N", 0, 1},
        {"after a double of their bid", 2, SUIT_SPADES, SEAT_WEST, DOUBLED, 2, "N", 0, 0},
        {"after a redouble", 2, SUIT_SPADES, SEAT_NORTH, REDOUBLED, 2, "N", 0, 0},
        {"at the seven level", 7, SUIT_DIAMONDS, SEAT_EAST, UNDOUBLED, 7, "HSN", 1, 0},
        {"after 7NT no level is left", 7, STRAIN_NT, SEAT_EAST, UNDOUBLED, 8, "", 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Auction(r.level, r.strain, r.bidder, r.doubled, SEAT_SOUTH);
        EXPECT_EQ(LowestLegalLevel(), r.lowest);
        EXPECT_EQ(Strains(r.lowest), r.strainsAtLowest);
        if (r.lowest < 7)
            EXPECT_EQ(Strains(r.lowest + 1), "CDHSN");
        EXPECT_EQ(CanDouble(), r.canDouble);
        EXPECT_EQ(CanRedouble(), r.canRedouble);

        // The drawn box has a button exactly for each legal call.
        g_UserCallLevel = r.lowest <= 7 ? r.lowest : -1;
        g_UserCallStrain = -1;
        Draw();
        const BiddingBoxLayout& b = g_BiddingBoxRects;
        EXPECT_FALSE(plat::IsEmpty(b.pass));
        EXPECT_EQ(!plat::IsEmpty(b.doubling), r.canDouble || r.canRedouble);
        for (int level = 1; level <= 7; ++level)
            EXPECT_EQ(!plat::IsEmpty(b.level[level]), level >= r.lowest) << "level " << level;
        std::string drawn;
        for (int strain = 4; strain >= 0; --strain)
            if (!plat::IsEmpty(b.strain[strain]))
                drawn += "NSHDC"[strain];
        EXPECT_EQ(drawn, r.lowest <= 7 ? r.strainsAtLowest : "");
    }
}

// The box is offered only while the grid has a cell for the next call, or for the opening
// call of a new auction once the auction is closed.
TEST_F(BiddingBox, ShownOnlyWhileTheGridHasACell)
{
    struct Row { int round; int shown; } rows[] = {{1, 1}, {10, 1}, {-1, 1}, {11, 0}, {20, 0}, {0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.round);
        g_BiddingBoxShown = 0;
        g_AuctionRound = r.round;
        EXPECT_EQ(ShowBiddingBox(), r.shown);
        EXPECT_EQ(g_BiddingBoxShown, r.shown);
    }
}

// A bid takes two clicks, its level then its strain; another level replaces the level and
// clears the strain; pass, double and redouble take one; a release off the pressed button
// enters nothing.
TEST_F(BiddingBox, ClicksEnterTheCall)
{
    Auction(2, SUIT_CLUBS, SEAT_WEST, UNDOUBLED, SEAT_SOUTH);
    Draw();
    Click(g_BiddingBoxRects.level[3]);
    EXPECT_EQ(g_UserCallLevel, 3);
    EXPECT_EQ(g_UserCallStrain, -1);
    Draw();
    ASSERT_FALSE(plat::IsEmpty(g_BiddingBoxRects.strain[SUIT_DIAMONDS]));
    Click(g_BiddingBoxRects.strain[SUIT_DIAMONDS]);
    EXPECT_EQ(g_UserCallLevel, 3);
    EXPECT_EQ(g_UserCallStrain, SUIT_DIAMONDS);
    Draw();
    Click(g_BiddingBoxRects.level[4]);
    EXPECT_EQ(g_UserCallLevel, 4);
    EXPECT_EQ(g_UserCallStrain, -1);

    Draw();
    plat::Point p = Centre(g_BiddingBoxRects.pass);
    TrackBiddingBoxMouse({}, p.x, p.y, 1, 0);
    EXPECT_EQ(g_BidBoxPressed, BIDBOX_PASS);
    EXPECT_EQ(BiddingBoxButtonUp(590, 190), 0) << "released outside the button";
    EXPECT_EQ(g_UserCallLevel, 4);
    EXPECT_EQ(g_BidBoxPressed, BIDBOX_NONE);

    Click(g_BiddingBoxRects.pass);
    EXPECT_EQ(g_UserCallLevel, 0);
    EXPECT_EQ(g_UserCallStrain, CALL_PASS);
    Click(g_BiddingBoxRects.doubling);
    EXPECT_EQ(g_UserCallStrain, CALL_DOUBLE);

    Auction(2, SUIT_CLUBS, SEAT_NORTH, DOUBLED, SEAT_SOUTH);
    Draw();
    Click(g_BiddingBoxRects.doubling);
    EXPECT_EQ(g_UserCallStrain, CALL_REDOUBLE);
}

// Hover and press states colour the buttons: light grey for one of them, the Auction colour
// for both and for the entered call.
TEST_F(BiddingBox, HoverAndPressColourTheButton)
{
    Auction(1, SUIT_CLUBS, SEAT_WEST, UNDOUBLED, SEAT_SOUTH);
    g_UserCallLevel = -1;
    Draw();
    plat::Rect two = g_BiddingBoxRects.level[2];
    plat::Point p = Centre(two);
    auto fillAt = [&]() {
        Draw();
        return plat::test::Pixel(plat::test::Snapshot(dc), two.left + 6, p.y);
    };
    EXPECT_EQ(fillAt(), TableColour(COLOR_WHOSE_TURN));
    TrackBiddingBoxMouse({}, p.x, p.y, 0, 0);
    EXPECT_EQ(g_BidBoxHover, BIDBOX_LEVEL + 2);
    EXPECT_EQ(fillAt(), plat::Rgb(192, 192, 192));
    TrackBiddingBoxMouse({}, p.x, p.y, 1, 0);
    EXPECT_EQ(fillAt(), TableColour(COLOR_AUCTION));
    BiddingBoxButtonUp(p.x, p.y);
    EXPECT_EQ(fillAt(), TableColour(COLOR_AUCTION)) << "the entered level";
}

// The words of a call in the auction box and on the box's buttons, by language.
TEST(CallWords, EveryLanguageHasItsWords)
{
    struct Row {
        int language;
        const char* notrump;
        const char* pass;
        const char* doubled;
        const char* redoubled;
        const char* boxPass;
        const char* boxNotrump;
    } rows[] = {
        {LANG_ENGLISH, "NT", "Pass", "Dbl", "Rdbl", "Pass", "NT"},
        {LANG_DANISH, "ut", "Pas", "Dbl", "Rdbl", "Pas", "ut"},
        {LANG_DUTCH, "SA", "Pas", "Dbl", "Rdb", "Pas", "SA"},
        {LANG_FRENCH, "SA", "Passe", "X", "XX", "Pass", "NT"},
        {LANG_GERMAN, "SA", "Passe", "Ktr.", "Rktr.", "Passe", "SA"},
        {LANG_ITALIAN, "SA", "Passo", "X", "XX", "Pass", "NT"},
        {LANG_SPANISH, "ST", "Paso", "Dbl", "Rdbl", "Pass", "NT"},
        {LANG_NORWEGIAN, "NT", "Pass", "X", "XX", "Pass", "NT"},
        {LANG_SWEDISH, "NT", "Pass", "D", "RD", "Pass", "NT"},
        {LANG_POLISH, "BA", "Pas", "Ktr.", "Rktr.", "Pas", "NT"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.language);
        EXPECT_STREQ(CallWord(r.language, 0), r.notrump);
        EXPECT_STREQ(CallWord(r.language, CALL_PASS), r.pass);
        EXPECT_STREQ(CallWord(r.language, CALL_DOUBLE), r.doubled);
        EXPECT_STREQ(CallWord(r.language, CALL_REDOUBLE), r.redoubled);
        EXPECT_STREQ(BidBoxLabel(r.language, CALL_PASS), r.boxPass);
        EXPECT_STREQ(BidBoxLabel(r.language, 0), r.boxNotrump);
        EXPECT_STREQ(BidBoxLabel(r.language, CALL_DOUBLE), "Dbl");
        EXPECT_STREQ(BidBoxLabel(r.language, CALL_REDOUBLE), "Rdbl");
    }
    EXPECT_STREQ(CallWord(99, CALL_PASS), "Pass") << "an unknown language takes English";
}

// DrawCall draws a call centred in its cell and nothing at all for a level or strain out of
// range, as a script may write any digit.
TEST_F(BiddingBox, DrawCallRefusesCallsOutOfRange)
{
    plat::Brush white = plat::StockBrush(plat::StockBrushId::White);
    struct Row { int level, strain; bool drawn; } rows[] = {
        {3, STRAIN_NT, true}, {3, SUIT_HEARTS, true}, {0, CALL_PASS, true}, {0, CALL_QUERY_STRAIN, true},
        {3, 5, true}, {8, SUIT_SPADES, false}, {-1, 1, false}, {2, 7, false}, {0, 0, false}, {0, 4, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.level << " " << r.strain);
        plat::Fill(dc, {0, 0, 600, 200}, white);
        DrawCall(dc, {100, 50, 175, 70}, r.level, r.strain);
        int inked = 600 * 200 - plat::test::CountColour(plat::test::Snapshot(dc), {0, 0, 600, 200}, plat::Rgb(255, 255, 255));
        EXPECT_EQ(inked > 0, r.drawn);
    }
}
