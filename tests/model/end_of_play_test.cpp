/*
 * Checks the texts that close a trick, a problem or a script, in ten languages. The Format
 * functions get language, values and buffer size as arguments and write into the caller's buffer.
 * ShowPlayResult, ShowTrickEndMessage and FormatTrickWinnerText read the model's globals instead
 * and leave their text in g_TableMessage or g_TrickEndText. Those globals outlive a test, so the
 * fixture clears the common ones and a test that changes others puts them back. Accented letters
 * are single bytes, written as hex escapes.
 */
#include "model/end_of_play.h"

#include "lessons/lessons_state.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "shell/shell_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct EndOfPlay : ::testing::Test {
    void SetUp() override
    {
        g_Language = LANG_ENGLISH;
        g_TableMessage[0] = 0;
        g_TrickEndText[0] = 0;
        g_EndState = END_NONE;
        g_ContractMade = 0;
        g_ContractDefeated = 0;
    }
    // Other tests in the same program share the language, so it goes back to English even after a
    // failure.
    void TearDown() override { g_Language = LANG_ENGLISH; }
};

// The verdict of a made, a defeated and a broken-off problem in every language.
TEST_F(EndOfPlay, VerdictInEveryLanguage)
{
    struct Row { int language; const char* correct; const char* incorrect; const char* incomplete; } rows[] = {
        {LANG_ENGLISH, "Correct", "Incorrect", "Incomplete"},
        {LANG_DANISH, "Correct", "Ukorrekt", "Afbrudt"},
        {LANG_DUTCH, "Correct", "Fout", "Onvolledig"},
        {LANG_FRENCH, "Correct", "Incorrecte", "Incompl\xE8te"},
        {LANG_GERMAN, "Richtig", "Falsch", "Unvollst\xE4ndig"},
        {LANG_ITALIAN, "Bene!", "Non corretta", "Non giocata"},
        {LANG_SPANISH, "Correct", "Incorrecto", "Incompleto"},
        {LANG_NORWEGIAN, "Correct", "Ukorrekt", "Ufullstendig"},
        {LANG_SWEDISH, "Correct", "Felaktigt spelat", "Oavslutad"},
        // Polish has no caption of its own for an unfinished play: English, not a stale line.
        {LANG_POLISH, "Correct", "Incorrect", "Incomplete"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.language);
        g_Language = r.language;
        // An old trick message is planted first, so a verdict that failed to write anything would
        // be noticed.
        std::strcpy(g_TableMessage, "North wins trick 3.");
        g_ContractMade = 1;
        ShowPlayResult();
        EXPECT_STREQ(g_TableMessage, r.correct);
        g_ContractMade = 0;
        g_ContractDefeated = 1;
        ShowPlayResult();
        EXPECT_STREQ(g_TableMessage, r.incorrect);
        // With neither flag set the play counts as broken off. The old message is planted again
        // because this is the case where a language may lack a caption.
        g_ContractDefeated = 0;
        std::strcpy(g_TableMessage, "North wins trick 3.");
        ShowPlayResult();
        EXPECT_STREQ(g_TableMessage, r.incomplete);
    }
}

TEST_F(EndOfPlay, DefeatWinsOverMade)
{
    // Both flags can be set at once, and the defeat must then decide the verdict.
    g_ContractMade = 1;
    g_ContractDefeated = 1;
    ShowPlayResult();
    EXPECT_STREQ(g_TableMessage, "Incorrect");
}

TEST_F(EndOfPlay, OutOfRangeLanguageFallsBackToEnglish)
{
    // One number lies below the languages and one above. Each asks for a different verdict, so the
    // fallback must change the language and keep the verdict.
    EXPECT_STREQ(VerdictCaption(0, VERDICT_CORRECT), "Correct");
    EXPECT_STREQ(VerdictCaption(11, VERDICT_INCOMPLETE), "Incomplete");
}

TEST_F(EndOfPlay, TrickWinnerInEveryLanguage)
{
    // The French text is split in two literals because the e after \xE9 is itself a hex digit and
    // would be read as part of the escape. Closing full stops differ between languages and are
    // compared too.
    struct Row { int language; const char* text; } rows[] = {
        {LANG_ENGLISH, "West wins trick 7."}, {LANG_POLISH, "West wins trick 7."},
        {LANG_DANISH, "West tager stik 7"}, {LANG_DUTCH, "West wint slag 7"},
        {LANG_FRENCH, "West fait lev\xE9" "e 7"}, {LANG_GERMAN, "West gewinnt Stich 7"},
        {LANG_ITALIAN, "West vince la presa 7"}, {LANG_SPANISH, "West gana la baza 7"},
        {LANG_NORWEGIAN, "West vinner stikk 7."}, {LANG_SWEDISH, "West vinner stick 7"},
    };
    char out[TABLE_MESSAGE_SIZE];
    for (const Row& r : rows) {
        SCOPED_TRACE(r.language);
        FormatTrickWinner(out, sizeof out, r.language, "West", 7);
        EXPECT_STREQ(out, r.text);
    }
}

