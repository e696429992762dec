// The problem file reader and writer: one implementation of the format, used by the
// document opener, the authoring tools and the tests. The reader works on the file's bytes
// and builds the problem apart from the current document; only a file read whole and
// found sound is installed, so a damaged or truncated file changes nothing.

#include "model/problem_file.h"

#include "model/model_state.h"
#include "model/text_markup.h"

#include "platform/sound.h"

#include <cstring>
#include <new>

// Turns the bytes of a problem file into play state and back again. The reader takes code,
// contract, deal, tree, rules, commentary and auction in file order through one shared cursor,
// g_In, where a value is a byte less a fixed offset, and collects them in g_Stage. InstallProblem
// then moves the stage into the globals, so it must follow a successful ReadProblemBytes, once for
// each read. During play the tree and paragraph functions work on those globals. EncodeProblem and
// the Append functions write the same layout and share the checks on cards, marks and rules with
// the reader, so a format change has to be made on both sides.
PlayTreeNode* g_PlayTreeRoot;
DefenderRule g_Rules[MAX_RULES];
int g_LastRule = -1;
std::vector<ParagraphRecord> g_Paragraphs;
int g_LastParagraph = -1;
int g_CurParagraph;
int g_NodeSuitLed;
int g_SuitHoldings[5][5][16];

// The bytes being read and the problem under construction. Nothing here is a global of
// the document until InstallProblem.
namespace {
// The bytes are borrowed, not copied: the caller's buffer has to outlive the read. RawByte is what
// moves pos forward, and nothing steps back.
struct ProblemInput {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
};
struct StagedProblem {
    char code[4] = {};
    int tricksNeeded = 0;
    int strain = 0;
    // Indexed by suit 1..4 and rank 2..14; the lower indexes go unused. A value is the holding
    // seat 1..4, or 0 for a card outside the deal.
    int owners[5][15] = {};
    PlayTreeNode* root = nullptr;
    PlayTreeNode* last = nullptr;               // the node read last
    DefenderRule rules[MAX_RULES];
    int lastRule = -1;
    std::vector<ParagraphRecord> paragraphs;
    int plainText = 0;
    int tableFullBeeped = 0;
    ParagraphRecord overflow;                   // takes the tags of records that found no room
    bool useOverflow = false;
    signed char fourHandsSaved[5][15] = {};     // the owners tag 13 replaced
    int fourHandsSinceWest = 0;
    std::string text;                           // the stored text, without its terminator
    // Rounds 1..5 and columns 1..4; row 0 and column 0 stay empty.
    AuctionCell grid[6][5];
    int lastRound = 0;
    int dealer = 0;
    int dealerColumn = -1;
    // Five rounds of four columns give at most 20 calls, so recordedCount cannot run past the end.
    int recorded[20] = {};
    int recordedCount = 0;
    int bidLevel = 0;
    int bidStrain = 0;
    int bidder = 0;
    int doubled = 0;
};
ProblemInput g_In;
StagedProblem g_Stage;
}  // namespace

// ---- bytes ----

static int RawByte()
{
    if (g_In.pos >= g_In.size)
        return -1;
    return g_In.data[g_In.pos++];
}

// The next decoded value, false at the end of the input.
static bool Value(int& v)
{
    // The end of input needs its own result, because a decoded -1 is legitimate data: it is the
    // last-child word of a leaf and the rule count word of a problem without rules.
    int raw = RawByte();
    if (raw < 0)
        return false;
    v = raw - PROBLEM_BYTE_OFFSET;
    return true;
}

static bool IsCard(int code)
{
    // A card is 20 times its suit plus its rank, so 34 is suit 1, rank 14. The bound of 100 keeps
    // the suit at 4 or below, which lets callers index the [5][15] tables with code / 20 and code
    // % 20.
    return IsValidCard(code / 20, code % 20) && code < 100;
}

void SetProblemInput(const unsigned char* data, std::size_t size)
{
    g_In.data = data;
    g_In.size = size;
    g_In.pos = 0;
}

// The length counts the two leading words, who and code, so the 5 of COND_LENGTH leaves three
// arguments. RuleSound steps from one condition to the next by this number; a code not listed here
// takes two words and no arguments.
int ConditionWords(int code)
{
    switch (code) {
    case COND_HAS:
    case COND_HASNT:
    case COND_PLAYED:
        return 4;
    case COND_LED:
    case COND_RANDOM:
        return 3;
    case COND_LENGTH:
        return 5;
    default:
        return 2;
    }
}

// ---- the solution tree ----

static void DeleteSubtree(PlayTreeNode* node)
{
    // Clears the links below the node but not the link to it: the caller must drop its own pointer
    // afterwards.
    if (!node)
        return;
    for (PlayTreeNode*& child : node->children) {
        DeleteSubtree(child);
        child = nullptr;
    }
    // The play's place on the tree does not outlive its node.
    if (node == g_CurNode) {
        g_CurNode = nullptr;
        g_ChildCursor = -1;
    }
    delete node;
}

static bool ReadNodeCards(PlayTreeNode* node)
{
    for (int k = 0; k < NODE_CARDS; ++k) {
        int v;
        if (!Value(v) || !IsCard(v))
            return false;
        // Nodes arrive parent first, so the parent's first card is final by now. If a node starts
        // with 34 and 34 turns up again later in its list, the later place keeps 34 and the first
        // place takes the parent's first card.
        node->westCards[k] = v;
        // A later card equal to the first stands for the parent's first card there.
        if (k > 0 && v == node->westCards[0] && node->parent)
            node->westCards[0] = node->parent->westCards[0];
    }
    return true;
}

static bool IsMarkEntry(int v)
{
    return v == 0 || IsCard(v) || (v > CARD_MARK && IsCard(v - CARD_MARK));
}

static bool ReadMarkList(int (&list)[MARK_LIST_SIZE])
{
    // Reads the full MARK_LIST_SIZE entries: a 0 is a valid entry and does not end the list, so
    // the cursor moves equally far whatever the content.
    for (int& entry : list) {
        if (!Value(entry) || !IsMarkEntry(entry))
            return false;
    }
    return true;
}

// Finds the parent of a node of this depth by walking up from the node read last.
static PlayTreeNode* ParentForDepth(int depth)
{
    // With the last node at depth 5, a new node of depth 3 climbs past 5, 4 and 3 and stops at the
    // depth 2 node. A new depth of 7 finds no depth 6 on the way up and yields null, which the
    // caller rejects as a gap.
    PlayTreeNode* p = g_Stage.last;
    while (p && p->depth != depth - 1)
        p = p->parent;
    return p;
}

