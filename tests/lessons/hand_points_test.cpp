// Hand points and the answer reveal: the counts of each points letter, the numbers offered,
// and "Tell me" for every type in the interface languages.

#include "lessons/hand_points.h"

#include "lessons/lessons_state.h"
#include "lessons/questions.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "model/language_tables.h"

#include "fixtures/lin_test.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The language number is stored first because SetLanguageLetters takes no argument and has to work
// from it; setting the number alone would leave the letters of the previous language.
void SetLanguage(int language)
{
    g_Language = language;
    SetLanguageLetters();
}

// Gives the point and reveal tests a quiet movie document in English with a cleared quiz. The base
// class is set up first so that its own preparation cannot undo these settings.
class HandPointsTest : public LinScriptTest {
protected:
    void SetUp() override
    {
        LinScriptTest::SetUp();
        ResetQuizState();
        SetLanguage(LANG_ENGLISH);
        g_DocMode = DOC_MOVIE;
        g_Sound = -1;
        g_RightRemarkCount = g_WrongRemarkCount = 0;
    }
    // The language is global, and the reveal test walks through several, so English is put back
    // for whatever runs next.
    void TearDown() override { SetLanguage(LANG_ENGLISH); }
};


// The language is set before the question is asked, so that asking and revealing both happen in
// it. No answer is chosen in between, and the text is returned as a copy, so the next question
// cannot change it.
std::string Reveal(const std::string& value, int language)
{
    SetLanguage(language);
    AskQuestion(value);
    QuestionBoxCommand({}, QUIZ_CMD_TELL_ME);
    return g_QuestionFeedback;
}

}  // namespace

