#include "window/table_painter.h"

#include "fixtures/table_deal.h"

#include "lessons/lessons_state.h"
#include "lessons/team_match.h"
#include "model/auction.h"
#include "model/deal_model.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "shell/shell_state.h"
#include "window/table_colours.h"
#include "window/card_animation.h"
#include "window/card_decks.h"
#include "window/deal_window.h"
#include "window/hands.h"
#include "window/table_layout.h"
#include "window/window_state.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using plat::test::Image;
using plat::test::Pixel;

constexpr int W = 794;
constexpr int H = 519;

struct TablePainter : ::testing::Test {
    Image probeSheet, probeBacks;

    void SetUp() override
    {
        std::string folder = plat::test::MakeTempFolder();
        plat::test::UseWorkingFolder(folder);
        fs::create_directories(folder + "/decks");
        const char* bin = std::getenv("TENACE_BINARY_DIR");
        std::string from = std::string(bin ? bin : ".") + "/gen/probe/decks/";
        for (const char* name : {"DECK2EN.bmp", "WDECKEN.bmp"}) {
            std::error_code error;
            fs::copy_file(from + name, folder + "/decks/" + name, fs::copy_options::overwrite_existing, error);
            ASSERT_FALSE(error) << "the build draws the probe deck into gen/probe/decks";
        }
        plat::Bitmap sheet = plat::LoadBitmapFile("decks\\DECK2EN.bmp");
        plat::Bitmap backs = plat::LoadBitmapFile("decks\\WDECKEN.bmp");
        probeSheet = plat::test::Snapshot(sheet);
        probeBacks = plat::test::Snapshot(backs);
        plat::Delete(sheet);
        plat::Delete(backs);

        g_hDealWnd = {};
        g_ToolbarHeight = TOOLBAR_START_HEIGHT;
        g_Language = LANG_ENGLISH;
        g_FancyDeck = 1;
        g_CardPictures = 1;
        g_BigDeal = -1;
        g_PlayerAtBottom = 0;
        g_ShowPlayedCards = -1;
        g_TextPanelOn = 0;
        g_FullTextPage = 0;
        g_BookOpen = 0;
        g_MatchFileLoaded = 0;
        g_AnimateMessages = 1;
        g_AnnotateCards = -1;
        g_ConfirmTrickEnd = -1;
        g_TrickHold = 0;
        g_DangerSeat = 0;
        g_ReviewTrick = -1;
        g_HotspotGlossaryIndex = -1;
        g_DealRecordMissing = 0;
        g_ScreenMode = SCREEN_TABLE;
        g_HoldBlit = 0;
        g_PaintFailed = 0;
        g_PanelTextLength = 0;
        for (int seat = 1; seat <= 4; ++seat)
            g_SpeechBubble[seat][0] = 0;
        SetDefaultTableColours();
        CreateDealWnd();
        ClearHandSuitOrder();
    }
    void TearDown() override
    {
        plat::Destroy(g_hDealWnd);
        DeleteTablePainterObjects();
    }

    // The deal and its auction through the auction's own steps; then n cards played, a
    // complete trick closed before the next card, as the end of the pause closes it.
    void Board(int cards, int docMode = DOC_MOVIE)
    {
        fixtures::StartTableBoard();
        g_EndState = END_NONE;
        g_BlinkCount = 0;
        g_TableMessage[0] = 0;
        fixtures::BidTableCalls(int(std::size(fixtures::TABLE_CALLS)));
        ASSERT_EQ(fixtures::PlayTableCards(cards), cards);
        if (g_Dummy >= 1)
            g_HandVisibility[g_Dummy] = VIS_FACE_UP;
        g_DocMode = docMode;
    }

    Image Render()
    {
        EXPECT_EQ(RenderTablePicture(g_hDealWnd), 1);
        return plat::test::Snapshot(TablePicture());
    }

    plat::Colour ProbeColour(int suit, int rank) const
    {
        return Pixel(probeSheet, CardSheetX(suit, rank) + 6, CardSheetY(suit, rank) + 7);
    }
};

bool Inside(const plat::Rect& r, int width, int height)
{
    return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height;
}

