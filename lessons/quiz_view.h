#pragma once
// What the quiz asks of the window that shows it: a repaint, the bidding box, the keyboard
// focus. The window fills g_QuizView when it makes the deal window; a null entry does
// nothing, which is how the tools and the tests without a window run the quiz.

struct QuizView {
    void (*redraw)() = nullptr;           // the deal window paints the quiz panel again
    int (*showBiddingBox)() = nullptr;    // offers the bidding box for a call question
    void (*hideBiddingBox)() = nullptr;   // withdraws it
    void (*focus)() = nullptr;            // the keyboard focus to the window taking answers
    // The items of the last paint lie where another question's were: none is offered
    // until the panel is painted again.
    void (*forgetItems)() = nullptr;
};
extern QuizView g_QuizView;
