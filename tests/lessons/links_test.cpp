// Links of the text panel and the hot-spot tips: the start book's glossary words show their
// definitions over the table, and every link opens what it names inside the working folder.

#include "lessons/links.h"
#include "window/hotspot_tip.h"

#include "fixtures/bmp_fixture.h"
#include "fixtures/start_book.h"
#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/page_runner.h"
#include "lessons/tag_executor.h"
#include "lessons/team_match.h"
#include "model/document_opener.h"
#include "model/model_state.h"
#include "model/settings.h"
#include "shell/startup.h"
#include "window/table_painter.h"
#include "window/window_state.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void WriteFile(const std::string& folder, const std::string& rel, const std::string& text)
{
    fs::create_directories(fs::path(folder + "/" + rel).parent_path());
    std::ofstream(folder + "/" + rel, std::ios::binary) << text;
}

// The panel text holds one link of the kind given over the bytes of text.
int PanelWithLink(const std::string& text, int kind)
{
    std::snprintf(g_PanelText, sizeof g_PanelText, "%s", text.c_str());
    g_PanelTextLength = int(text.size());
    std::size_t start = text.find("^*");
    int first = int(start) + 3;
    if (kind == 'G' || kind == 'F')
        first = int(text.find(',', start)) + 1;
    int last = int(text.find("^*N", start + 3)) - 1;
    g_TextLinks[0] = TextLink{100, 300, 160, 322, kind, first, last};
    g_LinkCount = 0;
    return 0;
}

std::vector<plat::test::Call> CallsOf(const std::string& what)
{
    std::vector<plat::test::Call> out;
    for (const plat::test::Call& c : plat::test::Calls())
        if (c.what == what)
            out.push_back(c);
    return out;
}

int CountTipPixels(const plat::test::Image& img)
{
    plat::Rect all{0, 0, img.width, img.height};
    return plat::test::CountColour(img, all, plat::Rgb(0, 0, 255)) +
           plat::test::CountColour(img, all, plat::Rgb(53, 72, 139));
}

}  // namespace

// A glossary word of the start book under the pointer shows its definition in a tip box over
// the table; ClearHotspot takes the tip away again.
TEST(Links, HoveredGlossaryWordOfTheStartBookShowsItsDefinitionUntilCleared)
{
    if (!OpenStartBookEntry("SQUEEZE.LIN"))
        GTEST_SKIP() << "needs the working folder of the build (TENACE_BINARY_DIR)";

    int link = -1;
    for (int tries = 0; tries < 10 && link < 0; tries++) {
        ASSERT_EQ(RenderTablePicture(g_hDealWnd), 1);
        for (int i = 0; i <= g_LinkCount; i++)
            if (g_TextLinks[i].kind == 'B' && g_TextLinks[i].right > g_TextLinks[i].left)
                link = i;
        if (link < 0)
            StepForward();
    }
    ASSERT_GE(link, 0) << "no glossary word on the first pages";
    const TextLink l = g_TextLinks[link];
    std::string word(g_PanelText + l.textStart, std::size_t(l.textEnd - l.textStart + 1));
    for (char& c : word)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    int length = 0;
    const char* definition = FindGlossaryDefinition(word.c_str(), &length);
    ASSERT_NE(definition, nullptr) << word;

    int before = CountTipPixels(plat::test::Snapshot(TablePicture()));
    plat::test::MouseMove(g_hDealWnd, (l.left + l.right) / 2, (l.top + l.bottom) / 2);
    plat::test::RunUntilIdle();
    ASSERT_GE(g_HotspotGlossaryIndex, 0);
    ASSERT_LT(g_HotspotGlossaryIndex, TIP_CLICKABLE);
    EXPECT_EQ(std::string(g_GlossaryText + g_GlossaryDefFirst[g_HotspotGlossaryIndex], std::size_t(length)),
              std::string(definition, std::size_t(length)));
    ASSERT_EQ(RenderTablePicture(g_hDealWnd), 1);
    plat::test::Image shown = plat::test::Snapshot(TablePicture());
    EXPECT_GT(CountTipPixels(shown), before + 200);
    // The box lies above the word (or below it near the top), never over it.
    plat::Rect above{0, 0, shown.width, l.top};
    plat::Rect below{0, l.bottom, shown.width, shown.height};
    EXPECT_GT(plat::test::CountColour(shown, above, plat::Rgb(0, 0, 255)) +
                  plat::test::CountColour(shown, above, plat::Rgb(53, 72, 139)) +
                  plat::test::CountColour(shown, below, plat::Rgb(0, 0, 255)) +
                  plat::test::CountColour(shown, below, plat::Rgb(53, 72, 139)),
              200);

    ClearHotspot();
    EXPECT_EQ(g_HotspotGlossaryIndex, -1);
    EXPECT_EQ(g_HotLink, -1);
    ASSERT_EQ(RenderTablePicture(g_hDealWnd), 1);
    EXPECT_EQ(CountTipPixels(plat::test::Snapshot(TablePicture())), before);
    ShutdownApp({});
}

