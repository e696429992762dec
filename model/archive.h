#pragma once
// The INDEX/DATA archive of a book folder: INDEX names each entry and its start in DATA,
// DATA is the entries' contents one after the other. The lookup, the bounded read of an
// entry, and the packer that mkarchive uses.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int ARCHIVE_NAME_MAX = 15;           // an entry's name: base name, "." and extension
constexpr int ARCHIVE_KEY_MAX = 100;
constexpr int ARCHIVE_LAST_END = 256256256;   // the end given to the last entry
constexpr int ARCHIVE_DATA_MAX = 999999;      // the largest start three base-100 bytes hold
constexpr std::size_t ARCHIVE_INDEX_READ_MAX = 1u << 20;

// g_ArchivePath = the folder of a source path + "INDEX" (even kinds) or "DATA" (odd kinds);
// the source is g_DocPath for kinds 0 and 1, g_LinkTarget for 2 and 3, g_AnswerFileName
// for 4 and 5.
void MakeArchivePath(int kind);
// Looks g_ArchiveKey up in INDEX (from MakeArchivePath(0), or g_ArchivePath as it stands
// when g_ArchiveOffset is -2). Sets g_ArchiveOffset and g_ArchiveEnd, both -1 when there is
// no such entry or no INDEX.
void FindArchiveEntry();
// The lookup over INDEX bytes: 1 with start and end set, 0 when the key is not there or the
// index is damaged before it. The key is compared upper-cased, a trailing "." removed.
int LookUpArchiveIndex(const std::uint8_t* index, std::size_t size, const char* key, int& start, int& end);
// The bytes of DATA from start up to end, the end of DATA or maxBytes, whichever comes
// first. 1 when read; 0 when DATA is missing; -1 when the entry starts at or past its end.
int ReadArchiveData(const char* dataPath, int start, int end, std::size_t maxBytes, std::vector<std::uint8_t>& out);

// The packer: files (name, contents) into INDEX and DATA bytes. -1 with a message for a
// name longer than 15 characters or one holding a NUL, or DATA past 999,999 bytes.
struct ArchiveFile {
    std::string name;
    std::string contents;
};
int BuildArchive(const std::vector<ArchiveFile>& files, std::string& index, std::string& data, std::string& error);
