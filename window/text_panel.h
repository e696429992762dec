#pragma once
// The text panel of the deal window: lays the panel text out word by word with its markup
// (fonts, colours, margins, rows, tabs, pictures, framed blocks, links, centred lines,
// inline diagrams) and draws it into the off-screen picture, recording the rectangles of
// the links for the mouse. The layout is kept between paints and made again only when the
// text or anything it was made from changes; the text itself is never changed.

#include "model/text_markup.h"
#include "lessons/lessons_state.h"

#include "platform/types.h"

// A font slot of the script as the panel uses it: its font and its line height.
struct PanelFontSlot {
    plat::Font font;
    int height = 0;
    bool operator==(const PanelFontSlot&) const = default;
};
struct PanelColourSlot {
    plat::Colour colour;
    bool set = false;
    bool operator==(const PanelColourSlot&) const = default;
};
struct PanelPicture {
    plat::Bitmap bitmap;
    int width = 0, height = 0;
    bool operator==(const PanelPicture&) const = default;
};
struct TextPanelFonts {
    plat::Font text, underline, italic, bold;   // the text fonts
    plat::Font suitSymbol;                      // suit symbols in text and hand diagrams
    plat::Font title;                           // the title box of a full text page
    plat::Font deal26, deal18, symbol31;        // auction diagrams
    plat::Font suitInText;                      // suits inside words, at the text's size
    bool operator==(const TextPanelFonts&) const = default;
};

// Everything a painting of the panel reads besides the text, the deal and the settings:
// the panel's rectangle, the fonts and the script's markup states. GatherTextPanelInputs
// fills it from the program's globals; tests and tools may fill it themselves.
struct TextPanelInputs {
    plat::Rect panel;                 // left, top, right, bottom of the panel
    int textHeight = 20;              // h: the panel's line height 22 less 2
    int tableHeight = 519;            // the table area's height + 1, the base of "#" steps
    TextPanelFonts fonts;
    int fontChoice = -1;              // -1 Arial, 1 Times New Roman, 2 Verdana (drawn 2 lower)
    PanelFontSlot fontSlots[5];
    int currentFontSlot = -1;         // fd, -1 none
    PanelColourSlot colourSlots[10];
    int currentColourSlot = -1;       // cd, -1 none
    PanelPicture pictures[10];        // bs slots 0..9
    plat::Colour panelColour = plat::Rgb(255, 255, 255);
    int oldTextEnd = 0;               // words starting before this offset are grey (at)
    int hotLink = -1;                 // link under the pointer, -1 none
    int pressedLink = -1;             // link pressed, -1 none
    int glossaryTip = -1;             // a tip shows for the hot link when >= 0
    int movieStep = 0;                // g_MovieStep
    bool bookChapterPicture = false;  // a book is open and its chapter picture is loaded
    bool fullTextPage = false;
    bool quizActive = false;
    bool dealOnly = false;            // a bare deal is open
    bool problem = false;             // the document is a problem: no board picture
    int boxEdgeDepth = 0;             // 3d: shadow depth of boxes, 0 none
    bool flatStyle = false;           // nl
    bool auctionVulColours = false;   // fa
    // Inline diagrams.
    int diagramDealer = 0;            // sd: 0 none named
    bool showVulnerability = true;    // sv not hidden
    int suitColourSlot[5][5] = {};    // cc: [seat][suit] colour slot + 1, 0 none
    bool cardPictures = false;        // the user chose pictures of cards
    bool movieDocument = false;       // a LIN document is open
    int shownHand = 0;                // the seat whose hand is singled out, 0 none
    // Pictures of the page.
    PanelPicture boardPicture;        // bm
    int boardRow = 0, boardColumn = 0;    // hb, wb
    PanelPicture topPicture;          // the book's top picture, shown with tb
    bool showTopPicture = false;
    PanelPicture chapterPicture;      // the book's chapter picture
    // The title line drawn over the chapter picture (p1): the entry's title, its first
    // splitCount characters in fontA at (x, y), the rest in fontB at the second y.
    struct TitleLine {
        plat::Font fontA, fontB;
        plat::Colour colour;
        int x = 0, y = 0, yB = 0;
        int splitCount = 0;
        const char* title = nullptr;
        bool operator==(const TitleLine&) const = default;
    } titleLine;
    const char* pageName = nullptr;   // mn, for the title box of a full text page
    bool titlePage = false;
    plat::Colour titleBoxColour = plat::Rgb(0, 0, 128);   // the document's box colour
    plat::Bitmap toolbarPicture;      // the "TOOLBAR" strip, 40 x 16 per button
    // The x of the toolbar button of a command in the strip, -1 when it has none.
    int (*toolbarButtonX)(int command) = nullptr;
    bool operator==(const TextPanelInputs&) const = default;
};

// Fills the inputs from the deal window, the fonts, the settings and the script state.
void GatherTextPanelInputs(TextPanelInputs& in);

// Draws the panel into dc as the inputs say, and refills g_TextLinks and g_LinkCount. The
// layout of the last paint is used again when the text, the inputs it reads (all but the hot
// and pressed link, the tip, the old text's end and the pictures and title around the text)
// and the values its diagrams measure are the same.
void DrawTextPanel(plat::Dc dc, const TextPanelInputs& in);

// Forgets the kept layout and the measured word widths (a fresh program).
void ResetTextPanelState();

// The width of n bytes in font (selected into dc for it), as the panel measures words.
int PanelTextWidth(plat::Dc dc, plat::Font font, const char* s, int n);

// The table painter's call: mode is 100 and start 0 in this program; memoryDc receives all
// drawing, windowDc is not used.
void PaintTextPanel(int mode, plat::Dc memoryDc, plat::Dc windowDc, int start);

