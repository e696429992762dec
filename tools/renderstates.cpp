// renderstates: draws a set of table states with the table painter, headless, and saves each
// as a PNG for a person to look at, with the hit rectangles of its cards and plates as JSON.
//
//   renderstates [--language N] [--probe] OUTDIR
//
// The states: "auction" (the bidding in the centred box, with a note and a speech balloon),
// "opening-lead" (the lead on the table, the dummy in columns), "mid-play" (six tricks on,
// the trick complete and its message box), "diagrams" (the same deal as hand diagrams),
// "before-lead" (a problem before the opening lead, the top seat speaking), "narration" (a
// complete trick told with "Annotate cards" on) and "end-of-play" (a problem's play ended
// by the user: the verdict box), and two states of a team match's board: "match-play" (six
// tricks played, the players on the plates and the match band with the score so far and
// the closed room's auction) and "match-end" (the claim: the board message). --probe draws
// with the probe deck of the build (each card one colour) instead of the built-in decks.
// Exit 0 when all were written, 1 with one line on standard error otherwise.

#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/page_runner.h"
#include "lessons/team_match.h"
#include "model/auction.h"
#include "tests/fixtures/table_deal.h"

#include "model/deal_model.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "shell/language.h"
#include "shell/shell_state.h"
#include "window/table_colours.h"
#include "window/card_animation.h"
#include "window/deal_window.h"
#include "window/fonts.h"
#include "window/table_painter.h"
#include "window/window_state.h"
#include "shell/startup.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void StartBoard(int docMode)
{
    fixtures::StartTableBoard();
    g_DocMode = docMode;
}

void Bid(int calls)
{
    fixtures::BidTableCalls(calls);
}

// Plays the first n cards; a complete trick is closed before the next card.
void Play(int n)
{
    fixtures::PlayTableCards(n);
    if (g_Dummy >= 1)
        g_HandVisibility[g_Dummy] = VIS_FACE_UP;
    g_TurnSeat = g_CurrentPlayer;
}

void StateAuction()
{
    StartBoard(DOC_MOVIE);
    Bid(6);
    std::snprintf(g_CallNotes[2][2], CALL_NOTE_SIZE, "Natural, 10+ points~Denies four @h");
    // West's pass, the latest call, shows its explanation with no pointer on the box.
    std::snprintf(g_CallNotes[3][1], CALL_NOTE_SIZE, "Nothing to add~No @s suit");
    std::snprintf(g_SpeechBubble[SEAT_NORTH], SPEECH_BUBBLE_SIZE, "I have a good fit for hearts.");
}

void StateOpeningLead()
{
    StartBoard(DOC_MOVIE);
    Bid(12);
    Play(1);
}

void StateMidPlay()
{
    StartBoard(DOC_MOVIE);
    Bid(12);
    Play(24);
    // The trick is complete: its message box blinks until the pause ends.
}

// A problem before the opening lead: the dummy is known at the top, and North speaks.
void StateBeforeLead()
{
    StartBoard(DOC_PROBLEM);
    Bid(12);
    g_Dummy = SEAT_NORTH;
    std::snprintf(g_SpeechBubble[SEAT_NORTH], SPEECH_BUBBLE_SIZE, "Partner, I have a fit for you.");
}

// The second trick complete with "Annotate cards" on: a narration box beside every card.
void StateNarration()
{
    StartBoard(DOC_MOVIE);
    Bid(12);
    Play(8);
    g_AnnotateCards = 1;
}

void StateDiagrams()
{
    StateMidPlay();
    g_CardPictures = -1;
    g_HandVisibility[SEAT_EAST] = VIS_FACE_UP;
}

void StateEndOfPlay()
{
    StartBoard(DOC_MOVIE);
    Bid(12);
    Play(28);
    StopTrickBlink();
    g_DocMode = DOC_PROBLEM;
    g_Level = 2;
    g_SeriesLetter = 'B';
    g_DealNumber = 7;
    g_EndState = END_RESULT;
    g_BlinkCount = 1;
    std::snprintf(g_TableMessage, sizeof g_TableMessage, "%s", VerdictCaption(g_Language, VERDICT_INCOMPLETE));
}

