#include "window/card_decks.h"

#include "fixtures/bmp_fixture.h"
#include "model/deal_model.h"
#include "shell/shell_state.h"
#include "window/window_state.h"
#include "model/model_state.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
constexpr plat::Colour BACKGROUND = plat::Rgb(0x12, 0x34, 0x56);
constexpr int AT = 10;  // where a card is drawn on the test canvas

struct Card { int suit, rank; };

std::vector<Card> AllCardsAndBacks()
{
    std::vector<Card> cards;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            cards.push_back({suit, rank});
    cards.push_back({0, BACK_UPRIGHT});
    cards.push_back({0, BACK_SIDEWAYS});
    return cards;
}

plat::Size CardSize(Card c)
{
    return c.suit == 0 && c.rank == BACK_SIDEWAYS ? plat::Size{CARD_HEIGHT, CARD_WIDTH} : plat::Size{CARD_WIDTH, CARD_HEIGHT};
}

// The card drawn at (AT, AT) on a canvas of the background colour.
plat::test::Image DrawOnBackground(Card c, int look)
{
    plat::Bitmap canvas = plat::NewBitmap(120, 120);
    plat::Dc dc = plat::MemoryDc();
    plat::Bitmap old = plat::Use(dc, canvas);
    plat::Brush brush = plat::NewBrush(BACKGROUND);
    plat::Fill(dc, {0, 0, 120, 120}, brush);
    DrawCardPicture(dc, c.suit, c.rank, AT, AT, look);
    plat::Use(dc, old);
    plat::DeleteDc(dc);
    plat::Delete(brush);
    plat::test::Image image = plat::test::Snapshot(canvas);
    plat::Delete(canvas);
    return image;
}

// The build writes the probe deck beside the test binary's build folder.
std::string ProbeDeckFolder()
{
    if (const char* bin = std::getenv("TENACE_BINARY_DIR"))
        return std::string(bin) + "/gen/probe/decks";
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return (exe.parent_path() / "gen/probe/decks").string();
}

struct CardDecks : ::testing::Test {
    std::string folder;
    void SetUp() override
    {
        folder = plat::test::MakeTempFolder();
        plat::test::UseWorkingFolder(folder);
        g_Language = LANG_ENGLISH;
        g_FancyDeck = 1;
    }
    void TearDown() override { DeleteCardDecks(); }
    std::string DeckFile(const char* name) const
    {
        fs::create_directories(folder + "/decks");
        return folder + "/decks/" + name;
    }
};

}  // namespace

TEST(CardSheet, CardPositionsFollowTheSheetLayout)
{
    const int xs[] = {1, 74, 148, 222, 295, 369, 444, 517, 590, 663, 736, 809, 882};
    for (int rank = 2; rank <= 14; ++rank)
        EXPECT_EQ(CardSheetX(SUIT_CLUBS, rank), xs[rank - 2]) << "rank " << rank;
    EXPECT_EQ(CardSheetY(SUIT_CLUBS, 2), 1);
    EXPECT_EQ(CardSheetY(SUIT_DIAMONDS, 2), 99);
    EXPECT_EQ(CardSheetY(SUIT_SPADES, 2), 197);
    EXPECT_EQ(CardSheetY(SUIT_HEARTS, 2), 295);
    EXPECT_EQ(CardSheetX(0, BACK_UPRIGHT), 1);
    EXPECT_EQ(CardSheetX(0, BACK_SIDEWAYS), 74);
    EXPECT_EQ(CardSheetY(0, BACK_UPRIGHT), 393);
    char path[64];
    DeckFilePath(path, sizeof path, "DECK2", LANG_ENGLISH);
    EXPECT_STREQ(path, "decks\\DECK2EN.bmp");
    DeckFilePath(path, sizeof path, "WDECK", LANG_FRENCH);
    EXPECT_STREQ(path, "decks\\WDECKFR.bmp");
}

