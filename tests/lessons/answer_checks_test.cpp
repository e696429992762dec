// Answer checks: each question type judged against its answer field, the legality of calls
// by the auction, the texts in the interface languages and the reveal of calls.

#include "lessons/answer_checks.h"

#include "lessons/lessons_state.h"
#include "lessons/questions.h"
#include "model/deal_model.h"
#include "model/model_state.h"

#include "fixtures/lin_test.h"
#include "fixtures/table_deal.h"

#include "platform/testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the answer checks without a window: a test feeds a one-line question to AskQuestion, puts
// an answer into the quiz globals or sends a box command, and reads back the result, the feedback
// line and g_AnswerState. Those globals, the language and the auction are shared by all the tests,
// so the fixture sets them before each one. Call legality depends on the last bid, which must be
// in place before a call is checked. The questions here start with "*" rather than ">", so a right
// answer leaves the question standing and its feedback can still be read.
class AnswerChecks : public LinScriptTest {
protected:
    void SetUp() override
    {
        LinScriptTest::SetUp();
        ResetQuizState();
        g_Language = LANG_ENGLISH;
        g_DocMode = DOC_MOVIE;
        // Sound off keeps wrong and right answers from asking for a clip or a random sound.
        g_Sound = -1;
        // Two or more remarks of a kind would replace the check's own words, and the exact text
        // comparisons would then fail.
        g_RightRemarkCount = g_WrongRemarkCount = 0;
        g_AnswerClips[0] = 0;
        // Level 0 stands for an auction without a bid, so pass and every bid are legal for South
        // while double and redouble are not.
        Auction(0, 0, 0, UNDOUBLED, SEAT_SOUTH);
    }
    // The language is a global that several tests change, and one left set would reach whatever
    // test runs next.
    void TearDown() override { g_Language = LANG_ENGLISH; }
    // South 1, West 2, North 3, East 4.
    static void Auction(int level, int strain, int bidder, int doubled, int toCall)
    {
        fixtures::SetLastBid(level, strain, bidder, doubled, toCall);
    }
};


// Enters a call as the user would and judges it at once. Pass, double and redouble go in at level
// 0 with their own strain code; -1 means that part was not entered.
int Call(int level, int strain)
{
    g_UserCallLevel = level;
    g_UserCallStrain = strain;
    return CheckCallAnswer();
}

}  // namespace

// Choice and yes-no: the digit names the choice, Y and N the two items; a wrong answer
// still takes another, the right one is final.
TEST_F(AnswerChecks, ChoicesAndYesNo)
{
    // The fields between carets are the prompt, the items parted by tildes, and the answer. The
    // answer counts from 1 but the item commands from 0, so answer 2 is QUIZ_CMD_ITEM + 1.
    AskQuestion("*MHow many?^One~Two~Three^2");
    EXPECT_EQ(QuestionBoxCommand({}, QUIZ_CMD_ITEM + 0), ANSWER_WRONG);
    EXPECT_STREQ(g_QuestionFeedback, "That answer is not correct.");
    EXPECT_EQ(g_AnswerState, ANSWER_WRONG);
    EXPECT_EQ(QuestionBoxCommand({}, QUIZ_CMD_ITEM + 1), ANSWER_RIGHT);
    EXPECT_STREQ(g_QuestionFeedback, "That is the correct answer.");
    EXPECT_EQ(g_AnswerState, ANSWER_RIGHT);
    // The refused command returns ANSWER_OPEN, yet the stored state stays right: the return value
    // tells about this command, not about the question.
    EXPECT_EQ(QuestionBoxCommand({}, QUIZ_CMD_ITEM + 0), ANSWER_OPEN) << "refused once right";
    EXPECT_EQ(g_AnswerState, ANSWER_RIGHT);

    struct Row { const char* answer; int item; int result; };
    // Item 0 is yes and item 1 is no. An answer field that is empty or holds neither letter makes
    // the chosen item wrong.
    const Row rows[] = {{"Y", 0, ANSWER_RIGHT}, {"y", 1, ANSWER_WRONG}, {"N", 1, ANSWER_RIGHT}, {"", 0, ANSWER_WRONG},
                        {"?", 1, ANSWER_WRONG}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.answer);
        AskQuestion(std::string("*YSure?^^") + r.answer);
        EXPECT_EQ(QuestionBoxCommand({}, QUIZ_CMD_ITEM + r.item), r.result);
    }
}