TEST_F(EndOfPlay, TrickWinnerTextUsesTheLanguagesSeatName)
{
    std::strcpy(g_SeatName[SEAT_EAST], "\xD8st");
    g_Language = LANG_DANISH;
    g_Trick = 12;
    g_TrickWinner[12] = SEAT_EAST;
    FormatTrickWinnerText();
    EXPECT_STREQ(g_TableMessage, "\xD8st tager stik 12");
    // The fixture does not reset seat names, so the test restores this one itself. The check above
    // is an EXPECT, which lets this line run even when it fails.
    std::strcpy(g_SeatName[SEAT_EAST], "East");

    // A long seat name is cut to the message's size, never written past it.
    char small[8];
    // Eight bytes hold the first seven characters, "A very ", and the closing NUL.
    FormatTrickWinner(small, sizeof small, LANG_ENGLISH, "A very long seat name", 1);
    EXPECT_EQ(std::strlen(small), sizeof small - 1);
}

TEST_F(EndOfPlay, ScriptEndTexts)
{
    // English alone has a singular here. The fallback to English goes by text and not by language:
    // German has its own words for a claim but not for tricks taken or a passed-out deal.
    struct Row { int language, kind, n; const char* text; } rows[] = {
        {LANG_ENGLISH, END_TEXT_PASSED_OUT, 0, "Passed out"},
        {LANG_ITALIAN, END_TEXT_PASSED_OUT, 0, "Tutti Passano"},
        {LANG_GERMAN, END_TEXT_PASSED_OUT, 0, "Passed out"},
        {LANG_ENGLISH, END_TEXT_TAKEN, 1, "1 Trick taken"},
        {LANG_ENGLISH, END_TEXT_TAKEN, 9, "9 Tricks taken"},
        {LANG_DUTCH, END_TEXT_TAKEN, 1, "1 slagen gewonnen"},  // no singular form
        {LANG_SWEDISH, END_TEXT_TAKEN, 8, "Spelf\xF6raren tog 8 stick"},
        {LANG_GERMAN, END_TEXT_TAKEN, 8, "8 Tricks taken"},
        {LANG_FRENCH, END_TEXT_TAKEN, 8, "8 Tricks taken"},
        {LANG_ENGLISH, END_TEXT_CLAIMED, 1, "1 Trick claimed"},
        {LANG_ENGLISH, END_TEXT_CLAIMED, 10, "10 Tricks claimed"},
        {LANG_DANISH, END_TEXT_CLAIMED, 10, "G\xF8r krav p\xE5 10 stik "},
        {LANG_DUTCH, END_TEXT_CLAIMED, 10, "Zuid claimt 10 slagen"},
        {LANG_GERMAN, END_TEXT_CLAIMED, 10, "10 Stiche beansprucht"},
        {LANG_ITALIAN, END_TEXT_CLAIMED, 10, "10 prese reclamate"},
        {LANG_SWEDISH, END_TEXT_CLAIMED, 10, "Anspr\xE5k: 10 stick"},
        {LANG_POLISH, END_TEXT_CLAIMED, 10, "10 Tricks claimed"},
    };
    char out[TRICK_END_TEXT_SIZE];
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        FormatTrickEnd(out, sizeof out, r.language, r.kind, r.n);
        EXPECT_STREQ(out, r.text);
    }
}

TEST_F(EndOfPlay, ClaimBeforeTheLastTrick)
{
    g_TricksNeeded = 10;
    // Eight tricks are complete and the ninth has no card yet, so the claim alone brings up the
    // end message.
    g_Trick = 9;
    g_TrickPos = 1;
    g_ClaimedTricks = 11;
    ShowTrickEndMessage();
    EXPECT_STREQ(g_TrickEndText, "11 Tricks claimed");
    g_ClaimedTricks = 1;
    ShowTrickEndMessage();
    EXPECT_STREQ(g_TrickEndText, "1 Trick claimed");
    // -1 means no claim. The fixture leaves this value alone, and a claim left standing would
    // replace the tricks taken in the next test.
    g_ClaimedTricks = -1;
}

TEST_F(EndOfPlay, ScriptEndMessageCountsTheDeclaringSide)
{
    // The two trick counts belong to the sides, North-South and East-West, whoever declares: with
    // East as declarer the 9 comes from g_DefenderTricks. Play is over at trick 14, and also at
    // trick 13, position 5, when the last card is down but the trick not yet gathered. No tricks
    // needed means no contract, so the deal was passed out.
    struct Row { const char* what; int needed, trick, pos, declarer, ns, ew; const char* text; } rows[] = {
        {"passed out", 0, 1, 1, 0, 0, 0, "Passed out"},
        {"South declares, all played", 9, 14, 1, SEAT_SOUTH, 10, 3, "10 Tricks taken"},
        {"East declares, last card down", 10, 13, 5, SEAT_EAST, 4, 9, "9 Tricks taken"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Cleared for each row, so that the row's own call has to set END_MESSAGE.
        g_EndState = END_NONE;
        g_TricksNeeded = r.needed;
        g_Trick = r.trick;
        g_TrickPos = r.pos;
        g_Declarer = r.declarer;
        g_DeclarerTricks = r.ns;
        g_DefenderTricks = r.ew;
        ShowTrickEndMessage();
        EXPECT_EQ(g_EndState, END_MESSAGE);
        EXPECT_STREQ(g_TrickEndText, r.text);
    }
}

}  // namespace
