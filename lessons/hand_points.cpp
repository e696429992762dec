// Hand points and the answer reveal. The points of a question count exactly the cards of its
// card list 1, or the deal's cards of the question's seat; the reveal writes only words of
// its own tables and what the question's fields hold, never text past a field.
#include "lessons/hand_points.h"

#include "lessons/answer_checks.h"
#include "lessons/lessons_state.h"
#include "lessons/lin_format.h"
#include "lessons/questions.h"
#include "model/deal_model.h"
#include "model/model_state.h"

#include <cstdio>
#include <cstring>

// The entered call's level with which the call check reveals.
constexpr int CALL_LEVEL_REVEAL = 8;

// ---- points ----

// The number of cards and the high-card points of the counted hand in one suit.
static void CountSuit(int suit, int& length, int& hcp)
{
    // Both results start at zero here, so a suit without cards reports 0 and 0 whichever source is
    // read below.
    int q = CurrentQuestion();
    length = hcp = 0;
    // Shared by both card sources so they score alike. Rank minus 10 gives the honours their
    // points: jack 11 counts 1, queen 2, king 3, ace 14 counts 4.
    auto count = [&](int rank) {
        length++;
        if (rank >= RANK_JACK)
            hcp += rank - 10;
    };
    // A question's own card list takes priority over the deal. The list ends at its first 0 or
    // after QUESTION_CARDS entries, so a 0 in the middle would hide the cards behind it.
    if (g_QuestionCardsUsed[q][0]) {
        for (int i = 0; i < QUESTION_CARDS && g_QuestionCards[q][0][i] != 0; i++)
            if (CardSuit(g_QuestionCards[q][0][i]) == suit)
                count(CardRank(g_QuestionCards[q][0][i]));
        return;
    }
    // A seat outside 1..4 would match no real hand, so South is counted instead. g_QuestionSeat
    // itself is left as it is here.
    int seat = g_QuestionSeat >= 1 && g_QuestionSeat <= 4 ? g_QuestionSeat : SEAT_SOUTH;
    // An owner stored as the negative of the seat counts as well, so a card still belongs to the
    // hand whichever sign its entry has.
    for (int rank = 2; rank <= 14; rank++)
        if (g_CardOwner[suit][rank] == seat || g_CardOwner[suit][rank] == -seat)
            count(rank);
}

// Scores one suit by its length under the question's distribution kind. Short suits: 2 cards give
// 1, a singleton 3, a void 5. Otherwise each card past the fourth gives 1. A 5-4-3-1 hand
// therefore scores 3 by short suits and 1 by long suits.
static int DistributionPoints(int length)
{
    if (g_QuestionDistKind[CurrentQuestion()] == DIST_SHORT_SUITS)
        return length < 3 ? (3 - length) * 2 - 1 : 0;
    return length > 4 ? length - 4 : 0;
}

// Adds up the points of one suit, or of all four when suit is outside 1..4; callers pass 0 for the
// whole hand. A kind that is neither high card nor distribution adds both parts.
int HandPoints(int suit, int kind)
{
    // This changes the global, not a local copy: after any call a seat of 0 has become South, and
    // later readers of g_QuestionSeat see that.
    if (g_QuestionSeat == 0)
        g_QuestionSeat = SEAT_SOUTH;
    int first = suit >= 1 && suit <= 4 ? suit : 1;
    int last = suit >= 1 && suit <= 4 ? suit : 4;
    int total = 0;
    // Distribution has to be scored suit by suit, because it depends on each suit's length and not
    // on the hand's total.
    for (int s = first; s <= last; s++) {
        int length = 0, hcp = 0;
        CountSuit(s, length, hcp);
        if (kind != POINTS_DISTRIBUTION)
            total += hcp;
        if (kind != POINTS_HIGH_CARD)
            total += DistributionPoints(length);
    }
    return total;
}

