// The crash listener's shared services: the signature and the crash-log lookup.
#include "crashreport/CrashListener.h"

#include "support/Scratch.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using VtCrashReport::CrashListener;

namespace {

TEST(CrashSignature, DigestsAsManyUtf8BytesAsTheTextHasUtf16Units) {
    struct Case {
        std::string text;
        std::string hashedBytes;
    } const cases[] = {
        {"abc", "abc"},
        {"", ""},
        {"It froze & died", "It froze & died"},
        // One UTF-16 unit, two UTF-8 bytes: only the first byte is hashed.
        {"\xC3\xA9", "\xC3"},
        // "a", then a character beyond the basic plane (two units, four bytes): three bytes hashed.
        {"a\xF0\x9F\x98\x80", "a\xF0\x9F"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(CrashListener::stringBySHA256HashingString(c.text), CrashListener::sha256Hex(c.hashedBytes))
            << c.text;
}

TEST(CrashSignature, KnownDigests) {
    EXPECT_EQ(CrashListener::stringBySHA256HashingString("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(CrashListener::sha256Hex(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_NE(CrashListener::stringBySHA256HashingString("\xC3\xA9"), CrashListener::sha256Hex("\xC3\xA9"));
}

class CrashLogLookup : public ::testing::Test {
protected:
    // Writes a log at the relative path, modified `age` before the crash.
    void writeLog(std::string const& relative, std::chrono::seconds age) {
        fs::path const path = m_scratch.path() / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "log " << relative;
        fs::last_write_time(path, std::chrono::file_clock::from_sys(m_crash - age));
    }

    std::optional<std::string> find(std::string const& key) const {
        return CrashListener::findCrashFile(m_scratch.path().string(), key, m_crash);
    }

    std::string pathOf(std::string const& relative) const { return (m_scratch.path() / relative).string(); }

    VtCrashReportTest::Scratch m_scratch;
    CrashListener::Clock::time_point m_crash =
        std::chrono::time_point_cast<std::chrono::seconds>(CrashListener::Clock::now()) -
        std::chrono::hours(1);
};

TEST_F(CrashLogLookup, ALogWrittenLessThanTenSecondsBeforeTheCrashOrAfterItIsFound) {
    struct Case {
        std::chrono::seconds age;
        bool found;
    } const cases[] = {
        {std::chrono::seconds(9), true},   {std::chrono::seconds(11), false}, {std::chrono::seconds(1), true},
        {std::chrono::seconds(-30), true}, {std::chrono::seconds(10), false},
    };
    for (Case const& c : cases) {
        writeLog("Veltrano-1.crash", c.age);
        EXPECT_EQ(find("Veltrano").has_value(), c.found) << c.age.count() << " s before";
    }
}

TEST_F(CrashLogLookup, TheKeyAndTheCrashEndingMustMatchAnywhereBelowTheFolder) {
    writeLog("VtRecorder-5.log", std::chrono::seconds(1));
    writeLog("Other-5.crash", std::chrono::seconds(1));
    EXPECT_FALSE(find("VtRecorder"));
    writeLog("VtRecorder/deep/crash-7.crash", std::chrono::seconds(2));
    EXPECT_EQ(find("VtRecorder"), pathOf("VtRecorder/deep/crash-7.crash"));
    EXPECT_FALSE(find("Veltrano"));
}

TEST_F(CrashLogLookup, OfSeveralMatchingLogsTheNewestIsFound) {
    writeLog("a/Veltrano-3.crash", std::chrono::seconds(2));
    writeLog("Veltrano-1.crash", std::chrono::seconds(8));
    writeLog("z/Veltrano-2.crash", std::chrono::seconds(5));
    writeLog("Veltrano-9.crash", std::chrono::seconds(60));
    EXPECT_EQ(find("Veltrano"), pathOf("a/Veltrano-3.crash"));
}

TEST_F(CrashLogLookup, AMissingFolderFindsNothing) {
    EXPECT_FALSE(CrashListener::findCrashFile((m_scratch.path() / "none").string(), "Veltrano", m_crash));
}

TEST_F(CrashLogLookup, TheCrashLogFolderIsInTheSupportFolder) {
    ::setenv("XDG_DATA_HOME", m_scratch.path().c_str(), 1);
    EXPECT_EQ(CrashListener::crashLogFolder(), (m_scratch.path() / "Veltrano" / "CrashLogs").string());
    writeLog("Veltrano/CrashLogs/Veltrano-4.crash", std::chrono::seconds(3));
    EXPECT_EQ(CrashListener::pathOfCrashFile("Veltrano", m_crash),
              pathOf("Veltrano/CrashLogs/Veltrano-4.crash"));
    ::unsetenv("XDG_DATA_HOME");
    char const* home = std::getenv("HOME");
    std::string const oldHome = home ? home : "";
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(CrashListener::crashLogFolder(), "/home/someone/.local/share/Veltrano/CrashLogs");
    ::setenv("HOME", oldHome.c_str(), 1);
}

} // namespace