// Every card and both backs of both built-in decks, drawn through the mask onto a coloured
// background: the card shows exactly the sheet's pixels, the key colour's place shows the
// background, and no key-colour pixel survives.
TEST_F(CardDecks, BuiltInDecksDrawEveryCardThroughItsMask)
{
    LoadCardDecks();
    for (int fancy : {0, 1}) {
        g_FancyDeck = fancy;
        const char* name = fancy ? "DECK2" : "WDECK";
        plat::Bitmap resource = plat::LoadResourceBitmap(name);
        ASSERT_NE(resource.id, 0u) << name << " is not built in";
        plat::test::Image sheet = plat::test::Snapshot(resource);
        plat::Bitmap backs = plat::LoadResourceBitmap("WDECK");
        plat::test::Image backSheet = plat::test::Snapshot(backs);
        for (Card c : AllCardsAndBacks()) {
            SCOPED_TRACE(testing::Message() << name << " suit " << c.suit << " rank " << c.rank);
            const plat::test::Image& from = c.suit == 0 ? backSheet : sheet;
            plat::test::Image drawn = DrawOnBackground(c, CARD_NORMAL);
            plat::Size size = CardSize(c);
            plat::Rect card = {AT, AT, AT + size.width, AT + size.height};
            EXPECT_EQ(plat::test::CountColour(drawn, card, DECK_KEY_COLOUR), 0);
            EXPECT_EQ(plat::test::Pixel(drawn, AT, AT), BACKGROUND) << "the rounded corner";
            EXPECT_EQ(plat::test::Pixel(drawn, AT + size.width, AT + size.height / 2), BACKGROUND);
            int wrong = 0;
            int sx = CardSheetX(c.suit, c.rank), sy = CardSheetY(c.suit, c.rank);
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x) {
                    plat::Colour want = plat::test::Pixel(from, sx + x, sy + y);
                    if (want == DECK_KEY_COLOUR)
                        want = BACKGROUND;
                    wrong += !(plat::test::Pixel(drawn, AT + x, AT + y) == want);
                }
            EXPECT_EQ(wrong, 0);
            // The middle of the card is the card's, not the table's.
            EXPECT_FALSE(plat::test::Pixel(drawn, AT + size.width / 2, AT + size.height / 2) == BACKGROUND);
        }
        plat::Delete(resource);
        plat::Delete(backs);
    }
}

// The two built-in decks look as their names say: the fancy deck's court cards carry drawn
// figures and its aces an ornament, the Windows deck's are plain. Each court card and ace
// differs between them over a quarter of the card (an ace over an eighth), the spot cards
// not at all, and
// the Windows deck's courts keep to the face white and the suit's ink.
TEST_F(CardDecks, TheFancyAndTheWindowsDeckDifferInTheirCourtsAndAces)
{
    plat::Bitmap fancyBitmap = plat::LoadResourceBitmap("DECK2");
    plat::Bitmap windowsBitmap = plat::LoadResourceBitmap("WDECK");
    plat::test::Image fancy = plat::test::Snapshot(fancyBitmap);
    plat::test::Image windows = plat::test::Snapshot(windowsBitmap);
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) {
            SCOPED_TRACE(testing::Message() << "suit " << suit << " rank " << rank);
            int sx = CardSheetX(suit, rank), sy = CardSheetY(suit, rank);
            int differ = 0;
            std::set<std::uint32_t> plainColours;
            for (int y = 0; y < CARD_HEIGHT; ++y)
                for (int x = 0; x < CARD_WIDTH; ++x) {
                    plat::Colour w = plat::test::Pixel(windows, sx + x, sy + y);
                    differ += !(plat::test::Pixel(fancy, sx + x, sy + y) == w);
                    plainColours.insert(std::uint32_t(w.r) << 16 | w.g << 8 | w.b);
                }
            if (rank == RANK_ACE) {
                EXPECT_GE(differ, CARD_WIDTH * CARD_HEIGHT / 8);
            } else if (rank >= RANK_JACK) {
                EXPECT_GE(differ, CARD_WIDTH * CARD_HEIGHT / 4);
                EXPECT_LE(plainColours.size(), 4u) << "the key, the border, the face and the suit's ink";
            } else {
                EXPECT_EQ(differ, 0);
            }
        }
    plat::Delete(fancyBitmap);
    plat::Delete(windowsBitmap);
}

