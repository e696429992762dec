// Files below the working folder. The resolver turns a document's name (backslashes, any letter
// case, code-page bytes) into a path inside the working folder or refuses it. Only regular files
// are read, opened without blocking, so a FIFO or a device where a file was expected is refused
// at once. A write goes to a temporary file of its own beside the target, made exclusively (a
// name planted there, a symbolic link above all, is never followed), and is renamed over the
// target only when every byte reached the disk, with the target's permissions; so a failure at
// any point leaves the old file whole, and two programs saving the same file never tear it.

#include "platform/files.h"

#include "platform/qt/internal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace plat {

namespace {

constexpr std::size_t READ_BUFFER = 64 * 1024;   // reads byte by byte cost nothing with it
constexpr const char* TEMP_SUFFIX = ".~tmp";
constexpr std::size_t TEMP_STEM_MAX = 200;        // room for the unique part within NAME_MAX

fs::path g_WorkingFolder;
bool g_WritesFail;                                 // tests: every write fails as on a full disk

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

// Opens a regular file without blocking: a FIFO would wait for a writer for ever, and a
// device is no file. -1 when it is missing or refused; the descriptor blocks again after.
int OpenRegular(const fs::path& path, int flags)
{
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// A stream on a regular file opened as OpenRegular opens it; null when it cannot be.
std::FILE* OpenRegularStream(const fs::path& path, int flags, const char* mode)
{
    int fd = OpenRegular(path, flags);
    if (fd < 0)
        return nullptr;
    std::FILE* fp = ::fdopen(fd, mode);
    if (!fp)
        ::close(fd);
    return fp;
}

bool OpenForRead(File& f, const fs::path& path)
{
    f.handle = OpenRegularStream(path, O_RDONLY, "rb");
    if (!f.handle)
        return false;
    std::setvbuf(f.handle, nullptr, _IOFBF, READ_BUFFER);
    f.mode = FileMode::Reading;
    f.target = path;
    return true;
}

// The permissions a new file gets: what the user's umask leaves of rw-rw-rw-. The mask is read
// from /proc, as setting it to learn it would change it for a moment for everything else.
mode_t NewFileMode()
{
    mode_t mask = 022;
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[128];
        unsigned value = 0;
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = mode_t(value);
                break;
            }
        std::fclose(status);
    }
    return 0666 & ~mask & 07777;
}

// Creates the temporary file for a write of target: a name of its own in the target's folder
// ("NAME.XXXXXX.~tmp"), made exclusively, so nothing already there (a planted symbolic link,
// another program's temporary file) is followed or shared. It takes the target's permissions
// (a new file's by the umask). Null when it cannot be made.
std::FILE* CreateTemp(const fs::path& target, fs::path& temp)
{
    std::string stem = target.filename().string().substr(0, TEMP_STEM_MAX);
    std::string name = (target.parent_path() / stem).string() + ".XXXXXX" + TEMP_SUFFIX;
    int fd = ::mkostemps(name.data(), int(std::strlen(TEMP_SUFFIX)), O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
    std::FILE* fp = ::fchmod(fd, mode) == 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!fp) {
        ::close(fd);
        ::unlink(name.c_str());
        return nullptr;
    }
    temp = name;
    return fp;
}

