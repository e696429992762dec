#pragma once
// The binary deal file: a bare deal of 52 owners after a header. The program writes none.
//   byte 1: 201; then bytes skipped up to and including the first 128; 2 bytes skipped;
//   52 owner bytes (seats 1..4, no offset), spades, hearts, diamonds, clubs, each from the
//   ace down to the two; 3 bytes skipped.

#include <cstddef>
#include <cstdint>

constexpr int DEAL_FILE_MARK = 201;
constexpr int DEAL_FILE_HEADER_END = 128;

// Reads the owners of a whole file (its first byte 201) into owners [suit][rank 2..14].
// 1 when sound; -1 when the file ends before the 52 owners or an owner is not a seat.
int ParseBinaryDeal(const std::uint8_t* data, std::size_t size, int (&owners)[5][15]);
// The deal of the opener's loaded file into g_CardOwner and the suit lengths; -1 (nothing
// changed) for a damaged file.
int ReadBinaryDealBody(const std::uint8_t* data, std::size_t size);