// Fills both point tables: index 1..4 per suit, index 0 for the whole hand.
void ComputeHandPoints()
{
    for (int suit = 1; suit <= 4; suit++) {
        g_QuestionHcp[suit] = HandPoints(suit, POINTS_HIGH_CARD);
        g_QuestionDistPoints[suit] = HandPoints(suit, POINTS_DISTRIBUTION);
    }
    g_QuestionHcp[0] = HandPoints(0, POINTS_HIGH_CARD);
    g_QuestionDistPoints[0] = HandPoints(0, POINTS_DISTRIBUTION);
    int kind = g_QuestionPointKind[CurrentQuestion()];
    // The question's kind blanks just the whole-hand entry of the part it doesn't ask for. The
    // per-suit entries keep both parts.
    if (kind == POINTS_DISTRIBUTION)
        g_QuestionHcp[0] = 0;
    if (kind == POINTS_HIGH_CARD)
        g_QuestionDistPoints[0] = 0;
}

// Gives the single number the question asks for: the whole hand, scored by the question's point
// kind, with 0 passed for a kind that is neither high card nor distribution.
int QuestionHandPoints()
{
    int kind = g_QuestionPointKind[CurrentQuestion()];
    return HandPoints(0, kind == POINTS_HIGH_CARD ? 1 : kind == POINTS_DISTRIBUTION ? 2 : 0);
}

// ---- names ----

struct CardNames {
    int language;
    // Indexed by suit minus 1, so the order must follow the suit numbers, spades first.
    const char* suits[4];
    const char* ranks[13];            // two .. ace
};
// Names are single-byte text with hex escapes. An escape swallows every hex digit after it, so a
// letter a to f or a digit right behind one needs the string split in two. Languages without a
// row, such as English and Dutch, make CardNamesOf return null.
static const CardNames CARD_NAMES[] = {
    {LANG_DANISH, {"Spar", "Hjerter", "Ruder", "Kl\xf8r"},
     {"to", "tre", "fire", "fem", "seks", "syv", "otte", "ni", "ti", "bonde", "dame", "konge", "es"}},
    {LANG_GERMAN, {"Pik", "Coeur", "Karo", "Treff"},
     {"Zwei", "Drei", "Vier", "F\xfcnf", "Sechs", "Sieben", "Acht", "Neun", "Zehn", "Bube", "Dame", "K\xf6nig", "Ass"}},
    {LANG_SWEDISH, {"Spader", "Hj\xe4rter", "Ruter", "Kl\xf6ver"},
     {"Tv\xe5", "Tre", "Fyra", "Fem", "Sex", "Sju", "\xc5tta", "Nio", "Tio", "Knekt", "Dam", "Kung", "Ess"}},
    {LANG_NORWEGIAN, {"Spar", "Hjerter", "Ruter", "Kl\xf8ver"},
     {"to", "tre", "fire", "fem", "seks", "syv", "\xe5tte", "ni", "ti", "knekt", "dame", "konge", "ess"}},
    {LANG_ITALIAN, {"Picche", "Cuori", "Quadri", "Fiori"},
     {"due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove", "dieci", "fante", "donna", "re", "asso"}},
};

// Null means the language has no names of its own. RevealCard uses that to choose between names
// and card codes, so adding a row also changes which wording it takes.
static const CardNames* CardNamesOf(int language)
{
    for (const CardNames& n : CARD_NAMES)
        if (n.language == language)
            return &n;
    return nullptr;
}

const char* SuitName(int language, int suit)
{
    const CardNames* n = CardNamesOf(language);
    return n != nullptr && suit >= 1 && suit <= 4 ? n->suits[suit - 1] : "";
}

// Rank 2 is the first name and rank 14 the last, so the jack, 11, reads ranks[9]. An unlisted
// language or a rank out of range gives an empty string, never null.
const char* RankName(int language, int rank)
{
    const CardNames* n = CardNamesOf(language);
    return n != nullptr && rank >= 2 && rank <= 14 ? n->ranks[rank - 2] : "";
}

