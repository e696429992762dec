// Files: the resolver that keeps every name inside the working folder, whole-file reads with a
// limit, reads that refuse special files at once, and writes that replace a file only when they
// completed, through a temporary file nobody can plant or share, keeping the file's mode.

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The temporary files of writes in a folder.
std::vector<fs::path> Temps(const fs::path& folder)
{
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().ends_with(".~tmp"))
            out.push_back(e.path());
    return out;
}

unsigned ModeOf(const fs::path& p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

// Runs fn in a child process and gives its exit code, or -1 when it has not returned within
// the time (the child is then killed): a call that blocks fails the test instead of hanging it.
int ExitCodeWithin(std::chrono::milliseconds limit, const std::function<int()>& fn)
{
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(fn());
    auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    EXPECT_EQ(Temps(root).size(), 1u);
    ASSERT_TRUE(plat::Close(f));
    EXPECT_EQ(Slurp(root / "LASTFILE"), "new contents");
    EXPECT_TRUE(Temps(root).empty());
    // A write abandoned half-way (a crash or a discard) leaves the old file whole.
    ASSERT_TRUE(plat::OpenWrite(f, "LASTFILE"));
    plat::WriteText(f, "half");
    plat::Discard(f);
    EXPECT_EQ(Slurp(root / "LASTFILE"), "new contents");
    EXPECT_TRUE(Temps(root).empty());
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
    EXPECT_TRUE(Temps(root).empty());
    // The tests' full disk fails every commit the same way.
    plat::test::FailWrites(true);
    EXPECT_FALSE(plat::WriteWhole("LASTFILE", "new"));
    EXPECT_EQ(Slurp(root / "LASTFILE"), "old");
    EXPECT_TRUE(Temps(root).empty());
}

TEST_F(Files, APlantedTemporaryNameIsNeverFollowed)
{
    // Links planted where a write's temporary file might go, to a file outside the working
    // folder and to a name outside that does not exist yet.
    fs::path outside = root.parent_path() / (root.filename().string() + "-outside");
    fs::create_symlink(outside / "secret", root / "LASTFILE.~tmp");
    fs::create_symlink(outside / "made", root / "profiles" / "nprofile.HVQ.~tmp");
    Touch(root / "profiles" / "nprofile.HVQ", "old");

    plat::File f;
    ASSERT_TRUE(plat::OpenWrite(f, "lastfile"));
    plat::WriteText(f, "record");
    // The write's own temporary file is a new regular file beside the target.
    fs::path temp = f.temp;
    EXPECT_EQ(temp.parent_path(), root);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(temp))) << temp;
    EXPECT_NE(temp.filename(), "LASTFILE.~tmp");
    ASSERT_TRUE(plat::Close(f));
    ASSERT_TRUE(plat::WriteWhole("profiles\\nprofile.HVQ", "profile"));

    EXPECT_EQ(Slurp(outside / "secret"), "x") << "the file outside is untouched";
    EXPECT_FALSE(fs::exists(outside / "made")) << "nothing is created outside";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root / "LASTFILE")));
    EXPECT_EQ(Slurp(root / "LASTFILE"), "record");
    EXPECT_EQ(Slurp(root / "profiles" / "nprofile.HVQ"), "profile");
    EXPECT_TRUE(fs::is_symlink(root / "LASTFILE.~tmp")) << "the planted link stays where it was";
}

TEST_F(Files, TwoWritersLeaveAWholeFile)
{
    // Two saves that overlap: the second opens before the first commits.
    const std::string first(70000, 'a'), second = "second, shorter";
    plat::File a, b;
    ASSERT_TRUE(plat::OpenWrite(a, "LASTFILE"));
    ASSERT_TRUE(plat::OpenWrite(b, "LASTFILE"));
    EXPECT_NE(a.temp, b.temp);
    plat::WriteText(a, first);
    plat::WriteText(b, second);
    ASSERT_TRUE(plat::Close(a));
    EXPECT_EQ(Slurp(root / "LASTFILE"), first);
    ASSERT_TRUE(plat::Close(b));
    EXPECT_EQ(Slurp(root / "LASTFILE"), second) << "the last whole file wins";

    // Two programs saving over and over while a third reads: every read sees one whole file.
    const std::string one(50000, '1'), two(20000, '2');
    std::atomic<bool> stop = false;
    std::atomic<int> torn = 0;
    std::thread reader([&] {
        while (!stop) {
            std::string now = Slurp(root / "LASTFILE");
            if (now != one && now != two && now != second)
                ++torn;
        }
    });
    auto writer = [](const std::string* text) {
        for (int i = 0; i < 150; ++i)
            plat::WriteWhole("LASTFILE", *text);
    };
    std::thread w1(writer, &one), w2(writer, &two);
    w1.join();
    w2.join();
    stop = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    std::string last = Slurp(root / "LASTFILE");
    EXPECT_TRUE(last == one || last == two);
    EXPECT_TRUE(Temps(root).empty());
}

