// Feeds arbitrary bytes to the colour file reader as "profiles\ncolor" (the start-up load and
// "Restore defaults"), and to the colour block reader on an open file: a short or long file
// is read without fault, and a missing one restores the built-in colours.

#include "fuzz/fuzz_folder.h"

#include "shell/user_files.h"

#include "fuzz/fontconfig_leak.h"

#include "platform/files.h"
#include "platform/system.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The colours remake the table's brushes.
    plat::StartHeadless(*argc, *argv);
    fuzz::EnterFolder("colour_file_fuzz", {"profiles"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte: the file missing, the whole file, or a block read after a skip.
    int how = data[0] % 3;
    data += 1;
    size -= 1;
    std::remove("profiles/ncolor");
    if (how != 0)
        fuzz::WriteInput("profiles/ncolor", data, size);
    if (how != 2) {
        LoadColorFile();
        return 0;
    }
    plat::File f;
    if (!plat::OpenRead(f, "profiles\\ncolor"))
        __builtin_trap();
    plat::Seek(f, size / 2);
    ReadColorBlock(f);
    plat::Close(f);
    ReadColorBlock(f);   // closed: does nothing
    return 0;
}
