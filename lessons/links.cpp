// Links and hot-spot tips.
#include "lessons/links.h"

#include "lessons/lessons_state.h"
#include "lessons/lin_format.h"
#include "lessons/navigation.h"
#include "lessons/page_runner.h"
#include "lessons/team_match.h"
#include "model/document_opener.h"
#include "model/model_state.h"
#include "shell/shell_state.h"
#include "window/deal_window.h"
#include "window/window_state.h"

#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/common_dialogs.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/shell.h"
#include "platform/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

// The web address of a link: "http://" and its text, at most this long.
constexpr int WEB_ADDRESS_MAX = 490;
// The picture slot of the open book's chapter picture.
constexpr int SLOT_CHAPTER_PICTURE = 10001;

void ClearHotspot()
{
    if (g_HotspotGlossaryIndex < 0)
        return;
    g_HotspotGlossaryIndex = -1;
    g_HotLink = -1;
    // The links are known again once the text panel is painted.
    g_LinkCount = -1;
    plat::ReleaseCapture();
    InvalidateDealWnd(1);
}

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
    // A sound named as a link is not played.
    if (EndsWithNoCase(name, ".WAV"))
        return 0;
    char path[DOC_PATH_SIZE];
    ResolveLinkPath(name, path, sizeof path);
    if (!plat::Resolve(path, plat::Intent::Read))
        return 0;
    return plat::OpenWithDesktop(path) ? 1 : 0;
}

// ---- following links ----

char g_LinkKey[LINK_KEY_SIZE] = {};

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
    int n = 0;
    for (int i = at + 1; i < g_PanelTextLength && g_PanelText[i] != ',' && g_PanelText[i] != 0 && n < LINK_KEY_SIZE - 1; i++)
        g_LinkKey[n++] = LinUpper(g_PanelText[i]);
    g_LinkKey[n] = 0;
}