int ReadPlayNode()
{
    // The end marker is compared as a raw byte, before the offset is taken off. The result is 0
    // for a node read, TREE_END_BYTE at the end of the tree and -1 for bad input or no memory.
    int first = RawByte();
    if (first < 0)
        return -1;
    if (first == TREE_END_BYTE)
        return TREE_END_BYTE;
    int w[7];
    w[0] = first - PROBLEM_BYTE_OFFSET;
    for (int i = 1; i < 7; ++i) {
        if (!Value(w[i]))
            return -1;
    }
    // The words are rank, suit, last child, seat, child index, depth and kind. Rank 0 is a node
    // without a card and may have suit 0; a real rank needs a real suit. A last child of -1 marks
    // a leaf. These ranges also guard the array indexing below.
    bool sound = (w[0] == 0 || (w[0] >= 2 && w[0] <= 14)) && w[1] >= 0 && w[1] <= 4 &&
                 (w[0] == 0 || w[1] >= 1) && w[2] >= -1 && w[2] < TREE_MAX_CHILDREN &&
                 w[3] >= 1 && w[3] <= 4 && w[4] >= 0 && w[4] < TREE_MAX_CHILDREN &&
                 w[5] >= 1 && w[5] <= TREE_MAX_DEPTH && w[6] >= NODE_LINE && w[6] <= NODE_RULES;
    if (!sound)
        return -1;
    PlayTreeNode* parent = nullptr;
    if (w[5] == 1) {
        if (g_Stage.root)
            return -1;  // a second root
    } else {
        if (!g_Stage.root)
            return -1;  // nodes before the root
        parent = ParentForDepth(w[5]);
        if (!parent || w[4] > parent->lastChild || parent->children[w[4]])
            return -1;  // a depth gap, or a child slot out of range or taken twice
    }
    PlayTreeNode* node = new (std::nothrow) PlayTreeNode;
    if (!node) {
        plat::Beep();
        return -1;
    }
    node->rank = w[0];
    node->suit = w[1];
    node->lastChild = w[2];
    node->seat = w[3];
    node->childIndex = w[4];
    node->depth = w[5];
    node->kind = w[6];
    node->parent = parent;
    // FreePlayTree spares nodes with this flag when it prunes, so the stored line outlives the
    // nodes added in play.
    node->fromFile = 1;
    // The node is linked before its cards are read. If a later read fails, DiscardStagedProblem
    // still reaches it through the root and frees it.
    if (parent)
        parent->children[w[4]] = node;
    else
        g_Stage.root = node;
    g_Stage.last = node;
    if (!ReadNodeCards(node))
        return -1;
    // The root has no mark lists even when its kind is NODE_RULES. EncodeNode leaves them out
    // under the same condition; if the two differed, every later byte would be read out of step.
    if (parent && node->kind == NODE_RULES) {
        if (!ReadMarkList(node->westMarks) || !ReadMarkList(node->eastMarks))
            return -1;
    }
    return 0;
}

// Every node has exactly the children its last-child word promises.
static bool TreeComplete(const PlayTreeNode* node)
{
    // A last-child word of 2 needs slots 0, 1 and 2 filled and 3 to 5 empty.
    for (int i = 0; i < TREE_MAX_CHILDREN; ++i) {
        const PlayTreeNode* child = node->children[i];
        if ((i <= node->lastChild) != (child != nullptr))
            return false;
        if (child && !TreeComplete(child))
            return false;
    }
    return true;
}

static int ReadTree()
{
    // Each node consumes at least 20 bytes, so the loop ends with the input.
    for (;;) {
        int r = ReadPlayNode();
        if (r == TREE_END_BYTE)
            break;
        if (r < 0)
            return -1;
    }
    // This check has to wait for the end marker, because a node's children follow it in the file.
    if (!g_Stage.root || !TreeComplete(g_Stage.root))
        return -1;
    return 1;
}

void FreePlayTree(PlayTreeNode* node, int pruneDepth)
{
    // A negative pruneDepth deletes the node with everything below it and unlinks it from its
    // parent. Zero or more keeps the node and removes only added nodes deeper than that depth.
    if (!node)
        return;
    if (pruneDepth < 0) {
        PlayTreeNode* parent = node->parent;
        if (parent && node->childIndex >= 0 && node->childIndex < TREE_MAX_CHILDREN &&
            parent->children[node->childIndex] == node) {
            // The parent keeps promising only the children it still has.
            parent->children[node->childIndex] = nullptr;
            // Steps over gaps too: with a last child of 3, removing slot 3 while slot 2 is empty
            // brings it down to 1, or to -1 once no child is left.
            while (parent->lastChild >= 0 && !parent->children[parent->lastChild])
                --parent->lastChild;
        }
        if (node == g_PlayTreeRoot)
            g_PlayTreeRoot = nullptr;
        DeleteSubtree(node);
        return;
    }
    // Prune: the nodes the play added below the prune depth go; the stored line stays.
    int last = -1;
    for (int i = 0; i < TREE_MAX_CHILDREN; ++i) {
        PlayTreeNode*& child = node->children[i];
        if (!child)
            continue;
        // With a prune depth of 8 an added node at depth 8 stays and one at depth 9 goes, together
        // with its whole subtree.
        if (!child->fromFile && child->depth > pruneDepth) {
            DeleteSubtree(child);
            child = nullptr;
            continue;
        }
        FreePlayTree(child, pruneDepth);
        last = i;
    }
    // Surviving children keep their slots, so their childIndex stays right. The last child is the
    // highest slot still in use and there may be holes below it.
    node->lastChild = last;
}

void SelectPlayNode(const PlayTreeNode* node)
{
    // Cleared first, so a null node, a depth out of range or the first card of a trick leaves 0,
    // meaning no suit has been led.
    g_NodeSuitLed = 0;
    if (!node || node->depth < 1 || node->depth > TREE_MAX_DEPTH)
        return;
    if (PlaceInTrick(node->depth) == 1)
        return;
    g_NodeSuitLed = g_TrickSuitLed[TrickOfCard(node->depth)];
}

void ApplyNodeHands(const PlayTreeNode* node)
{
    if (!node)
        return;
    // If West already holds all 13 listed cards, counting played ones (owner -2), the deal matches
    // the node and nothing moves.
    bool allWest = true;
    for (int code : node->westCards) {
        if (!IsCard(code) || (g_CardOwner[code / 20][code % 20] != 2 && g_CardOwner[code / 20][code % 20] != -2))
            allWest = false;
    }
    if (allWest)
        return;
    // Only unplayed cards of the two defenders move: declarer's hands and cards outside
    // the deal are never touched.
    for (int suit = 1; suit <= 4; ++suit) {
        // The order matters. East first takes every unplayed West card, so one pool holds both
        // defenders' hands; the next loop then hands the listed cards back to West. Played cards
        // have negative owners and match neither test.
        for (int rank = 2; rank <= 14; ++rank) {
            if (g_CardOwner[suit][rank] == SEAT_WEST)
                g_CardOwner[suit][rank] = SEAT_EAST;
        }
    }
    for (int code : node->westCards) {
        if (IsCard(code) && g_CardOwner[code / 20][code % 20] == SEAT_EAST)
            g_CardOwner[code / 20][code % 20] = SEAT_WEST;
    }
    if (g_DocMode == DOC_PROBLEM)
        RecountSuitLengths();
}

