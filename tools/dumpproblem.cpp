// dumpproblem FILE: reads a problem file with the program's own reader and prints it as
// JSON (code, contract, deal, tree, rules, auction, stored text, paragraph records).

#include "tools/tool_files.h"

#include "model/problem_encode.h"
#include "model/problem_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dumpproblem FILE\n");
        return 1;
    }
    std::string bytes;
    if (!ReadWholeFile(argv[1], bytes)) {
        std::fprintf(stderr, "dumpproblem: cannot read %s\n", argv[1]);
        return 1;
    }
    if (ReadProblemBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) < 0) {
        std::fprintf(stderr, "dumpproblem: %s is not a sound problem file\n", argv[1]);
        return 1;
    }
    InstallProblem();
    ProblemSource problem;
    CaptureProblem(problem);
    std::fputs(ProblemJson(problem, true).c_str(), stdout);
    return 0;
}
