#pragma once
// The interface language's letters and names: what every layer reads of the language. The
// switch between languages, which rebuilds fonts and decks, is the shell's.

// Makes the rank letters, seat names and code page of g_Language current.
void SetLanguageLetters();
// The code of the language whose name matches, compared with a..z in any case; 0 for none.
int FindLanguageByName(const char* name);
// English again, as at every start.
void ResetLanguage();
