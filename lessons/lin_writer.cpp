// The LIN writer and the save prompt. The writer serialises exactly one board in the order the
// reader expects it; the prompt saves that board to a file of the user's choosing, never over
// the script it came from (a match or a movie holds more than the board), and always through
// the layer's atomic writer, so a failed save leaves every file as it was.
#include "lessons/lin_writer.h"

#include "lessons/lessons_state.h"
#include "lessons/team_match.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "model/scoring.h"

#include "platform/common_dialogs.h"
#include "platform/files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Suits and strains in the file, by suit 1..4 or strain 0..5 (notrump 0 or 5).
static const char STRAIN_LETTERS[] = "NSHDCN";
// A save prompt proposes "<name>-board<n>" and, while that exists, "-2" up to this.
constexpr int SAVED_NAME_TRIES = 99;
constexpr int CARDS_PER_LINE = 4;

static const char SAVE_QUESTION[] = "Save changes?";
static const char OWN_FILE_TEXT[] =
    "The board cannot be saved over the script it comes from. Choose another name.";
static const char SAVE_FAILED_TEXT[] = "The board could not be saved.";

// The boxes and the dialog belong to the deal window (none in the tools).
static plat::Window OwnerWindow()
{
    return g_hDealWnd;
}

// ---- the writer ----

// A name or note as a value: bars (and in a name commas) would end it early on reading.
static void PutValue(std::string& out, const char* text, bool inList)
{
    for (const char* c = text; *c != 0; c++) {
        if (*c == '|')
            out += '/';
        else if (*c == ',' && inList)
            out += ';';
        else
            out += *c;
    }
}

static void PutPlayers(std::string& out)
{
    out += "pn|";
    for (int i = 0; i < 8; i++) {
        if (i > 0)
            out += ',';
        PutValue(out, g_PlayerName[i / 4][i % 4 + 1], true);
    }
    out += '|';
}

static void PutDeal(std::string& out)
{
    char dealer[8];
    std::snprintf(dealer, sizeof dealer, "md|%i", g_Dealer >= 1 && g_Dealer <= 4 ? g_Dealer : SEAT_SOUTH);
    out += dealer;
    for (int seat = 1; seat <= 4; seat++) {
        for (int suit = 1; suit <= 4; suit++) {
            out += STRAIN_LETTERS[suit];
            // A played card still belongs to its seat: the owner is negated, not changed.
            for (int rank = 14; rank >= 2; rank--)
                if (std::abs(g_CardOwner[suit][rank]) == seat)
                    out += g_FileRankLetters[rank];
        }
        out += seat < 4 ? ',' : '|';
    }
}

static void PutVulnerability(std::string& out)
{
    if (g_VulNS && g_VulEW)
        out += "sv|b|";
    else if (g_VulNS)
        out += "sv|n|";
    else if (g_VulEW)
        out += "sv|e|";
    else
        out += "sv|0|";
}

// The note of call i: the grid cells are counted from row 1 at the dealer's column.
static const char* CallNote(int i)
{
    int dealerColumn = g_DealerColumn >= 1 && g_DealerColumn <= 4 ? g_DealerColumn : 1;
    int cell = dealerColumn - 1 + i;
    int round = cell / 4 + 1, column = cell % 4 + 1;
    return round <= AUCTION_ROUNDS ? g_CallNotes[round][column] : "";
}

// Returns the number of calls written.
static int PutAuction(std::string& out)
{
    int count = g_RecordedCallCount < 64 ? g_RecordedCallCount : 64;
    for (int i = 0; i < count; i++) {
        int code = g_RecordedCalls[i];
        int level = code / 10, strain = code % 10;
        if (level == 0) {
            out += code == CALL_PASS ? "mb|P|" : code == CALL_DOUBLE ? "mb|D|" : "mb|R|";
        } else {
            char bid[8];
            std::snprintf(bid, sizeof bid, "mb|%i%c|", level, strain >= 0 && strain <= 5 ? STRAIN_LETTERS[strain] : 'N');
            out += bid;
        }
        const char* note = CallNote(i);
        if (note[0] != 0) {
            out += "an|";
            PutValue(out, note, false);
            out += '|';
        }
    }
    return count;
}

