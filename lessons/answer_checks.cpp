// Answer checks: one check per question type over the one common frame, the legality of an
// entered call by the auction's own rules, and the texts of the checks in the interface
// language. An answer field is read at most 17 characters far; what names nothing matches
// nothing.
#include "lessons/answer_checks.h"

#include "lessons/answer_feedback.h"
#include "lessons/hand_points.h"
#include "lessons/lessons_state.h"
#include "lessons/lin_format.h"
#include "lessons/questions.h"
#include "model/auction.h"
#include "model/deal_model.h"
#include "model/model_state.h"

#include <cstdio>
#include <cstring>
#include <iterator>

// The answer fields are read this far at most.
constexpr int ANSWER_SCAN_MAX = 17;
// The entered call's level with which the call check reveals instead of judging.
constexpr int CALL_LEVEL_REVEAL = 8;

// ---- the texts ----

struct CheckTexts {
    int language;
    // Accented letters are single-byte hex escapes. Such an escape swallows every hex digit after
    // it, so a text with a to f or a digit right behind the accent has to be split into two
    // literals.
    const char* right;
    const char* wrong;
};
// Per type the languages with texts of their own; every other language uses the first row.
static const CheckTexts CHOICE_TEXTS[] = {
    {LANG_ENGLISH, "That is the correct answer.", "That answer is not correct."},
    {LANG_DANISH, "Svaret er rigtigt.", "Svaret er forkert."},
    {LANG_DUTCH, "Dat antwoord is juist.", "Dat antwoord is niet juist."},
    {LANG_GERMAN, "Diese Antwort ist richtig.", "Diese Antwort ist nicht richtig."},
    {LANG_ITALIAN, "Questa \xe8 la risposta corretta.", "Questa risposta non \xe8 corretta."},
    {LANG_NORWEGIAN, "Det er det riktige svaret.", "Det svaret er ikke riktig."},
    {LANG_SWEDISH, "Det \xe4r r\xe4tt svar.", "Det \xe4r fel svar."},
};
static const CheckTexts CARD_TEXTS[] = {
    {LANG_ENGLISH, "That is the correct card.", "That card is not correct."},
    {LANG_DANISH, "Det er det rigtige kort.", "Det er ikke det rigtige kort."},
    {LANG_DUTCH, "Dat is de juiste kaart.", "Die kaart is onjuist."},
    {LANG_GERMAN, "Diese Karte ist richtig.", "Diese Karte ist nicht richtig."},
    {LANG_ITALIAN, "Questa \xe8 la carta corretta.", "Questa non \xe8 la carta corretta."},
    {LANG_NORWEGIAN, "Det er det riktige kortet.", "Det kortet er ikke riktig."},
    {LANG_SWEDISH, "Det \xe4r r\xe4tt kort.", "Det \xe4r fel kort."},
};
// Italian and Norwegian have no row here or in the points table, so those readers get the English
// texts from row 0.
static const CheckTexts HAND_TEXTS[] = {
    {LANG_ENGLISH, "That is the correct hand.", "That hand is not correct."},
    {LANG_DANISH, "Det er den rigtige h\xe5nd.", "Det er ikke den rigtige h\xe5nd."},
    {LANG_DUTCH, "Dat is de juiste hand.", "Die hand is onjuist."},
    {LANG_GERMAN, "Das ist die richtige Hand", "Das ist nicht die richtige Hand"},
    {LANG_SWEDISH, "Det \xe4r r\xe4tt hand.", "Det \xe4r fel hand."},
};
static const CheckTexts POINTS_TEXTS[] = {
    {LANG_ENGLISH, "That is correct.", "That is not correct."},
    {LANG_DANISH, "Det er rigtigt", "Det er ikke rigtigt"},
    {LANG_DUTCH, "Dat is juist", "Dat is niet juist"},
    {LANG_GERMAN, "Das ist richtig", "Das ist nicht richtig"},
    {LANG_SWEDISH, "Det \xe4r r\xe4tt.", "Det \xe4r fel."},
};
static const CheckTexts CALL_TEXTS[] = {
    {LANG_ENGLISH, "That is the correct call.", "That call is not correct."},
    {LANG_DANISH, "Det er den rigtige melding.", "Det er ikke den rigtige melding."},
    {LANG_DUTCH, "Dat antwoord is juist.", "Dat antwoord is niet juist."},
    {LANG_GERMAN, "Diese Ansage ist richtig.", "Diese Ansage ist nicht richtig."},
    {LANG_ITALIAN, "Questa \xe8 la dichiarazione corretta.", "Questa non \xe8 la dichiarazione corretta."},
    {LANG_NORWEGIAN, "Det er den riktige meldingen.", "Den meldingen er ikke riktig."},
    {LANG_SWEDISH, "Det \xe4r r\xe4tt bud.", "Det \xe4r fel bud."},
};