// The second board of a match whose first board was a push: Larks win this one by 4 IMPs.
const char MATCH_BOARD[] =
    "vg|Tenace Cup,Final,I,1,2,Larks,0,Owls,3|pn|Ann,Bob,Cid,Dee,Eve,Fay,Gus,Hal|"
    "rs|5CW+1,5CW+1,2SW-1,1SW=|pg||\r\n"
    "qx|o2,Open room|md|4SKQ3HT9875DTCKQ52,SJ654HAJ43DK2CJ96,S97HQ6DAQ98643C87,SAT82HK2DJ75CAT43|sv|n|pg||\r\n"
    "mb|P|mb|P|mb|1S|mb|P|mb|2S|mb|P|mb|P|mb|P|pg||\r\n"
    "pc|DA|pc|D5|pc|DT|pc|D2|pg||pc|D3|pc|D7|pc|S3|pc|DK|pg||pc|H5|pc|HJ|pc|HQ|pc|HK|pg||\r\n"
    "pc|SA|pc|SQ|pc|S4|pc|S7|pg||pc|CA|pc|C2|pc|C6|pc|C7|pg||pc|S2|pc|SK|pc|S5|pc|S9|pg||\r\n"
    "pc|H7|pc|HA|pc|H6|pc|H2|pg||pc|S6|pc|D4|pc|S8|pc|C5|pg||pc|C3|pc|CQ|pc|C9|pc|C8|pg||\r\n"
    "pc|H8|pc|H3|pc|D6|pc|ST|pg||pc|C4|pc|CK|pc|CJ|pc|D8|pg||pc|H9|pc|H4|pc|D9|pc|CT|pg||\r\n"
    "pc|HT|pc|SJ|pc|DQ|pc|DJ|pg||mc|7|pg||\r\n"
    "qx|c2,Closed room|md|4SKQ3HT9875DTCKQ52,SJ654HAJ43DK2CJ96,S97HQ6DAQ98643C87,SAT82HK2DJ75CAT43|sv|n|pg||\r\n"
    "mb|P|mb|P|mb|1S|mb|P|mb|P|mb|P|pg||\r\n";

// Runs the match board to step n, as the user's presses of the step button would.
void RunMatchTo(int n)
{
    LoadMovieText(MATCH_BOARD, static_cast<int>(std::strlen(MATCH_BOARD)));
    for (int i = 1; i < n && g_ResumeOffset != 0; i++) {
        StopTrickBlink();
        StepForward();
    }
}

void StateMatchPlay()
{
    RunMatchTo(9);
    StopTrickBlink();
    // As "Other room" does after opening a board: the closed room's auction beside it.
    ReadOtherRoomAuction(ROOM_CLOSED, 2);
}

void StateMatchEnd()
{
    RunMatchTo(17);
}

void ResetView()
{
    g_CardPictures = 1;
    g_BigDeal = -1;
    g_TextPanelOn = 0;
    g_FullTextPage = 0;
    g_ShowPlayedCards = -1;
    g_AnnotateCards = -1;
    g_EndState = END_NONE;
    g_BlinkCount = 0;
    g_BlinkPhase = 1;
    g_NoAuction = 0;
    g_TableMessage[0] = 0;
    g_TrickEndText[0] = 0;
    g_BoardMessage[0] = 0;
    g_DocMode = DOC_MOVIE;
    for (int seat = 1; seat <= 4; ++seat)
        g_SpeechBubble[seat][0] = 0;
}

