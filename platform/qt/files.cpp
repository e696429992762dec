// Files below the working folder: the resolver, buffered reads and atomic writes.

#include "platform/files.h"

#include "platform/qt/internal.h"

namespace plat {

std::filesystem::path WorkingFolder() { return {}; }
std::optional<std::filesystem::path> Resolve(Bytes, Intent) { return std::nullopt; }
bool OpenRead(File&, Bytes) { return false; }
bool OpenWrite(File&, Bytes) { return false; }
bool OpenAppend(File&, std::string_view) { return false; }
int  GetByte(File&) { return -1; }
bool PutByte(File&, int) { return false; }
bool ReadLine(File&, char*, int) { return false; }
bool WriteText(File&, std::string_view) { return false; }
bool Seek(File&, long) { return false; }
long Tell(File&) { return -1; }
bool Flush(File&) { return false; }
bool Close(File&) { return false; }
void Discard(File&) {}
bool RemoveFile(Bytes) { return false; }
bool Exists(Bytes) { return false; }
std::optional<std::vector<std::uint8_t>> ReadWhole(Bytes, std::size_t) { return std::nullopt; }
bool WriteWhole(Bytes, std::string_view) { return false; }

}  // namespace plat
