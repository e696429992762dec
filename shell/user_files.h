#pragma once
// The program's own small files in the working folder: the user's profile, the colour file,
// the last-session record and the hand-type list. Every write goes to a temporary file that
// is renamed into place, so a failed write leaves the old file whole; every reader takes
// what is sound and leaves the rest at its current value.

#include "shell/shell_state.h"
#include "window/table_colours.h"

#include "platform/files.h"

constexpr int PROFILE_TAG = 188;
constexpr int PROFILE_SIZE = 59;
constexpr int COLOR_BLOCK_SIZE = 27;
constexpr int LASTFILE_NAME_MAX = 101;   // name bytes read, its 0 byte included
constexpr int LASTFILE_SHORT_MARK = 2;   // ends the name of the short form
constexpr int LASTFILE_NO_QUESTION = 9;  // the question byte when no question is in progress
constexpr int BIAS = 100;                // a biased byte holds value + 100

// The profile's file name for a user id: "profiles\nprofile." + id. Returns 0 for an id
// that is empty or holds anything but letters and digits (it becomes part of a path).
int ProfilePath(const char* userId, char* out, int size);
void SaveUserProfile();
void LoadUserProfile();
// Reads "profiles\ncolor"; without the file the built-in default colours are restored.
void LoadColorFile();
// Reads a colour block from an open file: only complete triples are taken. Then the brushes
// are made again and the table redrawn when the deal window exists.
void ReadColorBlock(plat::File& f);
void WriteColorBlock(plat::File& f);
void LoadHandTypes();

// The last-session record as read from "LASTFILE".
struct LastFileRecord {
    char name[LASTFILE_NAME_MAX + 1] = {};  // the book folder + ".bok", or the short form's path
    int shortForm = 0;
    int entry = 0;          // long form: the book entry
    int page = -1;          // long form: the page reached, -1 the contents
    int question = -1;      // long form: the sub-question, -1 none
    int position = 0;       // long form: the script step
    int board = 0;          // short form
    int selection = 0;      // short form
};
// Reads "LASTFILE" and deletes it, so a record is used once. Returns 1 for a sound record,
// 0 when there is none, -1 for a damaged one (deleted all the same).
int ReadLastFileRecord(LastFileRecord& rec);
// Writes the long form as "lastfile". An entry above 255 cannot be stored in its byte, so
// the contents form (page -1) is written for it. Returns 1 when written, -1 on failure.
int WriteLastFileRecord(const char* folder, int entry, int page, int position);

// The start road: opens the start book "BOOKS\BOOK.LIN" and returns to the entry, page
// and position of the last session when a sound record exists, else shows the contents.
void RestoreLastSession();
