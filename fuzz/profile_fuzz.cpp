// Feeds arbitrary bytes to the profile reader as "profiles\nprofile.HVQ", from the start
// values each time: every setting it takes stays in its range, and the profile written back
// from what was read reads again without fault.

#include "fuzz/fuzz_folder.h"

#include "shell/shell_state.h"
#include "shell/user_files.h"
#include "model/model_state.h"

#include "fuzz/fontconfig_leak.h"

#include "platform/system.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

int InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The colour block remakes the table's brushes.
    plat::StartHeadless(*argc, *argv);
    fuzz::EnterFolder("profile_fuzz", {"profiles"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int kStartCardPictures = g_CardPictures, kStartFontChoice = g_FontChoice;
    g_CardPictures = kStartCardPictures;
    g_FontChoice = kStartFontChoice;
    std::strcpy(g_UserId, "HVQ");
    for (int round = 0; round < 2; ++round) {
        if (round == 0)
            fuzz::WriteInput("profiles/nprofile.HVQ", data, size);
        else
            SaveUserProfile();
        LoadUserProfile();
        if (!InRange(g_CardPictures, -1, 1) || !(g_FontChoice == -1 || g_FontChoice == 1 || g_FontChoice == 2) ||
            !InRange(g_AnimationDelay, 0, 25) || !InRange(g_AutoplaySingletons, 0, 1) ||
            !InRange(g_PlayerAtBottom, 0, 2) || !InRange(g_AnimateMessages, 0, 1) || g_ShowOption < 0 ||
            g_FlashOption < 0 || g_BigDeal != -1 ||
            std::memchr(g_FontFace, 0, sizeof g_FontFace) == nullptr)
            __builtin_trap();
    }
    return 0;
}
