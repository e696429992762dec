// The diagnostic log: reading "DebugConfig.txt", the layout of a log line and the banners.
// Every text is built with bounded copies; a field longer than its column is cut, never
// written past its buffer.

#include "model/diagnostic_log.h"

#include "model/model_state.h"

#include <cstdio>
#include <cstring>
#include <string_view>

// Turns result codes and messages into text lines of a fixed layout and appends them to one log
// file. The shared state sits in g_Log: LogInit clears it, applies the configuration line by line
// and opens the file; LogWrite drops what is not wanted, builds message, source position and line
// in local buffers, then writes and flushes; LogClose ends the session. While no file is open
// LogWrite returns at once, so callers need not test whether logging is on.
LogConfig g_Log;

namespace {

struct CodeName {
    int code;
    const char* name;
};

// Searched in order; the last entry also names every code that is not listed.
constexpr CodeName LOG_CODE_TABLE[] = {
    {0, "SUCCESS"},
    {-1, "ERROR"},
    {-3, "TRACE"},
    {10000, "WSABASEERR"},
    {10004, "WSAEINTR"},
    {10009, "WSAEBADF"},
    {10013, "WSAEACCES"},
    {10014, "WSAEFAULT"},
    {10022, "WSAEINVAL"},
    {10024, "WSAEMFILE"},
    {10035, "WSAEWOULDBLOCK"},
    {10036, "WSAEINPROGRESS"},
    {10037, "WSAEALREADY"},
    {10038, "WSAENOTSOCK"},
    {10039, "WSAEDESTADDRREQ"},
    {10040, "WSAEMSGSIZE"},
    {10041, "WSAEPROTOTYPE"},
    {10042, "WSAENOPROTOOPT"},
    {10043, "WSAEPROTONOSUPPORT"},
    {10044, "WSAESOCKTNOSUPPORT"},
    {10045, "WSAEOPNOTSUPP"},
    {10046, "WSAEPFNOSUPPORT"},
    {10047, "WSAEAFNOSUPPORT"},
    {10048, "WSAEADDRINUSE"},
    {10049, "WSAEADDRNOTAVAIL"},
    {10050, "WSAENETDOWN"},
    {10051, "WSAENETUNREACH"},
    {10052, "WSAENETRESET"},
    {10053, "WSAECONNABORTED"},
    {10054, "WSAECONNRESET"},
    {10055, "WSAENOBUFS"},
    {10056, "WSAEISCONN"},
    {10057, "WSAENOTCONN"},
    {10058, "WSAESHUTDOWN"},
    {10059, "WSAETOOMANYREFS"},
    {10060, "WSAETIMEDOUT"},
    {10061, "WSAECONNREFUSED"},
    {10062, "WSAELOOP"},
    {10063, "WSAENAMETOOLONG"},
    {10064, "WSAEHOSTDOWN"},
    {10065, "WSAEHOSTUNREACH"},
    {10066, "WSAENOTEMPTY"},
    {10067, "WSAEPROCLIM"},
    {10068, "WSAEUSERS"},
    {10069, "WSAEDQUOT"},
    {10070, "WSAESTALE"},
    {10071, "WSAEREMOTE"},
    {10091, "WSASYSNOTREADY"},
    {10092, "WSAVERNOTSUPPORTED"},
    {10093, "WSANOTINITIALISED"},
    {10102, "WSAENOMORE"},
    {10103, "WSAECANCELLED"},
    {10104, "WSAEINVALIDPROCTABLE"},
    {10105, "WSAEINVALIDPROVIDER"},
    {10106, "WSAEPROVIDERFAILEDINIT"},
    {10107, "WSASYSCALLFAILURE"},
    {10108, "WSASERVICE_NOT_FOUND"},
    {10109, "WSATYPE_NOT_FOUND"},
    {10110, "WSA_E_NO_MORE"},
    {10111, "WSA_E_CANCELLED"},
    {10112, "WSAEREFUSED"},
    {11001, "WSAHOST_NOT_FOUND"},
    {11002, "WSATRY_AGAIN"},
    {11003, "WSANO_RECOVERY"},
    {11004, "WSANO_DATA"},
    {997, "WSA_IO_PENDING"},
    {996, "WSA_IO_INCOMPLETE"},
    {6, "WSA_INVALID_HANDLE"},
    {87, "WSA_INVALID_PARAMETER"},
    {8, "WSA_NOT_ENOUGH_MEMORY"},
    {995, "WSA_OPERATION_ABORTED"},
    {-2, "UNKNOWN_ERR_CODE"},
};

// "NWK[UNKNOWN]" fills this column exactly; a longer user name loses its end, closing bracket
// included.
constexpr int CATEGORY_COLUMN = 12;   // category and user, cut or padded
constexpr int POSITION_COLUMN = 28;   // the source position, right-aligned
constexpr int CODE_COLUMN = 25;       // the code's name and number, left-aligned
constexpr const char* BANNER_RULE = "======================";
constexpr const char* BANNER_CATEGORY = "NWK";
constexpr const char* EMPTY_FORMAT = "Empty Format String";

// Needs size of at least 1, since size - 1 is unsigned, and a text that does not overlap out,
// because of memcpy.
void CopyCut(char* out, std::size_t size, std::string_view text)
{
    std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

// The program's own files are named from their folder on: "shell/startup.cpp".
const char* ShortSourceName(const char* path)
{
    // Remembers the last two separators of either kind and starts after the earlier one:
    // "/src/shell/startup.cpp" gives "shell/startup.cpp". With a single separator just the file
    // name is left, and with none the path is returned as it is. The result points into path.
    if (!path)
        return "";
    const char* last = nullptr;
    const char* before = nullptr;
    for (const char* p = path; *p; ++p) {
        if (*p == '/' || *p == '\\') {
            before = last;
            last = p;
        }
    }
    if (before)
        return before + 1;
    return last ? last + 1 : path;
}

// Banners carry code 0, so they reach the file only with LOG_EVERYTHING=TRUE. The text serves as
// the format, so a percent sign in it would be interpreted, and the position logged is the one of
// this function.
void WriteBanner(const char* text)
{
    LogWrite(LOG_SUCCESS, BANNER_CATEGORY, text);
}

bool OpenLogFile(const char* path)
{
    // A second LOGFILE replaces the first, which is closed rather than left open.
    if (g_Log.file.mode != plat::FileMode::Closed)
        plat::Close(g_Log.file);
    std::size_t n = std::strlen(path);
    // A path that is too long is refused, not cut, because a cut path would name a different file.
    // An earlier log is already closed by then.
    if (n == 0 || n > std::size_t(LOG_PATH_MAX))
        return false;
    CopyCut(g_Log.path, sizeof g_Log.path, path);
    return plat::OpenAppend(g_Log.file, g_Log.path);
}

}  // namespace

// A linear search in which the first match wins. The fallback is the table's last entry, so new
// codes must be added above it.
const char* LogCodeName(int code)
{
    for (const CodeName& c : LOG_CODE_TABLE) {
        if (c.code == code)
            return c.name;
    }
    return LOG_CODE_TABLE[std::size(LOG_CODE_TABLE) - 1].name;
}

void FormatLogMessage(char* out, int size, const char* format, const char* const args[4])
{
    if (!out || size < 1)
        return;
    if (!format || !*format)
        format = EMPTY_FORMAT;
    int used = 0;
    // Counts every "%s" met, also past the fourth, so surplus ones come out empty instead of
    // reading beyond args.
    int next = 0;
    // Characters that do not fit are dropped one by one while the scan goes on; the last byte
    // stays free for the terminator.
    auto put = [&](char c) {
        if (used < size - 1)
            out[used++] = c;
    };
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            const char* arg = next < 4 && args[next] ? args[next] : "";
            ++next;
            // The argument is copied as plain characters and not scanned again, so a "%s" inside
            // it stays as text. With "x" as argument, "%s: 100%%" becomes "x: 100%".
            for (const char* a = arg; *a; ++a)
                put(*a);
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            put('%');
            ++p;
        } else {
            // A percent sign followed by anything else is copied like any other character.
            put(*p);
        }
    }
    out[used] = 0;
}

