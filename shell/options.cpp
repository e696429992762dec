// The options dialog. Its controls are filled from the settings at every fill and read
// back on OK or Apply; toggles are sent as their commands so the dispatcher does the
// change once, in one place.

#include "shell/options.h"

#include "model/command_ids.h"
#include "shell/language.h"
#include "shell/shell_state.h"
#include "lessons/books.h"
#include "model/model_state.h"
#include "window/card_decks.h"
#include "window/deal_window.h"
#include "window/window_state.h"

#include "platform/dialog.h"
#include "platform/shell.h"
#include "platform/window.h"

plat::Window g_hOptionsDlg;

// The colour buttons and the colour command each sends.
struct ColourButton { int control; int command; };
static const ColourButton COLOUR_BUTTONS[] = {
    {1053, CMD_COLOR_DEAL}, {1054, CMD_COLOR_HAND}, {1055, CMD_COLOR_DUMMY},
    {1058, CMD_COLOR_PLAYED_CARDS}, {1059, CMD_COLOR_CURRENT_TRICK}, {1060, CMD_COLOR_AUCTION},
    {1056, CMD_COLOR_NAMES}, {1057, CMD_COLOR_WHOSE_TURN},
};
// Controls the dialog never shows.
static const int HIDDEN_CONTROLS[] = {3, 4, 1081, 1062, 1273, 1503, 1504, 1520, IDC_SHOW, IDC_FLASH, IDC_KEYBOARD_ENTRY};

struct Caption { int id; const char* text; };
static const Caption ENGLISH_CAPTIONS[] = {
    {IDC_PICTURES, "Pictures of cards"}, {IDC_PLAYED_CARDS, "Show played cards"}, {IDC_BIG_DEAL, "Big deal"},
    {IDC_ANNOTATE, "Annotate cards"}, {IDC_CONFIRM_TRICK, "Confirm end of trick"}, {IDC_SOUND, "Sound"},
    {IDC_DECK_WINDOWS, "Windows"}, {IDC_DECK_FANCY, "Fancy"}, {IDC_FONT_ARIAL, "Arial"},
    {IDC_FONT_TIMES, "Times New Roman"}, {IDC_FONT_VERDANA, "Verdana"}, {IDC_ANIMATE_CARDS, "Animate cards"},
    {IDC_SLOW, "Slow"}, {IDC_FAST, "Fast"}, {IDC_ANIMATE_MESSAGES, "Animate messages"},
    {IDC_AUTOPLAY, "Autoplay singletons"}, {IDC_BOTTOM_SOUTH, "South"}, {IDC_BOTTOM_YOU, "You"},
    {IDC_BOTTOM_DECLARER, "Declarer"}, {IDC_BIG_CARDS, "Big"}, {1053, "Deal"}, {1054, "Hand"},
    {1055, "Dummy"}, {1058, "Played cards"}, {1059, "Current trick"}, {1060, "Auction"}, {1056, "Names"},
    {1057, "Whose turn"}, {IDC_RESTORE_COLORS, "Restore defaults"}, {1, "OK"}, {IDC_APPLY, "Apply"},
    {2, "Cancel"}, {IDC_HELP, "Help"}, {1070, "Font"}, {1071, "Deck"}, {1072, "Color"},
    {1079, "Player at bottom"}, {1068, "Language"},
};

static void SetCaptions(plat::Window dlg)
{
    plat::SetTitle(dlg, "Options");
    for (const Caption& c : ENGLISH_CAPTIONS)
        plat::SetItemText(dlg, c.id, c.text);
}

static void EnableSpeed(plat::Window dlg, bool on)
{
    for (int id : {IDC_SPEED, IDC_SLOW, IDC_FAST})
        plat::EnableItem(dlg, id, on);
}

