#pragma once
// The declarer-play problem file: its records (solution tree nodes, defender rules,
// paragraph records of the commentary), the byte offsets every reader and writer of the
// format shares, and the readers that load a file into the model's globals. Every value
// taken from a file is checked before it is used; a damaged file is refused whole.

#include <cstddef>
#include <string>
#include <vector>

// Every byte of a problem file (and the flag and digit fields of a book file) is stored
// as its value plus this offset. 1 keeps -1 storable (the leaf mark, "no rules", "no
// condition") and every 8-bit text character but 255.
constexpr int PROBLEM_BYTE_OFFSET = 1;
// The two argument bytes of commentary tag 20 (seat, suit) carry their own offset; 48
// writes them as the digits '1'..'6'.
constexpr int HIGHLIGHT_BYTE_OFFSET = 48;
// The raw byte (no offset) that ends the solution tree.
constexpr int TREE_END_BYTE = 222;

// The solution tree.
constexpr int TREE_MAX_CHILDREN = 6;
constexpr int TREE_MAX_DEPTH = 52;     // a depth is the card number of the play
constexpr int NODE_CARDS = 13;         // West's cards at a node
constexpr int MARK_LIST_SIZE = 14;     // entry 0 unused, 1..13 the cards

// Node kinds (word 6).
constexpr int NODE_LINE = 0;           // a card of the stored line
constexpr int NODE_LINE_END = 1;       // the stored line ends at this card
constexpr int NODE_RULES = 2;          // rule play from here on

struct PlayTreeNode {
    int rank = 0;                      // 0 = not fixed
    int suit = 0;                      // 0 = not fixed
    int lastChild = -1;                // index of the last child; -1 = leaf
    int seat = 0;                      // the seat that plays the card
    int childIndex = 0;                // this node's slot among its parent's children
    int depth = 0;                     // card number 1..52; the root is 1
    int kind = NODE_LINE;
    int westCards[NODE_CARDS] = {};    // West's 13 CardCodes at this point, played ones included
    // Side lists of a kind-2 node (not the root): West's and East's, CardCodes with entry 0
    // unused; a value above 100 marks a card that the defenders may exchange.
    int westMarks[MARK_LIST_SIZE] = {};
    int eastMarks[MARK_LIST_SIZE] = {};
    PlayTreeNode* parent = nullptr;
    PlayTreeNode* children[TREE_MAX_CHILDREN] = {};
    int fromFile = 0;                  // 1 = read from the problem file; the play never changes it
};

// Defender rules: a conjunction of conditions, the card to play and a placement list.
constexpr int MAX_RULES = 30;          // indices 0..29
constexpr int RULE_CONDITION_WORDS = 35;   // words 1..35
constexpr int RULE_PLACEMENT_SIZE = 13;    // words 37..49
constexpr int PLACEMENT_END = 200;
constexpr int RULE_FOLLOW_LOW = 1;     // card word: follow suit low
constexpr int RULE_RANK_LOWEST = 0;    // card rank: the lowest card of the suit
constexpr int RULE_RANK_HIGHEST = 15;  // card rank: the highest card of the suit

// Who a condition names.
constexpr int WHO_SOUTH = 201;
constexpr int WHO_WEST = 202;
constexpr int WHO_NORTH = 203;
constexpr int WHO_EAST = 204;
constexpr int WHO_EAST_WEST = 205;
constexpr int WHO_NORTH_SOUTH = 206;

// Condition codes and the words each takes (who and code included).
constexpr int COND_TO_LEAD = 1;        // 2 words
constexpr int COND_HAS = 2;            // 4: suit, rank
constexpr int COND_LENGTH = 3;         // 5: suit, comparison 1 fewer 2 exactly 3 more, number
constexpr int COND_TO_PLAY = 4;        // 2
constexpr int COND_HASNT = 5;          // 4: suit, rank
constexpr int COND_LED = 6;            // 3: suit
constexpr int COND_CANNOT_FOLLOW = 7;  // 2
constexpr int COND_PLAYED = 8;         // 4: suit, rank
constexpr int COND_RANDOM = 9;         // 3: n (holds when a draw 1..10 is at most n)
constexpr int COND_IS_WINNING = 10;    // 2
// Words of a condition with this code, who and code included; other codes take 2.
int ConditionWords(int code);

struct DefenderRule {
    int lastCondition = -1;            // word 0: index of the last condition; -1 = always holds
    int conditions[RULE_CONDITION_WORDS] = {};   // words 1..35, one condition after the other
    int card = 0;                      // word 36: CardCode (+100 East mark), 0 none, 1 follow low
    int placement[RULE_PLACEMENT_SIZE] = {};     // words 37..49: CardCodes West must hold, ended by 200
};

// Paragraph records of a document's commentary.
constexpr int PARAGRAPH_FIRST_LIST = 100;
constexpr int PARAGRAPH_SECOND_LIST = 70;
constexpr int MAX_PARAGRAPHS = 10000;  // a commentary past this many records beeps once
struct ParagraphRecord {
    int textOffset = -1;               // index in g_TextBuf where the text begins; -1 until known
    signed char owners[5][15] = {};    // [suit 1..4][rank 2..14]: seat, negated once played
    int display[5] = {};               // per seat 1..4: 1 face down, 2 and 4 further states, else face up
    int suitHighlight[5][5] = {};      // [seat][suit] 1 = highlighted
    signed char cardMark[5][15] = {};  // [suit][rank] 1 = marked
    int viewFlags[3] = {};             // 1 in the first record of a plain-text document
    int spareWord = 0;
    int hasHands = 0;                  // 1 when the paragraph carries its own deal
    int firstCount = 0;                // cards marked played (tag 18), or a text's calls to replay
    unsigned char firstList[PARAGRAPH_FIRST_LIST] = {};
    int secondCount = 0;               // cards given back (tag 19)
    unsigned char secondList[PARAGRAPH_SECOND_LIST] = {};
};

