// A fresh folder for one test's files under $VT_TEST_TMP (or the system's temporary folder).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace KryCaptureTest {

inline std::filesystem::path freshTestFolder(std::string const& name) {
    char const* root = std::getenv("VT_TEST_TMP");
    std::filesystem::path folder =
        std::filesystem::path(root != nullptr ? root : std::filesystem::temp_directory_path().string()) /
        "recorder" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace KryCaptureTest