TEST(Links, GlossaryWordsAreFoundInAnyCaseByTheirFirstFortyNineCharacters)
{
    g_GlossaryLastTerm = 1;
    g_GlossaryLastDef = 1;
    std::snprintf(g_GlossaryTerm[0], GLOSSARY_TERM_SIZE, "SQUEEZE");
    g_GlossaryTermDef[0] = 0;
    std::string longTerm(49, 'X');
    std::snprintf(g_GlossaryTerm[1], GLOSSARY_TERM_SIZE, "%s", longTerm.c_str());
    g_GlossaryTermDef[1] = 1;
    struct Case { std::string text; int definition; };
    const Case cases[] = {
        {"a ^*BSqueeze^*N wins", 0},
        {"a ^*BsQUEEZE^*N wins", 0},
        {"a ^*B" + longTerm + "YZ^*N", 1},
        {"a ^*BSqueezes^*N", -1},
    };
    for (const Case& c : cases) {
        PanelWithLink(c.text, 'B');
        EXPECT_EQ(LookUpGlossaryWord(0), c.definition) << c.text;
    }
    g_LinkCount = -1;
    EXPECT_EQ(LookUpGlossaryWord(0), -1);
    g_GlossaryLastTerm = g_GlossaryLastDef = -1;
}

TEST(Links, TipBoxesStandBesideTheLinkInsideTheWindow)
{
    struct Case { plat::Rect link; int windowWidth; plat::Rect box; };
    const Case cases[] = {
        {{700, 300, 760, 322}, 800, {500, 277, 700, 296}},   // right half: ends at the link
        {{160, 300, 200, 322}, 300, {5, 277, 205, 296}},     // near the left edge: ends at its width + 5
        {{100, 300, 150, 322}, 800, {150, 277, 350, 296}},   // left half: starts at the link's right
        {{300, 300, 700, 322}, 800, {595, 277, 795, 296}},   // ... moved left to end 5 before the edge
        {{100, 10, 150, 32}, 800, {150, 36, 350, 55}},       // no room above: below the link
    };
    for (const Case& c : cases) {
        plat::Rect r = PlaceHotspotTip(c.link, c.windowWidth, {200, 19});
        EXPECT_EQ(r.left, c.box.left) << c.link.left << " in " << c.windowWidth;
        EXPECT_EQ(r.top, c.box.top) << c.link.left << " in " << c.windowWidth;
        EXPECT_EQ(r.right, c.box.right) << c.link.left << " in " << c.windowWidth;
        EXPECT_EQ(r.bottom, c.box.bottom) << c.link.left << " in " << c.windowWidth;
    }
}