void InitOptionsDialog(plat::Window dlg)
{
    for (int id : HIDDEN_CONTROLS)
        plat::ShowItem(dlg, id, false);
    plat::EnableItem(dlg, IDC_BIG_DEAL, g_DocMode == DOC_PROBLEM && !g_BookOpen);
    plat::SliderRange(dlg, IDC_SPEED, 0, SPEED_MAX);
    plat::SliderSetPos(dlg, IDC_SPEED, SPEED_MAX - g_AnimationDelay);
    EnableSpeed(dlg, g_AnimateCards == 1);
    plat::SetCheck(dlg, IDC_BOTTOM_SOUTH, g_PlayerAtBottom == 1);
    plat::SetCheck(dlg, IDC_BOTTOM_YOU, g_PlayerAtBottom == 2);
    plat::SetCheck(dlg, IDC_BOTTOM_DECLARER, g_PlayerAtBottom == 0);
    for (int id : {IDC_BOTTOM_SOUTH, IDC_BOTTOM_YOU, IDC_BOTTOM_DECLARER})
        plat::EnableItem(dlg, id, false);
    plat::SetCheck(dlg, IDC_BIG_CARDS, g_BigCards == 1);
    plat::EnableItem(dlg, IDC_BIG_CARDS, g_BigLayout == 1);
    plat::SetCheck(dlg, IDC_PICTURES, g_CardPictures == 1);
    plat::SetCheck(dlg, IDC_PLAYED_CARDS, g_ShowPlayedCards == 1);
    plat::SetCheck(dlg, IDC_BIG_DEAL, g_BigDeal == 1);
    plat::SetCheck(dlg, IDC_ANNOTATE, g_AnnotateCards == 1);
    plat::SetCheck(dlg, IDC_CONFIRM_TRICK, g_ConfirmTrickEnd == 1);
    plat::SetCheck(dlg, IDC_SOUND, g_Sound == 1);
    plat::SetCheck(dlg, IDC_ANIMATE_CARDS, g_AnimateCards == 1);
    plat::SetCheck(dlg, IDC_ANIMATE_MESSAGES, g_AnimateMessages == 1);
    plat::SetCheck(dlg, IDC_AUTOPLAY, g_AutoplaySingletons == 1);
    plat::SetCheck(dlg, IDC_FONT_ARIAL, g_FontChoice == -1);
    plat::SetCheck(dlg, IDC_FONT_TIMES, g_FontChoice == 1);
    plat::SetCheck(dlg, IDC_FONT_VERDANA, g_FontChoice == 2);
    plat::SetCheck(dlg, IDC_DECK_WINDOWS, g_FancyDeck == 0);
    plat::SetCheck(dlg, IDC_DECK_FANCY, g_FancyDeck == 1);
    plat::ListReset(dlg, IDC_LANGUAGE);
    for (int code = 1; code <= LANGUAGE_COUNT; ++code)
        plat::ListAdd(dlg, IDC_LANGUAGE, g_LanguageNames[code]);
    plat::ListSelect(dlg, IDC_LANGUAGE, g_Language - 1);
    SetCaptions(dlg);
}

static void SendCommand(int id)
{
    plat::Message m;
    m.window = g_hDealWnd;
    m.kind = plat::Msg::Command;
    m.id = id;
    plat::Send(m);
}

static int Checked(plat::Window dlg, int id)
{
    return plat::IsChecked(dlg, id) ? 1 : -1;
}

static void ApplyToggles(plat::Window dlg)
{
    struct Toggle { int control; int* setting; int command; };
    const Toggle toggles[] = {
        {IDC_PICTURES, &g_CardPictures, CMD_TOGGLE_PICTURES},
        {IDC_PLAYED_CARDS, &g_ShowPlayedCards, CMD_TOGGLE_PLAYED_CARDS},
        {IDC_BIG_DEAL, &g_BigDeal, CMD_TOGGLE_BIG_DEAL},
        {IDC_ANNOTATE, &g_AnnotateCards, CMD_TOGGLE_ANNOTATE},
        {IDC_CONFIRM_TRICK, &g_ConfirmTrickEnd, CMD_TOGGLE_CONFIRM_TRICK},
        {IDC_SOUND, &g_Sound, CMD_TOGGLE_SOUND},
    };
    for (const Toggle& t : toggles)
        if (Checked(dlg, t.control) != *t.setting)
            SendCommand(t.command);
    int fancy = plat::IsChecked(dlg, IDC_DECK_FANCY) ? 1 : 0;
    if (fancy != g_FancyDeck)
        SendCommand(CMD_TOGGLE_DECK);
}

