// Links and hot-spot tips. This version shows no tips, so there is none to clear.
#include "lessons/links.h"

#include "lessons/page_runner.h"

#include "platform/files.h"
#include "platform/shell.h"

#include <cstring>

void ClearHotspot() {}

char g_SavedMovieLink[64] = {};

static bool EndsWithNoCase(const char* name, const char* ext)
{
    std::size_t n = std::strlen(name), e = std::strlen(ext);
    if (n < e)
        return false;
    for (std::size_t i = 0; i < e; i++) {
        char c = name[n - e + i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != ext[i])
            return false;
    }
    return true;
}

int OpenLink(const char* name)
{
    if (name == nullptr || name[0] == 0 || !plat::Resolve(name, plat::Intent::Read))
        return 0;
    if (EndsWithNoCase(name, ".LIN"))
        return OpenDocumentBesideCurrent(name);
    return plat::OpenWithDesktop(name) ? 1 : 0;
}
