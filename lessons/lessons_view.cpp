// The lessons' view entries and the lessons' calls through them.

#include "lessons/lessons_view.h"

// Passes requests from the lessons up to the window layer through a table of function pointers, so
// the lessons need no link to window code. The table has static storage and starts with every
// entry null, which makes the wrappers usable before it is filled. Each wrapper tests its entry at
// every call and hands its arguments on unchanged, keeping no state of its own.
LessonsView g_LessonsView;

void ViewInvalidateDealWnd(int update)
{
    if (g_LessonsView.invalidate)
        g_LessonsView.invalidate(update);
}

void ViewCreateDealWnd()
{
    if (g_LessonsView.createDealWindow)
        g_LessonsView.createDealWindow();
}

void ViewShowContinueButton()
{
    if (g_LessonsView.showContinueButton)
        g_LessonsView.showContinueButton();
}

void ViewHideContinueButton()
{
    if (g_LessonsView.hideContinueButton)
        g_LessonsView.hideContinueButton();
}

void ViewEnterStartScreen()
{
    if (g_LessonsView.enterStartScreen)
        g_LessonsView.enterStartScreen();
}

void ViewLeaveStartScreen()
{
    if (g_LessonsView.leaveStartScreen)
        g_LessonsView.leaveStartScreen();
}

void ViewContentsFontChanged()
{
    if (g_LessonsView.contentsFontChanged)
        g_LessonsView.contentsFontChanged();
}

// Mode 0 is a real request, the splash, so the pointer alone decides whether the call is made.
void ViewShowAboutBox(int mode)
{
    if (g_LessonsView.showAboutBox)
        g_LessonsView.showAboutBox(mode);
}

void ViewStopTrickBlink()
{
    if (g_LessonsView.stopTrickBlink)
        g_LessonsView.stopTrickBlink();
}

// The step is not range-checked here: 2 arrives as 2 and means the last page, not two pages on.
void ViewPageContents(int step)
{
    if (g_LessonsView.pageContents)
        g_LessonsView.pageContents(step);
}

void ViewForceCardPictures(int code)
{
    if (g_LessonsView.forceCardPictures)
        g_LessonsView.forceCardPictures(code);
}

void ViewToggleHandShown(int seat)
{
    if (g_LessonsView.toggleHandShown)
        g_LessonsView.toggleHandShown(seat);
}

void ViewLanguageChanged()
{
    if (g_LessonsView.languageChanged)
        g_LessonsView.languageChanged();
}

void ViewClearSuitOrder()
{
    if (g_LessonsView.clearSuitOrder)
        g_LessonsView.clearSuitOrder();
}

int ViewWriteLastFileRecord(const char* folder, int entry, int page, int position)
{
    // A null entry gives 0, not the 1 of a written record, so a caller can tell that nothing was
    // saved.
    return g_LessonsView.writeLastFileRecord ? g_LessonsView.writeLastFileRecord(folder, entry, page, position) : 0;
}

void ViewMatchBoardOpened()
{
    if (g_LessonsView.matchBoardOpened)
        g_LessonsView.matchBoardOpened();
}
