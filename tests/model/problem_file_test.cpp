// The problem file: round trips of the authored samples through writer, reader and dump;
// damaged files refused whole; the commentary's records; re-deals; the text buffer limit.

#include "model/problem_file.h"

#include "fixtures/problem_samples.h"
#include "model/model_state.h"
#include "model/problem_encode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>

namespace {

// Turns a plain value into its stored byte, so the cases below can name an owner of 5 or a depth
// of 53 directly. Highlight seats and suits use HIGHLIGHT_BYTE_OFFSET and must not go through
// here.
char Enc(int v)
{
    return static_cast<char>(v + PROBLEM_BYTE_OFFSET);
}

// The check is an EXPECT because gtest's ASSERT macros only work in functions returning void; on a
// failed compile the caller goes on with an empty string.
std::string Sample(const std::string& name)
{
    std::string error;
    std::string bytes = CompileProblem(SampleSource(name), &error);
    EXPECT_FALSE(bytes.empty()) << name << ": " << error;
    return bytes;
}

// Takes the size apart from the string so that a test can claim fewer bytes than the buffer holds.
// The result is 1 for a file accepted and -1 for one refused.
int Read(const std::string& bytes, std::size_t size)
{
    return ReadProblemBytes(reinterpret_cast<const unsigned char*>(bytes.data()), size);
}

// Byte offsets in the first sample: four nodes of 20 bytes from 62, the tree's end at 142,
// the last rule index at 143. The second sample's fourth node carries mark lists (48
// bytes), so its rules start at 172.
constexpr int TREE = 62;
constexpr int NODE = 20;
constexpr int RULES_S1 = 143;
// Three plain nodes and the long one end at 62 + 3 * 20 + 48 = 170, the last rule index follows at
// 171, and rule 0 starts at 172. Rules are 50 bytes apart; in each, byte 0 is the index of the
// last condition, the condition words start at byte 1, the card is byte 36 and the placements
// start at byte 37.
constexpr int RULE0_S2 = 172;

// Passes null through, so a chain of calls down the tree needs just one null check at its end. The
// index is not checked and must stay within the children array.
PlayTreeNode* Child(PlayTreeNode* node, int index)
{
    return node ? node->children[index] : nullptr;
}

}  // namespace

TEST(ProblemFile, SamplesRoundTripThroughWriterReaderAndDump)
{
    for (const std::string& name : SAMPLE_PROBLEMS) {
        SCOPED_TRACE(name);
        std::string source = SampleSource(name);
        ASSERT_FALSE(source.empty());
        std::string bytes = Sample(name);
        // Must stop here on failure: a refused load keeps the problem loaded before, and the
        // comparison would then run on the previous sample.
        ASSERT_EQ(LoadProblemBytes(bytes), 1);
        EXPECT_EQ(LoadedProblemJson(), SourceJson(source));
    }
}

TEST(ProblemFile, BuildCompilesTheSamplesIntoTheWorkingFolder)
{
    const char* binary = std::getenv("TENACE_BINARY_DIR");
    if (!binary)
        GTEST_SKIP() << "TENACE_BINARY_DIR is not set";
    for (const std::string& name : SAMPLE_PROBLEMS) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(binary) + "/work/hands/SAMPLE/" + name, std::ios::binary);
        std::stringstream built;
        built << in.rdbuf();
        EXPECT_EQ(built.str(), Sample(name));
    }
}

