// The interface language and its per-language letters and names. Texts are bytes in the
// language's Windows code page (cp1252; cp1250 for Polish).

#include "shell/language.h"

#include "model/language_tables.h"

#include "model/command_ids.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "window/card_decks.h"
#include "window/deal_window.h"
#include "window/window_state.h"

#include "platform/codepage.h"
#include "platform/message.h"

#include <cstring>

void ApplyLanguageStrings()
{
    SetLanguageLetters();
    AfterLayoutHook();
    // The texts on the table are made again in the new language.
    if (g_TrickPos == 5)
        FormatTrickWinnerText();
    if (g_EndState == END_MESSAGE)
        ShowTrickEndMessage();
    if (g_ContractDefeated)
        SetResultIncorrect();
    if (!g_hDealWnd.id)
        return;  // at start-up the fonts are made by the start-up itself
    plat::Message m;
    m.window = g_hDealWnd;
    m.kind = plat::Msg::Command;
    m.id = g_FontChoice == 2 ? CMD_FONT_VERDANA : g_FontChoice == 1 ? CMD_FONT_TIMES : CMD_FONT_ARIAL;
    plat::Send(m);
    InvalidateDealWnd(0);
}

void LanguageChanged()
{
    ApplyLanguageStrings();
    HookLanguageChanged();
    LoadCardDecks();
}

void HookLanguageChanged() {}
void AfterLayoutHook() {}
