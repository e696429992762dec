// Questions in scripts: reads the lb tag's value into the question record and opens the
// quiz, and keeps the question's items, their looks and its commands. Every field is cut to
// its size and every card list to 13 cards, so no script can write past the record.
#include "lessons/questions.h"

#include "lessons/answer_checks.h"
#include "lessons/hand_points.h"
#include "lessons/lessons_state.h"
#include "lessons/lin_format.h"
#include "lessons/navigation.h"
#include "lessons/quiz_view.h"
#include "lessons/tag_executor.h"
#include "model/deal_model.h"
#include "model/model_state.h"

#include "platform/clock.h"
#include "platform/message.h"
#include "platform/sound.h"

#include <cstdio>
#include <cstring>

int g_QuestionType[QUESTION_SLOTS];
char g_QuestionPrompt[QUESTION_SLOTS][QUESTION_PROMPT_SIZE];
char g_QuestionChoices[QUESTION_SLOTS][QUESTION_CHOICES_SIZE];
char g_QuestionAnswer[QUESTION_SLOTS][QUESTION_ANSWER_SIZE];
int g_QuestionPointKind[QUESTION_SLOTS];
int g_QuestionDistKind[QUESTION_SLOTS] = {DIST_LONG_SUITS, DIST_LONG_SUITS, DIST_LONG_SUITS, DIST_LONG_SUITS,
                                          DIST_LONG_SUITS};
int g_QuestionCards[QUESTION_SLOTS][QUESTION_CARD_LISTS][QUESTION_CARDS];
int g_QuestionCardsUsed[QUESTION_SLOTS][QUESTION_CARD_LISTS];
int g_QuestionIndex = -1;
int g_QuestionLast = -1;
int g_QuizActive = 0;
int g_QuestionByClick = 0;
int g_AnswerState = ANSWER_OPEN;
int g_ContinueOnRight = 0;
int g_ContinuationPending = 0;
char g_QuestionFeedback[QUESTION_FEEDBACK_SIZE];
int g_FeedbackSuitSymbols = 0;
int g_PointsAnswer = 0;
int g_PointsOffset = 0;
int g_QuestionSeat = 0;
int g_QuestionHcp[5];
int g_QuestionDistPoints[5];
int g_QuizHandIndex = -1;
QuizInputState g_QuizInput;
int g_UserCallLevel = -1;
int g_UserCallStrain = -1;
QuizView g_QuizView;

// The five numbers a points question offers.
constexpr int POINTS_OFFERED = 5;

// ---- the record ----

void ResetQuizQuestions()
{
    for (int q = 0; q < QUESTION_SLOTS; q++) {
        g_QuestionType[q] = QT_NONE;
        g_QuestionPrompt[q][0] = 0;
        g_QuestionChoices[q][0] = 0;
        g_QuestionAnswer[q][0] = 0;
        g_QuestionPointKind[q] = POINTS_TOTAL;
        g_QuestionDistKind[q] = DIST_LONG_SUITS;
        std::memset(g_QuestionCards[q], 0, sizeof g_QuestionCards[q]);
        g_QuestionCardsUsed[q][0] = g_QuestionCardsUsed[q][1] = 0;
    }
    g_QuestionIndex = -1;
    g_QuestionLast = -1;
}

void ResetQuizState()
{
    ResetQuizQuestions();
    g_QuizActive = 0;
    g_QuestionByClick = 0;
    g_AnswerState = ANSWER_OPEN;
    g_ContinueOnRight = 0;
    g_ContinuationPending = 0;
    g_QuestionFeedback[0] = 0;
    g_FeedbackSuitSymbols = 0;
    g_PointsAnswer = g_PointsOffset = 0;
    g_QuestionSeat = 0;
    std::memset(g_QuestionHcp, 0, sizeof g_QuestionHcp);
    std::memset(g_QuestionDistPoints, 0, sizeof g_QuestionDistPoints);
    g_QuizHandIndex = -1;
    g_QuizInput = QuizInputState{};
    g_UserCallLevel = g_UserCallStrain = -1;
}

static void ForgetItems()
{
    if (g_QuizView.forgetItems)
        g_QuizView.forgetItems();
}

void CloseQuestionBox()
{
    ForgetItems();
    g_QuizActive = 0;
    // A step on that a right answer asked for and that has not run yet must not run after
    // the question was closed some other way (a new document, the contents).
    g_ContinuationPending = 0;
}

