/*
 * Checks how LIN text is cut into pairs of a two-character tag and a value, and the small lookups
 * that go with it. ReadLinPair takes a position and an end, and fills a LinPair with the tag
 * number, the place of the value and the position to go on from, so a caller walks the text by
 * feeding next back in. The value stays in the text until CopyLinTagValue puts it into
 * g_LinTagValue. Tag numbers are indexes into g_LinTagTable, which is why WriteLinTagTable comes
 * first in the tests that look names up or read pairs.
 */
#include "lessons/lin_format.h"
#include "model/deal_model.h"
#include "lessons/lessons_state.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The tags and values a text reads as, as "NAME=value" entries; "?" marks a name that is no
// tag, after which nothing is read.
std::vector<std::string> ReadAll(const std::string& text)
{
    std::vector<std::string> out;
    LinPair pair;
    int pos = 0;
    for (;;) {
        // The result has three outcomes: positive for a pair, 0 at the end of the text, negative
        // for a name that is no tag.
        int r = ReadLinPair(text.data(), pos, static_cast<int>(text.size()), pair);
        if (r == 0)
            break;
        if (r < 0) {
            out.push_back("?");
            break;
        }
        // The name is taken from the table and not from the text, so pg, PG and Pg all come out as
        // PG.
        std::string name(g_LinTagTable[pair.tag], 2);
        out.push_back(name + "=" + text.substr(static_cast<std::size_t>(pair.valueStart),
                                               static_cast<std::size_t>(pair.valueLength)));
        pos = pair.next;
    }
    return out;
}

}  // namespace