static bool StartsWithNoCase(const char* s, const char* prefix)
{
    for (; *prefix != 0; s++, prefix++)
        if (LinUpper(*s) != LinUpper(*prefix))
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

void FollowDealLink(int link)
{
    if (!LinkValid(link))
        return;
    TakeLinkKey(link);
    if (g_LinkKey[0] != 0 && g_CurrentPage >= 0) {
        g_MovieStep = 0;
        g_TargetStep = 0;
        RunMoviePage(-g_CurrentPage);
        g_HotspotGlossaryIndex = -1;
        PlayMovieToEnd();
        bool found = g_StopAutoPlay != 0;
        if (g_MatchFileLoaded == 1) {
            g_DealRecordMissing = found ? 0 : 1;
            if (!found) {
                InvalidateDealWnd(1);
                plat::AskUser(g_hDealWnd, "Deal record not found.", "Error", {plat::BoxStyle::OkOnly, plat::BoxStyle::Exclamation});
            }
        }
    }
    g_LinkKey[0] = 0;
    g_StopAutoPlay = 0;
    g_AutoPlay = AUTOPLAY_OFF;
    InvalidateDealWnd(1);
}

int FollowMovieLink(int link)
{
    if (!LinkValid(link))
        return 0;
    TakeLinkKey(link);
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

static const char* TopicTip()
{
    switch (g_Language) {
    case LANG_DANISH: return "Klik for at g\xe5 til dette emne";
    case LANG_DUTCH: return "Klik naar dit onderwerp";
    case LANG_GERMAN: return "Klicken, um zum Thema zu kommen";
    case LANG_ITALIAN: return "Cliccare per andare a questo argomento";
    case LANG_SWEDISH: return "Klicka f\xf6r komma till detta avsnitt";
    default: return "Click to go to this topic";
    }
}

static const char* WebTip()
{
    switch (g_Language) {
    case LANG_DANISH: return "Klik for at g\xe5 til web-adressen (du skal v\xe6re koblet op til internettet)";
    case LANG_GERMAN: return "Klicken Sie, um die Internet-Adresse mit Ihrem Default-Browser zu besuchen.";
    case LANG_DUTCH: return "Klik naar deze website via uw standaard browser";
    case LANG_SWEDISH: return "Klicka f\xf6r att bes\xf6ka den h\xe4r hemsidan med din webl\xe4sare";
    case LANG_ITALIAN: return "Cliccare per connetteresi a questo sito";
    default: return "Click to visit this web site with your default browser";
    }
}

plat::Rect PlaceHotspotTip(plat::Rect link, int windowWidth, plat::Size box)
{
    plat::Rect r;
    r.bottom = link.top - 4;
    r.top = r.bottom - box.height;
    if (r.top < 0) {
        r.top = link.bottom + 4;
        r.bottom = r.top + box.height;
    }
    if (link.left < windowWidth / 2) {
        r.left = std::min(link.right, windowWidth - 5 - box.width);
        r.right = r.left + box.width;
    } else {
        r.right = std::max(link.left, box.width + 5);
        r.left = r.right - box.width;
    }
    return r;
}

void DrawHotspotTip(plat::Dc dc)
{
    int index = g_HotspotGlossaryIndex;
    if (index < 0 || !LinkValid(g_HotLink))
        return;
    bool web = index == TIP_WEB_LINK;
    std::string_view text;
    if (index == TIP_MOVIE_LINK || index == TIP_TOPIC_LINK)
        text = TopicTip();
    else if (web)
        text = WebTip();
    else if (index <= g_GlossaryLastDef && index < GLOSSARY_TERMS) {
        int first = g_GlossaryDefFirst[index], last = g_GlossaryDefLast[index];
        if (first < 0 || last < first || last >= GLOSSARY_TEXT_SIZE)
            return;
        text = std::string_view(g_GlossaryText + first, static_cast<std::size_t>(last - first + 1));
    } else
        return;
    int windowWidth = plat::ClientRect(g_hDealWnd).right;
    int maxWidth = windowWidth * 9 / 10;
    if (web)
        maxWidth = maxWidth * 3 / 4;
    plat::Font oldFont = plat::Use(dc, g_TextFont);
    plat::Size box;
    int width = plat::TextSize(dc, text).width;
    if (width >= maxWidth - 10) {
        plat::Rect measure{0, 0, maxWidth - 10, 0};
        plat::TextInBox(dc, text, measure, plat::TEXT_WORD_BREAK | plat::TEXT_MEASURE | plat::TEXT_NO_PREFIX);
        box = {maxWidth, measure.bottom + 3};
    } else
        box = {width + 10, g_TextLineHeight - 3};
    const TextLink& l = g_TextLinks[g_HotLink];
    plat::Rect r = PlaceHotspotTip({l.left, l.top, l.right, l.bottom}, windowWidth, box);
    const PictureSlotRecord* chapter = g_BookOpen == 1 ? PictureOfSlot(SLOT_CHAPTER_PICTURE) : nullptr;
    bool bookLook = chapter != nullptr && chapter->bitmap.id != 0;
    plat::Brush fill = plat::NewBrush(bookLook ? plat::Rgb(53, 72, 139) : plat::Rgb(0, 0, 255));
    plat::Pen pen = plat::NewPen(1, bookLook ? plat::Rgb(53, 72, 139) : plat::Rgb(0, 0, 255));
    plat::Brush oldBrush = plat::Use(dc, fill);
    plat::Pen oldPen = plat::Use(dc, pen);
    if (bookLook)
        plat::DrawRect(dc, r);
    else
        plat::DrawRoundRect(dc, r, 8, 8);
    plat::SetBackMode(dc, plat::BackMode::Transparent);
    plat::Colour oldColour = plat::SetTextColour(dc, bookLook ? plat::Rgb(255, 255, 255) : plat::Rgb(191, 191, 191));
    plat::Rect inside{r.left + 5, r.top, r.right - 5, r.bottom};
    plat::TextInBox(dc, text, inside, plat::TEXT_WORD_BREAK | plat::TEXT_NO_PREFIX);
    plat::SetTextColour(dc, oldColour);
    plat::Use(dc, oldPen);
    plat::Use(dc, oldBrush);
    plat::Use(dc, oldFont);
    plat::Delete(pen);
    plat::Delete(fill);
}
