// Runs arbitrary text as a LIN script: the load, every step forward, a step back from the
// end and a play-on, headless and without performing outside effects. Nothing may crash,
// hang or write past a buffer.
#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/page_runner.h"
#include "lessons/tag_executor.h"
#include "model/model_state.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr int STEP_LIMIT = 2000;
    g_PerformEffects = 0;
    ClearEffectLog();
    int length = size > static_cast<std::size_t>(TEXT_BUF_SIZE - 1) ? TEXT_BUF_SIZE - 1 : static_cast<int>(size);
    LoadMovieText(reinterpret_cast<const char*>(data), length);
    for (int i = 0; i < STEP_LIMIT && g_ResumeOffset != 0; i++)
        StepForward();
    StepBack();
    RestartDeal();
    PlayOn();
    return 0;
}
