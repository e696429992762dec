#pragma once
// Books: a book declared by a script's bk tag or read from a book file, its table of
// contents, its pictures and its glossary; opening an entry, the previous and next entry,
// and closing the book with the record of where the user was.

#include "lessons/lessons_state.h"

#include <cstddef>
#include <string>

// Opens the book: g_BookOpen 1, every entry slot emptied.
void BeginBook();
// Reads a book file's body; data holds the whole file, its marker byte first. 1 when read,
// 0 when the file ends before its entries do (what was read stays).
int ReadBookFile(const unsigned char* data, std::size_t size);
// Writes the open book (title, folder, cover and entries) as a book file, the twin of
// ReadBookFile. Returns 1, or -1 with out unchanged when the book cannot be stored: more
// than 255 entries, a flag outside 0..255 less the byte offset, or a negative number.
int EncodeBookFile(std::string& out);
// The bk tag: declares the book (layout block, title, folder and start file, entries), loads
// the glossary and the four pictures, and shows the splash unless silent is set.
void ExecuteBookTag(const char* value, int length, int silent);
// Loads "hands\FOLDER\glossary.txt".
void LoadGlossary();
// The definition of a term (upper case), or null; its length in *length.
const char* FindGlossaryDefinition(const char* term, int* length);
void ShowBookContents();
// Opens the selected entry; with fromStart its stored start position is where it opens.
// Returns 1 when a document was opened, 0 when the contents were shown instead.
int OpenBookEntry(int fromStart);
void PrevBookEntry();
void NextBookEntry();
// Closes the book; with save writes the last-session record.
void CloseBook(int save);

// The contents list's own layout, set by a bk tag's layout block (used when styled is 1).
struct ContentsStyle {
    int styled = 0;
    int left = 0, top = 0, rowHeight = 0, gap = 0;
    int textColour[3] = {};
    int fontWeight = 0, fontHeight = 0;
    char fontFace[32] = {};
    int hoverBack[3] = {}, hoverText[3] = {};
    int pressBack[3] = {}, pressText[3] = {};
};
extern ContentsStyle g_ContentsStyle;
// This file's globals back to their values at program start (a fresh program).
void ResetBookState();
