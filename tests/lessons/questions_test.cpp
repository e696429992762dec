// Questions in scripts: how an lb value becomes the question record, which roads close the
// question, and what a script's bad fields can and cannot do.

#include "lessons/questions.h"

#include "lessons/answer_checks.h"
#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "model/deal_model.h"
#include "model/document_opener.h"
#include "model/model_state.h"

#include "fixtures/bmp_fixture.h"
#include "fixtures/lin_test.h"

#include "platform/testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class Questions : public LinScriptTest {
protected:
    void SetUp() override
    {
        LinScriptTest::SetUp();
        ResetQuizState();
        g_Language = LANG_ENGLISH;
    }
};

std::string Cards(int list)
{
    std::string s;
    for (int i = 0; i < QUESTION_CARDS && g_QuestionCards[0][list][i] != 0; i++) {
        int c = g_QuestionCards[0][list][i];
        s += g_FileSuitLetters[CardSuit(c)];
        s += g_FileRankLetters[CardRank(c)];
    }
    return s;
}

}  // namespace

// Every form of the value: the fields in order, "~" between choices, the suit carried into
// card list 2, ten written T, junk skipped, 13 cards at most, each field cut to its size.
TEST_F(Questions, ValueFillsTheRecordFieldByField)
{
    struct Row {
        const char* name;
        const char* value;
        int type;
        int continueOnRight;
        const char* prompt;
        const char* choices;
        const char* answer;
        const char* list1;
        const char* list2;
    };
    const std::string longText(80, 'x');
    const std::string longPrompt = "*M" + longText + "^" + longText + "^" + longText;
    const Row rows[] = {
        {"choice going on when right", ">MWhich?^One~&Two~Three^2", QT_CHOICE, 1, "Which?", "One|&Two|Three", "2", "", ""},
        {"card with two answers", "*CLead?^^SA,HK^SAKQ2HK^A", QT_CARD, 0, "Lead?", "", "SA,HK", "SASKSQS2HK", "HA"},
        {"list 2 takes list 1's last suit", "*HWhich hand?^^2^SAK^KQ", QT_HAND, 0, "Which hand?", "", "2", "SASK", "SKSQ"},
        {"ten written T, digits and junk skipped", "*CX^^^h T10 9,8; dQ", QT_CARD, 0, "X", "", "", "HTH9H8DQ", ""},
        {"fourteen cards keep thirteen", "*C^^^S23456789TJQKA2H2", QT_CARD, 0, "", "", "", "S2S3S4S5S6S7S8S9STSJSQSKSA",
         ""},
        {"missing fields stay empty", "*YIs it?", QT_YESNO, 0, "Is it?", "", "", "", ""},
        {"lower-case type letter", "*bBid?^^1N", QT_CALL, 0, "Bid?", "", "1N", "", ""},
        {"long fields cut", longPrompt.c_str(), QT_CHOICE, 0, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxx", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AskQuestion(r.value);
        EXPECT_EQ(g_QuizActive, 1);
        EXPECT_EQ(g_QuestionType[0], r.type);
        EXPECT_EQ(g_ContinueOnRight, r.continueOnRight);
        EXPECT_STREQ(g_QuestionPrompt[0], r.prompt);
        EXPECT_STREQ(g_QuestionChoices[0], r.choices);
        EXPECT_STREQ(g_QuestionAnswer[0], r.answer);
        EXPECT_EQ(Cards(0), r.list1);
        EXPECT_EQ(Cards(1), r.list2);
        EXPECT_EQ(g_QuestionCardsUsed[0][0], r.list1[0] != 0 ? 1 : 0);
        EXPECT_EQ(g_AnswerState, ANSWER_OPEN);
        EXPECT_EQ(g_UserCallLevel, -1);
    }
}

// An unknown letter asks nothing and leaves the open question; a second question replaces
// the first from a clean record; more than eight choices offer eight.
TEST_F(Questions, UnknownLettersAskNothingAndNewQuestionsStartClean)
{
    AskQuestion("*MFirst?^a~b~c~d~e~f~g~h~i~j^9");
    EXPECT_EQ(QuizItemCount(), QUESTION_CHOICES_MAX);
    char label[QUESTION_CHOICES_SIZE];
    QuizItemLabel(7, label, sizeof label);
    EXPECT_STREQ(label, "h");
    g_QuizInput.chosen = 3;
    AskQuestion("*QNo such type^x");
    EXPECT_EQ(g_QuizActive, 1);
    EXPECT_STREQ(g_QuestionPrompt[0], "First?");
    AskQuestion("*CSecond^^^SA");
    EXPECT_EQ(g_QuestionType[0], QT_CARD);
    EXPECT_STREQ(g_QuestionChoices[0], "");
    EXPECT_EQ(g_QuizInput.chosen, -1);
    AskQuestion("*M^^1");
    EXPECT_EQ(QuizItemCount(), 0) << "no choices, no items";
}

// A value that is no question follows its file inside the working folder and clears the
// continue flag of a question still open; a name too long for a path only beeps.
TEST_F(Questions, PlainNamesAreLinksInsideTheWorkingFolder)
{
    AskQuestion(">YGo on?^^Y");
    ASSERT_EQ(g_ContinueOnRight, 1);
    AskQuestion("picture.bmp");
    EXPECT_EQ(g_ContinueOnRight, 0);
    EXPECT_EQ(g_QuizActive, 1) << "the open question stays";
    ASSERT_GE(g_EffectCount, 1);
    EXPECT_EQ(g_EffectLog[g_EffectCount - 1].kind, EFFECT_QUESTION);
    EXPECT_STREQ(g_EffectLog[g_EffectCount - 1].name, "picture.bmp");
    int before = g_EffectCount;
    AskQuestion("..\\..\\outside.lin");
    ASSERT_EQ(g_EffectCount, before + 1);
    EXPECT_EQ(g_EffectLog[before].refused, 1);
    AskQuestion(std::string(400, 'a') + ".bmp");
    EXPECT_EQ(g_EffectCount, before + 1);
    bool beeped = false;
    for (const plat::test::Call& c : plat::test::Calls())
        beeped = beeped || c.what == "beep";
    EXPECT_TRUE(beeped);
}

// The run stops at lb and the question opens; stepping on, stepping back to before it,
// restarting and a new document close it.
TEST_F(Questions, ScriptQuestionsOpenAtTheirStopAndCloseOnEveryRoad)
{
    const std::string script = "nt|Before|pg||lb|*YReady?^^Y|nt|After|pg||nt|End|";
    Load(script);
    EXPECT_EQ(g_QuizActive, 0);
    StepForward();
    EXPECT_EQ(ScriptQuestionWaiting(), 1);
    EXPECT_STREQ(g_QuestionPrompt[0], "Ready?");
    StepForward();
    EXPECT_EQ(g_QuizActive, 0) << "stepping on";
    StepBack();
    EXPECT_EQ(g_QuizActive, 1) << "back at the question";
    RestartDeal();
    EXPECT_EQ(g_QuizActive, 0) << "restart";
    StepForward();
    ASSERT_EQ(g_QuizActive, 1);
    Load(script);
    EXPECT_EQ(g_QuizActive, 0) << "a new document";
}

// A picture named by lb goes into the main picture slot; a question file asks nothing new
// and ends the open question; a sound is not played.
TEST_F(Questions, PictureAndQuestionFileLinks)
{
    std::string folder = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(folder);
    ASSERT_TRUE(WriteBmp24(folder + "/chart.bmp", 12, 8, [](int, int) { return 0x336699u; }));
    AskQuestion("chart.bmp");
    const PictureSlotRecord* main = PictureOfSlot(0);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->width, 12);
    EXPECT_EQ(main->height, 8);
    AskQuestion("*YOpen?^^Y");
    ASSERT_EQ(g_QuizActive, 1);
    AskQuestion("answers.box");
    EXPECT_EQ(g_QuizActive, 0);
    EXPECT_EQ(g_QuestionType[0], QT_NONE);
    std::size_t calls = plat::test::Calls().size();
    AskQuestion("tune.wav");
    EXPECT_EQ(plat::test::Calls().size(), calls);
}

// Bad values never ask for text the script did not give and never write past a field.
TEST_F(Questions, DamagedValuesOpenWhatTheyCan)
{
    const char* values[] = {"*", ">", "*M", "*C^^^", "*C^^^^^^^^", "*H^^^junk!!^1234", "*B^^^^^", "*P^^^ZZZ",
                            "*Y^^^^", ">M^~~~~~~~~~~~~^0"};
    for (const char* v : values) {
        SCOPED_TRACE(v);
        AskQuestion(v);
        EXPECT_LT(std::strlen(g_QuestionPrompt[0]), std::size_t(QUESTION_PROMPT_SIZE));
        EXPECT_LE(QuizItemCount(), QUESTION_CARDS);
        if (g_QuizActive == 1)
            QuestionBoxCommand({}, QUIZ_CMD_TELL_ME);
        EXPECT_LT(std::strlen(g_QuestionFeedback), std::size_t(QUESTION_FEEDBACK_SIZE));
    }
}
