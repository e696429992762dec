// The quiz's answer input in the deal window: the start book's quiz lesson answered by
// clicks at the rectangles the quiz panel recorded and by keys, as a reader would, with a
// picture of the panel saved for every question type.

#include "window/quiz_input.h"

#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/questions.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "shell/startup.h"
#include "window/table_painter.h"
#include "window/window_state.h"

#include "fixtures/lin_test.h"
#include "fixtures/start_book.h"
#include "fixtures/table_deal.h"

#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool OpenQuizLesson()
{
    return OpenStartBookEntry("QUIZ.LIN");
}

// Steps on to the next question; its type, or QT_NONE at the end of the lesson.
int NextQuestion()
{
    for (int tries = 0; tries < 20; tries++) {
        if (g_QuizActive == 1 && g_AnswerState != ANSWER_RIGHT && !g_ContinuationPending)
            return g_QuestionType[0];
        if (g_ResumeOffset == 0)
            return QT_NONE;
        StepForward();
        plat::test::RunUntilIdle();
    }
    return QT_NONE;
}

// Paints the table (the quiz panel records its rectangles) and saves the picture when
// QUIZ_PNG_DIR names a folder.
void Paint(const std::string& name)
{
    ASSERT_EQ(RenderTablePicture(g_hDealWnd), 1);
    if (const char* dir = std::getenv("QUIZ_PNG_DIR"))
        plat::test::SavePng(plat::test::Snapshot(TablePicture()), std::string(dir) + "/" + name + ".png");
}

plat::Point Centre(const plat::Rect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void Click(const plat::Rect& r)
{
    plat::Point p = Centre(r);
    plat::test::MouseMove(g_hDealWnd, p.x, p.y);
    plat::test::Press(g_hDealWnd, p.x, p.y);
    plat::test::Release(g_hDealWnd, p.x, p.y);
    plat::test::RunUntilIdle();
}

void Type(unsigned char ch)
{
    plat::test::Key(g_hDealWnd, 0, ch);
    plat::test::RunUntilIdle();
}

int ItemShowing(int points)
{
    for (int i = 0; i < 5; i++)
        if (QuizPointsItem(i) == points)
            return i;
    return -1;
}

int CardItem(int suit, int rank)
{
    for (int i = 0; i < QUESTION_CARDS; i++)
        if (g_QuestionCards[0][0][i] == CardCode(suit, rank))
            return i;
    return -1;
}

}  // namespace