void FormatLogLine(char* out, int size, const char* category, const char* user, const char* position,
                   const plat::LocalTime& time, int code, const char* message)
{
    // The shortest possible result is the newline and its terminator, which takes two bytes.
    if (!out || size < 2)
        return;
    char who[CATEGORY_COLUMN + 1];
    std::snprintf(who, sizeof who, "%s[%s]", category ? category : "", user ? user : "");
    const char* pos = position ? position : "";
    std::size_t posLen = std::strlen(pos);
    bool longPos = posLen > std::size_t(POSITION_COLUMN);
    // Keeps the tail, where file name and line number stand. A position of 40 characters loses its
    // first 12, and "..." takes the place of three blanks, so the columns after it do not move.
    if (longPos)
        pos += posLen - POSITION_COLUMN;
    char codeText[64];
    std::snprintf(codeText, sizeof codeText, "%s(%d)", LogCodeName(code), code);
    // One byte less than the buffer is offered, which leaves room for the newline. The code column
    // is a minimum width: WSAEPROVIDERFAILEDINIT(10106) has 29 characters and pushes the message 4
    // places to the right.
    int n = std::snprintf(out, std::size_t(size) - 1, "%-*s %s%*s  %04d-%02d-%02d %02d:%02d:%02d.%03d | %-*s  %s",
                          CATEGORY_COLUMN, who, longPos ? "..." : "   ", POSITION_COLUMN, pos, time.year,
                          time.month, time.day, time.hour, time.minute, time.second, time.milliseconds,
                          CODE_COLUMN, codeText, message ? message : "");
    // A line cut to the buffer still ends with its newline.
    int end = n < 0 ? 0 : (n < size - 2 ? n : size - 2);
    out[end] = '\n';
    out[end + 1] = 0;
}