TEST_F(Files, SpecialFilesAreRefusedAtOnce)
{
    // Nobody ever writes into these FIFOs: opening one to read or append would wait for ever.
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((root / "books" / "BOOK2.LIN").c_str(), 0600), 0);
    std::string log = (root / "pipe").string();
    int code = ExitCodeWithin(std::chrono::seconds(5), [&] {
        plat::File f;
        int refused = 0;
        refused |= !plat::OpenRead(f, "PIPE") << 0;
        refused |= !plat::ReadWhole("pipe", 100).has_value() << 1;
        refused |= !plat::OpenRead(f, "books\\book2.lin") << 2;
        refused |= !plat::OpenAppend(f, log) << 3;
        refused |= !plat::OpenWrite(f, "pipe") << 4;
        refused |= !plat::Exists("pipe") << 5;
        return refused;
    });
    ASSERT_NE(code, -1) << "a call blocked on the FIFO";
    EXPECT_EQ(code, 0x3F) << "each bit is one refusal";
    EXPECT_TRUE(fs::is_fifo(root / "pipe")) << "nothing replaced the FIFO";
}

TEST_F(Files, AWriteKeepsTheFilesMode)
{
    for (unsigned mode : {0600u, 0640u, 0664u}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod((root / "LASTFILE").c_str(), mode), 0);
        ASSERT_TRUE(plat::WriteWhole("LASTFILE", "new"));
        EXPECT_EQ(ModeOf(root / "LASTFILE"), mode);
    }
    // A new file gets what the umask leaves.
    mode_t mask = ::umask(022);
    ASSERT_TRUE(plat::WriteWhole("made.txt", "new"));
    ::umask(mask);
    EXPECT_EQ(ModeOf(root / "made.txt"), 0644u);
}

TEST_F(Files, ToolsWriteAnyPathAtomically)
{
    // The build's tools name their outputs on the command line, outside any working folder.
    fs::path outside = root.parent_path() / (root.filename().string() + "-outside");
    ASSERT_TRUE(plat::WriteFileAt(outside / "out.bmp", "picture"));
    EXPECT_EQ(Slurp(outside / "out.bmp"), "picture");
    // A link at the path is replaced by the file, never written through.
    fs::create_symlink(outside / "secret", outside / "linked.bmp");
    ASSERT_TRUE(plat::WriteFileAt(outside / "linked.bmp", "picture"));
    EXPECT_EQ(Slurp(outside / "secret"), "x");
    EXPECT_FALSE(fs::is_symlink(outside / "linked.bmp"));
    EXPECT_FALSE(plat::WriteFileAt(outside, "a folder"));
    EXPECT_FALSE(plat::WriteFileAt(outside / "nofolder" / "x.bmp", "no folder"));
    EXPECT_TRUE(Temps(outside).empty());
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

TEST_F(Files, AChosenFileMayLieAnywhereAndIsWrittenAtomically)
{
    fs::path outside = root.parent_path() / (root.filename().string() + "-outside") / "board.lin";
    Touch(outside, "old board");
    plat::File f;
    ASSERT_TRUE(plat::OpenWriteChosen(f, outside.string()));
    ASSERT_TRUE(plat::WriteText(f, "new board"));
    EXPECT_EQ(Slurp(outside), "old board") << "nothing changes before the commit";
    ASSERT_TRUE(plat::Close(f));
    EXPECT_EQ(Slurp(outside), "new board");
    EXPECT_FALSE(fs::exists(outside.string() + ".~tmp"));
    EXPECT_FALSE(plat::OpenWriteChosen(f, root.string())) << "a folder is no file to write";
    EXPECT_FALSE(plat::OpenWriteChosen(f, ""));
}

TEST_F(Files, SameFileKnowsTheDocumentUnderAnySpelling)
{
    EXPECT_TRUE(plat::SameFile("BOOKS\\BOOK.LIN", (root / "books" / "book.lin").string()));
    EXPECT_TRUE(plat::SameFile("books\\book.lin", (root / "books" / "." / "book.lin").string()));
    EXPECT_FALSE(plat::SameFile("BOOKS\\BOOK.LIN", (root / "books" / "book-board1.lin").string()));
    EXPECT_FALSE(plat::SameFile("", (root / "books" / "book.lin").string()));
}
