// VtRecorder on a headless GNOME Wayland session, where an X client sees only black: the screen
// comes through the desktop portal and PipeWire, the pointer from beside its pictures. A full-screen
// Wayland window turns from red to green when the pointer, moved through mutter's remote desktop,
// clicks it; the movie shows the colours and the cursor file the places the pointer went to.
#include "CaptureTestSupport.h"
#include "ProcessRecorderRun.h"
#include "ProcessTestSupport.h"
#include "SessionShell.h"
#include "krycursordata/CrossPlatformReader.h"
#include "krystreamdata/StreamDataReader.h"
#include "moviewriter/QTRecovery.h"
#include "screencodec/platform/CodecRegistry.h"
#include "screencodec/platform/SubCodecDecoder.h"
#include "support/MovieReadback.h"
#include "support/TestFolder.h"
#include "support/TestProcess.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace VtRecorderTest;
using namespace KryCaptureTest;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

std::string readFirstLine(fs::path const& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Waits up to the time given (ten seconds unless told) for the file to say what is given on its first
// line.
bool waitForStatus(fs::path const& path, std::string const& expected,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    auto const deadline = std::chrono::steady_clock::now() + timeout;
    while (readFirstLine(path) != expected) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

enum class Colour { Red, Green, Other };

// What a decoded picture (A, R, G, B) shows at a place.
Colour colourAt(std::vector<uint8_t> const& picture, int x, int y) {
    uint8_t const* p = picture.data() + (std::size_t(y) * kWidth + std::size_t(x)) * 4;
    auto near = [](int value, int wanted) { return std::abs(value - wanted) <= 24; };
    if (near(p[1], 200) && near(p[2], 0) && near(p[3], 0))
        return Colour::Red;
    if (near(p[1], 0) && near(p[2], 200) && near(p[3], 0))
        return Colour::Green;
    return Colour::Other;
}

// The whole picture in one colour: its corners, centre and the places the pointer went to.
std::optional<Colour> wholeColour(std::vector<uint8_t> const& picture,
                                  std::vector<std::pair<int, int>> const& places) {
    std::vector<std::pair<int, int>> spots = places;
    for (auto spot : {std::pair{4, 4}, std::pair{kWidth - 5, 4}, std::pair{4, kHeight - 5},
                      std::pair{kWidth - 5, kHeight - 5}, std::pair{kWidth / 2, kHeight / 2}})
        spots.push_back(spot);
    Colour const first = colourAt(picture, spots.front().first, spots.front().second);
    for (auto [x, y] : spots)
        if (colourAt(picture, x, y) != first)
            return std::nullopt;
    return first;
}

// VtRecorder's arguments for a recording of that area into the bundle, at 15 frames per second in KRY2,
// at once, as when started by hand: no editor sends it commands.
std::vector<std::string> recorderArguments(int x, int y, int width, int height, fs::path const& folder,
                                           std::string const& bundle) {
    return {"--screen",
            "-x",
            std::to_string(x),
            "-y",
            std::to_string(y),
            "-w",
            std::to_string(width),
            "-h",
            std::to_string(height),
            "-f" + folder.string(),
            "-b",
            "-n" + bundle,
            std::string("-q") + VT_KELOCODEC_PATH,
            "-F15",
            "--KRY2",
            "-K90",
            "-M1048576",
            "--recoveryDirectoryPath=" + (folder / bundle).string(),
            "-c",
            "1"};
}

// The first picture of a movie, decoded (A, R, G, B).
std::vector<uint8_t> firstPicture(ReadMovie const& movie) {
    VtScreenCodec::CodecRegistry registry;
    registry.loadComponent(VT_KELOCODEC_PATH);
    VtScreenCodec::SubCodecDecoder decoder(registry, VtScreenCodec::fourCharCode("kry2"), movie.width,
                                           movie.height, 32);
    std::vector<uint8_t> picture(std::size_t(movie.width) * std::size_t(movie.height) * 4);
    if (movie.samples.empty() ||
        decoder.decodeFrame(movie.samples.front().bytes.data(), int32_t(movie.samples.front().bytes.size()),
                            picture.data(), movie.width * 4) != VtScreenCodec::noErr)
        return {};
    return picture;
}

// Starts the session (GNOME Shell in place of bare mutter when asked) and its pointer in the shell:
// why not, or nothing. A desktop whose programs are installed here and did not start is a failure
// too, not only a reason to skip. Also when the test ends without its destructors, the end of the
// shell's input ends the session.
std::optional<std::string> startSession(SessionShell& shell, bool gnomeShell) {
    shell.run("trap stop_wayland_session EXIT");
    if (gnomeShell)
        shell.run("wayland_session_shell=yes");
    std::string why;
    if (shell.run("start_wayland_session || { echo \"$wayland_session_failure\"; false; }", &why) != 0) {
        why = std::string(gnomeShell ? "No GNOME Shell session here: " : "No Wayland session here: ") + why;
        if (shell.run("[ \"$wayland_session_absent\" = yes ]") != 0)
            ADD_FAILURE() << why;
        return why;
    }
    why.clear();
    if (shell.run("start_wayland_pointer || { echo \"$wayland_session_failure\"; false; }", &why) != 0) {
        why = "No pointer on the Wayland session: " + why;
        ADD_FAILURE() << why;
        return why;
    }
    return std::nullopt;
}

// What a client of the session needs of its environment.
std::vector<std::pair<std::string, std::string>> sessionEnvironment(SessionShell& shell) {
    std::vector<std::pair<std::string, std::string>> session;
    for (char const* name : {"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE",
                             "XDG_DATA_HOME", "XDG_CACHE_HOME", "DBUS_SESSION_BUS_ADDRESS"})
        session.emplace_back(name, shell.variable(name));
    return session;
}

// The recorder's: the session's, a home of its own with its settings in config, and no X server, so
// that it must take its screen from the session.
std::vector<std::pair<std::string, std::string>>
recorderEnvironmentOf(std::vector<std::pair<std::string, std::string>> session, fs::path const& home,
                      fs::path const& config) {
    session.emplace_back("HOME", home.string());
    session.emplace_back("XDG_CONFIG_HOME", config.string());
    session.emplace_back("DISPLAY", "");
    return session;
}

// What each test records with: its folders (the recordings, and the recorder's home with its settings),
// its private temporary folder and command channel, and the session, started by start(), with the
// environments of the session's clients and of the recorder. The session ends first when it goes.
struct WaylandRun {
    explicit WaylandRun(std::string const& name)
        : root(freshTestFolder(name)), recordings(root / "Recordings"), home(root / "home"),
          config(home / ".config"), tmp(name) {
        fs::create_directories(recordings);
        fs::create_directories(home);
        privateCommandChannel();
    }
    // Starts the session (GNOME Shell in place of bare mutter when asked): why not, or nothing.
    std::optional<std::string> start(bool gnomeShell) {
        if (std::optional<std::string> why = startSession(shell, gnomeShell))
            return why;
        session = sessionEnvironment(shell);
        recorderEnvironment = recorderEnvironmentOf(session, home, config);
        return std::nullopt;
    }

    fs::path const root;
    fs::path const recordings;
    fs::path const home;
    fs::path const config;
    PrivateTemporaryFolder tmp;
    SessionShell shell{VT_WAYLAND_SESSION_SCRIPT};
    std::vector<std::pair<std::string, std::string>> session;
    std::vector<std::pair<std::string, std::string>> recorderEnvironment;
};

} // namespace

TEST(WaylandRecording, TheMovieShowsTheWindowsColoursAndTheCursorFileThePointersPlaces) {
    WaylandRun wayland("wayland-recording");
    if (std::optional<std::string> const why = wayland.start(false))
        GTEST_SKIP() << *why;
    fs::path const& root = wayland.root;
    fs::path const& recordings = wayland.recordings;
    fs::path const& config = wayland.config;
    SessionShell& shell = wayland.shell;
    auto const& session = wayland.session;
    auto const& recorderEnvironment = wayland.recorderEnvironment;

    std::string const bundleName = "Wayland.vlrec";
    std::vector<std::string> const arguments =
        recorderArguments(0, 0, kWidth, kHeight, recordings, bundleName);
    RecorderRun run(VT_RECORDER_PATH, arguments, recorderEnvironment, (root / "recorder.stderr").string());
    // The first recording of a source asks the user; the restore token the recorder keeps says it was
    // granted.
    fs::path const token = config / "Veltrano" / "ScreenCastMonitor.token";
    std::string answer;
    ASSERT_EQ(shell.run("answer_share_dialog test -s '" + token.string() + "'", &answer), 0)
        << "the Share dialog was not answered: " << answer << run.standardError();
    ASSERT_TRUE(run.waitForLine("%running")) << run.standardError();

    // The window appears on the recorded screen, then the pointer goes its ways and clicks it.
    fs::path const status = root / "colour";
    std::vector<std::pair<std::string, std::string>> clientEnvironment = session;
    clientEnvironment.emplace_back("QT_QPA_PLATFORM", "wayland");
    clientEnvironment.emplace_back("DISPLAY", "");
    TestProcess window;
    ASSERT_TRUE(window.start({VT_COLOUR_WINDOW_PATH, status.string()}, clientEnvironment));
    ASSERT_TRUE(waitForStatus(status, "red")) << "the window did not show";
    std::vector<std::pair<int, int>> const places = {
        {200, 150}, {400, 300}, {640, 360}, {900, 500}, {1100, 600}};
    for (std::size_t i = 0; i < places.size(); ++i) {
        ASSERT_EQ(shell.run("wayland_pointer move " + std::to_string(places[i].first) + " " +
                            std::to_string(places[i].second)),
                  0);
        // The length of the pointer's stop, not a wait for something: a few frames, so that the
        // recording sees it.
        std::this_thread::sleep_for(600ms);
        if (i == 2) {
            // A click the compositor gave the window before it was mapped is lost: clicked again then.
            bool green = false;
            for (int attempt = 0; attempt < 5 && !green; ++attempt) {
                ASSERT_EQ(shell.run("wayland_pointer click"), 0);
                green = waitForStatus(status, "green");
            }
            ASSERT_TRUE(green) << "the window did not take the click";
        }
    }
    // The rest of the recording's length: the green window stays on a still screen.
    std::this_thread::sleep_for(1500ms);
    ::kill(run.pid(), SIGINT);
    ASSERT_EQ(run.waitForExit(), 0) << run.standardError();
    // No program takes keys on a Wayland desktop: the recorder asked no X server for any.
    EXPECT_EQ(run.standardError().find("hot keys"), std::string::npos) << run.standardError();

    fs::path const bundle = recordings / bundleName;
    ReadMovie const movie = readMovie((bundle / "screen.mov").string());
    ASSERT_TRUE(movie.opened) << movie.error;
    EXPECT_EQ(movie.width, kWidth);
    EXPECT_EQ(movie.height, kHeight);
    ASSERT_FALSE(movie.samples.empty());
    // A still screen repeats its last picture: the movie holds its frame rate throughout.
    int64_t length = 0;
    for (ReadSample const& sample : movie.samples)
        length += sample.duration;
    double const seconds = double(length) / 30000.0;
    EXPECT_GE(double(movie.samples.size()), seconds * 15 * 0.8)
        << movie.samples.size() << " frames in " << seconds << " s";

    // The pictures: first the desktop, then the red window, then the green one, never back. The pointer
    // is kept apart from the pictures, so the window's colour stands where it went too.
    VtScreenCodec::CodecRegistry registry;
    registry.loadComponent(VT_KELOCODEC_PATH);
    VtScreenCodec::SubCodecDecoder decoder(registry, VtScreenCodec::fourCharCode("kry2"), kWidth, kHeight,
                                           32);
    std::vector<uint8_t> picture(std::size_t(kWidth) * kHeight * 4);
    int redFrames = 0, greenFrames = 0, otherFrames = 0;
    bool greenSeen = false;
    for (std::size_t i = 0; i < movie.samples.size(); ++i) {
        ReadSample const& sample = movie.samples[i];
        ASSERT_EQ(decoder.decodeFrame(sample.bytes.data(), int32_t(sample.bytes.size()), picture.data(),
                                      kWidth * 4),
                  VtScreenCodec::noErr)
            << "sample " << i;
        std::optional<Colour> const colour = wholeColour(picture, places);
        if (colour == Colour::Red) {
            ++redFrames;
            EXPECT_FALSE(greenSeen) << "sample " << i << " is red after a green one";
        } else if (colour == Colour::Green) {
            ++greenFrames;
            greenSeen = true;
        } else {
            ++otherFrames;
            EXPECT_EQ(redFrames + greenFrames, 0)
                << "sample " << i << " shows neither colour after the window";
        }
    }
    EXPECT_GT(otherFrames, 0) << "no picture of the desktop before the window";
    EXPECT_GE(redFrames, 15) << "the red window for less than a second";
    EXPECT_GE(greenFrames, 15) << "the green window for less than a second";

    // The pointer's places, in the order it went there (it starts where the Share button was).
    auto const locations =
        KryStreamData::readStreamDataFile<KryStreamData::CGPoint>(bundle / "cursorlocation.dat");
    ASSERT_TRUE(locations);
    ASSERT_FALSE(locations->records.empty());
    KryStreamData::CGPoint const start = locations->records.front().second;
    std::vector<std::pair<int, int>> walk = {{int(start.x), int(start.y)}};
    walk.insert(walk.end(), places.begin(), places.end());
    std::size_t step = 0;
    std::set<std::size_t> reached;
    for (auto const& [time, point] : locations->records) {
        while (step < walk.size() &&
               (point.x != float(walk[step].first) || point.y != float(walk[step].second)))
            ++step;
        ASSERT_LT(step, walk.size()) << "(" << point.x << ", " << point.y << ") at "
                                     << time - locations->startTime
                                     << " s is no place the pointer went to, or out of order";
        reached.insert(step);
    }
    for (std::size_t i = 1; i < walk.size(); ++i)
        EXPECT_TRUE(reached.count(i)) << "the pointer's stop at (" << walk[i].first << ", " << walk[i].second
                                      << ") is not in the cursor file";
    EXPECT_EQ(locations->records.back().second.x, float(places.back().first));
    EXPECT_EQ(locations->records.back().second.y, float(places.back().second));

    // The pointer's image came from beside the pictures.
    auto const reader = KryCursorData::CrossPlatformReader::create((bundle / "cursorImageData.dat").string());
    ASSERT_TRUE(reader);
    struct Records : KryCursorData::ReaderRecordObserver {
        void handleRecord(KryCursorData::TimeStamp const&, uint64_t id, uint8_t) override {
            ids.push_back(id);
        }
        std::vector<uint64_t> ids;
    } records;
    reader->read(records);
    ASSERT_FALSE(records.ids.empty());
    std::shared_ptr<KryCursorData::CursorData> const arrow = reader->cursorData(records.ids.front());
    ASSERT_TRUE(arrow);
    // The desktop's arrow, upright: its tip and hot spot (counted from the lower left corner) lie in the
    // image's upper left quarter, where most of its opaque pixels are.
    int upperLeft = 0, lowerRight = 0;
    for (unsigned y = 0; y < arrow->height(); ++y)
        for (unsigned x = 0; x < arrow->width(); ++x)
            if (arrow->pixels()[(y * arrow->width() + x) * 4 + 3] > 128) {
                upperLeft += y < arrow->height() / 2 && x < arrow->width() / 2;
                lowerRight += y >= arrow->height() / 2 && x >= arrow->width() / 2;
            }
    EXPECT_GT(upperLeft, 2 * lowerRight)
        << upperLeft << " opaque pixels upper left, " << lowerRight << " lower right";
    EXPECT_LT(arrow->hotSpotX(), float(arrow->width()) / 2);
    EXPECT_GT(arrow->hotSpotY(), float(arrow->height()) / 2);
    EXPECT_LE(arrow->hotSpotY(), float(arrow->height()));
    std::printf("%zu frames in %.2f s: %d of the desktop, %d red, %d green; %zu pointer places\n",
                movie.samples.size(), seconds, otherFrames, redFrames, greenFrames,
                locations->records.size());

    // A second recording of the same monitor asks nothing (the kept restore token stands for the
    // user's choice), and a region is the monitor's picture cropped: the window's white square lies at
    // its place inside it. Killed, the recording's movie is recovered from its index as on X11.
    std::string const regionName = "Region.vlrec";
    RecorderRun region(VT_RECORDER_PATH, recorderArguments(320, 160, 640, 360, recordings, regionName),
                       recorderEnvironment, (root / "region.stderr").string());
    ASSERT_TRUE(region.waitForLine("%running")) << region.standardError();
    // The length of the second recording (its movie reaches the disk from the first frame on).
    std::this_thread::sleep_for(2s);
    ::kill(region.pid(), SIGKILL);
    ASSERT_EQ(region.waitForExit(), 128 + SIGKILL);
    fs::path const killed = recordings / regionName;
    EXPECT_FALSE(fs::exists(killed / "project.xml"));
    fs::path const recovered = root / "recovered.mov";
    {
        Held<VtRenderLib::QTRecovery> recovery((killed / "screen.bif").string(),
                                               (killed / "screen.mov").string(), recovered.string(), nullptr);
        ASSERT_TRUE(recovery->recoverQTMovie());
    }
    ReadMovie const cropped = readMovie(recovered.string());
    ASSERT_TRUE(cropped.opened) << cropped.error;
    ASSERT_EQ(cropped.width, 640);
    ASSERT_EQ(cropped.height, 360);
    ASSERT_FALSE(cropped.samples.empty());
    std::vector<uint8_t> const regionPicture = firstPicture(cropped);
    ASSERT_FALSE(regionPicture.empty());
    // Within the coder's quantisation.
    auto pixelIs = [&](int x, int y, std::array<int, 3> wanted) {
        uint8_t const* p = regionPicture.data() + (std::size_t(y) * 640 + std::size_t(x)) * 4;
        for (int c = 0; c < 3; ++c)
            if (std::abs(p[c + 1] - wanted[std::size_t(c)]) > 24)
                return false;
        return true;
    };
    for (auto [x, y] : {std::pair{45, 45}, std::pair{80, 80}, std::pair{115, 115}})
        EXPECT_TRUE(pixelIs(x, y, {255, 255, 255})) << "the square at " << x << ", " << y;
    for (auto [x, y] : {std::pair{35, 80}, std::pair{125, 80}, std::pair{80, 35}, std::pair{600, 300}})
        EXPECT_TRUE(pixelIs(x, y, {0, 200, 0})) << "the window at " << x << ", " << y;
    std::printf("the killed region's recovered movie: %zu frames\n", cropped.samples.size());
    window.stop();
}

// A monitor shared once, then pictures of it taken by several recorders at once, as when the editor
// takes one while a recording starts: none asks the user again (the desktop's grant is good for one
// start at a time, each hands the next its new token), so each ends with its picture well before the
// Share dialog's deadline, and the grant is still kept after them.
TEST(WaylandRecording, PicturesOfAMonitorSharedOnceTakenAtOnceAskNothing) {
    WaylandRun wayland("wayland-pictures-at-once");
    if (std::optional<std::string> const why = wayland.start(false))
        GTEST_SKIP() << *why;
    fs::path const& root = wayland.root;
    auto const& recorderEnvironment = wayland.recorderEnvironment;
    fs::path const token = wayland.config / "Veltrano" / "ScreenCastMonitor.token";
    {
        RecorderRun granted(VT_RECORDER_PATH, {"--frozen-screen", (root / "granted.ppm").string()},
                            recorderEnvironment, (root / "granted.stderr").string());
        std::string answer;
        ASSERT_EQ(wayland.shell.run("answer_share_dialog test -s '" + token.string() + "'", &answer), 0)
            << "the Share dialog was not answered: " << answer << granted.standardError();
        ASSERT_EQ(granted.waitForExit(), 0) << granted.standardError();
    }
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<RecorderRun>> pictures;
        for (int i = 0; i < 3; ++i) {
            std::string const name = "picture-" + std::to_string(round) + "-" + std::to_string(i);
            pictures.push_back(std::make_unique<RecorderRun>(
                VT_RECORDER_PATH,
                std::vector<std::string>{"--frozen-screen", (root / (name + ".ppm")).string()},
                recorderEnvironment, (root / (name + ".stderr")).string()));
        }
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            EXPECT_EQ(pictures[i]->waitForExit(30s), 0)
                << "picture " << i << " of round " << round << " asked again, or failed\n"
                << pictures[i]->standardError();
        }
    }
    EXPECT_FALSE(readFirstLine(token).empty()) << "the grant was not kept";
}