// Every type of the quiz lesson, answered wrong and then right by clicks, the choice by its
// key letter; the ">" yes-no question goes on by itself. Each panel is painted first, so the
// clicks land where the reader sees the items.
TEST(QuizInput, TheStartBookQuizAnsweredByClicksAndKeys)
{
    if (!OpenQuizLesson())
        GTEST_SKIP() << "needs the working folder of the build (TENACE_BINARY_DIR)";

    Paint("lesson-start");
    // High-card points: five numbers in a row, the right one among them.
    ASSERT_EQ(NextQuestion(), QT_POINTS);
    Paint("points-open");
    ASSERT_EQ(g_QuizHotRects.last, 4);
    int right = ItemShowing(10);
    ASSERT_GE(right, 0);
    Click(g_QuizHotRects.item[right == 0 ? 1 : 0]);
    EXPECT_EQ(g_AnswerState, ANSWER_WRONG);
    Paint("points-wrong");
    Click(g_QuizHotRects.item[right]);
    EXPECT_EQ(g_AnswerState, ANSWER_RIGHT);
    Paint("points-right");
    EXPECT_TRUE(plat::IsEmpty(g_QuizHotRects.tellMe)) << "no Tell me once right";

    // Total points: "Tell me" reveals the count and the table.
    ASSERT_EQ(NextQuestion(), QT_POINTS);
    Paint("points-total-open");
    ASSERT_FALSE(plat::IsEmpty(g_QuizHotRects.tellMe));
    Click(g_QuizHotRects.tellMe);
    EXPECT_EQ(g_AnswerState, ANSWER_RIGHT);
    EXPECT_STREQ(g_QuestionFeedback, "South has 11 total points.");
    Paint("points-total-told");

    // Short-suit points of the question's own hand.
    ASSERT_EQ(NextQuestion(), QT_POINTS);
    Click(g_QuizHotRects.item[ItemShowing(6)]);
    EXPECT_EQ(g_AnswerState, ANSWER_RIGHT);
    Paint("points-short-right");

    // Two hands at the panel's edges; dragging off a hand answers nothing.
    ASSERT_EQ(NextQuestion(), QT_HAND);
    Paint("hand-open");
    ASSERT_EQ(g_QuizHotRects.last, 1);
    EXPECT_LT(g_QuizHotRects.item[0].left, 20);
    EXPECT_GT(g_QuizHotRects.item[1].right, g_ClientRect.right - 20);
    plat::Point p = Centre(g_QuizHotRects.item[1]);
    plat::Point off = Centre(g_QuizHotRects.item[0]);
    plat::test::MouseMove(g_hDealWnd, p.x, p.y);
    plat::test::Press(g_hDealWnd, p.x, p.y);
    plat::test::MouseMove(g_hDealWnd, off.x, off.y);
    plat::test::Release(g_hDealWnd, off.x, off.y);
    plat::test::RunUntilIdle();
    EXPECT_EQ(g_AnswerState, ANSWER_OPEN);
    Click(g_QuizHotRects.item[1]);
    EXPECT_EQ(g_AnswerState, ANSWER_WRONG);
    Click(g_QuizHotRects.item[0]);
    EXPECT_EQ(g_AnswerState, ANSWER_RIGHT);
    Paint("hand-right");

    // Yes or no, two equal buttons in the second quarter; a right answer goes on at once
    // into the call question, which starts unanswered.
    ASSERT_EQ(NextQuestion(), QT_YESNO);
    Paint("yesno-open");
    int top = g_TextPanelTop, h = g_ClientRect.bottom - g_ToolbarHeight - top - 1;
    const plat::Rect yes = g_QuizHotRects.item[0], no = g_QuizHotRects.item[1];
    EXPECT_EQ(plat::Width(yes), plat::Width(no));
    EXPECT_EQ(yes.top, top + h / 4 + 3);
    EXPECT_EQ(yes.bottom, top + h / 2 - 3);
    EXPECT_GE(g_QuizHotRects.tellMe.top, top + 3 * h / 4);
    Click(yes);
    EXPECT_EQ(g_QuizActive, 1);
    EXPECT_EQ(g_QuestionType[0], QT_CALL);
    EXPECT_EQ(g_AnswerState, ANSWER_OPEN);

    // The call after 1NT: the box offers no one-level bid; two spades by clicks is wrong,
    // four spades right.
    ASSERT_EQ(NextQuestion(), QT_CALL);
    Paint("call-open");
    EXPECT_TRUE(plat::IsEmpty(g_BiddingBoxRects.level[1]));
    Click(g_BiddingBoxRects.level[2]);
    Paint("call-level");
    Click(g_BiddingBoxRects.strain[SUIT_SPADES]);
    EXPECT_EQ(g_AnswerState, ANSWER_WRONG);
    Paint("call-wrong");
    Click(g_BiddingBoxRects.level[4]);
    EXPECT_STREQ(g_QuestionFeedback, "") << "a new call empties the feedback";
    Click(g_BiddingBoxRects.strain[SUIT_SPADES]);
    EXPECT_EQ(g_AnswerState, ANSWER_RIGHT);
    Paint("call-right");

    // The lead: the heart jack is wrong, the club king right.
    ASSERT_EQ(NextQuestion(), QT_CARD);
    Paint("card-open");
    Click(g_QuizHotRects.item[CardItem(SUIT_HEARTS, RANK_JACK)]);
    EXPECT_EQ(g_AnswerState, ANSWER_WRONG);
    Click(g_QuizHotRects.item[CardItem(SUIT_CLUBS, RANK_KING)]);
    EXPECT_EQ(g_AnswerState, ANSWER_RIGHT);
    Paint("card-right");

    // The losers by key letters: F (Four) wrong, R (Th&ree) right; T is Tell me in English
    // and no choice takes it.
    ASSERT_EQ(NextQuestion(), QT_CHOICE);
    Paint("choice-open");
    EXPECT_EQ(g_QuizChoiceKeys[1], 'R');
    Type('f');
    EXPECT_EQ(g_AnswerState, ANSWER_WRONG);
    std::string remark = g_QuestionFeedback;
    EXPECT_TRUE(remark == "Not yet: count each suit again." || remark == "Look at the clubs and the fourth heart.")
        << remark;
    Type('r');
    EXPECT_EQ(g_AnswerState, ANSWER_RIGHT);
    Paint("choice-right");
    Type('w');
    EXPECT_EQ(g_AnswerState, ANSWER_RIGHT) << "nothing taken once right";

    EXPECT_EQ(NextQuestion(), QT_NONE);
    EXPECT_EQ(g_QuizActive, 0);
    ShutdownApp({});
}

// Calls typed on the keyboard: after two hearts, 2 then D is refused and 2 then S taken; D
// before a digit doubles; T is "Tell me" in English only.
TEST(QuizInput, CallsAndTellMeFromTheKeyboard)
{
    if (!OpenQuizLesson())
        GTEST_SKIP() << "needs the working folder of the build (TENACE_BINARY_DIR)";
    fixtures::SetLastBid(2, SUIT_HEARTS, SEAT_WEST, UNDOUBLED, SEAT_SOUTH);
    AskQuestion("*BOver two hearts?^^X");
    Paint("keys-call");
    Type('1');
    EXPECT_EQ(g_UserCallLevel, -1) << "below the lowest level";
    Type('2');
    Type('d');
    EXPECT_EQ(g_UserCallLevel, 2);
    EXPECT_EQ(g_UserCallStrain, -1) << "diamonds rank below hearts";
    Type('s');
    EXPECT_EQ(g_AnswerState, ANSWER_WRONG);
    g_UserCallLevel = g_UserCallStrain = -1;
    Type('d');
    EXPECT_EQ(g_UserCallStrain, CALL_DOUBLE);
    EXPECT_EQ(g_AnswerState, ANSWER_RIGHT);

    g_Language = LANG_GERMAN;
    AskQuestion("*YSure?^^Y");
    Type('t');
    EXPECT_EQ(g_AnswerState, ANSWER_OPEN) << "T is no key in German";
    g_Language = LANG_ENGLISH;
    Type('t');
    EXPECT_EQ(g_AnswerState, ANSWER_RIGHT);
    EXPECT_STREQ(g_QuestionFeedback, "The correct answer is Yes.");
    ShutdownApp({});
}
