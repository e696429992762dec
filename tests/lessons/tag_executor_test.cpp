/*
 * Feeds short lesson scripts to the script loader as text and checks the global state they leave
 * behind: the deal, the auction, the play, the panel text, the display settings and the log of
 * outside effects. A script is a run of two-letter tags, with the argument of a tag between bars.
 * Loading a script runs it at once as far as the first pg, and ContinueMovie or StepForward
 * carries on from there. Most tests are tables of rows, where a row pairs a script with a check on
 * the globals. The later tests follow effects on files, the desktop and timing through the effect
 * log and the platform layer's records of calls and pauses.
 */
#include "lessons/tag_executor.h"

#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/page_runner.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "shell/shell_state.h"
#include "window/hands.h"
#include "window/window_state.h"

#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Gives a test an empty folder of its own as working folder, so a script finds just the files the
// test wrote. There is no TearDown: a test that changes other globals has to put them back itself.
class TagExecutor : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = plat::test::MakeTempFolder();
        plat::test::UseWorkingFolder(folder);
        // One test sets this to 0 to log effects without performing them; setting it here keeps
        // that from reaching the tests that run after it.
        g_PerformEffects = 1;
        g_DocPath[0] = 0;               // scripts given as text lie in the working folder
        // Tests read g_EffectLog from index 0 and compare g_EffectCount with exact numbers, so
        // entries of an earlier test must be gone.
        ClearEffectLog();
    }
    void WriteFile(const std::string& name, const std::string& bytes)
    {
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before a script asks for the file.
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }
    std::string folder;
};

// Replaces whatever script ran before, including its panel text, which is why the rows of a table
// can be loaded one after another without a reset between them.
void Load(const std::string& script)
{
    LoadMovieText(script.data(), static_cast<int>(script.size()));
}

std::string PanelText()
{
    // Built from the stored length, not up to a terminator, so a wrong g_PanelTextLength shows up
    // as wrong text.
    return std::string(g_PanelText, static_cast<std::size_t>(g_PanelTextLength));
}

int HeldBy(int seat)
{
    return CardsInHand(seat);
}

// South holds the top cards, West the next ones, North the middles; East gets the rest.
const char* const FULL_DEAL = "md|1SAKQJHAKQJDAKQCAK,ST98HT98DJT98CQJT,S765H765D765C9876,|";

}  // namespace

TEST_F(TagExecutor, DealTags)
{
    // The checks capture nothing; they read the globals that the row's script has just set.
    struct Row {
        const char* what;
        std::string script;
        std::function<void()> check;
    } rows[] = {
        {"three full hands: the fourth gets the rest", FULL_DEAL, [] {
             // The three named hands use 39 cards. The 13 left, among them the clubs 5 to 2, fall
             // to East. The digit before the first hand gives the dealer: 1 is South here, 3 is
             // North in the next row.
             EXPECT_EQ(HeldBy(SEAT_EAST), 13);
             EXPECT_EQ(g_CardOwner[SUIT_CLUBS][2], SEAT_EAST);
             EXPECT_EQ(g_Dealer, SEAT_SOUTH);
         }},
        {"two full hands: the rest has no owner", "md|3SAKQJHAKQJDAKQCAK,ST98HT98DJT98CQJT|", [] {
             // With 26 cards left there is no single hand to complete, so they stay at owner 0
             // instead of being split between North and East.
             EXPECT_EQ(HeldBy(SEAT_SOUTH), 13);
             EXPECT_EQ(HeldBy(SEAT_WEST), 13);
             EXPECT_EQ(HeldBy(SEAT_NORTH) + HeldBy(SEAT_EAST), 0);
             EXPECT_EQ(g_CardOwner[SUIT_CLUBS][2], 0);
             EXPECT_EQ(g_Dealer, SEAT_NORTH);
         }},
        {"a card named twice moves to the later hand", "md|1SA,SA|", [] {
             // The owner and both suit lengths have to move together, or South would still count a
             // spade that West holds.
             EXPECT_EQ(g_CardOwner[SUIT_SPADES][RANK_ACE], SEAT_WEST);
             EXPECT_EQ(g_SuitLen[SEAT_SOUTH][SUIT_SPADES], 0);
             EXPECT_EQ(g_SuitLen[SEAT_WEST][SUIT_SPADES], 1);
         }},
        {"a hand never takes more than 13 cards", "md|1SAKQJT98765432HA|", [] {
             // The thirteen spades fill the hand, so the heart ace would be a fourteenth card and
             // is left without an owner.
             EXPECT_EQ(HeldBy(SEAT_SOUTH), 13);
             EXPECT_EQ(g_CardOwner[SUIT_HEARTS][RANK_ACE], 0);
         }},
        {"a fifth hand ends the deal", "md|1SA,SK,SQ,SJ,ST|", [] {
             // Hands are read in the order South, West, North, East, so the ten has no seat left
             // to go to.
             EXPECT_EQ(g_CardOwner[SUIT_SPADES][10], 0);
         }},
        {"vulnerability", "sv|b|", [] { EXPECT_EQ(g_VulNS + g_VulEW, 2); }},
        {"no vulnerability given", "sv||", [] { EXPECT_EQ(g_VulNotGiven, 1); }},
    };
    // The trace puts the row's name into a failure message, since the checks of all rows share
    // this one call.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Load(r.script);
        r.check();
    }
}

