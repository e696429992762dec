#include "lessons/lessons_state.h"
#include "model/model_state.h"
#pragma once
// The deal window's global state: the window, its screen, fonts, decks, hover and pressed
// indexes and the texts it shows. Each section names the file that owns it and when it is
// reset.

#include "platform/font.h"
#include "platform/types.h"

// ---- window/deal_window.cpp: the window, its screen, its layout values, its drawing
// objects and its timers (once per run; the window handle and the drawing objects are
// cleared when the window is destroyed, the layout values recomputed by CreateDealWnd) ----


// Outer size of the window: 800 wide, caption + 525 + toolbar high. The layer's virtual
// frame makes the client 794 x (519 + toolbar), the table area the layouts are built for.
extern int g_DealWndWidth;           // 800
extern int g_DealWndHeight;          // 525
extern int g_ToolbarHeight;          // 28, then the toolbar control's own height
// The client rectangle as last read by CreateDealWnd; before any window the design size
// 794 x 547, so the layouts work headless.
extern plat::Rect g_ClientRect;
// Layout values, recomputed by every CreateDealWnd.
extern int g_AuctionBoxX;            // left edge of the right-hand column of boxes (548 at 794)
extern int g_TextPanelTop;           // top edge of the text panel band (406 at 519)
extern plat::Rect g_TrickSquare;     // by LayoutTrickSquare; right = left + side, bottom = top + side

// The blink of the end-of-trick pause and of the verdict. Writers besides the owner: the
// play engine and the end of play (start it at 1), the card animation (StopTrickBlink).
extern int g_BlinkCount;             // ticks of TIMER_BLINK; 0 idle, negative only inside StopTrickBlink
extern int g_BlinkPhase;             // 1 or -1: where the running lights round the message box start
extern int g_TrickReviewStep;        // cards of the reviewed earlier trick shown, 1..4 (mouse input starts it)
extern int g_NoAuction;              // 1 when the loaded problem has no recorded auction
// Paint suppression shared with RedrawTable. Writers: the options dialog and the deal
// restart (g_SuppressPaint), playback navigation while a movie is played to its end.
extern int g_SuppressPaint;
extern int g_PlayingToEnd;

// Drawing objects made with the window and deleted with it.
constexpr int VUL_VARIANTS = 6;      // "", "DU", "JP", "SW", "GE", "IT"
extern plat::Bitmap g_DangerPicture[VUL_VARIANTS];
extern plat::Bitmap g_SafePicture[VUL_VARIANTS];
extern plat::Bitmap g_ToolbarPicture;  // resource "TOOLBAR"
extern plat::Brush g_RedBrush;         // RGB(255,64,64)
extern plat::Brush g_BlueBrush;        // RGB(48,48,207)
extern plat::Brush g_GreenBrush;       // RGB(64,255,64)
extern plat::Brush g_SteelBrush;       // RGB(51,153,204)
extern plat::Brush g_LightGreyBrush;   // RGB(224,224,224)
extern plat::Pen g_BlackPen2;          // 2 px black
extern plat::Pen g_GreyPen;            // 1 px RGB(191,191,191)

// ---- window/table_layout.cpp: the auction box (recomputed by LayoutAuctionBox before every
// table view; g_AuctionFirstRound is reset to 1 per deal and scrolled by mouse input) ----
extern plat::Rect g_AuctionBoxRect;  // left, top, right, bottom (bottom = top + height - 1)
extern int g_AuctionRowHeight;       // 28 in the centre layout, 20 at the side
extern int g_AuctionColWidth;        // (right - left) / 4
extern int g_AuctionVisibleRows;     // rows of calls the box shows
extern int g_AuctionRowEnd;          // display row of the last call + 1
extern int g_AuctionFirstRound;      // first display row shown, 1 at the start
extern int g_AuctionHeaderHeight;    // the header row: 22 at the top of the window, else a row

// ---- window/card_decks.cpp: the two decks and their palette (dropped with the window's
// creation and on every change of interface language; each deck read when first drawn, each
// look built when first drawn) ----
constexpr int DECK_WINDOWS = 0;      // "WDECK", which also holds the backs
constexpr int DECK_FANCY = 1;        // "DECK2", the default
constexpr int DECK_LOOKS = 3;        // CARD_NORMAL, CARD_HIGHLIGHTED, CARD_DIMMED
struct CardDeck {
    int read = 0;                    // 1 once the sheet was read (source null: there is none)
    plat::Bitmap source;             // the sheet as read, 8-bit or colour
    plat::Bitmap look[DECK_LOOKS];   // colour copies, key colour blackened; null until drawn
    // White where the key colour is: one in slot 0 for every look, unless the sheet's colour
    // table turns the faces' white into the key colour or back (each look its own then).
    int ownMasks = 0;
    plat::Bitmap mask[DECK_LOOKS];
    plat::Dc lookDc[DECK_LOOKS];     // each look and mask selected into its own Dc
    plat::Dc maskDc[DECK_LOOKS];
    // The key colour lies only in the corners of the cards, within this many columns and rows
    // of each corner; -1 when it lies elsewhere too (or the sheet has no colour table).
    int cornerWidth = -1, cornerHeight = -1;
};
extern CardDeck g_CardDecks[2];
extern plat::Palette g_DeckPalette;  // from the colour table of the built-in "DECK2"; null until
                                     // the fancy deck is read
