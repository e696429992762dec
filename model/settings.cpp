// The user's settings and their initial values. These are the values of a first start,
// before any profile exists; the profile reader replaces them.

#include "model/settings.h"
#include "model/model_state.h"

#include <cstring>

int g_CardPictures;
int g_ConfirmTrickEnd;
int g_ShowPlayedCards;
int g_Speed;
int g_Level;
int g_SeriesLetter;
int g_DealNumber;
int g_SavedWindowRect[4];
int g_AnnotateCards;
int g_BigDeal;
int g_Sound;
int g_CountWindowOn;
int g_FontChoice;
char g_FontFace[32];
int g_AnimateCards;
int g_FancyDeck;
int g_AnimationDelay;
int g_AutoplaySingletons;
int g_PlayerAtBottom;
int g_AnimateMessages;
int g_ShowOption;
int g_FlashOption;
int g_BigCards;
int g_BigLayout;
char g_UserId[16];
char g_HelpFile[64];

// Static initialisation runs the same reset, so the program starts from these values.
static const int s_InitialSettings = (ResetSettingsToDefaults(), 0);

void ResetSettingsToDefaults()
{
    g_CardPictures = 1;
    g_ConfirmTrickEnd = -1;
    g_ShowPlayedCards = -1;
    g_Speed = 0;
    g_Level = 0;
    g_SeriesLetter = 'A';
    g_DealNumber = 0;
    std::memset(g_SavedWindowRect, 0, sizeof g_SavedWindowRect);
    g_AnnotateCards = -1;
    g_BigDeal = -1;
    g_Sound = 1;
    g_CountWindowOn = -1;
    g_FontChoice = -1;
    std::strcpy(g_FontFace, "Arial");
    g_AnimateCards = 1;
    g_FancyDeck = 1;
    g_AnimationDelay = 10;
    g_AutoplaySingletons = 0;
    g_PlayerAtBottom = 1;
    g_AnimateMessages = 1;
    g_ShowOption = 0;
    g_FlashOption = 0;
    g_BigCards = 0;
    g_BigLayout = 0;
    g_UserId[0] = 0;  // start-up names the default user; the screen check's shutdown writes nothing
    std::strcpy(g_HelpFile, "vantile.hlp");
}