void BuildSuitHoldings()
{
    for (int seat = 1; seat <= 4; ++seat) {
        for (int suit = 1; suit <= 4; ++suit) {
            // The layout is a count, the ranks from high to low, then 255. Ace, queen and five
            // give 3, 14, 12, 5, 255. Even 13 cards put the 255 at index 14, inside the 16
            // entries. Played cards, with negative owners, are not listed.
            int* h = g_SuitHoldings[seat][suit];
            int n = 0;
            for (int rank = 14; rank >= 2; --rank) {
                if (g_CardOwner[suit][rank] == seat)
                    h[1 + n++] = rank;
            }
            h[0] = n;
            h[1 + n] = 255;
        }
    }
}

// ---- defender rules ----

static bool IsRuleCard(int v)
{
    if (v == 0 || v == RULE_FOLLOW_LOW)
        return true;
    // A marked card is tested as the card under its mark, so the suit and rank limits below serve
    // both forms.
    if (v > CARD_MARK)
        v -= CARD_MARK;
    if (v == RULE_FOLLOW_LOW)
        return true;
    int suit = v / 20, rank = v % 20;
    return suit >= 1 && suit <= 4 && (rank == RULE_RANK_LOWEST || rank == RULE_RANK_HIGHEST || (rank >= 2 && rank <= 14));
}

static bool IsPlacementCard(int v)
{
    // Rank 0 is allowed here, unlike in IsCard: 60 passes as suit 3 with no rank.
    int suit = v / 20, rank = v % 20;
    return suit >= 1 && suit <= 4 && (rank == 0 || (rank >= 2 && rank <= 14));
}

// The conditions of a rule fit in words 1..35 and every argument is in range.
static bool RuleSound(const DefenderRule& rule)
{
    int pos = 0;
    for (int i = 0; i <= rule.lastCondition; ++i) {
        // Checked in two steps: the first two words must fit before the code can be read, and the
        // code then tells how many words the whole condition needs. A COND_LED at 0 takes 3 words,
        // so a COND_LENGTH after it starts at 3 and the next condition at 8.
        if (pos + 2 > RULE_CONDITION_WORDS)
            return false;
        int who = rule.conditions[pos];
        int code = rule.conditions[pos + 1];
        int words = ConditionWords(code);
        if (who < WHO_SOUTH || who > WHO_NORTH_SOUTH || pos + words > RULE_CONDITION_WORDS)
            return false;
        const int* a = &rule.conditions[pos + 2];
        switch (code) {
        case COND_HAS:
        case COND_HASNT:
        case COND_PLAYED:
            if (!IsValidCard(a[0], a[1]))
                return false;
            break;
        case COND_LED:
            if (a[0] < 1 || a[0] > 4)
                return false;
            break;
        case COND_LENGTH:
            if (a[0] < 1 || a[0] > 4 || a[1] < 1 || a[1] > 3 || a[2] < 0 || a[2] > 14)
                return false;
            break;
        default:
            break;
        }
        pos += words;
    }
    if (!IsRuleCard(rule.card))
        return false;
    // Words after PLACEMENT_END are not looked at, so they may hold anything; a list without the
    // end word has every entry checked.
    for (int v : rule.placement) {
        if (v == PLACEMENT_END)
            break;
        if (!IsPlacementCard(v))
            return false;
    }
    return true;
}

static int ReadRules()
{
    int last;
    // The file stores the index of the last rule, not a count: two rules are stored as 1 and no
    // rules as -1.
    if (!Value(last) || last >= MAX_RULES)
        return -1;
    g_Stage.lastRule = last < 0 ? -1 : last;
    for (int r = 0; r <= g_Stage.lastRule; ++r) {
        DefenderRule& rule = g_Stage.rules[r];
        // A rule has a fixed size in the file, so all its words are read even when it uses few
        // conditions. RuleSound runs only after every word has arrived.
        bool ok = Value(rule.lastCondition);
        for (int& w : rule.conditions)
            ok = ok && Value(w);
        ok = ok && Value(rule.card);
        for (int& w : rule.placement)
            ok = ok && Value(w);
        if (!ok || !RuleSound(rule))
            return -1;
    }
    return 1;
}

// ---- paragraph records ----

static ParagraphRecord& Newest()
{
    // The reference points into the vector and does not survive a push_back, so fetch it again
    // after adding a record.
    if (g_Stage.paragraphs.empty())
        return g_Stage.overflow;
    return g_Stage.paragraphs.back();
}

static void InitRecord(ParagraphRecord& rec, const ParagraphRecord* prev, const int (&deal)[5][15], int plainText)
{
    rec = ParagraphRecord{};
    // A new record carries on from the one before: display and owners are copied, while
    // highlights, card marks and lists start empty. The first record takes the dealt hands and
    // display 3, which ApplyParagraphDeal shows face up.
    for (int seat = 1; seat <= 4; ++seat)
        rec.display[seat] = prev ? prev->display[seat] : 3;
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 2; rank <= 14; ++rank) {
            int owner = prev ? prev->owners[suit][rank] : deal[suit][rank];
            // In plain text, played cards (negative owners) return to their holders.
            if (plainText && owner < 0)
                owner = -owner;
            rec.owners[suit][rank] = static_cast<signed char>(owner);
        }
    }
    if (plainText && !prev)
        rec.viewFlags[0] = rec.viewFlags[1] = rec.viewFlags[2] = 1;
}

static int AddRecord(std::vector<ParagraphRecord>& list, const int (&deal)[5][15], int plainText, int& beeped)
{
    if (static_cast<int>(list.size()) >= MAX_PARAGRAPHS) {
        if (!beeped)
            plat::Beep();
        beeped = 1;
        return -1;
    }
    // Built in a local first, because the previous record lives in the same vector and growing it
    // could move that record while it is being copied from.
    ParagraphRecord rec;
    InitRecord(rec, list.empty() ? nullptr : &list.back(), deal, plainText);
    list.push_back(rec);
    return static_cast<int>(list.size()) - 1;
}

// One beep per document when its paragraph table is full.
static int g_ParagraphTableBeeped;

int NewParagraphRecord(int plainText)
{
    int index = AddRecord(g_Paragraphs, g_CardOwner, plainText, g_ParagraphTableBeeped);
    // Set from the size rather than from index, so a full table leaves the last record current
    // while the caller gets -1.
    g_LastParagraph = static_cast<int>(g_Paragraphs.size()) - 1;
    return index;
}

void FreeParagraphs()
{
    g_ParagraphTableBeeped = 0;
    g_Paragraphs.clear();
    g_LastParagraph = -1;
    g_CurParagraph = 0;
}

// The suit of a commentary glyph: 3 hearts, 4 diamonds, 5 clubs, 6 spades.
static int SuitOfGlyph(int glyph)
{
    // The caller must check the glyph range first: glyph 4 gives index 1, diamonds, but a value
    // outside the four would read past the table.
    static const int suits[4] = {SUIT_HEARTS, SUIT_DIAMONDS, SUIT_CLUBS, SUIT_SPADES};
    return suits[glyph - TEXT_GLYPH_HEARTS];
}