// A card answer may name alternatives; a hand answer names list 1 or 2; a points answer is
// the number the hand counts.
TEST_F(AnswerChecks, CardsHandsAndPoints)
{
    AskQuestion("*CLead?^^SA,HK^SAKQ2HKA");
    // The index counts the cards in the order the script writes them, not by rank: SA, SK, SQ, S2,
    // HK, HA are 0 to 5, so the king of hearts comes before the ace.
    g_QuizInput.chosen = 5;   // the ace of hearts
    EXPECT_EQ(CheckCardAnswer(), ANSWER_WRONG);
    EXPECT_STREQ(g_QuestionFeedback, "That card is not correct.");
    g_QuizInput.chosen = 4;   // the king of hearts
    EXPECT_EQ(CheckCardAnswer(), ANSWER_RIGHT);
    // Asked afresh, because the right answer just given has settled the question.
    AskQuestion("*CLead?^^SA,HK^SAKQ2HKA");
    g_QuizInput.chosen = 0;
    EXPECT_EQ(CheckCardAnswer(), ANSWER_RIGHT) << "the first alternative";

    // No hand is chosen yet, which counts as wrong but has a text of its own. The answer 2 is the
    // second list, index 1.
    AskQuestion("*HWhich?^^2^SAK^HQJ");
    EXPECT_EQ(CheckHandAnswer(), ANSWER_WRONG);
    EXPECT_STREQ(g_QuestionFeedback, "You must select a hand.");
    SetQuizHandIndex(0);
    EXPECT_EQ(CheckHandAnswer(), ANSWER_WRONG);
    SetQuizHandIndex(1);
    EXPECT_EQ(CheckHandAnswer(), ANSWER_RIGHT);

    // The answer field is empty, so the expected number comes from the hand: ace 4, king 3, queen
    // 2 and jack 1 in spades make 10, and the other suits add nothing.
    AskQuestion("*PCount^^^SAKQJ5H8642D73C92");
    EXPECT_EQ(CheckPointsAnswer(9), ANSWER_WRONG);
    EXPECT_STREQ(g_QuestionFeedback, "That is not correct.");
    EXPECT_EQ(CheckPointsAnswer(10), ANSWER_RIGHT);
    EXPECT_STREQ(g_QuestionFeedback, "That is correct.");
}

