// The authoring form of a problem: the text description mkproblem compiles and the JSON
// dumpproblem prints. The bytes of the file are made and read only by problem_file.cpp.

#include "model/problem_encode.h"

#include "model/model_state.h"
#include "model/text_markup.h"

#include <cstring>
#include <sstream>
#include <vector>

// Turns a problem between three forms: the line-based description, the ProblemSource structure and
// JSON text. ParseProblemSource reads the description line by line and hands each kind of line to
// a parser that fills the shared ProblemSource; the first error stops the reading with a line
// number. CaptureProblem fills the same structure from the globals of the loaded problem, and
// ProblemJson prints it. Commentary takes another path: parsing appends file bytes to the source's
// commentary string, while the JSON reads text and paragraphs from the globals. Cards travel as
// suit * 20 + rank throughout, and the letter tables, condition words and call cells must agree
// between the parsing and the printing half.
static const char SEAT_LETTERS[] = " SWNE";
// Both letter tables are indexed from 1, so the blank at index 0 keeps seat 1 on S and suit 4 on
// C; an unset seat or suit prints as a space.
static const char SUIT_LETTERS[] = " SHDC";

// ---- notation ----

static int RankOfFileLetter(char c)
{
    // Ranks run from 2 to 14; 0 means the letter is no rank, which callers can test because no
    // real card has rank 0.
    for (int rank = 2; rank <= 14; ++rank) {
        if (g_FileRankLetters[rank] == c)
            return rank;
    }
    return 0;
}

// Accepts the two end codes besides real cards: 34 is suit 1, rank 14, while 20 prints as S_ and
// 35 as S^. A suit outside 1 to 4 gives a lone question mark, and ranks 1 and 16 to 19 give the
// suit followed by one.
std::string CardName(int code)
{
    int suit = code / 20, rank = code % 20;
    if (suit < 1 || suit > 4)
        return "?";
    std::string s(1, SUIT_LETTERS[suit]);
    if (rank == 0)
        s += '_';
    else if (rank == 15)
        s += '^';
    else if (rank >= 2 && rank <= 14)
        s += g_FileRankLetters[rank];
    else
        s += '?';
    return s;
}

// "SK", and with allowEnds also "S_" (rank 0) and "S^" (rank 15).
static int ParseCard(const std::string& t, bool allowEnds)
{
    // A card is exactly two characters, so the result is a code from 20 up or -1. Callers test for
    // a negative value, not for 0.
    if (t.size() != 2)
        return -1;
    int suit = SuitOfLetter(t[0]);
    int rank = RankOfFileLetter(t[1]);
    if (allowEnds && t[1] == '_')
        rank = 0;
    else if (allowEnds && t[1] == '^')
        rank = 15;
    else if (!rank)
        return -1;
    return suit ? suit * 20 + rank : -1;
}

// Empty parts are kept and the last part is pushed even when empty. ParseHand needs this: a hand
// written as three dots gives four empty suits, and so does not fail its count of four.
static std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

