/*
 * Checks the text lookup in two steps: first Xlate, which takes no table from its caller, then
 * XlateLookup on a primary and a fall-back table built here through XlateAddLine. A lookup tries
 * the primary, then the fall-back, and copies text only on success, so failing cases also check
 * that the buffer kept its old contents.
 */
#include "model/translations.h"

#include "shell/shell_state.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Translations, ProgramTablesFindNothingAndLeaveTheBuffer)
{
    char empty[64] = "";
    EXPECT_EQ(Xlate("AE053", empty, sizeof empty), XLATE_NOT_FOUND);
    EXPECT_STREQ(empty, "");
    char held[64] = "kept";
    // A size of 0 still gives XLATE_NOT_FOUND here, whereas XlateLookup below answers
    // XLATE_NO_BUFFER to a limit of 0.
    EXPECT_EQ(Xlate("AE053", held, 0), XLATE_NOT_FOUND);
    EXPECT_STREQ(held, "kept");
}

TEST(Translations, LookupResults)
{
    static XlateTable primary;
    static XlateTable fallback;
    // The tables are static and outlive the test, so they are emptied again in case it runs twice
    // in one process.
    primary = XlateTable{};
    fallback = XlateTable{};
    ASSERT_EQ(XlateAddLine(primary, "AB001\tFirst"), 1);
    // A duplicate key is accepted and counted as added; the first row below shows that lookups
    // still give the earlier line.
    ASSERT_EQ(XlateAddLine(primary, "AB001\tShadowed"), 1);
    ASSERT_EQ(XlateAddLine(primary, "AB003\tA rather long text"), 1);
    ASSERT_EQ(XlateAddLine(fallback, "AB002\tFall-back"), 1);
    ASSERT_EQ(XlateAddLine(fallback, "AB003\tShort"), 1);
    ASSERT_EQ(XlateAddLine(fallback, "AB004\tEnglish only, also long"), 1);
    // A line needs a five-character key followed by a tab: here the tab comes after four
    // characters, and in the next line a space stands in its place.
    EXPECT_EQ(XlateAddLine(primary, "AB05\tno key"), 0);
    EXPECT_EQ(XlateAddLine(primary, "AB005 no tab"), 0);

    // The limit counts the terminating zero: "First" has 5 characters, so limit 5 is too long and
    // 6 fits. For AB003 at limit 10, the 18 characters in the primary don't fit, so the 5 of
    // "Short" are used.
    struct Row { const char* what; const XlateTable* p; const XlateTable* f; const char* key; int limit;
                 int result; const char* text; } rows[] = {
        {"first line of the primary wins", &primary, &fallback, "AB001", 20, XLATE_FOUND_PRIMARY, "First"},
        {"missing from the primary", &primary, &fallback, "AB002", 20, XLATE_FOUND_FALLBACK, "Fall-back"},
        {"too long in the primary, fits the fall-back", &primary, &fallback, "AB003", 10, XLATE_FOUND_FALLBACK,
         "Short"},
        {"too long everywhere", &primary, &fallback, "AB004", 10, XLATE_TOO_LONG, "untouched"},
        {"text must be shorter than the limit", &primary, nullptr, "AB001", 5, XLATE_TOO_LONG, "untouched"},
        {"just shorter", &primary, nullptr, "AB001", 6, XLATE_FOUND_PRIMARY, "First"},
        {"nowhere", &primary, &fallback, "ZZ999", 20, XLATE_NOT_FOUND, "untouched"},
        {"no table", nullptr, nullptr, "AB001", 20, XLATE_NO_TABLE, "untouched"},
        {"four-character key", &primary, &fallback, "AB00", 20, XLATE_BAD_KEY, "untouched"},
        {"six-character key", &primary, &fallback, "AB0011", 20, XLATE_BAD_KEY, "untouched"},
        {"no key", &primary, &fallback, nullptr, 20, XLATE_BAD_KEY, "untouched"},
        {"limit below 1", &primary, &fallback, "AB001", 0, XLATE_NO_BUFFER, "untouched"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        char buffer[32] = "untouched";
        EXPECT_EQ(XlateLookup(r.p, r.f, r.key, buffer, r.limit), r.result);
        EXPECT_STREQ(buffer, r.text);
    }
    // The rows above always pass a real buffer, so the null one is checked apart.
    EXPECT_EQ(XlateLookup(&primary, &fallback, "AB001", nullptr, 20), XLATE_NO_BUFFER);
}

TEST(Translations, FullTableRefusesMoreLines)
{
    static XlateTable table;
    table = XlateTable{};
    // Setting the count directly makes the table full without adding real lines; the refused line
    // must not move it.
    table.count = XLATE_MAX_LINES;
    EXPECT_EQ(XlateAddLine(table, "AB001\tOne too many"), 0);
    EXPECT_EQ(table.count, XLATE_MAX_LINES);
}

}  // namespace