// The calls the check takes as legal: after one notrump, after a double, after the
// opponents double our bid, and with no bid at all. South is to call.
TEST_F(AnswerChecks, CallLegalityFollowsTheAuction)
{
    struct Row {
        const char* name;
        int level, strain, bidder, doubled;
        int callLevel, callStrain;
        int legal;
    };
    // At the same level the strain decides: over 2H, 2S is legal and 2D is not. A double needs an
    // undoubled bid by the opponents, a redouble needs our own side's bid doubled and not yet
    // redoubled.
    const Row rows[] = {
        {"no bid: pass", 0, 0, 0, UNDOUBLED, 0, CALL_PASS, 1},
        {"no bid: double", 0, 0, 0, UNDOUBLED, 0, CALL_DOUBLE, 0},
        {"no bid: redouble", 0, 0, 0, UNDOUBLED, 0, CALL_REDOUBLE, 0},
        {"no bid: one club", 0, 0, 0, UNDOUBLED, 1, SUIT_CLUBS, 1},
        {"after West's 1NT: 1S", 1, STRAIN_NT, SEAT_WEST, UNDOUBLED, 1, SUIT_SPADES, 0},
        {"after West's 1NT: 2C", 1, STRAIN_NT, SEAT_WEST, UNDOUBLED, 2, SUIT_CLUBS, 1},
        {"after West's 1NT: double", 1, STRAIN_NT, SEAT_WEST, UNDOUBLED, 0, CALL_DOUBLE, 1},
        {"after partner's 1NT: double", 1, STRAIN_NT, SEAT_NORTH, UNDOUBLED, 0, CALL_DOUBLE, 0},
        {"after West's 2H: 2S", 2, SUIT_HEARTS, SEAT_WEST, UNDOUBLED, 2, SUIT_SPADES, 1},
        {"after West's 2H: 2D", 2, SUIT_HEARTS, SEAT_WEST, UNDOUBLED, 2, SUIT_DIAMONDS, 0},
        {"after 2H doubled: double again", 2, SUIT_HEARTS, SEAT_WEST, DOUBLED, 0, CALL_DOUBLE, 0},
        {"opponents doubled our 2H: redouble", 2, SUIT_HEARTS, SEAT_NORTH, DOUBLED, 0, CALL_REDOUBLE, 1},
        {"we doubled their 2H: redouble", 2, SUIT_HEARTS, SEAT_WEST, DOUBLED, 0, CALL_REDOUBLE, 0},
        {"redoubled: redouble again", 2, SUIT_HEARTS, SEAT_NORTH, REDOUBLED, 0, CALL_REDOUBLE, 0},
        {"nothing entered", 0, 0, 0, UNDOUBLED, -1, -1, 0},
        {"a level without strain", 0, 0, 0, UNDOUBLED, 3, -1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Auction(r.level, r.strain, r.bidder, r.doubled, SEAT_SOUTH);
        EXPECT_EQ(EnteredCallLegal(r.callLevel, r.callStrain), r.legal);
        // No row enters 7NT, so every call is wrong and the feedback alone shows whether it was
        // refused as illegal or only as incorrect.
        AskQuestion("*BBid?^^7N");
        Call(r.callLevel, r.callStrain);
        if (!r.legal)
            EXPECT_STREQ(g_QuestionFeedback, "That is an illegal call.");
        else
            EXPECT_STREQ(g_QuestionFeedback, "That call is not correct.");
        EXPECT_EQ(g_AnswerState, ANSWER_WRONG);
    }
}

// A call answer with alternatives at the start of an auction; an empty answer makes every
// call wrong and its reveal enters no call.
TEST_F(AnswerChecks, CallAnswersAndTheirReveal)
{
    AskQuestion("*BOpen?^^1N,2C");
    EXPECT_EQ(Call(1, SUIT_CLUBS), ANSWER_WRONG);
    // With no bid to double this is illegal, and that text takes precedence over the one for an
    // incorrect call.
    EXPECT_EQ(Call(0, CALL_DOUBLE), ANSWER_WRONG);
    EXPECT_STREQ(g_QuestionFeedback, "That is an illegal call.");
    EXPECT_EQ(Call(2, SUIT_CLUBS), ANSWER_RIGHT);
    EXPECT_STREQ(g_QuestionFeedback, "That is the correct call.");

    AskQuestion("*BOpen?^Think of the shape^");
    EXPECT_EQ(Call(0, CALL_PASS), ANSWER_WRONG);
    QuestionBoxCommand({}, QUIZ_CMD_TELL_ME);
    // The reveal clears the pass entered just before, since there is no right call to put in its
    // place.
    EXPECT_EQ(g_UserCallLevel, -1);
    EXPECT_EQ(g_UserCallStrain, -1);
    EXPECT_STREQ(g_QuestionFeedback, "Think of the shape") << "no words the script did not give";
    // Being told the answer closes the question in the same state as answering it.
    EXPECT_EQ(g_AnswerState, ANSWER_RIGHT);

    struct Row { int language; const char* answer; const char* feedback; int symbols; };
    // The symbols column is 1 where the text carries a suit mark such as @C, and 0 where the suit
    // is spelled out or no suit is named. For "1N,2C" English lists both calls while Dutch gives
    // the last one. Accented letters are single bytes; a hex escape swallows any hex digit after
    // it, so a following letter from a to f would need the string split.
    const Row rows[] = {
        {LANG_ENGLISH, "1N,2C", "The correct call is 1NT or 2@C.", 1},
        {LANG_FRENCH, "P", "The correct call is Pass.", 0},
        {LANG_DUTCH, "1N,2C", "Het juiste antwoord is 2@C.", 1},
        {LANG_DANISH, "2H,X", "Den rigtige melding er 2 Hjerter or Dobler.", 0},
        {LANG_GERMAN, "3S", "3 Pik ist die richtige Ansage.", 0},
        {LANG_ITALIAN, "1N,R", "Surc. \xe8 la dichiarazione corretta.", 0},
        {LANG_NORWEGIAN, "1H,2H", "1 Hjerter eller 2 Hjertere er det riktige svaret.", 0},
        {LANG_SWEDISH, "4S", "Det r\xe4tta budet \xe4r 4 Spader.", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.answer);
        g_Language = r.language;
        AskQuestion(std::string("*BBid?^^") + r.answer);
        QuestionBoxCommand({}, QUIZ_CMD_TELL_ME);
        EXPECT_STREQ(g_QuestionFeedback, r.feedback);
        EXPECT_EQ(g_FeedbackSuitSymbols, r.symbols);
        EXPECT_EQ(g_AnswerState, ANSWER_RIGHT);
    }
    // The loop ends in Swedish.
    g_Language = LANG_ENGLISH;
    AskQuestion("*BBid?^^2H,X");
    QuestionBoxCommand({}, QUIZ_CMD_TELL_ME);
    EXPECT_EQ(g_UserCallLevel, 2) << "the first right call is entered";
    EXPECT_EQ(g_UserCallStrain, SUIT_HEARTS);
}

// The texts of right and wrong answers by language: own texts where a language has them,
// English elsewhere, German hands without a full stop.
TEST_F(AnswerChecks, TextsByLanguage)
{
    struct Row { int type; int language; const char* right; const char* wrong; };
    // Italian hands, Norwegian points and Polish calls stand for the fall back to English.
    const Row rows[] = {
        {QT_CHOICE, LANG_DANISH, "Svaret er rigtigt.", "Svaret er forkert."},
        {QT_YESNO, LANG_SWEDISH, "Det \xe4r r\xe4tt svar.", "Det \xe4r fel svar."},
        {QT_CARD, LANG_ITALIAN, "Questa \xe8 la carta corretta.", "Questa non \xe8 la carta corretta."},
        {QT_HAND, LANG_GERMAN, "Das ist die richtige Hand", "Das ist nicht die richtige Hand"},
        {QT_HAND, LANG_ITALIAN, "That is the correct hand.", "That hand is not correct."},
        {QT_POINTS, LANG_NORWEGIAN, "That is correct.", "That is not correct."},
        {QT_POINTS, LANG_DUTCH, "Dat is juist", "Dat is niet juist"},
        {QT_CALL, LANG_DUTCH, "Dat antwoord is juist.", "Dat antwoord is niet juist."},
        {QT_CALL, LANG_POLISH, "That is the correct call.", "That call is not correct."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.right);
        EXPECT_STREQ(RightAnswerText(r.type, r.language), r.right);
        EXPECT_STREQ(WrongAnswerText(r.type, r.language), r.wrong);
    }
    // The two text functions take the language as an argument, but the check reads the global. The
    // auction is still the empty one from SetUp, which makes the double illegal.
    g_Language = LANG_DUTCH;
    AskQuestion("*BBid?^^1N");
    Call(0, CALL_DOUBLE);
    EXPECT_STREQ(g_QuestionFeedback, "Dat is een onvoldoende bod.");
}
