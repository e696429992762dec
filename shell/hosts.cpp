// The tables through which the lower layers ask the higher ones, filled once at start-up
// (and by the tests' reset): the model's table view and document host, the lessons' view
// and the deal window's host.

#include "shell/hosts.h"

#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "lessons/lessons_view.h"
#include "lessons/navigation.h"
#include "lessons/page_runner.h"
#include "lessons/team_match.h"
#include "model/deal_model.h"
#include "model/document_host.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "model/table_view.h"
#include "shell/about_box.h"
#include "shell/commands.h"
#include "shell/keyboard_commands.h"
#include "shell/language.h"
#include "shell/startup.h"
#include "shell/user_files.h"
#include "window/card_animation.h"
#include "window/contents_screen.h"
#include "window/continue_button.h"
#include "window/deal_window.h"
#include "window/hands.h"
#include "window/quiz_input.h"
#include "window/table_keyboard.h"
#include "window/toolbar.h"
#include "window/window_host.h"
#include "window/window_state.h"
#include "window/window_titles.h"

#include "platform/message.h"
#include "platform/timer.h"
#include "platform/window.h"

// ---- the table view: the deal window shows the play ----

static int DealWindowShown()
{
    return g_hDealWnd.id != 0 ? 1 : 0;
}

static void StartBlink()
{
    g_BlinkCount = 1;
    plat::StartTimer(g_hDealWnd, TIMER_BLINK, BLINK_PERIOD_MS);
}

// A pause that runs is ended; a complete trick is closed by it only when closeTrick is 1.
static void StopBlink(int closeTrick)
{
    if (g_BlinkCount >= 1 && (closeTrick || g_TrickPos != TRICK_CLOSED_POS))
        StopTrickBlink();
    g_BlinkCount = 0;
    plat::StopTimer(g_hDealWnd, TIMER_BLINK);
}

static void SendComputerPlay()
{
    plat::Message m;
    m.window = g_hDealWnd;
    m.kind = plat::Msg(MSG_COMPUTER_PLAY);
    plat::Send(m);
}

// Step back and restart follow the play of a problem or a bare deal.
static void FollowPlayButtons(int enable)
{
    EnableNavButton(NAV_BACK, enable);
    EnableNavButton(NAV_RESTART, enable);
}

// A play-on of a recording ends once the recording has nothing more to make.
static void StopPlayOnOfRecording()
{
    if (g_PlayOnCount != 0)
        StopPlay();
}

// ---- the document host: what an opened document starts ----

static void ForgetShownDocument()
{
    if (g_hDealWnd.id)
        plat::StopTimer(g_hDealWnd, TIMER_BLINK);
    g_BoardMessage[0] = 0;
    ResetMovieState();
    g_NoAuction = 0;
    ClearHandSuitOrder();
}

static void StartScript()
{
    UpdateBoardTitle();
    StartMovieText(g_TextLength);
}

static void StartBareDeal()
{
    for (int seat = 1; seat <= 4; ++seat) {
        if (g_ShownHand >= 1 && g_ShownHand <= 4)
            g_HandVisibility[seat] = seat == g_ShownHand ? VIS_FACE_UP : VIS_FACE_DOWN;
        else
            g_HandVisibility[seat] = VIS_FACE_UP;
    }
    UpdateBoardTitle();
    ResetDealControls(1);  // the user plays along with a bare deal
    UpdateNavButtons();
}

static void OpenBookBytes(const std::uint8_t* bytes, std::size_t size)
{
    BeginBook();
    g_BookEntryCount = 0;
    ReadBookFile(bytes, size);
    LoadGlossary();
    g_EndState = END_SPLASH;
    ShowAboutBox(0);
    g_EndState = END_NONE;
}

static void StartProblem()
{
    if (g_BookOpen == 1) {
        g_TextPanelOn = 1;
        g_FullTextPage = 0;
        UpdateNavButtons();  // forward and play on lead on through the book's script
    } else {
        UpdatePrevNextButtons();
    }
    PostStartPlay();
}

static void ShowDealWindow()
{
    if (!g_hDealWnd.id)
        return;
    plat::Show(g_hDealWnd, plat::ShowMode::Normal);
    plat::Focus(g_hDealWnd);
}

// ---- the lessons' view ----

// A board of a match was opened: its board and toolbar buttons, and the table again.
static void MatchBoardOpened()
{
    if (!g_hDealWnd.id)
        return;
    UpdateBoardNavButtons();
    UpdateDealToolbar();
    InvalidateDealWnd(1);
}

void InstallHosts()
{
    g_TableView = TableView{};
    g_TableView.isShown = DealWindowShown;
    g_TableView.redraw = InvalidateDealWnd;
    g_TableView.showCardPlayed = AnimateCardPlay;
    g_TableView.showTrickGathered = AnimateTrickGather;
    g_TableView.startTrickPause = StartBlink;
    g_TableView.stopTrickPause = StopBlink;
    g_TableView.postComputerPlay = SendComputerPlay;
    g_TableView.playButtons = FollowPlayButtons;
    g_TableView.navButtons = UpdateNavButtons;
    g_TableView.stopPlayOn = StopPlayOnOfRecording;
    g_TableView.scoreMatchBoard = ScoreShownMatchBoard;
    g_TableView.roomTricksTaken = ShownRoomTricksTaken;

    g_DocumentHost = DocumentHost{};
    g_DocumentHost.forgetDocument = ForgetShownDocument;
    g_DocumentHost.startScript = StartScript;
    g_DocumentHost.showParagraph = GoToParagraph;
    g_DocumentHost.startBareDeal = StartBareDeal;
    g_DocumentHost.openBook = OpenBookBytes;
    g_DocumentHost.startProblem = StartProblem;
    g_DocumentHost.showDocument = ShowDealWindow;

    g_LessonsView = LessonsView{};
    g_LessonsView.invalidate = InvalidateDealWnd;
    g_LessonsView.createDealWindow = CreateDealWnd;
    g_LessonsView.showContinueButton = ShowContinueButton;
    g_LessonsView.hideContinueButton = HideContinueButton;
    g_LessonsView.enterStartScreen = EnterStartScreen;
    g_LessonsView.leaveStartScreen = LeaveStartScreen;
    g_LessonsView.contentsFontChanged = ContentsFontChangedHook;
    g_LessonsView.showAboutBox = ShowAboutBox;
    g_LessonsView.stopTrickBlink = StopTrickBlink;
    g_LessonsView.pageContents = PageContents;
    g_LessonsView.forceCardPictures = ForceCardPictures;
    g_LessonsView.toggleHandShown = ToggleHandShown;
    g_LessonsView.languageChanged = LanguageChanged;
    g_LessonsView.clearSuitOrder = ClearHandSuitOrder;
    g_LessonsView.writeLastFileRecord = WriteLastFileRecord;
    g_LessonsView.matchBoardOpened = MatchBoardOpened;

    InstallQuizView();

    g_WindowHost = WindowHost{};
    g_WindowHost.onCommand = OnMainCommand;
    g_WindowHost.onKeyDown = OnKeyDown;
    g_WindowHost.onChar = OnCharKey;
    g_WindowHost.shutdown = ShutdownApp;
    g_WindowHost.settingChanged = OnSettingChanged;
}