static std::string Trim(const std::string& s)
{
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

static std::vector<std::string> Words(const std::string& s)
{
    std::vector<std::string> words;
    std::istringstream in(s);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

static bool ParseInt(const std::string& s, int& v)
{
    // At most six characters, sign included, keeps the value under a million, so the
    // multiplication below cannot overflow an int.
    if (s.empty() || s.size() > 6)
        return false;
    int sign = 1;
    std::size_t i = 0;
    if (s[0] == '-') {
        sign = -1;
        i = 1;
    }
    if (i >= s.size())
        return false;
    // The result is written digit by digit, so after a failure on a later character v holds the
    // digits read before it. Use v only when the function returns true.
    v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
    }
    v *= sign;
    return true;
}

// "AK2.QJ3.T98.7654" (spades, hearts, diamonds, clubs; "-" or nothing for a void).
static bool ParseHand(const std::string& s, std::vector<int>& cards)
{
    // Cards are appended in the order written and the vector is not cleared first; on failure it
    // keeps the cards read so far. A card written twice is not noticed here; ParseDeal checks that
    // against the owners table.
    std::vector<std::string> suits = Split(s, '.');
    if (suits.size() != 4)
        return false;
    for (int suit = 1; suit <= 4; ++suit) {
        for (char c : suits[suit - 1]) {
            if (c == '-')
                continue;
            int rank = RankOfFileLetter(c);
            if (!rank)
                return false;
            cards.push_back(suit * 20 + rank);
        }
    }
    return true;
}

// The suit and rank loops set the order, so the cards come out from high to low whatever their
// order in the vector. A void is simply nothing between two dots, and a code that is no real card,
// such as 0, is passed over.
static std::string HandString(const std::vector<int>& cards)
{
    std::string s;
    for (int suit = 1; suit <= 4; ++suit) {
        if (suit > 1)
            s += '.';
        for (int rank = 14; rank >= 2; --rank) {
            for (int c : cards) {
                if (c == suit * 20 + rank)
                    s += g_FileRankLetters[rank];
            }
        }
    }
    return s;
}

static std::string CallName(int level, int strain)
{
    // Level 0 marks a cell that is not a bid; the strain then tells pass, double and redouble
    // apart, and anything else prints as the empty cell.
    if (level == 0)
        return strain == CALL_PASS ? "P" : strain == CALL_DOUBLE ? "X" : strain == CALL_REDOUBLE ? "XX" : "-";
    std::string s = std::to_string(level);
    // Notrump has two codes, one in memory and one in the file, and an auction filled by ParseCall
    // holds the file's, so both must print as NT.
    if (strain == STRAIN_NT || strain == STRAIN_NT_IN_FILE)
        return s + "NT";
    return s + SUIT_LETTERS[strain];
}

static bool ParseCall(const std::string& t, int& level, int& strain)
{
    level = 0;
    if (t == "-" || t == "P" || t == "X" || t == "XX") {
        // A dash stores level 0 and strain 0, the same as a cell never written. It lets a
        // description skip a seat's turn inside the auction.
        strain = t == "-" ? 0 : t == "P" ? CALL_PASS : t == "X" ? CALL_DOUBLE : CALL_REDOUBLE;
        return true;
    }
    if (t.size() < 2 || t[0] < '1' || t[0] > '7')
        return false;
    level = t[0] - '0';
    std::string s = t.substr(1);
    if (s == "NT") {
        strain = STRAIN_NT_IN_FILE;  // the file writes a notrump bid as 5
        return true;
    }
    // One letter must follow the level. With more than one, strain becomes 0 and the call is
    // refused, so 1SS does not pass as 1S.
    strain = s.size() == 1 ? SuitOfLetter(s[0]) : 0;
    return strain != 0;
}

// ---- parsing the description ----

namespace {
// State kept from line to line while one description is read. The node pointers in path point into
// the ProblemSource behind p, so that structure must stay in place until the parsing ends.
struct Parser {
    ProblemSource* p = nullptr;
    int line = 0;
    std::string error;
    std::vector<ProblemNodeSource*> path;   // the last node read at each depth (index depth - 1)
    bool dealSeen = false;
};
}  // namespace

// Returns -1 so that a parser can report and leave in one statement, with the message prefixed by
// the number of the line being read.
static int Bad(Parser& ps, const std::string& what)
{
    ps.error = "line " + std::to_string(ps.line) + ": " + what;
    return -1;
}

// Lists West's cards by suit, high to low. The count goes on past NODE_CARDS while the writing
// stops there, so a West hand of 14 cards yields 14 without overrunning the array, and the caller
// can refuse it. With fewer cards the rest of the array is left untouched.
static void WestHandOfDeal(const ProblemSource& p, int (&cards)[NODE_CARDS], int& count)
{
    count = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 14; rank >= 2; --rank) {
            if (p.owners[suit][rank] == SEAT_WEST && count < NODE_CARDS)
                cards[count++] = suit * 20 + rank;
            else if (p.owners[suit][rank] == SEAT_WEST)
                ++count;
        }
    }
}

static int ParseDeal(Parser& ps, const std::vector<std::string>& w)
{
    // Word 0 is the keyword. Hands may have any number of cards, and seats may be left out or
    // spread over several deal lines, because the owners table is added to and not cleared.
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (w[i].size() < 2 || w[i][1] != ':' || !SeatOfLetter(w[i][0]))
            return Bad(ps, "a hand is written SEAT:spades.hearts.diamonds.clubs");
        std::vector<int> cards;
        if (!ParseHand(w[i].substr(2), cards))
            return Bad(ps, "bad hand " + w[i]);
        for (int c : cards) {
            // A nonzero owner means the card was given out earlier, on this line or a previous
            // deal line, and this also catches the same card twice in one hand.
            if (ps.p->owners[c / 20][c % 20])
                return Bad(ps, CardName(c) + " is dealt twice");
            ps.p->owners[c / 20][c % 20] = SeatOfLetter(w[i][0]);
        }
    }
    ps.dealSeen = true;
    return 1;
}

static int ParseMarks(Parser& ps, const std::string& list, int (&marks)[MARK_LIST_SIZE])
{
    std::vector<std::string> items = Split(list, ',');
    // Index 0 of a mark list is not filled, so the array holds one card fewer than its size; item
    // i of the text goes to marks[i + 1].
    if (items.size() > MARK_LIST_SIZE - 1)
        return Bad(ps, "a mark list holds at most 13 cards");
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string t = items[i];
        int add = 0;
        // A leading star is stored by adding CARD_MARK to the card code, which MarkNames takes off
        // again when printing. It has to be removed here because ParseCard accepts two characters
        // and no more.
        if (!t.empty() && t[0] == '*') {
            add = CARD_MARK;
            t = t.substr(1);
        }
        int c = ParseCard(t, false);
        if (c < 0)
            return Bad(ps, "bad card in a mark list: " + items[i]);
        marks[i + 1] = c + add;
    }
    return 1;
}

