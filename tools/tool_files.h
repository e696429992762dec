#pragma once
// The file reading and writing the tools share: a whole file read into memory, and a file
// written through the layer's atomic writer (a temporary file of its own beside it, synced
// and renamed into place), so a tool that fails never leaves half a file and two tools
// writing at once under a parallel build never tear one.

#include "platform/files.h"

#include <fstream>
#include <iterator>
#include <string>

// The whole file; false when it cannot be read.
inline bool ReadWholeFile(const char* path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes the bytes to a temporary file renamed over the path; false leaves no file behind.
inline bool WriteFileAtomically(const std::string& path, const std::string& data)
{
    return plat::WriteFileAt(path, data);
}