// One window, chosen in the portal's own chooser, recorded whole: the movie is the window's size and
// shows its red inside at the window's own place, not the desktop around it. A monitor shared before
// leaves its restore token, which is not handed to the window's request: the chooser lists windows
// then. The window's own token lets a second recording of it start without asking. Only GNOME Shell
// tells the portal which windows there are.
TEST(WaylandRecording, AWindowChosenInTheDesktopsChooserIsRecordedWhole) {
    WaylandRun wayland("wayland-window");
    if (std::optional<std::string> const why = wayland.start(true))
        GTEST_SKIP() << *why;
    fs::path const& root = wayland.root;
    fs::path const& recordings = wayland.recordings;
    fs::path const& config = wayland.config;
    SessionShell& shell = wayland.shell;
    auto const& session = wayland.session;
    auto const& recorderEnvironment = wayland.recorderEnvironment;

    // The monitor, shared once.
    fs::path const monitorToken = config / "Veltrano" / "ScreenCastMonitor.token";
    {
        RecorderRun frozen(VT_RECORDER_PATH, {"--frozen-screen", (root / "monitor.ppm").string()},
                           recorderEnvironment, (root / "monitor.stderr").string());
        std::string answer;
        ASSERT_EQ(shell.run("answer_share_dialog test -s '" + monitorToken.string() + "'", &answer), 0)
            << "the Share dialog of the monitor was not answered: " << answer << frozen.standardError();
        ASSERT_EQ(frozen.waitForExit(), 0) << frozen.standardError();
    }

    fs::path const status = root / "colour";
    std::vector<std::pair<std::string, std::string>> clientEnvironment = session;
    clientEnvironment.emplace_back("QT_QPA_PLATFORM", "wayland");
    clientEnvironment.emplace_back("DISPLAY", "");
    TestProcess window;
    ASSERT_TRUE(window.start({VT_COLOUR_WINDOW_PATH, status.string(), "small"}, clientEnvironment));
    ASSERT_TRUE(waitForStatus(status, "red")) << "the window did not show";
    int frameWidth = 0, frameHeight = 0, insideX = 0, insideY = 0;
    {
        std::ifstream in(status);
        std::string colour, word;
        in >> colour >> word >> frameWidth >> frameHeight >> insideX >> insideY;
        ASSERT_EQ(word, "frame");
    }
    ASSERT_GE(frameWidth, 320);
    ASSERT_GE(frameHeight, 240);

    // The area given is not used: the window is.
    auto windowArguments = [&](std::string const& name) {
        std::vector<std::string> arguments = recorderArguments(320, 160, 640, 360, recordings, name);
        arguments.insert(arguments.begin() + 1, "--window");
        return arguments;
    };
    fs::path const windowToken = config / "Veltrano" / "ScreenCastWindow.token";
    auto expectTheWindow = [&](fs::path const& movieFile) {
        ReadMovie const movie = readMovie(movieFile.string());
        ASSERT_TRUE(movie.opened) << movie.error;
        EXPECT_EQ(movie.width, frameWidth);
        EXPECT_EQ(movie.height, frameHeight);
        ASSERT_FALSE(movie.samples.empty());
        VtScreenCodec::CodecRegistry registry;
        registry.loadComponent(VT_KELOCODEC_PATH);
        VtScreenCodec::SubCodecDecoder decoder(registry, VtScreenCodec::fourCharCode("kry2"), movie.width,
                                               movie.height, 32);
        std::vector<uint8_t> picture(std::size_t(movie.width) * std::size_t(movie.height) * 4);
        for (std::size_t i = 0; i < movie.samples.size(); ++i) {
            ReadSample const& sample = movie.samples[i];
            ASSERT_EQ(decoder.decodeFrame(sample.bytes.data(), int32_t(sample.bytes.size()), picture.data(),
                                          movie.width * 4),
                      VtScreenCodec::noErr)
                << "sample " << i;
            // The inside's corners and middle, within the coder's quantisation.
            for (auto [x, y] :
                 {std::pair{insideX + 4, insideY + 4}, std::pair{insideX + 315, insideY + 4},
                  std::pair{insideX + 4, insideY + 235}, std::pair{insideX + 315, insideY + 235},
                  std::pair{insideX + 160, insideY + 120}}) {
                uint8_t const* p =
                    picture.data() + (std::size_t(y) * std::size_t(movie.width) + std::size_t(x)) * 4;
                ASSERT_TRUE(std::abs(p[1] - 200) <= 24 && p[2] <= 24 && p[3] <= 24)
                    << "sample " << i << " at " << x << ", " << y << ": " << int(p[1]) << ", " << int(p[2])
                    << ", " << int(p[3]);
            }
        }
    };

    std::string const bundleName = "Window.vlrec";
    {
        RecorderRun run(VT_RECORDER_PATH, windowArguments(bundleName), recorderEnvironment,
                        (root / "recorder.stderr").string());
        std::string answer;
        ASSERT_EQ(shell.run("answer_share_dialog test -s '" + windowToken.string() + "'", &answer), 0)
            << "the Share dialog of a window was not answered: " << answer << run.standardError();
        ASSERT_TRUE(run.waitForLine("%running")) << run.standardError();
        // The length of the recording.
        std::this_thread::sleep_for(1500ms);
        ::kill(run.pid(), SIGINT);
        ASSERT_EQ(run.waitForExit(), 0) << run.standardError();
    }
    EXPECT_NE(readFirstLine(windowToken), readFirstLine(monitorToken));
    expectTheWindow(recordings / bundleName / "screen.mov");

    // The same window again: nobody answers the desktop now.
    std::string const againName = "Again.vlrec";
    {
        RecorderRun again(VT_RECORDER_PATH, windowArguments(againName), recorderEnvironment,
                          (root / "again.stderr").string());
        ASSERT_TRUE(again.waitForLine("%running")) << again.standardError();
        std::this_thread::sleep_for(1s);
        ::kill(again.pid(), SIGINT);
        ASSERT_EQ(again.waitForExit(), 0) << again.standardError();
    }
    expectTheWindow(recordings / againName / "screen.mov");
    window.stop();
}

