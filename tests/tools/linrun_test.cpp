// linrun --answer on the start book's quiz lesson: every question judged as its author
// meant, and inputs a question cannot take refused with one line and exit 1.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// status stays -1 when the command could not be started; otherwise it is what pclose returns, a
// wait status and not the bare exit code, so the tests compare it only with 0.
struct LinrunResult {
    int status = -1;
    std::string out;
};

// Runs linrun on the quiz lesson of the build's working folder with the answers given.
LinrunResult LinrunQuiz(const std::vector<std::string>& answers)
{
    // Callers check the variable first: a null pointer here must not reach the string
    // concatenation.
    const char* bin = std::getenv("TENACE_BINARY_DIR");
    std::string command = std::string("cd '") + bin + "/work/hands/PRIMER' && '" + bin + "/bin/linrun' QUIZ.LIN";
    // Answers go to the shell unquoted, so they must be plain words such as 2S.
    for (const std::string& a : answers)
        command += " --answer " + a;
    // Refusals are looked for in out, so the error stream is joined to it.
    command += " 2>&1";
    LinrunResult run;
    std::FILE* p = popen(command.c_str(), "r");
    if (!p)
        return run;
    char buf[4096];
    std::size_t n;
    // Read to the end before pclose, so that linrun never writes into a closed pipe.
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        run.out.append(buf, n);
    run.status = pclose(p);
    return run;
}

// The value of "key": "..." (or null) in each question object, in order.
std::vector<std::string> Values(const std::string& json, const std::string& key)
{
    std::vector<std::string> out;
    std::size_t at = json.find("\"questions\"");
    while (at != std::string::npos && (at = json.find("\"" + key + "\": ", at)) != std::string::npos) {
        // Skips the key, its two quotes, the colon and the space, landing on the value's opening
        // quote or on null.
        at += key.size() + 4;
        if (json.compare(at, 4, "null") == 0) {
            out.push_back("null");
            continue;
        }
        // The value ends at the next quote; escapes are not decoded.
        std::size_t end = json.find('"', at + 1);
        out.push_back(json.substr(at + 1, end - at - 1));
    }
    return out;
}

}  // namespace

TEST(Linrun, TheStartBookQuizIsJudgedAsItsAuthorMeant)
{
    if (!std::getenv("TENACE_BINARY_DIR"))
        GTEST_SKIP() << "needs the build (TENACE_BINARY_DIR)";
    // A wrong answer leaves the same question open: 9 is wrong, then 10 is right. Five of the
    // thirteen answers are wrong, so they cover eight questions, with one result for each answer.
    LinrunResult run = LinrunQuiz({"9", "10", "tell", "6", "2", "1", "Y", "2S", "4S", "HJ", "CK", "1", "2"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Values(run.out, "type"),
              (std::vector<std::string>{"points", "points", "points", "points", "hand", "hand", "yesno", "call", "call",
                                        "card", "card", "choice", "choice"}));
    EXPECT_EQ(Values(run.out, "state"),
              (std::vector<std::string>{"wrong", "right", "right", "right", "wrong", "right", "right", "wrong", "right",
                                        "wrong", "right", "wrong", "right"}));
    std::vector<std::string> feedback = Values(run.out, "feedback");
    // The indexes below rely on this size.
    ASSERT_EQ(feedback.size(), 13u);
    EXPECT_EQ(feedback[2], "South has 11 total points.");
    EXPECT_EQ(feedback[6], "") << "the yes-no question went on at once";
    EXPECT_EQ(feedback[8], "That is the correct call.");
    EXPECT_NE(run.out.find("\"offered\": ["), std::string::npos);
}

TEST(Linrun, InputsAQuestionCannotTakeAreRefused)
{
    if (!std::getenv("TENACE_BINARY_DIR"))
        GTEST_SKIP() << "needs the build (TENACE_BINARY_DIR)";
    struct Row { std::vector<std::string> answers; const char* says; };
    // All but the last answer are right ones that lead to the question under test. Refused differs
    // from wrong: the call question judges 2S wrong in the test above, but does not take 1S at
    // all.
    const Row rows[] = {
        {{"99"}, "cannot take the answer 99"},
        {{"10", "11", "6", "1", "Y", "1S"}, "cannot take the answer 1S"},
        {{"10", "11", "6", "1", "Y", "Q"}, "cannot take the answer Q"},
        {{"10", "11", "6", "1", "Y", "4S", "SA"}, "cannot take the answer SA"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.says);
        LinrunResult run = LinrunQuiz(r.answers);
        EXPECT_NE(run.status, 0);
        // A command that never started also has a nonzero status, so the message is what proves
        // the refusal.
        EXPECT_NE(run.out.find(r.says), std::string::npos) << run.out;
    }
}
