// Feeds arbitrary bytes to the problem reader, and a file it accepts to everything that
// walks what it read: the re-deals of every node, the holdings, every paragraph's deal,
// the dump, the prune and the free. Nothing may crash, hang or read past a buffer. Inputs
// stay below the size at which the full paragraph table would beep (no sound device here).

#include "model/model_state.h"
#include "model/problem_encode.h"
#include "model/problem_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

static void WalkNodes(const PlayTreeNode* node)
{
    if (!node)
        return;
    ApplyNodeHands(node);
    SelectPlayNode(node);
    for (const PlayTreeNode* child : node->children)
        WalkNodes(child);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (ReadProblemBytes(data, size) < 0)
        return 0;
    InstallProblem();
    // What the reader accepted, written again by the writer, reads back the same.
    ProblemSource problem;
    CaptureProblem(problem);
    std::string json = ProblemJson(problem, false);
    std::string bytes, error;
    if (EncodeProblem(problem, bytes, error) > 0) {
        if (ReadProblemBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) < 0)
            __builtin_trap();
        InstallProblem();
        ProblemSource again;
        CaptureProblem(again);
        if (ProblemJson(again, false) != json)
            __builtin_trap();
        if (ReadProblemBytes(data, size) < 0)
            __builtin_trap();
        InstallProblem();
    }
    g_DocMode = DOC_PROBLEM;
    WalkNodes(g_PlayTreeRoot);
    BuildSuitHoldings();
    for (int i = 0; i <= g_LastParagraph; ++i) {
        g_CurParagraph = i;
        ApplyParagraphDeal();
    }
    CaptureProblem(problem);
    ProblemJson(problem, true);
    FreePlayTree(g_PlayTreeRoot, static_cast<int>(size % 53));
    FreePlayTree(g_PlayTreeRoot);
    FreeParagraphs();
    return 0;
}