// Started by hand on a Wayland desktop, where no program takes keys: the help offers none. The user cancels
// the desktop's Share dialog (Escape, again until the dialog has come and gone): the recorder ends with an
// error that says so in the error file the editor shows, and the bundle folder that was there before keeps
// only what it held.
TEST(WaylandRecording, ACancelledShareSaysSoAndLeavesTheBundleFolderAsItWas) {
    WaylandRun wayland("wayland-cancel");
    fs::path const bundle = wayland.recordings / "Cancelled.vlrec";
    fs::create_directories(bundle);
    std::ofstream(bundle / "notes.txt") << "kept\n";
    if (std::optional<std::string> const why = wayland.start(false))
        GTEST_SKIP() << *why;
    fs::path const& root = wayland.root;
    PrivateTemporaryFolder& tmp = wayland.tmp;
    SessionShell& shell = wayland.shell;
    auto const& recorderEnvironment = wayland.recorderEnvironment;

    {
        RecorderRun help(VT_RECORDER_PATH, {"--help"}, recorderEnvironment, (root / "help.stderr").string());
        ASSERT_EQ(help.waitForExit(), 0) << help.standardError();
        std::string text;
        for (std::string const& line : help.lines())
            text += line + "\n";
        EXPECT_NE(text.find("Ctrl+C"), std::string::npos) << text;
        EXPECT_EQ(text.find("Super"), std::string::npos) << text;
    }

    RecorderRun run(VT_RECORDER_PATH, {"--screen", "-F15", "--KRY2", "-f" + bundle.string()},
                    recorderEnvironment, (root / "recorder.stderr").string());
    bool ended = false;
    for (int attempt = 0; attempt < 120 && !ended; ++attempt) {
        ASSERT_EQ(shell.run("wayland_pointer key 0xff1b"), 0);
        std::this_thread::sleep_for(500ms);
        ended = !processAlive(run.pid());
    }
    ASSERT_TRUE(ended) << "the Share dialog was not cancelled\n" << run.standardError();
    EXPECT_EQ(run.waitForExit(), 31) << run.standardError();

    std::ifstream errorFile(tmp.errorFile());
    std::string const error((std::istreambuf_iterator<char>(errorFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(error.find("Unable to Record the Screen"), std::string::npos) << error;
    EXPECT_NE(error.find("The screen was not shared: the choice was cancelled. Nothing was recorded."),
              std::string::npos)
        << error;

    std::set<std::string> left;
    for (fs::directory_entry const& entry : fs::directory_iterator(bundle))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, std::set<std::string>{"notes.txt"});
}

// A window recorded whole while the pointer goes from beside it into it and out again: the cursor
// file draws the pointer only while it is over the window, not before it came (where the stream has
// not shown it yet) nor after it left (where the stream last showed it). Its records start with the
// movie's first frame, the pointer outside: the editor takes a first record's cursor for the time
// before it, and one that came with the pointer's entry drew an arrow at the window's corner
// until then. Only GNOME Shell lists windows.
TEST(WaylandRecording, AWindowsRecordingDrawsThePointerOnlyWhileItIsOverTheWindow) {
    WaylandRun wayland("wayland-window-pointer");
    if (std::optional<std::string> const why = wayland.start(true))
        GTEST_SKIP() << *why;
    fs::path const& root = wayland.root;
    fs::path const& recordings = wayland.recordings;
    fs::path const& config = wayland.config;
    SessionShell& shell = wayland.shell;
    auto const& session = wayland.session;
    auto const& recorderEnvironment = wayland.recorderEnvironment;

    // The small window, which the shell places in the middle of the monitor.
    fs::path const status = root / "colour";
    std::vector<std::pair<std::string, std::string>> clientEnvironment = session;
    clientEnvironment.emplace_back("QT_QPA_PLATFORM", "wayland");
    clientEnvironment.emplace_back("DISPLAY", "");
    TestProcess window;
    ASSERT_TRUE(window.start({VT_COLOUR_WINDOW_PATH, status.string(), "small"}, clientEnvironment));
    ASSERT_TRUE(waitForStatus(status, "red")) << "the window did not show";

    std::vector<std::string> arguments = recorderArguments(0, 0, 0, 0, recordings, "Pointer.vlrec");
    arguments.insert(arguments.begin() + 1, "--window");
    RecorderRun run(VT_RECORDER_PATH, arguments, recorderEnvironment, (root / "recorder.stderr").string());
    fs::path const token = config / "Veltrano" / "ScreenCastWindow.token";
    std::string answer;
    ASSERT_EQ(shell.run("answer_share_dialog test -s '" + token.string() + "'", &answer), 0)
        << "the Share dialog of a window was not answered: " << answer << "\n"
        << run.standardError();
    ASSERT_TRUE(run.waitForLine("%running")) << run.standardError();
    // Beside the window, over it, beside it again; each stop lasts a few frames. The shell puts the
    // window where it likes: in the top left corner or in the middle, over one of the two places.
    for (auto [x, y] :
         {std::pair{1270, 710}, std::pair{160, 160}, std::pair{640, 380}, std::pair{1270, 710}}) {
        ASSERT_EQ(shell.run("wayland_pointer move " + std::to_string(x) + " " + std::to_string(y)), 0);
        std::this_thread::sleep_for(1s);
    }
    ::kill(run.pid(), SIGINT);
    ASSERT_EQ(run.waitForExit(), 0) << run.standardError();

    auto const reader = KryCursorData::CrossPlatformReader::create(
        (recordings / "Pointer.vlrec" / "cursorImageData.dat").string());
    ASSERT_TRUE(reader);
    struct Records : KryCursorData::ReaderRecordObserver {
        void handleRecord(KryCursorData::TimeStamp const& time, uint64_t, uint8_t opacity) override {
            if (shown.empty())
                firstTime = time.seconds();
            if (opacity == 255 && firstShown < 0)
                firstShown = time.seconds();
            shown += opacity == 255 ? 'S' : opacity == 0 ? '.' : '?';
        }
        std::string shown;
        double firstTime = -1, firstShown = -1;
    } records;
    reader->read(records);
    // The first frames, with the pointer at the Share button's place and then in the monitor's corner,
    // both beside the window, say there is no cursor: the first record at the movie's start, the first
    // drawn one no sooner than half of the pointer's second in the corner.
    EXPECT_EQ(records.firstTime, 0.0) << records.shown;
    EXPECT_GE(records.firstShown, 0.5) << records.shown;
    // S: drawn, .: not drawn, in the order of the records: drawn once, for a while, and not after.
    static std::regex const once("\\.{5,}S+\\.{5,}");
    std::string places;
    if (auto const locations = KryStreamData::readStreamDataFile<KryStreamData::CGPoint>(
            recordings / "Pointer.vlrec" / "cursorlocation.dat"))
        for (auto const& [time, point] : locations->records)
            places += " (" + std::to_string(int(point.x)) + ", " + std::to_string(int(point.y)) + ")";
    EXPECT_TRUE(std::regex_match(records.shown, once))
        << records.shown << "\nthe pointer's places:" << places;
    window.stop();
}

// A GTK window draws its own shadow, in translucent pixels around it in its buffer: its recording is
// the window alone, its light edges at the movie's edges, with no dark shadow border around them.
TEST(WaylandRecording, AWindowsRecordingLeavesItsShadowOut) {
    WaylandRun wayland("wayland-window-shadow");
    if (std::optional<std::string> const why = wayland.start(true))
        GTEST_SKIP() << *why;
    fs::path const& root = wayland.root;
    fs::path const& recordings = wayland.recordings;
    fs::path const& config = wayland.config;
    SessionShell& shell = wayland.shell;
    auto const& session = wayland.session;
    auto const& recorderEnvironment = wayland.recorderEnvironment;

    std::vector<std::pair<std::string, std::string>> clientEnvironment = session;
    clientEnvironment.emplace_back("GDK_BACKEND", "wayland");
    clientEnvironment.emplace_back("HOME", (root / "home").string());
    // Shown before the recorder asks: the Share dialog lists the windows there are when it opens. A
    // loaded machine takes its time to start a GTK program.
    fs::path const status = root / "gtk-window";
    TestProcess dialog;
    ASSERT_TRUE(dialog.start({"/usr/bin/python3", VT_GTK_WINDOW_PATH, status.string()}, clientEnvironment));
    ASSERT_TRUE(waitForStatus(status, "shown", std::chrono::minutes(2))) << "the GTK window did not show";

    std::vector<std::string> arguments = recorderArguments(0, 0, 0, 0, recordings, "Shadow.vlrec");
    arguments.insert(arguments.begin() + 1, "--window");
    RecorderRun run(VT_RECORDER_PATH, arguments, recorderEnvironment, (root / "recorder.stderr").string());
    // The chooser lists the window, the session's one window, in its first row.
    fs::path const token = config / "Veltrano" / "ScreenCastWindow.token";
    std::string answer;
    ASSERT_EQ(shell.run("answer_share_dialog test -s '" + token.string() + "'", &answer), 0)
        << "the Share dialog of a window was not answered: " << answer << "\n"
        << run.standardError();
    ASSERT_TRUE(run.waitForLine("%running")) << run.standardError();
    // The length of the recording.
    std::this_thread::sleep_for(1s);
    ::kill(run.pid(), SIGINT);
    ASSERT_EQ(run.waitForExit(), 0) << run.standardError();

    ReadMovie const movie = readMovie((recordings / "Shadow.vlrec" / "screen.mov").string());
    ASSERT_TRUE(movie.opened) << movie.error;
    std::vector<uint8_t> const picture = firstPicture(movie);
    ASSERT_FALSE(picture.empty());
    // The middle of each edge, two pixels in (past the frame's rounded corners and its thin border).
    auto brightness = [&](int x, int y) {
        uint8_t const* p = picture.data() + (std::size_t(y) * std::size_t(movie.width) + std::size_t(x)) * 4;
        return (p[1] + p[2] + p[3]) / 3;
    };
    int const w = movie.width, h = movie.height;
    for (auto [x, y] :
         {std::pair{2, h / 2}, std::pair{w - 3, h / 2}, std::pair{w / 2, 2}, std::pair{w / 2, h - 3}})
        EXPECT_GT(brightness(x, y), 120)
            << "at " << x << ", " << y << " of the " << w << " x " << h << " movie";
    dialog.stop();
}