// The rank a commentary character names: "1" is the ten; the file letters first, then
// the interface language's; 0 for none.
static int RankOfLetter(int ch)
{
    if (ch == '1')
        return 10;
    for (int rank = 2; rank <= 14; ++rank) {
        if (ch == static_cast<unsigned char>(g_FileRankLetters[rank]))
            return rank;
    }
    for (int rank = 2; rank <= 14; ++rank) {
        if (ch == static_cast<unsigned char>(g_RankLetters[rank]))
            return rank;
    }
    return 0;
}

static int ReadWestHandTag(ParagraphRecord& rec)
{
    int cards[NODE_CARDS];
    for (int& c : cards) {
        if (!Value(c) || !IsCard(c))
            return -1;
    }
    int skipped;
    // One closing value follows the 13 cards. It is read to keep the cursor in step and then
    // dropped; AppendWestHandTag writes it as 0.
    if (!Value(skipped))
        return -1;
    rec.hasHands = 1;
    // A four-hands tag left only its listed cards in the record. The complete deal is brought back
    // first, so that the exchange below works on the whole of both defenders' hands.
    if (g_Stage.fourHandsSinceWest)
        std::memcpy(rec.owners, g_Stage.fourHandsSaved, sizeof rec.owners);
    g_Stage.fourHandsSinceWest = 0;
    // West is 2 and East 4, so doubling gives all of West's cards to East and halving gives the
    // listed ones back, with the sign that marks a played card kept: -2 becomes -4 and then -2
    // again. The other two seats are not touched.
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 2; rank <= 14; ++rank) {
            signed char& o = rec.owners[suit][rank];
            if (o == SEAT_WEST || o == -SEAT_WEST)
                o = static_cast<signed char>(o * 2);
        }
    }
    for (int c : cards) {
        signed char& o = rec.owners[c / 20][c % 20];
        if (o == SEAT_EAST || o == -SEAT_EAST)
            o = static_cast<signed char>(o / 2);
    }
    return 1;
}

static int ReadFourHandsTag(ParagraphRecord& rec)
{
    rec.hasHands = 1;
    // The deal is saved before it is cleared, for a West hand tag that may follow. Cards the tag
    // does not list then belong to no one.
    std::memcpy(g_Stage.fourHandsSaved, rec.owners, sizeof rec.owners);
    g_Stage.fourHandsSinceWest = 1;
    std::memset(rec.owners, 0, sizeof rec.owners);
    for (int seat = 1; seat <= 4; ++seat) {
        for (int k = 0; k < 8; ++k) {
            int c;
            if (!Value(c))
                return -1;
            if (c == TEXT_NO_CARD_A || c == TEXT_NO_CARD_B)
                continue;
            if (!IsCard(c))
                return -1;
            rec.owners[c / 20][c % 20] = static_cast<signed char>(seat);
        }
    }
    // Anything after the 32 places is skipped up to the closing tag; input that ends before that
    // tag is an error.
    for (;;) {
        int v;
        if (!Value(v))
            return -1;
        if (v == TEXT_TAG_FOUR_HANDS)
            return 1;
    }
}

static int ReadHighlightTag(ParagraphRecord& rec)
{
    // These three bytes bypass Value: the seat and suit carry an offset of their own.
    int seatByte = RawByte(), suitByte = RawByte(), skipped = RawByte();
    if (seatByte < 0 || suitByte < 0 || skipped < 0)
        return -1;
    int seat = seatByte - HIGHLIGHT_BYTE_OFFSET;
    int suit = suitByte - HIGHLIGHT_BYTE_OFFSET;
    if (seat < 1 || seat > 6 || suit < 1 || suit > 4)
        return -1;
    // Seats 1..4 highlight one hand. Seat 5 highlights South and its partner, seat 6 West and its
    // partner, the partner being two seats on, as West is 2 and East 4.
    if (seat <= 4) {
        rec.suitHighlight[seat][suit] = 1;
    } else {
        int a = seat == 5 ? SEAT_SOUTH : SEAT_WEST;
        rec.suitHighlight[a][suit] = 1;
        rec.suitHighlight[a + 2][suit] = 1;
    }
    return 1;
}

static int ReadCardListTag(ParagraphRecord& rec, int tag)
{
    // A tag lists at most as many cards as its record's list holds.
    int cap = tag == TEXT_TAG_PLAYED ? PARAGRAPH_FIRST_LIST : PARAGRAPH_SECOND_LIST;
    for (int listed = 0;; ++listed) {
        int c;
        if (!Value(c))
            return -1;
        // The list closes with its own tag, or with a value below 21: the lowest card is 22, suit
        // 1 and rank 2, so such a value cannot be a card.
        if (c == tag || c < 21)
            return 1;
        if (!IsCard(c) || listed >= cap)
            return -1;
        signed char& o = rec.owners[c / 20][c % 20];
        // Only a change of state is recorded. A played tag turns owner 3 into -3 and lists the
        // card; a card already played, or outside the deal with owner 0, is passed over. A
        // given-back tag does the reverse.
        if (tag == TEXT_TAG_PLAYED && o > 0) {
            // Needed besides the cap above, which counts one tag: several tags can join the same
            // record and fill its list together.
            if (rec.firstCount >= PARAGRAPH_FIRST_LIST)
                return -1;
            o = static_cast<signed char>(-o);
            rec.firstList[rec.firstCount++] = static_cast<unsigned char>(c);
        } else if (tag == TEXT_TAG_GIVEN_BACK && o < 0) {
            if (rec.secondCount >= PARAGRAPH_SECOND_LIST)
                return -1;
            o = static_cast<signed char>(-o);
            rec.secondList[rec.secondCount++] = static_cast<unsigned char>(c);
        }
    }
}

int ReadParagraphTag(int tag, int newRecord)
{
    if (newRecord) {
        // This pointer is used only when AddRecord refused the record. The vector has not changed
        // then, so it still points at the last record.
        const ParagraphRecord* prev = g_Stage.paragraphs.empty() ? nullptr : &g_Stage.paragraphs.back();
        g_Stage.useOverflow = AddRecord(g_Stage.paragraphs, g_Stage.owners, g_Stage.plainText, g_Stage.tableFullBeeped) < 0;
        // A record that found no room still reads its tag's bytes, into the spare record.
        if (g_Stage.useOverflow)
            InitRecord(g_Stage.overflow, prev, g_Stage.owners, g_Stage.plainText);
    }
    ParagraphRecord& rec = g_Stage.useOverflow ? g_Stage.overflow : Newest();
    // A card mark packs the glyph and the letter into one number: 375 is glyph 3 with character
    // 75, "K", the king of hearts. A letter that names no rank marks nothing and is not an error.
    if (tag > 100) {
        int glyph = tag / 100, ch = tag % 100;
        int rank = RankOfLetter(ch);
        if (glyph >= TEXT_GLYPH_HEARTS && glyph <= TEXT_GLYPH_SPADES && rank)
            rec.cardMark[SuitOfGlyph(glyph)][rank] = 1;
        return 1;
    }
    switch (tag) {
    case TEXT_TAG_WEST_HAND:
        return ReadWestHandTag(rec);
    case TEXT_TAG_FOUR_HANDS:
        return ReadFourHandsTag(rec);
    case TEXT_TAG_HIGHLIGHT:
        return ReadHighlightTag(rec);
    case TEXT_TAG_PLAYED:
    case TEXT_TAG_GIVEN_BACK:
        return ReadCardListTag(rec, tag);
    default:
        return 1;
    }
}

