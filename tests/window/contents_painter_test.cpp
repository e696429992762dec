/*
 * Paints the contents screen off screen and checks both the pixels and the layout globals that
 * painting leaves behind. A test sets a cover picture and a list of titles, raises g_Repaginate
 * and calls Paint, which splits the entries into pages and records columns, rows and arrow
 * rectangles. Row positions and hit tests are then read from that record, so they hold only for
 * the page painted last. Moving to another page means changing g_ListPage and painting again. The
 * state is global, so the fixture resets it around each test.
 */
#include "window/contents_painter.h"

#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "model/document_opener.h"
#include "model/model_state.h"
#include "shell/shell_state.h"
#include "window/contents_screen.h"
#include "window/fonts.h"
#include "window/table_layout.h"
#include "window/window_state.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using plat::test::Image;

constexpr plat::Colour CYAN = plat::Rgb(0, 255, 255);
// One level away from LIGHT_GREY, so an exact colour count can tell the current entry's grey text
// from the light grey bar under the pointer.
constexpr plat::Colour GREY = plat::Rgb(191, 191, 191);
constexpr plat::Colour WHITE = plat::Rgb(255, 255, 255);
constexpr plat::Colour BLACK = plat::Rgb(0, 0, 0);
constexpr plat::Colour LIGHT_GREY = plat::Rgb(192, 192, 192);

struct ContentsPainter : ::testing::Test {
    void SetUp() override
    {
        plat::test::UseWorkingFolder(plat::test::MakeTempFolder());
        CreateMainFonts();
        CreateDealFonts();
        g_Language = LANG_ENGLISH;
        g_ContentsStyle = ContentsStyle{};
        g_ContentsLayout = ContentsLayout{};
        // -1 stands for no entry or arrow, since 0 is a valid index for both.
        g_BookEntry = -1;
        g_HoverListEntry = g_PressedListEntry = -1;
        g_HoverListArrow = g_PressedListArrow = -1;
        g_ListPage = 0;
        g_ListLastPage = 0;
    }
    void TearDown() override
    {
        // A zero size deletes the cover bitmap and leaves the slot empty, so no picture carries
        // over into the next test.
        SetCover(0, 0);
        DeleteBookListFont();
        g_ContentsStyle = ContentsStyle{};
        g_BookEntryCount = 0;
    }

    // The cover picture in the main picture slot, one colour; 0 x 0 takes it away.
    static void SetCover(int width, int height)
    {
        PictureSlotRecord* cover = PictureOfSlot(0);
        // The former bitmap is deleted before the size is looked at, so replacing a cover and
        // removing it both release the old one.
        plat::Delete(cover->bitmap);
        *cover = PictureSlotRecord{};
        if (width <= 0 || height <= 0)
            return;
        cover->bitmap = plat::NewDib(width, height, 32);
        plat::Dc dc = plat::MemoryDc();
        plat::Bitmap old = plat::Use(dc, cover->bitmap);
        plat::Brush green = plat::NewBrush(plat::Rgb(0, 110, 60));
        plat::Fill(dc, {0, 0, width, height}, green);
        plat::Delete(green);
        // The old bitmap goes back into the context before the context is deleted, which leaves
        // the cover free for the painter to use.
        plat::Use(dc, old);
        plat::DeleteDc(dc);
        cover->width = width;
        cover->height = height;
    }

    // Titles are numbered from 1 while entries are indexed from 0: entry 2 of stem "Deal" reads
    // "Deal 3". A title longer than its buffer is cut by snprintf.
    static void SetEntries(int count, const std::string& stem)
    {
        BeginBook();
        g_BookEntryCount = count;
        for (int i = 0; i < count; ++i)
            std::snprintf(g_BookEntryTitle[i], sizeof g_BookEntryTitle[i], "%s %d", stem.c_str(), i + 1);
    }

