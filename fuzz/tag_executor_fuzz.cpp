// Runs arbitrary text as a LIN script: the load, every step forward, a step back from the
// end, a restart and a play-on, headless and without performing outside effects; every
// question it asks is answered wrong, right and told. Nothing may crash, hang or write past
// a buffer.
#include "lessons/answer_checks.h"
#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/page_runner.h"
#include "lessons/questions.h"
#include "lessons/tag_executor.h"
#include "model/model_state.h"
#include "window/window_state.h"
#include "shell/startup.h"

#include "fuzz/fontconfig_leak.h"

#include "platform/system.h"
#include "platform/window.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // A script may open a book's contents, which makes the deal window.
    plat::StartHeadless(*argc, *argv);
    // The tables the program fills at start-up, the match's scorer among them.
    ResetProgramState();
    return 0;
}

// Every answer the quiz panel can give to the open question, then "Tell me".
static void AnswerQuestion()
{
    for (int item = 0; item < QuizItemCount() && QuizTakesAnswers(); item++) {
        g_QuizInput.chosen = item;
        switch (g_QuestionType[0]) {
        case QT_CARD: CheckCardAnswer(); break;
        case QT_HAND: SetQuizHandIndex(item); CheckHandAnswer(); break;
        case QT_POINTS: CheckPointsAnswer(QuizPointsItem(item)); break;
        default: QuestionBoxCommand({}, QUIZ_CMD_ITEM + item); break;
        }
    }
    if (g_QuestionType[0] == QT_CALL && QuizTakesAnswers()) {
        g_UserCallLevel = 7;
        g_UserCallStrain = 0;
        CheckCallAnswer();
    }
    QuestionBoxCommand({}, QUIZ_CMD_TELL_ME);
    RunPendingContinuation();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr int STEP_LIMIT = 2000;
    g_PerformEffects = 0;
    g_DocPath[0] = 0;
    ClearEffectLog();
    int length = size > static_cast<std::size_t>(TEXT_BUF_SIZE - 1) ? TEXT_BUF_SIZE - 1 : static_cast<int>(size);
    LoadMovieText(reinterpret_cast<const char*>(data), length);
    // The steps run silently: a deal window made by the script would otherwise animate
    // cards and pause in real time.
    g_ReplayMode = REPLAY_SILENT;
    for (int i = 0; i < STEP_LIMIT && g_ResumeOffset != 0; i++) {
        if (g_QuizActive == 1)
            AnswerQuestion();
        StepForward();
    }
    StepBack();
    RestartDeal();
    PlayOn();
    g_ReplayMode = REPLAY_NORMAL;
    if (g_BookOpen)
        CloseBook(0);
    if (plat::IsAlive(g_hDealWnd))
        plat::Destroy(g_hDealWnd);
    return 0;
}