TEST(ProblemFile, DumpToolPrintsWhatTheReaderRead)
{
    const char* binary = std::getenv("TENACE_BINARY_DIR");
    // The fallback is needed because a std::string must not be built from a null pointer, and both
    // paths are put together before the skip below tests binary.
    std::string tool = std::string(binary ? binary : ".") + "/bin/dumpproblem";
    std::string file = std::string(binary ? binary : ".") + "/work/hands/SAMPLE/A01.C04";
    if (!binary || !std::ifstream(tool) || !std::ifstream(file))
        GTEST_SKIP() << "dumpproblem or the working folder is not built";
    std::FILE* pipe = popen((tool + " " + file).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string printed;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        printed.append(chunk, n);
    EXPECT_EQ(pclose(pipe), 0);
    ASSERT_EQ(LoadProblemBytes(Sample("A01.C04")), 1);
    ProblemSource problem;
    CaptureProblem(problem);
    EXPECT_EQ(printed, ProblemJson(problem, true));
    // Its description part is the source's.
    std::string source = SourceJson(SampleSource("A01.C04"));
    // The dump goes on with a text part where the source's JSON ends. Cutting the dump before the
    // comma that leads to "text", and the source before its closing brace, leaves two strings that
    // must match exactly.
    EXPECT_EQ(printed.substr(0, printed.find(",\n  \"text\"")), source.substr(0, source.rfind("\n}")));
}

TEST(ProblemFile, RulePlaySampleKeepsMarksPlacementsAndConditions)
{
    ASSERT_EQ(LoadProblemBytes(Sample("A01.C02")), 1);
    ASSERT_EQ(g_LastRule, 6);
    PlayTreeNode* n4 = Child(Child(Child(g_PlayTreeRoot, 0), 0), 0);
    ASSERT_NE(n4, nullptr);
    EXPECT_EQ(n4->kind, NODE_RULES);
    EXPECT_EQ(n4->westMarks[1], CardCode(SUIT_CLUBS, 6));
    EXPECT_EQ(n4->westMarks[2], CARD_MARK + CardCode(SUIT_DIAMONDS, 3));
    EXPECT_EQ(n4->eastMarks[1], CARD_MARK + CardCode(SUIT_CLUBS, 4));
    const DefenderRule& r2 = g_Rules[2];
    // An index, not a count: 2 means conditions 0, 1 and 2. A rule without conditions has -1, as
    // rule 6 below.
    EXPECT_EQ(r2.lastCondition, 2);
    // W to-play, NS length C > 3, W random 5: 2 + 5 + 3 words.
    const int words[] = {WHO_WEST, COND_TO_PLAY, WHO_NORTH_SOUTH, COND_LENGTH, SUIT_CLUBS, 3, 3, WHO_WEST, COND_RANDOM, 5};
    // Conditions lie end to end with lengths that depend on their kind, so the second starts at
    // word 2 and the third at word 7. One wrong length would shift the words after it.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(r2.conditions[i], words[i]) << i;
    EXPECT_EQ(r2.card, CardCode(SUIT_CLUBS, RULE_RANK_HIGHEST));
    EXPECT_EQ(r2.placement[0], CardCode(SUIT_SPADES, 0));
    EXPECT_EQ(r2.placement[3], PLACEMENT_END);
    EXPECT_EQ(g_Rules[3].card, CARD_MARK + RULE_FOLLOW_LOW);
    // "W length H = E": a number above 10 names the seat whose length counts.
    EXPECT_EQ(g_Rules[5].conditions[8], 10 + SEAT_EAST);
    EXPECT_EQ(g_Rules[6].lastCondition, -1);
}

TEST(ProblemFile, NodeHandsReDealOnlyTheDefendersUnplayedCards)
{
    ASSERT_EQ(LoadProblemBytes(Sample("A01.C03")), 1);
    g_DocMode = DOC_PROBLEM;
    PlayTreeNode* n5 = Child(Child(Child(Child(g_PlayTreeRoot, 0), 0), 0), 0);
    ASSERT_NE(n5, nullptr);
    ASSERT_EQ(n5->depth, 5);
    EXPECT_EQ(g_CardOwner[SUIT_SPADES][10], SEAT_WEST);
    ApplyNodeHands(n5);
    EXPECT_EQ(g_CardOwner[SUIT_SPADES][9], SEAT_WEST);
    EXPECT_EQ(g_CardOwner[SUIT_SPADES][10], SEAT_EAST);
    EXPECT_EQ(g_CardOwner[SUIT_SPADES][14], SEAT_SOUTH);
    EXPECT_EQ(g_SuitLen[SEAT_WEST][SUIT_SPADES], 3);
    EXPECT_EQ(g_SuitLen[SEAT_EAST][SUIT_SPADES], 4);

    // A played West card stays played; a node card held by declarer's side never moves.
    g_CardOwner[SUIT_HEARTS][13] = -SEAT_WEST;
    PlayTreeNode node = *n5;
    node.westCards[12] = CardCode(SUIT_SPADES, 2);   // South's
    g_CardOwner[SUIT_CLUBS][13] = 0;                  // a card out of the deal
    ApplyNodeHands(&node);
    // A negative owner means the seat has played the card, and 0 means nobody holds it. Both have
    // to survive the re-deal, or a played card would return to a hand.
    EXPECT_EQ(g_CardOwner[SUIT_HEARTS][13], -SEAT_WEST);
    EXPECT_EQ(g_CardOwner[SUIT_SPADES][2], SEAT_SOUTH);
    EXPECT_EQ(g_CardOwner[SUIT_CLUBS][13], 0);
}

TEST(ProblemFile, CommentaryTagsMakeRecords)
{
    ASSERT_EQ(LoadProblemBytes(Sample("A01.C04")), 1);
    // The loaded text opens with a carriage return and a tab and closes with a carriage return;
    // g_TextLength counts that last byte but not the zero after it.
    ASSERT_EQ(g_TextBuf[0], 13);
    ASSERT_EQ(g_TextBuf[1], 9);
    EXPECT_EQ(g_TextBuf[g_TextLength - 1], 13);
    EXPECT_EQ(g_TextBuf[g_TextLength], 0);
    std::string text(g_TextBuf, static_cast<std::size_t>(g_TextLength));
    // Byte 20 stays in the text on both sides of the marked words, while the seat and suit of the
    // highlight are found in the paragraph's record instead of here.
    EXPECT_NE(text.find("\x03K against 3NT\x14 and\x14.\r\tIf West"), std::string::npos) << text;
    ASSERT_EQ(g_LastParagraph, 10);
    const ParagraphRecord* p = g_Paragraphs.data();
    EXPECT_EQ(p[1].cardMark[SUIT_HEARTS][13], 1);               // the glyph and "K"
    EXPECT_EQ(p[2].suitHighlight[SEAT_SOUTH][SUIT_HEARTS], 1);  // {hl S H}
    EXPECT_EQ(p[3].suitHighlight[SEAT_WEST][SUIT_CLUBS], 1);    // {hl EW C}
    EXPECT_EQ(p[3].suitHighlight[SEAT_EAST][SUIT_CLUBS], 1);
    EXPECT_EQ(p[4].hasHands, 1);                                // tag 1: West's hand
    EXPECT_EQ(p[4].owners[SUIT_SPADES][9], SEAT_WEST);
    EXPECT_EQ(p[4].owners[SUIT_SPADES][10], SEAT_EAST);
    EXPECT_EQ(p[5].hasHands, 1);                                // tag 13: four short hands
    EXPECT_EQ(p[5].owners[SUIT_DIAMONDS][14], 0);
    EXPECT_EQ(p[5].owners[SUIT_HEARTS][10], SEAT_EAST);
    EXPECT_EQ(p[6].firstCount, 4);                              // tag 18
    EXPECT_EQ(p[6].owners[SUIT_HEARTS][13], -SEAT_WEST);
    EXPECT_EQ(p[7].secondCount, 1);                             // tag 19
    EXPECT_EQ(p[7].owners[SUIT_HEARTS][3], SEAT_SOUTH);
    EXPECT_EQ(p[7].owners[SUIT_HEARTS][13], -SEAT_WEST);
    EXPECT_EQ(p[8].cardMark[SUIT_SPADES][14], 1);
    EXPECT_EQ(p[9].cardMark[SUIT_CLUBS][12], 1);
    EXPECT_EQ(p[10].cardMark[SUIT_DIAMONDS][10], 1);            // "1" is the ten
    for (int i = 1; i <= g_LastParagraph; ++i)
        EXPECT_GE(p[i].textOffset, 2) << i;
}

TEST(ProblemFile, AuctionReadsDoublesRedoublesAndNotrumpWrittenAsFive)
{
    ASSERT_EQ(LoadProblemBytes(Sample("A01.C05")), 1);
    // A bid is recorded as ten times its level plus a strain digit, with 0 for notrump: 10 is 1NT,
    // 22 a two-level bid and 30 is 3NT.
    const int calls[] = {10, CALL_DOUBLE, CALL_REDOUBLE, CALL_PASS, CALL_PASS, 22, CALL_PASS, CALL_PASS, 30,
                         CALL_PASS, CALL_PASS, CALL_PASS};
    ASSERT_EQ(g_RecordedCallCount, 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(g_RecordedCalls[i], calls[i]) << i;
    EXPECT_EQ(g_Dealer, SEAT_SOUTH);
    // The grid has a row per round and a column per seat. South sits in column 4, so the first row
    // holds one call, and 1 + 4 + 4 + 3 = 12 calls need four rows.
    EXPECT_EQ(g_DealerColumn, 4);
    EXPECT_EQ(g_LastAuctionRound, 4);
    EXPECT_EQ(g_AuctionGrid[1][4].level, 1);
    EXPECT_EQ(g_AuctionGrid[1][4].strain, STRAIN_NT);
    EXPECT_EQ(g_BidLevel, 3);
    EXPECT_EQ(g_BidStrain, STRAIN_NT);
    EXPECT_EQ(g_Doubled, UNDOUBLED);
}

TEST(ProblemFile, LowerBidEndsTheAuctionAsAPass)
{
    std::string source = SampleSource("A01.C01");
    source.replace(source.find("auction S 1NT P 3NT P P P"), 25, "auction S 1NT 1C X 2S");
    std::string bytes = CompileProblem(source);
    ASSERT_EQ(LoadProblemBytes(bytes), 1);
    // Just 1NT is recorded. 1C ranks below it and becomes the pass in row 2, column 1; the double
    // and 2S after it have no effect, and the contract level stays 1.
    EXPECT_EQ(g_RecordedCallCount, 1);
    EXPECT_EQ(g_AuctionGrid[2][1].level, 0);
    EXPECT_EQ(g_AuctionGrid[2][1].strain, CALL_PASS);
    EXPECT_EQ(g_AuctionGrid[2][2].strain, 0);  // read and ignored
    EXPECT_EQ(g_AuctionGrid[2][3].level, 0);
    EXPECT_EQ(g_BidLevel, 1);
}

TEST(ProblemFile, DamagedFilesAreRefusedWhole)
{
    const std::string s1 = Sample("A01.C01");
    const std::string s2 = Sample("A01.C02");
    struct Case {
        const char* what;
        const std::string* base;
        std::function<void(std::string&)> change;
    };
    auto set = [](int at, int value) { return [=](std::string& b) { b[static_cast<std::size_t>(at)] = Enc(value); }; };
    // Counts from the end of the file, so back = 1 is the last byte; the auction comes after the
    // text and has no fixed offset.
    auto setEnd = [](int back, int value) { return [=](std::string& b) { b[b.size() - back] = Enc(value); }; };
    // In sample 1, node n (from 0) starts at TREE + n * NODE. Within a node, byte 0 is the rank, 2
    // the last child, 3 the seat, 4 the child index, 5 the depth, 6 the kind and 7 the first card.
    // The rule value 30 is a last index, so it means 31 rules. In sample 2's third rule, byte 7 is
    // condition word 6, where 15 = 10 + 5 names a seat that does not exist.
    const Case cases[] = {
        {"code byte decoding to $", &s1, set(1, '$')},
        {"code byte decoding to &", &s1, set(2, '&')},
        {"code byte decoding to =", &s1, set(3, '=')},
        {"tricks needed below 7", &s1, set(4, 6)},
        {"strain 6", &s1, set(5, 6)},
        {"owner 5 in the deal", &s1, set(6, 5)},
        // The play would stall at trick 13 with no verdict.
        {"one hand of 14 cards and one of 12", &s1, [](std::string& b) {
             int owner = static_cast<unsigned char>(b[6]) - PROBLEM_BYTE_OFFSET;
             // Hands the card to the next seat, 1 to 2 and 4 back to 1, so the owner stays in
             // range and only the hand sizes are wrong.
             b[6] = Enc(owner % 4 + 1);
         }},
        {"one hand of 12 cards, a card without owner", &s1, set(6, 0)},
        {"child index 6", &s1, set(TREE + NODE + 4, 6)},
        {"last child 6", &s1, set(TREE + 2, 6)},
        {"child index past the last child", &s1, set(TREE + NODE + 4, 1)},
        {"a promised child missing", &s1, set(TREE + 2, 1)},
        {"depth gap", &s1, set(TREE + 2 * NODE + 5, 4)},
        {"missing root", &s1, set(TREE + 5, 2)},
        {"second root", &s1, set(TREE + NODE + 5, 1)},
        {"depth 53", &s1, set(TREE + 3 * NODE + 5, 53)},
        {"seat 0 in a node", &s1, set(TREE + 3, 0)},
        {"node kind 3", &s1, set(TREE + 6, 3)},
        {"node card code 95", &s1, set(TREE + 7, 95)},
        {"node card of rank 1", &s1, set(TREE + 7, 21)},
        {"node rank 15", &s1, set(TREE, 15)},
        {"tree without nodes", &s1, [](std::string& b) { b.erase(TREE, 4 * NODE); }},
        {"31 rules", &s1, set(RULES_S1, 30)},
        {"rule who 207", &s2, set(RULE0_S2 + 1, 207)},
        {"conditions past word 35", &s2, set(RULE0_S2, 20)},
        {"length compared with seat 5", &s2, set(RULE0_S2 + 2 * 50 + 7, 15)},
        {"rule card code 99", &s2, set(RULE0_S2 + 36, 99)},
        {"placement card code 95", &s2, set(RULE0_S2 + 2 * 50 + 37, 95)},
        {"mark list card code 99", &s2, set(TREE + 3 * NODE + 1, 99)},
        {"auction level 8", &s1, setEnd(40, 8)},
        {"auction strain 6", &s1, setEnd(39, 6)},
        {"no level with strain 4", &s1, setEnd(1, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = *c.base;
        c.change(bytes);
        EXPECT_EQ(Read(bytes, bytes.size()), -1);
    }
}

TEST(ProblemFile, DamagedCommentaryTagsAreRefused)
{
    std::string source = SampleSource("A01.C01");
    ProblemSource problem;
    std::string error;
    // The sample is parsed once and then only its commentary is replaced, by bytes already in
    // stored form. This goes around the source parser, so damaged tags can reach the reader.
    ASSERT_EQ(ParseProblemSource(source, problem, error), 1) << error;
    struct Case {
        const char* what;
        std::string commentary;
    };
    std::string tooMany(1, Enc(TEXT_TAG_GIVEN_BACK));
    // Suits cycle through 4 and ranks through 13, so each code is a real card and the first 52
    // differ; the length of the list is what must be refused.
    for (int i = 0; i < 71; ++i)
        tooMany += Enc(CardCode(1 + i % 4, 2 + i % 13));
    tooMany += Enc(TEXT_TAG_GIVEN_BACK);
    const Case cases[] = {
        {"highlight seat 7", std::string(1, Enc(20)) + char(7 + HIGHLIGHT_BYTE_OFFSET) + char(1 + HIGHLIGHT_BYTE_OFFSET) + Enc(0)},
        {"highlight suit 5", std::string(1, Enc(20)) + char(1 + HIGHLIGHT_BYTE_OFFSET) + char(5 + HIGHLIGHT_BYTE_OFFSET) + Enc(0)},
        {"played card code 99", std::string(1, Enc(18)) + Enc(99) + Enc(18)},
        {"a list of 71 cards given back", tooMany},
        {"West hand with card 15", std::string(1, Enc(1)) + std::string(13, Enc(15)) + Enc(0)},
        {"four hands with card 96", std::string(1, Enc(13)) + Enc(96) + std::string(31, Enc(127)) + Enc(13)},
        {"four hands never closed", std::string(1, Enc(13)) + std::string(32, Enc(127)) + std::string(20, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        problem.commentary = c.commentary;
        std::string bytes;
        ASSERT_EQ(EncodeProblem(problem, bytes, error), 1) << error;
        EXPECT_EQ(Read(bytes, bytes.size()), -1);
    }
}

TEST(ProblemFile, EveryTruncationIsRefusedWithoutHanging)
{
    for (const std::string& name : SAMPLE_PROBLEMS) {
        SCOPED_TRACE(name);
        std::string bytes = Sample(name);
        // Only the size shrinks; the missing bytes still lie in the buffer, so a reader that ran
        // past the size could accept the file and fail the test. ASSERT stops at the first bad cut
        // instead of reporting the later ones too.
        for (std::size_t size = 0; size < bytes.size(); ++size)
            ASSERT_EQ(Read(bytes, size), -1) << "cut at " << size;
        EXPECT_EQ(Read(bytes, bytes.size()), 1);
    }
}

TEST(ProblemFile, RefusalLeavesTheLoadedProblem)
{
    ASSERT_EQ(LoadProblemBytes(Sample("A01.C02")), 1);
    PlayTreeNode* root = g_PlayTreeRoot;
    std::string before = LoadedProblemJson();
    std::string bad = Sample("A01.C01");
    // The damage sits in the second node, after the header and the deal. A reader that filled the
    // globals as it went would by then have replaced the deal of the loaded problem.
    bad[TREE + NODE + 4] = Enc(6);
    EXPECT_EQ(LoadProblemBytes(bad), -1);
    EXPECT_EQ(g_PlayTreeRoot, root);
    EXPECT_EQ(LoadedProblemJson(), before);
}

TEST(ProblemFile, LongCommentaryIsCutWithRoomForTheTerminator)
{
    std::string source = SampleSource("A01.C01");
    ProblemSource problem;
    std::string error, bytes;
    ASSERT_EQ(ParseProblemSource(source, problem, error), 1) << error;
    struct Case {
        const char* what;
        std::string text;
    };
    // Fills the text up to 10 bytes short of the buffer size, then adds 40 groups of 7 bytes, each
    // with a paragraph end and a highlight, so that the limit is reached among tags and not in
    // plain text.
    std::string ends(TEXT_BUF_SIZE - 10, 'a');
    for (int i = 0; i < 40; ++i)
        ends += std::string(1, Enc(' ')) + Enc(TEXT_TAG_PARAGRAPH) + Enc(TEXT_TAG_HIGHLIGHT) + char(1 + HIGHLIGHT_BYTE_OFFSET) +
                char(1 + HIGHLIGHT_BYTE_OFFSET) + Enc(0) + Enc('x');
    const Case cases[] = {
        {"plain text past the buffer", std::string(600000, Enc('a'))},
        {"paragraph ends and doubled highlights at the limit", ends},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        problem.commentary = c.text;
        ASSERT_EQ(EncodeProblem(problem, bytes, error), 1) << error;
        ASSERT_EQ(LoadProblemBytes(bytes), 1);
        // The zero goes at index g_TextLength, which is inside the buffer just as long as the
        // length is at most TEXT_BUF_SIZE - 1.
        EXPECT_LE(g_TextLength, TEXT_BUF_SIZE - 1);
        EXPECT_EQ(g_TextBuf[g_TextLength], 0);
        EXPECT_EQ(g_TextBuf[g_TextLength - 1], 13);
        EXPECT_EQ(g_Dealer, SEAT_SOUTH);  // the auction after the text is still read
        EXPECT_EQ(g_RecordedCallCount, 6);
    }
}

TEST(ProblemFile, PruneKeepsTheStoredLineAndDropsAddedNodes)
{
    ASSERT_EQ(LoadProblemBytes(Sample("A01.C01")), 1);
    PlayTreeNode* n2 = Child(g_PlayTreeRoot, 0);
    PlayTreeNode* n4 = Child(Child(n2, 0), 0);
    ASSERT_NE(n4, nullptr);
    // Links a new node as the last child of parent. An empty child list has lastChild -1, so the
    // first child gets index 0. The node is made with new because FreePlayTree later frees it, and
    // the caller must not go past the end of the children array.
    auto add = [](PlayTreeNode* parent) {
        PlayTreeNode* c = new PlayTreeNode;
        c->parent = parent;
        c->depth = parent->depth + 1;
        c->childIndex = parent->lastChild + 1;
        parent->children[c->childIndex] = c;
        parent->lastChild = c->childIndex;
        return c;
    };
    PlayTreeNode* deep = add(add(n4));  // depth 5 and 6, off the line
    PlayTreeNode* early = add(n2);  // depth 3, at the prune depth's level or above
    g_CurNode = deep;
    // Frees the nodes deeper than 4 and keeps the rest, on or off the stored line. The pointer
    // deep dangles from here on and must not be used; early, at depth 3, stays valid.
    FreePlayTree(g_PlayTreeRoot, 4);
    EXPECT_EQ(g_CurNode, nullptr) << "the current node went with the pruned nodes";
    EXPECT_EQ(n4->lastChild, -1);
    EXPECT_EQ(n4->children[0], nullptr);
    EXPECT_EQ(n2->children[1], early);
    EXPECT_EQ(n2->lastChild, 1);
    // Without a depth the given node goes too, and its parent's slot and last child index are set
    // back, here from 1 to 0.
    FreePlayTree(early);
    EXPECT_EQ(n2->children[1], nullptr);
    EXPECT_EQ(n2->lastChild, 0);
    g_CurNode = n4;
    FreePlayTree(g_PlayTreeRoot);
    EXPECT_EQ(g_PlayTreeRoot, nullptr);
    EXPECT_EQ(g_CurNode, nullptr) << "no current node is left pointing into a freed tree";
}

TEST(ProblemFile, SelectPlayNodeGivesTheSuitLedToTheNodesTrick)
{
    ASSERT_EQ(LoadProblemBytes(Sample("A01.C01")), 1);
    g_TrickSuitLed[1] = SUIT_HEARTS;
    PlayTreeNode* n2 = Child(g_PlayTreeRoot, 0);
    SelectPlayNode(n2);
    EXPECT_EQ(g_NodeSuitLed, SUIT_HEARTS);
    // The root is the first card of its trick, so nothing has been led before it and the suit is
    // 0. Null gives the same 0.
    SelectPlayNode(g_PlayTreeRoot);
    EXPECT_EQ(g_NodeSuitLed, 0);
    SelectPlayNode(nullptr);
    EXPECT_EQ(g_NodeSuitLed, 0);
}

TEST(ProblemFile, SuitHoldingsListRanksFromTheAceDown)
{
    ASSERT_EQ(LoadProblemBytes(Sample("A01.C01")), 1);
    BuildSuitHoldings();
    const int* h = g_SuitHoldings[SEAT_SOUTH][SUIT_CLUBS];
    // Entry 0 is the number of cards, then come the ranks from high to low, then 255 as the end
    // mark.
    const int expected[] = {5, 14, 12, 11, 10, 3, 255};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(h[i], expected[i]) << i;
    EXPECT_EQ(g_SuitHoldings[SEAT_EAST][SUIT_HEARTS][0], 2);
}

TEST(ProblemFile, WriterRefusesValuesTheFormatCannotHold)
{
    const std::string base = SampleSource("A01.C01");
    struct Case {
        const char* what;
        std::string from, to;
    };
    // Each from text must occur in the sample's source, and its first occurrence is replaced. The
    // seventh child arises from H3 plus six more cards at the same depth; the West hand has 3 + 5
    // + 3 + 1 = 12 cards.
    const Case cases[] = {
        {"a code of 3 characters", "code A001", "code A01"},
        {"a second root", "node 4 S H3 end", "node 4 S H3 end\nnode 1 W HQ"},
        {"a depth gap", "node 4 S H3 end", "node 6 S H3 end"},
        {"a seventh child", "node 4 S H3 end",
         "node 4 S H3 end\nnode 4 S H6\nnode 4 S H7\nnode 4 S C3\nnode 4 S CT\nnode 4 S CJ\nnode 4 S CQ"},
        {"a West hand of 12 cards", "node 2 N H2", "node 2 N H2 west=QJT.KQJ98.Q43.8"},
        {"a text byte that is a tag value", "West leads", "West \x14leads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string source = base;
        source.replace(source.find(c.from), c.from.size(), c.to);
        std::string error;
        EXPECT_TRUE(CompileProblem(source, &error).empty());
        EXPECT_FALSE(error.empty());
    }
}
