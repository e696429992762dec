// Links and hot-spot tips. This version shows no tips, so there is none to clear.
#include "lessons/links.h"

#include "lessons/lessons_state.h"
#include "lessons/page_runner.h"
#include "model/model_state.h"

#include "platform/files.h"
#include "platform/shell.h"

#include <cstdio>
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

void ResolveLinkPath(const char* name, char* out, int size)
{
    if (g_BookOpen) {
        std::snprintf(out, static_cast<std::size_t>(size), "hands\\%s\\%s", g_BookFolder, name);
        return;
    }
    const char* slash = std::strrchr(g_DocPath, '\\');
    int folder = slash != nullptr ? static_cast<int>(slash - g_DocPath) : 0;
    if (folder > 0)
        std::snprintf(out, static_cast<std::size_t>(size), "%.*s\\%s", folder, g_DocPath, name);
    else
        std::snprintf(out, static_cast<std::size_t>(size), "%s", name);
}

int OpenLink(const char* name)
{
    if (name == nullptr || name[0] == 0)
        return 0;
    if (EndsWithNoCase(name, ".LIN"))
        return OpenDocumentBesideCurrent(name);
    char path[DOC_PATH_SIZE];
    ResolveLinkPath(name, path, sizeof path);
    if (!plat::Resolve(path, plat::Intent::Read))
        return 0;
    return plat::OpenWithDesktop(path) ? 1 : 0;
}
