// The program's entry: start-up in its fixed order, the one message loop and shutdown.
// Start-up never fails for a missing file of the working folder: each reader keeps its
// defaults. Shutdown writes the last-session record and the profile, each atomically.

#include "shell/startup.h"

#include "shell/hosts.h"

#include "shell/about_box.h"
#include "shell/commands.h"
#include "model/diagnostic_log.h"
#include "shell/language.h"
#include "model/settings.h"
#include "window/table_colours.h"
#include "shell/user_files.h"
#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "lessons/lin_writer.h"
#include "lessons/page_runner.h"
#include "lessons/questions.h"
#include "lessons/team_match.h"
#include "model/deal_model.h"
#include "model/document_opener.h"
#include "model/model_state.h"
#include "model/problem_file.h"
#include "window/contents_painter.h"
#include "window/deal_window.h"
#include "window/fonts.h"
#include "window/window_state.h"
#include "lessons/navigation.h"
#include "model/text_markup.h"
#include "model/language_tables.h"
#include "shell/options.h"
#include "window/table_keyboard.h"
#include "window/table_painter.h"
#include "window/auction_display.h"
#include "window/hands.h"
#include "window/bidding_box.h"
#include "window/contents_screen.h"
#include "window/mouse_input.h"
#include "window/quiz_panel.h"
#include "window/card_animation.h"
#include "window/card_decks.h"
#include "window/table_layout.h"
#include "window/text_panel.h"
#include "lessons/links.h"
#include "lessons/tag_executor.h"
#include "lessons/lin_format.h"
#include "model/table_view.h"
#include "model/end_of_play.h"
#include "model/defender_play.h"
#include "model/auction.h"
#include "model/play_engine.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/common_dialogs.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>

// Carries the program from its entry to its end. AppMain opens the log, checks the screen size,
// registers the window classes and has InitInstance set up texts, settings, fonts and the last
// session; then it passes each message through MainLoopStep. The loop ends once ShutdownApp has
// released what was loaded and asked for the quit. ResetProgramState stands apart from that path:
// it puts the modules' shared state back to its starting values without leaving the program.
static const char RESOLUTION_TEXT[] =
    "You must set your screen resolution to at least 800x600 in order to use this program. "
    "Change your screen resolution in your desktop's display settings.";
// The deal window's timers, stopped on the window given to ShutdownApp.
static const int SHUTDOWN_TIMERS[] = {22, 4, 3, 2, 1, 36, 77};

static std::intptr_t MainWndProc(const plat::Message& m)
{
    return plat::DefaultProc(m);
}

int RegisterWindowClasses()
{
    // Defaults come first so that the colour file, read later in InitInstance, can replace them.
    SetDefaultTableColours();
    plat::ClassSpec main;
    main.name = MAIN_WND_CLASS;
    main.proc = MainWndProc;
    main.background = plat::Rgb(0, 0, 0);
    main.icon = "ICON_MAIN";
    if (!plat::DefineClass(main))
        return 0;
    return DefineDealWndClass() ? 1 : 0;
}

static void WriteVersionTrace()
{
    plat::Version v = plat::SystemVersion();
    char text[160];
    std::snprintf(text, sizeof text, "%s %d.%d %s", v.platform.c_str(), v.major, v.minor, v.release.c_str());
    // The text is passed as an argument, not as the format, so a percent sign in a system name
    // stays plain text.
    LogWrite(LOG_TRACE, "GEN", "%s", text);
}

int InitInstance()
{
    InstallHosts();
    std::strcpy(g_HelpFile, "vantile.hlp");
    ResetMatch();
    std::memset(g_TextBuf, 0, 4);
    std::memset(g_PanelText, 0, 4);
    g_PanelTextLength = 0;
    EngineStartupHook();
    g_SavedWindowRect[0] = 0;
    g_SavedWindowRect[1] = 0;
    g_SavedWindowRect[2] = 2 * plat::SIZING_FRAME + 432;
    // Multiplied before it is divided, since the ratio alone would be cut to 1 in whole numbers.
    // With a frame of 4, for example, the third value is 440 and this one 440 * 648 / 488 = 584.
    g_SavedWindowRect[3] = g_SavedWindowRect[2] * (2 * plat::SIZING_FRAME + 640) / (2 * plat::SIZING_FRAME + 480);
    LoadColorFile();
    LoadHandTypes();
    // ShutdownApp saves the profile only if this id is not empty.
    std::strcpy(g_UserId, "HVQ");
    LoadUserProfile();
    // Runs before CreateMainFonts: at start-up ApplyLanguageStrings returns before its font
    // command, and the fonts are made below.
    ApplyLanguageStrings();
    HookLanguageChanged();
    CreateMainFonts();
    OnSettingChanged();
    SetIdleCommandStates();
    g_AboutLogo = plat::LoadResourceBitmap("HVARD");
    RestoreLastSession();
    AfterInitInstanceHook();
    return 1;
}