// Every card drawn as a picture shows its own probe patch at the corner of its recorded
// rectangle, and the middle of the rectangle is card, not felt; every rectangle lies in the
// picture.
void ExpectCardsWhereRecorded(const TablePainter& t, const Image& img, int& checked)
{
    checked = 0;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) {
            const plat::Rect& r = g_CardRects[suit][rank];
            if (plat::IsEmpty(r))
                continue;
            SCOPED_TRACE(testing::Message() << "suit " << suit << " rank " << rank);
            EXPECT_TRUE(Inside(r, W, H));
            EXPECT_EQ(Pixel(img, r.left + 6, r.top + 7), t.ProbeColour(suit, rank));
            EXPECT_FALSE(Pixel(img, (r.left + r.right) / 2, (r.top + r.bottom) / 2) == TableColour(COLOR_DEAL));
            ++checked;
        }
}

void ExpectPlates(const Image& img)
{
    for (int position = 1; position <= 4; ++position) {
        const plat::Rect& r = g_PlateRects[position];
        SCOPED_TRACE(testing::Message() << "plate at position " << position);
        ASSERT_FALSE(plat::IsEmpty(r));
        EXPECT_TRUE(Inside(r, W, H));
        int seat = ScreenPosToSeat(position);
        plat::Colour want = TableColour(seat == g_TurnSeat ? COLOR_WHOSE_TURN : COLOR_NAMES);
        EXPECT_EQ(Pixel(img, r.right - 12, (r.top + r.bottom) / 2), want);
    }
}

}  // namespace

// The four table states a user meets, drawn with the probe deck: the lead on the table with
// the dummy in columns, the middle of the play with a complete trick and its message box,
// the same as hand diagrams, and the verdict of a problem.
TEST_F(TablePainter, TableStatesShowEveryRecordedCardAndPlate)
{
    struct Row {
        const char* name;
        int cards;
        bool diagrams;
        bool verdict;
        int minCards;          // cards recorded at least
    } rows[] = {
        {"opening lead", 1, false, false, 13 + 13},
        {"mid-play with dummy shown", 24, false, false, 7 + 7},
        {"diagrams view", 24, true, false, 7 + 7},
        {"end of play with the verdict box", 24, false, true, 7 + 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_CardPictures = row.diagrams ? -1 : 1;
        Board(row.cards, row.verdict ? DOC_PROBLEM : DOC_MOVIE);
        if (row.verdict) {
            StopTrickBlink();
            g_EndState = END_RESULT;
            g_BlinkCount = 1;
            std::snprintf(g_TableMessage, sizeof g_TableMessage, "%s", VerdictCaption(g_Language, VERDICT_CORRECT));
        }
        Image img = Render();
        ASSERT_EQ(img.width, W);
        ASSERT_EQ(img.height, H);
        EXPECT_EQ(Pixel(img, 170, 100), TableColour(COLOR_DEAL)) << "the felt between the title and the hands";
        ExpectPlates(img);
        int checked = 0;
        if (!row.diagrams) {
            ExpectCardsWhereRecorded(*this, img, checked);
            EXPECT_GE(checked, row.minCards);
        }
        for (const plat::Rect& r : g_EarlierTrickRects)
            EXPECT_TRUE(plat::IsEmpty(r) || Inside(r, W, H));
        EXPECT_TRUE(Inside(g_ScoreBoxRect, W, H));
        EXPECT_TRUE(Inside(g_AuctionBoxRect, W, H + 1));
        int lines = MessageBoxLines();
        EXPECT_EQ(lines, row.cards == 24 ? 1 + (row.verdict ? 1 : 0) : 0);
        if (lines > 0) {
            plat::Rect box = MessageBoxRect(lines);
            EXPECT_TRUE(Inside(box, W, H));
            EXPECT_EQ(Pixel(img, (box.left + box.right) / 2, box.top + 12 + 1), TableColour(COLOR_AUCTION)) << "inside the frame";
        }
    }
}

// With hand diagrams every rank letter's rectangle lies in its seat's box, and a face-down
// defender's card in the trick stands in the middle of its diagram in the trick colour.
TEST_F(TablePainter, DiagramsRecordLettersInsideTheirBoxes)
{
    g_CardPictures = -1;
    Board(24);
    Image img = Render();
    int u = DiagramRowUnit();
    int letters = 0;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) {
            const plat::Rect& r = g_CardRects[suit][rank];
            if (plat::IsEmpty(r))
                continue;
            int owner = std::abs(g_CardOwner[suit][rank]);
            int position = SeatToScreenPos(owner);
            int x = GetHandPos(position, HAND_X), y = GetHandPos(position, HAND_Y);
            plat::Rect box = {x, y, x + GetHandPos(position, HAND_WIDTH), y + 5 * u};
            EXPECT_TRUE(r.left >= box.left && r.right <= box.right && r.top >= box.top + u - 2 && r.bottom <= box.bottom)
                << "suit " << suit << " rank " << rank;
            ++letters;
        }
    EXPECT_EQ(letters, 8 + 8) << "South and North: seven cards held and the one each played to the trick";
    int west = SeatToScreenPos(SEAT_WEST);
    int x = GetHandPos(west, HAND_X), y = GetHandPos(west, HAND_Y);
    plat::Rect middle = {x, y + 2 * u, x + GetHandPos(west, HAND_WIDTH), y + 4 * u};
    EXPECT_GT(plat::test::CountColour(img, middle, TableColour(COLOR_CURRENT_TRICK)), 1000);
}

