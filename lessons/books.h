#pragma once
// Books: a book file's contents, the glossary and the book's open state. The document
// opener hands a book file (first byte 222) here.

#include "lessons/lessons_state.h"

#include <cstddef>

// Opens the book: g_BookOpen 1, every entry slot emptied.
void BeginBook();
// Reads a book file's body; data holds the whole file, its marker byte first. 1 when read.
int ReadBookFile(const unsigned char* data, std::size_t size);
// Loads "glossary.txt" of the book's folder.
void LoadGlossary();
