// The real KryCrashReporter on a private X server with a window manager, as a user meets it after the
// recorder crashed: the window shows the program's name and icon, the user types a description and
// sends, and the loopback server receives the signed report; or the user declines and nothing is
// sent. A bad hand-off ends the program with status 1 and sends nothing.
#include "crashreport/CrashHandOff.h"
#include "support/LoopbackServer.h"
#include "support/Scratch.h"
#include "support/Sha256.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using VtCrashReportTest::LoopbackServer;
using VtCrashReportTest::sha256;

namespace {

// Written to the reporter's settings and appended to the text whose hash the send test expects as
// callsig.
std::string const kSigning = "89abcdef-0123-4567-89ab-cdef01234567";
QColor const kIconColour(255, 0, 255);

// The reporter as a child process with its own environment; its exit status once it ends.
class Reporter {
public:
    // The child adds these variables to the environment it inherits, replacing any of the same
    // name, while the parent returns at once without knowing whether the program could be started.
    Reporter(std::vector<std::string> const& arguments,
             std::vector<std::pair<std::string, std::string>> const& env) {
        m_pid = ::fork();
        if (m_pid == 0) {
            for (auto const& [name, value] : env)
                ::setenv(name.c_str(), value.c_str(), 1);
            std::vector<char*> argv;
            std::string program = VT_KRYCRASHREPORTER_PATH;
            argv.push_back(program.data());
            std::vector<std::string> copies = arguments;
            for (std::string& argument : copies)
                argv.push_back(argument.data());
            // The null ends the list for execv, which returns only on failure. _exit then ends the
            // child with 127 without running the exit handlers it inherited from the test process.
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~Reporter() {
        // A collected child must not be signalled, since its id may belong to another process by
        // then; and with the -1 of a failed fork, kill would reach every process it may signal.
        if (m_pid > 0 && !m_status) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // The exit status, waiting at most the given time; nothing while it still runs.
    std::optional<int> wait(std::chrono::seconds limit) {
        auto const until = std::chrono::steady_clock::now() + limit;
        while (!m_status && std::chrono::steady_clock::now() < until) {
            int status = 0;
            // A child ended by a signal yields 128 plus the signal number, so SIGKILL (9) gives
            // 137 and cannot pass for exit status 0. A child can be collected only once, hence the
            // kept m_status, which a second call returns at once.
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return m_status;
    }

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

// QApplication keeps references to argc and argv, so they are static and outlive it. The platform
// is picked in its constructor, so the variable is set first. The tests share the one instance a
// process may have, and it is never deleted.
QApplication& application() {
    static int argc = 1;
    static char name[] = "KryCrashReporter_program_tests";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    static QApplication* shared = new QApplication(argc, argv);
    return *shared;
}

// googletest builds a fresh fixture for each test, so each has its own home folder and server. A
// Reporter in a test body is destroyed before these members, so folder and server outlast the
// child.
class KryCrashReporterProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(home() / ".config" / "Veltrano");
        fs::create_directories(m_scratch.path() / "run");
        fs::create_directories(logFolder());
        std::ofstream(home() / ".config" / "Veltrano" / "KryCrashReporter.conf")
            << "[General]\nCrashReportBaseURL=" << m_server.baseUrl() << "\nCrashSigningValue=" << kSigning
            << "\n";
    }

    fs::path home() const { return m_scratch.path() / "home"; }
    fs::path logFolder() const { return home() / ".local" / "share" / "Veltrano" / "CrashLogs"; }
    fs::path handOffPath() const { return m_scratch.path() / "run" / "kryCrashInfo.plist"; }

    std::vector<std::pair<std::string, std::string>> environment(bool onDisplay) const {
        // These paths must agree with home() and logFolder(): the reporter is to find the settings
        // and logs that the test wrote, not those of the user running it.
        std::vector<std::pair<std::string, std::string>> env = {
            {"HOME", home().string()},
            {"XDG_CONFIG_HOME", (home() / ".config").string()},
            {"XDG_DATA_HOME", (home() / ".local" / "share").string()},
            {"XDG_RUNTIME_DIR", (m_scratch.path() / "run").string()},
            {"LSAN_OPTIONS", "suppressions=" VT_LSAN_SUPPRESSIONS ":print_suppressions=0"}};
        if (onDisplay) {
            env.push_back({"DISPLAY", KryCaptureTest::XvfbServer::shared().display()});
            env.push_back({"QT_QPA_PLATFORM", "xcb"});
        } else {
            env.push_back({"QT_QPA_PLATFORM", "offscreen"});
        }
        return env;
    }

    // The recorder's hand-off with a magenta 48 x 48 icon.
    void writeHandOff() const {
        QImage icon(48, 48, QImage::Format_RGB32);
        icon.fill(kIconColour);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        icon.save(&buffer, "PNG");
        VtCrashReport::CrashHandOff const handOff{"Veltrano - Recorder", png.toStdString(), "VtRecorder",
                                                  "vidazeviraz", "2.1.0"};
        std::ofstream(handOffPath(), std::ios::binary) << handOff.toXml();
    }

    // Waits until the reporter's icon is on the screen; its bounds on the screen then.
    static std::optional<QRect> waitForIcon(QImage* screen) {
        // Gives up after 300 rounds with 100 ms pauses, at least 30 seconds. The last grab stays
        // in *screen, where the caller can go on measuring.
        for (int attempt = 0; attempt < 300; ++attempt) {
            *screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            QRect bounds;
            for (int y = 0; y < screen->height(); y += 1)
                for (int x = 0; x < screen->width(); x += 1)
                    if (screen->pixelColor(x, y) == kIconColour)
                        bounds |= QRect(x, y, 1, 1);
            // A lone 48 x 48 copy, the icon's own size, is not enough; the search goes on until
            // the box around the magenta is at least 60 x 60.
            if (bounds.width() >= 60 && bounds.height() >= 60)
                return bounds;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::nullopt;
    }

    // Types the text into the focused window as a user would.
    static void type(KryCaptureTest::XTestClient& keyboard, std::string const& text) {
        for (char c : text) {
            std::string key(1, c);
            bool shifted = std::isupper(static_cast<unsigned char>(c));
            if (c == ' ')
                key = "space";
            // isupper does not cover '&', so Shift is forced here. Other shifted punctuation has
            // no case, so texts should keep to letters, digits, spaces and '&'.
            if (c == '&') {
                key = "ampersand";
                shifted = true;
            }
            if (shifted)
                keyboard.keyDown("Shift_L");
            keyboard.keyDown(key);
            keyboard.keyUp(key);
            if (shifted)
                keyboard.keyUp("Shift_L");
        }
    }

    // Holds Alt around the key, which triggers a button by its shortcut: in these tests Alt+S
    // sends and Alt+D declines.
    static void chord(KryCaptureTest::XTestClient& keyboard, std::string const& key) {
        keyboard.keyDown("Alt_L");
        keyboard.keyDown(key);
        keyboard.keyUp(key);
        keyboard.keyUp("Alt_L");
    }

    VtCrashReportTest::Scratch m_scratch;
    LoopbackServer m_server;
};

TEST_F(KryCrashReporterProgramTest, TheWindowShowsTheRecorderAndSendsTheTypedDescriptionWithItsLog) {
    VT_REQUIRE_XVFB();
    if (!KryCaptureTest::XvfbServer::shared().ensureWindowManager())
        GTEST_SKIP() << KryCaptureTest::XvfbServer::shared().why();
    application();
    std::string const log = "Process: Veltrano - Recorder\nSignal: SIGSEGV (11)\nframe a+b & 50%\n";
    fs::path const logPath = logFolder() / "VtRecorder-4242-1.crash";
    std::ofstream(logPath, std::ios::binary) << log;
    fs::last_write_time(logPath, fs::file_time_type::clock::now() - std::chrono::seconds(1));
    writeHandOff();
    Reporter reporter({handOffPath().string()}, environment(true));

    QImage screen;
    std::optional<QRect> const icon = waitForIcon(&screen);
    ASSERT_TRUE(icon) << "the reporter's icon did not show";
    EXPECT_FALSE(fs::exists(handOffPath())) << "the hand-off is deleted once read";
    // The name is drawn in bold right of the icon, as wide as the text is.
    QFont bold = QApplication::font();
    bold.setBold(true);
    int const nameWidth = QFontMetrics(bold).horizontalAdvance("Veltrano - Recorder");
    // The first line of text right of the icon, up to the first light row below it.
    int left = -1, right = -1;
    // QRect::right() is the icon's last column, so + 2 leaves one column free. The 80 pixels past
    // the expected width let a longer text show up as too wide instead of being cut to fit.
    int const from = icon->right() + 2, to = std::min(screen.width(), from + nameWidth + 80);
    bool inText = false;
    for (int y = icon->top(); y < icon->bottom(); ++y) {
        bool dark = false;
        for (int x = from; x < to; ++x)
            if (screen.pixelColor(x, y).lightness() < 90) {
                dark = true;
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
            }
        // The first light row after dark ones ends the name, so text further down cannot widen the
        // measured span.
        if (inText && !dark)
            break;
        inText = inText || dark;
    }
    if (char const* keep = std::getenv("VT_KEEP_SCREEN"))
        screen.save(keep);
    ASSERT_GE(left, 0) << "no name beside the icon";
    // Drawn ink and advance width differ slightly at the edges, hence the tolerance: dark columns
    // 100 to 249 count as 150 and pass for a nameWidth of 144 to 156.
    EXPECT_NEAR(right - left + 1, nameWidth, 6);

    KryCaptureTest::XTestClient keyboard;
    ASSERT_TRUE(keyboard.connected());
    std::string const description = "It froze & died";
    type(keyboard, description);
    chord(keyboard, "s");
    EXPECT_EQ(reporter.wait(std::chrono::seconds(60)), 0);

    std::vector<LoopbackServer::Request> const requests = m_server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/redirect.asp?target=crashreport&product=veltrano&os=mac");
    EXPECT_EQ(requests[1].method, "POST");
    // The hash covers the raw description, log and signing value in that order, while the body
    // carries escaped text: '&' becomes %26, '+' %2B and '%' %25, but spaces and line breaks stay
    // as they are.
    EXPECT_EQ(requests[1].body,
              "&product=Veltrano - Recorder&callsig=" + sha256(description + log + kSigning) +
                  "&description=It froze %26 died"
                  "&data=Process: Veltrano - Recorder\nSignal: SIGSEGV (11)\nframe a%2Bb %26 50%25\n");
    EXPECT_FALSE(fs::exists(handOffPath()));
}

// Declining is a normal end with status 0, unlike a bad hand-off, and the hand-off file is gone
// all the same.
TEST_F(KryCrashReporterProgramTest, DontSendQuitsAndPostsNothing) {
    VT_REQUIRE_XVFB();
    if (!KryCaptureTest::XvfbServer::shared().ensureWindowManager())
        GTEST_SKIP() << KryCaptureTest::XvfbServer::shared().why();
    application();
    writeHandOff();
    Reporter reporter({handOffPath().string()}, environment(true));
    QImage screen;
    ASSERT_TRUE(waitForIcon(&screen));
    KryCaptureTest::XTestClient keyboard;
    chord(keyboard, "d");
    EXPECT_EQ(reporter.wait(std::chrono::seconds(30)), 0);
    // Leaves time for a request sent just before the exit to be recorded; checking at once could
    // miss it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(m_server.requests().empty());
    EXPECT_FALSE(fs::exists(handOffPath()));
}

TEST_F(KryCrashReporterProgramTest, ABadHandOffEndsWithStatusOneAndSendsNothing) {
    fs::path const incomplete = m_scratch.path() / "incomplete.plist";
    {
        VtCrashReport::CrashHandOff handOff{"Veltrano", "icon", "Veltrano", "vidazeviraz", "2.1.0"};
        std::string xml = handOff.toXml();
        size_t const key = xml.find("<key>appVersion</key>");
        // Removes the key together with its value, so the rest stays well formed. With the key at
        // 400 and the closing string tag at 440, 440 + 9 - 400 = 49 characters go, 9 being the
        // length of that tag.
        xml.erase(key, xml.find("</string>", key) + 9 - key);
        std::ofstream(incomplete) << xml;
    }
    std::ofstream(m_scratch.path() / "garbage.plist") << "this is no property list";
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    } const cases[] = {
        {{}, "KryCrash reporter did not receive data from the crashing app"},
        {{(m_scratch.path() / "missing.plist").string()},
         "KryCrash reporter did not receive data from the crashing app"},
        {{(m_scratch.path() / "garbage.plist").string()},
         "KryCrash reporter did not receive data from the crashing app"},
        {{incomplete.string()}, "Need the version"},
    };
    for (Case const& c : cases) {
        std::vector<std::string> argv = {VT_KRYCRASHREPORTER_PATH};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // exec replaces the shell with the reporter, so the status is the reporter's own. The
        // single quotes keep a path with spaces together, but an argument must not contain one
        // itself.
        std::string command = "exec";
        for (std::string const& argument : argv)
            command += " '" + argument + "'";
        std::string output;
        int const status =
            KryCaptureTest::runProgram({"sh", "-c", command + " 2>&1"}, environment(false), &output);
        EXPECT_EQ(status, 1) << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
    // The settings name this server in every case, so an attempt to send would show up here.
    EXPECT_TRUE(m_server.requests().empty());
}

} // namespace