int ScriptQuestionWaiting()
{
    return g_QuizActive == 1 && g_QuestionByClick == 1 ? 1 : 0;
}

int QuizTakesAnswers()
{
    return g_QuizActive == 1 && g_AnswerState != ANSWER_RIGHT && !g_ContinuationPending ? 1 : 0;
}

int CurrentQuestion()
{
    return g_QuestionIndex >= 0 && g_QuestionIndex < QUESTION_SLOTS ? g_QuestionIndex : 0;
}

// ---- reading the lb value ----

struct TypeLetter {
    char letter;
    int type, pointKind, distKind;
};
static const TypeLetter TYPE_LETTERS[] = {
    {'B', QT_CALL, POINTS_TOTAL, DIST_LONG_SUITS},
    {'C', QT_CARD, POINTS_TOTAL, DIST_LONG_SUITS},
    {'P', QT_POINTS, POINTS_HIGH_CARD, DIST_LONG_SUITS},
    {'L', QT_POINTS, POINTS_DISTRIBUTION, DIST_LONG_SUITS},
    {'S', QT_POINTS, POINTS_DISTRIBUTION, DIST_SHORT_SUITS},
    {'T', QT_POINTS, POINTS_TOTAL, DIST_LONG_SUITS},
    {'D', QT_POINTS, POINTS_TOTAL, DIST_SHORT_SUITS},
    {'H', QT_HAND, POINTS_TOTAL, DIST_LONG_SUITS},
    {'Y', QT_YESNO, POINTS_TOTAL, DIST_LONG_SUITS},
    {'M', QT_CHOICE, POINTS_TOTAL, DIST_LONG_SUITS},
};

static const TypeLetter* FindTypeLetter(char c)
{
    for (const TypeLetter& t : TYPE_LETTERS)
        if (t.letter == UpperAscii(c))
            return &t;
    return nullptr;
}

// Copies the field starting at v up to "^" or the end into out, at most size - 1 bytes (the
// rest of a longer field is skipped); "~" becomes "|" when asked. Returns the position
// after the field's "^", or the end.
static const char* ReadField(const char* v, char* out, int size, bool tildeIsBar)
{
    int n = 0;
    for (; *v != 0 && *v != '^'; v++)
        if (n < size - 1)
            out[n++] = tildeIsBar && *v == '~' ? '|' : *v;
    out[n] = 0;
    return *v == '^' ? v + 1 : v;
}

// A card list: suit letters make their suit current (the suit carries over to the next
// list), rank letters add a card, every other character is skipped; at most 13 cards.
static const char* ReadCardList(const char* v, int* cards, int& used, int& suit)
{
    int n = 0;
    for (; *v != 0 && *v != '^'; v++) {
        if (int s = SuitOfLetter(*v)) {
            suit = s;
            continue;
        }
        int rank = RankOfLetter(*v);
        if (rank == 0 || n >= QUESTION_CARDS)
            continue;
        cards[n++] = CardCode(suit, rank);
        used = 1;
    }
    return *v == '^' ? v + 1 : v;
}

static void OpenPointsQuestion(int q)
{
    g_QuestionAnswer[q][0] = 0;
    ComputeHandPoints();
    g_PointsAnswer = g_QuestionHcp[0] + g_QuestionDistPoints[0];
    g_PointsOffset = plat::Random() % POINTS_OFFERED;
    if (g_PointsOffset > g_PointsAnswer)
        g_PointsOffset = g_PointsAnswer;
}

// A value that is no question names a file: opened inside the working folder, a name too
// long for a path refused with a beep.
static void FollowQuestionLink(const char* value)
{
    if (value[0] == 0)
        return;
    if (std::strlen(value) >= LINK_NAME_SIZE) {
        plat::Beep();
        return;
    }
    RequestOutsideEffect(EFFECT_QUESTION, value);
}

