#pragma once
// The interface language: the rank letters and seat names of each language, and the
// switch between languages. Every start is in English; the language is never saved.

#include "shell/shell_state.h"

// Makes the current language's rank letters and seat names current, then lets the
// deal window rebuild its fonts and redraw.
void ApplyLanguageStrings();
// g_Language was changed (by the Options dialog or a script's language tag): its letters
// and seat names, the deal window's fonts and the card decks follow it.
void LanguageChanged();
void HookLanguageChanged();
void AfterLayoutHook();
