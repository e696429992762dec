// Feeds arbitrary bytes to the diagnostic log's start as "DebugConfig.txt": the file is read
// line by line (long lines cut, any line ends), LOGFILE lines open their logs, and lines are
// written and the log closed. Nothing may read or write past a buffer. Every '/' of the input
// becomes '_', so each log the input names lies in the fuzz target's own folder; they are
// removed after each input.

#include "fuzz/fuzz_folder.h"

#include "model/diagnostic_log.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::EnterFolder("log_config_file_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> config(data, data + size);
    std::replace(config.begin(), config.end(), std::uint8_t('/'), std::uint8_t('_'));
    fuzz::WriteInput("DebugConfig.txt", config.data(), config.size());
    LogInit("DebugConfig.txt");
    LogWrite(LOG_ERROR, "FZZ", "%s and %s", "one", "two");
    LogWrite(LOG_SUCCESS, "FZZ", "%s", nullptr);
    LogWrite(LOG_TRACE, "", "");
    LogClose();
    fuzz::ClearFolder();
    return 0;
}
