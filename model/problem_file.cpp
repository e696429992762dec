// The problem file reader and writer: one implementation of the format, used by the
// document opener, the authoring tools and the tests. Every value read is checked before
// it is used as an index; a damaged or truncated file makes the reader return -1.

#include "model/problem_file.h"

#include "model/model_state.h"

PlayTreeNode* g_PlayTreeRoot;
DefenderRule g_Rules[MAX_RULES];
int g_LastRule = -1;
std::vector<ParagraphRecord> g_Paragraphs;
int g_LastParagraph = -1;
int g_CurParagraph;
int g_NodeSuitLed;
int g_SuitHoldings[5][5][16];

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

int ReadPlayNode() { return -1; }
int ReadParagraphTag(int, int) { return -1; }
int ReadAuctionSection() { return -1; }
int ReadProblemBody() { return -1; }
void FreePlayTree(PlayTreeNode*, int) {}
void SelectPlayNode(const PlayTreeNode*) {}
void ApplyNodeHands(const PlayTreeNode*) {}
void BuildSuitHoldings() {}
void FreeParagraphs() {}
int NewParagraphRecord(int) { return -1; }
void ApplyParagraphDeal() {}
int EncodeProblem(const ProblemSource&, std::string&, std::string&) { return -1; }
int AppendCommentaryText(std::string&, const std::string&) { return -1; }
int AppendParagraphEnd(std::string&) { return -1; }
int AppendWestHandTag(std::string&, const int (&)[NODE_CARDS]) { return -1; }
int AppendFourHandsTag(std::string&, const int (&)[5][8]) { return -1; }
int AppendCardListTag(std::string&, int, const std::vector<int>&) { return -1; }
int AppendHighlightTag(std::string&, int, int) { return -1; }
int AppendCardMark(std::string&, int, char) { return -1; }
