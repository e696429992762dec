#include "shell/startup.h"

#include "fixtures/bmp_fixture.h"

#include "model/settings.h"
#include "shell/shell_state.h"
#include "shell/user_files.h"
#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "window/window_state.h"
#include "model/model_state.h"

#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void Write(const std::string& folder, const std::string& rel, const std::string& text)
{
    fs::create_directories(fs::path(folder + "/" + rel).parent_path());
    std::ofstream(folder + "/" + rel, std::ios::binary) << text;
}

std::string MakeStartBookFolder()
{
    std::string folder = plat::test::MakeTempFolder();
    Write(folder, "BOOKS/BOOK.LIN", "bk|Test Book,TB,One,ONE.LIN,Two,TWO.LIN|pg||");
    Write(folder, "hands/TB/ONE.LIN", "nt|First entry|pg||nt|second page|pg||");
    Write(folder, "hands/TB/TWO.LIN", "nt|Second entry|pg||");
    fs::create_directories(folder + "/profiles");
    return folder;
}

// The start book has no splash picture, so the about box stands in for it; press its OK.
void AnswerTheAboutBox()
{
    plat::test::OnDialog("ABOUT", [](plat::Window dlg) { plat::FinishDialog(dlg, plat::DIALOG_OK); });
}

void StartUp()
{
    ResetSettingsToDefaults();
    ASSERT_EQ(RegisterWindowClasses(), 1);
    ASSERT_EQ(InitInstance(), 1);
}

}  // namespace

TEST(Startup, MissingWorkingFolderFilesStillStartWithDefaults)
{
    std::string folder = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(folder);
    StartUp();
    EXPECT_STREQ(g_UserId, "HVQ");
    EXPECT_EQ(g_CardPictures, 1);
    EXPECT_EQ(g_HandTypeLast, -1);
    EXPECT_EQ(g_Restoring, 0);
    // Nothing is written at start-up.
    EXPECT_TRUE(fs::is_empty(folder));
    ShutdownApp({});
}

TEST(Startup, OpensTheStartBookAndShutdownWritesTheRecordAndProfile)
{
    std::string folder = MakeStartBookFolder();
    plat::test::UseWorkingFolder(folder);
    AnswerTheAboutBox();
    StartUp();
    EXPECT_EQ(g_BookOpen, 1);
    EXPECT_STREQ(g_BookTitle, "Test Book");
    EXPECT_EQ(g_ScreenMode, SCREEN_CONTENTS);
    EXPECT_TRUE(plat::IsAlive(g_hDealWnd));
    EXPECT_TRUE(plat::IsVisible(g_hDealWnd));
    ShutdownApp({});
    EXPECT_TRUE(fs::exists(folder + "/profiles/nprofile.HVQ"));
    EXPECT_EQ(fs::file_size(folder + "/profiles/nprofile.HVQ"), uintmax_t(PROFILE_SIZE));
    EXPECT_TRUE(fs::exists(folder + "/lastfile"));
}

// Closing the deal window ends the run as the user ends it: every picture, font, brush and
// bitmap the program made is gone afterwards, the book's pictures and the contents cover too.
TEST(Startup, ClosingTheDealWindowLeavesNoDrawingObjects)
{
    std::string folder = MakeStartBookFolder();
    plat::test::UseWorkingFolder(folder);
    // A cover for the contents screen and a picture for the book's chapter pages.
    for (const char* name : {"TB.bmp", "chTB.bmp"})
        ASSERT_TRUE(WriteBmp24(folder + "/hands/TB/" + name, 40, 20, [](int, int) { return 0x336699u; }));
    AnswerTheAboutBox();
    StartUp();
    ASSERT_EQ(g_ScreenMode, SCREEN_CONTENTS);
    ASSERT_GT(plat::test::LiveObjects(), 0);
    plat::Message close;
    close.window = g_hDealWnd;
    close.kind = plat::Msg::Close;
    plat::Send(close);
    EXPECT_FALSE(plat::IsAlive(g_hDealWnd));
    EXPECT_EQ(plat::test::LiveObjects(), 0);
}

TEST(Startup, TheLastSessionReturnsToTheSameEntry)
{
    std::string folder = MakeStartBookFolder();
    plat::test::UseWorkingFolder(folder);
    ASSERT_EQ(WriteLastFileRecord("TB", 1, 1, 1), 1);
    AnswerTheAboutBox();
    StartUp();
    EXPECT_EQ(g_BookEntry, 1);
    EXPECT_EQ(g_ScreenMode, SCREEN_TABLE);
    EXPECT_FALSE(fs::exists(folder + "/lastfile"));  // used once
    EXPECT_EQ(g_Restoring, 0);
    ShutdownApp({});
}