// ---- the commentary ----

static int LastStored()
{
    return g_Stage.text.empty() ? -1 : static_cast<unsigned char>(g_Stage.text.back());
}

// Stores a byte while room remains for the closing 13 and the terminator; the index, or -1
// once the buffer is full (the rest of the text is dropped, its tags still read).
static int Store(int c)
{
    if (static_cast<int>(g_Stage.text.size()) >= TEXT_BUF_SIZE - 2)
        return -1;
    g_Stage.text.push_back(static_cast<char>(c));
    return static_cast<int>(g_Stage.text.size()) - 1;
}

static bool IsTextTag(int v)
{
    return v == TEXT_TAG_WEST_HAND || v == TEXT_TAG_FOUR_HANDS || v == TEXT_TAG_PARAGRAPH ||
           v == TEXT_TAG_PLAYED || v == TEXT_TAG_GIVEN_BACK || v == TEXT_TAG_HIGHLIGHT;
}

static bool IsGlyph(int v)
{
    return v >= TEXT_GLYPH_HEARTS && v <= TEXT_GLYPH_SPADES;
}

static bool In(int c, const char* set)
{
    // strchr also finds the terminator, so 0 would count as a member of every set without the
    // first test.
    return c != 0 && std::strchr(set, c) != nullptr;
}

// Opens a record for a tag and reads it; the record's text starts at offset.
static int OpenRecordTag(int tag, int offset)
{
    if (ReadParagraphTag(tag, 1) < 0)
        return -1;
    // The offset belongs to a record in the table. When the table is full, back() is an older
    // record whose offset must stay as it is.
    if (!g_Stage.useOverflow)
        g_Stage.paragraphs.back().textOffset = offset;
    return 1;
}

// The stored form of one text byte v (already decoded): blanks folded, paragraph ends,
// doubled highlight marks and blanks after card lists. Returns the index it went to, -1
// when it was dropped or found no room.
static int StoreTextByte(int v, int& pending20, int& pendingList)
{
    int s = v == TEXT_TAG_FOUR_HANDS ? 14 : v == TEXT_TAG_PARAGRAPH ? 13 : v;
    // The highlight mark itself is already stored; a second one is added only when text follows
    // directly. Before a blank, a paragraph end or punctuation it stays single.
    if (pending20 && s != 13 && !In(s, " \x14.,!?:;"))
        Store(TEXT_TAG_HIGHLIGHT);
    if (pendingList && s != TEXT_TAG_WEST_HAND && !In(s, " .,)"))
        Store(' ');
    pending20 = 0;
    pendingList = 0;
    // A 9 follows each stored paragraph end, so this also drops blanks at the start of a
    // paragraph.
    if (s == ' ' && (LastStored() == ' ' || LastStored() == 9))
        return -1;
    if ((s == 13 || s == TEXT_TAG_HIGHLIGHT) && LastStored() == ' ' && g_Stage.text.size() > 2)
        g_Stage.text.pop_back();
    // The index is taken after any added mark or blank, so it points at this byte itself and
    // record offsets built from it are exact.
    int index = Store(s);
    if (s == 13)
        Store(9);
    pending20 = s == TEXT_TAG_HIGHLIGHT;
    pendingList = v == TEXT_TAG_PLAYED || v == TEXT_TAG_GIVEN_BACK;
    return index;
}

static int ReadCommentary()
{
    // The text opens with a paragraph end and a 9, as each later paragraph does, so it is never
    // empty while bytes are added.
    g_Stage.text.assign("\x0d\x09", 2);
    int prev = -1, prevPrev = -1, glyph = 0, glyphIndex = -1, lastText = -1;
    int pending20 = 0, pendingList = 0, eighteenAsOne = 0;
    for (;;) {
        int v;
        if (!Value(v))
            return -1;
        // This push skips Store on purpose. Store stops at TEXT_BUF_SIZE - 2, so the closing 13
        // brings the text to at most TEXT_BUF_SIZE - 1 and one place is left for the terminator.
        if (v <= 0) {
            g_Stage.text.push_back(13);
            return 1;
        }
        // Held only until the offset is set below: OpenRecordTag may add a record and move the
        // vector, which would leave this reference dangling.
        ParagraphRecord& cur = g_Stage.useOverflow ? g_Stage.overflow : Newest();
        int index;
        // The letter has two decimal places in the tag, so a byte of 100 or more goes in as 0.
        // Glyph 3 followed by "A" (65) gives 365.
        int mark = glyph && !IsGlyph(v) && !IsTextTag(v) ? glyph * 100 + (v < 100 ? v : 0) : 0;
        // These two pairs describe one change of the deal: West's hand right after cards given
        // back, and played cards right after West's hand. The second tag goes into the open record
        // instead of starting a new one.
        bool overwrite = (v == TEXT_TAG_WEST_HAND && prev == TEXT_TAG_GIVEN_BACK) ||
                         (v == TEXT_TAG_PLAYED && prev == TEXT_TAG_WEST_HAND);
        if (overwrite) {
            // The previous tag byte is rewritten as 1 and this tag joins its record.
            index = static_cast<int>(g_Stage.text.size()) - 1;
            if (index >= 2)
                g_Stage.text[index] = TEXT_TAG_WEST_HAND;
            pendingList = 0;
        } else {
            index = StoreTextByte(v, pending20, pendingList);
        }
        // A record without an offset takes the first byte stored after it that is not a highlight
        // mark, a blank or a closing bracket.
        if (index >= 0 && v != TEXT_TAG_HIGHLIGHT && v != ' ' && v != ')') {
            if (cur.textOffset == -1)
                cur.textOffset = index;
            lastText = index;
        }
        // Affects a highlight that comes next: its record starts without an offset and takes the
        // next text byte. The other record tags have just set lastText to their own byte, as long
        // as the buffer had room.
        if (v == '.' || v == ',')
            lastText = -1;
        int r = 1;
        if (mark) {
            // The mark is recognised at the letter, but its record starts at the glyph, one byte
            // earlier.
            r = OpenRecordTag(mark, glyphIndex);
        } else if (overwrite) {
            r = ReadParagraphTag(v, 0);
        } else if (v == TEXT_TAG_WEST_HAND || v == TEXT_TAG_FOUR_HANDS || v == TEXT_TAG_PLAYED ||
                   v == TEXT_TAG_GIVEN_BACK) {
            r = OpenRecordTag(v, lastText);
        } else if (v == TEXT_TAG_HIGHLIGHT) {
            // Highlights in a row, even with one blank between them, share a record, and so do
            // highlights right after a West hand. A highlight anywhere else opens a record of its
            // own.
            bool current = prev == TEXT_TAG_HIGHLIGHT || prev == TEXT_TAG_WEST_HAND || eighteenAsOne ||
                           (prev == ' ' && prevPrev == TEXT_TAG_HIGHLIGHT);
            r = current ? ReadParagraphTag(v, 0) : OpenRecordTag(v, lastText);
        }
        if (r < 0)
            return -1;
        // Played cards that joined a West hand are stored under the West hand tag, so a highlight
        // after them must behave as it does after that tag.
        eighteenAsOne = overwrite && v == TEXT_TAG_PLAYED;
        glyph = IsGlyph(v) ? v : 0;
        glyphIndex = index;
        prevPrev = prev;
        prev = v;
    }
}