extern int g_CardWidth;              // 71
extern int g_CardHeight;             // 96

// ---- window/card_animation.cpp: the card in flight (set and cleared around each move) ----
constexpr int MOVE_NONE = -1;
constexpr int MOVE_PLAY = 2;               // a card from its hand to the trick
constexpr int MOVE_GATHER = 3;             // the finished trick to the pile, upright back
constexpr int MOVE_GATHER_SIDEWAYS = 4;    // the same as a sideways back
constexpr int MOVE_TAKE_BACK = 5;          // a card from the trick back to its hand
constexpr int MOVE_UNGATHER = 6;           // a trick back from the pile, upright
constexpr int MOVE_UNGATHER_SIDEWAYS = 8;  // the same, sideways
extern int g_HighlightSuit;          // the card being moved (0 none); the painters leave it out of its hand
extern int g_HighlightRank;
extern int g_MovingCardX;            // top-left of the moving card
extern int g_MovingCardY;
extern int g_CardMoveKind;           // MOVE_*, MOVE_NONE when no move runs
extern int g_CardMoveRunning;        // 1 while a move runs
extern int g_CardMoveToTrick;        // 1 while a MOVE_PLAY runs

// ---- window/mouse_input.cpp: hover and pressed indexes of every clickable element (-1
// none; written by the mouse handlers, read by the painters; a hover lives to the next move,
// a press from the button-down to its release) ----
extern int g_ButtonHeld;             // 1 from a press on an arrow, the table or the contents to its release
extern int g_ClickPending;           // 1 from every real press to its release
extern int g_CardPressState;         // 1 the press landed on the selected card; 2 and up a double click
extern int g_NoCardPressed;          // 1 after a press on the table that missed the selected card
extern int g_SeatToggled;            // 1 when the press showed or hid a hand
extern int g_ReviewTrick;            // the earlier trick under the pointer, 0 = trick 1; -1 none
// The contents screen: the page arrows (0 previous, 1 next; rectangles written by the
// contents painter) and the entries.
extern plat::Rect g_ListArrowRects[2];
extern int g_HoverListArrow;
extern int g_PressedListArrow;
extern int g_HoverListEntry;
extern int g_PressedListEntry;


// ---- window/contents_painter.cpp: the book contents screen (g_Repaginate set by
// ShowBookContents and cleared by the paint that measures the pages; the list font made
// when a bk tag reads its layout block and deleted with the next book's) ----
extern plat::Font g_BookListFont;    // null unless the book has its own contents layout

// ---- window/bidding_box.cpp: the bidding box and the entered call (the box is offered by
// ShowBiddingBox and withdrawn with the deal window's messages; hover and press live from a
// press or a move to the next release; the rectangles are rewritten by every drawing) ----
extern int g_BiddingBoxShown;        // 1 while the box is offered for the current question
// The entered call g_UserCallLevel / g_UserCallStrain is the quiz's (lessons/lessons_state.h).
extern int g_BidBoxHover;            // BIDBOX_* under the pointer, 0 none
extern int g_BidBoxPressed;          // BIDBOX_* pressed with the left button, 0 none
extern int g_BidButtonWidth;         // a level or strain button, set by ShowBiddingBox
extern int g_BidButtonHeight;
// The buttons as last drawn; an empty rectangle for a button not offered.
struct BiddingBoxLayout {
    plat::Rect pass;
    plat::Rect doubling;             // double or redouble
    plat::Rect level[8];             // [1..7]
    plat::Rect strain[5];            // [0 notrump .. 4 clubs]
    plat::Rect strainRow;
};
extern BiddingBoxLayout g_BiddingBoxRects;

