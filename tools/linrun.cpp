// linrun FILE [--steps N] [--answer INPUT ...] [--save OUT]: runs a LIN script headless for
// N steps (or to its end) and prints the state it reaches as JSON: the step, the deal, the
// auction, the contract, the tricks, a team match with its scores, the panel text, the
// outside effects the script asked for (recorded, never performed) and, with --answer, each
// answer given to the script's questions as the reader would give it. With --save the board
// it stands at is written to OUT as the program's LIN writer writes it. Names the script
// takes are resolved inside the current folder, as the program does.
#include "lessons/answer_checks.h"
#include "lessons/lessons_state.h"
#include "lessons/lin_writer.h"
#include "lessons/match_scoring.h"
#include "lessons/navigation.h"
#include "lessons/page_runner.h"
#include "lessons/questions.h"
#include "lessons/tag_executor.h"
#include "model/auction.h"
#include "lessons/team_match.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "model/scoring.h"
#include "window/window_state.h"
#include "shell/startup.h"

#include "platform/codepage.h"
#include "platform/system.h"

#include "tools/tool_files.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int STEP_LIMIT = 1000000;   // "to the end" never runs longer than this
const char USAGE[] = "usage: linrun FILE [--steps N] [--answer INPUT ...] [--save OUT]";


void PutString(std::string& out, const char* bytes, std::size_t n)
{
    out += '"';
    std::u16string text = plat::Decode(plat::Bytes(bytes, n), plat::CodePage::Cp1252);
    for (char16_t c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        }
    }
    out += '"';
}

void PutString(std::string& out, const char* text)
{
    PutString(out, text, std::strlen(text));
}

std::string CardName(int suit, int rank)
{
    std::string s;
    s += g_FileSuitLetters[suit];
    s += g_FileRankLetters[rank];
    return s;
}

std::string CallName(int level, int strain)
{
    static const char STRAINS[] = "NSHDC";
    if (level == 0)
        return strain == 1 ? "P" : strain == 2 ? "X" : strain == 3 ? "XX" : "";
    std::string s = std::to_string(level);
    s += (strain >= 0 && strain <= 4) ? STRAINS[strain] : '?';
    return s;
}

const char* SeatLetter(int seat)
{
    static const char* LETTERS[] = {"", "S", "W", "N", "E"};
    return (seat >= 1 && seat <= 4) ? LETTERS[seat] : "";
}

// A hand as "SAKQ.HT9.D5.C432" of the cards it still holds (played ones marked by owner < 0).
std::string HandText(int seat, bool played)
{
    std::string s;
    for (int suit = 1; suit <= 4; suit++) {
        if (suit > 1)
            s += '.';
        s += g_FileSuitLetters[suit];
        for (int rank = 14; rank >= 2; rank--)
            if (g_CardOwner[suit][rank] == (played ? -seat : seat))
                s += g_FileRankLetters[rank];
    }
    return s;
}

std::string RoomJson(const RoomResult& r)
{
    if (r.tricksNeeded < 0)
        return "null";
    std::string out = "{\"contract\": ";
    PutString(out, r.tricksNeeded < 7 ? "P" : CallName(r.tricksNeeded - 6, r.strain).c_str());
    out += ", \"doubled\": " + std::to_string(r.doubling);
    out += ", \"declarer\": ";
    PutString(out, SeatLetter(r.declarer));
    out += ", \"tricks\": " + std::to_string(r.tricksTaken) + "}";
    return out;
}

const char* ScoringName()
{
    return g_ScoringMethod == SCORING_BAM ? "bam" : g_ScoringMethod == SCORING_MPS ? "mps" : "imps";
}

// The match a vg tag declared: its header, each board of its range with both rooms, the
// totals with the carry-overs and the board message.
std::string MatchJson()
{
    std::string out = "{\"event\": ";
    PutString(out, g_EventName);
    out += ", \"segment\": ";
    PutString(out, g_SegmentName);
    out += ", \"scoring\": ";
    PutString(out, ScoringName());
    out += ", \"pairs\": " + std::string(g_PairsScoring ? "true" : "false");
    out += ", \"teams\": [";
    PutString(out, g_TeamName[0]);
    out += ", ";
    PutString(out, g_TeamName[1]);
    out += "], \"carry_over\": [" + std::to_string(g_CarryOver[0]) + ", " + std::to_string(g_CarryOver[1]) + "]";
    out += ",\n    \"first_board\": " + std::to_string(g_FirstBoard);
    out += ", \"last_board\": " + std::to_string(g_LastBoard) + ", \"boards\": [";
    long long count = static_cast<long long>(g_LastBoard) - g_FirstBoard + 1;
    for (int b = 0; b < count && b < MATCH_BOARDS; b++) {
        out += b > 0 ? ",\n      " : "\n      ";
        out += "{\"board\": " + std::to_string(g_FirstBoard + b);
        out += ", \"number\": " + std::to_string(g_BoardNumber[b]);
        out += ", \"open\": " + RoomJson(g_RoomResults[0][b]);
        out += ", \"closed\": " + RoomJson(g_RoomResults[1][b]);
        out += ", \"result\": " + std::to_string(g_BoardResult[b]) + "}";
    }
    out += count > 0 ? "\n    ]" : "]";
    int totals[2];
    MatchTotals(MATCH_TOTALS_ALL, totals);
    out += ",\n    \"totals\": [" + std::to_string(totals[0]) + ", " + std::to_string(totals[1]) + "]";
    out += ", \"message\": ";
    PutString(out, g_BoardMessage);
    out += "}";
    return out;
}