// Nodes are given in depth-first order, each with its depth, and path tells which node is the
// parent. A child begins with its parent's West hand, which west= replaces; the mark lists are not
// inherited.
static int ParseNode(Parser& ps, const std::vector<std::string>& w)
{
    int depth;
    if (w.size() < 4 || !ParseInt(w[1], depth) || depth < 1 || depth > TREE_MAX_DEPTH)
        return Bad(ps, "node DEPTH SEAT CARD [line|end|rules] [west=HAND] [wmarks=..] [emarks=..]");
    // A node may go at most one level deeper than the previous one: after a node at depth 1, path
    // has size 1, so depth 2 is accepted and depth 3 refused. Going back up by any number of
    // levels is allowed, except to a second root.
    if (depth > static_cast<int>(ps.path.size()) + 1 || (depth == 1 && ps.p->hasTree) || (depth > 1 && !ps.p->hasTree))
        return Bad(ps, "a node needs a parent one card before it (and one root)");
    ProblemNodeSource* node;
    if (depth == 1) {
        ps.p->hasTree = true;
        node = &ps.p->root;
    } else {
        ProblemNodeSource* parent = ps.path[depth - 2];
        if (parent->children.size() >= TREE_MAX_CHILDREN)
            return Bad(ps, "a node has at most 6 children");
        parent->children.emplace_back();
        node = &parent->children.back();
        std::memcpy(node->node.westCards, parent->node.westCards, sizeof node->node.westCards);
    }
    // Drops the previous node at this depth and all below it before adding the new one. Ancestors
    // stay, so path[depth - 2] is the parent for the next sibling. Adding a child may move its
    // siblings in memory, and this also removes any pointer to them.
    ps.path.resize(depth - 1);
    ps.path.push_back(node);
    PlayTreeNode& n = node->node;
    n.depth = depth;
    n.seat = w[2].size() == 1 ? SeatOfLetter(w[2][0]) : 0;
    if (!n.seat)
        return Bad(ps, "bad seat " + w[2]);
    // Two forms name no full card: a double dash leaves suit and rank 0, and a suit letter with a
    // dash keeps the suit with rank 0. NodeJson prints the same two forms back.
    if (w[3] == "--") {
        n.suit = n.rank = 0;
    } else if (w[3].size() == 2 && w[3][1] == '-' && SuitOfLetter(w[3][0])) {
        n.suit = SuitOfLetter(w[3][0]);
        n.rank = 0;
    } else {
        int c = ParseCard(w[3], false);
        if (c < 0)
            return Bad(ps, "bad card " + w[3]);
        n.suit = c / 20;
        n.rank = c % 20;
    }
    bool westGiven = false;
    // Options may come in any order, and if several kinds are given the last one stands.
    for (std::size_t i = 4; i < w.size(); ++i) {
        const std::string& t = w[i];
        if (t == "line" || t == "end" || t == "rules") {
            n.kind = t == "line" ? NODE_LINE : t == "end" ? NODE_LINE_END : NODE_RULES;
        } else if (t.rfind("west=", 0) == 0) {
            std::vector<int> cards;
            if (!ParseHand(t.substr(5), cards) || cards.size() != NODE_CARDS)
                return Bad(ps, "west= needs a hand of 13 cards");
            for (int k = 0; k < NODE_CARDS; ++k)
                n.westCards[k] = cards[k];
            westGiven = true;
        } else if (t.rfind("wmarks=", 0) == 0) {
            if (ParseMarks(ps, t.substr(7), n.westMarks) < 0)
                return -1;
        } else if (t.rfind("emarks=", 0) == 0) {
            if (ParseMarks(ps, t.substr(7), n.eastMarks) < 0)
                return -1;
        } else {
            return Bad(ps, "unknown node option " + t);
        }
    }
    // The root has no parent to take West's hand from, so it comes from the deal as read so far. A
    // deal line must therefore stand before the root node unless that node has west=. Deeper nodes
    // need no such check, since they copy their parent's hand.
    if (depth == 1 && !westGiven) {
        int count;
        WestHandOfDeal(*ps.p, n.westCards, count);
        if (count != NODE_CARDS)
            return Bad(ps, "the root needs west= when West is not dealt 13 cards");
    }
    return 1;
}

// Appends one condition to the rule's packed word list: who, code, then as many arguments as the
// code takes. pos is moved on only after success, so the next condition starts right behind this
// one.
static int ParseCondition(Parser& ps, const std::string& text, DefenderRule& rule, int& pos)
{
    static const char* const WHO[] = {"S", "W", "N", "E", "EW", "NS"};
    std::vector<std::string> w = Words(text);
    if (w.size() < 2)
        return Bad(ps, "a condition is WHO WHAT ...: " + text);
    int who = 0;
    for (int i = 0; i < 6; ++i) {
        // The position in the WHO table is the code minus WHO_SOUTH. ConditionText indexes an
        // equal table the same way, so the order of the two must change together.
        if (w[0] == WHO[i])
            who = WHO_SOUTH + i;
    }
    if (!who)
        return Bad(ps, "bad seat in a condition: " + w[0]);
    int args[3] = {};
    int code = 0;
    const std::string& k = w[1];
    if (k == "to-lead" || k == "to-play" || k == "cannot-follow" || k == "is-winning") {
        code = k == "to-lead" ? COND_TO_LEAD : k == "to-play" ? COND_TO_PLAY : k == "cannot-follow" ? COND_CANNOT_FOLLOW : COND_IS_WINNING;
    } else if ((k == "has" || k == "hasnt" || k == "played") && w.size() == 3) {
        code = k == "has" ? COND_HAS : k == "hasnt" ? COND_HASNT : COND_PLAYED;
        int c = ParseCard(w[2], false);
        if (c < 0)
            return Bad(ps, "bad card in a condition: " + w[2]);
        args[0] = c / 20;
        args[1] = c % 20;
    } else if (k == "led" && w.size() == 3 && w[2].size() == 1 && SuitOfLetter(w[2][0])) {
        code = COND_LED;
        args[0] = SuitOfLetter(w[2][0]);
    } else if (k == "random" && w.size() == 3 && ParseInt(w[2], args[0]) && args[0] >= 0 && args[0] <= 10) {
        code = COND_RANDOM;
    } else if (k == "length" && w.size() == 5 && w[2].size() == 1 && SuitOfLetter(w[2][0])) {
        code = COND_LENGTH;
        args[0] = SuitOfLetter(w[2][0]);
        // The operator becomes 1, 2 or 3, and 0 doubles as the failure mark: a bad operator leaves
        // it 0 and a bad number below resets it to 0, so one test covers both.
        args[1] = w[3] == "<" ? 1 : w[3] == "=" ? 2 : w[3] == ">" ? 3 : 0;
        if (w[4].size() == 1 && SeatOfLetter(w[4][0]))
            args[2] = 10 + SeatOfLetter(w[4][0]);
        else if (!ParseInt(w[4], args[2]) || args[2] < 0 || args[2] > 10)
            args[1] = 0;
        if (!args[1])
            return Bad(ps, "length SUIT <|=|> NUMBER-or-SEAT: " + text);
    } else if (k == "code" && w.size() == 3 && ParseInt(w[2], code) && code >= 11 && code <= 99) {
        // a code without a test, kept as written
    } else {
        return Bad(ps, "unknown condition: " + text);
    }
    // ConditionWords gives the full length, who and code included. The words carry no separator,
    // so a reader has to step through them with the same function, as RuleJson does.
    int words = ConditionWords(code);
    if (pos + words > RULE_CONDITION_WORDS)
        return Bad(ps, "the conditions of a rule fill at most 35 words");
    rule.conditions[pos] = who;
    rule.conditions[pos + 1] = code;
    for (int i = 2; i < words; ++i)
        rule.conditions[pos + i] = args[i - 2];
    pos += words;
    return 1;
}

