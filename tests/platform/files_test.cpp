// Files: the resolver that keeps every name inside the working folder, whole-file reads with a
// limit, and writes that replace a file only when they completed.

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& p, const std::string& content = "x")
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

class Files : public testing::Test {
protected:
    void SetUp() override
    {
        root = plat::test::MakeTempFolder();
        plat::test::UseWorkingFolder(root.string());
        root = fs::canonical(root);
        Touch(root / "books" / "book.lin");
        Touch(root / "HTYPES");
        Touch(root / "LASTFILE", "old");
        Touch(root / "profiles" / "ncolor");
        Touch(root / "decks" / "Deck2EN.bmp");
        Touch(root / "decks" / "DECK2en.bmp");
        Touch(root / "notafolder");
        Touch(root / "polski" / "\xc5\x82\xc3\xb3\x64\xc5\xba.lin");   // "łódź.lin" in UTF-8
        fs::create_directories(root.parent_path() / (root.filename().string() + "-outside"));
        Touch(root.parent_path() / (root.filename().string() + "-outside") / "secret");
        fs::create_symlink(root.parent_path() / (root.filename().string() + "-outside"), root / "link");
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(root.parent_path() / (root.filename().string() + "-outside"), ec);
    }
    fs::path root;
};

TEST_F(Files, ResolverFindsNamesInsideTheWorkingFolderOnly)
{
    struct Row { const char* name; plat::Intent intent; const char* expect; };   // expect null: refused
    const Row rows[] = {
        {"BOOKS\\BOOK.LIN", plat::Intent::Read, "books/book.lin"},
        {"books/book.lin", plat::Intent::Read, "books/book.lin"},
        {".\\books\\\\book.lin", plat::Intent::Read, "books/book.lin"},
        {"HTYPES.", plat::Intent::Read, "HTYPES"},
        {"htypes", plat::Intent::Read, "HTYPES"},
        {"profiles\\ncolor", plat::Intent::Read, "profiles/ncolor"},
        {"profiles\ncolor", plat::Intent::Read, nullptr},     // a newline where a backslash was meant
        {"decks\\deck2en.bmp", plat::Intent::Read, "decks/DECK2en.bmp"},   // first in sorted order
        {"..\\..\\x", plat::Intent::Read, nullptr},
        {"books\\..\\HTYPES", plat::Intent::Read, nullptr},
        {"C:\\x", plat::Intent::Read, nullptr},
        {"\\HTYPES", plat::Intent::Read, nullptr},
        {"/etc/passwd", plat::Intent::Read, nullptr},
        {"", plat::Intent::Read, nullptr},
        {"link\\secret", plat::Intent::Read, nullptr},          // a symlink out
        {"missing", plat::Intent::Read, nullptr},
        {"notafolder\\x", plat::Intent::Create, nullptr},
        {"lastfile", plat::Intent::Create, "LASTFILE"},         // a case variant is reused
        {"NewFile.txt", plat::Intent::Create, "NewFile.txt"},   // a new file as written
        {"nofolder\\new.txt", plat::Intent::Create, nullptr},
        {"books", plat::Intent::Read, nullptr},                 // a folder is no file
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto got = plat::Resolve(r.name, r.intent);
        if (!r.expect) {
            EXPECT_FALSE(got.has_value()) << got.value_or("").string();
            continue;
        }
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, root / r.expect);
    }
}

TEST_F(Files, NamesAreBytesOfTheInterfaceCodePage)
{
    plat::SetCodePage(plat::CodePage::Cp1250);
    auto got = plat::Resolve("POLSKI\\\xa3\xd3\x44\x8f.LIN", plat::Intent::Read);   // "ŁÓDŹ.LIN" in cp1250
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->filename().string(), "\xc5\x82\xc3\xb3\x64\xc5\xba.lin");
}

TEST_F(Files, ReadsByteByByteLineByLineAndWhole)
{
    Touch(root / "data.txt", "ab\ncdef\n");
    plat::File f;
    ASSERT_TRUE(plat::OpenRead(f, "DATA.TXT"));
    EXPECT_EQ(plat::GetByte(f), 'a');
    char line[4];
    ASSERT_TRUE(plat::ReadLine(f, line, sizeof line));
    EXPECT_STREQ(line, "b\n");
    ASSERT_TRUE(plat::ReadLine(f, line, sizeof line));
    EXPECT_STREQ(line, "cde") << "a long line is cut at the buffer, never past it";
    ASSERT_TRUE(plat::Seek(f, 7));
    EXPECT_EQ(plat::GetByte(f), '\n');
    EXPECT_EQ(plat::GetByte(f), -1);
    EXPECT_FALSE(plat::ReadLine(f, line, sizeof line));
    EXPECT_TRUE(plat::Close(f));
    EXPECT_EQ(plat::GetByte(f), -1) << "a closed file reads nothing";
    EXPECT_EQ(plat::ReadWhole("data.txt", 8)->size(), 8u);
    EXPECT_FALSE(plat::ReadWhole("data.txt", 7).has_value()) << "larger than the limit";
    EXPECT_FALSE(plat::ReadWhole("..\\data.txt", 100).has_value());
}

TEST_F(Files, AWriteReplacesTheFileOnlyWhenItCompletes)
{
    plat::File f;
    ASSERT_TRUE(plat::OpenWrite(f, "lastfile"));
    ASSERT_TRUE(plat::WriteText(f, "new contents"));
    EXPECT_EQ(Slurp(root / "LASTFILE"), "old") << "nothing changes before the commit";
    EXPECT_TRUE(fs::exists(root / "LASTFILE.~tmp"));
    ASSERT_TRUE(plat::Close(f));
    EXPECT_EQ(Slurp(root / "LASTFILE"), "new contents");
    EXPECT_FALSE(fs::exists(root / "LASTFILE.~tmp"));
    // A write abandoned half-way (a crash or a discard) leaves the old file whole.
    ASSERT_TRUE(plat::OpenWrite(f, "LASTFILE"));
    plat::WriteText(f, "half");
    plat::Discard(f);
    EXPECT_EQ(Slurp(root / "LASTFILE"), "new contents");
    EXPECT_FALSE(fs::exists(root / "LASTFILE.~tmp"));
    EXPECT_TRUE(plat::WriteWhole("NewFile.txt", "made"));
    EXPECT_EQ(Slurp(root / "NewFile.txt"), "made");
}

TEST_F(Files, AFailedWriteLeavesTheOldFileWhole)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full to fail the disk";
    plat::File f;
    ASSERT_TRUE(plat::OpenWrite(f, "LASTFILE"));
    // The disk fills up under the temporary file: every later flush fails.
    std::fclose(f.handle);
    f.handle = std::fopen("/dev/full", "wb");
    ASSERT_NE(f.handle, nullptr);
    plat::WriteText(f, std::string(100000, 'x'));
    EXPECT_FALSE(plat::Close(f));
    EXPECT_EQ(Slurp(root / "LASTFILE"), "old");
    EXPECT_FALSE(fs::exists(root / "LASTFILE.~tmp"));
}

TEST_F(Files, AppendIsTheUsersOwnPath)
{
    plat::File f;
    std::string log = (root / "trace.log").string();
    ASSERT_TRUE(plat::OpenAppend(f, log));
    plat::WriteText(f, "one\n");
    plat::Close(f);
    ASSERT_TRUE(plat::OpenAppend(f, log));
    plat::WriteText(f, "two\n");
    plat::Close(f);
    EXPECT_EQ(Slurp(log), "one\ntwo\n");
}
