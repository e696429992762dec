// The interface language and its per-language letters and names. Texts are bytes in the
// language's Windows code page (cp1252; cp1250 for Polish).

#include "shell/language.h"

#include "shell/command_ids.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "window/card_decks.h"
#include "window/deal_window.h"
#include "window/window_state.h"

#include "platform/codepage.h"
#include "platform/message.h"

#include <cstring>

int g_Language = LANG_ENGLISH;
char g_RankLetters[16] = " 123456789TJQKA";
char g_SeatName[5][16] = {"", "South", "West", "North", "East"};
const char g_LanguageNames[LANGUAGE_COUNT + 1][20] = {
    "", "Dansk", "Nederlands", "English", "Fran\xE7" "ais", "Deutsch",
    "Italiano", "Espanol", "Norsk", "Svenska", "Polski",
};

struct LanguageLetters {
    const char* ranks;
    const char* seats[4];  // South, West, North, East
};

static const LanguageLetters s_Letters[LANGUAGE_COUNT + 1] = {
    {nullptr, {}},
    {" 123456789TBDKE", {"Syd", "Vest", "Nord", "\xD8st"}},
    {" 123456789TBVHA", {"Zuid", "West", "Noord", "Oost"}},
    {" 123456789TJQKA", {"South", "West", "North", "East"}},
    {" 123456789TVDRA", {"Sud", "Ouest", "Nord", "Est"}},
    {" 123456789ZBDKA", {"S\xFC" "d", "West", "Nord", "Ost"}},
    {" 123456789TFDRA", {"Sud", "Ovest", "Nord", "Est"}},
    {" 123456789TJQKA", {"Sur", "Oeste", "Norte", "Este"}},
    {" 123456789TJQKA", {"Syd", "Vest", "Nord", "\xD8st"}},
    {" 123456789TkDKE", {"Syd", "V\xE4st", "Nord", "\xD6st"}},
    {" 123456789TWDKA", {"S", "W", "N", "E"}},
};

void ApplyLanguageStrings()
{
    int code = (g_Language >= 1 && g_Language <= LANGUAGE_COUNT) ? g_Language : LANG_ENGLISH;
    const LanguageLetters& l = s_Letters[code];
    std::memcpy(g_RankLetters, l.ranks, 16);
    for (int seat = 1; seat <= 4; ++seat) {
        std::strncpy(g_SeatName[seat], l.seats[seat - 1], sizeof g_SeatName[seat] - 1);
        g_SeatName[seat][sizeof g_SeatName[seat] - 1] = 0;
    }
    plat::SetCodePage(code == LANG_POLISH ? plat::CodePage::Cp1250 : plat::CodePage::Cp1252);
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

// Upper-cases the letters a to z only, as the script's language names are compared.
static void UpperAtoZ(const char* in, char* out, int size)
{
    int i = 0;
    for (; in[i] && i < size - 1; ++i)
        out[i] = (in[i] >= 'a' && in[i] <= 'z') ? char(in[i] - 'a' + 'A') : in[i];
    out[i] = 0;
}

int SetLanguageByName(const char* name)
{
    char wanted[64];
    UpperAtoZ(name, wanted, sizeof wanted);
    for (int code = 1; code <= LANGUAGE_COUNT; ++code) {
        char candidate[64];
        UpperAtoZ(g_LanguageNames[code], candidate, sizeof candidate);
        if (std::strcmp(candidate, wanted) == 0) {
            g_Language = code;
            ApplyLanguageStrings();
            HookLanguageChanged();
            LoadCardDecks();
            return 1;
        }
    }
    return 0;
}

void HookLanguageChanged() {}
void AfterLayoutHook() {}
