// playproblem [--json] [--seed N] FILE [CARDS...]: plays a problem file headless through the
// program's own engine and defenders. CARDS are declarer's and dummy's cards in the order
// they are played ("SA H7 DQ"); "-" takes the stored line's card. Prints every card with its
// seat, the tree state and each search's node count and time, then the tricks and the
// verdict. This is how problem authors check their problems.

#include "model/defender_play.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "model/problem_file.h"

#include "platform/clock.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

static const char* const SEAT_LETTER = " SWNE";
static const char* const TREE_NAME[] = {"on line", "off line", "rules"};

static std::string CardText(int suit, int rank)
{
    if (!IsValidCard(suit, rank))
        return "--";
    return std::string{g_FileSuitLetters[suit], g_FileRankLetters[rank]};
}

static int ParseCardText(const std::string& text, int& suit, int& rank)
{
    if (text.size() != 2)
        return 0;
    suit = 0;
    rank = 0;
    for (int s = 1; s <= 4; ++s)
        suit = g_FileSuitLetters[s] == (text[0] & ~0x20) ? s : suit;
    for (int r = 2; r <= 14; ++r)
        rank = g_FileRankLetters[r] == (text[1] >= 'a' ? text[1] & ~0x20 : text[1]) ? r : rank;
    return IsValidCard(suit, rank) ? 1 : 0;
}

// The stored line's card for the user's seat now: the first child of the current node whose
// card is fixed and legal.
static int StoredUserCard(int& suit, int& rank)
{
    if (!g_CurNode || g_TreeState != TREE_ON_LINE)
        return 0;
    for (const PlayTreeNode* child : g_CurNode->children) {
        if (child && IsLegalCard(g_CurrentPlayer, child->suit, child->rank)) {
            suit = child->suit;
            rank = child->rank;
            return 1;
        }
    }
    return 0;
}

struct Printed {
    int n, seat, suit, rank, tree;
};

// The cards played since the last call, in order.
static void CollectCards(int& reported, std::vector<Printed>& out)
{
    int now = g_Trick > 13 ? 53 : CardNumber(g_Trick, g_TrickPos > 4 ? 5 : g_TrickPos);
    for (int n = reported + 1; n < now && n <= 52; ++n) {
        const TrickRecord& slot = g_Tricks[TrickOfCard(n)][PlaceInTrick(n)];
        out.push_back({n, slot.seat, slot.suit, slot.rank, g_CardTreeState[n]});
        reported = n;
    }
}

static void PrintText(const std::vector<Printed>& cards, const char* verdict, const std::string& sentence)
{
    for (const Printed& c : cards) {
        std::printf("%2d %c %s %-8s", c.n, SEAT_LETTER[c.seat], CardText(c.suit, c.rank).c_str(), TREE_NAME[c.tree]);
        const SearchReport& s = g_CardSearch[c.n];
        if (s.ran)
            std::printf("  search %s: %s, %lld nodes, %lld us%s", s.question ? "tricks needed" : "one more trick",
                        s.made ? "declarer can make" : "defence sets", s.nodes, s.micros,
                        s.budgetHit ? " (budget hit)" : "");
        std::printf("\n");
    }
    std::printf("tricks: declarer %d, defenders %d, needed %d\n", g_DeclarerTricks, g_DefenderTricks, g_TricksNeeded);
    std::printf("%s: %s\n", verdict, sentence.c_str());
}

static void PrintJson(const std::string& file, const std::vector<Printed>& cards, const char* verdict,
                      const std::string& sentence)
{
    std::printf("{\"problem\": \"%s\", \"cards\": [", file.c_str());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Printed& c = cards[i];
        const SearchReport& s = g_CardSearch[c.n];
        std::printf("%s\n  {\"n\": %d, \"seat\": \"%c\", \"card\": \"%s\", \"tree\": \"%s\", \"search\": ", i ? "," : "",
                    c.n, SEAT_LETTER[c.seat], CardText(c.suit, c.rank).c_str(), TREE_NAME[c.tree]);
        if (s.ran)
            std::printf("{\"question\": \"%s\", \"made\": %s, \"nodes\": %lld, \"micros\": %lld, \"budgetHit\": %s}}",
                        s.question ? "tricks needed" : "one more trick", s.made ? "true" : "false", s.nodes,
                        s.micros, s.budgetHit ? "true" : "false");
        else
            std::printf("null}");
    }
    std::printf("],\n \"tricks\": {\"declarer\": %d, \"defenders\": %d, \"needed\": %d, \"winners\": [", g_DeclarerTricks,
                g_DefenderTricks, g_TricksNeeded);
    int last = g_Trick > 13 ? 13 : g_Trick - 1;
    for (int t = 1; t <= last; ++t)
        std::printf("%s\"%c\"", t > 1 ? ", " : "", SEAT_LETTER[g_TrickWinner[t] >= 1 && g_TrickWinner[t] <= 4 ? g_TrickWinner[t] : 0]);
    std::printf("]},\n \"verdict\": \"%s\", \"sentence\": \"%s\"}\n", verdict, sentence.c_str());
}

