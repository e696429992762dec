// Feeds arbitrary bytes to the glossary reader as a book's "glossary.txt", in either code
// page (the first byte chooses), then looks up every term it read: no input may write past a
// term or the text, and every definition found lies inside the text.

#include "fuzz/fuzz_folder.h"

#include "lessons/books.h"
#include "lessons/lessons_state.h"

#include "platform/codepage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::EnterFolder("glossary_fuzz", {"hands/BOOK"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    plat::SetCodePage(data[0] & 1 ? plat::CodePage::Cp1250 : plat::CodePage::Cp1252);
    fuzz::WriteInput("hands/BOOK/glossary.txt", data + 1, size - 1);
    std::strcpy(g_BookFolder, "BOOK");
    LoadGlossary();
    if (g_GlossaryLastTerm < -1 || g_GlossaryLastTerm >= GLOSSARY_TERMS || g_GlossaryLastDef >= GLOSSARY_TERMS)
        __builtin_trap();
    for (int t = 0; t <= g_GlossaryLastTerm; ++t) {
        if (std::memchr(g_GlossaryTerm[t], 0, GLOSSARY_TERM_SIZE) == nullptr)
            __builtin_trap();
        int length = -1;
        const char* text = FindGlossaryDefinition(g_GlossaryTerm[t], &length);
        if (text == nullptr)
            continue;
        if (text < g_GlossaryText || length < 0 || text + length > g_GlossaryText + GLOSSARY_TEXT_SIZE)
            __builtin_trap();
    }
    return 0;
}