// The title box's vulnerability frame: red for the vulnerable pair's sides, white for the
// other, the dealer's mark on South's side; the danger picture over the defender it names.
TEST_F(TablePainter, TitleBoxAndDangerPicturesShowTheSides)
{
    Board(1);
    g_DangerSeat = SEAT_EAST;
    Image img = Render();
    // South sits at the bottom: North-South own the top and bottom trapezoids.
    EXPECT_EQ(Pixel(img, 40, 6), plat::Rgb(255, 64, 64));
    EXPECT_EQ(Pixel(img, 5, 38), plat::Rgb(255, 255, 255));
    int east = SeatToScreenPos(SEAT_EAST), west = SeatToScreenPos(SEAT_WEST);
    int eastY = g_PlateRects[east].top - 35 - 74 + 15;
    int eastX = GetHandPos(east, FULL_HAND_X) + GetHandPos(east, FULL_HAND_WIDTH_OF) - 5 - 95;
    int westX = GetHandPos(west, FULL_HAND_X) + 5 + 5;
    plat::Colour danger = Pixel(img, eastX, eastY);
    plat::Colour safe = Pixel(img, westX, g_PlateRects[west].top - 35 - 74 + 15);
    EXPECT_GT(danger.r, 150);
    EXPECT_LT(danger.g, 80);
    EXPECT_GT(safe.g, 100);
    EXPECT_LT(safe.r, 80);
}

// The running lights of the message box: a cell one in from the top-left corner is white
// when the phase is 1 and grey when it is -1; the frame's perimeter holds an even number of
// cells, so the pattern closes round the box.
TEST_F(TablePainter, RunningLightsAlternateWithThePhase)
{
    Board(24);
    ASSERT_EQ(MessageBoxLines(), 1);
    plat::Rect box = MessageBoxRect(1);
    int perimeter = 2 * (plat::Width(box) + plat::Height(box));
    EXPECT_EQ(perimeter % 20, 0);
    for (int phase : {1, -1}) {
        SCOPED_TRACE(phase);
        g_BlinkPhase = phase;
        Image img = Render();
        plat::Colour one = Pixel(img, box.left + 15, box.top + 5);
        plat::Colour corner = Pixel(img, box.left + 5, box.top + 5);
        EXPECT_EQ(one, phase == 1 ? plat::Rgb(255, 255, 255) : plat::Rgb(128, 128, 128));
        EXPECT_EQ(corner, phase == 1 ? plat::Rgb(128, 128, 128) : plat::Rgb(255, 255, 255));
    }
    // Without a recorded auction the lights stand still.
    g_NoAuction = 1;
    g_BlinkPhase = -1;
    Image still = Render();
    EXPECT_EQ(Pixel(still, box.left + 15, box.top + 5), plat::Rgb(255, 255, 255));
    g_NoAuction = 0;
}

// The paint copies the picture to the window in one block; while the animation holds the
// copy the window keeps its previous picture. A full text page draws nothing of the table.
TEST_F(TablePainter, PaintCopiesThePictureUnlessHeld)
{
    Board(1);
    PaintDealWnd(g_hDealWnd);
    Image window = plat::test::Snapshot(g_hDealWnd);
    Image picture = plat::test::Snapshot(TablePicture());
    ASSERT_EQ(picture.width, W);
    for (int y = 0; y < H; y += 7)
        for (int x = 0; x < W; x += 7)
            ASSERT_EQ(window.pixels[std::size_t(y) * window.width + x], picture.pixels[std::size_t(y) * W + x]);

    g_HoldBlit = 1;
    g_CardPictures = -1;
    PaintDealWnd(g_hDealWnd);
    Image held = plat::test::Snapshot(g_hDealWnd);
    const std::size_t at = std::size_t(360) * W + 400;   // South's hand
    EXPECT_EQ(held.pixels[std::size_t(360) * held.width + 400], window.pixels[std::size_t(360) * window.width + 400]);
    EXPECT_NE(plat::test::Snapshot(TablePicture()).pixels[at], picture.pixels[at]) << "the picture itself is up to date";
    g_HoldBlit = 0;
}

