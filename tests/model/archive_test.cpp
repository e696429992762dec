// The INDEX/DATA archive: the lookup over damaged and sound indexes, and the packer.

#include "model/archive.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Packs the files and returns just the index. A failed build is reported with the packer's own
// error text, but the calling test goes on.
std::string Index(const std::vector<ArchiveFile>& files)
{
    std::string index, data, error;
    EXPECT_EQ(BuildArchive(files, index, data, error), 1) << error;
    return index;
}

// The size is passed separately because an index holds NUL bytes within it, so its length can't be
// found by looking for one.
int LookUp(const std::string& index, const char* key, int& start, int& end)
{
    return LookUpArchiveIndex(reinterpret_cast<const std::uint8_t*>(index.data()), index.size(), key, start, end);
}

}  // namespace

TEST(Archive, LookUpFindsEntriesAndTheirEnds)
{
    // Each entry ends where the next one starts: 250 bytes, then 250 + 12345 = 12595.
    const std::string index = Index({{"A01.C01", std::string(250, 'a')}, {"pic.bmp", std::string(12345, 'b')}, {"LAST.LIN", "xyz"}});
    struct Case {
        const char* key;
        int found, start, end;
    };
    const Case cases[] = {
        {"A01.C01", 1, 0, 250},
        {"a01.c01", 1, 0, 250},             // any letter case
        {"PIC.BMP", 1, 250, 12595},
        {"last.lin.", 1, 12595, ARCHIVE_LAST_END},   // the last entry runs to the end of DATA
        {"LAST", 0, -1, -1},
        {"", 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Both start at -1, so a failed lookup must leave them untouched to pass.
        int start = -1, end = -1;
        EXPECT_EQ(LookUp(index, c.key, start, end), c.found);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

TEST(Archive, DamagedIndexGivesNoEntryPastTheDamage)
{
    std::string good = Index({{"ONE", "1"}, {"TWO", "22"}});
    struct Case {
        const char* what;
        std::string index;
        const char* key;
        int found;
    };
    std::string badDigit = good;
    // Base-100 digits run from 0 to 99, so 100 is the smallest value that has to be refused.
    badDigit[4 + 1] = static_cast<char>(100);   // ONE's first base-100 byte
    const Case cases[] = {
        {"a name of 16 characters", std::string(16, 'N') + std::string(4, '\0') + good, "TWO", 0},
        {"a digit above 99", badDigit, "ONE", 0},
        {"cut inside the offset", good.substr(0, good.size() - 2), "TWO", 0},
        {"cut before the next entry's offset", good.substr(0, good.size() - 1), "ONE", 1},
        {"no NUL at the end", std::string("ONEONEONE"), "ONEONEONE", 0},
        {"empty", std::string(), "ONE", 0},
    };
    for (const Case& c : cases) {
        // Damage at the end of the index costs only the entry it touches: with the last byte gone,
        // ONE is still found.
        SCOPED_TRACE(c.what);
        int start = -1, end = -1;
        EXPECT_EQ(LookUp(c.index, c.key, start, end), c.found);
    }
}

TEST(Archive, PackerRefusesNamesAndDataItCannotIndex)
{
    std::string index, data, error;
    // This name is exactly 16 characters long, the shortest length refused for being too long.
    EXPECT_EQ(BuildArchive({{"SIXTEEN.CHARS.XX", "x"}}, index, data, error), -1);
    EXPECT_EQ(BuildArchive({{"", "x"}}, index, data, error), -1);
    EXPECT_EQ(BuildArchive({{"BIG", std::string(ARCHIVE_DATA_MAX + 1, 'x')}}, index, data, error), -1);
    // The limit is inclusive: exactly ARCHIVE_DATA_MAX bytes are packed, while one byte more was
    // refused above.
    ASSERT_EQ(BuildArchive({{"A", std::string(ARCHIVE_DATA_MAX, 'x')}}, index, data, error), 1);
    EXPECT_EQ(data.size(), static_cast<std::size_t>(ARCHIVE_DATA_MAX));
}
