// The lesson-text markup: the parsers of inline diagrams and link targets, and the writers'
// canonical forms. Every reader here stops at the length it is given; every writer keeps
// g_PanelText within its buffer.

#include "model/text_markup.h"

#include "model/model_state.h"

#include "platform/codepage.h"
#include "platform/sound.h"

#include <cstring>

// Reads and writes text with embedded marks, held in one shared buffer with an explicit length.
// The diagram parsers clear their output, skip the two opening bytes, read an option and go byte
// by byte to the closing mark, returning where the caller continues. Hand cards pass through one
// function that holds the 13-card limit. The writers build on one append routine that guards the
// buffer and updates the length.
char g_PanelText[PANEL_TEXT_SIZE];
int g_PanelTextLength = 0;

bool IsLinkKind(int letter)
{
    return letter == LINK_GLOSSARY || letter == LINK_DEAL || letter == LINK_MOVIE || letter == LINK_WEB;
}

bool LinkHasTarget(int letter)
{
    return letter == LINK_DEAL || letter == LINK_MOVIE;
}

int SuitCardsInInlineHand(const InlineHand& hand, int suit)
{
    if (suit < 1 || suit > 4)
        return 0;
    int n = hand.smalls[suit];
    for (int rank = 2; rank <= 14; ++rank)
        if (hand.ranks[suit] & (1u << rank))
            ++n;
    return n;
}

int CardsInInlineHand(const InlineHand& hand)
{
    int n = 0;
    for (int suit = 1; suit <= 4; ++suit)
        n += SuitCardsInInlineHand(hand, suit);
    return n;
}

// Rank of a card letter, whatever the interface language; 0 for no rank, 1 for a small card.
static int RankOfDiagramLetter(unsigned char c)
{
    switch (c) {
    case 'A': return 14;
    case 'K': return 13;
    case 'Q': return 12;
    case 'J': return 11;
    case 'T': return 10;
    case 'X': return 1;
    // A ten is written T; the digits 1 and 0 give no rank, so the text 10 adds no card.
    default: return (c >= '2' && c <= '9') ? c - '0' : 0;
    }
}

static void AddCard(InlineHand& hand, int suit, int rank)
{
    // Counted before the card is added, so a thirteenth card goes in and a fourteenth does not. A
    // repeated rank sets the same bit again and uses no second place.
    bool full = CardsInInlineHand(hand) >= HAND_CARDS;
    if (rank == 1) {
        if (!full)
            ++hand.smalls[suit];
        return;
    }
    if (!full)
        hand.ranks[suit] |= static_cast<std::uint16_t>(1u << rank);
}

// The fourth hand of a deal whose first three hands are full: its own cards and every card
// the others do not list, as far as 13 cards go.
static void CompleteFourthHand(InlineHands& out)
{
    InlineHand& fourth = out.hands[3];
    for (int suit = 1; suit <= 4; ++suit) {
        std::uint16_t listed = out.hands[0].ranks[suit] | out.hands[1].ranks[suit] | out.hands[2].ranks[suit];
        // Small cards leave no bit in listed, so there can be more unlisted ranks than places. If
        // three hands list 37 different ranks and two small cards, 15 remain, and an empty fourth
        // hand takes the first 13 from the ace of spades down.
        for (int rank = 14; rank >= 2; --rank)
            if (!(listed & (1u << rank)))
                AddCard(fourth, suit, rank);
    }
    out.completed = true;
}

int ParseHandDiagram(const unsigned char* text, int len, int start, InlineHands& out)
{
    out = InlineHands{};
    int pos = start + 2;
    if (pos < len) {
        unsigned char c = plat::AsciiUpper(text[pos]);
        if (c == HAND_OPTION_PICTURES || c == HAND_OPTION_DOUBLE || c == HAND_OPTION_BY_SETTING) {
            out.option = c;
            ++pos;
        }
    }
    int hand = 0;
    // A suit holds until the next suit letter, even across a comma; before the first letter it is
    // spades.
    int suit = 1;
    for (; pos < len && text[pos] != MARK_AT; ++pos) {
        unsigned char c = plat::AsciiUpper(text[pos]);
        if (c == ',') {
            ++hand;
            continue;
        }
        if (int s = SuitOfLetter(c)) {
            suit = s;
            continue;
        }
        int rank = RankOfDiagramLetter(c);
        // Commas past the fourth hand still advance hand; this check keeps their cards out of the
        // array while the scan runs on.
        if (rank && hand < INLINE_HAND_MAX)
            AddCard(out.hands[hand], suit, rank);
    }
    // Hands are counted by commas, not cards: two commas give three hands, raised to four so that
    // the last can be completed.
    out.count = hand + 1 < INLINE_HAND_MAX ? hand + 1 : INLINE_HAND_MAX;
    if (out.count == 3)
        out.count = 4;
    if (out.count == 4 && CardsInInlineHand(out.hands[0]) == HAND_CARDS &&
        CardsInInlineHand(out.hands[1]) == HAND_CARDS && CardsInInlineHand(out.hands[2]) == HAND_CARDS)
        CompleteFourthHand(out);
    return pos < len ? pos + 1 : len;
}

