// Folders for tests' files under $VT_TEST_TMP (or the system's temporary folder): a fresh one for one
// test, or one of the whole test program's own that goes when the program exits.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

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

namespace detail {

// The program's own folders, removed at its exit (after what used them: each was made before it).
struct ProgramFolders {
    std::vector<std::filesystem::path> made;
    ~ProgramFolders() {
        for (std::filesystem::path const& folder : made) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
};

inline ProgramFolders& programFolders() {
    static ProgramFolders folders;
    return folders;
}

} // namespace detail

// A new folder named after `prefix` for the settings, runtime files or documents of the whole test
// program, removed when the program exits; the temporary folder itself if none can be made.
inline std::filesystem::path programFolder(std::string const& prefix) {
    char const* root = std::getenv("VT_TEST_TMP");
    std::filesystem::path const base =
        root != nullptr ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
    std::error_code ignored;
    std::filesystem::create_directories(base, ignored);
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return base;
    detail::programFolders().made.emplace_back(pattern);
    return pattern;
}

} // namespace KryCaptureTest
