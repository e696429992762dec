// The quiz's answer input. The handlers read only the rectangles the quiz panel recorded at
// its last paint and the question's state; every answer goes to the lessons' checks, which
// post any step on, so no handler runs on after the script has moved.
#include "window/quiz_input.h"

#include "lessons/answer_checks.h"
#include "lessons/lessons_state.h"
#include "lessons/questions.h"
#include "lessons/quiz_view.h"
#include "model/auction.h"
#include "model/deal_model.h"
#include "model/table_view.h"
#include "window/bidding_box.h"
#include "window/card_animation.h"
#include "window/deal_window.h"
#include "window/quiz_panel.h"
#include "window/window_state.h"

#include "platform/codepage.h"
#include "platform/window.h"

#include <cstring>

// Turns mouse and key input into answers to the waiting question. A press stores the item or
// tell-me area under it in g_QuizInput, moves light up only what that press allows, and a release
// answers if it lands on the same element. Keys need no press: they send the same commands at once
// or build a call in g_UserCallLevel and g_UserCallStrain. Where item rectangles overlap, the
// lowest index wins.
int QuizItemAt(int x, int y)
{
    // The last index is inclusive and kept inside the array; at -1 the loop does not run and
    // nothing is hit.
    int last = g_QuizHotRects.last < QUIZ_ITEMS_MAX ? g_QuizHotRects.last : QUIZ_ITEMS_MAX - 1;
    for (int i = 0; i <= last; i++)
        if (plat::Contains(g_QuizHotRects.item[i], {x, y}))
            return i;
    return -1;
}

static bool InTellMe(int x, int y)
{
    return !plat::IsEmpty(g_QuizHotRects.tellMe) && plat::Contains(g_QuizHotRects.tellMe, {x, y});
}

void QuizMouseMove(plat::Window, int x, int y)
{
    // Both hovers are worked out afresh, and the old values serve to repaint only on a change.
    QuizInputState& s = g_QuizInput;
    int hovered = s.hovered, tell = s.tellHovered;
    s.hovered = -1;
    s.tellHovered = -1;
    if (QuizTakesAnswers()) {
        int item = QuizItemAt(x, y);
        // With item 2 pressed, sliding onto item 3 lights nothing, and coming back to 2 lights it
        // again.
        if (item >= 0 && s.tellPressed != 1 && (s.pressed < 0 || s.pressed == item))
            s.hovered = item;
        if (InTellMe(x, y) && s.pressed < 0 && g_BidBoxPressed == BIDBOX_NONE)
            s.tellHovered = 1;
    }
    if (s.hovered != hovered || s.tellHovered != tell)
        InvalidateDealWnd(1);
}

void QuizMouseDown(plat::Window, int x, int y)
{
    // Comes before the check, so a press ends the pause even when no answer is taken.
    StopTrickBlink();
    if (!QuizTakesAnswers())
        return;
    QuizInputState& s = g_QuizInput;
    s.buttonHeld = 1;
    s.pressed = QuizItemAt(x, y);
    s.tellPressed = InTellMe(x, y) ? 1 : -1;
    if (s.pressed >= 0)
        s.hovered = s.pressed;
    if (s.tellPressed == 1)
        s.tellHovered = 1;
    InvalidateDealWnd(1);
}

// The answer of the item pressed and released on.
static void AnswerItem(int item)
{
    // A negative question index reads slot 0. Card and points answers leave the item in chosen for
    // later use, a hand goes through SetQuizHandIndex, and the other types send the same command
    // as an item's key.
    switch (g_QuestionType[g_QuestionIndex < 0 ? 0 : g_QuestionIndex]) {
    case QT_CARD:
        g_QuizInput.chosen = item;
        CheckCardAnswer();
        break;
    case QT_HAND:
        SetQuizHandIndex(item);
        CheckHandAnswer();
        break;
    case QT_POINTS:
        g_QuizInput.chosen = item;
        CheckPointsAnswer(QuizPointsItem(item));
        break;
    default:
        QuestionBoxCommand({}, QUIZ_CMD_ITEM + item);
        break;
    }
}

