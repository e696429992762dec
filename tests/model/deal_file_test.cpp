// The binary deal file: the header skipped to its end mark, 52 owners from the ace down.

#include "model/deal_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A sound file: header "xyz", the end mark, two bytes, owners dealt round from South, three bytes.
std::string DealFile()
{
    std::string f(1, static_cast<char>(DEAL_FILE_MARK));
    f += "xyz";
    f += static_cast<char>(DEAL_FILE_HEADER_END);
    f += "..";
    for (int i = 0; i < 52; ++i)
        f += static_cast<char>(1 + i % 4);
    return f + "end";
}

int Parse(const std::string& f, int (&owners)[5][15])
{
    return ParseBinaryDeal(reinterpret_cast<const std::uint8_t*>(f.data()), f.size(), owners);
}

}  // namespace

TEST(DealFile, OwnersRunFromTheAceDownSuitBySuit)
{
    int owners[5][15] = {};
    ASSERT_EQ(Parse(DealFile(), owners), 1);
    EXPECT_EQ(owners[1][14], 1);   // first owner: the spade ace
    EXPECT_EQ(owners[1][13], 2);
    EXPECT_EQ(owners[2][14], 2);   // the 14th owner: the heart ace
    EXPECT_EQ(owners[4][2], 4);    // the last: the club two
}

TEST(DealFile, DamagedFilesAreRefused)
{
    struct Case {
        const char* what;
        std::string file;
    };
    std::string noMark = DealFile();
    noMark[4] = 'x';                               // the header never ends
    std::string badOwner = DealFile();
    badOwner[8] = 5;
    std::string noOwner = DealFile();
    noOwner[20] = 0;
    const Case cases[] = {
        {"no end mark", noMark},
        {"owner 5", badOwner},
        {"owner 0", noOwner},
        {"cut inside the owners", DealFile().substr(0, 40)},
        {"not a deal file", "A" + DealFile().substr(1)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int owners[5][15] = {};
        owners[1][14] = 9;
        EXPECT_EQ(Parse(c.file, owners), -1);
        EXPECT_EQ(owners[1][14], 9);  // nothing written
    }
}
