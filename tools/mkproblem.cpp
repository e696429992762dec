// mkproblem SRC OUT: compiles a problem's text description (tools/README.md) into a
// problem file, through the program's own problem writer.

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
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mkproblem: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    ProblemSource problem;
    std::string error, bytes;
    if (ParseProblemSource(text.str(), problem, error) < 0 || EncodeProblem(problem, bytes, error) < 0) {
        std::fprintf(stderr, "mkproblem: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::string temp = std::string(argv[2]) + ".~tmp";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out || std::rename(temp.c_str(), argv[2]) != 0) {
        std::remove(temp.c_str());
        std::fprintf(stderr, "mkproblem: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