// The table must have at least one row, because a language that is not found falls back to row 0.
static const CheckTexts& TextsOf(const CheckTexts* table, std::size_t n, int language)
{
    for (std::size_t i = 0; i < n; i++)
        if (table[i].language == language)
            return table[i];
    return table[0];
}

// The default case serves the choice and yes-no questions, and also a type that matches no case,
// so there is always a text to show.
static const CheckTexts& TextsFor(int type, int language)
{
    switch (type) {
    case QT_CARD: return TextsOf(CARD_TEXTS, std::size(CARD_TEXTS), language);
    case QT_HAND: return TextsOf(HAND_TEXTS, std::size(HAND_TEXTS), language);
    case QT_POINTS: return TextsOf(POINTS_TEXTS, std::size(POINTS_TEXTS), language);
    case QT_CALL: return TextsOf(CALL_TEXTS, std::size(CALL_TEXTS), language);
    default: return TextsOf(CHOICE_TEXTS, std::size(CHOICE_TEXTS), language);
    }
}

// The result points to a string literal: the caller keeps no ownership and the pointer stays
// valid.
const char* RightAnswerText(int type, int language)
{
    return TextsFor(type, language).right;
}

const char* WrongAnswerText(int type, int language)
{
    return TextsFor(type, language).wrong;
}

// ---- the common frame ----

int JudgeAnswer(bool right, const char* rightText, const char* wrongText)
{
    if (right) {
        // The state is set before the feedback call because a step on changes it back to
        // ANSWER_OPEN. Set afterwards, it would mark the question as answered while the
        // continuation is still queued.
        g_AnswerState = ANSWER_RIGHT;
        if (GiveAnswerFeedback(1))
            return ANSWER_RIGHT;       // the script steps on: no feedback, no remark
        // Reached only by a right answer that stays on the question. A wrong answer skips this
        // call.
        EnableAnswerControls(0);
    } else {
        // The return value can be ignored here: with 0 the function never steps on and returns 0
        // on every path.
        GiveAnswerFeedback(0);
        g_AnswerState = ANSWER_WRONG;
    }
    // The standard text goes in first, since the remark picked next may overwrite it. The remark
    // is chosen by g_AnswerState, so the state has to be settled by now, and the redraw comes last
    // to show the final line.
    SetQuestionFeedback(right ? rightText : wrongText);
    PickRandomRemark();
    RedrawQuizPanel();
    return right ? ANSWER_RIGHT : ANSWER_WRONG;
}

static int Judge(bool right)
{
    int type = g_QuestionType[CurrentQuestion()];
    return JudgeAnswer(right, RightAnswerText(type, g_Language), WrongAnswerText(type, g_Language));
}

// ---- the checks ----

bool ChoiceItemIsRight(int q, int item)
{
    // Only the first character counts, so "12" names choice 1. An empty field matches no item, and
    // neither does a negative one.
    const char* a = g_QuestionAnswer[q];
    if (g_QuestionType[q] == QT_YESNO)
        return (UpperAscii(a[0]) == 'Y' && item == 0) || (UpperAscii(a[0]) == 'N' && item == 1);
    // The field counts from 1 and the items from 0: '3' is right for item 2.
    return a[0] >= '1' && a[0] <= '9' && item == a[0] - '1';
}

