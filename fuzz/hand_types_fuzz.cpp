// Feeds arbitrary bytes to the hand-type reader as "HTYPES": at most 50 lines are kept, each
// code and description ends within its room, whatever the line ends and lengths.

#include "fuzz/fuzz_folder.h"

#include "shell/shell_state.h"
#include "shell/user_files.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::EnterFolder("hand_types_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::WriteInput("HTYPES", data, size);
    LoadHandTypes();
    if (g_HandTypeLast < -1 || g_HandTypeLast >= HAND_TYPE_MAX)
        __builtin_trap();
    for (int i = 0; i <= g_HandTypeLast; ++i)
        if (std::strlen(g_HandTypeCode[i]) > std::size_t(HAND_TYPE_CODE_LEN) ||
            std::strlen(g_HandTypeText[i]) > std::size_t(HAND_TYPE_TEXT_LEN))
            __builtin_trap();
    return 0;
}