// Each md deals anew: the suit order the table kept for the last deal's short hands must not
// hide a suit that a hand was void in before and holds now.
TEST_F(TagExecutor, EachDealChoosesItsHandsSuitOrderAnew)
{
    // South is void in clubs in the first deal and void in diamonds in the second. The pg between
    // them stops the script, so the order can be asked for while the first deal is on the table.
    Load("md|1SAHKD2,SKHQD3,SQHJD4,SJHTD5|pg||md|1SAHKC2,SKHQC3,SQHJC4,SJHTC5|pg||");
    int order[5];
    OrderHandSuits(SEAT_SOUTH, order);   // as the table does when it draws the hand
    EXPECT_EQ(order[3], SUIT_DIAMONDS);
    ContinueMovie();
    // Makes sure the second deal has really run; otherwise the search below would fail for the
    // wrong reason.
    ASSERT_EQ(g_CardOwner[SUIT_CLUBS][2], SEAT_SOUTH);
    OrderHandSuits(SEAT_SOUTH, order);
    bool clubsShown = false;
    // Slots count from 1, which is why the array has five places. Any slot will do for clubs,
    // since only their being shown matters.
    for (int slot = 1; slot <= 4; slot++)
        clubsShown = clubsShown || order[slot] == SUIT_CLUBS;
    EXPECT_TRUE(clubsShown);
}