int CheckChoiceAnswer()
{
    return Judge(ChoiceItemIsRight(CurrentQuestion(), g_QuizInput.chosen));
}

int AnswerFieldCards(const char* a, int* cards)
{
    // The bounded length lets the scan stop at 17 characters even when the field runs on. Six
    // cards of two letters with five commas between them fill exactly those 17.
    int n = static_cast<int>(strnlen(a, ANSWER_SCAN_MAX));
    int count = 0;
    // Each entry takes three characters. For "HK,S2" the passes start at 0 and 3, and the second
    // one ends the loop because no character follows it, giving a count of 2.
    for (int at = 0; at + 1 < n && count < ANSWER_CARDS_MAX; at += 3) {
        int suit = SuitOfLetter(a[at]), rank = RankOfLetter(a[at + 1]);
        // An unknown pair still takes a place in the list, as 0, so the cards after it are read
        // and counted.
        cards[count++] = suit != 0 && rank != 0 ? CardCode(suit, rank) : 0;
        if (at + 2 >= n || a[at + 2] != ',')
            break;
    }
    return count;
}

bool CardItemIsRight(int q, int item)
{
    // An item outside the list is treated like an empty slot, which also keeps the index in bounds
    // when nothing is chosen.
    int card = item >= 0 && item < QUESTION_CARDS ? g_QuestionCards[q][0][item] : 0;
    // Without this test an empty slot would equal the 0 that AnswerFieldCards stores for an
    // unreadable pair, and would be judged right.
    if (card == 0)
        return false;
    int cards[ANSWER_CARDS_MAX];
    int n = AnswerFieldCards(g_QuestionAnswer[q], cards);
    for (int k = 0; k < n; k++)
        if (cards[k] == card)
            return true;
    return false;
}

int CheckCardAnswer()
{
    return Judge(CardItemIsRight(CurrentQuestion(), g_QuizInput.chosen));
}

int CheckHandAnswer()
{
    // This path does not go through Judge, so neither clip nor sound is given. The state is still
    // set before the remark is picked, and a script with two or more wrong remarks replaces the
    // message.
    if (g_QuizHandIndex < 0) {
        SetQuestionFeedback("You must select a hand.");
        g_AnswerState = ANSWER_WRONG;
        PickRandomRemark();
        RedrawQuizPanel();
        return ANSWER_WRONG;
    }
    const char* a = g_QuestionAnswer[CurrentQuestion()];
    return Judge(a[0] >= '1' && a[0] <= '9' && a[0] - '1' == g_QuizHandIndex);
}

int CheckPointsAnswer(int value)
{
    // The right value comes from QuestionHandPoints, not from the answer field as in the other
    // checks.
    return Judge(value == QuestionHandPoints());
}

// ---- calls ----

int EnteredCallLegal(int level, int strain)
{
    // RevealCalls leaves -1 in both values when the field names no call, and that must not count
    // as a legal call.
    if (level < 0 || strain < 0)
        return 0;
    // Level 0 marks a call that is not a bid. The strain then holds CALL_PASS, CALL_DOUBLE or
    // CALL_REDOUBLE instead of a suit or notrump.
    if (level == 0) {
        if (strain == CALL_PASS)
            return 1;
        if (strain == CALL_DOUBLE)
            return CanDouble();
        if (strain == CALL_REDOUBLE)
            return CanRedouble();
        return 0;
    }
    return IsLegalBidStrain(level, strain);
}