// ---- the auction ----

// A bid's place in the bidding order: notrump above spades above hearts above diamonds
// above clubs at each level.
static int BidOrder(int level, int strain)
{
    // Strains run from 1 for spades to 4 for clubs, hence the subtraction. One club is 11, one
    // spade 14, one notrump 15 and two clubs 21.
    return level * 10 + (strain == STRAIN_NT || strain == STRAIN_NT_IN_FILE ? 5 : 5 - strain);
}

int ReadAuctionSection()
{
    StagedProblem& a = g_Stage;
    a.dealer = 0;
    a.dealerColumn = -1;
    a.lastRound = 0;
    a.recordedCount = 0;
    a.bidLevel = a.bidStrain = a.bidder = a.doubled = 0;
    bool ended = false;
    for (int round = 1; round <= 5; ++round) {
        for (int column = 1; column <= 4; ++column) {
            int level, strain;
            if (!Value(level) || !Value(strain))
                return -1;
            if (level < 0 || level > 7 || strain < 0 || strain > 5 || (level == 0 && strain > CALL_REDOUBLE))
                return -1;
            // An empty cell is two zeros. One notrump can also have strain 0, but its level keeps
            // it from being taken as empty. After the auction has ended, cells are still read and
            // range checked, then ignored.
            if (ended || (level == 0 && strain == 0))
                continue;
            if (strain == STRAIN_NT_IN_FILE)
                strain = STRAIN_NT;  // the deal model writes notrump as 0 everywhere
            bool record = true;
            if (level > 0) {
                // With two hearts (23) standing, one notrump (15) goes into the grid as a pass,
                // stays out of the recorded calls and ends the auction. An equal bid is not below
                // the last one and is accepted.
                if (a.bidLevel > 0 && BidOrder(level, strain) < BidOrder(a.bidLevel, a.bidStrain)) {
                    level = 0;  // a bid below the last one ends the auction as a pass
                    strain = CALL_PASS;
                    record = false;
                    ended = true;
                } else {
                    a.bidLevel = level;
                    a.bidStrain = strain;
                    a.bidder = SeatOfColumn(column);
                    // A new bid cancels any double of the one before it.
                    a.doubled = UNDOUBLED;
                }
            } else if (strain == CALL_DOUBLE) {
                a.doubled = DOUBLED;
            } else if (strain == CALL_REDOUBLE) {
                a.doubled = REDOUBLED;
            }
            a.grid[round][column] = AuctionCell{level, strain};
            a.lastRound = round;
            // The first filled cell fixes the dealer, in whichever column it stands.
            if (a.dealerColumn < 0) {
                a.dealerColumn = column;
                a.dealer = SeatOfColumn(column);
            }
            if (record)
                a.recorded[a.recordedCount++] = level * 10 + strain;
        }
    }
    return 1;
}

// ---- the whole file ----

char g_ProblemCode[5];

void DiscardStagedProblem()
{
    // Frees what the stage still owns. After InstallProblem the staged root is null, so a later
    // discard cannot delete the tree in play.
    DeleteSubtree(g_Stage.root);
    g_Stage.root = nullptr;
    g_Stage.last = nullptr;
    g_Stage.paragraphs.clear();
    g_Stage.paragraphs.shrink_to_fit();
    g_Stage.text.clear();
    g_Stage.text.shrink_to_fit();
}

static void ResetStage()
{
    DiscardStagedProblem();
    g_Stage.tricksNeeded = g_Stage.strain = 0;
    std::memset(g_Stage.owners, 0, sizeof g_Stage.owners);
    for (DefenderRule& rule : g_Stage.rules)
        rule = DefenderRule{};
    g_Stage.lastRule = -1;
    g_Stage.plainText = 0;
    g_Stage.tableFullBeeped = 0;
    g_Stage.useOverflow = false;
    g_Stage.fourHandsSinceWest = 0;
    // The grid is cleared here because ReadAuctionSection writes only filled cells; old calls
    // would otherwise show through the empty ones. The auction's counters are reset there instead.
    for (auto& row : g_Stage.grid) {
        for (AuctionCell& cell : row)
            cell = AuctionCell{};
    }
}

static int ReadCodeAndDeal()
{
    int code[4];
    for (int i = 0; i < 4; ++i) {
        if (!Value(code[i]))
            return -1;
        // Bytes 2 to 4 decoding to '$', '&' or '=' mark a file that must not be opened.
        if (i > 0 && (code[i] == '$' || code[i] == '&' || code[i] == '='))
            return -1;
        g_Stage.code[i] = static_cast<char>(code[i]);
    }
    int tricks, strain;
    if (!Value(tricks) || !Value(strain) || tricks < 7 || tricks > 13 || strain < 0 || strain > 5)
        return -1;
    g_Stage.tricksNeeded = tricks;
    g_Stage.strain = strain == STRAIN_NT_IN_FILE ? STRAIN_NT : strain;
    for (int suit = 1; suit <= 4; ++suit) {
        // The file keeps 14 places for each suit, 56 in all, and the last place of each has no
        // card.
        for (int rank = 2; rank <= 15; ++rank) {
            int owner;
            if (!Value(owner))
                return -1;
            if (rank == 15)
                continue;  // read and ignored
            if (owner < 0 || owner > 4)
                return -1;
            g_Stage.owners[suit][rank] = owner;
        }
    }
    // Every seat plays one card to each trick, so the four hands hold as many cards each
    // (13, or fewer in an ending); unequal hands would stall the play with no verdict.
    int held[5] = {};
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            ++held[g_Stage.owners[suit][rank]];
    // Cards outside the deal are counted in held[0] and not compared. An ending with five cards in
    // each hand passes, with 32 cards left over.
    if (held[1] == 0 || held[2] != held[1] || held[3] != held[1] || held[4] != held[1])
        return -1;
    return 1;
}

int ReadProblemBody()
{
    ResetStage();
    if (ReadCodeAndDeal() < 0 || ReadTree() < 0 || ReadRules() < 0)
        return -1;
    // The first record is made before the commentary, so that text and tags ahead of any new
    // record have one to go to. It covers the text from its first byte.
    AddRecord(g_Stage.paragraphs, g_Stage.owners, 0, g_Stage.tableFullBeeped);
    g_Stage.paragraphs.back().textOffset = 0;
    if (ReadCommentary() < 0 || ReadAuctionSection() < 0)
        return -1;
    return 1;
}