static int ParseRule(Parser& ps, const std::string& rest)
{
    // The text is split at the first arrow before it is cut into words, so spaces around the arrow
    // and the commas are optional.
    std::size_t arrow = rest.find("=>");
    if (arrow == std::string::npos)
        return Bad(ps, "rule CONDITIONS => CARD [place CARDS]");
    DefenderRule rule;
    int pos = 0, count = 0;
    std::string conds = Trim(rest.substr(0, arrow));
    if (!conds.empty()) {
        for (const std::string& c : Split(conds, ',')) {
            if (ParseCondition(ps, Trim(c), rule, pos) < 0)
                return -1;
            ++count;
        }
    }
    // Holds the index of the last condition, not a count: two conditions give 1, and a rule with
    // nothing before the arrow gives -1, which makes a loop up to and including it run zero times.
    rule.lastCondition = count - 1;
    std::vector<std::string> w = Words(rest.substr(arrow + 2));
    if (w.empty())
        return Bad(ps, "a rule needs a card after =>: none, low or a card");
    std::string card = w[0];
    int add = 0;
    // The exclamation mark adds CARD_MARK to the card or to low. With none it has no effect, since
    // the card is then plainly 0.
    if (card.size() > 1 && card.back() == '!') {
        add = CARD_MARK;
        card.pop_back();
    }
    if (card == "none")
        rule.card = 0;
    else if (card == "low")
        rule.card = RULE_FOLLOW_LOW + add;
    else if (ParseCard(card, true) >= 0)
        rule.card = ParseCard(card, true) + add;
    else
        return Bad(ps, "bad card in a rule: " + w[0]);
    for (int& v : rule.placement)
        v = 0;
    // The list ends at PLACEMENT_END, so a rule without the word place gets an empty list. A list
    // of the full 13 cards leaves no room for the end mark and ends with the array instead, so
    // readers need both limits.
    rule.placement[0] = PLACEMENT_END;
    if (w.size() >= 2) {
        if (w[1] != "place" || w.size() != 3)
            return Bad(ps, "after the card: place CARD,CARD,...");
        std::vector<std::string> items = Split(w[2], ',');
        if (items.size() > RULE_PLACEMENT_SIZE)
            return Bad(ps, "a placement list holds at most 13 cards");
        for (std::size_t i = 0; i < items.size(); ++i) {
            int c = ParseCard(items[i], true);
            // The low end, rank 0, is allowed in a placement list, but the high end, rank 15, is
            // not, although ParseCard accepts both here.
            if (c < 0 || c % 20 == 15)
                return Bad(ps, "bad card in a placement list: " + items[i]);
            rule.placement[i] = c;
        }
        if (items.size() < RULE_PLACEMENT_SIZE)
            rule.placement[items.size()] = PLACEMENT_END;
    }
    if (ps.p->rules.size() >= MAX_RULES)
        return Bad(ps, "at most 30 rules");
    ps.p->rules.push_back(rule);
    return 1;
}

