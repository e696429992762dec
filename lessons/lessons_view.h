#pragma once
// What the lessons ask of the deal window and the shell above them. The shell fills
// g_LessonsView at start-up; an entry left null does nothing, so the tools run scripts
// and books without a window.

struct LessonsView {
    void (*invalidate)(int update);      // the deal window is drawn again; 1 at once
    void (*createDealWindow)();          // the deal window is made when there is none
    void (*showContinueButton)();        // the page's continue button is placed and shown
    void (*hideContinueButton)();
    void (*enterStartScreen)();          // the book contents screen is shown
    void (*leaveStartScreen)();
    void (*contentsFontChanged)();       // the book's contents layout made a new list font
    void (*showAboutBox)(int mode);      // the book's splash (0) or the about box
    void (*stopTrickBlink)();            // the end-of-trick pause ends before a step
    // The contents screen pages its list: -1 back, 1 on, 0 the first page, 2 the last.
    void (*pageContents)(int step);
    void (*forceCardPictures)(int code); // a script takes over card pictures; 0 gives it back
    void (*toggleHandShown)(int seat);   // a concealed hand is shown or hidden again
    void (*languageChanged)();           // a script chose g_Language: letters, fonts, decks
    void (*clearSuitOrder)();            // a new deal: the hands' suit order is chosen afresh
    // The last-session record: the book's folder, entry, page and position. Returns 1 written.
    int (*writeLastFileRecord)(const char* folder, int entry, int page, int position);
    void (*matchBoardOpened)();          // a match board was opened: its buttons and the table
};
extern LessonsView g_LessonsView;

// The wrappers the lessons call; each does nothing where its entry is null.
void ViewInvalidateDealWnd(int update);
void ViewCreateDealWnd();
void ViewShowContinueButton();
void ViewHideContinueButton();
void ViewEnterStartScreen();
void ViewLeaveStartScreen();
void ViewContentsFontChanged();
void ViewShowAboutBox(int mode);
void ViewStopTrickBlink();
void ViewPageContents(int step);
void ViewForceCardPictures(int code);
void ViewToggleHandShown(int seat);
void ViewLanguageChanged();
void ViewClearSuitOrder();
int ViewWriteLastFileRecord(const char* folder, int entry, int page, int position);
void ViewMatchBoardOpened();