// The probe deck, loaded as deck files, has one colour per card at its corner and centre:
// the centre of each drawn card shows that card's colour, and no two cards share one.
TEST_F(CardDecks, ProbeDeckFilesShowEachCardAtItsCentre)
{
    for (const char* name : {"DECK2EN.bmp", "WDECKEN.bmp"}) {
        std::error_code error;
        fs::copy_file(ProbeDeckFolder() + "/" + name, DeckFile(name), fs::copy_options::overwrite_existing, error);
        ASSERT_FALSE(error) << "the build draws the probe deck into gen/probe/decks";
    }
    LoadCardDecks();
    plat::Bitmap probe = plat::LoadBitmapFile("decks\\DECK2EN.bmp");
    plat::Bitmap probeBacks = plat::LoadBitmapFile("decks\\WDECKEN.bmp");
    plat::test::Image sheet = plat::test::Snapshot(probe);
    plat::test::Image backSheet = plat::test::Snapshot(probeBacks);
    std::set<std::uint32_t> seen;
    for (Card c : AllCardsAndBacks()) {
        SCOPED_TRACE(testing::Message() << "suit " << c.suit << " rank " << c.rank);
        plat::Size size = CardSize(c);
        const plat::test::Image& from = c.suit == 0 ? backSheet : sheet;
        plat::Colour want = plat::test::Pixel(from, CardSheetX(c.suit, c.rank) + size.width / 2,
                                              CardSheetY(c.suit, c.rank) + size.height / 2);
        plat::test::Image drawn = DrawOnBackground(c, CARD_NORMAL);
        EXPECT_EQ(plat::test::Pixel(drawn, AT + size.width / 2, AT + size.height / 2), want);
        if (c.suit != 0)
            EXPECT_EQ(plat::test::Pixel(drawn, AT + 6, AT + 7), want) << "the corner patch";
        EXPECT_EQ(plat::test::CountColour(drawn, {AT, AT, AT + size.width, AT + size.height}, DECK_KEY_COLOUR), 0);
        seen.insert(plat::ColourValue(want));
    }
    EXPECT_EQ(seen.size(), AllCardsAndBacks().size());
    plat::Delete(probe);
    plat::Delete(probeBacks);
}

TEST_F(CardDecks, HighlightedAndDimmedCardsChangeOnlyTheFaceWhite)
{
    LoadCardDecks();
    const Card cards[] = {{SUIT_CLUBS, 2}, {SUIT_DIAMONDS, 10}, {SUIT_SPADES, RANK_QUEEN}, {SUIT_HEARTS, RANK_ACE}};
    for (int fancy : {0, 1}) {
        g_FancyDeck = fancy;
        for (Card c : cards) {
            SCOPED_TRACE(testing::Message() << "deck " << fancy << " suit " << c.suit << " rank " << c.rank);
            plat::test::Image normal = DrawOnBackground(c, CARD_NORMAL);
            plat::test::Image lit = DrawOnBackground(c, CARD_HIGHLIGHTED);
            plat::test::Image dim = DrawOnBackground(c, CARD_DIMMED);
            int whites = 0, wrong = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 120; ++x) {
                    plat::Colour n = plat::test::Pixel(normal, x, y);
                    bool white = n == plat::Rgb(255, 255, 255);
                    whites += white;
                    wrong += !(plat::test::Pixel(lit, x, y) == (white ? DECK_HIGHLIGHT_COLOUR : n));
                    wrong += !(plat::test::Pixel(dim, x, y) == (white ? DECK_DIM_COLOUR : n));
                }
            EXPECT_GT(whites, 1000);
            EXPECT_EQ(wrong, 0);
        }
    }
}

