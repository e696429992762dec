#pragma once
// The interface language: the rank letters and seat names of each language, and the
// switch between languages. Every start is in English; the language is never saved.

#include "shell/shell_state.h"

// Makes the current language's rank letters and seat names current, then lets the
// deal window rebuild its fonts and redraw.
void ApplyLanguageStrings();
// The script's language tag: a name matching one of g_LanguageNames in any case of a..z
// selects that language; any other name changes nothing. Returns 1 when it matched.
int SetLanguageByName(const char* name);
void HookLanguageChanged();
void AfterLayoutHook();