static int Fail(const std::string& message)
{
    std::fprintf(stderr, "playproblem: %s\n", message.c_str());
    return 1;
}

// A card of the list that cannot be played: the cards so far on standard output, then the
// one line of the message.
static int FailAfter(const std::vector<Printed>& played, const std::string& message)
{
    for (const Printed& c : played)
        std::printf("%2d %c %s\n", c.n, SEAT_LETTER[c.seat], CardText(c.suit, c.rank).c_str());
    return Fail(message);
}

// Reads and installs the problem and starts its play as the deal window does.
static int LoadProblem(const std::string& file, unsigned seed)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Fail("cannot read " + file);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string data = bytes.str();
    if (ReadProblemBytes(reinterpret_cast<const unsigned char*>(data.data()), data.size()) < 0)
        return Fail(file + ": not a sound problem file");
    InstallProblem();
    g_DocMode = DOC_PROBLEM;
    g_HandVisibility[SEAT_SOUTH] = VIS_FACE_UP;
    g_HandVisibility[SEAT_WEST] = VIS_FACE_DOWN;
    g_HandVisibility[SEAT_NORTH] = VIS_FACE_DOWN;
    g_HandVisibility[SEAT_EAST] = VIS_FACE_DOWN;
    plat::SeedRandom(seed);
    ResetPlay();
    return 0;
}

// Plays the user's cards in order; the program answers for the defenders.
static int PlayCards(const std::vector<std::string>& cards, std::vector<Printed>& played, int& reported)
{
    ComputerPlayIfDue();
    CollectCards(reported, played);
    for (std::size_t next = 0; next < cards.size() && !g_ContractMade && !g_ContractDefeated && g_Trick <= 13; ++next) {
        int suit = 0;
        int rank = 0;
        const std::string& text = cards[next];
        std::string at = "card " + std::to_string(CardNumber(g_Trick, g_TrickPos)) + ": ";
        if (text == "-" ? !StoredUserCard(suit, rank) : !ParseCardText(text, suit, rank))
            return FailAfter(played, at + (text == "-" ? "the stored line has no card here" : "bad card " + text));
        g_SelSuit = suit;
        g_SelRank = rank;
        // Not marked as the user's: the tool reports a refused card itself, without a beep.
        g_UserEntry = 0;
        if (!PlaySelectedCard())
            return FailAfter(played, at + CardText(suit, rank) + " is not a legal card for " + SEAT_LETTER[g_CurrentPlayer]);
        CollectCards(reported, played);
    }
    return 0;
}

int main(int argc, char** argv)
{
    bool json = false;
    unsigned seed = 1;
    std::string file;
    std::vector<std::string> cards;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--json")
            json = true;
        else if (a == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (file.empty())
            file = a;
        else
            cards.push_back(a);
    }
    if (file.empty())
        return Fail("usage: playproblem [--json] [--seed N] FILE [CARDS...]");
    if (LoadProblem(file, seed) != 0)
        return 1;
    std::vector<Printed> played;
    int reported = 0;
    if (PlayCards(cards, played, reported) != 0)
        return 1;
    ShowPlayResult();
    const char* verdict = g_ContractDefeated ? "Incorrect" : g_ContractMade ? "Correct" : "Incomplete";
    std::string sentence;
    if (g_ContractDefeated)
        sentence = "the defence took " + std::to_string(g_DefenderTricks) + (g_DefenderTricks == 1 ? " trick" : " tricks") +
                   " and beat the contract.";
    else if (g_ContractMade)
        sentence = "declarer took the " + std::to_string(g_TricksNeeded) + " tricks needed.";
    else
        sentence = "the play stopped after " + std::to_string(reported) + " cards with declarer on " +
                   std::to_string(g_DeclarerTricks) + " of " + std::to_string(g_TricksNeeded) + " tricks.";
    if (json)
        PrintJson(file, played, verdict, sentence);
    else
        PrintText(played, verdict, sentence);
    return 0;
}