int ReadProblemBytes(const unsigned char* data, std::size_t size)
{
    SetProblemInput(data, size);
    int r = ReadProblemBody();
    // The cursor lets go of the caller's buffer whatever the result, so the caller may free it. On
    // success the stage keeps the problem until it is installed or discarded.
    SetProblemInput(nullptr, 0);
    if (r < 0)
        DiscardStagedProblem();
    return r;
}

void InstallProblem()
{
    std::memcpy(g_ProblemCode, g_Stage.code, 4);
    g_ProblemCode[4] = 0;
    g_TricksNeeded = g_Stage.tricksNeeded;
    g_Strain = g_Stage.strain;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            g_CardOwner[suit][rank] = g_Stage.owners[suit][rank];
    RecountSuitLengths();
    // Must follow the recount, which has just filled g_SuitLen from the new deal.
    std::memcpy(g_DealtSuitLen, g_SuitLen, sizeof g_SuitLen);

    // The old tree goes before its pointer is overwritten. DeleteSubtree also clears g_CurNode if
    // play stood in that tree.
    FreePlayTree(g_PlayTreeRoot);
    g_PlayTreeRoot = g_Stage.root;
    // Ownership passes to g_PlayTreeRoot. If the stage kept its pointer, the next ResetStage would
    // delete the tree in play.
    g_Stage.root = nullptr;
    g_Stage.last = nullptr;
    for (int r = 0; r < MAX_RULES; ++r)
        g_Rules[r] = g_Stage.rules[r];
    g_LastRule = g_Stage.lastRule;

    g_Paragraphs = std::move(g_Stage.paragraphs);
    g_Stage.paragraphs.clear();
    g_LastParagraph = static_cast<int>(g_Paragraphs.size()) - 1;
    g_CurParagraph = 0;
    // The text carries no terminator of its own; it is added here, in the place the limit in Store
    // kept free.
    std::memcpy(g_TextBuf, g_Stage.text.data(), g_Stage.text.size());
    g_TextBuf[g_Stage.text.size()] = 0;
    g_TextLength = static_cast<int>(g_Stage.text.size());
    g_Stage.text.clear();

    for (int round = 1; round <= 5; ++round) {
        for (int column = 1; column <= 4; ++column)
            g_AuctionGrid[round][column] = g_Stage.grid[round][column];
    }
    g_LastAuctionRound = g_Stage.lastRound;
    g_Dealer = g_Stage.dealer;
    g_DealerColumn = g_Stage.dealerColumn;
    // The file holds no vulnerability, so a value left from an earlier deal is cleared.
    g_VulNS = g_VulEW = 0;
    g_RecordedCallCount = g_Stage.recordedCount;
    for (int i = 0; i < g_Stage.recordedCount; ++i)
        g_RecordedCalls[i] = g_Stage.recorded[i];
    g_BidLevel = g_Stage.bidLevel;
    g_BidStrain = g_Stage.bidStrain;
    g_Bidder = g_Stage.bidder;
    g_Doubled = g_Stage.doubled;
}

void ApplyParagraphDeal()
{
    if (g_CurParagraph < 0 || g_CurParagraph >= static_cast<int>(g_Paragraphs.size()))
        return;
    const ParagraphRecord& rec = g_Paragraphs[g_CurParagraph];
    for (int seat = 1; seat <= 4; ++seat) {
        int d = rec.display[seat];
        // Display values 1, 2 and 4 have modes of their own; anything else, including the starting
        // value 3, is face up.
        g_HandVisibility[seat] = d == 1 ? VIS_FACE_DOWN : d == 2 ? VIS_PARAGRAPH_2 : d == 4 ? VIS_PARAGRAPH_4 : VIS_FACE_UP;
        for (int suit = 1; suit <= 4; ++suit)
            g_SuitHighlight[seat][suit] = rec.suitHighlight[seat][suit];
    }
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 2; rank <= 14; ++rank) {
            g_CardHighlight[suit][rank] = rec.cardMark[suit][rank];
            // Negative owners are copied as they are, so cards the paragraph has played stay
            // marked as played on the table.
            g_CardOwner[suit][rank] = rec.owners[suit][rank];
        }
    }
    RecountSuitLengths();
}

// ---- the writer ----

static bool Put(std::string& out, int v)
{
    // Returns false without writing when the value does not fit one byte. Callers that have
    // already checked the range ignore the result.
    int raw = v + PROBLEM_BYTE_OFFSET;
    if (raw < 0 || raw > 255)
        return false;
    out.push_back(static_cast<char>(raw));
    return true;
}

static int Fail(std::string& error, const std::string& what)
{
    error = what;
    return -1;
}

static int EncodeNode(const ProblemNodeSource& src, int depth, int index, std::string& out, std::string& error)
{
    const PlayTreeNode& n = src.node;
    std::string where = "node at card " + std::to_string(depth);
    if (depth > TREE_MAX_DEPTH)
        return Fail(error, where + ": deeper than 52 cards");
    if (src.children.size() > TREE_MAX_CHILDREN)
        return Fail(error, where + ": more than 6 children");
    if (!(n.rank == 0 || (n.rank >= 2 && n.rank <= 14)) || n.suit < 0 || n.suit > 4 || (n.rank && !n.suit))
        return Fail(error, where + ": bad card");
    if (n.seat < 1 || n.seat > 4 || n.kind < NODE_LINE || n.kind > NODE_RULES)
        return Fail(error, where + ": bad seat or kind");
    // The last child, child index and depth come from the node's place in the source tree, not
    // from its own fields: three children are written as 2.
    int words[7] = {n.rank, n.suit, static_cast<int>(src.children.size()) - 1, n.seat, index, depth, n.kind};
    for (int w : words)
        Put(out, w);
    for (int k = 0; k < NODE_CARDS; ++k) {
        if (!IsCard(n.westCards[k]))
            return Fail(error, where + ": West needs 13 cards");
        // ReadNodeCards takes a repeat of the first card as a reference to the parent's first
        // card, so such a hand would not read back as written.
        if (k > 0 && n.westCards[k] == n.westCards[0])
            return Fail(error, where + ": a card of West's twice");
        Put(out, n.westCards[k]);
    }
    if (depth > 1 && n.kind == NODE_RULES) {
        for (int v : n.westMarks) {
            if (!IsMarkEntry(v))
                return Fail(error, where + ": bad West mark");
            Put(out, v);
        }
        for (int v : n.eastMarks) {
            if (!IsMarkEntry(v))
                return Fail(error, where + ": bad East mark");
            Put(out, v);
        }
    }
    // Each child is followed by its whole subtree before the next child is written. ParentForDepth
    // relies on this order to find parents from the depth alone.
    for (std::size_t i = 0; i < src.children.size(); ++i) {
        if (EncodeNode(src.children[i], depth + 1, static_cast<int>(i), out, error) < 0)
            return -1;
    }
    return 1;
}

