#pragma once
// A working folder of the fuzz target's own, made the current folder at start (the layer
// resolves every name inside it) and removed at exit. It lies in memory (/dev/shm) where that
// exists, so the syncs of the program's atomic writes cost nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fuzz {

inline std::string& FolderPath()
{
    static std::string path;
    return path;
}

inline void RemoveFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(FolderPath(), ec);
}

// Makes the folder and moves into it; every name in subfolders is created as well.
inline void EnterFolder(const char* name, std::initializer_list<const char*> subfolders = {})
{
    std::error_code ec;
    std::string base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/" + name + "_XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    FolderPath() = pattern;
    std::atexit(RemoveFolder);
    std::filesystem::current_path(pattern);
    for (const char* sub : subfolders)
        std::filesystem::create_directories(sub);
}

// Writes the input as a file of the working folder (a relative path).
inline void WriteInput(const char* path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Removes everything the last input left in the working folder but the given subfolders.
inline void ClearFolder()
{
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(FolderPath(), ec))
        if (!e.is_directory(ec))
            std::filesystem::remove(e.path(), ec);
}

}  // namespace fuzz