const char* EffectName(int kind)
{
    switch (kind) {
    case EFFECT_VIDEO: return "video";
    case EFFECT_SHELL_OPEN: return "shell open";
    case EFFECT_FILE: return "file";
    case EFFECT_PICTURE: return "picture";
    case EFFECT_PICTURE_SLOT: return "picture slot";
    case EFFECT_DOCUMENT: return "document";
    case EFFECT_BOOK: return "book";
    case EFFECT_QUIT: return "quit";
    case EFFECT_LANGUAGE: return "language";
    default: return "other";
    }
}

// ---- answers ----

// One input given to an open question, as the JSON reports it.
struct AnswerRecord {
    int step = 0;
    std::string type, prompt, input, state, feedback;
    int offered[5] = {};
    bool points = false;
};

const char* TypeName(int type)
{
    switch (type) {
    case QT_CHOICE: return "choice";
    case QT_YESNO: return "yesno";
    case QT_CARD: return "card";
    case QT_HAND: return "hand";
    case QT_POINTS: return "points";
    case QT_CALL: return "call";
    default: return "";
    }
}

std::string Upper(const std::string& s)
{
    std::string u = s;
    for (char& c : u)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return u;
}

bool ParseNumber(const std::string& s, int& value)
{
    auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The call an input names ("P", "X", "XX", "1C".."7N"); false when it names none.
bool ParseCall(const std::string& u, int& level, int& strain)
{
    if (u == "P" || u == "X" || u == "XX") {
        level = 0;
        strain = u == "P" ? CALL_PASS : u == "X" ? CALL_DOUBLE : CALL_REDOUBLE;
        return true;
    }
    const char* strains = "NSHDC";
    if (u.size() != 2 || u[0] < '1' || u[0] > '7' || std::strchr(strains, u[1]) == nullptr)
        return false;
    level = u[0] - '0';
    strain = static_cast<int>(std::strchr(strains, u[1]) - strains);
    return true;
}

// Gives the input to the open question as the reader would; the judgement's ANSWER_ state,
// or 2 for "next" and "tell". Empty error when it was taken.
int GiveInput(const std::string& input, std::string& error)
{
    std::string u = Upper(input);
    int type = g_QuestionType[0];
    if (u == "NEXT") {
        StepForward();
        return 2;
    }
    if (u == "TELL") {
        QuestionBoxCommand({}, QUIZ_CMD_TELL_ME);
        return 2;
    }
    int n = QuizItemCount();
    int value = 0;
    switch (type) {
    case QT_CHOICE:
        if (!ParseNumber(u, value) || value < 1 || value > n)
            break;
        return QuestionBoxCommand({}, QUIZ_CMD_ITEM + value - 1);
    case QT_YESNO:
        if (u != "Y" && u != "N")
            break;
        return QuestionBoxCommand({}, QUIZ_CMD_ITEM + (u == "Y" ? 0 : 1));
    case QT_CARD:
        for (int i = 0; i < n && u.size() == 2; i++) {
            int card = g_QuestionCards[0][0][i];
            if (g_FileSuitLetters[CardSuit(card)] == u[0] && g_FileRankLetters[CardRank(card)] == u[1]) {
                g_QuizInput.chosen = i;
                return CheckCardAnswer();
            }
        }
        break;
    case QT_HAND:
        if (!ParseNumber(u, value) || value < 1 || value > n)
            break;
        SetQuizHandIndex(value - 1);
        return CheckHandAnswer();
    case QT_POINTS:
        for (int i = 0; i < n && ParseNumber(u, value); i++)
            if (QuizPointsItem(i) == value) {
                g_QuizInput.chosen = i;
                return CheckPointsAnswer(value);
            }
        break;
    case QT_CALL: {
        int level = 0, strain = 0;
        if (!ParseCall(u, level, strain) || !EnteredCallLegal(level, strain))
            break;
        g_UserCallLevel = level;
        g_UserCallStrain = strain;
        return CheckCallAnswer();
    }
    default: break;
    }
    error = "the " + std::string(TypeName(type)) + " question at step " + std::to_string(g_MovieStep) +
            " cannot take the answer " + input;
    return 0;
}

std::string QuestionsJson(const std::vector<AnswerRecord>& records)
{
    std::string out = ",\n  \"questions\": [";
    for (std::size_t i = 0; i < records.size(); i++) {
        const AnswerRecord& r = records[i];
        out += i > 0 ? ",\n    " : "\n    ";
        out += "{\"step\": " + std::to_string(r.step) + ", \"type\": ";
        PutString(out, r.type.c_str());
        out += ", \"prompt\": ";
        PutString(out, r.prompt.c_str());
        out += ", \"input\": ";
        PutString(out, r.input.c_str());
        out += ", \"state\": ";
        if (r.state.empty())
            out += "null";
        else
            PutString(out, r.state.c_str());
        out += ", \"feedback\": ";
        PutString(out, r.feedback.c_str());
        if (r.points) {
            out += ", \"offered\": [";
            for (int k = 0; k < 5; k++)
                out += (k > 0 ? ", " : "") + std::to_string(r.offered[k]);
            out += "]";
        }
        out += "}";
    }
    out += records.empty() ? "]" : "\n  ]";
    return out;
}

std::string StateJson(const char* file, const std::string& questions)
{
    std::string out = "{\n  \"file\": ";
    PutString(out, file);
    out += ",\n  \"step\": " + std::to_string(g_MovieStep);
    out += ",\n  \"resumable\": " + std::string(g_ResumeOffset != 0 ? "true" : "false");
    out += ",\n  \"stop\": ";
    PutString(out, g_StopAction >= 0 && g_StopAction < LIN_TAG_COUNT ? g_LinTagTable[g_StopAction] : "");
    out += ",\n  \"dealer\": ";
    PutString(out, SeatLetter(g_Dealer));
    out += ",\n  \"vulnerable\": ";
    PutString(out, g_VulNS && g_VulEW ? "both" : g_VulNS ? "NS" : g_VulEW ? "EW" : "none");
    out += ",\n  \"deal\": {";
    for (int seat = 1; seat <= 4; seat++) {
        out += seat > 1 ? ", " : "";
        PutString(out, SeatLetter(seat));
        out += ": ";
        PutString(out, HandText(seat, false).c_str());
    }
    out += "},\n  \"auction\": [";
    bool firstCall = true;
    for (int round = 1; round <= AUCTION_ROUNDS; round++)
        for (int column = 1; column <= 4; column++) {
            if (round == 1 && column < g_DealerColumn)
                continue;
            const AuctionCell& c = g_AuctionGrid[round][column];
            if (c.level == 0 && c.strain == 0)
                continue;
            out += firstCall ? "" : ", ";
            firstCall = false;
            PutString(out, CallName(c.level, c.strain).c_str());
        }
    out += "],\n  \"contract\": ";
    std::string contract;
    if (g_TricksNeeded >= 7) {
        contract = CallName(g_TricksNeeded - 6, g_Strain);
        contract += g_Doubled == 4 ? "XX" : g_Doubled == 2 ? "X" : "";
        contract += " by ";
        contract += SeatLetter(g_Declarer);
    }
    PutString(out, contract.c_str());
    out += ",\n  \"tricks\": {\"ns\": " + std::to_string(g_DeclarerTricks);
    out += ", \"ew\": " + std::to_string(g_DefenderTricks) + ", \"played\": [";
    int lastTrick = g_Trick > 13 ? 13 : g_Trick;
    for (int trick = 1; trick <= lastTrick; trick++) {
        int cards = trick < g_Trick ? 4 : (g_TrickPos > 4 ? 4 : g_TrickPos - 1);
        if (cards <= 0)
            break;
        out += trick > 1 ? ", [" : "[";
        for (int pos = 1; pos <= cards; pos++) {
            out += pos > 1 ? ", " : "";
            PutString(out, CardName(g_Tricks[trick][pos].suit, g_Tricks[trick][pos].rank).c_str());
        }
        out += "]";
    }
    out += "]},";
    // A vg tag was read (ResetMatch names the event), though the match may be incomplete.
    if (g_EventName[0] != 0)
        out += "\n  \"match\": " + MatchJson() + ",";
    out += "\n  \"panel_text\": ";
    PutString(out, g_PanelText, static_cast<std::size_t>(g_PanelTextLength));
    out += ",\n  \"effects\": [";
    int shown = g_EffectCount < EFFECT_LOG_SIZE ? g_EffectCount : EFFECT_LOG_SIZE;
    for (int i = 0; i < shown; i++) {
        const OutsideEffect& e = g_EffectLog[i];
        out += i > 0 ? ",\n    " : "\n    ";
        out += "{\"kind\": ";
        PutString(out, EffectName(e.kind));
        out += ", \"name\": ";
        PutString(out, e.name);
        out += ", \"step\": " + std::to_string(e.step);
        out += ", \"refused\": " + std::string(e.refused ? "true" : "false") + "}";
    }
    out += shown > 0 ? "\n  ]" : "]";
    out += ",\n  \"effects_total\": " + std::to_string(g_EffectCount);
    out += questions;
    out += "\n}\n";
    return out;
}

// The program would have opened another document (lf, lm) or quit (ep) here.
bool LeftTheScript()
{
    int shown = g_EffectCount < EFFECT_LOG_SIZE ? g_EffectCount : EFFECT_LOG_SIZE;
    for (int i = 0; i < shown; i++)
        if ((g_EffectLog[i].kind == EFFECT_DOCUMENT || g_EffectLog[i].kind == EFFECT_QUIT) && !g_EffectLog[i].refused)
            return true;
    return false;
}

int Fail(const char* message)
{
    std::fprintf(stderr, "linrun: %s\n", message);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* file = nullptr;
    const char* save = nullptr;
    long steps = -1;
    std::vector<std::string> answers;
    bool answering = false;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--answer") == 0 && i + 1 < argc) {
            answers.push_back(argv[++i]);
            answering = true;
            continue;
        }
        if (std::strcmp(argv[i], "--steps") == 0 && i + 1 < argc) {
            const char* s = argv[++i];
            auto r = std::from_chars(s, s + std::strlen(s), steps);
            if (r.ec != std::errc() || *r.ptr != 0 || steps < 0)
                return Fail("--steps takes a number of steps, 0 or more");
        } else if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc) {
            save = argv[++i];
        } else if (file == nullptr && argv[i][0] != '-') {
            file = argv[i];
        } else {
            return Fail(USAGE);
        }
    }
    if (file == nullptr)
        return Fail(USAGE);
    // A script may open a book's contents, which makes the deal window: the layer runs
    // headless, so nothing shows.
    plat::StartHeadless(argc, argv);
    ResetProgramState();
    std::FILE* f = std::fopen(file, "rb");
    if (f == nullptr)
        return Fail("cannot read the file");
    std::vector<char> text(TEXT_BUF_SIZE);
    std::size_t n = std::fread(text.data(), 1, text.size() - 1, f);
    std::fclose(f);

    // Names the script takes are resolved beside it, as for a document the program opened
    // from the working folder (the current folder).
    if (file[0] != '/') {
        std::snprintf(g_DocPath, sizeof g_DocPath, "%s", file);
        for (char* c = g_DocPath; *c != 0; c++)
            if (*c == '/')
                *c = '\\';
    }
    g_PerformEffects = 0;       // headless: record what the script asks for, do none of it
    g_Sound = -1;               // and play no answer sound
    ClearEffectLog();
    LoadMovieText(text.data(), static_cast<int>(n));
    long limit = steps < 0 ? STEP_LIMIT : steps;
    std::vector<AnswerRecord> records;
    std::size_t nextAnswer = 0;
    for (long done = 1; done < limit && !LeftTheScript();) {
        // With answers to give, an open question takes the next one until it is answered
        // right; without, the run steps past questions as the playback commands do.
        if (answering && g_QuizActive == 1 && g_AnswerState != ANSWER_RIGHT) {
            if (nextAnswer >= answers.size())
                break;
            AnswerRecord r;
            r.step = g_MovieStep;
            r.type = TypeName(g_QuestionType[0]);
            r.prompt = g_QuestionPrompt[0];
            r.input = answers[nextAnswer++];
            r.points = g_QuestionType[0] == QT_POINTS;
            for (int k = 0; k < 5 && r.points; k++)
                r.offered[k] = QuizPointsItem(k);
            std::string error;
            int result = GiveInput(r.input, error);
            if (!error.empty())
                return Fail(error.c_str());
            if (Upper(r.input) != "NEXT")
                r.state = result == ANSWER_RIGHT || Upper(r.input) == "TELL" ? "right" : "wrong";
            r.feedback = g_QuestionFeedback;
            records.push_back(r);
            RunPendingContinuation();
            if (Upper(r.input) == "NEXT" || g_QuizActive != 1)
                done++;
            continue;
        }
        if (g_ResumeOffset == 0)
            break;
        int before = g_ResumeOffset, stepBefore = g_MovieStep;
        StepForward();
        done++;
        if (g_ResumeOffset == before && g_MovieStep == stepBefore)
            break;
    }
    if (nextAnswer < answers.size())
        return Fail("more answers than questions the run stood at");
    // The board goes to the path the command line names, as the user's own choice would.
    if (save != nullptr && !WriteFileAtomically(save, LinBoardText()))
        return Fail("cannot write the saved board");
    std::string json = StateJson(file, answering ? QuestionsJson(records) : "");
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
}
