// A fresh folder of a test's own under the test build's scratch folder, for the files it writes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace KryStreamDataTest {

inline std::filesystem::path testFolder(std::string const& name) {
    char const* root = std::getenv("VT_TEST_TMP");
    std::filesystem::path const folder =
        std::filesystem::path(root != nullptr ? root : ::testing::TempDir()) / "krystreamdata" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace KryStreamDataTest
