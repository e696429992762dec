// mkproblem SRC OUT: compiles a problem's text description (tools/README.md) into a
// problem file, through the program's own problem writer.

#include "tools/tool_files.h"

#include "model/problem_encode.h"
#include "model/problem_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkproblem SRC OUT\n");
        return 1;
    }
    std::string text;
    if (!ReadWholeFile(argv[1], text)) {
        std::fprintf(stderr, "mkproblem: cannot read %s\n", argv[1]);
        return 1;
    }
    ProblemSource problem;
    std::string error, bytes;
    if (ParseProblemSource(text, problem, error) < 0 || EncodeProblem(problem, bytes, error) < 0) {
        std::fprintf(stderr, "mkproblem: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!WriteFileAtomically(argv[2], bytes)) {
        std::fprintf(stderr, "mkproblem: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