// Adds text behind what out already holds and cuts it at size. The buffer must already be
// terminated, since its length is measured first.
static void Append(char* out, std::size_t size, const char* text)
{
    std::size_t used = std::strlen(out);
    if (used < size)
        std::snprintf(out + used, size - used, "%s", text);
}

// ---- the reveal per type ----

static void RevealPoints()
{
    int q = CurrentQuestion();
    int p = QuestionHandPoints();
    int kind = g_QuestionPointKind[q];
    bool shortSuits = g_QuestionDistKind[q] == DIST_SHORT_SUITS;
    // 0 total, 1 high card, 2 long suit, 3 short suit.
    int word = kind == POINTS_TOTAL ? 0 : kind == POINTS_HIGH_CARD ? 1 : shortSuits ? 3 : 2;
    const char* own = nullptr;
    switch (g_Language) {
    case LANG_GERMAN: {
        static const char* const S[] = {"Diese Hand hat %d Gesamtpunkte.", "Diese Hand hat %d Figurenpunkte.",
                                        "Diese Hand enth\xe4lt %d L\xe4ngenpunkt.",
                                        "Diese Hand enth\xe4lt %d Verteilungspunkt."};
        own = S[word];
        break;
    }
    // Dutch has no sentence for the two distribution kinds. The null leaves own unset, and the
    // English sentence below is used.
    case LANG_DUTCH: {
        static const char* const S[] = {"Deze hand heeft %d totaalpunten.", "Deze hand heeft %d honneurpunten.",
                                        nullptr, nullptr};
        own = S[word];
        break;
    }
    case LANG_DANISH: {
        static const char* const S[] = {"Denne h\xe5nd har %d totalpoint.", "Denne h\xe5nd har %d honn\xf8rpoint.",
                                        "Denne h\xe5nd har %d l\xe6ngdepoint.", "Denne h\xe5nd har %d korthedspoint."};
        own = S[word];
        break;
    }
    case LANG_SWEDISH: {
        static const char* const S[] = {"Den h\xe4r handen har %d honn\xf6rs- och f\xf6rdelningspo\xe4ng.",
                                        "Den h\xe4r handen har %d honn\xf6rspo\xe4ng.",
                                        "Den h\xe4r handen har %d l\xe5ngf\xe4rgspo\xe4ng.",
                                        "Den h\xe4r handen har %d kortf\xe4rgspo\xe4ng."};
        own = S[word];
        break;
    }
    default: break;
    }
    char text[QUESTION_FEEDBACK_SIZE];
    if (own != nullptr) {
        // The table string is itself the format, so each sentence must hold exactly one %d and no
        // other percent sign.
        std::snprintf(text, sizeof text, own, p);
    } else {
        static const char* const KIND_WORDS[] = {"total", "high card", "long suit", "short suit"};
        int seat = g_QuestionSeat >= 1 && g_QuestionSeat <= 4 ? g_QuestionSeat : SEAT_SOUTH;
        // Cards from the question's own list belong to no seat, so the sentence says "This hand"
        // rather than naming one.
        const char* name = g_QuestionCardsUsed[q][0] ? "This hand" : g_SeatName[seat];
        std::snprintf(text, sizeof text, "%s has %d %s point%s.", name, p, KIND_WORDS[word], p == 1 ? "" : "s");
    }
    SetQuestionFeedback(text);
    g_QuizInput.chosen = g_PointsOffset;
}

static void RevealHand()
{
    // Just the first character counts: '2' is the second hand, and anything else, an empty answer
    // included, reveals the first.
    bool second = g_QuestionAnswer[CurrentQuestion()][0] == '2';
    const char* form = "The %s hand.";
    const char* first = "first";
    const char* other = "second";
    switch (g_Language) {
    case LANG_GERMAN: form = "Die %s Hand."; first = "erste"; other = "zweite"; break;
    case LANG_DUTCH: form = "De %s hand."; first = "eerste"; other = "tweede"; break;
    case LANG_DANISH: form = "Den %s h\xe5nd."; first = "f\xf8rste"; other = "anden"; break;
    case LANG_SWEDISH: form = "Den %s handen"; first = "f\xf6rsta"; other = "andra"; break;
    default: break;
    }
    char text[QUESTION_FEEDBACK_SIZE];
    std::snprintf(text, sizeof text, form, second ? other : first);
    SetQuestionFeedback(text);
    SetQuizHandIndex(second ? 1 : 0);
}

