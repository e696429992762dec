#pragma once
// Look-up of texts by a five-character key in two translation tables, a primary and a
// fall-back one. The program loads no table, so every look-up reports "not found" and the
// caller keeps the text it holds; the table painter still asks for its surface message.

#include <array>
#include <string>

constexpr int XLATE_KEY_LEN = 5;
constexpr int XLATE_MAX_LINES = 5000;
constexpr int XLATE_DEFAULT_SIZE = 1000;   // the buffer size Xlate assumes for a size of 0

// XlateLookup results.
constexpr int XLATE_FOUND_PRIMARY = 0;
constexpr int XLATE_FOUND_FALLBACK = 1;
constexpr int XLATE_TOO_LONG = -1;         // found, but the text is not shorter than the limit
constexpr int XLATE_NOT_FOUND = -2;
constexpr int XLATE_NO_TABLE = -4;
constexpr int XLATE_BAD_KEY = -5;          // missing, or not exactly five characters
constexpr int XLATE_NO_BUFFER = -6;        // no buffer, or a limit below 1

struct XlateTable {
    char language[4] = {};                 // up to 3 characters
    int count = 0;                         // lines held
    // Each a copy of one line: five key characters, a TAB, then the text.
    std::array<std::string, XLATE_MAX_LINES> lines;
};

// Looks the key up in g_XlatePrimary, then g_XlateFallback, with the usable length size - 1
// (a size of 0 stands for a buffer of XLATE_DEFAULT_SIZE bytes). Only when found is the
// text copied into the buffer.
int Xlate(const char* key, char* buffer, int size);
// The same on given tables: the first line of the primary table whose first five characters
// equal the key wins when its text is shorter than limit (0); else the fall-back table (1);
// a found text that is too long gives -1, no line -2. Either table may be null.
int XlateLookup(const XlateTable* primary, const XlateTable* fallback, const char* key, char* buffer,
                int limit);
// Adds a line to a table. Returns 1, or 0 when the table is full or the line is not a key,
// a TAB and a text.
int XlateAddLine(XlateTable& table, const char* line);
