// Feeds arbitrary bytes to the archive lookup: the first byte gives the length of the key
// that follows, the rest is INDEX. A found entry starts within what three base-100 bytes
// can hold.

#include "model/archive.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    std::size_t keyLength = data[0] % 120;
    if (keyLength > size - 1)
        keyLength = size - 1;
    std::string key(reinterpret_cast<const char*>(data + 1), keyLength);
    const std::uint8_t* index = data + 1 + keyLength;
    std::size_t indexSize = size - 1 - keyLength;
    int start = -1, end = -1;
    if (LookUpArchiveIndex(index, indexSize, key.c_str(), start, end) == 1) {
        if (start < 0 || start > ARCHIVE_DATA_MAX || end < 0 || (end > ARCHIVE_DATA_MAX && end != ARCHIVE_LAST_END))
            __builtin_trap();
    }
    return 0;
}