TEST(Links, WebLinksOpenHttpAddressesOnlyThroughTheBrowser)
{
    struct Case { std::string text; std::string opened; };
    const Case cases[] = {
        {"see ^*Hexample.org/~~name^*N", "http://example.org/~name"},
        // "~~" is one '~' in the host too, but no host name can hold a '~' (the layer's URL
        // refuses it, as a browser would fail to visit it): such a link opens nothing.
        {"see ^*Hsite~~name^*N", ""},
        {"see ^*Hwww.example.org/a ^*N", "http://www.example.org/a"},
        {"see ^*Hhttps://example.org^*N", "https://example.org"},
        {"see ^*Hexample.org\" & rm -rf ~^*N", ""},
        {"see ^*Hexample.org\x01x^*N", ""},
        {"see ^*H/etc/passwd^*N", ""},
    };
    for (const Case& c : cases) {
        plat::test::Reset();
        PanelWithLink(c.text, 'H');
        FollowLink('H', 0);
        std::vector<plat::test::Call> web = CallsOf("web");
        if (c.opened.empty()) {
            EXPECT_TRUE(web.empty()) << c.text;
        } else {
            ASSERT_EQ(web.size(), 1u) << c.text;
            EXPECT_EQ(web[0].arg, c.opened);
        }
    }
    // The address is cut to its limit.
    plat::test::Reset();
    PanelWithLink("^*Hexample.org/" + std::string(600, 'a') + "^*N", 'H');
    EXPECT_EQ(OpenWebLink(0), 1);
    ASSERT_EQ(CallsOf("web").size(), 1u);
    EXPECT_EQ(CallsOf("web")[0].arg.size(), 490u);
}

TEST(Links, NamesResolveBesideTheDocumentOrInTheBooksFolder)
{
    struct Case { int book; const char* docPath; const char* name; const char* path; };
    const Case cases[] = {
        {0, "BOOKS\\BOOK.LIN", "picture.bmp", "BOOKS\\picture.bmp"},
        {1, "BOOKS\\BOOK.LIN", "picture.bmp", "hands\\LESSONS\\picture.bmp"},
        {0, "BOOK.LIN", "picture.bmp", "picture.bmp"},
    };
    for (const Case& c : cases) {
        g_BookOpen = c.book;
        std::snprintf(g_BookFolder, sizeof g_BookFolder, "LESSONS");
        std::snprintf(g_DocPath, sizeof g_DocPath, "%s", c.docPath);
        char path[DOC_PATH_SIZE];
        ResolveLinkPath(c.name, path, int(sizeof path));
        EXPECT_STREQ(path, c.path) << c.docPath << " " << c.book;
    }
    g_BookOpen = 0;
}

// Pictures, files and video clips that a script names open inside the working folder through
// the desktop and the clip player; names that climb out of it open nothing.
TEST(Links, ScriptFilesOpenInsideTheWorkingFolderOnly)
{
    std::string folder = plat::test::MakeTempFolder();
    WriteFile(folder, "BOOKS/chart.pdf", "%PDF-1.4\n");
    WriteFile(folder, "BOOKS/clip.mpg", "clip");
    WriteFile(folder, "BOOKS/bell.wav", "RIFF");
    WriteFile(folder, "secret.txt", "outside the books");
    plat::test::UseWorkingFolder(folder + "/BOOKS");
    g_BookOpen = 0;
    std::snprintf(g_DocPath, sizeof g_DocPath, "BOOKS\\BOOK.LIN");
    plat::test::UseWorkingFolder(folder);

    struct Case { int effect; const char* name; const char* call; };
    const Case cases[] = {
        {EFFECT_SHELL_OPEN, "chart.pdf", "open file"},
        {EFFECT_SHELL_OPEN, "CHART.PDF", "open file"},
        {EFFECT_VIDEO, "clip.mpg", "clip"},
        {EFFECT_FILE, "bell.wav", nullptr},   // a sound link plays nothing
        {EFFECT_SHELL_OPEN, "..\\secret.txt", nullptr},
        {EFFECT_FILE, "..\\..\\etc\\passwd", nullptr},
        {EFFECT_VIDEO, "/etc/passwd", nullptr},
    };
    for (const Case& c : cases) {
        ClearEffectLog();
        std::size_t callsBefore = plat::test::Calls().size();
        RequestOutsideEffect(c.effect, c.name);
        std::vector<plat::test::Call> calls = plat::test::Calls();
        if (c.call == nullptr) {
            // Nothing opens; a refused db name may beep.
            for (std::size_t i = callsBefore; i < calls.size(); i++)
                EXPECT_EQ(calls[i].what, "beep") << c.name;
            continue;
        }
        ASSERT_EQ(calls.size(), callsBefore + 1) << c.name;
        EXPECT_EQ(calls.back().what, c.call) << c.name;
        EXPECT_NE(calls.back().arg.find("BOOKS"), std::string::npos) << calls.back().arg;
    }
    EXPECT_EQ(OpenLink("..\\secret.txt"), 0);
    EXPECT_EQ(OpenLink("chart.pdf"), 1);
}