bool WriteRects(const std::string& path)
{
    std::ofstream f(path);
    if (!f)
        return false;
    f << "{\"cards\": [";
    bool first = true;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) {
            const plat::Rect& r = g_CardRects[suit][rank];
            if (plat::IsEmpty(r))
                continue;
            f << (first ? "" : ", ") << "{\"suit\": " << suit << ", \"rank\": " << rank << ", \"rect\": [" << r.left
              << ", " << r.top << ", " << r.right << ", " << r.bottom << "]}";
            first = false;
        }
    f << "], \"plates\": [";
    for (int p = 1; p <= 4; ++p) {
        const plat::Rect& r = g_PlateRects[p];
        f << (p > 1 ? ", " : "") << "[" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "]";
    }
    f << "]}\n";
    return bool(f);
}

}  // namespace

int main(int argc, char** argv)
{
    int language = LANG_ENGLISH;
    bool probe = false;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        if (std::strcmp(argv[i], "--probe") == 0) {
            probe = true;
        } else if (std::strcmp(argv[i], "--language") == 0 && i + 1 < argc) {
            language = std::atoi(argv[++i]);
            if (language < 1 || language > LANGUAGE_COUNT) {
                std::fprintf(stderr, "renderstates: language must be 1 to %d\n", LANGUAGE_COUNT);
                return 1;
            }
        } else {
            std::fprintf(stderr, "renderstates: unknown option %s\n", argv[i]);
            return 1;
        }
    }
    if (argc - i != 1) {
        std::fprintf(stderr, "usage: renderstates [--language N] [--probe] OUTDIR\n");
        return 1;
    }
    std::error_code pathError;
    std::string outDir = std::filesystem::absolute(argv[i], pathError).string();
    plat::StartHeadless(argc, argv);
    ResetProgramState();
    if (probe) {
        // The probe deck is read as the deck files of a working folder of its own.
        std::error_code error;
        std::filesystem::path folder = std::filesystem::temp_directory_path(error) / "renderstates-probe";
        std::filesystem::create_directories(folder / "decks", error);
        const char* bin = std::getenv("TENACE_BINARY_DIR");
        std::string from = std::string(bin ? bin : ".") + "/gen/probe/decks/";
        for (const char* name : {"DECK2EN.bmp", "WDECKEN.bmp"})
            std::filesystem::copy_file(from + name, folder / "decks" / name,
                                       std::filesystem::copy_options::overwrite_existing, error);
        std::filesystem::current_path(folder, error);
        if (error) {
            std::fprintf(stderr, "renderstates: no probe deck in %s\n", from.c_str());
            return 1;
        }
    }
    g_Language = language;
    ApplyLanguageStrings();
    SetDefaultTableColours();
    CreateMainFonts();
    CreateDealFonts();
    // The deal window (hidden) makes the drawing objects, the decks and the pictures, and
    // lets the play pause at the end of each trick as it does on the screen.
    CreateDealWnd();

    const struct { const char* name; void (*build)(); } states[] = {
        {"auction", StateAuction},
        {"opening-lead", StateOpeningLead},
        {"mid-play", StateMidPlay},
        {"diagrams", StateDiagrams},
        {"before-lead", StateBeforeLead},
        {"narration", StateNarration},
        {"end-of-play", StateEndOfPlay},
        {"match-play", StateMatchPlay},
        {"match-end", StateMatchEnd},
    };
    int result = 0;
    for (const auto& s : states) {
        ResetView();
        s.build();
        if (std::strcmp(s.name, "opening-lead") == 0)
            g_DangerSeat = SEAT_EAST;
        else
            g_DangerSeat = 0;
        if (RenderTablePicture(g_hDealWnd) != 1) {
            std::fprintf(stderr, "renderstates: cannot draw %s\n", s.name);
            return 1;
        }
        std::string png = outDir + "/" + s.name + ".png";
        std::string json = outDir + "/" + s.name + ".json";
        if (!plat::SaveBitmapPng(TablePicture(), png) || !WriteRects(json)) {
            std::fprintf(stderr, "renderstates: cannot write %s\n", png.c_str());
            result = 1;
            continue;
        }
        std::printf("%s\n", png.c_str());
    }
    plat::Destroy(g_hDealWnd);
    plat::StopLayer();
    return result;
}
