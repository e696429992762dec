// Answer feedback and sounds: a right ">" answer steps on after the handler, wrong answers
// play the script's clip for them or a lose sound, right ones a win sound, remarks replace
// the feedback line, and sound off keeps everything silent.

#include "lessons/answer_feedback.h"

#include "lessons/answer_checks.h"
#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/questions.h"
#include "model/deal_model.h"
#include "model/model_state.h"

#include "fixtures/lin_test.h"

#include "platform/testing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class AnswerFeedback : public LinScriptTest {
protected:
    void SetUp() override
    {
        LinScriptTest::SetUp();
        ResetQuizState();
        g_Language = LANG_ENGLISH;
        g_Sound = 1;
    }
    void TearDown() override { g_Sound = 1; }
};

// The sounds and clips asked for since the mark (a count of recorded calls).
std::vector<plat::test::Call> Media(std::size_t mark)
{
    std::vector<plat::test::Call> all = plat::test::Calls(), out;
    for (std::size_t i = mark; i < all.size(); i++)
        if (all[i].what == "sound" || all[i].what == "clip")
            out.push_back(all[i]);
    return out;
}

std::size_t Mark()
{
    return plat::test::Calls().size();
}

int CallAnswer(int level, int strain)
{
    g_UserCallLevel = level;
    g_UserCallStrain = strain;
    return CheckCallAnswer();
}

}  // namespace

// A right answer to a ">" question steps on only once the handler has returned; the next
// question then starts unanswered without a feedback line. In problem play it stays.
TEST_F(AnswerFeedback, RightAnswerToAGoOnQuestionStepsOnAfterTheHandler)
{
    Load("nt|Quiz|pg||lb|>MFirst?^a~b^2|nt|Next|lb|*YSecond?^^N|pg||nt|End|");
    StepForward();
    ASSERT_EQ(g_QuizActive, 1);
    int step = g_MovieStep;
    EXPECT_EQ(QuestionBoxCommand({}, QUIZ_CMD_ITEM + 0), ANSWER_WRONG);
    EXPECT_EQ(QuestionBoxCommand({}, QUIZ_CMD_ITEM + 1), ANSWER_RIGHT);
    EXPECT_EQ(g_MovieStep, step) << "nothing moves inside the handler";
    EXPECT_EQ(QuizTakesAnswers(), 0);
    EXPECT_EQ(QuestionBoxCommand({}, QUIZ_CMD_ITEM + 1), ANSWER_OPEN) << "no second answer meanwhile";
    plat::test::RunUntilIdle();
    EXPECT_GT(g_MovieStep, step);
    ASSERT_EQ(g_QuizActive, 1);
    EXPECT_STREQ(g_QuestionPrompt[0], "Second?");
    EXPECT_EQ(g_AnswerState, ANSWER_OPEN);
    EXPECT_STREQ(g_QuestionFeedback, "");

    // "Tell me" on a ">" question steps on without a reveal.
    Load("nt|Quiz|pg||lb|>MFirst?^a~b^2|nt|Next|pg||nt|End|");
    StepForward();
    QuestionBoxCommand({}, QUIZ_CMD_TELL_ME);
    EXPECT_STREQ(g_QuestionFeedback, "");
    RunPendingContinuation();
    EXPECT_EQ(g_QuizActive, 0);

    g_DocMode = DOC_PROBLEM;
    AskQuestion(">YSure?^^Y");
    std::size_t mark = Mark();
    EXPECT_EQ(QuestionBoxCommand({}, QUIZ_CMD_ITEM + 0), ANSWER_RIGHT);
    EXPECT_EQ(g_ContinuationPending, 0);
    std::vector<plat::test::Call> media = Media(mark);
    ASSERT_EQ(media.size(), 1u);
    EXPECT_EQ(media[0].arg.rfind("sounds\\win", 0), 0u) << media[0].arg;
    g_DocMode = DOC_MOVIE;
}

// The clip list: a two-hearts bid answered wrongly plays its clip, other wrong calls lose
// sounds, right calls win sounds; a choice's clip is keyed by its number.
TEST_F(AnswerFeedback, WrongAnswersPlayTheirClipOrALoseSound)
{
    std::string folder = plat::test::MakeTempFolder();
    plat::test::UseWorkingFolder(folder);
    std::ofstream(folder + "/twohearts.mpg") << "clip";
    Load("as|2Htwohearts.mpg,3Cthird.mpg,HKking.mpg|pg||");
    AskQuestion("*BBid?^^1S");
    std::size_t mark = Mark();
    CallAnswer(2, SUIT_HEARTS);
    CallAnswer(3, SUIT_SPADES);
    CallAnswer(1, SUIT_SPADES);
    std::vector<plat::test::Call> media = Media(mark);
    ASSERT_EQ(media.size(), 3u);
    EXPECT_EQ(media[0].what, "clip");
    EXPECT_NE(media[0].arg.find("twohearts.mpg"), std::string::npos);
    EXPECT_EQ(media[1].what, "sound");
    EXPECT_EQ(media[1].arg.rfind("sounds\\lose", 0), 0u);
    EXPECT_EQ(media[2].arg.rfind("sounds\\win", 0), 0u);

    // The choice keyed 3 finds its entry (a missing clip plays nothing and no sound).
    AskQuestion("*MWhich?^a~b~c^2");
    mark = Mark();
    char key[8];
    g_QuizInput.chosen = 2;
    AnswerClipKey(key, sizeof key);
    EXPECT_STREQ(key, "3");
    QuestionBoxCommand({}, QUIZ_CMD_ITEM + 0);
    media = Media(mark);
    ASSERT_EQ(media.size(), 1u);
    EXPECT_EQ(media[0].arg.rfind("sounds\\lose", 0), 0u) << "the first choice has no clip";

    // Sound off: neither the clip nor a sound.
    g_Sound = -1;
    AskQuestion("*BBid?^^1S");
    mark = Mark();
    CallAnswer(2, SUIT_HEARTS);
    CallAnswer(1, SUIT_SPADES);
    EXPECT_TRUE(Media(mark).empty());
}

// Two remarks of a kind replace the check's own text; a single one never shows.
TEST_F(AnswerFeedback, RemarksReplaceTheFeedbackOnlyFromTwoOn)
{
    Load("ai|Only one|ac|Good^Fine|pg||");
    AskQuestion("*YSure?^^Y");
    QuestionBoxCommand({}, QUIZ_CMD_ITEM + 1);
    EXPECT_STREQ(g_QuestionFeedback, "That answer is not correct.");
    QuestionBoxCommand({}, QUIZ_CMD_ITEM + 0);
    std::string said = g_QuestionFeedback;
    EXPECT_TRUE(said == "Good" || said == "Fine") << said;
    // A tenth remark is dropped, never read from a slot that was not written.
    Load("ai|1^2^3^4^5^6^7^8^9^10|pg||");
    EXPECT_EQ(g_WrongRemarkCount, REMARKS);
    for (int i = 0; i < 30; i++) {
        AskQuestion("*YSure?^^Y");
        QuestionBoxCommand({}, QUIZ_CMD_ITEM + 1);
        std::string s = g_QuestionFeedback;
        EXPECT_TRUE(s.size() == 1 && s[0] >= '1' && s[0] <= '9') << s;
    }
}
