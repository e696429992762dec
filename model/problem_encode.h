#pragma once
// The authoring form of a problem: the readable text description that mkproblem compiles
// (documented in tools/README.md) and the JSON that dumpproblem prints. Both sit over the
// one reader and writer of model/problem_file.cpp.

#include "model/problem_file.h"

#include <string>

// Parses a text description; 1, or -1 with "line N: what" in error.
int ParseProblemSource(const std::string& text, ProblemSource& problem, std::string& error);
// The problem now loaded (the opener's or InstallProblem's globals) as a ProblemSource;
// the commentary is left empty (the reader keeps only its stored form).
void CaptureProblem(ProblemSource& problem);
// JSON with a stable key order: code, contract, deal, tree, rules, auction; with
// withCommentary also the stored text and the paragraph records of the loaded problem.
std::string ProblemJson(const ProblemSource& problem, bool withCommentary);
// Card and hand notation shared by the tools: "SK", "HT"; hands "AK2.QJ3.T98.7654".
std::string CardName(int code);
