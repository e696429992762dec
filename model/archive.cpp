// The INDEX/DATA archive of a book folder. INDEX holds, per entry, its name, a NUL and
// three base-100 bytes (no offset) giving its start in DATA; an entry ends where the next
// begins. Every byte of INDEX is checked before it is used, and every read of DATA is cut
// to the file, so a damaged archive gives "no such entry", never a read past a buffer.

#include "model/archive.h"

#include "model/model_state.h"

#include "platform/codepage.h"
#include "platform/files.h"

#include <cstring>

void MakeArchivePath(int kind)
{
    const char* source = kind <= 1 ? g_DocPath : kind <= 3 ? g_LinkTarget : g_AnswerFileName;
    const char* slash = std::strrchr(source, '\\');
    std::size_t folder = slash ? static_cast<std::size_t>(slash - source) + 1 : 0;
    const char* leaf = kind % 2 == 0 ? "INDEX" : "DATA";
    if (folder + std::strlen(leaf) >= sizeof g_ArchivePath)
        folder = 0;
    std::memcpy(g_ArchivePath, source, folder);
    std::strcpy(g_ArchivePath + folder, leaf);
}

int LookUpArchiveIndex(const std::uint8_t* index, std::size_t size, const char* key, int& start, int& end)
{
    char want[ARCHIVE_KEY_MAX + 1];
    std::size_t n = 0;
    for (; key[n] && n < ARCHIVE_KEY_MAX; ++n)
        want[n] = static_cast<char>(plat::AsciiUpper(static_cast<unsigned char>(key[n])));
    want[n] = 0;
    if (n > 0 && want[n - 1] == '.')
        want[--n] = 0;
    bool found = false;
    std::size_t pos = 0;
    while (pos < size) {
        char name[ARCHIVE_NAME_MAX + 1];
        std::size_t len = 0;
        while (pos < size && index[pos] != 0) {
            if (len >= ARCHIVE_NAME_MAX)
                return found ? 1 : 0;  // a name past 15 characters: the index is damaged here
            name[len++] = static_cast<char>(plat::AsciiUpper(index[pos++]));
        }
        name[len] = 0;
        if (pos + 4 > size)
            return found ? 1 : 0;
        int d1 = index[pos + 1], d2 = index[pos + 2], d3 = index[pos + 3];
        pos += 4;
        if (d1 > 99 || d2 > 99 || d3 > 99)
            return found ? 1 : 0;
        int offset = d1 * 10000 + d2 * 100 + d3;
        if (found) {
            end = offset;
            return 1;
        }
        if (n > 0 && std::strcmp(name, want) == 0) {
            found = true;
            start = offset;
            end = ARCHIVE_LAST_END;
        }
    }
    return found ? 1 : 0;
}

void FindArchiveEntry()
{
    if (g_ArchiveOffset != -2)
        MakeArchivePath(0);
    g_ArchiveOffset = -1;
    g_ArchiveEnd = -1;
    auto bytes = plat::ReadWhole(g_ArchivePath, ARCHIVE_INDEX_READ_MAX);
    if (!bytes)
        return;
    int start = -1, end = -1;
    if (LookUpArchiveIndex(bytes->data(), bytes->size(), g_ArchiveKey, start, end) == 1) {
        g_ArchiveOffset = start;
        g_ArchiveEnd = end;
    }
}

int ReadArchiveData(const char* dataPath, int start, int end, std::size_t maxBytes, std::vector<std::uint8_t>& out)
{
    out.clear();
    if (start < 0)
        return -1;
    plat::File f;
    if (!plat::OpenRead(f, dataPath))
        return 0;
    if (!plat::Seek(f, start)) {
        plat::Close(f);
        return -1;
    }
    // The read stops at the end of DATA whatever the index says; an entry that starts at
    // or past the end yields no byte and is refused.
    int first = end > start ? plat::GetByte(f) : -1;
    if (first >= 0) {
        out.push_back(static_cast<std::uint8_t>(first));
        for (int i = start + 1; i < end && out.size() < maxBytes; ++i) {
            int b = plat::GetByte(f);
            if (b < 0)
                break;
            out.push_back(static_cast<std::uint8_t>(b));
        }
    }
    plat::Close(f);
    return first >= 0 ? 1 : -1;
}

int BuildArchive(const std::vector<ArchiveFile>& files, std::string& index, std::string& data, std::string& error)
{
    index.clear();
    data.clear();
    for (const ArchiveFile& file : files) {
        if (file.name.empty() || file.name.size() > ARCHIVE_NAME_MAX || file.name.find('\0') != std::string::npos) {
            error = "the entry name \"" + file.name + "\" needs 1 to 15 characters";
            return -1;
        }
        int start = static_cast<int>(data.size());
        if (start > ARCHIVE_DATA_MAX) {
            error = "DATA would pass 999,999 bytes before \"" + file.name + "\"";
            return -1;
        }
        index += file.name;
        index.push_back('\0');
        index.push_back(static_cast<char>(start / 10000));
        index.push_back(static_cast<char>(start / 100 % 100));
        index.push_back(static_cast<char>(start % 100));
        data += file.contents;
    }
    if (static_cast<int>(data.size()) > ARCHIVE_DATA_MAX) {
        error = "DATA would pass 999,999 bytes";
        return -1;
    }
    return 1;
}