int EncodeProblem(const ProblemSource& p, std::string& out, std::string& error)
{
    out.clear();
    if (p.code.size() != 4)
        return Fail(error, "the code needs 4 characters");
    for (char c : p.code) {
        if (!Put(out, static_cast<unsigned char>(c)))
            return Fail(error, "the code has a character that cannot be stored");
    }
    // Tested on the stored byte, after the offset has been added, since that is what opens the
    // file. On this and any other failure, out may hold part of a problem.
    int first = static_cast<unsigned char>(out[0]);
    if (first == 201 || first == TREE_END_BYTE)
        return Fail(error, "the code's first character would read as another kind of file");
    if (p.tricksNeeded < 7 || p.tricksNeeded > 13 || p.strain < 0 || p.strain > 5)
        return Fail(error, "bad contract");
    Put(out, p.tricksNeeded);
    Put(out, p.strain);
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 2; rank <= 15; ++rank) {
            int owner = rank == 15 ? 0 : p.owners[suit][rank];
            if (owner < 0 || owner > 4)
                return Fail(error, "bad owner in the deal");
            Put(out, owner);
        }
    }
    if (!p.hasTree)
        return Fail(error, "the solution tree needs a root");
    if (EncodeNode(p.root, 1, 0, out, error) < 0)
        return -1;
    out.push_back(static_cast<char>(TREE_END_BYTE));
    if (p.rules.size() > MAX_RULES)
        return Fail(error, "more than 30 rules");
    Put(out, static_cast<int>(p.rules.size()) - 1);
    for (std::size_t r = 0; r < p.rules.size(); ++r) {
        const DefenderRule& rule = p.rules[r];
        if (!RuleSound(rule))
            return Fail(error, "rule " + std::to_string(r + 1) + " has a bad word");
        bool ok = Put(out, rule.lastCondition);
        for (int w : rule.conditions)
            ok = ok && Put(out, w);
        ok = ok && Put(out, rule.card);
        for (int w : rule.placement)
            ok = ok && Put(out, w);
        if (!ok)
            return Fail(error, "rule " + std::to_string(r + 1) + " has a word out of range");
    }
    // The commentary is already in encoded form, as the Append functions build it, so it is added
    // without the offset. The 0 after it is what ends ReadCommentary.
    out += p.commentary;
    Put(out, 0);
    for (int round = 1; round <= 5; ++round) {
        for (int column = 1; column <= 4; ++column) {
            int level = p.auction[round][column][0], strain = p.auction[round][column][1];
            if (level < 0 || level > 7 || strain < 0 || strain > 5 || (level == 0 && strain > CALL_REDOUBLE))
                return Fail(error, "bad call in the auction");
            Put(out, level);
            Put(out, strain);
        }
    }
    return 1;
}

int AppendCommentaryText(std::string& out, const std::string& text)
{
    // The whole text is checked before a byte is written, so a refusal leaves out unchanged. A 0
    // would end the commentary early, and a glyph or tag value would be read as a mark or a
    // record.
    for (unsigned char c : text) {
        if (c == 0 || c == 255 || IsGlyph(c) || IsTextTag(c))
            return -1;
    }
    for (unsigned char c : text)
        Put(out, c);
    return 1;
}

int AppendParagraphEnd(std::string& out)
{
    Put(out, TEXT_TAG_PARAGRAPH);
    return 1;
}

int AppendWestHandTag(std::string& out, const int (&cards)[NODE_CARDS])
{
    for (int c : cards) {
        if (!IsCard(c))
            return -1;
    }
    Put(out, TEXT_TAG_WEST_HAND);
    for (int c : cards)
        Put(out, c);
    // Fills the closing value that ReadWestHandTag reads and drops.
    Put(out, 0);
    return 1;
}

int AppendFourHandsTag(std::string& out, const int (&cards)[5][8])
{
    for (int seat = 1; seat <= 4; ++seat) {
        for (int c : cards[seat]) {
            if (c != 0 && !IsCard(c))
                return -1;
        }
    }
    Put(out, TEXT_TAG_FOUR_HANDS);
    for (int seat = 1; seat <= 4; ++seat) {
        // A 0 marks an unused place in the caller's hand. It is written as the no-card value,
        // because the reader expects eight entries for each seat.
        for (int c : cards[seat])
            Put(out, c ? c : TEXT_NO_CARD_A);
    }
    Put(out, TEXT_TAG_FOUR_HANDS);
    return 1;
}

int AppendCardListTag(std::string& out, int tag, const std::vector<int>& cards)
{
    int cap = tag == TEXT_TAG_PLAYED ? PARAGRAPH_FIRST_LIST : PARAGRAPH_SECOND_LIST;
    if ((tag != TEXT_TAG_PLAYED && tag != TEXT_TAG_GIVEN_BACK) || static_cast<int>(cards.size()) > cap)
        return -1;
    for (int c : cards) {
        if (!IsCard(c))
            return -1;
    }
    Put(out, tag);
    for (int c : cards)
        Put(out, c);
    // The tag is repeated to close the list, even an empty one, because the count is not stored.
    Put(out, tag);
    return 1;
}

int AppendHighlightTag(std::string& out, int seat, int suit)
{
    if (seat < 1 || seat > 6 || suit < 1 || suit > 4)
        return -1;
    Put(out, TEXT_TAG_HIGHLIGHT);
    // Written without Put, because ReadHighlightTag reads these bytes raw and takes off this
    // offset, not the general one.
    out.push_back(static_cast<char>(seat + HIGHLIGHT_BYTE_OFFSET));
    out.push_back(static_cast<char>(suit + HIGHLIGHT_BYTE_OFFSET));
    Put(out, 0);
    return 1;
}

int AppendCardMark(std::string& out, int suit, char rankLetter)
{
    // The reverse of SuitOfGlyph, indexed by suit: spades (1) give 6 and hearts (2) give 3. Suit 2
    // with "K" writes 3 and 75, which ReadCommentary joins into the mark 375.
    static const int glyphs[5] = {0, 6, 3, 4, 5};
    unsigned char c = static_cast<unsigned char>(rankLetter);
    if (suit < 1 || suit > 4 || c == 0 || c == 255 || IsGlyph(c) || IsTextTag(c))
        return -1;
    Put(out, glyphs[suit]);
    Put(out, c);
    return 1;
}

void ResetProblemState()
{
    // Freed through FreePlayTree rather than by clearing the pointer, so a play position inside
    // this tree is reset along with it.
    FreePlayTree(g_PlayTreeRoot);
    g_PlayTreeRoot = nullptr;
    FreeParagraphs();
    for (DefenderRule& e : g_Rules)
        e = DefenderRule{};
    g_LastRule = -1;
    g_LastParagraph = -1;
    g_CurParagraph = 0;
    g_NodeSuitLed = 0;
    std::memset(g_SuitHoldings, 0, sizeof g_SuitHoldings);
    g_In = ProblemInput{};
    g_Stage = StagedProblem{};
    g_ParagraphTableBeeped = 0;
    std::memset(g_ProblemCode, 0, sizeof g_ProblemCode);
}
