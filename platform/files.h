#pragma once
// Files below the working folder. Names come in the documents' form (backslashes, any letter
// case, code-page bytes) and are resolved inside the working folder, never outside it. Only
// regular files are read, and a FIFO or device is refused at once, never waited on. Written
// files go to a temporary file of their own beside the target (NAME.XXXXXX.~tmp, made
// exclusively, never through a link), reach the disk and are renamed over the target on Close
// with its permissions, so a failure at any point leaves the old file whole and two writers
// never tear it: the last whole file wins.

#include "platform/types.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class Intent {
    Read,     // the file must exist
    Create    // the folders must exist; an existing case variant of the name is reused
};

// The working folder: the current folder at start (tests set their own).
std::filesystem::path WorkingFolder();
// Refuses an empty name, control characters, a drive, a leading separator and "..";
// matches each component exactly, else case-insensitively (first in sorted order); the
// result, with symlinks followed, lies inside the working folder and is a regular file (Read)
// or a regular file or nothing yet (Create).
std::optional<std::filesystem::path> Resolve(Bytes windowsPath, Intent intent);

enum class FileMode { Closed, Reading, Writing, Appending };

// One open file; the program's one file slot is one of these. Fields are the layer's.
struct File {
    std::FILE* handle = nullptr;
    FileMode mode = FileMode::Closed;
    bool failed = false;                 // a write or flush failed: Close will not commit
    std::filesystem::path target;        // the file written or read
    std::filesystem::path temp;          // Writing: the temporary file beside the target
};

bool OpenRead(File& f, Bytes path);                  // fopen "rb"; false when missing or refused
bool OpenWrite(File& f, Bytes path);                 // fopen "wb", made atomic
// The diagnostic log only: the user's own file, appended to (path as the user wrote it);
// refused when it is not a regular file.
bool OpenAppend(File& f, std::string_view userPath);
int  GetByte(File& f);                               // getc: 0..255, -1 at the end
bool PutByte(File& f, int byte);                     // putc
// fgets: at most size - 1 bytes up to and including a newline, then a 0; false at the end.
bool ReadLine(File& f, char* buf, int size);
bool WriteText(File& f, std::string_view text);      // fputs
bool Seek(File& f, long offset);                     // fseek(SEEK_SET)
long Tell(File& f);                                  // ftell: -1 when closed
bool Flush(File& f);                                 // fflush
// fclose. A write commits by rename; false = it failed and the old file is intact.
bool Close(File& f);
void Discard(File& f);                               // ends a write without committing
bool RemoveFile(Bytes path);
bool Exists(Bytes path);
// The whole file, or nothing when it is missing, refused or larger than maxBytes.
std::optional<std::vector<std::uint8_t>> ReadWhole(Bytes path, std::size_t maxBytes);
// Writes data to the file atomically (temp file, sync, rename).
bool WriteWhole(Bytes path, std::string_view data);
// The build's tools only: the same atomic write to a path as given, not confined to the
// working folder (a tool's output file named on its command line).
bool WriteFileAt(const std::filesystem::path& path, std::string_view data);
// A file the user chose in the save-file dialog (a UTF-8 path, anywhere they may write), made
// atomic like OpenWrite: written to NAME.~tmp beside it and renamed over it on Close.
bool OpenWriteChosen(File& f, std::string_view chosenPath);
// Whether the chosen path names the file that the working-folder name resolves to.
bool SameFile(Bytes path, std::string_view chosenPath);

}  // namespace plat
