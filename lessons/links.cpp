// Links and hot-spot tips.
#include "lessons/links.h"

#include "lessons/lessons_view.h"

#include "lessons/lessons_state.h"
#include "lessons/lin_format.h"
#include "lessons/navigation.h"
#include "lessons/page_runner.h"
#include "lessons/questions.h"
#include "lessons/tag_executor.h"
#include "lessons/team_match.h"
#include "model/document_opener.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "model/text_markup.h"

#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/common_dialogs.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

// The web address of a link: "http://" and its text, at most this long.
constexpr int WEB_ADDRESS_MAX = 490;
// The picture slot of the open book's chapter picture.

void ClearHotspot()
{
    if (g_HotspotGlossaryIndex < 0)
        return;
    g_HotspotGlossaryIndex = -1;
    g_HotLink = -1;
    // The links are known again once the text panel is painted.
    g_LinkCount = -1;
    plat::ReleaseCapture();
    ViewInvalidateDealWnd(1);
}

char g_SavedMovieLink[64] = {};

static bool EndsWithNoCase(const char* name, const char* ext)
{
    std::size_t n = std::strlen(name), e = std::strlen(ext);
    if (n < e)
        return false;
    for (std::size_t i = 0; i < e; i++)
        if (UpperAscii(name[n - e + i]) != ext[i])
            return false;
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
    // Inside the program, by the name's kind, as the links of questions: a picture into the
    // main picture slot, a question file, nothing for a sound, else a document. A document
    // that is neither in the folder's archive nor on disk beeps and changes nothing.
    if (QuestionLinkKind(name) == QUESTION_LINK_DOCUMENT && FindLinkedDocument(name) == 0) {
        plat::Beep();
        return 0;
    }
    char path[DOC_PATH_SIZE];
    ResolveLinkPath(name, path, static_cast<int>(sizeof path));
    return OpenQuestionLink(name, path);
}

// ---- the links of lb tags ----

int QuestionLinkKind(const char* name)
{
    if (EndsWithNoCase(name, ".BMP"))
        return QUESTION_LINK_PICTURE;
    if (EndsWithNoCase(name, ".BOX"))
        return QUESTION_LINK_BOX;
    if (EndsWithNoCase(name, ".WAV") || EndsWithNoCase(name, ".ANS"))
        return QUESTION_LINK_NOTHING;
    return QUESTION_LINK_DOCUMENT;
}

int OpenQuestionLink(const char* name, const char* path)
{
    switch (QuestionLinkKind(name)) {
    case QUESTION_LINK_PICTURE: {
        std::snprintf(g_LinkTarget, sizeof g_LinkTarget, "%s", path);
        int slot = g_PictureSlot;
        g_PictureSlot = 0;
        LoadBitmapSlot(plat::Window{});
        g_PictureSlot = slot;
        std::snprintf(g_LinkTarget, sizeof g_LinkTarget, "%s", name);
        RedrawQuizPanel();
        return 1;
    }
    case QUESTION_LINK_BOX: OpenQuestionFile(); return 1;
    case QUESTION_LINK_NOTHING: return 0;
    default: return OpenDocumentBesideCurrent(name);
    }
}

// ---- following links ----

char g_LinkKey[LINK_KEY_SIZE] = {};
TextLink g_TextLinks[TEXT_LINK_MAX];
int g_LinkCount = -1;
int g_HotLink = -1;
int g_PressedLink = -1;
int g_HotspotGlossaryIndex = -1;
int g_DealRecordMissing = 0;

static bool LinkValid(int link)
{
    return link >= 0 && link <= g_LinkCount && link < TEXT_LINK_MAX;
}

// The key of a deal or movie link: the characters after its "^*" marker and kind letter up
// to the first ',', upper-cased, at most 19.
static void TakeLinkKey(int link)
{
    g_LinkKey[0] = 0;
    const TextLink& l = g_TextLinks[link];
    int at = std::min(l.textStart, g_PanelTextLength) - 1;
    while (at >= 2 && !(g_PanelText[at - 2] == '^' && g_PanelText[at - 1] == '*' && g_PanelText[at] == l.kind))
        at--;
    if (at < 2)
        return;
    ReadLinkTarget(reinterpret_cast<const unsigned char*>(g_PanelText), g_PanelTextLength, at - 2, g_LinkKey,
                   LINK_KEY_SIZE);
    for (char* c = g_LinkKey; *c != 0; c++)
        *c = UpperAscii(*c);
}

static bool StartsWithNoCase(const char* s, const char* prefix)
{
    for (; *prefix != 0; s++, prefix++)
        if (UpperAscii(*s) != UpperAscii(*prefix))
            return false;
    return true;
}