// A paint with the text panel on makes and frees everything it draws with: the layer holds
// as many live drawing objects after a thousand paints as after the first.
TEST_F(TablePainter, PaintsWithTheTextPanelLeaveNoDrawingObjects)
{
    Board(1);
    g_TextPanelOn = 1;
    const char text[] = "The lead is made. ^*BGlossary^*N word.";
    std::memcpy(g_PanelText, text, sizeof text);
    g_PanelTextLength = int(sizeof text - 1);
    PaintDealWnd(g_hDealWnd);
    int before = plat::test::LiveObjects();
    for (int i = 0; i < 1000; ++i)
        PaintDealWnd(g_hDealWnd);
    EXPECT_EQ(plat::test::LiveObjects(), before);
    g_TextPanelOn = 0;
    g_PanelText[0] = 0;
    g_PanelTextLength = 0;
}

// The top seat's speech balloon before the opening lead, with the dummy known at the top
// (a problem): it points at the top hand where that hand is drawn, inside the window.
TEST_F(TablePainter, TopSeatBalloonBeforeTheLeadPointsAtTheTopHand)
{
    Board(0, DOC_PROBLEM);
    g_Dummy = SEAT_NORTH;   // a problem knows its dummy from the start
    ASSERT_EQ(GetPlayPhase(), PHASE_BEFORE_LEAD);
    std::snprintf(g_SpeechBubble[SEAT_NORTH], SPEECH_BUBBLE_SIZE, "Partner, I have a fit.");
    Image img = Render();
    const plat::Rect& plate = g_PlateRects[POS_TOP];
    ASSERT_FALSE(plat::IsEmpty(plate));
    // The balloon's white body lies left of the plate's left edge, at the plate's height.
    plat::Rect body = {std::max(0, plate.left - 130), std::max(0, plate.top - 60), plate.left - 10, plate.top + 15};
    EXPECT_GT(plat::test::CountColour(img, body, plat::Rgb(255, 255, 255)), 2000);
    g_SpeechBubble[SEAT_NORTH][0] = 0;
}

// With narration on, the top seat's box stands above its card and the bottom seat's below
// it (beside the card, to its left and right), so neither reaches into the card's rows where
// it covered the neighbouring cards of the compact trick; every card's index stays in sight.
TEST_F(TablePainter, NarrationBoxesStandAboveAndBelowTheirCards)
{
    const plat::Colour boxGrey = plat::Rgb(224, 224, 224);
    g_AnnotateCards = 1;
    for (int cards : {3, 8}) {
        SCOPED_TRACE(testing::Message() << cards << " cards played");
        Board(cards);
        Image img = Render();
        int trick = g_Trick;
        for (int p = 1; p < g_TrickPos && p <= 4; ++p) {
            const TrickRecord& t = g_Tricks[trick][p];
            int position = SeatToScreenPos(t.seat);
            int cx = GetTrickCardPos(position, 0), cy = GetTrickCardPos(position, 1);
            SCOPED_TRACE(testing::Message() << "position " << position);
            EXPECT_EQ(Pixel(img, cx + 6, cy + 7), ProbeColour(t.suit, t.rank)) << "the card's index";
            if (position == POS_TOP)
                EXPECT_EQ(plat::test::CountColour(img, {cx - 60, cy + 2, cx - 5, cy + 15}, boxGrey), 0);
            if (position == POS_BOTTOM)
                EXPECT_EQ(plat::test::CountColour(img, {cx + CARD_WIDTH + 6, cy + CARD_HEIGHT - 15, cx + CARD_WIDTH + 60, cy + CARD_HEIGHT - 2}, boxGrey), 0);
        }
    }
    g_AnnotateCards = -1;
}

