// The binary deal file reader. The header before the owners is skipped up to its end mark;
// a file that ends early or names no seat for a card is refused whole.

#include "model/deal_file.h"

#include "model/model_state.h"

#include <cstring>

int ParseBinaryDeal(const std::uint8_t* data, std::size_t size, int (&owners)[5][15])
{
    if (!data || size < 1 || data[0] != DEAL_FILE_MARK)
        return -1;
    std::size_t pos = 1;
    while (pos < size && data[pos] != DEAL_FILE_HEADER_END)
        ++pos;
    pos += 1 + 2;  // the end mark and two bytes after it
    if (pos > size || size - pos < 52)
        return -1;
    int read[5][15] = {};
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 14; rank >= 2; --rank) {
            int owner = data[pos++];
            if (owner < 1 || owner > 4)
                return -1;
            read[suit][rank] = owner;
        }
    }
    std::memcpy(owners, read, sizeof read);
    return 1;
}

int ReadBinaryDealBody(const std::uint8_t* data, std::size_t size)
{
    int owners[5][15];
    if (ParseBinaryDeal(data, size, owners) < 0)
        return -1;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            g_CardOwner[suit][rank] = owners[suit][rank];
    RecountSuitLengths();
    std::memcpy(g_DealtSuitLen, g_SuitLen, sizeof g_SuitLen);
    return 1;
}