// Flushes a folder's entries to the disk, so a rename made in it survives a crash.
void SyncFolder(const fs::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Ends a write: the rename is the commit, so only a file whose every byte reached the disk
// replaces the old one; on any failure the temporary file goes. Closes fp.
bool Commit(std::FILE* fp, bool failed, const fs::path& temp, const fs::path& target)
{
    bool ok = !failed && !g_WritesFail && std::fflush(fp) == 0 && ::fsync(fileno(fp)) == 0;
    ok = std::fclose(fp) == 0 && ok;
    std::error_code ec;
    if (ok)
        fs::rename(temp, target, ec);
    if (!ok || ec) {
        fs::remove(temp, ec);
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

// Writes data atomically to target, a path already checked.
bool WriteAtomically(const fs::path& target, std::string_view data)
{
    fs::path temp;
    std::FILE* fp = CreateTemp(target, temp);
    if (!fp)
        return false;
    bool failed = std::fwrite(data.data(), 1, data.size(), fp) != data.size();
    return Commit(fp, failed, temp, target);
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
    fs::path real = fs::weakly_canonical(path, ec);
    if (ec || !IsInside(real, root))
        return std::nullopt;
    // Only regular files are read or replaced: a folder, a FIFO or a device is no file.
    fs::file_status st = fs::status(real, ec);
    bool regular = fs::is_regular_file(st);
    if (intent == Intent::Read ? !regular : fs::exists(st) && !regular)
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

// Opens a temporary file beside target for an atomic write.
static bool OpenTemp(File& f, const fs::path& target)
{
    fs::path temp;
    f.handle = CreateTemp(target, temp);
    if (!f.handle)
        return false;
    f.mode = FileMode::Writing;
    f.target = target;
    f.temp = temp;
    f.failed = false;
    return true;
}

bool OpenWrite(File& f, Bytes path)
{
    if (f.mode != FileMode::Closed)
        Close(f);
    auto resolved = Resolve(path, Intent::Create);
    if (!resolved)
        return false;
    return OpenTemp(f, *resolved);
}

// A path the user chose, as the file system takes it: a relative one lies in the working folder.
static fs::path ChosenPath(std::string_view chosenPath)
{
    fs::path path = fs::path(std::string(chosenPath));
    return path.is_relative() ? WorkingFolder() / path : path;
}

bool OpenWriteChosen(File& f, std::string_view chosenPath)
{
    if (f.mode != FileMode::Closed)
        Close(f);
    if (chosenPath.empty())
        return false;
    fs::path path = ChosenPath(chosenPath);
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return false;
    return OpenTemp(f, path);
}

bool SameFile(Bytes path, std::string_view chosenPath)
{
    if (path.empty() || chosenPath.empty())
        return false;
    auto resolved = Resolve(path, Intent::Read);
    if (!resolved)
        return false;
    fs::path chosen = ChosenPath(chosenPath);
    std::error_code ec;
    if (fs::exists(chosen, ec))
        return fs::equivalent(*resolved, chosen, ec) && !ec;
    return false;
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
    // A regular file only: a FIFO would block the program, a device is no log.
    f.handle = OpenRegularStream(path, O_WRONLY | O_APPEND | O_CREAT, "ab");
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
    bool ok = Commit(f.handle, f.failed, f.temp, f.target);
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
    int fd = OpenRegular(*resolved, O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    if (::fstat(fd, &st) != 0 || std::uintmax_t(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::uint8_t> data(std::size_t(st.st_size));
    std::size_t got = 0;
    while (got < data.size()) {
        ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    // A file that grew since it was measured is refused rather than cut.
    std::uint8_t more;
    bool longer = ::read(fd, &more, 1) > 0;
    ::close(fd);
    if (got != data.size() || longer)
        return std::nullopt;
    return data;
}

bool WriteWhole(Bytes path, std::string_view data)
{
    auto resolved = Resolve(path, Intent::Create);
    return resolved && WriteAtomically(*resolved, data);
}

bool WriteFileAt(const fs::path& path, std::string_view data)
{
    std::error_code ec;
    fs::path target = fs::absolute(path, ec);
    if (ec || !target.has_filename())
        return false;
    // A symbolic link at the path is replaced by the file; a folder or a device is refused.
    fs::file_status st = fs::symlink_status(target, ec);
    if (fs::exists(st) && !fs::is_regular_file(st) && !fs::is_symlink(st))
        return false;
    return WriteAtomically(target, data);
}

}  // namespace plat

namespace plat::qt {

void SetWorkingFolder(const fs::path& folder) { g_WorkingFolder = folder; }
void SetWritesFail(bool fail) { g_WritesFail = fail; }

}  // namespace plat::qt