TEST_F(TagExecutor, AuctionTags)
{
    struct Row {
        const char* what;
        std::string script;
        std::function<void()> check;
    } rows[] = {
        {"calls and the question mark", std::string(FULL_DEAL) + "mb|1NP2CPP?|", [] {
             // Columns run West, North, East, South, and a new round starts at West. So South's 1N
             // is round 1, column 4; West's pass opens round 2, and North's 2C lands in round 2,
             // column 2. The two passes after it give the pass count of 2.
             EXPECT_EQ(g_AuctionGrid[1][4].level, 1);     // South deals: column 4
             EXPECT_EQ(g_AuctionGrid[1][4].strain, STRAIN_NT);
             EXPECT_EQ(g_AuctionGrid[2][2].level, 2);
             EXPECT_EQ(g_AuctionGrid[2][2].strain, SUIT_CLUBS);
             EXPECT_EQ(g_AuctionQuery, 1);
             EXPECT_EQ(g_PassCount, 2);
         }},
        {"an auction to its end makes the contract", std::string(FULL_DEAL) + "mb|1S|mb|P|mb|4S|mb|PXPPP|", [] {
             // An auction may be spread over several mb tags. Four spades needs 6 + 4 = 10 tricks,
             // and South is declarer because South named spades first, although North made the
             // last bid. One double is stored as 2.
             EXPECT_EQ(g_TricksNeeded, 10);
             EXPECT_EQ(g_Strain, SUIT_SPADES);
             EXPECT_EQ(g_Declarer, SEAT_SOUTH);
             EXPECT_EQ(g_Doubled, 2);
         }},
        {"a note goes to the last call", std::string(FULL_DEAL) + "mb|1N|an|15-17|", [] {
             EXPECT_STREQ(g_CallNotes[1][4], "15-17");
         }},
        {"take back calls", std::string(FULL_DEAL) + "mb|1NP2C|ub|2|", [] {
             // Taking back two calls removes 2C and the pass before it. The 1N stays, and the next
             // call is again West's in round 2.
             EXPECT_EQ(g_AuctionGrid[1][4].level, 1);
             EXPECT_EQ(g_AuctionGrid[1][1].strain, 0);
             EXPECT_EQ(g_AuctionRound, 2);
             EXPECT_EQ(g_AuctionColumn, 1);
         }},
        {"more than ten rounds are not stored",
         std::string(FULL_DEAL) + "mb|1CXR1DXR1HXR1SXR1NXR2CXR2DXR2HXR2SXR2NXR3CXR3DXR3HXR3SXR3NXR4CXR|", [] {
             // The script makes 16 x 3 = 48 calls. Starting in column 4 they would reach round 13,
             // so the round counter has to stop at one past the last round stored.
             EXPECT_LE(g_AuctionRound, AUCTION_ROUNDS + 1);
             EXPECT_LE(g_RecordedCallCount, 64);
         }},
        {"headings: at most three", "ah|A|ah|B|ah|C|ah|D|", [] {
             EXPECT_EQ(g_AuctionHeadingCount, 3);
             EXPECT_STREQ(g_AuctionHeading[2], "C");
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Load(r.script);
        r.check();
    }
}

TEST_F(TagExecutor, PlayTags)
{
    // Putting the deal and the auction in front of each row gives it full hands, with South
    // declarer in spades.
    const std::string contract = std::string(FULL_DEAL) + "mb|1SPPP|";   // West leads
    struct Row {
        const char* what;
        std::string script;
        std::function<void()> check;
    } rows[] = {
        {"a card the seat does not hold plays its lowest", contract + "pc|SA|", [] {
             // West holds the spades T98, so the ace cannot be played and the 8 goes instead. One
             // card is on the table, which puts the trick at position 2.
             EXPECT_EQ(g_Tricks[1][1].suit, SUIT_SPADES);
             EXPECT_EQ(g_Tricks[1][1].rank, 8);          // West's lowest spade; A is skipped
             EXPECT_EQ(g_TrickPos, 2);
         }},
        {"a silent card carries its mark", contract + "pc|!ST|", [] {
             // The exclamation mark makes the card silent, recorded as mark 2. A card that has
             // been played has an owner below zero.
             EXPECT_EQ(g_CardPlayMark[SUIT_SPADES][10], 2);
             EXPECT_LT(g_CardOwner[SUIT_SPADES][10], 0);
         }},
        {"a whole trick goes to its winner", contract + "pc|STS5S2SA|", [] {
             // South's ace beats the ten, the 5 and the 2, so the trick counts for declarer and
             // trick 2 begins.
             EXPECT_EQ(g_Trick, 2);
             EXPECT_EQ(g_DeclarerTricks, 1);
         }},
        {"up with no number takes one card back", contract + "pc|STS5|up||", [] {
             // Only the 5 comes back: its owner is above zero again, while West's ten stays on the
             // table.
             EXPECT_EQ(g_TrickPos, 2);
             EXPECT_EQ(g_StepUndoneCards, 1);
             EXPECT_GT(g_CardOwner[SUIT_SPADES][5], 0);
         }},
        {"up with a number takes them back silently", contract + "pc|STS5|up|2|", [] {
             EXPECT_EQ(g_TrickPos, 1);
             EXPECT_EQ(g_CardPlayMark[SUIT_SPADES][10], 2);
         }},
        {"a suit letter alone plays the lowest card", contract + "pc|STS5S2SA|pc|C|", [] {
             // South won the first trick and so leads to the second. South's clubs are ace and
             // king, so the lowest is the king.
             EXPECT_EQ(g_Tricks[2][1].suit, SUIT_CLUBS);
             EXPECT_EQ(g_Tricks[2][1].rank, RANK_KING);
         }},
        {"a revoke is not played", contract + "pc|STH5|", [] {
             // North still holds the spades 765, so the heart is refused: the position does not
             // advance and the card stays in the hand.
             EXPECT_EQ(g_TrickPos, 2);
             EXPECT_GT(g_CardOwner[SUIT_HEARTS][5], 0);
         }},
        {"claim", contract + "mc|9|", [] { EXPECT_EQ(g_ClaimedTricks, 9); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Load(r.script);
        r.check();
    }
}

TEST_F(TagExecutor, TextAndDisplayTags)
{
    struct Row {
        const char* what;
        std::string script;
        std::function<void()> check;
    } rows[] = {
        {"nt empties, at appends", "at|A|nt|B|at|C|", [] { EXPECT_EQ(PanelText(), "BC"); }},
        {"match file, open room: nt after it belongs to the other room",
         "vg|x,y,I,1,2,A,0,B,0|qx|o1|nt|Open|it|Closed|nt|Later|", [] { EXPECT_EQ(PanelText(), "Closed"); }},
        {"match file, closed room: it is the other room's text", "vg|x,y,I,1,2,A,0,B,0|qx|c1|nt|A|it|B|", [] {
             // The mirror of the row above: with c1 the nt text stays and the it text is passed
             // over.
             EXPECT_EQ(PanelText(), "A");
         }},
        {"blocks and tabs", "at|a|bo||bc||tw|x|", [] { EXPECT_EQ(PanelText(), "a {} ^X"); }},
        {"escapes", "cp||cs|A|fp|3|ht|c|va|d|", [] {
             // The 3 given to fp arrives as a byte of value 3, not as the character, and the
             // letters of ht and va arrive in upper case. A backquote follows each hex escape
             // here; a hex digit in that place would be read as part of the escape.
             EXPECT_EQ(PanelText(), std::string("`^\x0f`^!`^\x03`~C`#D"));
         }},
        {"the text stops at its limit", "at|" + std::string(11990, 'x') + "|at|0123456789|", [] {
             // The two tags offer 11990 + 10 = 12000 characters, and the stored length has to land
             // exactly on the limit.
             EXPECT_EQ(g_PanelTextLength, PANEL_TEXT_SOFT_LIMIT);
         }},
        {"suit highlights change seat", "hs|SHND|", [] {
             // Letters are read in pairs of seat and suit: S H, then N D. The first S is therefore
             // South, not spades.
             EXPECT_EQ(g_SuitHighlight[SEAT_SOUTH][SUIT_HEARTS], 1);
             EXPECT_EQ(g_SuitHighlight[SEAT_NORTH][SUIT_DIAMONDS], 1);
         }},
        {"a seat letter only after a suit", "hs|SHD|", [] {
             // After the pair S H the D stands where a seat is expected, so it marks no diamonds.
             EXPECT_EQ(g_SuitHighlight[SEAT_SOUTH][SUIT_HEARTS], 1);
             EXPECT_EQ(g_SuitHighlight[SEAT_SOUTH][SUIT_DIAMONDS], 0);
         }},
        {"card highlights", "hc|SAKHQ|lc|SK|", [] {
             // A suit letter holds for the ranks after it, so SAK marks two spades; lc then clears
             // the king alone.
             EXPECT_EQ(g_CardHighlight[SUIT_SPADES][RANK_ACE], 1);
             EXPECT_EQ(g_CardHighlight[SUIT_SPADES][RANK_KING], 0);
             EXPECT_EQ(g_CardHighlight[SUIT_HEARTS][RANK_QUEEN], 1);
         }},
        {"speech balloon", "sb|NPass!|", [] { EXPECT_STREQ(g_SpeechBubble[SEAT_NORTH], "Pass!"); }},
        {"balloon text is cut", "sb|S" + std::string(700, 'y') + "|", [] {
             EXPECT_EQ(std::strlen(g_SpeechBubble[SEAT_SOUTH]), static_cast<std::size_t>(SPEECH_BUBBLE_USED));
         }},
        {"remarks", "ac|Well done^Right!|ai|No|", [] {
             // The caret separates remarks within one tag, and ac and ai fill separate lists.
             EXPECT_EQ(g_RightRemarkCount, 2);
             EXPECT_STREQ(g_RightRemarks[1], "Right!");
             EXPECT_EQ(g_WrongRemarkCount, 1);
         }},
        {"colour slots", "cr|3200|cg|3999|cb|31|bg|3|", [] {
             // The first digit picks the slot and the rest is the value: 3200 is slot 3 at 200,
             // 3999 is slot 3 at 999 cut to 255, and 31 is slot 3 at 1. The brush packs red
             // highest and blue lowest.
             EXPECT_EQ(g_ColourSlots[3].red, 200);
             EXPECT_EQ(g_ColourSlots[3].green, 255);
             EXPECT_EQ(g_PanelBrush, (200 << 16) | (255 << 8) | 1);
         }},
        {"slot digits out of range are ignored", "cr|x255|fd||fd|7|ff|9Arial|fh|8|bs|x.bmp|cd|q|", [] {
             EXPECT_EQ(g_CurrentFontSlot, -1);
             EXPECT_EQ(g_CurrentColour, -1);
         }},
        {"font slots", "ff|2Verdana|fh|23|fb|27|fm|2|fd|2|", [] {
             // The first digit is the slot again. The 3 in fh is a code that gives height 20,
             // while the 7 in fb is kept as it stands.
             EXPECT_STREQ(g_FontSlots[2].face, "Verdana");
             EXPECT_EQ(g_FontSlots[2].height, 20);
             EXPECT_EQ(g_FontSlots[2].weightCode, 7);
             EXPECT_EQ(g_CurrentFontSlot, 2);
         }},
        {"switches", "ha|x|3d|99999|tu|x|yw|x|sr|x|fa|x|tb|y|nl|Y|cq|4|tc|H|do|E|", [] {
             EXPECT_EQ(g_HideAuction, 1);
             EXPECT_EQ(g_BoxEdgeDepth, BOX_EDGE_DEPTH_MAX);
             EXPECT_EQ(g_TitlePage, 1);
             EXPECT_EQ(g_ShowWinningCard, 0);
             // Four switches at 1 add up to 4; a failure here does not tell which of them is off.
             EXPECT_EQ(g_FixedSeats + g_AuctionVulColours + g_TopPicture + g_FlatStyle, 4);
             EXPECT_EQ(g_PanelBoxColour, 4);
             EXPECT_EQ(g_TrickHold, -1);
             EXPECT_EQ(g_DangerSeat, SEAT_EAST);
         }},
        {"board marks", "qx|o1,First|pg||qx|o2|pg||", [] {
             // The run stops at the first pg, yet both marks are counted, so they are gathered
             // from the whole script and not as tags run. Marks count from 1, and the first is
             // offset 0 because qx opens the script.
             EXPECT_EQ(g_BoardMarkIndex, 1);
             EXPECT_EQ(g_BoardMarks[1], 0);
             EXPECT_EQ(g_BoardMarkCount, 2);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Load(r.script);
        r.check();
    }
}

TEST_F(TagExecutor, NamesOutsideTheWorkingFolderAreRefused)
{
    WriteFile("clip.mpg", "x");
    WriteFile("notes.txt", "x");
    Load("se|..\\..\\etc\\passwd|pv|/etc/passwd|pg||se|clip.mpg|pv|NOTES.TXT|");
    // Load has stopped at the pg, so these are the entries of the two names that lead out of the
    // folder. They are logged as refused, and no platform call is made for them.
    ASSERT_GE(g_EffectCount, 2);
    EXPECT_EQ(g_EffectLog[0].kind, EFFECT_VIDEO);
    EXPECT_EQ(g_EffectLog[0].refused, 1);
    EXPECT_EQ(g_EffectLog[1].kind, EFFECT_SHELL_OPEN);
    EXPECT_EQ(g_EffectLog[1].refused, 1);
    EXPECT_TRUE(plat::test::Calls().empty());
    ContinueMovie();
    auto calls = plat::test::Calls();
    // Only the two names inside the folder led to calls, in script order; NOTES.TXT was accepted
    // although the file was written as notes.txt.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].what, "clip");
    EXPECT_EQ(calls[1].what, "open file");
}

// A headless run (linrun) records what the program would do: the pictures of slots it would
// load, and the files the desktop would be refused by the layer's own check.
TEST_F(TagExecutor, AHeadlessRunRecordsWhatTheProgramWouldDo)
{
    // The file missing.txt is left out on purpose. The script and the web page do exist, so their
    // refusal below does not come from a missing file.
    for (const char* name : {"pic.bmp", "notes.txt", "run.sh", "page.html"})
        WriteFile(name, "x");
    g_PerformEffects = 0;
    Load("bs|1pic.bmp|pv|notes.txt|pv|run.sh|pv|page.html|pv|missing.txt|");
    // The picture slot comes first in the script but last in the log: slot pictures are dealt with
    // after the tags of the step have run.
    struct Row { int kind; const char* name; int refused; } expected[] = {
        {EFFECT_SHELL_OPEN, "notes.txt", 0},
        {EFFECT_SHELL_OPEN, "run.sh", 1},
        {EFFECT_SHELL_OPEN, "page.html", 1},
        {EFFECT_SHELL_OPEN, "missing.txt", 1},
        {EFFECT_PICTURE_SLOT, "pic.bmp", 0},
    };
    ASSERT_EQ(g_EffectCount, 5);
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(g_EffectLog[i].kind, expected[i].kind);
        EXPECT_STREQ(g_EffectLog[i].name, expected[i].name);
        EXPECT_EQ(g_EffectLog[i].refused, expected[i].refused);
    }
    EXPECT_TRUE(plat::test::Calls().empty()) << "nothing is performed";
    EXPECT_EQ(g_PictureSlotBitmap[1].id, 0u) << "nor loaded";
}

TEST_F(TagExecutor, OutsideEffectsNeverRunInASilentReplay)
{
    WriteFile("clip.mpg", "x");
    WriteFile("notes.txt", "x");
    WriteFile("pic.bmp", "x");
    const std::string script =
        "at|A|pg||se|clip.mpg|pg||pv|notes.txt|pg||bm|pic.bmp|bs|1pic.bmp|pg||ff|0Arial|fm|0|"
        "db|notes.txt|pg||ep||pg||at|end|";
    Load(script);
    int steps = 1;
    // A resume offset of 0 means the script has run to its end, so this performs each step's
    // effects once in the forward direction.
    while (g_ResumeOffset != 0) {
        StepForward();
        steps++;
    }
    int effects = g_EffectCount;
    std::size_t calls = plat::test::Calls().size();
    // Without a fair number of effects on the way forward, the unchanged counts below would prove
    // little.
    EXPECT_GT(effects, 4);
    // Pauses from the forward run are dropped, so any found later come from stepping back.
    plat::test::ClearPauses();
    while (g_MovieStep > 1) {
        int before = g_MovieStep;
        StepBack();
        // Must be an ASSERT: if a step back left the step number unchanged, the loop would never
        // end.
        ASSERT_EQ(g_MovieStep, before - 1);
    }
    EXPECT_EQ(g_EffectCount, effects);
    EXPECT_EQ(plat::test::Calls().size(), calls);
    EXPECT_TRUE(plat::test::Pauses().empty());
    // Back at step 1 the panel holds only the first text; the word added by the last step is gone.
    EXPECT_EQ(PanelText(), "A");
    // Play-on runs the rest silently too: the effects of the steps it passes never happen.
    PlayOn();
    EXPECT_EQ(g_ResumeOffset, 0);
    EXPECT_EQ(g_EffectCount, effects);
    EXPECT_EQ(plat::test::Calls().size(), calls);
}

namespace {

std::intptr_t PlainWndProc(const plat::Message& m)
{
    return plat::DefaultProc(m);
}

// Counts only the waits of exactly 500, so pauses of other lengths do not disturb the checks.
int Count500(const std::vector<int>& pauses)
{
    int n = 0;
    for (int p : pauses)
        n += p == 500 ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(TagExecutor, ScriptCardsPauseWithDiagramsAndAnimation)
{
    plat::ClassSpec cls;
    cls.name = "Script pause test window";
    cls.proc = PlainWndProc;
    ASSERT_TRUE(plat::DefineClass(cls));
    plat::WindowSpec spec;
    spec.className = cls.name;
    spec.outer = plat::Rect{0, 0, 800, 600};
    // The fixture opens no window, so this test supplies the deal window itself and clears the
    // handle again at the end.
    g_hDealWnd = plat::OpenWindow(spec);
    // Both settings outlive the test and are put back below. From here on only EXPECT checks are
    // used, which do not leave the function, so a failure cannot skip that.
    int pictures = g_CardPictures, animate = g_AnimateCards;
    // Here -1 selects diagrams and 1 selects card pictures; the same lead is tried with both.
    g_CardPictures = -1;
    g_AnimateCards = 1;
    const std::string contract = std::string(FULL_DEAL) + "mb|1SPPP|";
    plat::test::ClearPauses();
    Load(contract + "pc|ST|pc|!S5|");
    EXPECT_EQ(Count500(plat::test::Pauses()), 1);   // the silent card waits for nothing
    g_CardPictures = 1;
    plat::test::ClearPauses();
    Load(contract + "pc|ST|");
    EXPECT_EQ(Count500(plat::test::Pauses()), 0);   // card pictures: no wait
    g_CardPictures = pictures;
    g_AnimateCards = animate;
    plat::Destroy(g_hDealWnd);
    // Later tests share this global, so it must not keep the handle of a destroyed window.
    g_hDealWnd = plat::Window{};
}
