// Web addresses and files handed to the desktop, and the help window: what is refused before
// anything is opened, and what is recorded when it is let through.

#include "platform/shell.h"

#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using plat::test::Calls;

// Picks one kind of entry out of the recorded calls and keeps their order, so a test can compare
// the arguments by index and leave other kinds, such as beeps, out of the count.
std::vector<std::string> Args(const std::string& what)
{
    std::vector<std::string> out;
    for (const plat::test::Call& c : Calls())
        if (c.what == what)
            out.push_back(c.arg);
    return out;
}

// The parent folders are made first because an output stream creates a file but no folder. The
// stream is a temporary, so it is closed at the end of its statement and the text is on disk
// before the code under test looks for the file.
void WriteFile(const fs::path& p, const std::string& text = "x")
{
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// The class is defined before the window is opened by the same name. The window stays hidden: the
// help calls need only a live owner.
plat::Window MakeOwner()
{
    plat::ClassSpec spec;
    spec.name = "Shell test owner";
    spec.proc = plat::DefaultProc;
    plat::DefineClass(spec);
    return plat::OpenWindow({"Shell test owner", "", plat::Frame::Popup, {0, 0, 200, 100}, {}, 0, false});
}

TEST(ShellWeb, RefusesAnythingButPlainHttpAddresses)
{
    // Several rows have an accepted scheme and fail on what follows: no host, a port that is not a
    // number, white space or control characters, or an @ before the host, even with an empty user
    // name.
    const char* refused[] = {
        "", "   ", "javascript:alert(1)", "http://javascript:alert(1)", "file:///etc/passwd",
        "ftp://example.com/", "http://", "http:///path", "http://exa mple.com/", "http://example.com/\n",
        "http://exa\tmple.com", "http://example.com/\x01", "http://user:pw@example.com/", "mailto:a@b.c",
        "example.com", "http://@example.com/", "http://@example.com", "https://:@example.com/a",
        "http://@@example.com",
    };
    for (const char* address : refused)
        EXPECT_FALSE(plat::OpenWebAddress(address)) << '"' << address << '"';
    // A false result alone would not prove that nothing was opened, so the record is checked too,
    // once for the whole list.
    EXPECT_TRUE(Args("web").empty());
}

TEST(ShellWeb, OpensHttpAndHttpsAddresses)
{
    EXPECT_TRUE(plat::OpenWebAddress("http://www.example.com/lessons?id=4"));
    EXPECT_TRUE(plat::OpenWebAddress("HTTPS://Example.com/a~b"));
    std::vector<std::string> opened = Args("web");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "http://www.example.com/lessons?id=4");
    // A starts-with test: scheme and host must come back in lower case. It stops before the tilde,
    // so either spelling of that character passes.
    EXPECT_EQ(opened[1].rfind("https://example.com/a", 0), 0u) << opened[1];
}

TEST(ShellFiles, OpensOnlyDocumentsPicturesSoundsAndVideosInsideTheWorkingFolder)
{
    fs::path root = plat::test::MakeTempFolder();
    fs::path outside = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(root.string());
    // Created in mixed case and asked for below as "hands\LESSONS\notes.txt", so the lookup has to
    // cope with both the backslashes and the different case.
    WriteFile(root / "hands" / "lessons" / "Notes.TXT");
    for (const char* name : {"deal.pdf", "cover.PNG", "applause.wav", "clip.mpg", "run.sh", "start.desktop",
                             "page.html", "page.HTM", "tool.jar", "setup.exe", "script.py", "pack.zip",
                             "noextension", "image.svg"})
        WriteFile(root / name);
    // The extension is an accepted one, which leaves the execute bit as the reason to refuse it.
    // The link and the folder below have accepted extensions for the same purpose.
    WriteFile(root / "marked.txt");
    fs::permissions(root / "marked.txt", fs::perms::owner_exec, fs::perm_options::add);
    WriteFile(outside / "secret.txt");
    fs::create_symlink(outside / "secret.txt", root / "link.txt");
    fs::create_directories(root / "pics.png");

    struct Case { const char* path; bool opens; } cases[] = {
        {"hands\\LESSONS\\notes.txt", true},
        {"deal.pdf", true},
        {"cover.png", true},
        {"applause.wav", true},
        {"CLIP.MPG", true},
        {"..\\secret.txt", false},
        {"hands\\..\\..\\secret.txt", false},
        {"/etc/passwd", false},
        {"C:\\WINDOWS\\notepad.exe", false},
        {"marked.txt", false},       // an execute bit
        {"run.sh", false},           // programs and scripts, executable or not
        {"START.DESKTOP", false},    // a launcher
        {"page.html", false},        // pages the desktop renders with scripts
        {"page.htm", false},
        {"tool.jar", false},
        {"setup.exe", false},
        {"script.py", false},
        {"pack.zip", false},
        {"noextension", false},
        {"image.svg", false},
        {"link.txt", false},         // leads out of the folder
        {"pics.png", false},         // a folder
        {"missing.txt", false},
        {"", false},
    };
    // The question and the action must agree on each path. Five rows expect true, and five records
    // follow, so asking alone records nothing.
    for (const Case& c : cases) {
        EXPECT_EQ(plat::MayOpenWithDesktop(c.path), c.opens) << c.path;
        EXPECT_EQ(plat::OpenWithDesktop(c.path), c.opens) << c.path;
    }
    std::vector<std::string> opened = Args("open file");
    ASSERT_EQ(opened.size(), 5u);
    // The record holds the name as spelled on disk, not as asked for: "CLIP.MPG" is recorded as
    // "clip.mpg".
    EXPECT_EQ(fs::path(opened[0]).filename(), "Notes.TXT");
    EXPECT_EQ(fs::path(opened[4]).filename(), "clip.mpg");
}

TEST(ShellHelp, OpensThePageOfTheContextInTheHelpFolder)
{
    fs::path root = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(root.string());
    WriteFile(root / "help" / "vantile" / "7.html", "<p>Options</p>");
    WriteFile(root / "help" / "vantile" / "index.html", "<p>Contents</p>");
    plat::Window owner = MakeOwner();

    plat::ShowHelp({}, "vantile.hlp", plat::HelpKind::Context, 7);   // the never-made main window
    // The whole record is checked here, not one kind, so a beep for the missing owner would fail
    // as well.
    EXPECT_TRUE(Calls().empty());

    plat::ShowHelp(owner, "VANTILE.HLP", plat::HelpKind::Context, 7);
    // The record keeps the number asked for, 3, although that page does not exist.
    plat::ShowHelp(owner, "vantile.hlp", plat::HelpKind::Context, 3);   // no page: the index
    plat::ShowHelp(owner, "vantile.hlp", plat::HelpKind::Index);
    EXPECT_EQ(Args("help"), (std::vector<std::string>{"VANTILE.HLP 7", "vantile.hlp 3", "vantile.hlp index"}));
    // No beep so far, so the three counted at the end belong to the three refused files.
    EXPECT_TRUE(Args("beep").empty());

    // A help file outside the help folder, or one that does not exist, only beeps.
    plat::ShowHelp(owner, "..\\vantile.hlp", plat::HelpKind::Index);
    plat::ShowHelp(owner, "other.hlp", plat::HelpKind::Context, 7);
    plat::ShowHelp(owner, "\\WINDOWS\\WINHELP.HLP", plat::HelpKind::Index);
    EXPECT_EQ(Args("beep").size(), 3u);
}

}  // namespace