// A tick of the running lights draws only the lights, and leaves the window and the picture
// as a full paint in the new phase would. Where a speech balloon may lie over the box, or
// the box stands elsewhere than at the last paint, the table must be painted whole.
TEST_F(TablePainter, LightsTickLeavesTheWindowAsAFullPaintWould)
{
    Board(24);
    ASSERT_EQ(MessageBoxLines(), 1);
    g_BlinkPhase = 1;
    PaintDealWnd(g_hDealWnd);
    g_BlinkPhase = -1;
    ASSERT_EQ(RedrawRunningLights(g_hDealWnd), 1);
    Image window = plat::test::Snapshot(g_hDealWnd);
    Image picture = plat::test::Snapshot(TablePicture());
    plat::Rect box = MessageBoxRect(1);
    EXPECT_EQ(Pixel(window, box.left + 15, box.top + 5), plat::Rgb(128, 128, 128)) << "the lights moved on";
    PaintDealWnd(g_hDealWnd);
    EXPECT_EQ(plat::test::Snapshot(g_hDealWnd).pixels, window.pixels);
    EXPECT_EQ(plat::test::Snapshot(TablePicture()).pixels, picture.pixels);

    g_SpeechBubble[SEAT_NORTH][0] = 'A';
    EXPECT_EQ(RedrawRunningLights(g_hDealWnd), 0) << "a balloon may lie over the box";
    g_SpeechBubble[SEAT_NORTH][0] = 0;
    g_CardPictures = -1;
    EXPECT_EQ(RedrawRunningLights(g_hDealWnd), 0) << "the box stands elsewhere with hand diagrams";
}

// Ink of a line of the band (0 the event, 1 the score, 2 the other room): its black pixels,
// row by row, so two scores can be told apart.
std::vector<int> BandLineInk(const Image& img, int line = 1)
{
    std::vector<int> ink;
    for (int y = g_TextPanelTop + 10 + 22 * line; y < g_TextPanelTop + 32 + 22 * line; ++y) {
        int n = 0;
        for (int x = 0; x < W; ++x)
            n += Pixel(img, x, y) == plat::Rgb(0, 0, 0) ? 1 : 0;
        ink.push_back(n);
    }
    return ink;
}

// A match file without panel text shows the match band: light grey under the table, the
// event, the score so far, which counts the board shown once its play is over, and the
// other room's auction once it was read.
TEST_F(TablePainter, MatchBandShowsTheScoreSoFar)
{
    Board(1);
    std::snprintf(g_LinTagValue, sizeof g_LinTagValue, "Cup,Final,I,1,2,Larks,0,Owls,3");
    ParseLinVgTag();
    std::snprintf(g_LinTagValue, sizeof g_LinTagValue, "4SN=,4SN-1");
    ParseLinRsTag();
    g_Board = 1;
    Image playing = Render();
    plat::Colour grey = Pixel(playing, 5, g_TextPanelTop + 5);
    EXPECT_EQ(grey, Pixel(playing, W - 5, H - 5));
    EXPECT_GT(grey.r, 150);
    EXPECT_EQ(grey.r, grey.g);
    std::vector<int> before = BandLineInk(playing);
    EXPECT_GT(std::accumulate(before.begin(), before.end(), 0), 50) << "the score line is drawn";
    g_EndState = END_MESSAGE;
    Image over = Render();
    EXPECT_NE(BandLineInk(over), before) << "Larks 0 : 3 Owls becomes Larks 10 : 3 Owls";
    g_EndState = END_NONE;
    std::vector<int> noOtherRoom = BandLineInk(over, 2);
    EXPECT_EQ(std::accumulate(noOtherRoom.begin(), noOtherRoom.end(), 0), 0) << "no other room read";
    g_OtherRoomAuction[1][2] = AuctionCell{1, 1};
    g_OtherRoomAuction[1][3] = AuctionCell{0, 1};
    std::vector<int> otherRoom = BandLineInk(Render(), 2);
    EXPECT_GT(std::accumulate(otherRoom.begin(), otherRoom.end(), 0), 50) << "Other room: 1S P";
    g_OtherRoomAuction[1][2] = AuctionCell{};
    g_OtherRoomAuction[1][3] = AuctionCell{};
    g_PanelTextLength = 1;
    EXPECT_NE(Pixel(Render(), 5, g_TextPanelTop + 5), grey) << "panel text takes the band's place";
    g_PanelTextLength = 0;
    g_MatchFileLoaded = 0;
}
