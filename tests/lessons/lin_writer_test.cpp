// The LIN writer byte for byte, a round trip of every board of the bundled match, and the save
// prompt: No leaves every file alone, Yes writes a new file and never the script itself.

#include "lessons/lin_writer.h"

#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/page_runner.h"
#include "lessons/team_match.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "model/play_engine.h"

#include "fixtures/lin_test.h"

#include "platform/files.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Match and book state are cleared on top of the script setup because both change what is under
// test: a match can drop the players from the written text, and an open book silences the save
// prompt.
class LinWriter : public LinScriptTest {
protected:
    void SetUp() override
    {
        LinScriptTest::SetUp();
        ResetMatch();
        g_MatchFileLoaded = 0;
        g_BookOpen = 0;
    }
};

// Binary reading keeps the line ends for exact comparison. A file that cannot be opened gives an
// empty string, so a caller that needs the file checks for that.
std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// South holds the top cards, West the next ones, North the middles, East the rest.
const std::string DEAL = "md|1SAKQJHAKQJDAKQCAK,ST98HT98DJT98CQJT,S765H765D765C9876,|";
// The script names three hands and leaves the fourth blank. The writer spells out East as well,
// with the thirteen cards nobody else holds.
const std::string DEAL_OUT = "md|1SAKQJHAKQJDAKQCAK,ST98HT98DJT98CQJT,S765H765D765C9876,S432H432D432C5432|";
// Eight names are written, four seats for each of two rooms, even though the scripts name no
// players.
const std::string PLAYERS = "pn|South,West,North,East,South,West,North,East|";

// g_ResumeOffset reaches 0 when the script has run out. The limit of 2000 steps turns a script
// that does not finish into a failed comparison instead of an endless loop.
void RunToEnd()
{
    for (int i = 0; i < 2000 && g_ResumeOffset != 0; i++)
        StepForward();
}

