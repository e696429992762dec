#include "shell/options.h"

#include "lessons/lessons_state.h"
#include "model/model_state.h"
#include "shell/language.h"
#include "model/settings.h"
#include "shell/shell_state.h"

#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace {

// Every control the dialog shows with a caption of its own.
const int CAPTIONED[] = {
    IDC_PICTURES, IDC_PLAYED_CARDS, IDC_BIG_DEAL, IDC_ANNOTATE, IDC_CONFIRM_TRICK, IDC_SOUND,
    IDC_DECK_WINDOWS, IDC_DECK_FANCY, IDC_FONT_ARIAL, IDC_FONT_TIMES, IDC_FONT_VERDANA, IDC_ANIMATE_CARDS,
    IDC_SLOW, IDC_FAST, IDC_ANIMATE_MESSAGES, IDC_AUTOPLAY, IDC_BOTTOM_SOUTH, IDC_BOTTOM_YOU,
    IDC_BOTTOM_DECLARER, IDC_BIG_CARDS, 1053, 1054, 1055, 1058, 1059, IDC_COLOR_AUCTION_BUTTON, 1056, 1057,
    IDC_RESTORE_COLORS, plat::DIALOG_OK, IDC_APPLY, plat::DIALOG_CANCEL, IDC_HELP, 1070, 1071, 1072, 1079, 1068,
};
constexpr int TITLE = 0;

using Captions = std::map<int, std::string>;

// Opens the options dialog in the current interface language and runs fn on it.
void WithOptions(const std::function<void(plat::Window)>& fn)
{
    int ran = 0;
    plat::test::OnDialog("OPTIONS", [&](plat::Window dlg) {
        fn(dlg);
        ++ran;
        plat::FinishDialog(dlg, plat::DIALOG_CANCEL);
    });
    EXPECT_EQ(plat::RunDialog("OPTIONS", {}, OptionsDlgProc), plat::DIALOG_CANCEL);
    EXPECT_EQ(ran, 1);
}

void UseLanguage(int code)
{
    g_Language = code;
    ApplyLanguageStrings();
}

Captions ReadCaptions(plat::Window dlg)
{
    Captions c;
    c[TITLE] = plat::Title(dlg, 100);
    for (int id : CAPTIONED)
        c[id] = plat::test::ItemText(dlg, id);
    return c;
}

// Captions that read the same as in English by right: names of fonts and of the Windows deck
// and "OK" everywhere, and the words a language shares with English.
bool SameByRight(int language, int id)
{
    if (id == IDC_FONT_ARIAL || id == IDC_FONT_TIMES || id == IDC_FONT_VERDANA || id == IDC_DECK_WINDOWS)
        return true;
    if (id == plat::DIALOG_OK && language != LANG_SPANISH)
        return true;
    static const std::pair<int, int> shared[] = {
        {LANG_FRENCH, TITLE},                                          // "Options"
        {LANG_DUTCH, 1054}, {LANG_DUTCH, 1055}, {LANG_DUTCH, IDC_HELP},   // "Hand", "Dummy", "Help"
        {LANG_GERMAN, 1054}, {LANG_GERMAN, 1055},                       // "Hand", "Dummy"
        {LANG_SWEDISH, 1054},                                           // "Hand"
    };
    for (auto [l, i] : shared)
        if (l == language && i == id)
            return true;
    return false;
}

}  // namespace

// The dialog in each of the ten languages: the title and every caption in the language, no
// English word left but those the language shares, and every caption whole in its place. With
// OPTIONS_PNG set, each dialog is saved there as a picture for a person to look at.
TEST(Options, EveryLanguageHasItsOwnCaptionsUncut)
{
    ResetSettingsToDefaults();
    UseLanguage(LANG_ENGLISH);
    Captions english;
    WithOptions([&](plat::Window dlg) { english = ReadCaptions(dlg); });
    EXPECT_EQ(english[TITLE], "Options");
    EXPECT_EQ(english[IDC_AUTOPLAY], "Autoplay singletons");
    for (int language = 1; language <= LANGUAGE_COUNT; ++language) {
        SCOPED_TRACE(testing::Message() << "language " << language << " " << g_LanguageNames[language]);
        UseLanguage(language);
        WithOptions([&](plat::Window dlg) {
            Captions own = ReadCaptions(dlg);
            for (auto& [id, text] : own) {
                SCOPED_TRACE(testing::Message() << "control " << id << " \"" << text << "\"");
                EXPECT_FALSE(text.empty());
                if (language != LANG_ENGLISH && !SameByRight(language, id))
                    EXPECT_NE(text, english[id]) << "still English";
                if (id != TITLE && plat::test::ItemShown(dlg, id))
                    EXPECT_TRUE(plat::test::ItemFits(dlg, id)) << "cut";
            }
            if (const char* dir = std::getenv("OPTIONS_PNG"))
                plat::test::SavePng(plat::test::Grab(dlg), std::string(dir) + "/options-" +
                                                              std::to_string(language) + ".png");
        });
    }
    UseLanguage(LANG_ENGLISH);
}

