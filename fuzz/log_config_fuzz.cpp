// Feeds arbitrary bytes to the diagnostic log's configuration lines and line layout: no
// input may write past a field or a buffer. LOGFILE lines are left out, so the fuzzer
// creates no files.

#include "model/diagnostic_log.h"

#include "shell/shell_state.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    g_Log = LogConfig{};
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start).c_str();
        if (line.rfind("LOGFILE", 0) != 0)
            ApplyLogConfigLine(line.c_str());
        start = end + 1;
    }
    std::string piece = text.c_str();
    const char* args[4] = {piece.c_str(), g_Log.user, nullptr, piece.c_str()};
    char message[LOG_LINE_MAX];
    FormatLogMessage(message, sizeof message, piece.c_str(), args);
    char line[LOG_LINE_MAX];
    plat::LocalTime time;
    FormatLogLine(line, sizeof line, piece.c_str(), g_Log.user, piece.c_str(), time, int(size), message);
    if (std::strlen(line) == 0 || line[std::strlen(line) - 1] != '\n')
        __builtin_trap();
    LogCodeName(int(size) - 3);
    return 0;
}