void QuizMouseUp(plat::Window, int x, int y)
{
    QuizInputState& s = g_QuizInput;
    // A press made while no answers were taken never set buttonHeld, so its release ends here.
    if (s.buttonHeld != 1)
        return;
    s.buttonHeld = -1;
    // The press is copied and cleared before any answer goes out, so each return below leaves no
    // press behind.
    int pressed = s.pressed, tell = s.tellPressed;
    s.pressed = -1;
    s.tellPressed = -1;
    if (tell == 1 && InTellMe(x, y)) {
        QuestionBoxCommand({}, QUIZ_CMD_TELL_ME);
        return;
    }
    // A level without a strain is not yet a call: no check runs, and the release goes on to the
    // item test and the repaint.
    if (g_BiddingBoxShown == 1 && BiddingBoxButtonUp(x, y) == 1 && g_UserCallLevel >= 0 && g_UserCallStrain >= 0) {
        CheckCallAnswer();
        return;
    }
    if (pressed >= 0 && pressed == QuizItemAt(x, y)) {
        AnswerItem(pressed);
        return;
    }
    InvalidateDealWnd(1);
}

// A typed call: pass, double and redouble at any time before a level, a level from the
// lowest the auction allows, then a strain that outranks the last bid at its level.
static void CallKey(unsigned char c)
{
    int level = g_UserCallLevel, strain = g_UserCallStrain;
    if (c == 'P') {
        g_UserCallLevel = 0;
        g_UserCallStrain = CALL_PASS;
    } else if (c == 'D' && g_UserCallLevel < 1 && CanDouble()) {
        // Needs no level typed yet; after a level, D is tried as a strain letter further down.
        g_UserCallLevel = 0;
        g_UserCallStrain = CALL_DOUBLE;
    } else if (c == 'R' && g_UserCallLevel < 1 && CanRedouble()) {
        g_UserCallLevel = 0;
        g_UserCallStrain = CALL_REDOUBLE;
    } else if (c >= '1' && c <= '7' && c - '0' >= LowestLegalLevel()) {
        g_UserCallLevel = c - '0';
        // Dropping the strain keeps the call incomplete: typing 3 gives level 3 and strain -1, and
        // the check waits for a legal strain letter. Typing 4 next simply replaces the level.
        g_UserCallStrain = -1;
    } else if (g_UserCallLevel >= 1 && StrainOfLetter(static_cast<char>(c)) >= 0) {
        int s = StrainOfLetter(static_cast<char>(c));
        if (IsLegalBidStrain(g_UserCallLevel, s))
            g_UserCallStrain = s;
    }
    // Level 0 counts as set, so pass, double and redouble are complete after one key.
    if (g_UserCallLevel >= 0 && g_UserCallStrain >= 0) {
        CheckCallAnswer();
        return;
    }
    // A key that changed nothing leaves the feedback on screen and causes no repaint.
    if (level != g_UserCallLevel || strain != g_UserCallStrain) {
        ClearQuestionFeedback();
        InvalidateDealWnd(1);
    }
}

void QuizKeyChar(unsigned char ch)
{
    if (!QuizTakesAnswers())
        return;
    unsigned char c = plat::AsciiUpper(ch);
    // Tested before the item keys, so it wins if an item has the same letter; 0 means there is no
    // such key.
    char tell = TellMeKey(g_Language);
    if (tell != 0 && c == static_cast<unsigned char>(tell)) {
        QuestionBoxCommand({}, QUIZ_CMD_TELL_ME);
        return;
    }
    int type = g_QuestionType[g_QuestionIndex < 0 ? 0 : g_QuestionIndex];
    if (type == QT_CHOICE || type == QT_YESNO) {
        int n = QuizItemCount();
        // Items with key 0 cannot be typed, and the first match is taken.
        for (int i = 0; i < n; i++)
            if (QuizItemKey(i) != 0 && static_cast<unsigned char>(QuizItemKey(i)) == c) {
                QuestionBoxCommand({}, QUIZ_CMD_ITEM + i);
                return;
            }
        return;
    }
    if (type == QT_CALL)
        CallKey(c);
}

// ---- the view ----

static void RedrawQuiz()
{
    InvalidateDealWnd(1);
}

static void HideBiddingBox()
{
    // Clears the flag only; the repaint has to be asked for separately.
    g_BiddingBoxShown = 0;
}

static void FocusDealWindow()
{
    if (plat::IsAlive(g_hDealWnd))
        plat::Focus(g_hDealWnd);
}

void InstallQuizView()
{
    g_QuizView.forgetItems = ResetQuizPanelState;
    g_QuizView.redraw = RedrawQuiz;
    g_QuizView.showBiddingBox = ShowBiddingBox;
    g_QuizView.hideBiddingBox = HideBiddingBox;
    g_QuizView.focus = FocusDealWindow;
    // This slot belongs to g_TableView, while the five above fill g_QuizView.
    g_TableView.closeQuestionBox = CloseQuestionBox;
}