// Each letter's count of the same hands: high cards, long suits, short suits and totals.
TEST_F(HandPointsTest, EachLetterCountsItsPoints)
{
    struct Row { const char* name; const char* hand; char letter; int points; };
    // Spades AKQJ make 4 + 3 + 2 + 1 = 10. A long suit counts one point per card beyond four: the
    // fifth spade gives 1, and seven and six cards give 3 + 2 = 5. Two doubletons give 2, so T is
    // 10 + 1 = 11 and D is 10 + 2 = 12. With a doubleton worth 1, the void and the singleton of
    // the sixth row share the other 8.
    const Row rows[] = {
        {"AKQJx xxxx xx xx high cards", "SAKQJ5H8642D73C92", 'P', 10},
        {"AKQJx xxxx xx xx long suits", "SAKQJ5H8642D73C92", 'L', 1},
        {"AKQJx xxxx xx xx total", "SAKQJ5H8642D73C92", 'T', 11},
        {"AKQJx xxxx xx xx short suits", "SAKQJ5H8642D73C92", 'S', 2},
        {"AKQJx xxxx xx xx total with short suits", "SAKQJ5H8642D73C92", 'D', 12},
        {"void, singleton, doubleton", "S5HK2DAKQJT98765", 'S', 9},
        {"seven and six cards", "SAKQJ765H765432", 'L', 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The carets split the value into fields: the text, two empty ones, and the cards of the
        // hand.
        AskQuestion(std::string("*") + r.letter + "Count^^^" + r.hand);
        EXPECT_EQ(QuestionHandPoints(), r.points);
        EXPECT_EQ(g_PointsAnswer, r.points);
        EXPECT_STREQ(g_QuestionAnswer[0], "") << "the field is emptied";
        // Five numbers are offered, and g_PointsOffset is the place of the right one among them.
        // Even for an answer of 1 none of the five may be negative.
        for (int i = 0; i < 5; i++)
            EXPECT_GE(QuizPointsItem(i), 0);
        EXPECT_EQ(QuizPointsItem(g_PointsOffset), r.points);
    }
    // The table's columns: per suit and in total, the kind not asked totalling 0.
    AskQuestion("*TCount^^^SAKQJ5H8642D73C92");
    // Index 0 is the total and the suits follow from 1. The ten high card points all lie in
    // spades, so spades and total agree while hearts have none.
    EXPECT_EQ(g_QuestionHcp[1], 10);
    EXPECT_EQ(g_QuestionHcp[2], 0);
    EXPECT_EQ(g_QuestionDistPoints[1], 1);
    EXPECT_EQ(g_QuestionHcp[0], 10);
    EXPECT_EQ(g_QuestionDistPoints[0], 1);
    AskQuestion("*LCount^^^SAKQJ5H8642D73C92");
    EXPECT_EQ(g_QuestionHcp[0], 0);
}

// Without a card list the deal's cards of South count, played ones too.
TEST_F(HandPointsTest, WithoutCardsTheDealOfSouthCounts)
{
    Load("md|1SAKQJHAKQJDAKQCAK,ST98HT98DJT98CQJT,S765H765D765C9876,|pg||");
    // A negative owner marks a card as played. South's honours come to 10 + 10 + 9 + 7 = 36;
    // without the played ace of clubs it would be 32.
    g_CardOwner[SUIT_CLUBS][RANK_ACE] = -SEAT_SOUTH;
    AskQuestion("*PCount");
    EXPECT_EQ(QuestionHandPoints(), 36);
    EXPECT_EQ(g_QuestionSeat, SEAT_SOUTH);
}

// The reveal of every type names the right answer in the interface language and leaves the
// question right with the right item chosen.
TEST_F(HandPointsTest, TellMeNamesTheAnswer)
{
    struct Row { const char* value; int language; const char* feedback; };
    // Letters outside ASCII are written as single-byte escapes and compared byte for byte. Some
    // rows have unusable answers: x as a hand number falls back to the first hand, while ? for yes
    // or no and choice 7 of two leave the feedback empty but the question still right. The
    // ampersand before Beta is dropped from the feedback, and Dutch long suit points come out in
    // English.
    const Row rows[] = {
        {"*PCount^^^SAKQJ5H8642D73C92", LANG_ENGLISH, "This hand has 10 high card points."},
        {"*LCount^^^SAKQJ5H8642D73C92", LANG_ENGLISH, "This hand has 1 long suit point."},
        {"*SCount^^^SAKQJ5H8642D73C92", LANG_ENGLISH, "This hand has 2 short suit points."},
        {"*TCount^^^SAKQJ5H8642D73C92", LANG_GERMAN, "Diese Hand hat 11 Gesamtpunkte."},
        {"*LCount^^^SAKQJ5H8642D73C92", LANG_DUTCH, "This hand has 1 long suit point."},
        {"*PCount^^^SAKQJ5H8642D73C92", LANG_DANISH, "Denne h\xe5nd har 10 honn\xf8rpoint."},
        {"*DCount^^^SAKQJ5H8642D73C92", LANG_SWEDISH,
         "Den h\xe4r handen har 12 honn\xf6rs- och f\xf6rdelningspo\xe4ng."},
        {"*HWhich?^^2^SA^SK", LANG_ENGLISH, "The second hand."},
        {"*HWhich?^^x^SA^SK", LANG_GERMAN, "Die erste Hand."},
        {"*HWhich?^^2^SA^SK", LANG_SWEDISH, "Den andra handen"},
        {"*YSure?^^Y", LANG_ITALIAN, "Si \xe8 la risposta corretta."},
        {"*YSure?^^n", LANG_DUTCH, "Het juiste antwoord is Nee."},
        {"*YSure?^^?", LANG_ENGLISH, ""},
        {"*MWhich?^Alpha~&Beta~Gamma^2", LANG_ENGLISH, "The correct answer is Beta."},
        {"*MWhich?^Known~unknown^2", LANG_DANISH, "\"unknown\" er det rigtige svar."},
        {"*MWhich?^One~Two^7", LANG_ENGLISH, ""},
        {"*CLead?^^ST,HK^STHK", LANG_ENGLISH, "The @S10 or the @HK is the correct card."},
        {"*CLead?^^ST,HK^STHK", LANG_GERMAN, "Pik-Zehn oder Coeur-K\xf6nig sind richtige Karten."},
        {"*CLead?^^DQ^DQ", LANG_SWEDISH, "Det korrekta kortet \xe4r Ruter Dam."},
        {"*CLead?^^DQ,CA^DQ", LANG_NORWEGIAN, "Ruter dame eller Kl\xf8ver ess er det riktige kortet."},
        {"*CLead?^^HK,SA^HK", LANG_ITALIAN, "Il re di Cuori \xe8 la carta giusta."},
        {"*CLead?^^HK,SA^HK", LANG_DUTCH, "@HH is de juiste kaart."},
        {"*CLead?^^HK^HK", LANG_DANISH, "Hjerter konge er det rigtige kort."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(Reveal(r.value, r.language), r.feedback);
        EXPECT_EQ(g_AnswerState, ANSWER_RIGHT);
    }
    SetLanguage(LANG_ENGLISH);
    // A lone jack is worth one point, which calls for the singular wording.
    AskQuestion("*PCount^^^SJ");
    QuestionBoxCommand({}, QUIZ_CMD_TELL_ME);
    EXPECT_STREQ(g_QuestionFeedback, "This hand has 1 high card point.") << "the singular";
    EXPECT_EQ(g_QuizInput.chosen, g_PointsOffset);
    EXPECT_EQ(QuizItemStyle(g_PointsOffset), QUIZ_STYLE_HIGHLIGHT);
    AskQuestion("*HWhich?^^2^SA^SK");
    QuestionBoxCommand({}, QUIZ_CMD_TELL_ME);
    // Hands are numbered from 1 in the question and from 0 in the index, so answer 2 is index 1.
    EXPECT_EQ(g_QuizHandIndex, 1);
    // The king of hearts is the second of the three cards offered, hence item 1 is highlighted
    // while item 0 gets the other style.
    AskQuestion("*CLead?^^HK^SAHKD2");
    QuestionBoxCommand({}, QUIZ_CMD_TELL_ME);
    EXPECT_EQ(QuizItemStyle(1), QUIZ_STYLE_HIGHLIGHT);
    EXPECT_EQ(QuizItemStyle(0), QUIZ_STYLE_HOVER);
    EXPECT_EQ(g_FeedbackSuitSymbols, 1);
}