TEST(Startup, ASmallScreenIsRefusedAndNothingIsWritten)
{
    std::string folder = MakeStartBookFolder();
    plat::test::UseWorkingFolder(folder);
    plat::test::SetScreenSize(800, 599);
    plat::test::AnswerBoxes({{"You must set your screen resolution to at least 800x600", plat::BoxAnswer::Ok}});
    ResetSettingsToDefaults();
    EXPECT_EQ(plat::AppMain(), 0);
    ASSERT_EQ(plat::test::Boxes().size(), size_t(1));
    EXPECT_EQ(plat::test::Boxes()[0].caption, "Error");
    EXPECT_FALSE(fs::exists(folder + "/profiles/nprofile.HVQ"));
    EXPECT_FALSE(fs::exists(folder + "/lastfile"));
}

TEST(Startup, F1ReachesNoWindow)
{
    plat::Message m;
    m.window = plat::Window{1};
    m.kind = plat::Msg::KeyDown;
    m.key = plat::KEY_F1;
    MainLoopStep(m);
    EXPECT_EQ(m.window.id, 0u);
}

TEST(Startup, ReadsColoursHandTypesAndProfileThenWritesThemBack)
{
    std::string folder = MakeStartBookFolder();
    plat::test::UseWorkingFolder(folder);
    Write(folder, "HTYPES", "DP,Declarer play\r\n");
    Write(folder, "profiles/ncolor", std::string(27, '\x10'));
    // A profile saved with diagrams and sound off.
    ResetSettingsToDefaults();
    std::strcpy(g_UserId, "HVQ");
    g_CardPictures = -1;
    g_Sound = -1;
    SaveUserProfile();
    AnswerTheAboutBox();
    StartUp();
    EXPECT_EQ(g_HandTypeLast, 0);
    EXPECT_EQ(g_CardPictures, -1);
    EXPECT_EQ(g_Sound, -1);
    g_Sound = 1;  // changed during the run
    ShutdownApp({});
    ResetSettingsToDefaults();
    std::strcpy(g_UserId, "HVQ");
    g_Sound = -1;
    LoadUserProfile();
    EXPECT_EQ(g_Sound, 1);
    EXPECT_EQ(g_CardPictures, -1);
}

// A start book that links to itself, or to a script that links back, and a book entry that
// links to itself start: the linked script's first page is run and the program goes on
// taking messages, instead of opening the link again and again until the stack runs out at
// every start. A start book that is no book then shows its (empty) contents; the entry
// reopened from the last session shows its page on the table.
TEST(Startup, ScriptsThatLinkToThemselvesStartAndKeepRunning)
{
    struct Case {
        const char* what;
        const char* book;
        const char* file;        // a second file of the working folder
        const char* text;
        int screen;
        const char* shown;
    };
    const Case cases[] = {
        {"lf", "nt|Self link|lf|BOOK.LIN|", nullptr, nullptr, SCREEN_CONTENTS, "Self link"},
        {"lm", "nt|Self link|lm|BOOK.LIN|pg||", nullptr, nullptr, SCREEN_CONTENTS, "Self link"},
        {"two scripts", "nt|Book|lf|OTHER.LIN|", "BOOKS/OTHER.LIN", "nt|Other|lf|BOOK.LIN|", SCREEN_CONTENTS, "Other"},
        {"book entry", "bk|Test Book,TB,One,ONE.LIN|pg||", "hands/TB/ONE.LIN", "nt|Entry page|lf|ONE.LIN|",
         SCREEN_TABLE, "Entry page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::test::Reset();
        ResetProgramState();
        std::string folder = plat::test::MakeTempFolder();
        Write(folder, "BOOKS/BOOK.LIN", c.book);
        if (c.file)
            Write(folder, c.file, c.text);
        plat::test::UseWorkingFolder(folder);
        if (c.screen == SCREEN_TABLE)
            ASSERT_EQ(WriteLastFileRecord("TB", 0, 1, 1), 1);
        AnswerTheAboutBox();
        StartUp();
        plat::test::RunUntilIdle(MainLoopStep);
        plat::test::Advance(5000);
        EXPECT_TRUE(plat::IsAlive(g_hDealWnd));
        EXPECT_TRUE(plat::IsVisible(g_hDealWnd));
        EXPECT_EQ(g_DocMode, DOC_MOVIE);
        EXPECT_EQ(g_ScreenMode, c.screen);
        EXPECT_EQ(std::string(g_PanelText, std::size_t(g_PanelTextLength)), c.shown);
        ShutdownApp({});
    }
}