    // Paints the screen into a picture of the table's size and returns it.
    static Image Paint()
    {
        plat::Bitmap picture = plat::NewDib(TableWidth(), TableHeight(), 32);
        plat::Dc dc = plat::MemoryDc();
        plat::Bitmap old = plat::Use(dc, picture);
        PaintContentsScreen(dc);
        Image image = plat::test::Snapshot(dc);
        plat::Use(dc, old);
        plat::DeleteDc(dc);
        plat::Delete(picture);
        return image;
    }

    // Saves a picture for a person to look at when the build folder is known.
    static void Save(const Image& image, const std::string& name)
    {
        const char* bin = std::getenv("TENACE_BINARY_DIR");
        if (!bin)
            return;
        std::string folder = std::string(bin) + "/contents_screens";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        plat::test::SavePng(image, folder + "/" + name + ".png");
    }

    // The middle of entry i's title on the page shown, from the recorded layout.
    static plat::Point RowPoint(int entry)
    {
        const ContentsLayout& l = g_ContentsLayout;
        // Searches from the last column back, so the first column that starts at or before the
        // entry is the one holding it. With columns starting at entries 0 and 18, entry 20 falls
        // in column 1, row 2. An entry before the page gives (-1, -1), but one past the page's end
        // is not rejected.
        for (int c = l.lastColumn; c >= 0; --c) {
            if (entry < l.columnFirst[c])
                continue;
            int row = entry - l.columnFirst[c];
            // Styled rows are spaced by height plus gap. With top 200, height 26 and gap 6, entry
            // 1 has its middle at 200 + 32 + 13 = 245.
            if (g_ContentsStyle.styled)
                return {l.columnLeft[c] + 8, l.styledTop + row * (l.styledHeight + l.styledGap) + l.styledHeight / 2};
            return {l.columnLeft[c] + 8, l.list.top + row * CONTENTS_ROW_PITCH + 10};
        }
        return {-1, -1};
    }
};

}  // namespace