static void PutPlay(std::string& out)
{
    int count = g_RecordedPlay[0] < 52 ? g_RecordedPlay[0] : 52;
    for (int i = 1; i <= count; i++) {
        int code = g_RecordedPlay[i];
        int suit = code / 20, rank = code % 20;
        out += "pc|";
        out += suit >= 1 && suit <= 4 ? STRAIN_LETTERS[suit] : 'S';
        out += rank >= 2 && rank <= 14 ? g_FileRankLetters[rank] : '2';
        out += '|';
        if (i % CARDS_PER_LINE == 0 || i == count)
            out += "pg||\r\n";
    }
}

std::string LinBoardText()
{
    std::string out;
    if (g_PairsScoring || g_ScoringMethod == SCORING_BAM || !g_MatchFileLoaded)
        PutPlayers(out);
    PutDeal(out);
    PutVulnerability(out);
    if (PutAuction(out) > 0)
        out += "pg||";
    out += "\r\n";
    PutPlay(out);
    if (g_ClaimedTricks >= 0) {
        char claim[16];
        std::snprintf(claim, sizeof claim, "mc|%i|", g_ClaimedTricks);
        out += claim;
    }
    out += "pg||\r\n";
    return out;
}

int WriteLinBoard(plat::File& file)
{
    return plat::WriteText(file, LinBoardText()) ? 1 : -1;
}

// ---- the save prompt ----

std::string SavedBoardName()
{
    int board = g_MatchFileLoaded && g_Board >= 1 ? g_Board : 1;
    std::string path = g_DocPath;
    std::size_t slash = path.find_last_of('\\');
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        dot = path.size();
    std::string ext = dot < path.size() ? path.substr(dot) : ".lin";
    // A script without a path (made in memory) proposes its board in the working folder.
    std::string base = path.empty() ? "board" : path.substr(0, dot) + "-board";
    base += std::to_string(board);
    std::string name = base + ext;
    for (int n = 2; n <= SAVED_NAME_TRIES && plat::Exists(name); n++)
        name = base + "-" + std::to_string(n) + ext;
    return name;
}

// Writes the board to a file the user chose. 1 written, -1 failed (the old file is whole).
static int WriteBoardTo(const std::string& chosen)
{
    plat::File file;
    if (!plat::OpenWriteChosen(file, chosen))
        return -1;
    if (WriteLinBoard(file) != 1) {
        plat::Discard(file);
        return -1;
    }
    return plat::Close(file) ? 1 : -1;
}

// Asks for the file until the user chooses one that is not the document itself. 1 written,
// 0 the user chose none, -1 the write failed.
static int SaveBoardAs()
{
    plat::Window owner = OwnerWindow();
    std::string proposed = SavedBoardName();
    for (;;) {
        std::optional<std::string> chosen = plat::PickSaveFile(owner, proposed, "Save board");
        if (!chosen)
            return 0;
        if (!plat::SameFile(g_DocPath, *chosen))
            return WriteBoardTo(*chosen);
        plat::AskUser(owner, OWN_FILE_TEXT, "Message", {plat::BoxStyle::OkOnly, plat::BoxStyle::Exclamation});
    }
}

int PromptSaveChanges()
{
    if (g_DocMode != DOC_MOVIE || g_DocSaved || g_BookOpen) {
        g_DocSaved = 1;
        return 0;
    }
    plat::BoxAnswer answer = plat::AskUser(OwnerWindow(), SAVE_QUESTION, "Message", {plat::BoxStyle::YesNo, plat::BoxStyle::Question});
    if (answer != plat::BoxAnswer::Yes) {
        g_DocSaved = 1;
        return 0;
    }
    int r = SaveBoardAs();
    if (r < 0) {
        plat::AskUser(OwnerWindow(), SAVE_FAILED_TEXT, "Error", {plat::BoxStyle::OkOnly, plat::BoxStyle::Exclamation});
        return 0;
    }
    g_DocSaved = 1;
    return r;
}
