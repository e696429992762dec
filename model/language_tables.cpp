// The interface language's state and letters: the rank letters and seat names of each of
// the ten languages, chosen by the language code with English as the fall-back. Texts are
// bytes in the language's Windows code page (cp1252; cp1250 for Polish).

#include "model/language_tables.h"

#include "model/model_state.h"

#include "platform/codepage.h"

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

void SetLanguageLetters()
{
    int code = (g_Language >= 1 && g_Language <= LANGUAGE_COUNT) ? g_Language : LANG_ENGLISH;
    const LanguageLetters& l = s_Letters[code];
    std::memcpy(g_RankLetters, l.ranks, 16);
    for (int seat = 1; seat <= 4; ++seat) {
        std::strncpy(g_SeatName[seat], l.seats[seat - 1], sizeof g_SeatName[seat] - 1);
        g_SeatName[seat][sizeof g_SeatName[seat] - 1] = 0;
    }
    plat::SetCodePage(code == LANG_POLISH ? plat::CodePage::Cp1250 : plat::CodePage::Cp1252);
}

// Upper-cases the letters a to z only, as the script's language names are compared.
static void UpperAtoZ(const char* in, char* out, int size)
{
    int i = 0;
    for (; in[i] && i < size - 1; ++i)
        out[i] = (in[i] >= 'a' && in[i] <= 'z') ? char(in[i] - 'a' + 'A') : in[i];
    out[i] = 0;
}

int FindLanguageByName(const char* name)
{
    char wanted[64];
    UpperAtoZ(name, wanted, sizeof wanted);
    for (int code = 1; code <= LANGUAGE_COUNT; ++code) {
        char candidate[64];
        UpperAtoZ(g_LanguageNames[code], candidate, sizeof candidate);
        if (std::strcmp(candidate, wanted) == 0)
            return code;
    }
    return 0;
}

void ResetLanguage()
{
    g_Language = LANG_ENGLISH;
    SetLanguageLetters();
}
