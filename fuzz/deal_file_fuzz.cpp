// Feeds arbitrary bytes to the binary deal reader: a file is read whole or refused, and
// an accepted one names a seat for every card.

#include "model/deal_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int owners[5][15] = {};
    if (ParseBinaryDeal(data, size, owners) < 0)
        return 0;
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 2; rank <= 14; ++rank) {
            if (owners[suit][rank] < 1 || owners[suit][rank] > 4)
                __builtin_trap();
        }
    }
    return 0;
}
