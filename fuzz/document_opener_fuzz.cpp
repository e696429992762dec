// Opens arbitrary bytes as a document, through every branch of the opener: a problem, a
// plain text, a script, a bare deal, a book file (by the first byte) and an archive entry
// whose start and end come from the input. The files are written into a folder of their
// own, made the working folder at start. Nothing may crash, hang or read past a buffer,
// and a refused file leaves no document half open.

#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "model/archive.h"
#include "model/document_opener.h"
#include "model/model_state.h"
#include "shell/shell_state.h"
#include "window/window_state.h"
#include "shell/startup.h"

#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/system.h"
#include "platform/window.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The names the first byte chooses among: a problem of the hand type "A", a plain text, a
// script, a name of no known kind, and an archive entry of the folder BOOK.
constexpr const char* NAMES[] = {"A01.C01", "NOTES.TXT", "LESSON.LIN", "DEAL", "BOOK\\A01.C02"};
constexpr int ARCHIVE_NAME = 4;

char s_Folder[] = "/tmp/document_opener_fuzz_XXXXXX";

void RemoveFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(s_Folder, ec);
}

void Write(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
}

// A book opens with its splash box, which waits seconds before closing itself; the first
// call the box's loop dispatches closes it at once. A document that shows no box leaves
// the call waiting, and no second one is posted.
int s_ClosePending;

void CloseModalBox(std::intptr_t)
{
    s_ClosePending = 0;
    for (plat::Window w = plat::Focused(); w.id; w = plat::Parent(w))
        plat::FinishDialog(w, plat::DIALOG_CANCEL);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // A script or a book may make the deal window; files resolve inside the working folder,
    // which is the current folder at start.
    plat::StartHeadless(*argc, *argv);
    ResetProgramState();
    if (!mkdtemp(s_Folder))
        std::abort();
    std::atexit(RemoveFolder);
    std::filesystem::current_path(s_Folder);
    std::filesystem::create_directories("BOOK");
    return 0;
}

// Fontconfig keeps a cache it never frees; at exit the leak checker would report it as a
// finding of whatever input ran last.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    int kind = data[0] % 5;
    data += 1;
    size -= 1;
    g_PerformEffects = 0;
    std::snprintf(g_HandTypeCode[0], sizeof g_HandTypeCode[0], "a");
    g_HandTypeLast = 0;
    g_ArchiveOffset = -1;
    if (kind == ARCHIVE_NAME) {
        // Four bytes give the entry's start and end in DATA, each of two bytes, so that they
        // fall inside, at and past the end of what follows.
        if (size < 4)
            return 0;
        g_ArchiveOffset = data[0] | (data[1] << 8);
        g_ArchiveEnd = data[2] | (data[3] << 8);
        data += 4;
        size -= 4;
        Write("BOOK/DATA", data, size);
    } else {
        Write(NAMES[kind], data, size);
    }
    std::snprintf(g_DocPath, sizeof g_DocPath, "%s", NAMES[kind]);
    // Silently, as the script steps of the tag executor's target: a deal window made by the
    // document would otherwise animate cards and pause in real time.
    g_ReplayMode = REPLAY_SILENT;
    if (!s_ClosePending) {
        s_ClosePending = 1;
        plat::PostCall(&CloseModalBox, 0);
    }
    OpenDocument();
    g_ReplayMode = REPLAY_NORMAL;
    // The deal window stays for the next document, as in a session that opens many: making
    // it draws the card decks, which would take most of the time.
    if (g_BookOpen)
        CloseBook(0);
    return 0;
}