int ReadAnswerCall(const char* field, int& at, int& level, int& strain)
{
    if (at >= ANSWER_SCAN_MAX || field[at] == 0)
        return 0;
    char c = UpperAscii(field[at]);
    // The position moves on before the character is judged, so a failed read may have consumed it.
    // Callers stop on 0 and do not resume from there.
    at++;
    if (c == 'P' || c == 'X' || c == 'R') {
        level = 0;
        strain = c == 'P' ? CALL_PASS : c == 'R' ? CALL_REDOUBLE : CALL_DOUBLE;
        // "XX" for a redouble, as the call is also written.
        if (c == 'X' && at < ANSWER_SCAN_MAX && UpperAscii(field[at]) == 'X') {
            // In "XX,P" both letters are consumed, which leaves the position on the comma where
            // the callers look for it.
            strain = CALL_REDOUBLE;
            at++;
        }
        return 1;
    }
    // A bid needs a level from 1 to 7 and a strain letter within the scan limit, so a lone "2" at
    // the end names no call.
    if (c < '1' || c > '7' || at >= ANSWER_SCAN_MAX || field[at] == 0)
        return 0;
    int s = StrainOfLetter(field[at]);
    if (s < 0)
        return 0;
    at++;
    level = c - '0';
    strain = s;
    return 1;
}

struct CallLanguage {
    int language;
    const char* pass;
    const char* doubleWord;
    const char* redouble;
    bool spaced;                      // "%i %s" in place of "%i%s"
    // Indexed directly by the strain number, so the order must not change.
    const char* strains[5];           // notrump, spades, hearts, diamonds, clubs
    const char* joiner;               // null: only the last call is named
    // Used as a printf format with the list of calls as its one argument, so each sentence needs
    // exactly one %s.
    const char* sentence;
    bool suitSymbols;                 // the strain words are suit codes
};
// Every language without a row of its own uses the first (English).
static const CallLanguage CALL_LANGUAGES[] = {
    {LANG_ENGLISH, "Pass", "Double", "Redouble", false, {"NT", "@S", "@H", "@D", "@C"}, " or ",
     "The correct call is %s.", true},
    {LANG_DANISH, "Pas", "Dobler", "Redobler", true, {"Sans", "Spar", "Hjerter", "Ruder", "Kl\xf8r"}, " or ",
     "Den rigtige melding er %s.", false},
    {LANG_DUTCH, "pas", "doublet", "redoublet", false, {"SA", "@S", "@H", "@D", "@C"}, nullptr,
     "Het juiste antwoord is %s.", true},
    {LANG_GERMAN, "Pass", "Double", "Redouble", true, {"Notrump", "Pik", "Coeur", "Karo", "Treff"}, " or ",
     "%s ist die richtige Ansage.", false},
    {LANG_ITALIAN, "Passo", "Contro", "Surc.", true, {"Senza Atout", "Picche", "Cuori", "Quadri", "Fiori"}, nullptr,
     "%s \xe8 la dichiarazione corretta.", false},
    {LANG_NORWEGIAN, "Pass", "Dobler", "Redobler", true, {"Notrump", "Spar", "Hjertere", "Rutere", "Kl\xf8vere"},
     " eller ", "%s er det riktige svaret.", false},
    {LANG_SWEDISH, "Pass", "Dubbelt", "Redubbelt", true, {"Sang", "Spader", "Hj\xe4rter", "Ruter", "Kl\xf6ver"},
     " eller ", "Det r\xe4tta budet \xe4r %s.", false},
};

static const CallLanguage& CallLanguageOf(int language)
{
    for (const CallLanguage& c : CALL_LANGUAGES)
        if (c.language == language)
            return c;
    return CALL_LANGUAGES[0];
}