static int ParseAuction(Parser& ps, const std::vector<std::string>& w)
{
    if (w.size() < 2 || w[1].size() != 1 || !SeatOfLetter(w[1][0]))
        return Bad(ps, "auction DEALER CALL CALL ...");
    int dealer = SeatOfLetter(w[1][0]);
    // The grid starts with West, so the dealer decides the first cell: W 0, N 1, E 2, S 3. With
    // South as dealer the first call lands in round 1, column 4, and the next one, cell 4, in
    // round 2, column 1.
    int cell = dealer == SEAT_SOUTH ? 3 : dealer - 2;  // cells run W N E S from 0
    // Cells skipped before the dealer count against the 20, so West can open an auction of 20
    // calls, but South one of only 17.
    if (w.size() - 2 + cell > 20)
        return Bad(ps, "the auction holds 5 rounds");
    for (std::size_t i = 2; i < w.size(); ++i, ++cell) {
        int level, strain;
        if (!ParseCall(w[i], level, strain))
            return Bad(ps, "bad call " + w[i]);
        ps.p->auction[cell / 4 + 1][cell % 4 + 1][0] = level;
        ps.p->auction[cell / 4 + 1][cell % 4 + 1][1] = strain;
    }
    return 1;
}

// One line of commentary, its {tags} turned into file bytes.
static int ParseTextLine(Parser& ps, const std::string& line)
{
    std::string& out = ps.p->commentary;
    std::string plain;
    // Plain text is gathered and written in one go. It must be flushed before a tag's bytes are
    // appended, or the tag would come out ahead of the words that precede it.
    auto flush = [&]() {
        bool ok = AppendCommentaryText(out, plain) > 0;
        plain.clear();
        return ok;
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '{') {
            plain += line[i];
            continue;
        }
        // A doubled opening brace stands for one literal brace. A closing brace outside a tag
        // needs no doubling, since only the opening one is looked for.
        if (i + 1 < line.size() && line[i + 1] == '{') {
            plain += '{';
            ++i;
            continue;
        }
        std::size_t end = line.find('}', i);
        if (end == std::string::npos)
            return Bad(ps, "a { without its }");
        if (!flush())
            return Bad(ps, "the text holds a byte the commentary cannot store");
        std::vector<std::string> w = Words(line.substr(i + 1, end - i - 1));
        // Jumps to the closing brace; the loop's own increment then steps past it, so the tag's
        // inside is not read again as text.
        i = end;
        int r = 1;
        if (w.size() == 1 && w[0].size() == 1 && SuitOfLetter(w[0][0])) {
            // Indexed by suit number, so {S} appends 6 plus PROBLEM_BYTE_OFFSET and {H} 3 plus it.
            // The byte goes straight to the output and not through AppendCommentaryText.
            static const int glyphs[5] = {0, 6, 3, 4, 5};
            out.push_back(static_cast<char>(glyphs[SuitOfLetter(w[0][0])] + PROBLEM_BYTE_OFFSET));
        } else if (w.size() == 1 && w[0] == "p") {
            r = AppendParagraphEnd(out);
        } else if (w.size() == 2 && w[0] == "west") {
            std::vector<int> cards;
            int hand[NODE_CARDS];
            if (!ParseHand(w[1], cards) || cards.size() != NODE_CARDS)
                return Bad(ps, "{west HAND} needs 13 cards");
            for (int k = 0; k < NODE_CARDS; ++k)
                hand[k] = cards[k];
            r = AppendWestHandTag(out, hand);
        } else if (!w.empty() && w[0] == "hands") {
            // Rows are indexed by seat from 1, and the zeros mark unused places, so seats left out
            // and hands shorter than eight cards need no extra count.
            int hands[5][8] = {};
            for (std::size_t k = 1; k < w.size(); ++k) {
                std::vector<int> cards;
                int seat = w[k].size() > 2 && w[k][1] == ':' ? SeatOfLetter(w[k][0]) : 0;
                if (!seat || !ParseHand(w[k].substr(2), cards) || cards.size() > 8)
                    return Bad(ps, "{hands SEAT:HAND ...} with at most 8 cards a hand");
                for (std::size_t c = 0; c < cards.size(); ++c)
                    hands[seat][c] = cards[c];
            }
            r = AppendFourHandsTag(out, hands);
        } else if (!w.empty() && (w[0] == "played" || w[0] == "back")) {
            std::vector<int> cards;
            for (std::size_t k = 1; k < w.size(); ++k) {
                int c = ParseCard(w[k], false);
                if (c < 0)
                    return Bad(ps, "bad card " + w[k]);
                cards.push_back(c);
            }
            r = AppendCardListTag(out, w[0] == "played" ? TEXT_TAG_PLAYED : TEXT_TAG_GIVEN_BACK, cards);
        } else if (w.size() == 3 && w[0] == "hl" && w[2].size() == 1) {
            // The pairs follow the single seats as NS 5 and EW 6. This is not the order of the WHO
            // table for conditions, where EW comes before NS.
            int seat = w[1] == "NS" ? 5 : w[1] == "EW" ? 6 : w[1].size() == 1 ? SeatOfLetter(w[1][0]) : 0;
            r = AppendHighlightTag(out, seat, SuitOfLetter(w[2][0]));
        } else {
            return Bad(ps, "unknown tag {" + line.substr(0, 0) + (w.empty() ? "" : w[0]) + "}");
        }
        if (r < 0)
            return Bad(ps, "a tag with a value the file cannot hold");
    }
    if (!flush())
        return Bad(ps, "the text holds a byte the commentary cannot store");
    return 1;
}

