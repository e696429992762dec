#pragma once
// The optional diagnostic log, configured by "DebugConfig.txt" in the working folder
// (KEY=VALUE lines, "#" comments; keys DEBUG, LOG_EVERYTHING, LOGFILE, USER). Without that
// file, or when the log file cannot be opened, nothing is logged and nothing is reported.
// A line is written for a non-zero code only, unless LOG_EVERYTHING=TRUE; every line is
// flushed at once.

#include "platform/clock.h"
#include "platform/files.h"

#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
using LogSourcePlace = std::source_location;
#else
// clang 14 with libstdc++ 12, the compiler of the fuzz build, has no std::source_location;
// the same two built-ins give the caller's file and line there.
struct LogSourcePlace {
    const char* file = "";
    unsigned lineNumber = 0;
    static constexpr LogSourcePlace current(const char* f = __builtin_FILE(), unsigned l = __builtin_LINE())
    {
        return LogSourcePlace{f, l};
    }
    constexpr const char* file_name() const { return file; }
    constexpr unsigned line() const { return lineNumber; }
};
#endif

constexpr int LOG_PATH_MAX = 259;          // characters of the LOGFILE path
constexpr int LOG_USER_MAX = 127;          // characters of the USER name
constexpr int LOG_CONFIG_LINE_MAX = 511;   // characters of a configuration line
constexpr int LOG_LINE_MAX = 2048;         // bytes of a written line, newline included

// Result codes the program logs with; LogCodeName names every other code UNKNOWN_ERR_CODE.
constexpr int LOG_SUCCESS = 0;
constexpr int LOG_ERROR = -1;
constexpr int LOG_UNKNOWN_CODE = -2;
constexpr int LOG_TRACE = -3;

struct LogConfig {
    unsigned char debug = 0;           // DEBUG=TRUE; read, used nowhere
    unsigned char logEverything = 0;   // LOG_EVERYTHING=TRUE: code 0 lines are written too
    char path[LOG_PATH_MAX + 1] = {};
    plat::File file;                   // the open log, Closed when there is none
    char user[LOG_USER_MAX + 1] = {};
};

// Reads the configuration (the working folder's "DebugConfig.txt" unless a name is given),
// opens the log and writes the start banner. Clears g_Log first.
void LogInit(const char* configPath = "DebugConfig.txt");
// Writes one line: category and user, the caller's file and line, the local time with
// milliseconds, the code's name and the message. The format is the caller's own text in
// which each "%s" takes the next argument (a missing one is empty) and "%%" is a percent
// sign; nothing else in it is interpreted, so no data can act as a format.
void LogWrite(int code, const char* category, const char* format, const char* a1 = nullptr,
              const char* a2 = nullptr, const char* a3 = nullptr, const char* a4 = nullptr,
              LogSourcePlace where = LogSourcePlace::current());
// Writes the end banner and closes the log.
void LogClose();
// The name of a result code; "UNKNOWN_ERR_CODE" for a code the table does not hold.
const char* LogCodeName(int code);

// The pieces of a line, exposed for the tests of its layout.
// The message: the format with its "%s" arguments, cut to fit size bytes.
void FormatLogMessage(char* out, int size, const char* format, const char* const args[4]);
// The whole line, newline included, cut to fit size bytes (the newline is always kept).
void FormatLogLine(char* out, int size, const char* category, const char* user, const char* position,
                   const plat::LocalTime& time, int code, const char* message);
// Applies one configuration line (without its line end). Returns -1 when it named a log
// file that could not be opened, which ends the reading; else 1.
int ApplyLogConfigLine(const char* line);
