// Files below the working folder. The resolver turns a document's name (backslashes, any letter
// case, code-page bytes) into a path inside the working folder or refuses it; reads are buffered;
// a write goes to NAME.~tmp and is renamed over the target only when every byte reached the disk,
// so a failure at any point leaves the old file whole.

#include "platform/files.h"

#include "platform/qt/internal.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace plat {

namespace {

constexpr std::size_t READ_BUFFER = 64 * 1024;   // reads byte by byte cost nothing with it
constexpr const char* TEMP_SUFFIX = ".~tmp";

fs::path g_WorkingFolder;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Windows ignores trailing dots and blanks of a name: "HTYPES." is the file HTYPES.
std::string_view StripTrailing(std::string_view name)
{
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.remove_suffix(1);
    return name;
}

// The components of a document name, or false when the name is refused.
bool SplitName(Bytes name, std::vector<std::string>& parts)
{
    if (name.empty() || IsSeparator(name.front()))
        return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    if (name.size() >= 2 && name[1] == ':')
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end]))
            ++end;
        std::string_view raw = name.substr(start, end - start);
        if (raw == "..")
            return false;
        if (!raw.empty() && raw != ".") {
            std::string_view part = StripTrailing(raw);
            if (part.empty())
                return false;   // "..." and the like
            parts.push_back(ToUtf8(part, CurrentCodePage()));
        }
        start = end + 1;
    }
    return !parts.empty();
}

// Letters compared without case: ASCII and the code page's own letter pairs (through Unicode).
bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The entry of folder named like part: the exact name first, else the first case-insensitive
// match in sorted order. Empty when none.
std::string FindEntry(const fs::path& folder, const std::string& part)
{
    std::error_code ec;
    if (fs::exists(folder / part, ec))
        return part;
    std::vector<std::string> matches;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (SameIgnoringCase(name, part))
            matches.push_back(name);
    }
    if (matches.empty())
        return {};
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

bool IsInside(const fs::path& path, const fs::path& root)
{
    auto r = root.begin(), p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty())
            continue;   // a trailing separator of the root
        if (p == path.end() || *p != *r)
            return false;
    }
    return true;
}

void ResetFile(File& f)
{
    f = File{};
}

bool OpenForRead(File& f, const fs::path& path)
{
    f.handle = std::fopen(path.c_str(), "rb");
    if (!f.handle)
        return false;
    std::setvbuf(f.handle, nullptr, _IOFBF, READ_BUFFER);
    f.mode = FileMode::Reading;
    f.target = path;
    return true;
}

}  // namespace

fs::path WorkingFolder()
{
    if (g_WorkingFolder.empty()) {
        std::error_code ec;
        g_WorkingFolder = fs::current_path(ec);
    }
    return g_WorkingFolder;
}

std::optional<fs::path> Resolve(Bytes windowsPath, Intent intent)
{
    std::vector<std::string> parts;
    if (!SplitName(windowsPath, parts))
        return std::nullopt;
    std::error_code ec;
    fs::path root = fs::weakly_canonical(WorkingFolder(), ec);
    if (ec)
        return std::nullopt;
    fs::path path = root;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        bool last = i + 1 == parts.size();
        std::string found = FindEntry(path, parts[i]);
        if (found.empty()) {
            if (!last || intent != Intent::Create)
                return std::nullopt;
            found = parts[i];   // a new file takes the name as written
        }
        path /= found;
        if (!last && !fs::is_directory(path, ec))
            return std::nullopt;
    }
    if (fs::is_directory(path, ec))
        return std::nullopt;
    fs::path real = fs::weakly_canonical(path, ec);
    if (ec || !IsInside(real, root))
        return std::nullopt;
    return real;
}

bool OpenRead(File& f, Bytes path)
{
    if (f.mode != FileMode::Closed)
        Close(f);
    auto resolved = Resolve(path, Intent::Read);
    return resolved && OpenForRead(f, *resolved);
}

bool OpenWrite(File& f, Bytes path)
{
    if (f.mode != FileMode::Closed)
        Close(f);
    auto resolved = Resolve(path, Intent::Create);
    if (!resolved)
        return false;
    fs::path temp = *resolved;
    temp += TEMP_SUFFIX;
    f.handle = std::fopen(temp.c_str(), "wb");
    if (!f.handle)
        return false;
    f.mode = FileMode::Writing;
    f.target = *resolved;
    f.temp = temp;
    f.failed = false;
    return true;
}