void CallRevealText(int language, int level, int strain, char* out, int size)
{
    const CallLanguage& w = CallLanguageOf(language);
    auto n = static_cast<std::size_t>(size);
    if (level == 0) {
        const char* word = strain == CALL_PASS ? w.pass : strain == CALL_DOUBLE ? w.doubleWord
                           : strain == CALL_REDOUBLE ? w.redouble : "";
        std::snprintf(out, n, "%s", word);
        return;
    }
    // Keeps the strain inside the five words. Anything else gives an empty text, so the buffer
    // must hold at least one byte.
    if (level < 1 || level > 7 || strain < 0 || strain > 4) {
        out[0] = 0;
        return;
    }
    const char* word = w.strains[strain];
    // Norwegian drops the last letter of the hearts, diamonds and clubs words at level 1.
    int length = static_cast<int>(std::strlen(word));
    // "Hjertere" becomes "1 Hjerter" but stays whole in "2 Hjertere". One letter is one byte in
    // these words, so shortening the byte length is enough.
    if (language == LANG_NORWEGIAN && level == 1 && strain >= SUIT_HEARTS)
        length--;
    std::snprintf(out, n, w.spaced ? "%d %.*s" : "%d%.*s", level, length, word);
}

// The reveal: the first right call becomes the entered call, the feedback names the calls.
static void RevealCalls(const char* a)
{
    const CallLanguage& w = CallLanguageOf(g_Language);
    // Clearing both also removes the reveal level 8. If the field names no call, the entered call
    // stays unset.
    g_UserCallLevel = g_UserCallStrain = -1;
    char list[QUESTION_FEEDBACK_SIZE] = {};
    int at = 0, level = 0, strain = 0;
    bool any = false;
    for (;;) {
        if (!ReadAnswerCall(a, at, level, strain))
            break;
        if (!any) {
            g_UserCallLevel = level;
            g_UserCallStrain = strain;
        }
        char call[32];
        CallRevealText(g_Language, level, strain, call, sizeof call);
        if (w.suitSymbols && level >= 1)
            g_FeedbackSuitSymbols = 1;
        // Without a joiner every call is written over the previous one. For "1S,2H" English builds
        // "1@S or 2@H", while Dutch ends with "2@H" although 1S becomes the entered call.
        std::size_t used = w.joiner != nullptr ? std::strlen(list) : 0;
        std::snprintf(list + used, sizeof list - used, "%s%s", any && w.joiner ? w.joiner : "", call);
        any = true;
        if (at >= ANSWER_SCAN_MAX || a[at] != ',')
            break;
        at++;
    }
    // A field that names no call leaves the question's own text, never words of our own.
    if (any) {
        char sentence[QUESTION_FEEDBACK_SIZE];
        std::snprintf(sentence, sizeof sentence, w.sentence, list);
        SetQuestionFeedback(sentence);
    }
}

int CheckCallAnswer()
{
    int q = CurrentQuestion();
    const char* a = g_QuestionAnswer[q];
    // Cleared first because the flag may still be set from an earlier feedback line. RevealCalls
    // or a picked remark sets it again when needed.
    g_FeedbackSuitSymbols = 0;
    // The reveal and the illegal call return without reaching Judge, so the state has to be set
    // here. The remark for an illegal call also depends on it.
    g_AnswerState = ANSWER_WRONG;
    if (g_UserCallLevel == CALL_LEVEL_REVEAL) {
        RevealCalls(a);
        RedrawQuizPanel();
        return ANSWER_WRONG;
    }
    // Legality comes before the comparison: a call that cannot be made now is wrong even when the
    // field names it.
    if (!EnteredCallLegal(g_UserCallLevel, g_UserCallStrain)) {
        SetQuestionFeedback(g_Language == LANG_DUTCH ? "Dat is een onvoldoende bod." : "That is an illegal call.");
        PickRandomRemark();
        RedrawQuizPanel();
        return ANSWER_WRONG;
    }
    bool right = false;
    int at = 0, level = 0, strain = 0;
    // Any call in the field is accepted. With "1S,2H" and 2H entered, the first pass fails, the
    // comma at 2 is skipped and the second pass matches. An entry that cannot be read ends the
    // search, so calls behind it are not tried.
    while (!right) {
        if (!ReadAnswerCall(a, at, level, strain))
            break;
        right = level == g_UserCallLevel && strain == g_UserCallStrain;
        if (right || at >= ANSWER_SCAN_MAX || a[at] != ',')
            break;
        at++;
    }
    return Judge(right);
}
