// Gives a test its own resources folder (through $VELTRANO_RESOURCES) and writes property lists
// into it. The folder lives under the build's test area and is removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace VtTest {

class ResourcesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char const* base = std::getenv("VT_TEST_TMP");
        auto const* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir =
            std::filesystem::path(base && *base ? base : std::filesystem::temp_directory_path().string()) /
            (std::string("resources-") + info->test_suite_name() + "-" + info->name() + "-" +
             std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        ::setenv("VELTRANO_RESOURCES", m_dir.c_str(), 1);
    }

    void TearDown() override {
        ::unsetenv("VELTRANO_RESOURCES");
        std::filesystem::remove_all(m_dir);
    }

    void writeFile(std::string const& name, std::string const& contents) const {
        std::ofstream out(m_dir / name, std::ios::binary);
        out << contents;
    }

    // An XML property list whose root dictionary holds the given entries (already in XML).
    void writePlist(std::string const& name, std::string const& entries) const {
        writeFile(name, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                        "<plist version=\"1.0\">\n<dict>\n" +
                            entries + "</dict>\n</plist>\n");
    }

    std::filesystem::path const& dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
};

} // namespace VtTest
