// mkarchive FOLDER: packs the files of a book folder into its INDEX and DATA, through the
// program's own archive packer. INDEX and DATA themselves are left out; entries are in
// name order.

#include "model/archive.h"
#include "tools/tool_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

// Collects the regular files directly inside the folder, reads each one whole into memory and
// hands the list to BuildArchive, which fills one string for INDEX and one for DATA. Nothing is
// written until packing has succeeded. DATA is then written first, and a failure there skips
// INDEX.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkarchive FOLDER\n");
        return 1;
    }
    std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == "INDEX" || name == "DATA" || name[0] == '.' ||
            name.ends_with(".~tmp"))
            continue;
        names.push_back(name);
    }
    if (ec) {
        std::fprintf(stderr, "mkarchive: cannot read the folder %s\n", argv[1]);
        return 1;
    }
    // Directory iteration has no guaranteed order, so the sort is what gives the same set of names
    // the same entry order on each run.
    std::sort(names.begin(), names.end());
    std::vector<ArchiveFile> files;
    for (const std::string& name : names) {
        std::ifstream in(folder / name, std::ios::binary);
        std::stringstream contents;
        // An empty file inserts no characters and only sets the fail bit of contents; str() is
        // then empty, and the file still becomes an entry.
        contents << in.rdbuf();
        files.push_back({name, contents.str()});
    }
    std::string index, data, error;
    if (BuildArchive(files, index, data, error) < 0) {
        std::fprintf(stderr, "mkarchive: %s\n", error.c_str());
        return 1;
    }
    if (!WriteFileAtomically(folder / "DATA", data) || !WriteFileAtomically(folder / "INDEX", index)) {
        std::fprintf(stderr, "mkarchive: cannot write INDEX and DATA in %s\n", argv[1]);
        return 1;
    }
    std::printf("%zu entries, %zu bytes of DATA\n", files.size(), data.size());
    return 0;
}
