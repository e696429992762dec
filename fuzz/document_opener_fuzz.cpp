// Opens arbitrary bytes as a document, through every branch of the opener: a problem, a
// plain text, a script, a bare deal, a book file (by the first byte) and an archive entry
// whose start and end come from the input. The documents lie in a folder of the working
// folder, so that what they link to (lf, lm, db, bm, a book's start file) resolves beside
// them, themselves included: a script that links to itself, or two that link to each other,
// is reachable. Outside effects are performed, with the layer in its test mode recording
// clips, desktop opens and beeps instead of doing them and ending boxes at once. Nothing may
// crash, hang or read past a buffer, and a refused file leaves no document half open.

#include "fuzz/fuzz_folder.h"

#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "model/document_opener.h"
#include "model/model_state.h"
#include "shell/startup.h"

#include "fuzz/fontconfig_leak.h"

#include "platform/system.h"
#include "platform/testing.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// The names the first byte chooses among, in the documents' folder DOCS: a problem of the
// hand type "A", a plain text, a script, a name of no known kind, and an archive entry of
// the folder BOOK.
constexpr const char* NAMES[] = {"A01.C01", "NOTES.TXT", "LESSON.LIN", "DEAL", "A01.C02"};
constexpr int KINDS = 5;
constexpr int ARCHIVE_NAME = 4;
// With this bit of the first byte's kind count set, the input holds two documents split at
// its first NUL byte: the chosen one, and OTHER.LIN beside it, which it may link to.
constexpr int TWO_DOCUMENTS = 1;
constexpr const char* OTHER_NAME = "OTHER.LIN";
// The recorders of the test mode grow with every input; the layer and the program are reset
// after this many, which also makes the deal window again.
constexpr int INPUTS_PER_RESET = 500;
// Fake time given to the pause and blink timers after the document opened.
constexpr int TIMER_TIME_MS = 4000;

int s_Inputs = 0;

void EmptyFolder(const char* name)
{
    std::error_code ec;
    std::filesystem::remove_all(name, ec);
    std::filesystem::create_directories(name, ec);
}

// The documents' folder and file name of the input's kind, as a Windows path.
void DocumentPath(int kind, char* path, std::size_t size)
{
    std::snprintf(path, size, "%s\\%s", kind == ARCHIVE_NAME ? "BOOK" : "DOCS", NAMES[kind]);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    plat::StartHeadless(*argc, *argv);
    fuzz::EnterFolder("document_opener_fuzz", {"DOCS", "BOOK"});
    plat::test::UseWorkingFolder(fuzz::FolderPath());
    plat::test::StartTestMode();
    ResetProgramState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    int kind = data[0] % KINDS;
    bool two = (data[0] / KINDS) & TWO_DOCUMENTS;
    data += 1;
    size -= 1;
    if (++s_Inputs % INPUTS_PER_RESET == 0) {
        plat::test::Reset();
        ResetProgramState();
    }
    EmptyFolder("DOCS");
    EmptyFolder("BOOK");
    std::size_t first = size;
    if (two) {
        const void* nul = std::memchr(data, 0, size);
        if (nul) {
            first = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - data);
            char other[64];
            std::snprintf(other, sizeof other, "DOCS/%s", OTHER_NAME);
            fuzz::WriteInput(other, data + first + 1, size - first - 1);
        }
    }
    g_PerformEffects = 1;
    std::snprintf(g_HandTypeCode[0], sizeof g_HandTypeCode[0], "a");
    g_HandTypeLast = 0;
    g_ArchiveOffset = -1;
    if (kind == ARCHIVE_NAME) {
        // Four bytes give the entry's start and end in DATA, each of two bytes, so that they
        // fall inside, at and past the end of what follows.
        if (first < 4)
            return 0;
        g_ArchiveOffset = data[0] | (data[1] << 8);
        g_ArchiveEnd = data[2] | (data[3] << 8);
        fuzz::WriteInput("BOOK/DATA", data + 4, first - 4);
    } else {
        char file[64];
        std::snprintf(file, sizeof file, "DOCS/%s", NAMES[kind]);
        fuzz::WriteInput(file, data, first);
    }
    DocumentPath(kind, g_DocPath, sizeof g_DocPath);
    g_ReplayMode = REPLAY_NORMAL;
    OpenDocument();
    // What the document posted (the start of a problem's play, the calls of its defenders)
    // runs, and its pause and end-of-trick timers fire on the fake clock.
    plat::test::RunUntilIdle();
    plat::test::Advance(TIMER_TIME_MS);
    if (g_BookOpen)
        CloseBook(0);
    return 0;
}