// Every page holds at least one entry, the pages cover the entries once and in order, and
// each entry of each page is hit where it is drawn, whatever the cover and the titles.
TEST_F(ContentsPainter, PagesEndAndEveryRowIsHitWhereItIsDrawn)
{
    struct Case {
        const char* name;
        // titleLength is approximate: the stem is three characters shorter, then a space and the
        // number follow. A length of 12 gives 9 letters and, from entry 10 on, exactly 12
        // characters. It must be at least 3, because the subtraction is unsigned.
        int entries, coverHeight, titleLength;
        int pages;  // -1: not pinned
    } cases[] = {
        {"ten entries fit in one column", 10, 170, 12, 1},
        {"sixty entries take two columns a page", 60, 170, 12, -1},
        {"a cover taller than the window leaves one row a column", 40, 2000, 12, 20},
        {"titles wider than the window", 30, 170, 60, -1},
        {"the largest book", 500, 170, 8, -1},
        {"an empty book", 0, 170, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCover(419, c.coverHeight);
        SetEntries(c.entries, std::string(size_t(c.titleLength) - 3, 'W'));
        g_ListPage = 0;
        // Asks the next Paint to work out the pages afresh for the new cover and titles; the check
        // after it expects the flag to be cleared again.
        g_Repaginate = 1;
        Paint();
        EXPECT_EQ(g_Repaginate, 0);
        if (c.pages >= 0)
            EXPECT_EQ(g_ListLastPage + 1, c.pages);
        int next = 0;
        // An empty book still has one page but no first or last entry to check, so the loop is
        // skipped and next stays 0, equal to the entry count.
        for (int p = 0; p <= g_ListLastPage && c.entries > 0; ++p) {
            ASSERT_EQ(g_ListPageFirst[p], next);
            ASSERT_GE(g_ListPageLast[p], g_ListPageFirst[p]);
            next = g_ListPageLast[p] + 1;
        }
        EXPECT_EQ(next, c.entries);
        // Walk the pages as the arrows do and hit each row.
        for (int p = 0; p <= g_ListLastPage && c.entries > 0; ++p) {
            g_ListPage = p;
            // Repainting records the columns of page p, which RowPoint needs before it can place
            // that page's entries.
            Paint();
            for (int e = g_ListPageFirst[p]; e <= g_ListPageLast[p]; ++e) {
                plat::Point at = RowPoint(e);
                ASSERT_EQ(HitTestDealList(at.x, at.y), e) << "page " << p;
            }
        }
    }
}

TEST_F(ContentsPainter, ShortBookReservesEighteenRowsInOneCentredColumn)
{
    SetCover(419, 60);  // leaves room for 18 rows
    SetEntries(10, "Lesson");
    g_Repaginate = 1;
    Image image = Paint();
    const ContentsLayout& l = g_ContentsLayout;
    // The list area keeps 18 rows although the book has 10; the frame, checked below, follows the
    // real number of rows.
    EXPECT_EQ(l.list.bottom - l.list.top, 18 * CONTENTS_ROW_PITCH);
    ASSERT_EQ(l.lastColumn, 0);
    int width = l.columnRight[0] - l.columnLeft[0];
    // One pixel of slack covers the rounding when the spare width is odd.
    EXPECT_NEAR(l.columnLeft[0], (TableWidth() - width) / 2, 1);
    // The frame ends below the last row, and no arrows are drawn.
    EXPECT_EQ(plat::test::Pixel(image, l.columnLeft[0] + 2, l.list.top + 10 * CONTENTS_ROW_PITCH + 4), CYAN);
    // A right edge of 0 marks an arrow that is not shown. Index 0 is the previous arrow and index
    // 1 the next.
    EXPECT_EQ(g_ListArrowRects[0].right, 0);
    EXPECT_EQ(g_ListArrowRects[1].right, 0);
    Save(image, "short_book");
}

TEST_F(ContentsPainter, LongBookPutsTheSecondColumnAtTheRightEdgeAndShowsArrows)
{
    SetCover(419, 170);
    SetEntries(60, "Deal");
    g_Repaginate = 1;
    Image first = Paint();
    const ContentsLayout& l = g_ContentsLayout;
    ASSERT_EQ(l.lastColumn, 1);
    EXPECT_EQ(l.columnRight[1], TableWidth() - 20);
    ASSERT_GE(g_ListLastPage, 1);
    EXPECT_EQ(g_ListArrowRects[0].right, 0);                       // no previous on page 0
    EXPECT_EQ(g_ListArrowRects[1].right, TableWidth() - 10);        // next at the far right
    Save(first, "long_book_first_page");

    g_ListPage = g_ListLastPage;
    Image last = Paint();
    EXPECT_EQ(g_ListArrowRects[0].right, TableWidth() - 10);        // previous takes the far right
    EXPECT_EQ(g_ListArrowRects[1].right, 0);
    Save(last, "long_book_last_page");

    g_ListPage = 1;
    g_HoverListArrow = g_PressedListArrow = 1;
    // With just two pages, page 1 is also the last and has no next arrow, so the position left of
    // it can be checked only when there are three or more.
    if (g_ListLastPage > 1) {
        Paint();
        EXPECT_EQ(g_ListArrowRects[0].right, TableWidth() - 80);     // previous left of next
    }
}

TEST_F(ContentsPainter, CurrentEntryIsGreyAndWhiteOnLightGreyUnderThePointer)
{
    SetCover(419, 170);
    SetEntries(10, "WWWWWWWW");
    g_BookEntry = 2;
    g_Repaginate = 1;
    Image plain = Paint();
    const ContentsLayout& l = g_ContentsLayout;
    // Inset by 5 pixels at each side to keep the column's frame out of the colour counts.
    plat::Rect row2{l.columnLeft[0] + 5, l.list.top + 2 * CONTENTS_ROW_PITCH, l.columnRight[0] - 5,
                    l.list.top + 2 * CONTENTS_ROW_PITCH + 20};
    plat::Rect row3 = row2;
    row3.top += CONTENTS_ROW_PITCH;
    row3.bottom += CONTENTS_ROW_PITCH;
    EXPECT_GT(plat::test::CountColour(plain, row2, GREY), 20);
    // No black at all shows that the grey replaces the normal text colour for the current entry,
    // while the row below keeps its black.
    EXPECT_EQ(plat::test::CountColour(plain, row2, BLACK), 0);
    EXPECT_GT(plat::test::CountColour(plain, row3, BLACK), 20);

    g_HoverListEntry = 2;
    Image hovered = Paint();
    EXPECT_GT(plat::test::CountColour(hovered, row2, LIGHT_GREY), 100);
    EXPECT_GT(plat::test::CountColour(hovered, row2, WHITE), 20);
    Save(hovered, "current_entry_hovered");
}

TEST_F(ContentsPainter, StyledBookUsesItsOwnRowsColoursAndFont)
{
    SetCover(419, 120);
    SetEntries(8, "Styled entry");
    std::string bk = ",60,200,26,6,255,255,0,700,-18,Times New Roman,0,0,128,255,255,255,128,0,0,255,255,0,"
                     "Styled,STYLED";
    // Each entry adds a pair to the tag, its title and then its file name.
    for (int i = 0; i < 8; ++i)
        bk += ",Styled entry " + std::to_string(i + 1) + ",E" + std::to_string(i) + ".LIN";
    ExecuteBookTag(bk.data(), int(bk.size()), 1);
    ASSERT_EQ(g_ContentsStyle.styled, 1);
    ASSERT_NE(g_BookListFont.id, 0u);
    g_Repaginate = 1;
    g_HoverListEntry = 1;
    Image image = Paint();
    EXPECT_EQ(plat::test::Pixel(image, 2, TableHeight() - 2), BLACK);
    // Row 0 is measured while the pointer is on entry 1, so it shows the colours of a row that is
    // not hovered.
    plat::Rect row0{70, 200, 400, 226};
    EXPECT_GT(plat::test::CountColour(image, row0, plat::Rgb(255, 255, 0)), 20);
    for (int e = 0; e < 8; ++e) {
        plat::Point at = RowPoint(e);
        EXPECT_EQ(HitTestDealList(at.x, at.y), e);
    }
    // Row 0 ends at 226 and row 1 starts at 232, so y = 229 lies between them and must hit no
    // entry.
    EXPECT_EQ(HitTestDealList(100, 200 + 26 + 3), -1);  // the gap below the first row
    Save(image, "styled_book");

    // A later book without a layout block is plain again.
    std::string plainBk = "Plain,PLAIN,One,ONE.LIN";
    ExecuteBookTag(plainBk.data(), int(plainBk.size()), 1);
    EXPECT_EQ(g_ContentsStyle.styled, 0);
    // An id of 0 means the styled book's font is no longer held once a plain book has been read.
    EXPECT_EQ(g_BookListFont.id, 0u);
}

TEST_F(ContentsPainter, ArrowLabelsFollowTheLanguage)
{
    SetCover(419, 170);
    SetEntries(80, "Deal");
    g_Repaginate = 1;
    // This first paint settles the pages, so that page 1 exists before it is selected.
    Paint();
    g_ListPage = 1;
    for (int language : {LANG_ENGLISH, LANG_FRENCH, LANG_SWEDISH}) {
        g_Language = language;
        Image image = Paint();
        plat::Rect under{TableWidth() - 160, 60, TableWidth(), 120};
        // Only the presence of black ink below the arrows is checked, not the wording, so a label
        // missing in one language fails here but a wrong one does not.
        EXPECT_GT(plat::test::CountColour(image, under, BLACK), 30) << language;
        if (language == LANG_SWEDISH)
            Save(image, "arrows_swedish");
    }
    g_Language = LANG_ENGLISH;
}