void ExecuteQuestionTag()
{
    const char* v = g_LinTagValue;
    g_ContinueOnRight = 0;
    if (v[0] != '*' && v[0] != '>') {
        FollowQuestionLink(v);
        return;
    }
    g_ContinueOnRight = v[0] == '>' ? 1 : 0;
    const TypeLetter* letter = FindTypeLetter(v[1]);
    if (letter == nullptr || v[1] == 0)
        return;
    CloseQuestionBox();
    ResetQuizQuestions();
    g_QuizActive = 1;
    g_QuestionByClick = 1;
    g_QuestionLast = 0;
    g_QuestionIndex = 0;
    const int q = 0;
    g_QuestionType[q] = letter->type;
    g_UserCallLevel = g_UserCallStrain = -1;
    g_AnswerState = ANSWER_OPEN;
    g_QuizInput = QuizInputState{};
    g_QuizHandIndex = -1;
    g_QuestionFeedback[0] = 0;
    g_FeedbackSuitSymbols = 0;

    v += 2;
    v = ReadField(v, g_QuestionPrompt[q], QUESTION_PROMPT_SIZE, false);
    v = ReadField(v, g_QuestionChoices[q], QUESTION_CHOICES_SIZE, true);
    v = ReadField(v, g_QuestionAnswer[q], QUESTION_ANSWER_SIZE, false);
    int suit = SUIT_SPADES;
    v = ReadCardList(v, g_QuestionCards[q][0], g_QuestionCardsUsed[q][0], suit);
    ReadCardList(v, g_QuestionCards[q][1], g_QuestionCardsUsed[q][1], suit);

    if (letter->type == QT_CALL && g_QuizView.showBiddingBox)
        g_QuizView.showBiddingBox();
    if (letter->type == QT_POINTS) {
        g_QuestionPointKind[q] = letter->pointKind;
        g_QuestionDistKind[q] = letter->distKind;
        OpenPointsQuestion(q);
    }
}

void OpenQuestionFile()
{
    // The file itself is never read: the questions are those defined already, and without
    // a question box (which only such a link makes) none is defined, so the open question
    // ends and nothing is asked.
    CloseQuestionBox();
    ResetQuizQuestions();
    RedrawQuizPanel();
}

// ---- the items ----

// The start and length of choice i in the choices field; false when there is none.
static bool FindChoice(int i, int& start, int& length)
{
    const char* c = g_QuestionChoices[CurrentQuestion()];
    if (c[0] == 0 || i < 0 || i >= QUESTION_CHOICES_MAX)
        return false;
    int at = 0;
    for (int k = 0; k < i; k++) {
        const char* bar = std::strchr(c + at, '|');
        if (bar == nullptr)
            return false;
        at = static_cast<int>(bar - c) + 1;
    }
    const char* bar = std::strchr(c + at, '|');
    start = at;
    length = bar != nullptr ? static_cast<int>(bar - c) - at : static_cast<int>(std::strlen(c + at));
    return true;
}

static int CardCount(int list)
{
    int q = CurrentQuestion();
    int n = 0;
    while (n < QUESTION_CARDS && g_QuestionCards[q][list][n] != 0)
        n++;
    return n;
}

int QuizItemCount()
{
    int q = CurrentQuestion();
    switch (g_QuestionType[q]) {
    case QT_CHOICE: {
        int n = 0, start = 0, length = 0;
        while (FindChoice(n, start, length))
            n++;
        return n;
    }
    case QT_YESNO: return 2;
    case QT_POINTS: return POINTS_OFFERED;
    case QT_CARD: return CardCount(0);
    case QT_HAND: return g_QuestionCardsUsed[q][0] + g_QuestionCardsUsed[q][1];
    default: return 0;
    }
}

static const char* YesNoLabel(int language, int item)
{
    bool nordic = language == LANG_SWEDISH || language == LANG_DANISH;
    if (item == 0)
        return nordic || language == LANG_DUTCH ? "Ja" : "Yes";
    return nordic ? "Nej" : language == LANG_DUTCH ? "Nee" : "No";
}

void QuizItemLabel(int i, char* out, int size)
{
    out[0] = 0;
    int start = 0, length = 0;
    switch (g_QuestionType[CurrentQuestion()]) {
    case QT_CHOICE:
        if (FindChoice(i, start, length))
            std::snprintf(out, static_cast<std::size_t>(size), "%.*s", length, g_QuestionChoices[CurrentQuestion()] + start);
        break;
    case QT_YESNO:
        if (i == 0 || i == 1)
            std::snprintf(out, static_cast<std::size_t>(size), "%s", YesNoLabel(g_Language, i));
        break;
    case QT_POINTS:
        if (i >= 0 && i < POINTS_OFFERED)
            std::snprintf(out, static_cast<std::size_t>(size), "%d", QuizPointsItem(i));
        break;
    default: break;
    }
}

char QuizItemKey(int i)
{
    char label[QUESTION_CHOICES_SIZE];
    QuizItemLabel(i, label, sizeof label);
    const char* amp = std::strchr(label, '&');
    return amp != nullptr ? UpperAscii(amp[1]) : 0;
}

