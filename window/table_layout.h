#pragma once
// The table view's geometry: the play phase, which seat sits at which side of the screen,
// the auction box, the cards of the trick and the origin and width of every hand. The
// painters, the mouse code, the animation and the narration all place things through these
// functions, so what is drawn and what is hit-tested always agree.

// Screen positions; a position is not a seat (the rotation maps between them).
constexpr int POS_BOTTOM = 1;
constexpr int POS_LEFT = 2;
constexpr int POS_TOP = 3;
constexpr int POS_RIGHT = 4;

// The height the text panel lays a full page out in (the 794 x 519 table area of the 800 x 600 layout).
constexpr int TABLE_AREA_HEIGHT = 518;
// Horizontal step between overlapping cards of a hand: 71 * 18 / 100 + 2.
constexpr int HAND_CARD_STEP = 14;
// Width of a full hand of 13 card pictures: 14 * 12 + 71.
constexpr int FULL_HAND_WIDTH = 239;
constexpr int NAME_PLATE_HEIGHT = 22;

// GetHandPos's what: the hand as it now is (0..2) or a full hand of 13 cards (3..5).
constexpr int HAND_X = 0;
constexpr int HAND_Y = 1;
constexpr int HAND_WIDTH = 2;
constexpr int FULL_HAND_X = 3;
constexpr int FULL_HAND_Y = 4;
constexpr int FULL_HAND_WIDTH_OF = 5;

// Play phases of GetPlayPhase.
constexpr int PHASE_AUCTION = -1;    // no finished auction with a contract yet
constexpr int PHASE_BEFORE_LEAD = 0; // auction over, no card led (also while a card is being played)
constexpr int PHASE_PLAY = 1;        // after the opening lead

int GetTableAreaHeight();            // always TABLE_AREA_HEIGHT
int GetPlayPhase();
int IsRedSuit(int suit);             // 1 for hearts and diamonds
// 1 when the hands use only the band above the text panel: the text panel is on outside a
// problem, or "Big deal" is off.
int IsCompactLayout();
// W and H of the layouts: the client width and the client height less the toolbar.
int TableWidth();
int TableHeight();

int SeatToScreenPos(int seat);       // -1 for a seat outside 1..4
int ScreenPosToSeat(int position);   // -1 for a position outside 1..4

// Where the auction box shows the call of grid cell (round, column): the display row and
// column after the rotation. Column 0 (an empty first cell) is allowed and gives the column
// before the first.
void AuctionDisplayCell(int round, int column, int& row, int& displayColumn);
void LayoutAuctionBox();             // recomputes g_AuctionBox* (table_layout section)

// The x (wantY 0) or y (wantY 1) of the top-left corner of the card that the seat at the
// position plays to the trick; always as with card pictures. 0 for a bad position.
int GetTrickCardPos(int position, int wantY);
// One coordinate of the hand at the position (what: HAND_X .. FULL_HAND_WIDTH_OF); 0 for a
// bad position or what.
int GetHandPos(int position, int what);
// This file's globals back to their values at program start (a fresh program).
void ResetTableLayoutState();