// What a db or bm tag names opens inside the program, by its kind: a picture into the main
// picture slot, documents with the document opener (a missing one beeps), sounds and
// question files not at all. Only pv hands files to the desktop.
TEST(Links, LinkedNamesOpenInsideTheProgram)
{
    std::string folder = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(folder);
    WriteFile(folder, "BOOKS/notes.txt", "Some notes");
    ASSERT_TRUE(WriteBmp24(folder + "/BOOKS/board.bmp", 8, 6, [](int, int) { return 0x3366CCu; }));
    WriteFile(folder, "BOOKS/NEXT.LIN", "nt|Next script|pg||");
    WriteFile(folder, "BOOKS/quiz.box", "questions");
    WriteFile(folder, "BOOKS/bell.wav", "RIFF");
    std::string deal(1, static_cast<char>(201));
    deal += std::string("head") + static_cast<char>(128) + "..";
    for (int i = 0; i < 52; ++i)
        deal += static_cast<char>(1 + i / 13);
    WriteFile(folder, "BOOKS/HAND.DL", deal + "end");
    g_BookOpen = 0;
    g_PerformEffects = 1;
    struct Case { int effect; const char* name; int docMode; int beeps; bool picture; };
    const Case cases[] = {
        {EFFECT_PICTURE, "board.bmp", DOC_MOVIE, 0, true},
        {EFFECT_FILE, "notes.txt", DOC_TEXT, 0, false},
        {EFFECT_FILE, "HAND.DL", DOC_MOVIE, 0, false},
        {EFFECT_FILE, "next.lin", DOC_MOVIE, 0, false},
        {EFFECT_FILE, "quiz.box", DOC_MOVIE, 0, false},
        {EFFECT_FILE, "bell.wav", DOC_MOVIE, 0, false},
        {EFFECT_FILE, "missing.dl", DOC_MOVIE, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::snprintf(g_DocPath, sizeof g_DocPath, "BOOKS\\BOOK.LIN");
        const std::string script = "nt|Book|pg||";
        LoadMovieText(script.data(), int(script.size()));
        g_DealOnly = 0;
        ClearEffectLog();
        std::size_t before = plat::test::Calls().size();
        RequestOutsideEffect(c.effect, c.name);
        std::vector<plat::test::Call> calls = plat::test::Calls();
        int beeps = 0;
        for (std::size_t i = before; i < calls.size(); i++) {
            EXPECT_NE(calls[i].what, "open file") << calls[i].arg;
            beeps += calls[i].what == "beep" ? 1 : 0;
        }
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(g_DocMode, c.docMode);
        PictureSlotRecord* main = PictureOfSlot(0);
        EXPECT_EQ(main->bitmap.id != 0, c.picture);
        if (c.picture)
            EXPECT_EQ(main->width, 8);
        if (main->bitmap.id)
            plat::Delete(main->bitmap);
        *main = PictureSlotRecord{};
    }
    EXPECT_STREQ(g_DocPath, "BOOKS\\BOOK.LIN");
}

// A movie link to a script that is missing leaves the current one as it is.
TEST(Links, MovieLinkToAMissingScriptChangesNothing)
{
    std::string folder = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(folder);
    g_BookOpen = 0;
    std::snprintf(g_DocPath, sizeof g_DocPath, "BOOKS\\BOOK.LIN");
    g_OpenedByMovieLink = 0;
    PanelWithLink("go ^*Fnowhere,the other lesson^*N", 'F');
    FollowLink('F', 0);
    EXPECT_STREQ(g_DocPath, "BOOKS\\BOOK.LIN");
    EXPECT_EQ(g_OpenedByMovieLink, 0);
    EXPECT_EQ(g_LinkKey[0], 0);
    EXPECT_EQ(g_SavedMovieLink[0], 0);
}

// A deal link replays the script from its start and stops at the board mark it names; a name
// no board has plays the script to its end.
TEST(Links, DealLinkPlaysOnToTheBoardItNames)
{
    plat::test::UseWorkingFolder(plat::test::MakeTempFolder());
    g_PerformEffects = 1;
    g_DocPath[0] = 0;
    const std::string script = "qx|a1|nt|first|pg||qx|b2|nt|second|pg||qx|c3|nt|third|pg||qx|d4|nt|fourth|pg||";
    struct Case { const char* link; int boardMark; };
    const Case cases[] = {
        {"go to ^*Gc3,the third board^*N", 3},
        {"go to ^*GB2,the second board^*N", 2},
        {"go to ^*Gz9,no such board^*N", 4},
        {"go to ^*Ga1,the first board^*N", 1},   // its mark stands before the first stop
    };
    for (const Case& c : cases) {
        LoadMovieText(script.data(), int(script.size()));
        ASSERT_EQ(g_BoardMarkIndex, 1);   // boards count from 1
        PanelWithLink(c.link, 'G');
        FollowLink('G', 0);
        EXPECT_EQ(g_BoardMarkIndex, c.boardMark) << c.link;
        EXPECT_EQ(g_LinkKey[0], 0);
        EXPECT_EQ(g_AutoPlay, AUTOPLAY_OFF);
        EXPECT_TRUE(plat::test::Boxes().empty());   // not a match file: no message
    }
}

// The replay of a deal link to the script's first stop is silent: the first step's clip,
// file and quit are not asked for again, and the first board of a match file is found.
TEST(Links, DealLinkReplaysTheFirstStepSilently)
{
    std::string folder = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(folder);
    WriteFile(folder, "clip.mpg", "clip");
    WriteFile(folder, "notes.txt", "Some notes");
    g_PerformEffects = 1;
    g_DocPath[0] = 0;
    const std::string script = "se|clip.mpg|qx|o1|nt|first|db|notes.txt|pg||qx|o2|nt|second|pg||ep||";
    LoadMovieText(script.data(), int(script.size()));
    g_MatchFileLoaded = 1;
    g_DocMode = DOC_MOVIE;
    std::snprintf(g_DocPath, sizeof g_DocPath, "LESSON.LIN");
    struct Case { const char* link; int boardMark; const char* text; };
    const Case cases[] = {
        {"see ^*Go2,board two^*N", 2, "second"},
        {"see ^*Go1,board one^*N", 1, "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        ClearEffectLog();
        std::size_t before = plat::test::Calls().size();
        PanelWithLink(c.link, 'G');
        FollowLink('G', 0);
        EXPECT_EQ(g_EffectCount, 0);
        std::vector<plat::test::Call> calls = plat::test::Calls();
        EXPECT_EQ(calls.size(), before);
        EXPECT_EQ(g_BoardMarkIndex, c.boardMark);
        EXPECT_EQ(std::string(g_PanelText, std::size_t(g_PanelTextLength)), c.text);
        EXPECT_EQ(g_DealRecordMissing, 0);
        EXPECT_TRUE(plat::test::Boxes().empty());
        EXPECT_EQ(g_DocMode, DOC_MOVIE);
    }
    g_MatchFileLoaded = 0;
}

// In a match file a deal link without its board says so, and presses on the table are
// ignored until a deal link finds its board.
TEST(Links, DealLinkWithoutItsBoardInAMatchFileSaysSo)
{
    plat::test::UseWorkingFolder(plat::test::MakeTempFolder());
    g_PerformEffects = 1;
    g_DocPath[0] = 0;
    const std::string script = "qx|o1|nt|first|pg||qx|o2|nt|second|pg||";
    LoadMovieText(script.data(), int(script.size()));
    g_MatchFileLoaded = 1;
    plat::test::AnswerBoxes({{"Deal record not found."}});
    PanelWithLink("see ^*Go9,board nine^*N", 'G');
    FollowLink('G', 0);
    ASSERT_EQ(plat::test::Boxes().size(), 1u);
    EXPECT_EQ(plat::test::Boxes()[0].text, "Deal record not found.");
    EXPECT_EQ(plat::test::Boxes()[0].caption, "Error");
    EXPECT_EQ(g_DealRecordMissing, 1);

    PanelWithLink("see ^*Go2,board two^*N", 'G');
    FollowLink('G', 0);
    EXPECT_EQ(g_BoardMarkIndex, 2);
    EXPECT_EQ(g_DealRecordMissing, 0);
    EXPECT_EQ(plat::test::Boxes().size(), 1u);
    g_MatchFileLoaded = 0;
}
