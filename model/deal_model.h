#pragma once
// Codes of seats, suits, ranks, cards and calls, and the small helpers every part of the
// program uses on the one global deal (next seat, partner, cards in hand, declarer from the
// auction, clearing of auction and deal).

// Seats, clockwise; the next after East is South. North-South sum to 4, East-West to 6.
constexpr int SEAT_NONE = 0;
constexpr int SEAT_SOUTH = 1;
constexpr int SEAT_WEST = 2;
constexpr int SEAT_NORTH = 3;
constexpr int SEAT_EAST = 4;

// Suits in the order of " SHDC"; as a strain 0 is notrump. Problem files may write 5 for
// notrump, which the reader stores as 0.
constexpr int STRAIN_NT = 0;
constexpr int SUIT_SPADES = 1;
constexpr int SUIT_HEARTS = 2;
constexpr int SUIT_DIAMONDS = 3;
constexpr int SUIT_CLUBS = 4;
constexpr int STRAIN_NT_IN_FILE = 5;

// Ranks 2..14 (11 jack .. 14 ace); RANK_NONE = no rank selected.
constexpr int RANK_JACK = 11;
constexpr int RANK_QUEEN = 12;
constexpr int RANK_KING = 13;
constexpr int RANK_ACE = 14;
constexpr int RANK_NONE = 15;

// A CardCode is suit * 20 + rank (spade ace 34, club two 82); + 100 marks a card in the
// defenders' card lists and tree mark lists.
constexpr int CARD_MARK = 100;
constexpr int CardCode(int suit, int rank) { return suit * 20 + rank; }
constexpr int CardSuit(int code) { return code % 100 / 20; }
constexpr int CardRank(int code) { return code % 20; }
constexpr bool IsValidCard(int suit, int rank) { return suit >= 1 && suit <= 4 && rank >= 2 && rank <= 14; }

// A CallCode is level * 10 + strain for a bid (1NT is 10); with level 0 the three calls.
constexpr int CALL_NONE = 0;
constexpr int CALL_PASS = 1;
constexpr int CALL_DOUBLE = 2;
constexpr int CALL_REDOUBLE = 3;

// Doubling of the contract, the factor the trick score is multiplied by.
constexpr int UNDOUBLED = 0;
constexpr int DOUBLED = 2;
constexpr int REDOUBLED = 4;

// Document modes of g_DocMode.
constexpr int DOC_NONE = 0;
constexpr int DOC_PROBLEM = 1;
constexpr int DOC_MOVIE = 2;
constexpr int DOC_TEXT = 4;
constexpr int DOC_BOOK = 5;

// Hand visibility of g_HandVisibility.
constexpr int VIS_FACE_DOWN = 1;
constexpr int VIS_FACE_UP = -1;
constexpr int VIS_PARAGRAPH_2 = -2;
constexpr int VIS_PARAGRAPH_4 = -99;

// Letters of the ranks in files, indexed by rank; always English.
extern const char g_FileRankLetters[16];
// Letters of the suits in files, indexed by suit.
extern const char g_FileSuitLetters[6];

int NextSeat(int seat);            // seat + 1, and 1 after 4
int PartnerOf(int seat);           // 1<->3, 2<->4; -1 for a seat outside 1..4
int CardsInHand(int seat);         // sum of g_SuitLen[seat][1..4]; 0 for a bad seat
// The seat of the first bid in the strain by the bidder or the bidder's partner; 0 when none.
int FindDeclarerInAuction(int bidder, int strain);
int TrickOfCard(int n);            // (n - 1) / 4 + 1 for card number 1..52
int PlaceInTrick(int n);           // n mod 4, with 0 read as 4
constexpr int CardNumber(int trick, int pos) { return 4 * trick + pos - 4; }
void ClearAuctionAndDeal();
void ApplyParagraphDeal();

// Steps that do nothing in this program; they mark the places where the play and the
// deal change, for the window and the media to hang on.
void AfterCardChangeHook();
void BeforeCardChangeHook();
void SeatHintHook(int seat);
void SelectHandHook(int seat);
void SuitWindowsHook();
void PlayStepDoneHook();
void AfterTrickBlinkHook();
void AfterPlayResultHook();
void EngineStartupHook();
void PlayCardMediaHook(int id);
void MarkParagraphHook(int index, int on);

// The letters of the notation every format shares, in any letter case; 0 (a strain -1) for
// any other character.
char UpperAscii(char c);
int SeatOfLetter(char c);     // S W N E -> 1..4
int SuitOfLetter(char c);     // S H D C -> 1..4
int RankOfLetter(char c);     // 2..9 T J Q K A -> 2..14
int StrainOfLetter(char c);   // N S H D C -> 0..4, -1 for anything else
// The only reset of the deal section: no cards dealt, every hand face up, nothing
// highlighted.
void ResetDeal();
// The cards of the suit the seat still holds (played cards are not held).
int CountHeld(int seat, int suit);
// g_SuitLen counted again from g_CardOwner, for every seat and suit.
void RecountSuitLengths();
// The auction grid's columns run West, North, East, South: column 4 is South's.
int SeatOfColumn(int column);
int ColumnOfSeat(int seat);
