// Feeds arbitrary bytes to the last-session reader as "LASTFILE": a record is read in its
// long or short form or refused, its name always ends within its room, and the file is gone
// afterwards, so a damaged record is used once at most.

#include "fuzz/fuzz_folder.h"

#include "shell/user_files.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::EnterFolder("last_session_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::WriteInput("LASTFILE", data, size);
    LastFileRecord rec;
    int result = ReadLastFileRecord(rec);
    if (result != 1 && result != -1)
        __builtin_trap();
    if (std::memchr(rec.name, 0, sizeof rec.name) == nullptr)
        __builtin_trap();
    if (result == 1 && !rec.shortForm &&
        (rec.entry < 0 || rec.entry > 255 || rec.page < -1 || rec.question < -10 || rec.position < 0))
        __builtin_trap();
    std::error_code ec;
    if (std::filesystem::exists("LASTFILE", ec))
        __builtin_trap();
    // A record written back reads as written.
    if (result == 1 && !rec.shortForm) {
        char folder[LASTFILE_NAME_MAX + 1];
        std::snprintf(folder, sizeof folder, "%.20s", rec.name);
        if (WriteLastFileRecord(folder, rec.entry, rec.page, rec.position % 10000) == 1) {
            LastFileRecord back;
            if (ReadLastFileRecord(back) != 1 || back.entry != rec.entry || back.position != rec.position % 10000)
                __builtin_trap();
        }
    }
    return 0;
}
