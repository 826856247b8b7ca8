// The hand-off property list: what the crashing program writes and the reporter reads back, and the
// messages of a hand-off that lacks a value.
#include "crashreport/CrashHandOff.h"

#include "crashreport/DefaultCrashResponder.h"
#include "support/Scratch.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;
using VtCrashReport::CrashHandOff;

namespace {

// The length is given because the literal holds zero bytes: built from the pointer alone, the
// string would end at the first zero and keep 8 of the 16 bytes.
std::string const kPngBytes = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

CrashHandOff recorderHandOff() {
    return {"Veltrano - Recorder", kPngBytes, "VtRecorder", "vidazeviraz", "2.1.0"};
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// text is on file before a test reads it back.
void writeText(fs::path const& path, std::string const& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(CrashHandOff, ReadsBackWhatWasWritten) {
    VtCrashReportTest::Scratch scratch;
    fs::path const path = scratch.path() / "kryCrashInfo.plist";
    writeText(path, recorderHandOff().toXml());
    std::string failure;
    std::optional<CrashHandOff> const read = CrashHandOff::read(path, &failure);
    ASSERT_TRUE(read) << failure;
    EXPECT_EQ(read->appName, "Veltrano - Recorder");
    // The icon holds zero bytes and a byte that is not valid UTF-8, so this fails if the icon
    // travels as plain text or is cut at a zero.
    EXPECT_EQ(read->appIcon, kPngBytes);
    EXPECT_EQ(read->appLookupKey, "VtRecorder");
    EXPECT_EQ(read->appIDForRedirects, "vidazeviraz");
    EXPECT_EQ(read->appVersion, "2.1.0");
}

// An icon that is present but empty differs from a missing one, which AMissingValueIsNamed expects
// to be refused. The list is written by hand here, so the first read does not depend on what
// toXml() makes of an empty icon.
TEST(CrashHandOff, AnEmptyIconReadsAndWhatIsWrittenBackReadsToo) {
    VtCrashReportTest::Scratch scratch;
    fs::path const path = scratch.path() / "kryCrashInfo.plist";
    writeText(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<plist version=\"1.0\"><dict>"
                    "<key>appName</key><string>Veltrano</string>"
                    "<key>appIcon</key><data></data>"
                    "<key>appLookupKey</key><string>Veltrano</string>"
                    "<key>appIDForRedirects</key><string>vidazeviraz</string>"
                    "<key>appVersion</key><string>2.1.0</string>"
                    "</dict></plist>\n");
    std::string failure;
    std::optional<CrashHandOff> const read = CrashHandOff::read(path, &failure);
    ASSERT_TRUE(read) << failure;
    // Comparing with an empty string also proves presence: an optional without a value is not
    // equal to it.
    EXPECT_EQ(read->appIcon, std::string());
    // The second round puts toXml() to the test: if it left out the key of an empty icon, the read
    // after it would fail.
    writeText(path, read->toXml());
    std::optional<CrashHandOff> const again = CrashHandOff::read(path, &failure);
    ASSERT_TRUE(again) << failure;
    EXPECT_EQ(again->appIcon, std::string());
    EXPECT_EQ(again->appName, "Veltrano");
}

// Takes one value at a time out of a complete hand-off and expects the message for just that
// value. The texts are compared whole, so a changed wording in the reader has to be changed here
// too.
TEST(CrashHandOff, AMissingValueIsNamed) {
    VtCrashReportTest::Scratch scratch;
    fs::path const path = scratch.path() / "kryCrashInfo.plist";
    std::string const full = recorderHandOff().toXml();
    struct Case {
        char const* key;
        char const* message;
    } const cases[] = {
        {"appName", "Application name needs to be included when running the KryCrashReporter"},
        {"appIcon", "Application icon name needs to be included when running the KryCrashReporter"},
        {"appLookupKey",
         "Application lookup key is mandatory for the KryCrashReporter to function correctly"},
        {"appIDForRedirects",
         "Need the application ID so we know what to pass along for redirects to the Kry web site"},
        {"appVersion", "Need the version"},
    };
    // Each round starts again from the full text, so exactly one value is missing and the order of
    // the cases does not matter.
    for (Case const& c : cases) {
        // The key and its value go, up to the value's closing tag.
        std::string text = full;
        std::string const keyElement = std::string("<key>") + c.key + "</key>";
        size_t const key = text.find(keyElement);
        ASSERT_NE(key, std::string::npos) << c.key;
        // The search starts behind the key element, so the first "</" is that of the value's
        // closing tag, whether the value is a string or the icon's data. In
        // "<key>appName</key><string>V</string>" the key element takes 18 characters, "</" is
        // found at 27 and the closing ">" at 35.
        size_t const valueEnd = text.find('>', text.find("</", key + keyElement.size()));
        // The end is inclusive, hence the 1: with the key at 0 and the end at 35, 36 characters
        // go.
        text.erase(key, valueEnd + 1 - key);
        writeText(path, text);
        std::string failure;
        EXPECT_FALSE(CrashHandOff::read(path, &failure)) << c.key;
        EXPECT_EQ(failure, c.message) << c.key;
    }
}

// Input that yields no dictionary gets one common message instead of that of a missing value: an
// empty file, plain text, a well-formed list whose root is an array, and a file that does not
// exist.
TEST(CrashHandOff, NoPropertyListIsNoData) {
    VtCrashReportTest::Scratch scratch;
    std::string const none = "KryCrash reporter did not receive data from the crashing app";
    for (std::string const& text : {std::string(), std::string("not a property list"),
                                    std::string("<?xml version=\"1.0\"?><plist><array/></plist>")}) {
        writeText(scratch.path() / "bad.plist", text);
        std::string failure;
        EXPECT_FALSE(CrashHandOff::read(scratch.path() / "bad.plist", &failure)) << text;
        EXPECT_EQ(failure, none) << text;
    }
    std::string failure;
    EXPECT_FALSE(CrashHandOff::read(scratch.path() / "missing.plist", &failure));
    EXPECT_EQ(failure, none);
    // A pipe in the hand-off's place is not read, so the reporter does not wait on it.
    ASSERT_EQ(::mkfifo((scratch.path() / "pipe.plist").c_str(), 0600), 0);
    // Nobody writes to this pipe, so a reader that opened it in the ordinary blocking way would
    // hang the test here instead of failing it.
    EXPECT_FALSE(CrashHandOff::read(scratch.path() / "pipe.plist", &failure));
    EXPECT_EQ(failure, none);
}

// Points the runtime and data folders into a scratch folder, so that a responder under test leaves
// the user's own hand-off and crash logs alone.
class ResponderTest : public ::testing::Test {
protected:
    // Has to come before a responder is built, because its constructor already settles the
    // hand-off path and the crash-log folder. Only "run" is made here; the folders below it and
    // "data" are left to the code under test.
    void SetUp() override {
        fs::create_directories(m_scratch.path() / "run");
        ::setenv("XDG_RUNTIME_DIR", (m_scratch.path() / "run").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_scratch.path() / "data").c_str(), 1);
    }
    // The environment belongs to the whole test process, so later tests must not inherit paths
    // into this test's scratch folder.
    void TearDown() override {
        ::unsetenv("XDG_RUNTIME_DIR");
        ::unsetenv("XDG_DATA_HOME");
    }

    VtCrashReportTest::Scratch m_scratch;
};

TEST_F(ResponderTest, WithoutTheIconTheHandOffStillHoldsTheOtherValues) {
    VtCrashReport::DefaultCrashResponder responder("Veltrano", (m_scratch.path() / "no-icon.png").string(),
                                                   "Veltrano", "vidazeviraz", "2.1.0");
    std::string const& bytes = responder.handOffBytes();
    for (char const* key : {"appName", "appLookupKey", "appIDForRedirects", "appVersion"})
        EXPECT_NE(bytes.find(std::string("<key>") + key + "</key>"), std::string::npos) << key;
    // Looks for the bare name, not the key element, so the icon's key must be absent altogether
    // and not merely without a value.
    EXPECT_EQ(bytes.find("appIcon"), std::string::npos);
}

// An empty file can be read, so the responder holds an empty icon and not none. The hand-off
// therefore keeps its icon key and passes the reader, which insists on one.
TEST_F(ResponderTest, AnEmptyIconFileGivesAHandOffThatReads) {
    writeText(m_scratch.path() / "empty.png", "");
    VtCrashReport::DefaultCrashResponder responder("Veltrano", (m_scratch.path() / "empty.png").string(),
                                                   "Veltrano", "vidazeviraz", "2.1.0");
    // Written by the test itself, which checks the prepared bytes without going through
    // launchCrashReporter().
    writeText(m_scratch.path() / "handed.plist", responder.handOffBytes());
    std::string failure;
    std::optional<CrashHandOff> const read = CrashHandOff::read(m_scratch.path() / "handed.plist", &failure);
    ASSERT_TRUE(read) << failure;
    EXPECT_EQ(read->appIcon, std::string());
}

TEST_F(ResponderTest, TheHandOffGoesIntoThePrivateFolderWithTheIconsBytes) {
    writeText(m_scratch.path() / "icon.png", kPngBytes);
    VtCrashReport::DefaultCrashResponder responder("Veltrano", (m_scratch.path() / "icon.png").string(),
                                                   "Veltrano", "vidazeviraz", "2.1.0");
    // The constructor has settled the path and made both folders by now, although nothing has
    // crashed; the handler itself makes no folder.
    EXPECT_EQ(responder.handOffPath(),
              (m_scratch.path() / "run" / "veltrano" / "kryCrashInfo.plist").string());
    struct stat folder {};
    ASSERT_EQ(::stat((m_scratch.path() / "run" / "veltrano").c_str(), &folder), 0);
    // The mask drops the file-type bits and keeps the permissions: only the owner may enter the
    // folder that holds the hand-off.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::is_directory(m_scratch.path() / "data" / "Veltrano" / "CrashLogs"));

    // No reporter to start here: only the file is written.
    responder.setCrashReporterPath("");
    // Called as an ordinary function, outside a signal handler. With the empty reporter path it
    // returns after the rename and before the fork, so the test process gets no child.
    responder.launchCrashReporter();
    std::string failure;
    std::optional<CrashHandOff> const read = CrashHandOff::read(responder.handOffPath(), &failure);
    ASSERT_TRUE(read) << failure;
    EXPECT_EQ(read->appIcon, kPngBytes);
    EXPECT_EQ(read->appName, "Veltrano");
    // The rename takes the partial file away; one left behind would mean that the last step did
    // not happen.
    EXPECT_FALSE(fs::exists(responder.handOffPath() + ".partial"));
}

// Covers the three sources of the reporter's path: a folder set on the responder, the environment
// variable, and the running program's own folder. The empty icon path only makes the responder go
// without an icon.
TEST_F(ResponderTest, TheReporterIsKryCrashReporterInTheChosenFolderOrTheEnvironmentsProgram) {
    VtCrashReport::DefaultCrashResponder responder("Veltrano", "", "Veltrano", "vidazeviraz", "2.1.0");
    responder.setCrashReporterEnclosingFolder("/opt/veltrano/bin");
    EXPECT_EQ(responder.crashReporterPath(), "/opt/veltrano/bin/KryCrashReporter");
    ::setenv("VT_CRASH_REPORTER", "/somewhere/StandIn", 1);
    // The static function reads the variable at the call, so it sees the value set just above,
    // long after the responder was built.
    EXPECT_EQ(VtCrashReport::DefaultCrashResponder::defaultCrashReporterPath(), "/somewhere/StandIn");
    ::unsetenv("VT_CRASH_REPORTER");
    // Only the file name is compared, since the folder is wherever the test program itself was
    // started from.
    EXPECT_EQ(fs::path(VtCrashReport::DefaultCrashResponder::defaultCrashReporterPath()).filename(),
              "KryCrashReporter");
}

} // namespace
