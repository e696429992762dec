#pragma once
// The file reading and writing the tools share: a whole file read into memory, and a file
// written to a temporary beside it and renamed into place, so a tool that fails never
// leaves half a file.

#include <cstdio>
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
    std::string temp = path + ".~tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