int OpenWebLink(int link)
{
    if (!LinkValid(link))
        return 0;
    const TextLink& l = g_TextLinks[link];
    char text[WEB_ADDRESS_MAX + 1];
    int n = 0;
    for (int i = l.textStart; i <= l.textEnd && i < g_PanelTextLength && n < WEB_ADDRESS_MAX; i++) {
        text[n++] = g_PanelText[i];
        if (g_PanelText[i] == '~' && i + 1 <= l.textEnd && g_PanelText[i + 1] == '~')
            i++;
    }
    text[n] = 0;
    if (n > 0 && text[n - 1] == ' ')
        text[--n] = 0;
    // A link that already names its scheme keeps it; everything else is a web site.
    char address[WEB_ADDRESS_MAX + 1];
    if (StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://"))
        std::snprintf(address, sizeof address, "%s", text);
    else
        std::snprintf(address, sizeof address, "http://%.*s", WEB_ADDRESS_MAX - 7, text);
    // Blanks and control characters never reach the browser: such a link opens nothing.
    const char* host = std::strstr(address, "//") + 2;
    if (*host == 0 || *host == '/')
        return 0;
    for (const char* c = address; *c != 0; c++)
        if (static_cast<unsigned char>(*c) <= ' ' || *c == 0x7f || *c == '"' || *c == '\\')
            return 0;
    return plat::OpenWebAddress(address) ? 1 : 0;
}

// Replays the script to the board mark whose id is g_LinkKey. Returns 1 when it was found,
// 0 when not (in a match file after "Deal record not found."), -1 when nothing was run.
static int PlayToLinkKey()
{
    int found = -1;
    // The target is taken: the replay paints other pages, whose links the table will hold.
    g_LinkCount = -1;
    if (g_LinkKey[0] != 0 && g_CurrentPage >= 0) {
        // The replay to the first stop is silent, as every replay is: the first step's
        // clip, files, quit and book splash must not happen again. A board mark before that
        // stop (the first board, normally) is found there, and the play-on is not needed.
        g_StopAutoPlay = 0;
        g_MovieStep = 0;
        g_TargetStep = 0;
        int modeBefore = g_ReplayMode;
        g_ReplayMode = PhaseSilent(g_ReplayMode, 1);
        RunMoviePage(-g_CurrentPage);
        if (!PhaseIsSilent(modeBefore))
            g_ReplayMode = PhaseSilent(g_ReplayMode, 0);
        g_HotspotGlossaryIndex = -1;
        if (g_StopAutoPlay == 0)
            PlayMovieToEnd();
        else
            RealiseScriptResources();
        found = g_StopAutoPlay != 0 ? 1 : 0;
        if (g_MatchFileLoaded == 1) {
            g_DealRecordMissing = found ? 0 : 1;
            if (!found) {
                ViewInvalidateDealWnd(1);
                plat::AskUser(g_hDealWnd, "Deal record not found.", "Error", {plat::BoxStyle::OkOnly, plat::BoxStyle::Exclamation});
            }
        }
    }
    g_LinkKey[0] = 0;
    g_StopAutoPlay = 0;
    g_AutoPlay = AUTOPLAY_OFF;
    ViewInvalidateDealWnd(1);
    return found;
}

void FollowDealLink(int link)
{
    if (!LinkValid(link))
        return;
    TakeLinkKey(link);
    PlayToLinkKey();
}

int PlayToBoardMark(const char* id)
{
    int n = 0;
    for (; id[n] != 0 && n < LINK_KEY_SIZE - 1; n++)
        g_LinkKey[n] = UpperAscii(id[n]);
    g_LinkKey[n] = 0;
    return PlayToLinkKey();
}

int FollowMovieLink(int link)
{
    if (!LinkValid(link))
        return 0;
    TakeLinkKey(link);
    g_LinkCount = -1;   // the target is taken; the movie opened brings its own links
    std::snprintf(g_SavedMovieLink, sizeof g_SavedMovieLink, "%s", g_LinkKey);
    g_LinkKey[0] = 0;
    ClearHotspot();
    if (OpenLinkedMovie(1) != 1)
        return 0;
    g_OpenedByMovieLink = 1;
    return 1;
}

void FollowLink(int kind, int link)
{
    if (kind == 'G')
        FollowDealLink(link);
    else if (kind == 'F')
        FollowMovieLink(link);
    else
        OpenWebLink(link);
}

// ---- glossary tips ----

int LookUpGlossaryWord(int link)
{
    if (!LinkValid(link))
        return -1;
    const TextLink& l = g_TextLinks[link];
    char word[GLOSSARY_TERM_SIZE];
    int n = 0;
    for (int i = l.textStart; i <= l.textEnd && i < g_PanelTextLength && n < GLOSSARY_TERM_SIZE - 1; i++)
        word[n++] = static_cast<char>(plat::UpperInCodePage(static_cast<unsigned char>(g_PanelText[i]), plat::CurrentCodePage()));
    word[n] = 0;
    for (int t = 0; t <= g_GlossaryLastTerm && t < GLOSSARY_TERMS; t++)
        if (std::strcmp(g_GlossaryTerm[t], word) == 0)
            return g_GlossaryTermDef[t];
    return -1;
}

void ResetLinkState()
{
    std::memset(g_SavedMovieLink, 0, sizeof g_SavedMovieLink);
    std::memset(g_LinkKey, 0, sizeof g_LinkKey);
    for (TextLink& e : g_TextLinks)
        e = TextLink{};
    g_LinkCount = -1;
    g_HotLink = -1;
    g_PressedLink = -1;
    g_HotspotGlossaryIndex = -1;
    g_DealRecordMissing = 0;
}
