// The end of play: the trick-winner text, the verdict of a problem and the end-of-play text
// of scripts, each in the interface language with English as the fall-back. Texts are
// code-page bytes (cp1252; the Polish texts are plain ASCII, so cp1250 reads them the same).

#include "model/end_of_play.h"

#include "model/deal_model.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "model/table_view.h"

#include <cstring>
#include "platform/sound.h"
#include "platform/clock.h"

#include <array>
#include <cstdio>

int g_EndState;
char g_TableMessage[TABLE_MESSAGE_SIZE];
char g_TrickEndText[TRICK_END_TEXT_SIZE];

namespace {

// One text per language code 1..10; index 0 unused. A null entry falls back to English.
using LanguageTexts = std::array<const char*, LANGUAGE_COUNT + 1>;

const char* InLanguage(const LanguageTexts& texts, int language)
{
    if (language >= 1 && language <= LANGUAGE_COUNT && texts[language])
        return texts[language];
    return texts[LANG_ENGLISH];
}

//                         -  Danish  Dutch  English  French  German  Italian  Spanish  Norwegian  Swedish  Polish
const LanguageTexts CORRECT = {
    nullptr, nullptr, nullptr, "Correct", nullptr, "Richtig", "Bene!", nullptr, nullptr, nullptr, nullptr,
};
const LanguageTexts INCORRECT = {
    nullptr, "Ukorrekt", "Fout", "Incorrect", "Incorrecte", "Falsch", "Non corretta", "Incorrecto",
    "Ukorrekt", "Felaktigt spelat", nullptr,
};
// Polish has no text of its own and takes the English one, so "Your Rating:" never stands
// over a stale trick-winner line.
const LanguageTexts INCOMPLETE = {
    nullptr, "Afbrudt", "Onvolledig", "Incomplete", "Incompl\xE8te", "Unvollst\xE4ndig", "Non giocata",
    "Incompleto", "Ufullstendig", "Oavslutad", nullptr,
};

const LanguageTexts TRICK_WINNER = {
    nullptr, "%s tager stik %i", "%s wint slag %i", "%s wins trick %i.", "%s fait lev\xE9" "e %i",
    "%s gewinnt Stich %i", "%s vince la presa %i", "%s gana la baza %i", "%s vinner stikk %i.",
    "%s vinner stick %i", nullptr,
};

const LanguageTexts PASSED_OUT = {
    nullptr, nullptr, nullptr, "Passed out", nullptr, nullptr, "Tutti Passano", nullptr, nullptr, nullptr, nullptr,
};
const LanguageTexts TAKEN_ONE = {
    nullptr, "%i stik i alt", "%i slagen gewonnen", "1 Trick taken", nullptr, nullptr, "%i prese realizzate",
    nullptr, nullptr, "Spelf\xF6raren tog %i stick", nullptr,
};
const LanguageTexts TAKEN = {
    nullptr, "%i stik i alt", "%i slagen gewonnen", "%i Tricks taken", nullptr, nullptr, "%i prese realizzate",
    nullptr, nullptr, "Spelf\xF6raren tog %i stick", nullptr,
};
// The Danish claim ends with a blank.
const LanguageTexts CLAIMED_ONE = {
    nullptr, "G\xF8r krav p\xE5 %i stik ", "Zuid claimt %i slagen", "1 Trick claimed", nullptr,
    "%i Stiche beansprucht", "%i prese reclamate", nullptr, nullptr, "Anspr\xE5k: %i stick", nullptr,
};
const LanguageTexts CLAIMED = {
    nullptr, "G\xF8r krav p\xE5 %i stik ", "Zuid claimt %i slagen", "%i Tricks claimed", nullptr,
    "%i Stiche beansprucht", "%i prese reclamate", nullptr, nullptr, "Anspr\xE5k: %i stick", nullptr,
};

void CopyText(char* out, std::size_t size, const char* text)
{
    std::snprintf(out, size, "%s", text);
}

// All 13 tricks are played once trick 13 has its fourth card down.
bool AllTricksPlayed()
{
    return g_Trick >= 14 || (g_Trick == 13 && g_TrickPos == 5);
}

}  // namespace