// Apply refills the dialog, so a new language shows at once; the next fill keeps it.
TEST(Options, ApplyShowsTheNewLanguageAtOnce)
{
    ResetSettingsToDefaults();
    UseLanguage(LANG_ENGLISH);
    WithOptions([](plat::Window dlg) {
        plat::test::SelectByUser(dlg, IDC_LANGUAGE, LANG_GERMAN - 1);
        EXPECT_EQ(plat::test::ItemText(dlg, IDC_SLOW), "Slow");
        plat::test::ClickItem(dlg, IDC_APPLY);
        EXPECT_EQ(g_Language, LANG_GERMAN);
        EXPECT_EQ(plat::Title(dlg, 100), "Optionen");
        EXPECT_EQ(plat::test::ItemText(dlg, IDC_SLOW), "Langsam");
        EXPECT_EQ(plat::test::ItemText(dlg, IDC_BOTTOM_DECLARER), "Alleinspieler");
        EXPECT_EQ(plat::test::ItemText(dlg, IDC_APPLY), "\xDC" "bernehmen");
    });
    UseLanguage(LANG_ENGLISH);
}

// What the running script has taken over is disabled: the card view cm forces, the
// narration tc S turns on, the pause tc H holds, the auction colour of the flat style. And
// "Autoplay singletons" is enabled only where the user plays the cards.
TEST(Options, ControlsFollowWhatTheScriptHoldsAndWhereTheUserPlays)
{
    struct Row {
        const char* name;
        int docMode, userPlays, force, trickArea, hold, flat;
        bool pictures, annotate, confirm, auctionColour, autoplay;
    } rows[] = {
        {"a lesson page", DOC_MOVIE, 0, 0, 0, 0, 0, true, true, true, true, false},
        {"a section where the user plays", DOC_MOVIE, 1, 0, 0, 0, 0, true, true, true, true, true},
        {"a problem", DOC_PROBLEM, 0, 0, 0, 0, 0, true, true, true, true, true},
        {"cm forces card pictures", DOC_MOVIE, 0, 1, 0, 0, 0, false, true, true, true, false},
        {"cm forces diagrams", DOC_MOVIE, 0, -1, 0, 0, 0, false, true, true, true, false},
        {"tc S turns narration on", DOC_MOVIE, 0, 0, 1, 0, 0, true, false, true, true, false},
        {"tc H holds every trick", DOC_MOVIE, 0, 0, 0, -1, 0, true, true, false, true, false},
        {"tc C leaves the pause to the user", DOC_MOVIE, 0, 0, 0, 1, 0, true, true, true, true, false},
        {"nl draws the flat style", DOC_MOVIE, 0, 0, 0, 0, 1, true, true, true, false, false},
    };
    ResetSettingsToDefaults();
    UseLanguage(LANG_ENGLISH);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_DocMode = r.docMode;
        g_UserPlaySection = r.userPlays;
        g_CardPictureForce = r.force;
        g_ShowTrickArea = r.trickArea;
        g_TrickHold = r.hold;
        g_FlatStyle = r.flat;
        WithOptions([&](plat::Window dlg) {
            EXPECT_EQ(plat::test::ItemEnabled(dlg, IDC_PICTURES), r.pictures);
            EXPECT_EQ(plat::test::ItemEnabled(dlg, IDC_ANNOTATE), r.annotate);
            EXPECT_EQ(plat::test::ItemEnabled(dlg, IDC_CONFIRM_TRICK), r.confirm);
            EXPECT_EQ(plat::test::ItemEnabled(dlg, IDC_COLOR_AUCTION_BUTTON), r.auctionColour);
            EXPECT_EQ(plat::test::ItemEnabled(dlg, IDC_AUTOPLAY), r.autoplay);
            EXPECT_TRUE(plat::test::ItemEnabled(dlg, IDC_SOUND));
        });
    }
    g_DocMode = DOC_NONE;
    g_UserPlaySection = 0;
    g_CardPictureForce = 0;
    g_ShowTrickArea = 0;
    g_TrickHold = 0;
    g_FlatStyle = 0;
}
