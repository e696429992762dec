/*
 * Checks the diagnostic log at two levels. The formatting tests call the line, message and
 * code-name functions directly, with a fixed time, and compare exact text. The configuration tests
 * go through RunWithConfig, which puts a DebugConfig.txt into a new temporary folder, runs
 * LogInit, one LogWrite and LogClose in that order, and reads back trace.log. The log's state is
 * the global g_Log, which outlives a run, so some tests also inspect it after the close.
 */
#include "model/diagnostic_log.h"

#include "shell/shell_state.h"

#include "platform/files.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The one-digit second and two-digit millisecond make zero padding visible: the expected text is
// 18:35:07.045.
plat::LocalTime SampleTime()
{
    plat::LocalTime t;
    t.year = 2026;
    t.month = 12;
    t.day = 18;
    t.hour = 18;
    t.minute = 35;
    t.second = 7;
    t.milliseconds = 45;
    return t;
}

std::string Line(const char* category, const char* user, const char* position, int code, const char* message)
{
    char out[LOG_LINE_MAX];
    FormatLogLine(out, sizeof out, category, user, position, SampleTime(), code, message);
    return out;
}

// The 99 columns before the message are 12 for category and user, a space, 31 for the
// right-aligned position, 2 spaces, 23 for the time, 3 for the bar and its spaces, and 27 for the
// code name with its number. A long category and user lose their end, even the closing bracket,
// while a long position loses its start, so the line number survives.
TEST(DiagnosticLog, LineLayout)
{
    struct Row { const char* what; const char* category; const char* user; const char* position; int code;
                 const char* line; } rows[] = {
        {"the start-up trace line", "GEN", "UNKNOWN", "shell/startup.cpp(42)", LOG_TRACE,
         "GEN[UNKNOWN]           shell/startup.cpp(42)  2026-12-18 18:35:07.045 | TRACE(-3)                  "
         "Linux 6.1\n"},
        {"category and user cut to 12 columns", "CATEGORY", "SOMEONE", "a.cpp(1)", LOG_ERROR,
         "CATEGORY[SOM                        a.cpp(1)  2026-12-18 18:35:07.045 | ERROR(-1)                  "
         "Linux 6.1\n"},
        {"a position of 30 characters keeps its last 28", "GEN", "U", "lessons/tag_executor.cpp(123)", 0,
         "GEN[U]       ...essons/tag_executor.cpp(123)  2026-12-18 18:35:07.045 | SUCCESS(0)                 "
         "Linux 6.1\n"},
        {"an unknown code", "GEN", "U", "x.cpp(9)", 12345,
         "GEN[U]                              x.cpp(9)  2026-12-18 18:35:07.045 | UNKNOWN_ERR_CODE(12345)    "
         "Linux 6.1\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Line(r.category, r.user, r.position, r.code, "Linux 6.1"), r.line);
    }
    // The prefix before the message is always 99 columns.
    EXPECT_EQ(Line("GEN", "U", "x.cpp(9)", 0, "").size(), 99u + 1u);
}

TEST(DiagnosticLog, OverlongLineIsCutAndKeepsItsNewline)
{
    // Of the 200 bytes one holds the terminator and one the newline, which leaves 99 for the
    // prefix and 99 of the 5000 letters.
    std::string message(5000, 'm');
    char out[200];
    FormatLogLine(out, sizeof out, "GEN", "U", "x.cpp(1)", SampleTime(), 1, message.c_str());
    std::string line = out;
    EXPECT_EQ(line.size(), sizeof out - 1);
    EXPECT_EQ(line.back(), '\n');
}

TEST(DiagnosticLog, MessageTakesOnlyStringArguments)
{
    // Only %s and %% are interpreted; %d, %n and %x come out as written. An argument's own percent
    // signs are not scanned again, as the last row shows.
    struct Row { const char* format; std::vector<const char*> args; const char* text; } rows[] = {
        {"%s and %s", {"one", "two"}, "one and two"},
        {"%s, %s, %s", {"a"}, "a, , "},
        {"", {}, "Empty Format String"},
        {nullptr, {}, "Empty Format String"},
        {"100%% %d %n %x", {}, "100% %d %n %x"},
        {"%s", {"%s%n%d"}, "%s%n%d"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // Unused slots stay null, and the row with three %s and one argument expects them to print
        // as nothing.
        const char* args[4] = {};
        for (std::size_t i = 0; i < r.args.size(); ++i)
            args[i] = r.args[i];
        char out[64];
        FormatLogMessage(out, sizeof out, r.format, args);
        EXPECT_STREQ(out, r.text);
    }
    // Room for three characters and the terminator.
    char small[4];
    const char* args[4] = {"abcdef"};
    FormatLogMessage(small, sizeof small, "%s", args);
    EXPECT_STREQ(small, "abc");
}

TEST(DiagnosticLog, CodeNames)
{
    // 10001 lies between two known codes, so a code inside the socket range still needs its own
    // entry to get a name.
    struct Row { int code; const char* name; } rows[] = {
        {0, "SUCCESS"}, {-1, "ERROR"}, {-3, "TRACE"}, {10000, "WSABASEERR"}, {10035, "WSAEWOULDBLOCK"},
        {10071, "WSAEREMOTE"}, {10093, "WSANOTINITIALISED"}, {10112, "WSAEREFUSED"}, {11004, "WSANO_DATA"},
        {6, "WSA_INVALID_HANDLE"}, {995, "WSA_OPERATION_ABORTED"}, {-2, "UNKNOWN_ERR_CODE"},
        {12345, "UNKNOWN_ERR_CODE"}, {10001, "UNKNOWN_ERR_CODE"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_STREQ(LogCodeName(r.code), r.name);
    }
}

// A configuration in a fresh working folder; returns the lines of the log after a start
// that writes the trace line and a shutdown.
struct LogRun {
    std::string folder;
    std::vector<std::string> lines;
};

std::vector<std::string> ReadLines(const std::string& path)
{
    // A file that cannot be opened gives an empty list, the same as an empty file.
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

std::string MessageOf(const std::string& line)
{
    // The length test also keeps substr from throwing on a line shorter than the prefix.
    return line.size() > 99 ? line.substr(99) : std::string();
}

LogRun RunWithConfig(const std::string& config)
{
    LogRun run;
    run.folder = plat::test::MakeTempFolder();
    EXPECT_FALSE(run.folder.empty());
    if (run.folder.empty())
        return run;
    // Must come before LogInit, because the configuration and the log files are named relative to
    // the working folder.
    plat::test::UseWorkingFolder(run.folder);
    // An empty string means no configuration file at all. Otherwise the temporary stream closes at
    // the end of its statement, so the text is on disk before LogInit reads it, and binary mode
    // keeps \r\n as given.
    if (!config.empty())
        std::ofstream(run.folder + "/DebugConfig.txt", std::ios::binary) << config;
    LogInit();
    LogWrite(LOG_TRACE, "GEN", "%s", "Linux 6.1");
    LogClose();
    // Read only after LogClose, so that the closing banner is included.
    run.lines = ReadLines(run.folder + "/trace.log");
    return run;
}

TEST(DiagnosticLog, ConfigurationDecidesWhatIsWritten)
{
    struct Row { const char* what; std::string config; std::vector<std::string> messages; } rows[] = {
        {"only LOGFILE: the trace line, no banners", "LOGFILE=trace.log\n", {"Linux 6.1"}},
        {"LOG_EVERYTHING adds the banners", "LOGFILE=trace.log\r\nLOG_EVERYTHING=TRUE\r\n",
         {"======================", "Starting HVO Session", "======================", "Linux 6.1",
          "======================", "Ending HVO Session", "======================"}},
        {"lower-case true is not TRUE", "LOG_EVERYTHING=true\nLOGFILE=trace.log\n", {"Linux 6.1"}},
        {"comments, lines without = and unknown keys are ignored",
         "# LOG_EVERYTHING=TRUE\nnothing here\nCOLOUR=blue\nLOGFILE=trace.log\n", {"Linux 6.1"}},
        {"keys are compared exactly", "logfile=trace.log\n", {}},
        {"no configuration file", "", {}},
        {"no LOGFILE key", "LOG_EVERYTHING=TRUE\n", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        LogRun run = RunWithConfig(r.config);
        std::vector<std::string> messages;
        for (const std::string& l : run.lines)
            messages.push_back(MessageOf(l));
        EXPECT_EQ(messages, r.messages);
        // Holds for the rows that never opened a log as well.
        EXPECT_EQ(g_Log.file.mode, plat::FileMode::Closed);
    }
}

TEST(DiagnosticLog, UserAndCategoryStandInEveryLine)
{
    LogRun run = RunWithConfig("USER=maria\nLOGFILE=trace.log\n");
    ASSERT_EQ(run.lines.size(), 1u);
    // Ten characters padded to the 12-column field, then the separating space.
    EXPECT_EQ(run.lines[0].substr(0, 13), "GEN[maria]   ");
    // The caller's own file and line, found without a macro.
    EXPECT_NE(run.lines[0].find("diagnostic_log_test.cpp("), std::string::npos);
}

TEST(DiagnosticLog, UnopenableLogFileStopsTheReading)
{
    // The keys after a LOGFILE that cannot be opened are not read, and nothing is written.
    LogRun run = RunWithConfig("LOGFILE=no/such/folder/x.log\nLOGFILE=trace.log\nLOG_EVERYTHING=TRUE\n");
    EXPECT_TRUE(run.lines.empty());
    // Earlier tests in the same process set this flag, so 0 also shows that their value does not
    // carry over.
    EXPECT_EQ(g_Log.logEverything, 0);
}

TEST(DiagnosticLog, SecondLogFileReplacesTheFirst)
{
    LogRun run = RunWithConfig("LOGFILE=first.log\nLOGFILE=trace.log\n");
    EXPECT_EQ(run.lines.size(), 1u);
    EXPECT_TRUE(ReadLines(run.folder + "/first.log").empty());
}

TEST(DiagnosticLog, OverlongConfigurationLinesAreCutNotSplit)
{
    // A 600-character USER line is cut at the user's 127 characters; its tail, which holds
    // a LOGFILE key after character 511, is skipped, not read as a line of its own.
    std::string user = "USER=" + std::string(506, 'u') + "LOGFILE=tail.log";
    // USER= and 506 letters make exactly 511 characters, so the embedded key starts right behind
    // them. The LOGFILE line that follows must still take effect, so the skipping has to end at
    // the newline.
    LogRun run = RunWithConfig(user + "\nLOGFILE=trace.log\n");
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(std::string(g_Log.user), std::string(127, 'u'));
    EXPECT_TRUE(ReadLines(run.folder + "/tail.log").empty());
}

}  // namespace
