// Every file under tests/fuzz/inputs/<target>/ goes through that fuzz target
// (the function `make fuzz` drives): none may crash, hang or leak.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

TEST(FuzzInputs, EveryKeptInputIsReadSafely) {
    const fs::path root = fs::path(TW_SOURCE_DIR) / "tests" / "fuzz" / "inputs";
    ASSERT_TRUE(fs::is_directory(root)) << root;
    size_t replayed = 0;
    for (const auto& target : tw::fuzz::allTargets()) {
        fs::path dir = root / target.name;
        if (!fs::is_directory(dir)) continue;
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SCOPED_TRACE(f.string());
            EXPECT_EQ(target.run(bytes.data(), bytes.size()), 0);
            ++replayed;
        }
    }
    // Folders named after no target would be silently skipped.
    for (const auto& e : fs::directory_iterator(root)) {
        bool known = false;
        for (const auto& target : tw::fuzz::allTargets()) known = known || e.path().filename() == target.name;
        EXPECT_TRUE(known) << "no fuzz target named " << e.path().filename();
    }
    EXPECT_GT(replayed, 0u);
}

}  // namespace