// Commentary control values (decoded bytes).
constexpr int TEXT_TAG_WEST_HAND = 1;
constexpr int TEXT_TAG_FOUR_HANDS = 13;
constexpr int TEXT_TAG_PARAGRAPH = 16;
constexpr int TEXT_TAG_PLAYED = 18;
constexpr int TEXT_TAG_GIVEN_BACK = 19;
constexpr int TEXT_TAG_HIGHLIGHT = 20;
constexpr int TEXT_GLYPH_HEARTS = 3;   // 3 hearts, 4 diamonds, 5 clubs, 6 spades
constexpr int TEXT_GLYPH_SPADES = 6;
constexpr int TEXT_NO_CARD_A = 127;    // tag 13: a seat's unused card bytes
constexpr int TEXT_NO_CARD_B = 200;

// The problem reader. It reads the bytes given to SetProblemInput (the opener reads the
// file whole first) and builds the problem apart from the current document; each function
// returns -1 when the file is damaged or ends early, and the whole file is then refused.
void SetProblemInput(const unsigned char* data, std::size_t size);
// One node, hung into the tree under construction: 0 when read, 222 at the end byte.
int ReadPlayNode();
// Applies a commentary tag to the newest record (first initialising it when newRecord is
// 1) and reads the tag's own bytes. Tags above 100 are card marks (glyph * 100 + char).
int ReadParagraphTag(int tag, int newRecord);
// The 40 auction bytes into the grid and the recorded calls.
int ReadAuctionSection();
// Reads a whole problem file (code, contract, deal, tree, rules, commentary, auction) from
// the input; 1 when it is sound, -1 when it is refused (code bytes 2 to 4 decoding to '$',
// '&' or '='), damaged or truncated. Nothing of the current document changes.
int ReadProblemBody();
// SetProblemInput, ReadProblemBody and, on a refusal, DiscardStagedProblem.
int ReadProblemBytes(const unsigned char* data, std::size_t size);
// Makes the problem read last the current one: contract, deal and suit lengths, tree,
// rules, paragraph records, text (g_TextBuf) and auction. The caller has cleared the
// previous document first (the opener's forgetting steps).
void InstallProblem();
void DiscardStagedProblem();

// Frees a node and its subtree (pruneDepth -1), or in prune mode keeps every node read
// from the file and every node down to pruneDepth, freeing the deeper nodes the play added.
void FreePlayTree(PlayTreeNode* node, int pruneDepth = -1);
// g_NodeSuitLed = the suit led to the node's trick (0 when the node leads or play is over).
void SelectPlayNode(const PlayTreeNode* node);
// Makes the node's 13 West cards West's hand; only unplayed cards of West and East move.
void ApplyNodeHands(const PlayTreeNode* node);
// g_SuitHoldings from g_CardOwner: per seat and suit the count, the held ranks from the
// ace down, then 255.
void BuildSuitHoldings();
// Frees every paragraph record; g_LastParagraph -1.
void FreeParagraphs();
// Appends a record initialised from the one before it (the first from g_CardOwner);
// returns its index, or -1 (one beep per document) when the table is full.
int NewParagraphRecord(int plainText);

// The problem writer, shared by mkproblem and the tests: encodes a decoded problem into
// file bytes. Returns 1, or -1 with a message in error for a value the format cannot hold.
struct ProblemNodeSource {
    PlayTreeNode node;                 // words 0..6, the cards and the mark lists
    std::vector<ProblemNodeSource> children;
};
struct ProblemSource {
    std::string code = "A001";         // 4 characters
    int tricksNeeded = 7;
    int strain = 0;                    // 0 or 5 notrump, 1..4
    int owners[5][16] = {};            // [suit][rank 2..15]
    bool hasTree = false;
    ProblemNodeSource root;
    std::vector<DefenderRule> rules;
    std::string commentary;            // commentary as file bytes, built by the Append helpers
    int auction[6][5][2] = {};         // [round 1..5][column 1..4] level, strain (5 notrump)
};
int EncodeProblem(const ProblemSource& problem, std::string& bytes, std::string& error);
// Commentary pieces, appended as file bytes. Each returns 1, or -1 for a value the
// format cannot hold (a text byte decoding to 0 or a tag value, a card out of range).
int AppendCommentaryText(std::string& out, const std::string& text);
int AppendParagraphEnd(std::string& out);
int AppendWestHandTag(std::string& out, const int (&cards)[NODE_CARDS]);
int AppendFourHandsTag(std::string& out, const int (&cards)[5][8]);  // [seat 1..4] CardCodes, 0 none
int AppendCardListTag(std::string& out, int tag, const std::vector<int>& cards);  // tag 18 or 19
int AppendHighlightTag(std::string& out, int seat, int suit);                    // seat 1..6
int AppendCardMark(std::string& out, int suit, char rankLetter);
// This file's globals back to their values at program start (a fresh program).
void ResetProblemState();