int ParseAuctionDiagram(const unsigned char* text, int len, int start, AuctionDiagram& out)
{
    out = AuctionDiagram{};
    int pos = start + 2;
    if (pos < len) {
        unsigned char c = plat::AsciiUpper(text[pos]);
        if (int seat = SeatOfLetter(c)) {
            out.option = c;
            out.seat = seat;
            ++pos;
        } else if (c == AUCTION_OPTION_OPENER) {
            out.option = c;
            ++pos;
        }
    }
    if (pos < len && text[pos] == MARK_AT) {
        out.stored = true;
        return pos + 1;
    }
    if (pos + 1 < len && text[pos] == '>' && text[pos + 1] == MARK_AT) {
        out.stored = true;
        out.askNext = true;
        return pos + 2;
    }
    bool alert = false;
    for (; pos < len && text[pos] != MARK_AT; ++pos) {
        unsigned char c = plat::AsciiUpper(text[pos]);
        if (c == '!') {
            alert = true;
            continue;
        }
        AuctionDiagramCell cell;
        switch (c) {
        case 'P': cell.kind = 'P'; break;
        case 'D':
        case 'X': cell.kind = 'D'; break;
        case 'R': cell.kind = 'R'; break;
        case '?': cell.kind = '?'; break;
        default:
            // A bid uses two bytes. A digit with no strain letter after it leaves an empty cell,
            // as any unknown byte does, and the next byte is read on its own.
            if (c >= '1' && c <= '7' && pos + 1 < len && StrainOfLetter(plat::AsciiUpper(text[pos + 1])) >= 0) {
                cell.kind = 'B';
                cell.level = c - '0';
                cell.strain = StrainOfLetter(plat::AsciiUpper(text[pos + 1]));
                ++pos;
            }
            break;
        }
        // An alert mark applies to the next cell only: !DP gives an alerted double and a plain
        // pass. An empty cell uses it up.
        cell.alert = alert && cell.kind != 0;
        alert = false;
        if (out.cellCount < AUCTION_DIAGRAM_CELLS)
            out.cells[out.cellCount++] = cell;
    }
    return pos < len ? pos + 1 : len;
}

int ReadLinkTarget(const unsigned char* text, int len, int caret, char* out, int size)
{
    int pos = caret + 3;
    int n = 0;
    // The scan goes on to the comma even when out is full, so the returned offset does not depend
    // on size. With size 4, three bytes and the NUL are kept.
    for (; pos < len && text[pos] != ','; ++pos)
        if (n < size - 1)
            out[n++] = static_cast<char>(text[pos]);
    if (size > 0)
        out[n] = 0;
    return pos < len ? pos : len;
}

void ClearPanelText()
{
    g_PanelTextLength = 0;
    g_PanelText[0] = 0;
}

int AppendPanelBytes(const char* bytes, int n)
{
    int room = PANEL_TEXT_MAX - g_PanelTextLength;
    // PANEL_TEXT_MAX is one below the buffer size, which leaves a byte for the NUL. With room for
    // 10 and n of 12, ten bytes are written, then it beeps and returns 0.
    int take = n < room ? n : room;
    if (take > 0) {
        std::memcpy(g_PanelText + g_PanelTextLength, bytes, static_cast<std::size_t>(take));
        g_PanelTextLength += take;
        g_PanelText[g_PanelTextLength] = 0;
    }
    if (take < n) {
        plat::Beep();
        return 0;
    }
    return 1;
}

int AppendPanelEscape(unsigned char marker, unsigned char code)
{
    if (g_PanelTextLength >= PANEL_ESCAPE_LIMIT)
        return 0;
    // The length is passed as 3 because code may be 0, which would end a C string early.
    const char bytes[3] = {static_cast<char>(MARK_BREAK), static_cast<char>(marker), static_cast<char>(code)};
    return AppendPanelBytes(bytes, 3);
}

int AppendPanelDiagram(unsigned char kind, const char* value, int n)
{
    // The steps stop at the first that does not fit; bytes already appended stay in the text.
    if (g_PanelTextLength > 1 && g_PanelText[g_PanelTextLength - 1] != ' ' && !AppendPanelBytes(" ", 1))
        return 0;
    const char open[2] = {static_cast<char>(MARK_CARET), static_cast<char>(kind)};
    if (!AppendPanelBytes(open, 2) || !AppendPanelBytes(value, n))
        return 0;
    return AppendPanelBytes("@", 1);
}
