// mkbook SRC OUT: builds a book file (".BOK") from a text description (tools/README.md),
// through the program's own book writer, and reads it back with the program's reader to
// check it before it is put in place.

#include "tools/tool_files.h"

#include "lessons/books.h"
#include "lessons/lessons_state.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Turns the text description into the global g_Book... fields and from there into the bytes of a
// book file. ParseBook reads line by line and passes entry lines to ParseEntry; both store through
// CopyField, which enforces the field lengths. EncodeBookFile then takes the book from those
// globals, so parsing has to be finished first. main clears them, reads the bytes back and
// compares the entry count before it writes the output.
std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The array at out must hold room + 1 bytes, because a text of exactly room characters puts its
// terminator at out[room]. A longer text is refused, not cut, and leaves out unchanged.
bool CopyField(char* out, size_t room, const std::string& text, const char* what, std::string& error)
{
    if (text.size() > room) {
        error = std::string(what) + " longer than " + std::to_string(room) + " characters: " + text;
        return false;
    }
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = 0;
    return true;
}

// The whole text must be digits: "12x", "+5", an empty text and a number too large for int all
// fail. "-3" fails as well, but only after value was set to -3, so don't use value after a false
// result.
bool ParseNumber(const std::string& text, int& value)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size() && value >= 0;
}

// A name inside the book's folder: one path component, no separators, no "..".
bool PlainName(const std::string& name)
{
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name != "." && name != "..";
}

// entry FILE [flag=N] [start=N] [problem=N] TITLE...
bool ParseEntry(std::istringstream& words, std::string& error)
{
    // The slot is filled in place, but the count goes up only at the end, so a rejected entry is
    // never counted.
    int i = g_BookEntryCount;
    if (i >= BOOK_ENTRIES_FROM_FILE) {
        error = "more than 255 entries";
        return false;
    }
    std::string file, word, title;
    words >> file;
    if (!PlainName(file)) {
        error = "entry without a plain file name";
        return false;
    }
    if (!CopyField(g_BookEntryFile[i], BOOK_ENTRY_FILE_SIZE, file, "file name", error))
        return false;
    // The cast matters because toupper is undefined for negative values, which plain char can hold
    // for non-ASCII letters.
    for (char* c = g_BookEntryFile[i]; *c; ++c)
        *c = char(std::toupper((unsigned char)*c));
    g_BookEntryFlag[i] = 1;
    g_BookEntryStart[i] = 0;
    g_BookEntryProblem[i] = 0;
    // Options are read until the first word that isn't one; that word starts the title. "A.TXT
    // flag=2 Opening leads" sets flag to 2 and the title to "Opening leads". An option after that
    // point is part of the title, as is a word with an unknown key.
    while (words >> word) {
        int* target = nullptr;
        size_t eq = word.find('=');
        std::string key = eq == std::string::npos ? "" : word.substr(0, eq);
        if (key == "flag")
            target = &g_BookEntryFlag[i];
        else if (key == "start")
            target = &g_BookEntryStart[i];
        else if (key == "problem")
            target = &g_BookEntryProblem[i];
        if (!target) {
            std::string rest;
            std::getline(words, rest);
            // rest still begins with the space that followed word, so joining the two keeps the
            // title's own spacing.
            title = Trim(word + rest);
            break;
        }
        // A target implies a non-empty key, so eq is a real position here. "flag=" passes an empty
        // text and is rejected.
        if (!ParseNumber(word.substr(eq + 1), *target)) {
            error = "bad number in " + word;
            return false;
        }
    }
    if (!CopyField(g_BookEntryTitle[i], BOOK_ENTRY_TITLE_SIZE, title, "entry title", error))
        return false;
    g_BookEntryCount = i + 1;
    return true;
}

bool ParseBook(const std::string& text, std::string& error)
{
    BeginBook();
    // Empty strings mark these fields as not given, which the checks after the loop depend on.
    g_BookTitle[0] = g_BookFolder[0] = g_BookCover[0] = 0;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in a message matches the line in the
        // source text.
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        std::string rest;
        std::getline(words, rest);
        rest = Trim(rest);
        bool ok = true;
        if (keyword == "title") {
            ok = CopyField(g_BookTitle, BOOK_TITLE_SIZE, rest, "title", error);
        } else if (keyword == "folder") {
            // A name that isn't plain never reaches CopyField and leaves error empty, which is how
            // the next test tells it from a name that is too long.
            ok = PlainName(rest) && CopyField(g_BookFolder, BOOK_FOLDER_SIZE, rest, "folder", error);
            if (!ok && error.empty())
                error = "the folder must be one plain name";
        } else if (keyword == "cover") {
            ok = PlainName(rest) && CopyField(g_BookCover, BOOK_COVER_SIZE, rest, "cover", error);
            if (!ok && error.empty())
                error = "the cover must be one plain name";
        } else if (keyword == "entry") {
            std::istringstream entry(rest);
            ok = ParseEntry(entry, error);
        } else {
            error = "unknown line";
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": " + error;
            return false;
        }
    }
    if (!g_BookTitle[0] || !g_BookFolder[0]) {
        error = "a book needs a title and a folder";
        return false;
    }
    // The default is the name under which mkartwork --book saves the cover.
    if (!g_BookCover[0])
        std::snprintf(g_BookCover, sizeof g_BookCover, "%s.bmp", g_BookFolder);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkbook SRC OUT\n");
        return 1;
    }
    std::string text;
    if (!ReadWholeFile(argv[1], text)) {
        std::fprintf(stderr, "mkbook: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string error, bytes;
    if (!ParseBook(text, error)) {
        std::fprintf(stderr, "mkbook: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // Kept aside because reading the book back replaces the global count.
    int entries = g_BookEntryCount;
    if (EncodeBookFile(bytes) < 0) {
        std::fprintf(stderr, "mkbook: %s: the book cannot be stored as a book file\n", argv[1]);
        return 1;
    }
    BeginBook();
    if (ReadBookFile(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1 ||
        g_BookEntryCount != entries) {
        std::fprintf(stderr, "mkbook: %s: the written book does not read back\n", argv[1]);
        return 1;
    }
    if (!WriteFileAtomically(argv[2], bytes)) {
        std::fprintf(stderr, "mkbook: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%s: %d entries\n", argv[2], entries);
    return 0;
}
