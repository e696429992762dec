// The lesson-text markup: diagram parsers, link targets and the writers' canonical forms.

#include "model/text_markup.h"

#include "window/window_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The pointer goes into the string itself, so the string has to outlive its use and stay
// unchanged.
const unsigned char* Bytes(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

// Sets bit r for rank r, with the ace as 14, so A K Q gives 0x7000. Ranks up to 14 fit in the 16
// bits.
std::uint16_t Ranks(std::initializer_list<int> ranks)
{
    std::uint16_t bits = 0;
    for (int r : ranks)
        bits |= static_cast<std::uint16_t>(1u << r);
    return bits;
}

TEST(TextMarkup, HandDiagramReadsSuitsRanksAndOptions)
{
    std::string text = "^@psAKq,HT9x,,dJ2@after";
    InlineHands h;
    // Parsing starts at offset 0, on the caret, and returns the offset just past the closing @,
    // here 18. Letters may be in either case, and each comma moves on to the next hand, so the
    // empty third hand still counts.
    int end = ParseHandDiagram(Bytes(text), static_cast<int>(text.size()), 0, h);
    EXPECT_EQ(text.substr(end), "after");
    EXPECT_EQ(h.option, 'P');
    EXPECT_EQ(h.count, 4);
    EXPECT_EQ(h.hands[0].ranks[1], Ranks({14, 13, 12}));
    // The suit letter stays selected across the comma: "HT9x" is hearts for West.
    EXPECT_EQ(h.hands[1].ranks[2], Ranks({10, 9}));
    // An x is a small card without a rank: it is counted in smalls and sets no bit in ranks.
    EXPECT_EQ(h.hands[1].smalls[2], 1);
    EXPECT_EQ(h.hands[3].ranks[3], Ranks({11, 2}));
    EXPECT_FALSE(h.completed);

    // Not an option: "S" starts the hand itself.
    text = "^@SA@";
    ParseHandDiagram(Bytes(text), static_cast<int>(text.size()), 0, h);
    EXPECT_EQ(h.option, HAND_OPTION_TEXT);
    EXPECT_EQ(h.count, 1);
    EXPECT_EQ(CardsInInlineHand(h.hands[0]), 1);
}

TEST(TextMarkup, HandsNeverHoldMoreThanThirteenCards)
{
    struct Case {
        const char* name;
        std::string text;
        int cards;
    } cases[] = {
        {"a card twice counts once", "^@SAAKK@", 2},
        {"fourteen cards keep thirteen", "^@SAKQJT98765432HA@", 13},
        {"small cards stop at thirteen", "^@SXXXXXXXXXXXXXXXXXX@", 13},
        {"empty diagram", "^@@", 0},
        {"cut off at the end of the text", "^@SAK", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InlineHands h;
        int end = ParseHandDiagram(Bytes(c.text), static_cast<int>(c.text.size()), 0, h);
        // The last case has no closing @, so the parser must stop at the end of the text and not
        // go past it.
        EXPECT_LE(end, static_cast<int>(c.text.size()));
        EXPECT_EQ(CardsInInlineHand(h.hands[0]), c.cards);
    }
}

TEST(TextMarkup, ThreeFullHandsGiveTheFourthTheRest)
{
    std::string text = "^@SAKQJHAKQJDAKQJCA,ST98HT98DT98CKQJT,S7654H7654D7654C9@";
    InlineHands h;
    ParseHandDiagram(Bytes(text), static_cast<int>(text.size()), 0, h);
    // The text lists three hands of 13. The 13 cards left over make the fourth, S32 H32 D32
    // C8765432, and count rises to 4.
    EXPECT_EQ(h.count, 4);
    EXPECT_TRUE(h.completed);
    EXPECT_EQ(CardsInInlineHand(h.hands[3]), 13);
    EXPECT_EQ(h.hands[3].ranks[1], Ranks({3, 2}));
    EXPECT_EQ(h.hands[3].ranks[4], Ranks({8, 7, 6, 5, 4, 3, 2}));

    // A fourth hand that also lists cards keeps them, still at most 13.
    text = "^@SAKQJHAKQJDAKQJCA,ST98HT98DT98CKQJT,S7654H7654D7654C9,C2@";
    ParseHandDiagram(Bytes(text), static_cast<int>(text.size()), 0, h);
    EXPECT_EQ(CardsInInlineHand(h.hands[3]), 13);
}

TEST(TextMarkup, AuctionDiagramCells)
{
    std::string text = "^!-1SP!2hxr?9@tail";
    AuctionDiagram a;
    int end = ParseAuctionDiagram(Bytes(text), static_cast<int>(text.size()), 0, a);
    EXPECT_EQ(text.substr(end), "tail");
    EXPECT_EQ(a.option, AUCTION_OPTION_FOUR);
    // The cells are the leading -, 1S, P, 2h, x, r, ? and the 9. The ! takes no cell; it puts an
    // alert on the call after it.
    ASSERT_EQ(a.cellCount, 8);
    EXPECT_EQ(a.cells[0].kind, 0);
    EXPECT_EQ(a.cells[1].kind, 'B');
    EXPECT_EQ(a.cells[1].level, 1);
    EXPECT_EQ(a.cells[1].strain, 1);
    EXPECT_EQ(a.cells[2].kind, 'P');
    EXPECT_EQ(a.cells[3].kind, 'B');
    EXPECT_EQ(a.cells[3].strain, 2);
    EXPECT_TRUE(a.cells[3].alert);
    EXPECT_EQ(a.cells[4].kind, 'D');
    EXPECT_EQ(a.cells[5].kind, 'R');
    EXPECT_EQ(a.cells[6].kind, '?');
    EXPECT_EQ(a.cells[7].kind, 0);   // a digit without a strain leaves its cell empty

    struct Case {
        const char* name;
        std::string text;
        int option, seat;
        bool stored, ask;
    } cases[] = {
        {"north and south", "^!N1S@", 'N', 3, false, false},
        {"opener and responder", "^!o1S@", 'O', 0, false, false},
        {"the auction of the deal", "^!@", 0, 0, true, false},
        {"the auction with a question", "^!E>@", 'E', 4, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same diagram is filled again for each case, so the fields checked here must be
        // written even when the text does not mention them.
        ParseAuctionDiagram(Bytes(c.text), static_cast<int>(c.text.size()), 0, a);
        EXPECT_EQ(a.option, c.option);
        EXPECT_EQ(a.seat, c.seat);
        EXPECT_EQ(a.stored, c.stored);
        EXPECT_EQ(a.askNext, c.ask);
    }
}

TEST(TextMarkup, LinkTargetRunsToTheComma)
{
    std::string text = "^*Bo12,Board 12^*N";
    char target[8];
    // The result, 6, is the offset of the comma. The target starts after the letter that follows
    // ^*, so B is left out.
    EXPECT_EQ(ReadLinkTarget(Bytes(text), static_cast<int>(text.size()), 0, target, sizeof target), 6);
    EXPECT_STREQ(target, "o12");
    text = "^*Ga-very-long-target";
    ReadLinkTarget(Bytes(text), static_cast<int>(text.size()), 0, target, sizeof target);
    EXPECT_STREQ(target, "a-very-");   // cut to the buffer, never past it
}

TEST(TextMarkup, WritersKeepTheTextWithinItsBuffer)
{
    ClearPanelText();
    AppendPanelBytes("Bid", 3);
    AppendPanelDiagram('!', "1SP", 3);
    AppendPanelEscape('^', 0);
    EXPECT_EQ(g_PanelTextLength, 13);
    // The escape adds three bytes: a backquote, the caret and the value 0. Because of that zero
    // the expected string is built with its length, 13 = 3 + 7 + 3.
    EXPECT_EQ(std::string(g_PanelText, 13), std::string("Bid ^!1SP@`^\0", 13));

    // A one-byte text gets no blank before a diagram.
    ClearPanelText();
    AppendPanelBytes("x", 1);
    AppendPanelDiagram('@', "SA", 2);
    EXPECT_EQ(std::string(g_PanelText, g_PanelTextLength), "x^@SA@");

    // The escapes stop short of the end; plain bytes are cut at the last byte.
    std::string fill(PANEL_ESCAPE_LIMIT, 'a');
    ClearPanelText();
    AppendPanelBytes(fill.data(), static_cast<int>(fill.size()));
    // An escape is refused whole and leaves the length alone, while the plain bytes below are
    // stored as far as they fit, although that call also returns 0.
    EXPECT_EQ(AppendPanelEscape('^', 6), 0);
    EXPECT_EQ(g_PanelTextLength, PANEL_ESCAPE_LIMIT);
    EXPECT_EQ(AppendPanelBytes(fill.data(), 10), 0);
    EXPECT_EQ(g_PanelTextLength, PANEL_TEXT_MAX);
    EXPECT_EQ(g_PanelText[PANEL_TEXT_MAX], 0);
    ClearPanelText();
}

}  // namespace
