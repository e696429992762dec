// The hot-spot tip: the glossary definition, the topic tip or the web tip drawn over the
// link under the pointer, in the table's picture.

#include "window/hotspot_tip.h"

#include "lessons/lessons_state.h"
#include "model/document_opener.h"
#include "model/model_state.h"
#include "window/window_state.h"

#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/window.h"

#include <algorithm>
#include <string_view>

// The picture slot of the open book's chapter picture.
constexpr int SLOT_CHAPTER_PICTURE = 10001;

static bool LinkValid(int link)
{
    // The bound on g_LinkCount is inclusive, so with a count of 3 link 3 still passes; the bound
    // on TEXT_LINK_MAX is exclusive.
    return link >= 0 && link <= g_LinkCount && link < TEXT_LINK_MAX;
}

// A language without a case of its own gets the English text. Accented letters are written as
// single bytes (\xe5 for å, \xf6 for ö), so the string holds one byte for each character.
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

// For a link at left 100, top 50, right 160, bottom 66 in a window 800 wide, a 200 x 20 box goes
// to top 26, bottom 46, left 160, right 360. With the link's top at 10 the box would start at -14,
// so it goes below the link instead.
plat::Rect PlaceHotspotTip(plat::Rect link, int windowWidth, plat::Size box)
{
    plat::Rect r;
    r.bottom = link.top - 4;
    r.top = r.bottom - box.height;
    if (r.top < 0) {
        r.top = link.bottom + 4;
        r.bottom = r.top + box.height;
    }
    // The link's left edge decides the side. Either way the box is pushed back to keep 5 pixels
    // free at the window edge it grows towards, even if it then covers part of the link's width.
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
    // The special values are tested before the glossary range, so none of them is looked up as a
    // term.
    if (index == TIP_MOVIE_LINK || index == TIP_TOPIC_LINK)
        text = TopicTip();
    else if (web)
        text = WebTip();
    else if (index <= g_GlossaryLastDef && index < GLOSSARY_TERMS) {
        // Both offsets are inclusive: 10 and 14 give 5 characters. A range that is empty or leaves
        // the text buffer draws no tip.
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
    // The font has to be in dc before the text is measured, or the box would be sized for another
    // one.
    plat::Font oldFont = plat::Use(dc, g_TextFont);
    plat::Size box;
    int width = plat::TextSize(dc, text).width;
    // The 10 pixels are the 5 of margin on each side of inside below. In a window 1000 wide
    // maxWidth is 900 (675 for the web tip): a text 889 wide stays on one line, one of 890 is
    // wrapped and its height measured.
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
    // The old pen and brush return to dc before the new ones are deleted, so dc is not left
    // holding a deleted object.
    plat::Use(dc, oldPen);
    plat::Use(dc, oldBrush);
    plat::Use(dc, oldFont);
    plat::Delete(pen);
    plat::Delete(fill);
}