// ---- window/hands.cpp: the hands on the table (the rectangles rewritten by every table
// view; the suit order kept between paints and cleared per deal by ClearHandSuitOrder) ----
// [suit 1..4][rank 2..14]: the visible part of each card drawn (a rank letter in a diagram),
// also of the card in flight, which is not drawn; empty for a card not shown.
extern plat::Rect g_CardRects[5][15];
// [suit 1..4][rank 2..14]: where each card was last drawn in its hand, kept across paints
// (a played card glides to the trick from there); cleared per deal with the suit order.
extern plat::Rect g_CardPlaces[5][15];
extern plat::Rect g_SeatAreaRects[5];    // [position 1..4] the name plate (a diagram's name row)
extern plat::Rect g_PlateRects[5];       // [position 1..4] the same, read by balloons and narration
extern int g_HandSuitOrder[5][5];        // [seat][slot 1..4] the suit shown in the slot, 0 not chosen
extern int g_SuitColourStart[5];         // [seat] start colour of the last ordering: 0 red, 1 black
extern int g_SuitCountSeen[5];           // [seat] non-empty suits at the last ordering
// The dummy's columns, as last drawn.
extern int g_DummyColumnsLeft;           // x of the first column
extern int g_DummyColumnX[5];            // [suit] x of its column, 0 none
extern int g_DummyColumnBottom[5];       // [suit] bottom of its last card
extern int g_DummyBottom;                // the lowest of them
extern int g_DummyRight;                 // right edge of the last column
// The press on a card. Writers: the mouse input (a press selects, the release ends it).
extern int g_CardHeldDown;               // 1 from a press that selected a card to the release
extern int g_PointerOnSelCard;           // 1 while the pointer is over that card

// ---- window/auction_display.cpp: the auction box's arrows and hover (the arrows rewritten
// by every table view; hover and press written by the mouse input, which owns their moments) ----
extern plat::Rect g_AuctionArrowRects[2];    // [0 up, 1 down]
extern int g_AuctionArrowShown[4];           // [0 up, 1 down]; 2 and 3 are never set
// Writers: the mouse input. The explained call under the pointer as display row * 20 +
// display column, -1 none; the arrow under the pointer and the one pressed, 0 up, 1 down, -1 none.
extern int g_HoverCall;
extern int g_HoverAuctionArrow;
extern int g_PressedAuctionArrow;

// ---- window/table_painter.cpp: the off-screen picture and the table view's own hit
// rectangles (the picture lives from the first paint to the window's end; the rectangles
// are rewritten by every table view) ----
extern int g_PaintFailed;            // 1 once the picture could not be made; stays for the run
// 1 while the card animation redraws the table: the picture is brought up to date but not
// copied to the window. Writer: the card animation.
extern int g_HoldBlit;
extern plat::Rect g_EarlierTrickRects[13];   // [trick - 1] the visible strip of a quitted trick
extern plat::Rect g_ScoreBoxRect;            // empty while no score box is shown


// ---- window/fonts.cpp: every font of the program (the text fonts from start-up to shutdown,
// the table fonts with the deal window; all rebuilt in place by the font commands and on a
// change of interface language, never while painting) ----
extern plat::FontSpec g_LogFont;     // the one template every factory fills
// Four one-character strings in the Symbol face: spades, hearts, diamonds, clubs by suit.
extern char g_SuitGlyph[5][2];
extern int g_TextLineHeight;         // 22: the text panel's line height
extern plat::Font g_TextFont;
extern plat::Font g_TextFontUnderline;
extern plat::Font g_TextFontItalic;
extern plat::Font g_TextFontBold;
extern plat::Font g_ButtonFont;
extern plat::Font g_AboutFont;
extern plat::Font g_TitleFont;
extern plat::Font g_SuitSymbolFont;
extern plat::Font g_SuitTextFont;             // suits inside the words of the text
extern plat::Font g_DealFont26;
extern plat::Font g_DealFont36;
extern plat::Font g_DealFont28;              // diagram letters in the compact layout
extern plat::Font g_DealFont50;
extern plat::Font g_DealFont20;
extern plat::Font g_DealFont18Alt;
extern plat::Font g_DealFont18;
extern plat::Font g_DealFont14;
extern plat::Font g_SymbolFont16;
extern plat::Font g_SymbolFont24;
extern plat::Font g_SymbolFont31;
extern plat::Font g_SymbolFont46;
extern plat::Font g_SymbolFont69;

// ---- window/quiz_panel.cpp: where the quiz panel's items lie (rewritten by every paint of
// the panel; read by the quiz's mouse and key handlers in window/quiz_input.cpp) ----
constexpr int QUIZ_ITEMS_MAX = 13;   // a card list's cards; choices and numbers use fewer
struct QuizHotRects {
    plat::Rect item[QUIZ_ITEMS_MAX]; // choices, yes and no, numbers, cards or hands, by item
    int last = -1;                   // the last item offered; -1 none
    plat::Rect tellMe;               // empty while "Tell me" is not offered
};
extern QuizHotRects g_QuizHotRects;
extern char g_QuizChoiceKeys[QUIZ_ITEMS_MAX];   // per item the letter after "&", 0 none