int QuizPointsItem(int i)
{
    return g_PointsAnswer - g_PointsOffset + i;
}

// Whether item i is the right answer, for the highlight once the question is right.
static bool IsRightItem(int i)
{
    int q = CurrentQuestion();
    switch (g_QuestionType[q]) {
    case QT_YESNO: case QT_CHOICE: return ChoiceItemIsRight(q, i);
    case QT_POINTS: return i == g_PointsOffset;
    case QT_CARD: return CardItemIsRight(q, i);
    default: return false;
    }
}

int QuizItemStyle(int i)
{
    const QuizInputState& s = g_QuizInput;
    bool right = g_AnswerState == ANSWER_RIGHT;
    if ((s.pressed == i && s.hovered == i) || s.chosen == i || (right && IsRightItem(i)))
        return QUIZ_STYLE_HIGHLIGHT;
    if (s.hovered == i || s.pressed == i || right)
        return QUIZ_STYLE_HOVER;
    return QUIZ_STYLE_NORMAL;
}

const char* TellMeCaption(int language)
{
    switch (language) {
    case LANG_DUTCH: return "&Vertel";
    case LANG_DANISH: return "&Giv svar";
    case LANG_GERMAN: return "&L\xf6sung";
    case LANG_ITALIAN: return "&Risposta";
    case LANG_NORWEGIAN: return "&Fortell meg";
    case LANG_SWEDISH: return "&Ber\xe4tta";
    case LANG_POLISH: return "&Powiedz mi";
    default: return "&Tell me";
    }
}

char TellMeKey(int language)
{
    switch (language) {
    case LANG_ENGLISH: return 'T';
    case LANG_DUTCH: return 'V';
    case LANG_DANISH: return 'G';
    default: return 0;
    }
}

const char* PointsHeading(int language, int column)
{
    if (column == 1)
        return language == LANG_SWEDISH ? "Hp" : language == LANG_GERMAN ? "FP"
               : language == LANG_DUTCH || language == LANG_DANISH ? "HP" : "HCP";
    if (column == 2)
        return language == LANG_GERMAN || language == LANG_DANISH ? "LP" : language == LANG_DUTCH ? "DP" : "LSP";
    return language == LANG_DANISH ? "KP" : "SSP";
}

// ---- commands ----

void FocusQuestionControl()
{
    if (g_QuizView.focus)
        g_QuizView.focus();
}

void RedrawQuizPanel()
{
    if (g_QuizView.redraw)
        g_QuizView.redraw();
}

void SetQuizHandIndex(int hand)
{
    g_QuizHandIndex = hand;
    g_QuizInput.chosen = hand;
}

void EnableAnswerControls(int enable)
{
    if (enable == 0 && g_ContinueOnRight != 1)
        g_AnswerState = ANSWER_RIGHT;
}

void ClearQuestionFeedback()
{
    g_QuestionFeedback[0] = 0;
    g_FeedbackSuitSymbols = 0;
}

void SetQuestionFeedback(const char* text)
{
    std::snprintf(g_QuestionFeedback, sizeof g_QuestionFeedback, "%s", text);
}

static void RunPostedContinuation(std::intptr_t)
{
    RunPendingContinuation();
}

void QueueContinuation()
{
    g_ContinuationPending = 1;
    plat::PostCall(RunPostedContinuation, 0);
}

void RunPendingContinuation()
{
    if (!g_ContinuationPending)
        return;
    g_ContinuationPending = 0;
    g_AnswerState = ANSWER_OPEN;
    StepForward();
    FocusQuestionControl();
}

int QuestionBoxCommand(plat::Window, int id)
{
    int type = g_QuestionType[CurrentQuestion()];
    if (id >= QUIZ_CMD_ITEM)
        g_QuizInput.chosen = id - QUIZ_CMD_ITEM;
    if (id >= QUIZ_CMD_ITEM && (type == QT_CHOICE || type == QT_YESNO) && QuizTakesAnswers())
        return CheckChoiceAnswer();
    if (id == QUIZ_CMD_TELL_ME && QuizTakesAnswers()) {
        g_QuizInput.chosen = -1;
        if (g_ContinueOnRight == 1) {
            QueueContinuation();
            return ANSWER_OPEN;
        }
        RevealQuizAnswer();
        EnableAnswerControls(0);
        return ANSWER_OPEN;
    }
    if (id == QUIZ_CMD_FOCUS)
        FocusQuestionControl();
    return ANSWER_OPEN;
}