TEST(LinFormat, TableHoldsTheNamesInOrder)
{
    WriteLinTagTable();
    struct Row { int tag; const char* name; } rows[] = {
        {TAG_NT, "NT"}, {TAG_PG, "PG"}, {TAG_AQ, "AQ"}, {TAG_LF, "LF"}, {TAG_LB, "LB"},
        {TAG_PA, "PA"}, {TAG_3D, "3D"}, {TAG_QX, "QX"}, {TAG_P1, "P1"}, {TAG_NL, "NL"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_STREQ(g_LinTagTable[r.tag], r.name);
        EXPECT_EQ(LookUpLinTag(r.name[0], r.name[1]), r.tag);
        // tolower is defined for unsigned char values and EOF, so the character is cast before the
        // call.
        char lower0 = static_cast<char>(std::tolower(static_cast<unsigned char>(r.name[0])));
        char lower1 = static_cast<char>(std::tolower(static_cast<unsigned char>(r.name[1])));
        EXPECT_EQ(LookUpLinTag(lower0, lower1), r.tag);
    }
    EXPECT_EQ(LookUpLinTag('z', 'z'), LIN_TAG_NONE);
    // Every name appears once, so the first match is the only match.
    for (int i = 0; i < LIN_TAG_COUNT; i++)
        EXPECT_EQ(LookUpLinTag(g_LinTagTable[i][0], g_LinTagTable[i][1]), i) << g_LinTagTable[i];
}

TEST(LinFormat, NamesAndValuesAreCutAsTheReaderRules)
{
    WriteLinTagTable();
    // The text is a std::string so that the last row can hold a NUL, with its length of 11 given
    // outright. In the row with the byte above 127 the literal is split, because the a of "at"
    // would otherwise be read as another hex digit of the escape.
    struct Row { const char* what; std::string text; std::vector<std::string> expected; } rows[] = {
        {"plain pairs", "pg||nt|Hello|", {"PG=", "NT=Hello"}},
        {"a blank before a name makes it unknown", "pg|| nt|Hello|", {"PG=", "?"}},
        {"line breaks between pairs are skipped", "at|A|\r\n\tat|B|", {"AT=A", "AT=B"}},
        {"either case", "PG|x|pg|y|Pg|z|", {"PG=x", "PG=y", "PG=z"}},
        {"three letters are no tag", "pgx|y|at|A|", {"?"}},
        {"a value without its closing bar runs to the end", "at|no end", {"AT=no end"}},
        {"five letters and their bar are dropped", "abcde|at|A|", {"AT=A"}},
        {"four letters end the reading", "abcd|at|A|", {"?"}},
        {"a byte above 127 resets the name", "a\xe9" "at|A|", {"AT=A"}},
        {"an empty name is unknown", "||", {"?"}},
        {"a NUL ends the text", std::string("at|A|\0at|B|", 11), {"AT=A"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(ReadAll(r.text), r.expected);
    }
}

TEST(LinFormat, OverlongValueKeepsItsStartAndSkipsTheRest)
{
    WriteLinTagTable();
    std::string text = "at|" + std::string(LIN_VALUE_MAX + 500, 'x') + "pg|" + "mb|1N|";
    // The 12,000 first characters are the value; what follows up to the bar ("pg") is
    // skipped, never read as tags.
    LinPair pair;
    ASSERT_EQ(ReadLinPair(text.data(), 0, static_cast<int>(text.size()), pair), 1);
    EXPECT_EQ(pair.tag, TAG_AT);
    EXPECT_EQ(pair.valueLength, LIN_VALUE_MAX);
    // The copy has to end with a NUL after the full 12,000 characters, as the strlen below
    // measures it.
    CopyLinTagValue(text.data(), pair);
    EXPECT_EQ(std::strlen(g_LinTagValue), static_cast<std::size_t>(LIN_VALUE_MAX));
    // Going on from next passes over the 500 surplus characters, "pg" and the bar, and lands on
    // mb.
    ASSERT_EQ(ReadLinPair(text.data(), pair.next, static_cast<int>(text.size()), pair), 1);
    EXPECT_EQ(pair.tag, TAG_MB);
}

TEST(LinFormat, ReaderStopsAtTheEndItIsGiven)
{
    WriteLinTagTable();
    const char text[] = "at|AB|pg||";
    LinPair pair;
    // The page ends inside the value: the value stops there, nothing past it is read.
    ASSERT_EQ(ReadLinPair(text, 0, 4, pair), 1);
    EXPECT_EQ(pair.valueLength, 1);
    EXPECT_EQ(pair.next, 4);
    EXPECT_EQ(ReadLinPair(text, 4, 4, pair), 0);
}

TEST(LinFormat, StopTags)
{
    // A counted stop tag is also a stop tag, but not the reverse: LF stops without being counted.
    struct Row { int tag; bool stop, counted; } rows[] = {
        {TAG_PG, true, true}, {TAG_AQ, true, true}, {TAG_LB, true, true}, {TAG_PA, true, true},
        {TAG_LF, true, false}, {TAG_NT, false, false}, {TAG_NE, false, false}, {TAG_LM, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tag);
        EXPECT_EQ(IsStopTag(r.tag), r.stop);
        EXPECT_EQ(IsCountedStopTag(r.tag), r.counted);
    }
}

TEST(LinFormat, BoardMarksAndNumbers)
{
    // The three marks are qx, QX and Qx. The name qxx is too long to be one, and in q|x| a bar
    // parts the two letters.
    const std::string text = "qx|o1|pg||QX|c1|Qx|o2|qxx|q|x|";
    EXPECT_EQ(CountBoardMarks(text.data(), static_cast<int>(text.size())), 3);
    // Reading a number stops at the first character that does not belong to it, here the comma,
    // and an empty value gives 0.
    EXPECT_EQ(LinValueNumber("12,First"), 12);
    EXPECT_EQ(LinValueNumber("-3"), -3);
    EXPECT_EQ(LinValueNumber(""), 0);
    EXPECT_GT(LinValueNumber("99999999999999999999"), 0);   // saturates, never wraps
    // Seats and suits count from 1, so West is 2 and clubs are 4. A rank that does not exist can
    // be 0, but for strains 0 already means notrump, so an unknown letter has to give -1.
    EXPECT_EQ(SeatOfLetter('w'), 2);
    EXPECT_EQ(SuitOfLetter('c'), 4);
    EXPECT_EQ(RankOfLetter('t'), 10);
    EXPECT_EQ(RankOfLetter('1'), 0);
    EXPECT_EQ(StrainOfLetter('n'), 0);
    EXPECT_EQ(StrainOfLetter('x'), -1);
}