// Returns 1, or -1 with the error set; error is left alone on success. The problem is emptied
// first, and after a failure it holds whatever was read before the bad line.
int ParseProblemSource(const std::string& text, ProblemSource& problem, std::string& error)
{
    problem = ProblemSource{};
    Parser ps;
    ps.p = &problem;
    bool inText = false, textLines = false;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        ++ps.line;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        // Inside the text section the ordinary line rules are off: a # is kept as text, and a
        // keyword such as node is just a word. Only a line holding nothing but end closes it.
        if (inText) {
            if (Trim(raw) == "end") {
                inText = false;
                continue;
            }
            if (Trim(raw).empty()) {
                // An empty line ends the paragraph, and clearing textLines keeps the joining space
                // from appearing at the start of the next one.
                AppendParagraphEnd(problem.commentary);
                textLines = false;
                continue;
            }
            // Consecutive lines form one paragraph. The lines were trimmed, so without this space
            // the last word of one would run into the first of the next.
            if (textLines)
                AppendCommentaryText(problem.commentary, " ");
            if (ParseTextLine(ps, Trim(raw)) < 0) {
                error = ps.error;
                return -1;
            }
            textLines = true;
            continue;
        }
        // With no # on the line, find returns npos and substr takes the whole of it, so both cases
        // need no test.
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty())
            continue;
        std::vector<std::string> w = Words(line);
        int r = 1;
        if (w[0] == "code" && w.size() == 2) {
            problem.code = w[1];
        } else if (w[0] == "contract" && w.size() == 2) {
            const std::string& c = w[1];
            int level = c.size() >= 2 && c[0] >= '1' && c[0] <= '7' ? c[0] - '0' : 0;
            std::string s = c.substr(level ? 1 : 0);
            // The contract uses the in-memory notrump code, unlike ParseCall, which stores the
            // file's. For example, 3NT gives 9 tricks needed and STRAIN_NT.
            int strain = s == "NT" ? STRAIN_NT : s.size() == 1 ? SuitOfLetter(s[0]) : -1;
            if (!level || strain < 0 || (s != "NT" && strain == 0))
                r = Bad(ps, "contract LEVEL STRAIN, as 3NT or 4S");
            problem.tricksNeeded = level + 6;
            problem.strain = strain;
        } else if (w[0] == "deal") {
            r = ParseDeal(ps, w);
        } else if (w[0] == "node") {
            r = ParseNode(ps, w);
        } else if (w[0] == "rule") {
            // Passes the text behind the four letters of the keyword instead of the words, because
            // conditions are separated by commas and the arrow, not by spaces.
            r = ParseRule(ps, line.substr(4));
        } else if (w[0] == "auction") {
            r = ParseAuction(ps, w);
        } else if (w[0] == "text" && w.size() == 1) {
            inText = true;
            textLines = false;
        } else {
            r = Bad(ps, "unknown line: " + w[0]);
        }
        if (r < 0) {
            error = ps.error;
            return -1;
        }
    }
    if (inText) {
        error = "the text has no end line";
        return -1;
    }
    return 1;
}

// ---- capture and JSON ----

static void CaptureNode(const PlayTreeNode* from, ProblemNodeSource& to)
{
    to.node = *from;
    // The plain copy brings along the live tree's pointers. They are cleared so that the captured
    // problem does not depend on nodes that may be freed later; the tree's shape is rebuilt in
    // to.children.
    to.node.parent = nullptr;
    for (PlayTreeNode*& c : to.node.children)
        c = nullptr;
    to.node.fromFile = 0;
    // lastChild is an index, so the loop includes it; a null entry ends the list early.
    for (int i = 0; i <= from->lastChild && i < TREE_MAX_CHILDREN; ++i) {
        if (!from->children[i])
            break;
        to.children.emplace_back();
        CaptureNode(from->children[i], to.children.back());
    }
}

// Replaces p with the problem now in the globals. The commentary string stays empty, because
// ProblemJson takes the text from the globals itself.
void CaptureProblem(ProblemSource& p)
{
    p = ProblemSource{};
    p.code = std::string(g_ProblemCode, std::strlen(g_ProblemCode));
    p.tricksNeeded = g_TricksNeeded;
    p.strain = g_Strain;
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 2; rank <= 14; ++rank)
            p.owners[suit][rank] = g_CardOwner[suit][rank] < 0 ? -g_CardOwner[suit][rank] : g_CardOwner[suit][rank];
    }
    p.hasTree = g_PlayTreeRoot != nullptr;
    if (p.hasTree)
        CaptureNode(g_PlayTreeRoot, p.root);
    for (int r = 0; r <= g_LastRule && r < MAX_RULES; ++r)
        p.rules.push_back(g_Rules[r]);
    for (int round = 1; round <= 5; ++round) {
        for (int column = 1; column <= 4; ++column) {
            p.auction[round][column][0] = g_AuctionGrid[round][column].level;
            p.auction[round][column][1] = g_AuctionGrid[round][column].strain;
        }
    }
}

static std::string Quote(const std::string& s)
{
    static const char HEX[] = "0123456789abcdef";
    std::string q = "\"";
    // The loop variable must be unsigned: with a signed char, bytes from 0x80 up would turn
    // negative and index HEX out of range.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            q += '\\';
            q += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            q += "\\u00";
            q += HEX[c >> 4];
            q += HEX[c & 15];
        } else {
            q += static_cast<char>(c);
        }
    }
    return q + "\"";
}

static std::string List(const std::vector<std::string>& items)
{
    std::string s = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        s += (i ? ", " : "") + Quote(items[i]);
    return s + "]";
}