const char* VerdictCaption(int language, int verdict)
{
    if (verdict == VERDICT_CORRECT)
        return InLanguage(CORRECT, language);
    if (verdict == VERDICT_INCORRECT)
        return InLanguage(INCORRECT, language);
    return InLanguage(INCOMPLETE, language);
}

void FormatTrickWinner(char* out, std::size_t size, int language, const char* seatName, int trick)
{
    // The formats are ours and take exactly a name and a number; the name is data.
    std::snprintf(out, size, InLanguage(TRICK_WINNER, language), seatName ? seatName : "", trick);
}

void FormatTrickEnd(char* out, std::size_t size, int language, int kind, int n)
{
    const char* format = nullptr;
    if (kind == END_TEXT_PASSED_OUT)
        format = InLanguage(PASSED_OUT, language);
    else if (kind == END_TEXT_TAKEN)
        format = InLanguage(n == 1 ? TAKEN_ONE : TAKEN, language);
    else
        format = InLanguage(n == 1 ? CLAIMED_ONE : CLAIMED, language);
    std::snprintf(out, size, format, n);
}

void SetResultCorrect()
{
    CopyText(g_TableMessage, sizeof g_TableMessage, VerdictCaption(g_Language, VERDICT_CORRECT));
}

void SetResultIncorrect()
{
    CopyText(g_TableMessage, sizeof g_TableMessage, VerdictCaption(g_Language, VERDICT_INCORRECT));
}

void SetResultIncomplete()
{
    CopyText(g_TableMessage, sizeof g_TableMessage, VerdictCaption(g_Language, VERDICT_INCOMPLETE));
}

void ShowPlayResult()
{
    CloseQuestionBoxHook();
    // Defeat is tested first: a contract can be both made and defeated only through a
    // mistake elsewhere, and then the user must not be told "Correct".
    if (g_ContractDefeated == 1)
        SetResultIncorrect();
    else if (g_ContractMade == 1)
        SetResultCorrect();
    else
        SetResultIncomplete();
    AfterPlayResultHook();
}

void FormatTrickWinnerText()
{
    if (g_Trick < 1 || g_Trick > 13)
        return;
    int winner = g_TrickWinner[g_Trick];
    if (winner < 1 || winner > 4)
        return;
    FormatTrickWinner(g_TableMessage, sizeof g_TableMessage, g_Language, g_SeatName[winner], g_Trick);
}

void ShowTrickEndMessage()
{
    int n = g_DealOnly == 1 && g_BidAlong != 1 ? RoomTricksTakenHook() : g_ClaimedTricks;
    g_EndState = END_MESSAGE;
    int kind = END_TEXT_CLAIMED;
    if (g_TricksNeeded < 7) {
        kind = END_TEXT_PASSED_OUT;
    } else if (AllTricksPlayed()) {
        kind = END_TEXT_TAKEN;
        bool northSouth = g_Declarer == SEAT_SOUTH || g_Declarer == SEAT_NORTH;
        n = northSouth ? g_DeclarerTricks : g_DefenderTricks;
    }
    // The text is kept even without a deal window, so a language change can write it again
    // and a window made later shows the same words.
    FormatTrickEnd(g_TrickEndText, sizeof g_TrickEndText, g_Language, kind, n);
    if (!TableShown())
        return;
    StartTrickPause();
    RedrawTable(1);
}

void ResetEndOfPlay()
{
    g_EndState = 0;
    std::memset(g_TableMessage, 0, sizeof g_TableMessage);
    std::memset(g_TrickEndText, 0, sizeof g_TrickEndText);
}

void PlayResultSound(int right)
{
    if (g_Sound != 1)
        return;
    char name[32];
    std::snprintf(name, sizeof name, "sounds\\%s%i", right ? "win" : "lose", plat::Random() % RESULT_SOUNDS);
    plat::PlaySoundFile(name);
}

void StartResultPause()
{
    g_EndState = END_RESULT;
    PlayResultSound(g_ContractDefeated ? 0 : 1);
    StartTrickPause();
}