// A deck file that cannot serve falls back to the built-in deck, silently.
TEST_F(CardDecks, UnusableDeckFilesFallBackToTheBuiltInDeck)
{
    LoadCardDecks();
    plat::test::Image builtIn = DrawOnBackground({SUIT_SPADES, RANK_ACE}, CARD_NORMAL);
    struct Case { const char* name; std::function<void(const std::string&)> make; } cases[] = {
        {"no file", [](const std::string&) {}},
        {"not a picture", [](const std::string& p) { WriteBytes(p, "BM this is no bitmap at all"); }},
        {"too small a sheet", [](const std::string& p) { WriteBmp24(p, 100, 100, [](int, int) { return 0xC81E1Eu; }); }},
        {"cut short", [](const std::string& p) {
             WriteBmp24(p, DECK_SHEET_WIDTH, DECK2_SHEET_HEIGHT, [](int, int) { return 0xC81E1Eu; });
             fs::resize_file(p, 5000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = DeckFile("DECK2EN.bmp");
        fs::remove(path);
        c.make(path);
        LoadCardDecks();
        plat::test::Image drawn = DrawOnBackground({SUIT_SPADES, RANK_ACE}, CARD_NORMAL);
        EXPECT_EQ(drawn.pixels, builtIn.pixels);
    }
}

// A 24-bit deck file of the right size is used; its highlighted copy turns its pure white
// pixels yellow, as the palette's highlight colour.
TEST_F(CardDecks, TwentyFourBitFileIsUsedAndRecolouredByItsWhites)
{
    auto red = [](int x, int y) -> std::uint32_t {
        bool centre = x % CARD_CELL_WIDTH > 30 && x % CARD_CELL_WIDTH < 40;
        return centre ? 0xFFFFFFu : 0xC81E1Eu;
    };
    ASSERT_TRUE(WriteBmp24(DeckFile("DECK2EN.bmp"), DECK_SHEET_WIDTH, DECK2_SHEET_HEIGHT, red));
    LoadCardDecks();
    Card c{SUIT_HEARTS, 2};
    plat::test::Image normal = DrawOnBackground(c, CARD_NORMAL);
    plat::test::Image lit = DrawOnBackground(c, CARD_HIGHLIGHTED);
    EXPECT_EQ(plat::test::Pixel(normal, AT + 5, AT + 5), plat::Rgb(0xC8, 0x1E, 0x1E));
    EXPECT_EQ(plat::test::Pixel(lit, AT + 5, AT + 5), plat::Rgb(0xC8, 0x1E, 0x1E));
    int whites = 0;
    for (int x = AT; x < AT + CARD_WIDTH; ++x) {
        if (plat::test::Pixel(normal, x, AT + 40) == plat::Rgb(255, 255, 255)) {
            whites += 1;
            EXPECT_EQ(plat::test::Pixel(lit, x, AT + 40), DECK_HIGHLIGHT_COLOUR);
        }
    }
    EXPECT_GT(whites, 0);
}

// A deck file of the interface language replaces the built-in deck after a change of
// language, without a restart, and is dropped again after switching back.
TEST_F(CardDecks, LanguageDeckFileFollowsTheInterfaceLanguage)
{
    ASSERT_TRUE(WriteBmp24(DeckFile("WDECKFR.bmp"), DECK_SHEET_WIDTH, WDECK_SHEET_HEIGHT,
                           [](int, int) { return 0x1E64C8u; }));
    Card back{0, BACK_UPRIGHT};
    LoadCardDecks();
    plat::test::Image english = DrawOnBackground(back, CARD_NORMAL);
    g_Language = LANG_FRENCH;
    LoadCardDecks();
    plat::test::Image french = DrawOnBackground(back, CARD_NORMAL);
    EXPECT_EQ(plat::test::Pixel(french, AT + 35, AT + 48), plat::Rgb(0x1E, 0x64, 0xC8));
    g_Language = LANG_ENGLISH;
    LoadCardDecks();
    EXPECT_EQ(DrawOnBackground(back, CARD_NORMAL).pixels, english.pixels);
}

// The decks are read when first drawn, and each look built when first drawn: reloading
// drops what was built, and drawing builds it again without leaking.
TEST_F(CardDecks, ReloadingReplacesTheSheetsWithoutLeaking)
{
    int none = plat::test::LiveObjects();
    LoadCardDecks();
    EXPECT_EQ(plat::test::LiveObjects(), none) << "nothing is read before a card is drawn";
    auto drawEveryLook = [] {
        for (int look : {CARD_NORMAL, CARD_HIGHLIGHTED, CARD_DIMMED})
            DrawOnBackground({SUIT_SPADES, RANK_ACE}, look);
        DrawOnBackground({0, BACK_UPRIGHT}, CARD_NORMAL);
    };
    drawEveryLook();
    int live = plat::test::LiveObjects();
    EXPECT_GT(live, none);
    for (int i = 0; i < 2; ++i) {
        LoadCardDecks();
        drawEveryLook();
        EXPECT_EQ(plat::test::LiveObjects(), live);
    }
    DeleteCardDecks();
    EXPECT_EQ(plat::test::LiveObjects(), none);
}

// A card drawn only as far as the next card leaves it in sight gives the same picture as the
// card drawn whole under the next one: fanned rows, a raised or lowered next card, a gap,
// dummy columns and a next card moved aside, for faces of both decks in every look and for
// the backs.
TEST_F(CardDecks, CoveredCardsLeaveThePictureAsDrawnWhole)
{
    LoadCardDecks();
    const CardCover nexts[] = {
        {14, 0, 80}, {14, -10, 85}, {14, 10, 80}, {28, 0, 80}, {3, 0, 80}, {14, 0, 96},
        {0, 15, 96}, {0, 19, 96}, {-10, 19, 96}, {10, 15, 96}, {0, 2, 96}, {60, 60, 96},
    };
    const Card cards[][2] = {{{SUIT_SPADES, RANK_ACE}, {SUIT_SPADES, RANK_KING}},
                             {{SUIT_HEARTS, 10}, {SUIT_CLUBS, 2}},
                             {{0, BACK_UPRIGHT}, {0, BACK_UPRIGHT}}};
    auto draw = [](Card under, Card over, const CardCover& next, int look, bool covered) {
        plat::Bitmap canvas = plat::NewBitmap(200, 200);
        plat::Dc dc = plat::MemoryDc();
        plat::Bitmap old = plat::Use(dc, canvas);
        plat::Brush brush = plat::NewBrush(BACKGROUND);
        plat::Fill(dc, {0, 0, 200, 200}, brush);
        CardCover at = {AT + 20 + next.x, AT + 20 + next.y, next.height};
        int height = next.height == 96 ? CARD_HEIGHT : 80;
        if (covered)
            DrawCardPictureCovered(dc, under.suit, under.rank, AT + 20, AT + 20, height, look, &at);
        else
            DrawCardPictureTop(dc, under.suit, under.rank, AT + 20, AT + 20, height, look);
        DrawCardPictureTop(dc, over.suit, over.rank, at.x, at.y, at.height, look);
        plat::Use(dc, old);
        plat::DeleteDc(dc);
        plat::Delete(brush);
        plat::test::Image image = plat::test::Snapshot(canvas);
        plat::Delete(canvas);
        return image;
    };
    for (int fancy : {0, 1}) {
        g_FancyDeck = fancy;
        for (const auto& pair : cards) {
            for (int look : {CARD_NORMAL, CARD_HIGHLIGHTED, CARD_DIMMED}) {
                for (const CardCover& next : nexts) {
                    SCOPED_TRACE(testing::Message() << "deck " << fancy << " suit " << pair[0].suit << " look " << look
                                                    << " next at " << next.x << "," << next.y);
                    EXPECT_EQ(draw(pair[0], pair[1], next, look, true).pixels,
                              draw(pair[0], pair[1], next, look, false).pixels);
                }
            }
        }
    }
    // The built-in decks keep their key colour in the corners, so the parts were drawn.
    for (const CardDeck& d : g_CardDecks) {
        EXPECT_GT(d.cornerWidth, 0);
        EXPECT_GT(d.cornerHeight, 0);
    }
}