bool OpenAppend(File& f, std::string_view userPath)
{
    if (f.mode != FileMode::Closed)
        Close(f);
    if (userPath.empty())
        return false;
    fs::path path(std::string(userPath).c_str());
    if (path.is_relative())
        path = WorkingFolder() / path;
    f.handle = std::fopen(path.c_str(), "ab");
    if (!f.handle)
        return false;
    std::setvbuf(f.handle, nullptr, _IOLBF, READ_BUFFER);
    f.mode = FileMode::Appending;
    f.target = path;
    return true;
}

int GetByte(File& f)
{
    if (f.mode != FileMode::Reading)
        return -1;
    int c = std::getc(f.handle);
    return c == EOF ? -1 : c;
}

bool PutByte(File& f, int byte)
{
    if (f.mode != FileMode::Writing && f.mode != FileMode::Appending)
        return false;
    if (std::putc(byte & 0xFF, f.handle) == EOF) {
        f.failed = true;
        return false;
    }
    return true;
}

bool ReadLine(File& f, char* buf, int size)
{
    if (f.mode != FileMode::Reading || !buf || size <= 0)
        return false;
    if (size == 1) {
        buf[0] = 0;
        return false;
    }
    return std::fgets(buf, size, f.handle) != nullptr;
}

bool WriteText(File& f, std::string_view text)
{
    if (f.mode != FileMode::Writing && f.mode != FileMode::Appending)
        return false;
    if (std::fwrite(text.data(), 1, text.size(), f.handle) != text.size()) {
        f.failed = true;
        return false;
    }
    return true;
}

bool Seek(File& f, long offset)
{
    if (f.mode == FileMode::Closed || offset < 0)
        return false;
    return std::fseek(f.handle, offset, SEEK_SET) == 0;
}

long Tell(File& f)
{
    return f.mode == FileMode::Closed ? -1 : std::ftell(f.handle);
}

bool Flush(File& f)
{
    if (f.mode == FileMode::Closed)
        return false;
    if (std::fflush(f.handle) != 0) {
        f.failed = true;
        return false;
    }
    return true;
}

bool Close(File& f)
{
    if (f.mode == FileMode::Closed)
        return false;
    if (f.mode != FileMode::Writing) {
        bool ok = std::fclose(f.handle) == 0;
        ResetFile(f);
        return ok;
    }
    // The rename is the commit: only a file whose every byte reached the disk replaces the old.
    bool ok = !f.failed && std::fflush(f.handle) == 0 && ::fsync(fileno(f.handle)) == 0;
    ok = std::fclose(f.handle) == 0 && ok;
    std::error_code ec;
    if (ok)
        fs::rename(f.temp, f.target, ec);
    if (!ok || ec) {
        fs::remove(f.temp, ec);
        ok = false;
    }
    ResetFile(f);
    return ok;
}

void Discard(File& f)
{
    if (f.mode == FileMode::Closed)
        return;
    std::fclose(f.handle);
    if (f.mode == FileMode::Writing) {
        std::error_code ec;
        fs::remove(f.temp, ec);
    }
    ResetFile(f);
}

bool RemoveFile(Bytes path)
{
    auto resolved = Resolve(path, Intent::Read);
    std::error_code ec;
    return resolved && fs::remove(*resolved, ec);
}

bool Exists(Bytes path)
{
    return Resolve(path, Intent::Read).has_value();
}

std::optional<std::vector<std::uint8_t>> ReadWhole(Bytes path, std::size_t maxBytes)
{
    auto resolved = Resolve(path, Intent::Read);
    if (!resolved)
        return std::nullopt;
    std::error_code ec;
    auto size = fs::file_size(*resolved, ec);
    if (ec || size > maxBytes)
        return std::nullopt;
    std::FILE* fp = std::fopen(resolved->c_str(), "rb");
    if (!fp)
        return std::nullopt;
    std::vector<std::uint8_t> data(size);
    std::size_t got = size ? std::fread(data.data(), 1, size, fp) : 0;
    // A file that grew since it was measured is refused rather than cut.
    bool longer = std::fgetc(fp) != EOF;
    std::fclose(fp);
    if (got != size || longer)
        return std::nullopt;
    return data;
}

bool WriteWhole(Bytes path, std::string_view data)
{
    File f;
    if (!OpenWrite(f, path))
        return false;
    if (!WriteText(f, data)) {
        Discard(f);
        return false;
    }
    return Close(f);
}

}  // namespace plat

namespace plat::qt {

void SetWorkingFolder(const fs::path& folder) { g_WorkingFolder = folder; }

}  // namespace plat::qt