static std::string Indent(int n)
{
    return std::string(static_cast<std::size_t>(n) * 2, ' ');
}

static std::vector<std::string> MarkNames(const int (&marks)[MARK_LIST_SIZE])
{
    std::vector<std::string> names;
    // Finds the last filled place so that trailing zeros are left out, while a gap between marks
    // prints as a dash and the later names keep their positions.
    int last = 0;
    for (int i = 1; i < MARK_LIST_SIZE; ++i) {
        if (marks[i])
            last = i;
    }
    for (int i = 1; i <= last; ++i)
        names.push_back(marks[i] == 0 ? "-" : marks[i] > CARD_MARK ? "*" + CardName(marks[i] - CARD_MARK) : CardName(marks[i]));
    return names;
}

static const char* KindName(int kind)
{
    return kind == NODE_LINE ? "line" : kind == NODE_LINE_END ? "end" : "rules";
}

static void NodeJson(const ProblemNodeSource& src, int depth, int level, std::string& out)
{
    const PlayTreeNode& n = src.node;
    // Mirrors the three card forms of ParseNode: a rank means a full card, a suit alone prints
    // with a dash, and neither gives the double dash.
    std::string card = n.rank ? CardName(n.suit * 20 + n.rank) : n.suit ? std::string(1, SUIT_LETTERS[n.suit]) + "-" : "--";
    std::vector<int> west(n.westCards, n.westCards + NODE_CARDS);
    out += "{\"depth\": " + std::to_string(depth) + ", \"seat\": \"" + SEAT_LETTERS[n.seat] + "\", \"card\": " + Quote(card) +
           ", \"kind\": \"" + KindName(n.kind) + "\", \"west\": " + Quote(HandString(west));
    // Marks are printed for rules nodes below the root and left out elsewhere, so mark lists on
    // other nodes do not show in the JSON.
    if (depth > 1 && n.kind == NODE_RULES)
        out += ", \"westMarks\": " + List(MarkNames(n.westMarks)) + ", \"eastMarks\": " + List(MarkNames(n.eastMarks));
    out += ", \"children\": [";
    // The depth printed comes from the recursion and not from the node's own field; level only
    // sets the indentation.
    for (std::size_t i = 0; i < src.children.size(); ++i) {
        out += (i ? ",\n" : "\n") + Indent(level + 1);
        NodeJson(src.children[i], depth + 1, level + 1, out);
    }
    out += src.children.empty() ? "]}" : "\n" + Indent(level) + "]}";
}

static std::string ConditionText(const int* c)
{
    static const char* const WHO[] = {"S", "W", "N", "E", "EW", "NS"};
    // Expects c to point at the first word of a condition whose who lies in the six codes from
    // WHO_SOUTH up; the value is used as an index without a check.
    std::string s = WHO[c[0] - WHO_SOUTH];
    switch (c[1]) {
    case COND_TO_LEAD: return s + " to-lead";
    case COND_TO_PLAY: return s + " to-play";
    case COND_CANNOT_FOLLOW: return s + " cannot-follow";
    case COND_IS_WINNING: return s + " is-winning";
    case COND_HAS: return s + " has " + CardName(c[2] * 20 + c[3]);
    case COND_HASNT: return s + " hasnt " + CardName(c[2] * 20 + c[3]);
    case COND_PLAYED: return s + " played " + CardName(c[2] * 20 + c[3]);
    case COND_LED: return s + " led " + SUIT_LETTERS[c[2]];
    case COND_RANDOM: return s + " random " + std::to_string(c[2]);
    case COND_LENGTH:
        // Undoes the packing of ParseCondition: the operator 1 to 3 picks its sign from the
        // string, and a last word above 10 is a seat, so 12 prints as W and 3 as the number 3.
        return s + " length " + SUIT_LETTERS[c[2]] + " " + "?<=>"[c[3]] + " " +
               (c[4] > 10 ? std::string(1, SEAT_LETTERS[c[4] - 10]) : std::to_string(c[4]));
    default: return s + " code " + std::to_string(c[1]);
    }
}

static std::string RuleJson(const DefenderRule& rule)
{
    std::vector<std::string> conds;
    int pos = 0;
    for (int i = 0; i <= rule.lastCondition; ++i) {
        conds.push_back(ConditionText(&rule.conditions[pos]));
        // The step is read from the code word of the condition just printed; a wrong length would
        // make the following conditions start in the middle of another.
        pos += ConditionWords(rule.conditions[pos + 1]);
    }
    // The mark is taken off before the comparison, so that a marked follow-low rule is still
    // recognised and prints as low!.
    int card = rule.card > CARD_MARK ? rule.card - CARD_MARK : rule.card;
    std::string play = card == 0 ? "none" : card == RULE_FOLLOW_LOW ? "low" : CardName(card);
    if (rule.card > CARD_MARK)
        play += "!";
    std::vector<std::string> place;
    for (int v : rule.placement) {
        if (v == PLACEMENT_END)
            break;
        place.push_back(CardName(v));
    }
    return "{\"if\": " + List(conds) + ", \"play\": " + Quote(play) + ", \"place\": " + List(place) + "}";
}