// The right answer's word of a yes-no or choice question; empty when the field names none.
static void AnswerWord(char* out, std::size_t size)
{
    int q = CurrentQuestion();
    const char* a = g_QuestionAnswer[q];
    // Emptied first, so every early return leaves an empty word, which RevealChoice takes as
    // nothing to show.
    out[0] = 0;
    if (g_QuestionType[q] == QT_YESNO) {
        char c = UpperAscii(a[0]);
        bool da = g_Language == LANG_DANISH, nl = g_Language == LANG_DUTCH, sv = g_Language == LANG_SWEDISH;
        if (c == 'Y')
            std::snprintf(out, size, "%s", da || nl || sv ? "Ja" : g_Language == LANG_ITALIAN ? "Si" : "Yes");
        else if (c == 'N')
            std::snprintf(out, size, "%s", da || sv ? "Nej" : nl ? "Nee" : "No");
        return;
    }
    if (a[0] < '1' || a[0] > '9')
        return;
    char label[QUESTION_CHOICES_SIZE];
    // The answer counts from 1 and items from 0: '3' is item 2. A number past the items on offer
    // leaves the word empty.
    int item = a[0] - '1';
    if (item >= QuizItemCount())
        return;
    QuizItemLabel(item, label, sizeof label);
    char word[QUESTION_CHOICES_SIZE];
    int n = 0;
    // Drops the '&' marks from the label so they don't turn up in the sentence.
    for (const char* c = label; *c != 0; c++)
        if (*c != '&')
            word[n++] = *c;
    word[n] = 0;
    // The length test comes first, so the loop never reads past the 7 letters of UNKNOWN. Case is
    // ignored, and a match is put in quotes.
    bool unknown = n == 7;
    for (int i = 0; i < n && unknown; i++)
        unknown = UpperAscii(word[i]) == "UNKNOWN"[i];
    std::snprintf(out, size, unknown ? "\"%s\"" : "%s", word);
}

static void RevealChoice()
{
    // Two bytes more than a label, for the quotes AnswerWord may put around it.
    char word[QUESTION_CHOICES_SIZE + 2];
    AnswerWord(word, sizeof word);
    if (word[0] == 0)
        return;
    const char* form = "The correct answer is %s.";
    switch (g_Language) {
    case LANG_DANISH: form = "%s er det rigtige svar."; break;
    case LANG_DUTCH: form = "Het juiste antwoord is %s."; break;
    case LANG_GERMAN: form = "Die richtige Antwort ist %s."; break;
    case LANG_ITALIAN: form = "%s \xe8 la risposta corretta."; break;
    case LANG_NORWEGIAN: form = "%s er det riktige svaret."; break;
    case LANG_SWEDISH: form = "Det r\xe4tta svaret \xe4r %s."; break;
    default: break;
    }
    char text[QUESTION_FEEDBACK_SIZE];
    std::snprintf(text, sizeof text, form, word);
    SetQuestionFeedback(text);
}

// A card as English and Dutch name it: "@S" and its rank ("10" for the ten).
static void CardCodeName(int card, char* out, std::size_t size)
{
    // Ten needs a branch of its own because the other ranks are written as a single character from
    // g_RankLetters.
    int rank = CardRank(card);
    if (rank == 10)
        std::snprintf(out, size, "@%c10", g_FileSuitLetters[CardSuit(card)]);
    else
        std::snprintf(out, size, "@%c%c", g_FileSuitLetters[CardSuit(card)], g_RankLetters[rank]);
}

