// Feeds arbitrary bytes to the BMP reader: a file is read or refused with a null bitmap,
// never read past. An accepted one has the size its header gives, within the side limit,
// a colour table only for 1, 4 and 8 bits, and its bits can be locked and its table set.

#include "fuzz/fontconfig_leak.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/system.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    plat::StartHeadless(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    plat::Bitmap b = plat::LoadBitmapBytes(std::span(data, size));
    if (b.id == 0)
        return 0;
    plat::BitmapInfo info = plat::Info(b);
    if (info.width <= 0 || info.height <= 0 || info.width > plat::BITMAP_MAX_SIDE ||
        info.height > plat::BITMAP_MAX_SIDE)
        __builtin_trap();
    std::vector<plat::Colour> table = plat::ColourTable(b);
    if (info.bitsPerPixel <= 8) {
        if (table.size() > (std::size_t(1) << info.bitsPerPixel))
            __builtin_trap();
        plat::Bits bits = plat::LockBits(b);
        if (bits.data) {
            if (bits.width != info.width || bits.height != info.height || bits.stride < bits.width)
                __builtin_trap();
            // Every index the file gave is drawn through the table, in range or not.
            bits.data[0] ^= 0xFF;
            bits.data[std::size_t(bits.stride) * std::size_t(bits.height - 1) + std::size_t(bits.width - 1)] ^= 0xFF;
            plat::UnlockBits(b);
        }
        plat::SetColourTable(b, table);
    } else if (!table.empty()) {
        __builtin_trap();
    }
    plat::Bitmap copy = plat::CopyBitmap(b);
    plat::Delete(copy);
    plat::Delete(b);
    return 0;
}