static std::string AuctionJson(const ProblemSource& p)
{
    // The printed auction runs from the first filled cell to the last. Empty cells between them
    // print as a dash, and those outside are dropped.
    int first = -1, last = -1;
    for (int cell = 0; cell < 20; ++cell) {
        const int* c = p.auction[cell / 4 + 1][cell % 4 + 1];
        if (c[0] || c[1]) {
            if (first < 0)
                first = cell;
            last = cell;
        }
    }
    if (first < 0)
        return "{\"dealer\": \"-\", \"calls\": []}";
    std::vector<std::string> calls;
    for (int cell = first; cell <= last; ++cell) {
        const int* c = p.auction[cell / 4 + 1][cell % 4 + 1];
        calls.push_back(CallName(c[0], c[1]));
    }
    // The dealer is not stored, so it is derived from the column of the first filled cell, the
    // reverse of ParseAuction: cell 3 gives S.
    char dealer = "WNES"[first % 4];
    return std::string("{\"dealer\": \"") + dealer + "\", \"calls\": " + List(calls) + "}";
}

static std::string DealJson(const int (&owners)[5][16], int level)
{
    std::string s = "{";
    for (int seat : {SEAT_SOUTH, SEAT_WEST, SEAT_NORTH, SEAT_EAST}) {
        std::vector<int> cards;
        for (int suit = 1; suit <= 4; ++suit) {
            for (int rank = 2; rank <= 14; ++rank) {
                if (owners[suit][rank] == seat)
                    cards.push_back(suit * 20 + rank);
            }
        }
        s += std::string(seat == SEAT_SOUTH ? "" : ", ") + "\"" + SEAT_LETTERS[seat] + "\": " + Quote(HandString(cards));
    }
    return s + "}";
}

// Prints one paragraph's position and display settings, splitting the signed owners table into a
// full deal and a list of played cards.
static std::string ParagraphJson(const ParagraphRecord& rec)
{
    int owners[5][16] = {};
    std::vector<std::string> played, marks, highlights, first, second;
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 2; rank <= 14; ++rank) {
            int o = rec.owners[suit][rank];
            // A negative owner marks a played card and its absolute value the seat: -2 keeps the
            // card in West's hand in the deal and also puts it in the played list.
            owners[suit][rank] = o < 0 ? -o : o;
            if (o < 0)
                played.push_back(CardName(suit * 20 + rank));
            if (rec.cardMark[suit][rank])
                marks.push_back(CardName(suit * 20 + rank));
        }
    }
    for (int seat = 1; seat <= 4; ++seat) {
        for (int suit = 1; suit <= 4; ++suit) {
            if (rec.suitHighlight[seat][suit])
                highlights.push_back(std::string(1, SEAT_LETTERS[seat]) + " " + SUIT_LETTERS[suit]);
        }
    }
    for (int i = 0; i < rec.firstCount; ++i)
        first.push_back(CardName(rec.firstList[i]));
    for (int i = 0; i < rec.secondCount; ++i)
        second.push_back(CardName(rec.secondList[i]));
    std::string display = "[";
    for (int seat = 1; seat <= 4; ++seat)
        display += (seat > 1 ? ", " : "") + std::to_string(rec.display[seat]);
    return "{\"offset\": " + std::to_string(rec.textOffset) + ", \"hands\": " + std::to_string(rec.hasHands) +
           ", \"display\": " + display + "], \"deal\": " + DealJson(owners, 0) + ", \"played\": " + List(played) +
           ", \"marks\": " + List(marks) + ", \"highlights\": " + List(highlights) + ", \"playedList\": " + List(first) +
           ", \"givenBackList\": " + List(second) + "}";
}

// With withCommentary the text and paragraphs come from g_TextBuf and g_Paragraphs, not from p, so
// those globals must belong to the same problem as p when it is set.
std::string ProblemJson(const ProblemSource& p, bool withCommentary)
{
    std::string out = "{\n";
    out += "  \"code\": " + Quote(p.code) + ",\n";
    // The contract is stored as tricks needed, so 9 prints as level 3. Both notrump codes are
    // tested before the strain is used as an index into the four suit letters.
    std::string contract = std::to_string(p.tricksNeeded - 6) +
                           (p.strain == STRAIN_NT || p.strain == STRAIN_NT_IN_FILE ? "NT" : std::string(1, SUIT_LETTERS[p.strain]));
    out += "  \"contract\": " + Quote(contract) + ",\n";
    out += "  \"deal\": " + DealJson(p.owners, 1) + ",\n";
    out += "  \"tree\": ";
    if (p.hasTree)
        NodeJson(p.root, 1, 1, out);
    else
        out += "null";
    out += ",\n  \"rules\": [";
    for (std::size_t r = 0; r < p.rules.size(); ++r)
        out += (r ? ",\n    " : "\n    ") + RuleJson(p.rules[r]);
    out += p.rules.empty() ? "],\n" : "\n  ],\n";
    out += "  \"auction\": " + AuctionJson(p);
    if (withCommentary) {
        // The string is built from the explicit length, so a zero byte inside the buffer does not
        // cut the text short.
        out += ",\n  \"text\": " + Quote(std::string(g_TextBuf, static_cast<std::size_t>(g_TextLength))) + ",\n";
        out += "  \"paragraphs\": [";
        for (std::size_t i = 0; i < g_Paragraphs.size(); ++i)
            out += (i ? ",\n    " : "\n    ") + ParagraphJson(g_Paragraphs[i]);
        out += g_Paragraphs.empty() ? "]" : "\n  ]";
    }
    return out + "\n}\n";
}