void LogWrite(int code, const char* category, const char* format, const char* a1, const char* a2,
              const char* a3, const char* a4, LogSourcePlace where)
{
    // Both tests come before any formatting, so a suppressed line costs next to nothing. Trace and
    // error codes pass without LOG_EVERYTHING.
    if (code == LOG_SUCCESS && !g_Log.logEverything)
        return;
    if (g_Log.file.mode == plat::FileMode::Closed)
        return;
    const char* args[4] = {a1, a2, a3, a4};
    char message[LOG_LINE_MAX];
    FormatLogMessage(message, sizeof message, format, args);
    char position[256];
    std::snprintf(position, sizeof position, "%s(%u)", ShortSourceName(where.file_name()),
                  unsigned(where.line()));
    char line[LOG_LINE_MAX];
    FormatLogLine(line, sizeof line, category, g_Log.user, position, plat::Now(), code, message);
    plat::WriteText(g_Log.file, line);
    plat::Flush(g_Log.file);
}

int ApplyLogConfigLine(const char* line)
{
    // Comments and lines without "=" count as applied, so they do not end the reading.
    if (!line || line[0] == '#')
        return 1;
    const char* eq = std::strchr(line, '=');
    if (!eq)
        return 1;
    // The first "=" splits the line, so a value may contain more of them. Nothing is trimmed and
    // case counts: "DEBUG =TRUE" matches no key, and "true" switches an option off.
    std::string_view key(line, std::size_t(eq - line));
    const char* value = eq + 1;
    if (key == "DEBUG") {
        g_Log.debug = std::strcmp(value, "TRUE") == 0 ? 1 : 0;
    } else if (key == "LOG_EVERYTHING") {
        g_Log.logEverything = std::strcmp(value, "TRUE") == 0 ? 1 : 0;
    } else if (key == "LOGFILE") {
        if (!OpenLogFile(value))
            return -1;
    } else if (key == "USER") {
        CopyCut(g_Log.user, sizeof g_Log.user, value);
    }
    return 1;
}

void LogInit(const char* configPath)
{
    if (g_Log.file.mode != plat::FileMode::Closed)
        plat::Close(g_Log.file);
    // The old file has to be closed before this, since the assignment overwrites its handle.
    g_Log = LogConfig{};
    plat::File config;
    if (!configPath || !plat::OpenRead(config, configPath))
        return;
    // Set before the lines are applied, so that a USER line replaces it.
    CopyCut(g_Log.user, sizeof g_Log.user, "UNKNOWN");
    // Room for the line, its CR LF and the terminator; a longer line is cut and the rest
    // of it skipped, so its tail is never read as a line of its own.
    char line[LOG_CONFIG_LINE_MAX + 3];
    bool opened = true;
    while (plat::ReadLine(config, line, sizeof line)) {
        std::size_t n = std::strlen(line);
        // A missing newline means either a line longer than the buffer or the last line of the
        // file; in the second case the skipping loop ends at once.
        bool whole = n > 0 && line[n - 1] == '\n';
        if (!whole) {
            char rest[LOG_CONFIG_LINE_MAX + 3];
            while (plat::ReadLine(config, rest, sizeof rest)) {
                std::size_t r = std::strlen(rest);
                if (r > 0 && rest[r - 1] == '\n')
                    break;
            }
        }
        line[std::strcspn(line, "\r\n")] = 0;
        // The buffer can hold two characters more than a line may have when no line end was read;
        // this enforces the limit.
        line[LOG_CONFIG_LINE_MAX] = 0;
        if (ApplyLogConfigLine(line) < 0) {
            // The lines after a LOGFILE that failed to open are not applied, and no banner is
            // attempted.
            opened = false;
            break;
        }
    }
    plat::Close(config);
    if (!opened)
        return;
    WriteBanner(BANNER_RULE);
    WriteBanner("Starting HVO Session");
    WriteBanner(BANNER_RULE);
}

void LogClose()
{
    if (g_Log.file.mode == plat::FileMode::Closed)
        return;
    // The banner has to go out before the file is closed, or LogWrite would drop it.
    WriteBanner(BANNER_RULE);
    WriteBanner("Ending HVO Session");
    WriteBanner(BANNER_RULE);
    plat::Close(g_Log.file);
    g_Log.file = plat::File{};
}
