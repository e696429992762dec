// Feeds arbitrary bytes to a book's picture loading (the bk tag of a script opened by the
// user): the book's four pictures are looked up in its folder's archive, else read as files,
// and the splash box shows what was found. The first byte chooses where the bytes go: loose
// picture files, a picture entry of an archive packed by the program's own packer, or INDEX
// and DATA themselves. Nothing may crash, hang or read past a buffer.

#include "fuzz/fuzz_folder.h"

#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "model/archive.h"
#include "model/model_state.h"

#include "fuzz/fontconfig_leak.h"

#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/system.h"
#include "platform/window.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* PICTURES[] = {"hands/BOOK/tcC.bmp", "hands/BOOK/chC.bmp", "hands/BOOK/spC.bmp",
                                    "hands/BOOK/tpC.bmp"};

// The splash box waits seconds before closing itself; the first call its loop dispatches
// closes it at once. When no box shows, the call stays queued for the next input.
int s_ClosePending;

void CloseModalBox(std::intptr_t)
{
    s_ClosePending = 0;
    for (plat::Window w = plat::Focused(); w.id; w = plat::Parent(w))
        plat::FinishDialog(w, plat::DIALOG_CANCEL);
}

void Write(const char* path, const std::string& bytes)
{
    fuzz::WriteInput(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void ClearBookFolder()
{
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("hands/BOOK", ec))
        std::filesystem::remove(e.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    plat::StartHeadless(*argc, *argv);
    fuzz::EnterFolder("book_pictures_fuzz", {"hands/BOOK"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    int where = data[0] % 3;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    ClearBookFolder();
    if (where == 0) {
        for (const char* path : PICTURES)
            Write(path, bytes);
    } else if (where == 1) {
        std::string index, archive, error;
        if (BuildArchive({{"spC.bmp", bytes}, {"tcC.bmp", bytes}}, index, archive, error) < 0)
            return 0;
        Write("hands/BOOK/INDEX", index);
        Write("hands/BOOK/DATA", archive);
        Write("hands/BOOK/chC.bmp", bytes);
    } else {
        // Two bytes give INDEX's length; the rest is DATA.
        if (bytes.size() < 2)
            return 0;
        std::size_t indexLength = (std::uint8_t(bytes[0]) | (std::uint8_t(bytes[1]) << 8)) % (bytes.size() - 1);
        Write("hands/BOOK/INDEX", bytes.substr(2, indexLength));
        Write("hands/BOOK/DATA", bytes.substr(2 + indexLength));
    }
    std::strcpy(g_BookCover, "C.bmp");
    g_PerformEffects = 1;
    if (!s_ClosePending) {
        s_ClosePending = 1;
        plat::PostCall(&CloseModalBox, 0);
    }
    const char tag[] = "Fuzz book,BOOK,Entry,A.LIN";
    ExecuteBookTag(tag, int(sizeof tag - 1), 0);
    CloseBook(0);
    return 0;
}