TEST_F(LinWriter, WritesTheBoardAsTheReaderReadsIt)
{
    // The script goes in and the written text must match to the byte. A pg closes the auction and
    // each group of four cards, and sv|o| comes back as sv|0| while b, n and e stay as they are.
    struct Row {
        const char* what;
        std::string script;
        std::string written;
    } rows[] = {
        {"1NT-3NT, four cards and a claim of 9",
         DEAL + "sv|o|mb|1N|mb|P|mb|3N|mb|P|mb|P|mb|P|pc|ST|pc|S5|pc|S2|pc|SA|mc|9|",
         PLAYERS + DEAL_OUT + "sv|0|mb|1N|mb|P|mb|3N|mb|P|mb|P|mb|P|pg||\r\n"
                              "pc|ST|pc|S5|pc|S2|pc|SA|pg||\r\nmc|9|pg||\r\n"},
        {"no auction: no mb and no first pg, the line still ends", DEAL + "sv|b|",
         PLAYERS + DEAL_OUT + "sv|b|\r\npg||\r\n"},
        {"a claim of 0 is written", DEAL + "sv|n|mc|0|", PLAYERS + DEAL_OUT + "sv|n|\r\nmc|0|pg||\r\n"},
        {"five cards and no claim: the last card ends its own line, no mc",
         DEAL + "sv|e|mb|1N|mb|P|mb|P|mb|P|pc|ST|pc|S5|pc|S2|pc|SA|pc|SK|",
         PLAYERS + DEAL_OUT + "sv|e|mb|1N|mb|P|mb|P|mb|P|pg||\r\n"
                              "pc|ST|pc|S5|pc|S2|pc|SA|pg||\r\npc|SK|pg||\r\npg||\r\n"},
        {"voids are their suit letters alone; doubles, redoubles and notes",
         "md|3SAKQJT98765432HDC,SHAKQJT98765432DC,SHDAKQJT98765432C,|sv|o|mb|7S|an|all|mb|D|mb|R|an|a|",
         PLAYERS + "md|3SAKQJT98765432HDC,SHAKQJT98765432DC,SHDAKQJT98765432C,SHDCAKQJT98765432|sv|0|"
                   "mb|7S|an|all|mb|D|mb|R|an|a|pg||\r\npg||\r\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Load(r.script);
        // The text is built from the board as it stands, so the script has to be played out first;
        // stopping earlier would leave out calls, cards or the claim.
        RunToEnd();
        EXPECT_EQ(LinBoardText(), r.written);
    }
}

TEST_F(LinWriter, NamesAndNotesThatWouldEndAValueAreEscaped)
{
    Load(DEAL + "sv|o|mb|1N|an|15|17|");
    // A script cannot deliver a bar inside a value, as an|15|17| ends the note at 15, so the name
    // and the note are put straight into their arrays. On writing, a bar becomes a slash, and a
    // comma in a name becomes a semicolon because commas separate the names.
    std::snprintf(g_PlayerName[0][SEAT_SOUTH], PLAYER_NAME_SIZE, "Smith, J|r");
    std::snprintf(g_CallNotes[1][4], CALL_NOTE_SIZE, "15|17");
    std::string text = LinBoardText();
    EXPECT_EQ(text.substr(0, 20), "pn|Smith; J/r,West,N");
    EXPECT_NE(text.find("mb|1N|an|15/17|"), std::string::npos);
}

TEST_F(LinWriter, UnderImpsAMatchWritesNoPlayers)
{
    Load("vg|Cup,Final,I,1,2,Reds,0,Blues,0|pn|A,B,C,D,E,F,G,H|qx|o1|" + DEAL + "sv|o|");
    ASSERT_EQ(g_MatchFileLoaded, 1);
    EXPECT_EQ(LinBoardText().substr(0, 3), "md|");
    Load("vg|Cup,Final,B,1,2,Reds,0,Blues,0|pn|A,B,C,D,E,F,G,H|qx|o1|" + DEAL + "sv|o|");
    EXPECT_EQ(LinBoardText().substr(0, 20), "pn|A,B,C,D,E,F,G,H|m");
}

// The bundled match is looked up from the folder in TENACE_SOURCE_DIR or, when that is not set,
// from the current folder.
std::string SourceRoot()
{
    const char* root = std::getenv("TENACE_SOURCE_DIR");
    return root ? root : ".";
}

// A snapshot of a board, taken before and after saving so the two can be compared. Owners are
// stored by suit 1 to 4 and rank 2 to 14; the unused cells stay 0, which matters because the whole
// array is compared as bytes. A claim of -1 means none was made.
struct BoardSeen {
    int owner[5][15] = {};
    std::vector<int> calls, play;
    int claimed = -1;
};

BoardSeen SeeBoard()
{
    BoardSeen s;
    for (int suit = 1; suit <= 4; suit++)
        for (int rank = 2; rank <= 14; rank++)
            s.owner[suit][rank] = std::abs(g_CardOwner[suit][rank]);
    s.calls.assign(g_RecordedCalls, g_RecordedCalls + g_RecordedCallCount);
    // The play list keeps its length in element 0 and the cards from element 1, unlike the calls,
    // which start at 0 and have a separate count.
    s.play.assign(g_RecordedPlay + 1, g_RecordedPlay + 1 + g_RecordedPlay[0]);
    s.claimed = g_ClaimedTricks;
    return s;
}

TEST_F(LinWriter, EveryBoardOfTheBundledMatchReplaysFromItsSavedFile)
{
    std::string match = Slurp(SourceRoot() + "/data/hands/PRIMER/MATCH.LIN");
    ASSERT_FALSE(match.empty());
    int record = 0;
    for (;; record++) {
        // Play the match to the end of board record `record` (its mc page).
        Load(match);
        // ends counts the claims passed so far. It goes up only on a step that takes the claim
        // from negative to 0 or more, since the conditions before it must hold first. For record 2
        // the first two claims are passed over and the third stops the loop.
        int ends = 0;
        bool reached = false;
        for (int i = 0; i < 5000 && g_ResumeOffset != 0 && !reached; i++) {
            int claimed = g_ClaimedTricks;
            StepForward();
            // A board record ends at the step whose mc claims its tricks.
            reached = claimed < 0 && g_ClaimedTricks >= 0 && ends++ == record;
        }
        // A record number beyond the last claim is not reached, and this ends the outer loop, so
        // record then equals the number of boards found.
        if (!reached)
            break;
        SCOPED_TRACE("board record " + std::to_string(record));
        EXPECT_EQ(g_RecordedPlay[0], 52);
        EXPECT_NE(g_BoardMessage[0], 0) << "the board message stands at the claim";
        // The snapshot and the text are taken before Load, which replaces the board they describe.
        BoardSeen before = SeeBoard();
        std::string saved = LinBoardText();
        Load(saved);
        RunToEnd();
        BoardSeen after = SeeBoard();
        EXPECT_EQ(std::memcmp(before.owner, after.owner, sizeof before.owner), 0);
        EXPECT_EQ(before.calls, after.calls);
        EXPECT_EQ(before.play, after.play);
        EXPECT_EQ(before.claimed, after.claimed);
        // Under IMPs a match writes no players; the board read back alone writes them first.
        std::string again = LinBoardText();
        EXPECT_EQ(again.substr(again.find("md|")), saved) << "a saved board saves again to the same bytes";
    }
    EXPECT_EQ(record, 16) << "eight boards in two rooms";
}

// A script document on disk, opened from the working folder, with an unsaved change.
class SavePrompt : public LinWriter {
protected:
    void SetUp() override
    {
        LinWriter::SetUp();
        // The canonical path resolves links in the temporary folder's name, so that paths put
        // together here can be compared as text with the ones the program proposes.
        root = fs::canonical(plat::WorkingFolder());
        fs::create_directories(root / "games");
        script = DEAL + "sv|o|mb|1N|mb|P|mb|3N|mb|P|mb|P|mb|P|";
        std::ofstream(root / "games" / "deal.lin", std::ios::binary) << script;
        Load(script);
        RunToEnd();
        // The path and the unsaved mark are set after the script has run, so that they are the
        // state the prompt finds.
        std::snprintf(g_DocPath, DOC_PATH_SIZE, "games\\deal.lin");
        g_DocSaved = 0;
    }
    // Lists each path together with its contents, so comparing two lists shows a file added,
    // removed or changed. Directory order is not specified, hence the sort.
    std::vector<std::string> Files()
    {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(root))
            names.push_back(e.path().lexically_relative(root).string() + ":" + (e.is_regular_file() ? Slurp(e.path()) : ""));
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path root;
    std::string script;
};

TEST_F(SavePrompt, NoLeavesEveryFileAndAsksNoMoreUntilTheNextChange)
{
    std::vector<std::string> before = Files();
    plat::test::AnswerBoxes({{"Save changes?", plat::BoxAnswer::No}});
    // No returns 0 yet marks the document as saved, which is why the second call finds nothing to
    // ask.
    EXPECT_EQ(PromptSaveChanges(), 0);
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(g_DocSaved, 1);
    EXPECT_EQ(PromptSaveChanges(), 0);
    ASSERT_EQ(plat::test::Boxes().size(), 1u) << "asked once";
    EXPECT_EQ(plat::test::Boxes()[0].caption, "Message");
    EXPECT_EQ(plat::test::Boxes()[0].style.icon, plat::BoxStyle::Question);
    // The user's own card is a change: the question comes again.
    g_UserEntry = 1;
    g_SelSuit = SUIT_SPADES;
    g_SelRank = 10;
    ASSERT_EQ(PlaySelectedCard(), 1);
    g_UserEntry = 0;
    EXPECT_EQ(g_DocSaved, 0);
    plat::test::AnswerBoxes({{"Save changes?", plat::BoxAnswer::No}});
    PromptSaveChanges();
    // The list of boxes runs on through the test, so 2 means one further question.
    EXPECT_EQ(plat::test::Boxes().size(), 2u);
}

TEST_F(SavePrompt, YesWritesANewFileAndTheScriptStaysAsItWas)
{
    plat::test::AnswerBoxes({{"Save changes?", plat::BoxAnswer::Yes}});
    // The target lies beside the working folder and not inside it, named after that folder to stay
    // distinct. It is removed by hand at the end.
    fs::path chosen = root.parent_path() / (root.filename().string() + "-saved.lin");
    plat::test::AnswerSaveFile({chosen.string()});
    EXPECT_EQ(PromptSaveChanges(), 1);
    EXPECT_EQ(Slurp(chosen), LinBoardText());
    EXPECT_EQ(Slurp(root / "games" / "deal.lin"), script);
    EXPECT_EQ(g_DocSaved, 1);
    ASSERT_EQ(plat::test::SaveFileProposals().size(), 1u);
    // The proposed name adds the board number to the script's name, deal.lin giving
    // deal-board1.lin, so accepting it does not point at the script.
    EXPECT_EQ(plat::test::SaveFileProposals()[0], (root / "games" / "deal-board1.lin").string());
    fs::remove(chosen);
}

TEST_F(SavePrompt, TheScriptsOwnFileIsRefusedAndAnotherAskedFor)
{
    // The dialog asks before replacing any existing file; the script itself is refused after.
    plat::test::AnswerBoxes({{"Save changes?", plat::BoxAnswer::Yes},
                             {"deal.lin already exists.", plat::BoxAnswer::Yes},
                             {"cannot be saved over the script", plat::BoxAnswer::Ok}});
    // Two answers are queued because the refusal brings the file dialog back: the first names the
    // script, the second a new file, which is then written.
    plat::test::AnswerSaveFile({(root / "games" / "deal.lin").string(), (root / "games" / "copy.lin").string()});
    EXPECT_EQ(PromptSaveChanges(), 1);
    EXPECT_EQ(Slurp(root / "games" / "deal.lin"), script);
    EXPECT_EQ(Slurp(root / "games" / "copy.lin"), LinBoardText());
    EXPECT_EQ(plat::test::Boxes().size(), 3u);
}

TEST_F(SavePrompt, AFailedWriteSaysSoAndTheChangeStaysUnsaved)
{
    std::vector<std::string> before = Files();
    plat::test::AnswerBoxes({{"Save changes?", plat::BoxAnswer::Yes}, {"could not be saved", plat::BoxAnswer::Ok}});
    // A folder that does not exist makes the write fail without depending on file permissions.
    plat::test::AnswerSaveFile({(root / "no such folder" / "x.lin").string()});
    EXPECT_EQ(PromptSaveChanges(), 0);
    // After a failed write the change still counts as unsaved, so the user can be asked again;
    // cancelling the dialog, by contrast, marks it as saved.
    EXPECT_EQ(g_DocSaved, 0);
    EXPECT_EQ(Files(), before);
    ASSERT_EQ(plat::test::Boxes().size(), 2u);
    EXPECT_EQ(plat::test::Boxes()[1].caption, "Error");
}

TEST_F(SavePrompt, CancellingTheDialogWritesNothing)
{
    std::vector<std::string> before = Files();
    plat::test::AnswerBoxes({{"Save changes?", plat::BoxAnswer::Yes}});
    // An empty optional stands for a file dialog closed without a choice.
    plat::test::AnswerSaveFile({std::nullopt});
    EXPECT_EQ(PromptSaveChanges(), 0);
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(g_DocSaved, 1) << "the user chose not to keep the board";
}

TEST_F(SavePrompt, NothingIsAskedInABookOrWithoutAChange)
{
    // The two reasons for silence are tested apart: first a book is open while the change is still
    // unsaved, then the book is closed and the document is marked as saved.
    g_BookOpen = 1;
    EXPECT_EQ(PromptSaveChanges(), 0);
    g_BookOpen = 0;
    g_DocSaved = 1;
    EXPECT_EQ(PromptSaveChanges(), 0);
    EXPECT_TRUE(plat::test::Boxes().empty());
}

}  // namespace
