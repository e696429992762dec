// The translation tables and their look-ups. The tables stay empty for the whole run.

#include "model/translations.h"

#include "model/model_state.h"

#include <cstring>

// Finds a text by a fixed-length key with a linear scan of up to two tables. Lines are checked
// when added, so a look-up can cut the text out at a fixed offset. XlateLookup works on the tables
// it is given; Xlate runs it on the two globals.
XlateTable g_XlatePrimary;
XlateTable g_XlateFallback;

namespace {

bool IsLine(const char* line)
{
    if (!line)
        return false;
    // Stopping at a NUL keeps a short string from being read past its end. The text after the TAB
    // may be empty.
    for (int i = 0; i < XLATE_KEY_LEN; ++i) {
        if (line[i] == 0)
            return false;
    }
    return line[XLATE_KEY_LEN] == '\t';
}

// -2 not found, -1 found but too long, 0 copied.
int FindIn(const XlateTable& table, const char* key, char* buffer, int limit)
{
    int count = table.count < XLATE_MAX_LINES ? table.count : XLATE_MAX_LINES;
    for (int i = 0; i < count; ++i) {
        const std::string& line = table.lines[std::size_t(i)];
        if (line.size() < std::size_t(XLATE_KEY_LEN) + 1 || line.compare(0, XLATE_KEY_LEN, key) != 0)
            continue;
        // For the key ABCDE, a TAB and Hello, the size is 11 and textLen 5; limit must be at least
        // 6 to hold the NUL too.
        std::size_t textLen = line.size() - XLATE_KEY_LEN - 1;
        if (textLen >= std::size_t(limit))
            return XLATE_TOO_LONG;
        std::memcpy(buffer, line.data() + XLATE_KEY_LEN + 1, textLen);
        buffer[textLen] = 0;
        return 0;
    }
    return XLATE_NOT_FOUND;
}

}  // namespace

int XlateLookup(const XlateTable* primary, const XlateTable* fallback, const char* key, char* buffer,
                int limit)
{
    if (!primary && !fallback)
        return XLATE_NO_TABLE;
    if (!key || std::strlen(key) != std::size_t(XLATE_KEY_LEN))
        return XLATE_BAD_KEY;
    if (!buffer || limit < 1)
        return XLATE_NO_BUFFER;
    int first = primary ? FindIn(*primary, key, buffer, limit) : XLATE_NOT_FOUND;
    if (first == 0)
        return XLATE_FOUND_PRIMARY;
    // A primary text that is too long does not end the search; a fall-back text that fits still
    // wins.
    int second = fallback ? FindIn(*fallback, key, buffer, limit) : XLATE_NOT_FOUND;
    if (second == 0)
        return XLATE_FOUND_FALLBACK;
    if (first == XLATE_TOO_LONG || second == XLATE_TOO_LONG)
        return XLATE_TOO_LONG;
    return XLATE_NOT_FOUND;
}

int Xlate(const char* key, char* buffer, int size)
{
    // A size of 0 gives a limit of 999, so the longest text copied is 998 bytes.
    int usable = (size == 0 ? XLATE_DEFAULT_SIZE : size) - 1;
    return XlateLookup(&g_XlatePrimary, &g_XlateFallback, key, buffer, usable);
}

int XlateAddLine(XlateTable& table, const char* line)
{
    if (table.count >= XLATE_MAX_LINES || !IsLine(line))
        return 0;
    table.lines[std::size_t(table.count)] = line;
    table.count += 1;
    return 1;
}