static void ApplyFont(plat::Window dlg)
{
    int choice = g_FontChoice;
    if (plat::IsChecked(dlg, IDC_FONT_VERDANA))
        choice = 2;
    else if (plat::IsChecked(dlg, IDC_FONT_ARIAL))
        choice = -1;
    else if (plat::IsChecked(dlg, IDC_FONT_TIMES))
        choice = 1;
    if (choice != g_FontChoice)
        SendCommand(choice == 1 ? CMD_FONT_TIMES : choice == 2 ? CMD_FONT_VERDANA : CMD_FONT_ARIAL);
}

void ApplyOptions(plat::Window dlg)
{
    g_SuppressPaint = 1;
    ApplyToggles(dlg);
    ApplyFont(dlg);
    int bottom = g_PlayerAtBottom;
    if (plat::IsChecked(dlg, IDC_BOTTOM_DECLARER))
        bottom = 0;
    else if (plat::IsChecked(dlg, IDC_BOTTOM_SOUTH))
        bottom = 1;
    else if (plat::IsChecked(dlg, IDC_BOTTOM_YOU))
        bottom = 2;
    bool redraw = bottom != g_PlayerAtBottom;
    g_PlayerAtBottom = bottom;
    int language = plat::ListSelection(dlg, IDC_LANGUAGE) + 1;
    if (language >= 1 && language <= LANGUAGE_COUNT && language != g_Language) {
        g_Language = language;
        ApplyLanguageStrings();
        HookLanguageChanged();
        LoadCardDecks();
    }
    g_AnimateCards = plat::IsChecked(dlg, IDC_ANIMATE_CARDS) ? 1 : 0;
    g_AnimateMessages = plat::IsChecked(dlg, IDC_ANIMATE_MESSAGES) ? 1 : 0;
    g_AutoplaySingletons = plat::IsChecked(dlg, IDC_AUTOPLAY) ? 1 : 0;
    g_SuppressPaint = 0;
    g_AnimationDelay = SPEED_MAX - plat::SliderPos(dlg, IDC_SPEED);
    int big = g_BigLayout && plat::IsChecked(dlg, IDC_BIG_CARDS) ? 1 : 0;
    if (big != g_BigCards) {
        g_BigCards = big;
        SetCardSize();
        redraw = true;
    }
    if (redraw)
        InvalidateDealWnd(1);
}

void OnOptionsCommand(plat::Window dlg, int id)
{
    switch (id) {
    case plat::DIALOG_OK:
        ApplyOptions(dlg);
        plat::FinishDialog(dlg, plat::DIALOG_OK);
        return;
    case plat::DIALOG_CANCEL:
        plat::FinishDialog(dlg, plat::DIALOG_CANCEL);
        return;
    case IDC_APPLY:
        ApplyOptions(dlg);
        InitOptionsDialog(dlg);
        return;
    case IDC_RESTORE_COLORS:
        SendCommand(CMD_RESTORE_COLORS);
        return;
    case IDC_ANIMATE_CARDS:
        EnableSpeed(dlg, plat::IsChecked(dlg, IDC_ANIMATE_CARDS));
        return;
    case IDC_HELP:
        plat::ShowHelp(dlg, g_HelpFile, plat::HelpKind::Context, OPTIONS_HELP_CONTEXT);
        return;
    default:
        break;
    }
    for (const ColourButton& b : COLOUR_BUTTONS)
        if (b.control == id)
            SendCommand(b.command);
}

std::intptr_t OptionsDlgProc(const plat::Message& m)
{
    switch (m.kind) {
    case plat::Msg::InitDialog:
        g_hOptionsDlg = m.window;
        InitOptionsDialog(m.window);
        return 1;
    case plat::Msg::Command:
        OnOptionsCommand(m.window, m.id);
        return 0;
    case plat::Msg::Destroy:
        g_hOptionsDlg = {};
        return 0;
    default:
        return 0;
    }
}

void SetCardSize()
{
    g_CardWidth = 71;
    g_CardHeight = 96;
    if (g_BigCards && g_BigLayout) {
        g_CardWidth = int(g_CardWidth * 1.25) - 1;
        g_CardHeight = int(g_CardHeight * 1.25);
    }
}

void ResetOptionsState()
{
    g_hOptionsDlg = plat::Window{};
}