void MainLoopStep(plat::Message& m)
{
    // Alt with the continue button's hot key is turned into a plain key-down before translation,
    // so it arrives like the key alone. Only the pressed key is made upper case: a lower-case
    // g_ContinueHotKey would never match.
    if (m.kind == plat::Msg::SysKeyDown && g_hContinueButton.id && plat::IsAlive(g_hContinueButton) &&
        plat::AsciiUpper((unsigned char)m.key) == (unsigned char)g_ContinueHotKey)
        m.kind = plat::Msg::KeyDown;
    if (m.kind == plat::Msg::KeyDown && m.key == plat::KEY_F1)
        m.window = {};
    plat::Translate(m);
    plat::Dispatch(m);
}

int plat::AppMain()
{
    LogInit("DebugConfig.txt");
    WriteVersionTrace();
    g_BigDeal = -1;
    plat::Size screen = plat::ScreenSize();
    // One dimension too small is enough to stop. ShutdownApp gets an empty window, so it skips the
    // timers, and the message loop is never entered.
    if (screen.width < MIN_SCREEN_WIDTH || screen.height < MIN_SCREEN_HEIGHT) {
        plat::AskUser({}, RESOLUTION_TEXT, "Error", {plat::BoxStyle::OkOnly, plat::BoxStyle::Exclamation});
        ShutdownApp({});
        return 0;
    }
    plat::SeedRandom(unsigned(plat::NowSeconds()));
    if (!RegisterWindowClasses())
        return 0;
    if (!InitInstance())
        return 0;
    plat::Message m;
    // NextMessage returns false for the quit that ShutdownApp requests, and m then still holds its
    // exit code for the return below.
    while (plat::NextMessage(m))
        MainLoopStep(m);
    LogClose();
    return m.quitCode;
}

void ShutdownApp(plat::Window window)
{
    FreePlayTree(g_PlayTreeRoot);
    // Cleared so that nothing can follow the pointer into the freed tree.
    g_PlayTreeRoot = nullptr;
    FreeParagraphs();
    PromptSaveChanges();
    if (window.id)
        for (int id : SHUTDOWN_TIMERS)
            plat::StopTimer(window, id);
    if (g_BookOpen == 1)
        CloseBook(1);
    if (g_UserId[0])
        SaveUserProfile();
    ResetMovieState();
    FreePictureSlots();
    DeleteMainFonts();
    DeleteBookListFont();
    DeleteTableBrushes();
    if (g_AboutLogo.id)
        plat::Delete(g_AboutLogo);
    // Emptied so that a second call does not delete the bitmap twice.
    g_AboutLogo = {};
    plat::RequestQuit(0);
}

void SetMouseCapture(plat::Window window)
{
    plat::Capture(window);
}

void ReleaseMouseCapture()
{
    plat::ReleaseCapture();
}

void AfterInitInstanceHook() {}
void OnSettingChanged() {}

void ResetProgramState()
{
    ResetProblemState();
    ResetDeal();
    ResetPlayState();
    ResetAuction(0);
    ResetDefenderState();
    ResetDocumentState();
    ResetEndOfPlay();
    ResetTableViewState();
    ResetLinFormatState();
    ResetPageRunnerState();
    ResetTagExecutorState();
    ResetBookState();
    ResetLinkState();
    ResetNavigationState();
    ResetTeamMatchState();
    ResetQuizState();
    ResetDealWindowState();
    ResetTableLayoutState();
    ResetCardDeckState();
    ResetCardAnimationState();
    ResetMouseState();
    ResetContentsPainterState();
    ResetContentsScreenState();
    ResetBiddingBoxState();
    ResetQuizPanelState();
    ResetHandsState();
    ResetAuctionDisplayState();
    ResetTextPanelState();
    ResetTablePainterState();
    ResetTableKeyboardState();
    ResetFontState();
    ResetAboutBoxState();
    ResetOptionsState();
    ClearPanelText();
    ResetSettingsToDefaults();
    ResetLanguage();
    // Comes after the resets so that none of them can undo it.
    InstallHosts();
}
