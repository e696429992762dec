// The main of every test binary: the layer started headless in test mode (fake clock, recorders,
// scripted answers), a private runtime folder, and a reset of the layer before every test.

#include "platform/testing.h"
#include "platform/qt/internal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class ResetListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { plat::test::Reset(); }
    void OnTestEnd(const testing::TestInfo&) override { plat::test::Reset(); }
};

void FailTest(const char* text) { ADD_FAILURE() << "platform: " << text; }

}  // namespace

int main(int argc, char** argv)
{
    // Qt wants a private runtime folder; a fresh one per run keeps runs apart.
    std::string runtime = (std::filesystem::temp_directory_path() / "tenace-runtime-XXXXXX").string();
    if (mkdtemp(runtime.data()))
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // Tests find the sources and the build through these; a run outside CTest gets the
    // folders this binary was built from.
    setenv("TENACE_SOURCE_DIR", TENACE_DEFAULT_SOURCE_DIR, 0);
    setenv("TENACE_BINARY_DIR", TENACE_DEFAULT_BINARY_DIR, 0);
    bool headless = !std::getenv("QT_QPA_PLATFORM");
    if (!plat::qt::StartApplication(argc, argv, headless))
        return 1;
    plat::qt::SetTestMode(true);
    plat::qt::SetFaultHandler(FailTest);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    int code = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(runtime, ec);
    return code;
}