// The cards an answer field names, those that name none left out.
static int AnswerCards(int* cards)
{
    // Fetched into a buffer of its own and then packed without the zeros, in the same order. The
    // caller's array must hold ANSWER_CARDS_MAX entries.
    int all[ANSWER_CARDS_MAX];
    int n = AnswerFieldCards(g_QuestionAnswer[CurrentQuestion()], all);
    int count = 0;
    for (int i = 0; i < n; i++)
        if (all[i] != 0)
            cards[count++] = all[i];
    return count;
}

static void RevealCard()
{
    // Cleared before any return, so a setting from an earlier reveal can't linger. It is set to 1
    // again just where the text holds "@" card codes.
    g_FeedbackSuitSymbols = 0;
    int cards[ANSWER_CARDS_MAX];
    int n = AnswerCards(cards);
    if (n == 0)
        return;
    // Must start empty because Append measures the string already there.
    char list[QUESTION_FEEDBACK_SIZE] = {};
    char text[QUESTION_FEEDBACK_SIZE];
    char one[64];
    int lang = g_Language;
    // Dutch and Italian name just the first card, even when several are right.
    if (lang == LANG_DUTCH) {
        CardCodeName(cards[0], one, sizeof one);
        std::snprintf(text, sizeof text, "%s is de juiste kaart.", one);
        g_FeedbackSuitSymbols = 1;
        SetQuestionFeedback(text);
        return;
    }
    if (lang == LANG_ITALIAN) {
        std::snprintf(text, sizeof text, "Il %s di %s \xe8 la carta giusta.", RankName(lang, CardRank(cards[0])),
                      SuitName(lang, CardSuit(cards[0])));
        SetQuestionFeedback(text);
        return;
    }
    bool named = CardNamesOf(lang) != nullptr;
    // The English joiner repeats the article to fit "The %s is the correct card.": two cards read
    // "The X or the Y is the correct card."
    const char* joiner = lang == LANG_GERMAN ? " oder " : named ? " eller " : " or the ";
    for (int i = 0; i < n; i++) {
        if (named)
            std::snprintf(one, sizeof one, lang == LANG_GERMAN ? "%s-%s" : "%s %s", SuitName(lang, CardSuit(cards[i])),
                          RankName(lang, CardRank(cards[i])));
        else
            CardCodeName(cards[i], one, sizeof one);
        if (i > 0)
            Append(list, sizeof list, joiner);
        Append(list, sizeof list, one);
    }
    const char* form = "The %s is the correct card.";
    switch (lang) {
    case LANG_DANISH: form = "%s er det rigtige kort."; break;
    case LANG_GERMAN: form = n == 1 ? "%s ist die richtige Karte." : "%s sind richtige Karten."; break;
    case LANG_SWEDISH: form = n == 1 ? "Det korrekta kortet \xe4r %s." : "Det r\xe4tta kortet \xe4r %s."; break;
    case LANG_NORWEGIAN: form = "%s er det riktige kortet."; break;
    // Reached by the languages without a names row, the same ones whose list was built from card
    // codes, so the symbols flag belongs here.
    default: g_FeedbackSuitSymbols = 1; break;
    }
    std::snprintf(text, sizeof text, form, list);
    SetQuestionFeedback(text);
}

void RevealQuizAnswer()
{
    g_AnswerState = ANSWER_RIGHT;
    int q = CurrentQuestion();
    switch (g_QuestionType[q]) {
    case QT_POINTS: RevealPoints(); break;
    case QT_HAND: RevealHand(); break;
    case QT_YESNO: case QT_CHOICE: RevealChoice(); break;
    case QT_CARD: RevealCard(); break;
    case QT_CALL:
        // A call question shows its choices field as the feedback. The level must be in place
        // before CheckCallAnswer runs, as that value makes the check reveal.
        SetQuestionFeedback(g_QuestionChoices[q]);
        g_UserCallLevel = CALL_LEVEL_REVEAL;
        CheckCallAnswer();
        break;
    default: break;
    }
    // The call check judges on entry; the reveal leaves the question right whatever it met.
    g_AnswerState = ANSWER_RIGHT;
    RedrawQuizPanel();
}
