// VtRecorder driven as the editor drives it: a Communicator made before the launch, the editor's
// argument list, prepare after the launch, the status lines read from the recorder's standard output,
// the exit code and the error file read at its end.
#include "ProcessRecorderRun.h"

#include "CaptureTestSupport.h"
#include "ProcessTestSupport.h"
#include "WholePatternPainter.h"
#include "crashreport/CrashListener.h"
#include "krycursordata/CrossPlatformReader.h"
#include "krycursordata/CursorFileParser.h"
#include "krystreamdata/CapturedFramesFile.h"
#include "krystreamdata/StreamDataReader.h"
#include "moviewriter/QTRecovery.h"
#include "moviewriter/QTRecoveryIndex.h"
#include "recorderipc/Communicator.h"
#include "screencodec/platform/CodecRegistry.h"
#include "screencodec/platform/SubCodecDecoder.h"
#include "support/MovieReadback.h"
#include "support/PulseServer.h"
#include "support/TestFolder.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <sched.h>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace VtRecorderTest;
using namespace KryCaptureTest;
using KryStreamData::CGPoint;
using KryStreamData::CGRect;
using KryStreamData::DirtyRectArray;
using KryStreamData::readStreamDataFile;
using KryStreamData::StreamData;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using namespace std::chrono_literals;

namespace {

constexpr char const* kBundleName = "Recording 2026-12-17 at 10.00.00.vlrec";

// The number of video packets ffprobe reads from a movie; -1 when it cannot read it.
int videoPackets(fs::path const& movie) {
    std::string output;
    int const status =
        runProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-count_packets", "-show_entries",
                    "stream=nb_read_packets", "-of", "csv=p=0", movie.string()},
                   {}, &output);
    if (status != 0 || output.empty())
        return -1;
    return std::atoi(output.c_str());
}

// The video packets of a movie and the frame periods at `rate` they span together; zeros when it
// cannot be read.
struct MoviePeriods {
    long packets = 0;
    long periods = 0;
};

MoviePeriods moviePeriods(fs::path const& movie, double rate) {
    std::string output;
    runProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries", "packet=duration_time",
                "-of", "csv=p=0", movie.string()},
               {}, &output);
    MoviePeriods result;
    std::istringstream lines(output);
    for (double seconds = 0; lines >> seconds;) {
        ++result.packets;
        result.periods += std::lround(seconds * rate);
    }
    return result;
}

// Whether the condition came true within the time, looked at every 10 ms.
template <typename Condition> bool waitUntil(Condition condition, std::chrono::milliseconds timeout) {
    auto const deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// An X server of one test's own, which the test may end: its display (":N"), empty when it did not
// start.
std::string startOwnXvfb(TestProcess& server) {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    bool const started = server.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                       "1920x1080x24", "-nolisten", "tcp", "-noreset"},
                                      {}, fds[1]);
    close(fds[1]);
    std::string number;
    pollfd readable{fds[0], POLLIN, 0};
    while (started && number.find('\n') == std::string::npos && poll(&readable, 1, 30000) > 0) {
        char chunk[32];
        ssize_t const n = read(fds[0], chunk, sizeof chunk);
        if (n <= 0)
            break;
        number.append(chunk, std::size_t(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos)
        return {};
    return ":" + number.substr(0, number.find('\n'));
}

// What the recorder printed, for a failure message.
std::string describe(RecorderRun& run) {
    std::string text = "standard output:\n";
    for (std::string const& line : run.lines())
        text += "  " + line + "\n";
    return text + "standard error:\n" + run.standardError();
}

// The largest sample of a movie's sound as mono float; -1 when it cannot be read.
float audioPeak(fs::path const& movie) {
    std::string samples;
    int const status = runProgram(
        {"ffmpeg", "-v", "error", "-i", movie.string(), "-vn", "-ac", "1", "-f", "f32le", "-"}, {}, &samples);
    if (status != 0 || samples.size() < sizeof(float))
        return -1.0f;
    float peak = 0.0f;
    for (std::size_t at = 0; at + sizeof(float) <= samples.size(); at += sizeof(float)) {
        float sample = 0.0f;
        std::memcpy(&sample, samples.data() + at, sizeof sample);
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

// The bytes of every video sample a recovery index names whose data lies whole in the movie file.
std::vector<std::vector<uint8_t>> indexedSampleBytes(fs::path const& index, fs::path const& movie) {
    std::vector<std::vector<uint8_t>> samples;
    int64_t const movieSize = int64_t(fs::file_size(movie));
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(index.c_str(), "rb"), &std::fclose);
    if (!file)
        return samples;
    VtRenderLib::QTRecoveryIndex reader(file.get(), int64_t(fs::file_size(index)));
    uint32_t width = 0, height = 0;
    if (!reader.readHeader(width, height))
        return samples;
    std::ifstream data(movie, std::ios::binary);
    while (auto record = reader.readNext()) {
        auto const* sample = std::get_if<VtRenderLib::QTRecoveryRecord::VideoSample>(&*record);
        if (!sample || sample->dataOffset + int64_t(sample->dataSize) > movieSize)
            continue;
        std::vector<uint8_t> bytes(sample->dataSize);
        data.seekg(sample->dataOffset);
        data.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
        samples.push_back(std::move(bytes));
    }
    return samples;
}

// Which of the patterns 0 .. count - 1 a decoded picture (A, R, G, B) of the window shows, and how far
// its pixels are from it.
struct PatternMatch {
    int seed = -1;
    double meanDifference = 1e9;
    int largestDifference = 255;
};

PatternMatch closestPattern(std::vector<uint8_t> const& argb, int width, int height, int count) {
    auto pixelAt = [&](int x, int y) {
        return argb.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    };
    auto differences = [](uint8_t const* p, Rgb const& want) {
        return std::array<int, 3>{std::abs(int(p[1]) - want.red), std::abs(int(p[2]) - want.green),
                                  std::abs(int(p[3]) - want.blue)};
    };
    // The pattern is one colour per 32 x 16 cell: its centres pick the pattern, every pixel measures it.
    PatternMatch best;
    for (int seed = 0; seed < count; ++seed) {
        double sum = 0;
        int cells = 0;
        for (int y = 8; y < height; y += 16)
            for (int x = 16; x < width; x += 32, ++cells)
                for (int d : differences(pixelAt(x, y), XTestClient::patternAt(x, y, seed)))
                    sum += d;
        double const mean = sum / (3.0 * cells);
        if (mean < best.meanDifference)
            best = PatternMatch{seed, mean, 0};
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int d : differences(pixelAt(x, y), XTestClient::patternAt(x, y, best.seed)))
                best.largestDifference = std::max(best.largestDifference, d);
    return best;
}

// Where the whole records of a file end when it is walked record by record: `recordSize` answers the
// size of the record starting at the given bytes (of which `available` are there), or 0 when too few
// bytes are there to tell.
struct RecordWalk {
    std::size_t records = 0;
    std::size_t wholeBytes = 0;
    std::size_t fileBytes = 0;
};

template <typename Size>
RecordWalk walkRecords(fs::path const& path, std::size_t headerSize, Size recordSize) {
    std::ifstream in(path, std::ios::binary);
    std::string const bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    RecordWalk walk{0, std::min(headerSize, bytes.size()), bytes.size()};
    if (bytes.size() < headerSize)
        return walk;
    for (;;) {
        std::size_t const available = bytes.size() - walk.wholeBytes;
        std::size_t const size = recordSize(bytes.data() + walk.wholeBytes, available);
        if (size == 0 || size > available)
            return walk;
        walk.wholeBytes += size;
        ++walk.records;
    }
}

// A copy of the file's first `size` bytes: the file as a kill at that point would have left it.
fs::path cutCopy(fs::path const& path, std::size_t size) {
    fs::path const copy = path.string() + ".cut";
    std::ifstream in(path, std::ios::binary);
    std::string bytes(size, '\0');
    in.read(bytes.data(), std::streamsize(size));
    std::ofstream(copy, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(size));
    return copy;
}

uint32_t u32At(char const* p) {
    uint32_t value = 0;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// A stream data record: the time stamp, then a payload of fixed size or a counted list of rectangles.
auto streamRecord(std::size_t payload) {
    return [payload](char const*, std::size_t) { return 8 + payload; };
}

std::size_t dirtyRectRecord(char const* p, std::size_t available) {
    return available < 12 ? 0 : 12 + 16 * std::size_t(u32At(p + 8));
}

// A cursor data chunk: a record, or an image with its pixels.
std::size_t cursorChunk(char const* p, std::size_t available) {
    using namespace KryCursorData::CursorFileLayout;
    if (available < 1)
        return 0;
    if (p[0] == kRecordTag)
        return kRecordSize;
    if (p[0] != kImageTag || available < kImageHeaderSize)
        return 0;
    return kImageHeaderSize + std::size_t(u32At(p + 9)) * std::size_t(u32At(p + 13)) * 4;
}

struct CursorRecords : KryCursorData::ReaderRecordObserver {
    void handleRecord(KryCursorData::TimeStamp const& time, uint64_t id, uint8_t) override {
        records.emplace_back(time, id);
    }
    std::vector<std::pair<KryCursorData::TimeStamp, uint64_t>> records;
};

class ProcessRecorderRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string const name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_root = freshTestFolder("process-run-" + name);
        m_recordings = m_root / "Recordings";
        fs::create_directories(m_recordings);
        fs::create_directories(m_root / "home");
        m_tmp = std::make_unique<PrivateTemporaryFolder>("run-" + name);
        privateCommandChannel();
        // The editor holds its command sender from before the launch.
        m_editor = VtRecorderIPC::Communicator::create();
    }

    fs::path bundle() const { return m_recordings / kBundleName; }

    // The editor's argument list for a recording of the screen area (and system audio on request).
    Lines editorArguments(Lines const& recordingArgs) const {
        Lines arguments = recordingArgs;
        arguments.push_back("-f" + m_recordings.string());
        arguments.push_back("-b");
        arguments.push_back(std::string("-n") + kBundleName);
        if (std::find(recordingArgs.begin(), recordingArgs.end(), "--screen") != recordingArgs.end()) {
            for (std::string const& argument :
                 {std::string("-q") + VT_KELOCODEC_PATH, std::string("-F15"), std::string("--KRY2"),
                  std::string("-K90"), std::string("-M1048576")})
                arguments.push_back(argument);
        }
        arguments.push_back("--recoveryDirectoryPath=" + m_recordings.string() + "/" + kBundleName);
        return arguments;
    }

    static Lines screenArea() { return {"--screen", "-x", "100", "-y", "100", "-w", "320", "-h", "240"}; }

    // The recorder on the screen area, recording at once from the command line (-c 1).
    std::unique_ptr<RecorderRun> launchRecordingAtOnce() {
        Lines arguments = editorArguments(screenArea());
        arguments.push_back("-c");
        arguments.push_back("1");
        return launch(arguments);
    }

    // A recordings disk of 340 MiB, for a recording that fills it, and a patterned window on the screen
    // area the recorder records. Call it through ASSERT_NO_FATAL_FAILURE.
    void recordOntoASmallDisk(XTestClient& client, unsigned long& window) const {
        std::string why;
        ASSERT_TRUE(mountTmpfs(m_recordings.string(), 340ULL << 20, false, &why)) << why;
        window = client.createWindow(100, 100, 320, 240);
        client.drawPattern(window, 320, 240, 1);
    }

    // Another program takes the space: 300 MiB of the recordings' disk are no longer free.
    void fillTheRecordingsDisk() const {
        std::ofstream filler(m_recordings / "filler", std::ios::binary);
        std::string const block(1 << 20, 'x');
        for (int i = 0; i < 45; ++i)
            filler << block;
    }

    std::unique_ptr<RecorderRun> launch(Lines const& arguments, bool viaShell = false,
                                        std::vector<std::pair<std::string, std::string>> extraEnv = {}) {
        std::vector<std::pair<std::string, std::string>> env{
            {"HOME", (m_root / "home").string()},
            {"XDG_CONFIG_HOME", (m_root / "home" / ".config").string()},
            {"XDG_DATA_HOME", dataHome().string()}};
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        return std::make_unique<RecorderRun>(VT_RECORDER_PATH, arguments, env,
                                             (m_root / "recorder.stderr").string(), viaShell);
    }

    std::optional<ErrorFileContent> errorFile() const { return readErrorFile(m_tmp->errorFile()); }
    fs::path dataHome() const { return m_root / "home" / ".local" / "share"; }

    fs::path m_root;
    fs::path m_recordings;
    std::unique_ptr<PrivateTemporaryFolder> m_tmp;
    std::unique_ptr<VtRecorderIPC::Communicator> m_editor;
};

} // namespace

TEST_F(ProcessRecorderRun, HelpPrintsTheOptionListAndEndsWithoutARecorder) {
    auto run = launch({"--help"});
    ASSERT_EQ(run->waitForExit(), 0) << describe(*run);
    Lines const lines = run->lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("Usage: VtRecorder ", 0), 0u) << lines.front();
    auto const listing = std::find(lines.begin(), lines.end(), "Allowed options:");
    ASSERT_NE(listing, lines.end());
    EXPECT_NE(std::find(listing, lines.end(), ""), lines.end()) << "the listing ends with a blank line";
    EXPECT_TRUE(run->statusLines().empty());
    // The help only prints: the home folder it was given stays empty (no crash-log folder either).
    EXPECT_TRUE(fs::is_empty(m_root / "home")) << describe(*run);
}

TEST_F(ProcessRecorderRun, QuitWithNothingRecordedEndsTheRun) {
    auto run = launch({"-f" + m_recordings.string()});
    m_editor->quit();
    EXPECT_EQ(run->waitForExit(20s), 0) << describe(*run);
    EXPECT_EQ(run->lines(), Lines{});
    EXPECT_FALSE(fs::exists(m_tmp->errorFile()));
}

// A value the recorder cannot take ends it at once with why: recording something other than what was
// asked (the whole screen for an area it could not read) would pass for success.
TEST_F(ProcessRecorderRun, ValuesThatCannotBeRecordedAreRefusedWithTheirReason) {
    VT_REQUIRE_XVFB();
    std::string const take = (m_recordings / "Take.vlrec").string();
    struct Row {
        Lines arguments;
        std::string why;
    };
    Row const rows[] = {
        {{"--screen", "-x", "abc", "-y", "0", "-w", "200", "-h", "100", "-f", take},
         "the argument ('abc') for option '--x' is invalid"},
        {{"--screen", "-w", "-5", "-f", take}, "the width (-w) cannot be -5: it must be 0 or more"},
        {{"--screen", "-x", "5000", "-y", "5000", "-f", take},
         "the area at 5000, 5000 lies off the screen (1920 x 1080 at 0, 0): give -x and -y inside it"},
        // The whole area lies on the screen: none of the movie shows what is off it.
        {{"--screen", "-x", "1800", "-w", "500", "-f", take},
         "the area of 500 x 1080 at 1800, 0 does not lie inside the screen it records (1920 x 1080 at 0, "
         "0): give -x and -y of at least 0 and 0, -x plus -w of at most 1920 and -y plus -h of at most 1080"},
        {{"--screen", "-x", "-10", "-y", "100", "-w", "200", "-h", "100", "-f", take},
         "the area of 200 x 100 at -10, 100 does not lie inside the screen it records (1920 x 1080 at 0, "
         "0): give -x and -y of at least 0 and 0, -x plus -w of at most 1920 and -y plus -h of at most 1080"},
        {{"--screen", "-y", "1000", "-h", "81", "-f", take},
         "the area of 1920 x 81 at 0, 1000 does not lie inside the screen it records (1920 x 1080 at 0, "
         "0): give -x and -y of at least 0 and 0, -x plus -w of at most 1920 and -y plus -h of at most 1080"},
        // No size a movie cannot hold: it would wrap at 65536.
        {{"--screen", "-w", "65536", "-f", take},
         "the width (-w) cannot be 65536: a movie is at most 65535 pixels wide and high"},
        {{"--screen", "-w", "99999", "-f", take},
         "the width (-w) cannot be 99999: a movie is at most 65535 pixels wide and high"},
        {{"--screen", "-w", "70000", "-f", take},
         "the width (-w) cannot be 70000: a movie is at most 65535 pixels wide and high"},
        {{"--screen", "-h", "70000", "-f", take},
         "the height (-h) cannot be 70000: a movie is at most 65535 pixels wide and high"},
        // A screen movie counts time in 1/30000 s and a picture lasts at least one of those: at more
        // pictures per second the movie would refuse them.
        {{"--screen", "-F", "30001", "-f", take},
         "the pictures per second (-F) cannot be 30001: a screen movie holds at most 30000 pictures per "
         "second"},
        {{"--screen", "-F", "100000", "-f", take},
         "the pictures per second (-F) cannot be 100000: a screen movie holds at most 30000 pictures per "
         "second"},
        {{"--screen", "-F", "0", "-f", take}, "the pictures per second (-F) cannot be 0: it must be above 0"},
        // As the editor calls it: refused before anything is prepared.
        {{"--screen", "-F", "70000", "-f", m_recordings.string(), "-n", "Take"},
         "the pictures per second (-F) cannot be 70000: a screen movie holds at most 30000 pictures per "
         "second"},
        {{"--screen", "-f", take, "extra"},
         "\"extra\" is no option: each value follows its option (such as -f NAME.vlrec), and a value with "
         "spaces is given in quotes"},
        {{"-f", take},
         "nothing to record was given: give --screen, -a MICROPHONE, --systemAudio or -v CAMERA"},
        {{"--screen", "-f", ""}, "-f is given no path: give the recording's path, such as -f NAME.vlrec"},
        {{"--screen", "-c", "1", "-f", m_recordings.string()},
         "-f " + m_recordings.string() +
             " names no recording bundle: give a path ending in .vlrec, or the folder with -n NAME.vlrec"},
        {{"--bogus", "-f", take}, "unrecognised option '--bogus'"},
        // -n takes a name in the -f folder, never a path that leads out of it; and a -f path that is a
        // bundle itself takes no -n, by hand or not.
        {{"--screen", "-c", "1", "-f", m_recordings.string(), "-n", "../escape"},
         "-n ../escape is a path, not a name: give the bundle's name alone (such as -n NAME), and the folder "
         "that holds it with -f"},
        {{"--screen", "-c", "1", "-f", m_recordings.string(), "-n", "in/side.vlrec"},
         "-n in/side.vlrec is a path, not a name: give the bundle's name alone (such as -n NAME), and the "
         "folder that holds it with -f"},
        {{"--screen", "-f", m_recordings.string(), "-n", ".."},
         "-n .. is a path, not a name: give the bundle's name alone (such as -n NAME), and the folder that "
         "holds it with -f"},
        {{"--screen", "-f", take, "-n", "second"},
         "-f " + take +
             " names a recording bundle and -n second names another: give the bundle's path alone (-f "
             "NAME.vlrec), or its folder with -n NAME"},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.why);
        auto run = launch(row.arguments);
        EXPECT_EQ(run->waitForExit(20s), 31) << describe(*run);
        EXPECT_EQ(run->lines(),
                  Lines{"VtRecorder: " + row.why + ". Nothing was recorded; see VtRecorder --help."})
            << describe(*run);
        EXPECT_TRUE(fs::is_empty(m_recordings)) << describe(*run);
        EXPECT_FALSE(fs::exists(m_root / "escape.vlrec")) << "a bundle was written beside the -f folder";
        EXPECT_TRUE(run->statusLines().empty()) << describe(*run);
    }
}

TEST_F(ProcessRecorderRun, KillingTheDrivingProcessEndsTheRecorder) {
    struct Row {
        char const* name;
        // Whether the recorder is waiting in its command loop when its driver is killed; otherwise it
        // is still starting and learns its parent only after the driver is gone.
        bool settled;
        std::chrono::milliseconds limit;
    };
    for (Row const row : {Row{"waiting for commands", true, 1500ms}, Row{"while starting", false, 10000ms}}) {
        SCOPED_TRACE(row.name);
        auto run = launch({"-f" + m_recordings.string()}, true);
        pid_t recorder = -1;
        for (int i = 0; i < 500 && recorder <= 0; ++i) {
            recorder = firstChild(run->pid());
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_GT(recorder, 0);
        if (row.settled) {
            // The command loop's wake-up signal handler is in place once the loop is made.
            for (int i = 0; i < 1000 && !catchesSignal(recorder, SIGURG); ++i)
                std::this_thread::sleep_for(10ms);
            ASSERT_TRUE(catchesSignal(recorder, SIGURG));
            std::this_thread::sleep_for(200ms);
        }

        ::kill(run->pid(), SIGKILL);
        auto const killed = std::chrono::steady_clock::now();
        while (processAlive(recorder) && std::chrono::steady_clock::now() - killed < 15s)
            std::this_thread::sleep_for(10ms);
        EXPECT_FALSE(processAlive(recorder));
        EXPECT_LT(std::chrono::steady_clock::now() - killed, row.limit);
        if (processAlive(recorder))
            ::kill(recorder, SIGKILL);
        run->waitForExit(5s);
        EXPECT_FALSE(fs::exists(m_tmp->errorFile()));
    }
}

TEST_F(ProcessRecorderRun, AFullRecordingPrintsEveryStateAndEndsWithItsBundle) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    unsigned long const window = client.createWindow(100, 100, 320, 240);
    client.drawPattern(window, 320, 240, 1);

    auto run = launch(editorArguments(screenArea()));
    m_editor->prepare();
    ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
    m_editor->start();
    ASSERT_TRUE(run->waitForLine("%running"));
    std::this_thread::sleep_for(1s);
    client.drawPattern(window, 320, 240, 2);
    m_editor->pause();
    ASSERT_TRUE(run->waitForLine("%paused"));
    m_editor->resume();
    std::this_thread::sleep_for(1s);
    client.drawPattern(window, 320, 240, 3);
    m_editor->stop();
    m_editor->quit();

    ASSERT_EQ(run->waitForExit(), 0) << describe(*run);
    EXPECT_THAT(run->statusLines(), ElementsAre("%prepared", "%running", "%paused", "%running", "%stopped",
                                                StartsWith("%framesMissed ")));
    EXPECT_TRUE(fs::exists(bundle() / "project.xml"));
    EXPECT_GT(videoPackets(bundle() / "screen.mov"), 0);
    EXPECT_FALSE(fs::exists(m_tmp->errorFile()));
    client.destroyWindow(window);
}

// The editor's commands wake the recorder: a recording lasts from its start to its stop, within two
// frames, whenever in the recorder's wait between commands they come. The movie's frames are counted,
// not its stated length.
TEST_F(ProcessRecorderRun, ARecordingLastsFromItsStartToItsStopWithinTwoFrames) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    unsigned long const window = client.createWindow(100, 100, 320, 240);
    client.drawPattern(window, 320, 240, 1);
    constexpr double kRate = 15;
    for (double const asked : {1.36, 2.2}) {
        SCOPED_TRACE(asked);
        fs::remove_all(bundle());
        auto run = launch(editorArguments(screenArea()));
        m_editor->setRecorderProcess(run->pid());
        m_editor->prepare();
        ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
        // Into the recorder's wait, as a user's start comes.
        std::this_thread::sleep_for(170ms);
        auto const started = std::chrono::steady_clock::now();
        m_editor->start();
        std::this_thread::sleep_until(started + std::chrono::duration<double>(asked));
        auto const stopped = std::chrono::steady_clock::now();
        m_editor->stop();
        m_editor->quit();
        ASSERT_EQ(run->waitForExit(), 0) << describe(*run);

        double const recorded = std::chrono::duration<double>(stopped - started).count();
        MoviePeriods const movie = moviePeriods(bundle() / "screen.mov", kRate);
        ASSERT_GT(movie.packets, 0) << describe(*run);
        EXPECT_NEAR(double(movie.periods) / kRate, recorded, 2 / kRate)
            << movie.periods << " frames at " << kRate << " per second for a recording of " << recorded
            << " seconds";
    }
    client.destroyWindow(window);
}

// A recorder held up (stopped by a signal, as a machine too busy to run it holds it up) takes no frame
// meanwhile: the picture before holds the missed periods. It counts them in the bundle, beside the
// frames it was due, and says so on its last line; the movie holds the frames it did take.
TEST_F(ProcessRecorderRun, FramesMissedWhileTheRecorderIsHeldUpAreCountedInTheBundleAndSaid) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    unsigned long const window = client.createWindow(100, 100, 320, 240);
    client.drawPattern(window, 320, 240, 1);

    auto run = launch(editorArguments(screenArea()));
    m_editor->prepare();
    ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
    m_editor->start();
    ASSERT_TRUE(run->waitForLine("%running"));
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(::kill(run->pid(), SIGSTOP), 0);
    // Held for twelve periods of its 15 frames a second.
    std::this_thread::sleep_for(800ms);
    ASSERT_EQ(::kill(run->pid(), SIGCONT), 0);
    std::this_thread::sleep_for(500ms);
    m_editor->stop();
    m_editor->quit();

    ASSERT_EQ(run->waitForExit(), 0) << describe(*run);
    std::optional<KryStreamData::CapturedFrames> const frames =
        KryStreamData::readCapturedFramesFile((bundle() / "capturedframes.txt").string());
    ASSERT_TRUE(frames) << describe(*run);
    EXPECT_GE(frames->missed, 11);
    // Each missed frame is a period the movie spans without a picture of its own.
    MoviePeriods const movie = moviePeriods(bundle() / "screen.mov", 15);
    EXPECT_GT(movie.packets, 0);
    EXPECT_EQ(movie.periods - movie.packets, frames->missed);
    EXPECT_EQ(frames->due, movie.periods);
    EXPECT_EQ(run->statusLines(), (Lines{"%prepared", "%running", "%stopped",
                                         "%framesMissed " + std::to_string(frames->missed) + " of " +
                                             std::to_string(frames->due) +
                                             " frames were not captured; the machine was too busy"}));
    client.destroyWindow(window);
}

// The frames are coded under the normal policy, where the X server that every grab and pointer query
// waits for still gets its turns on a busy machine: never under a real-time policy above it.
TEST_F(ProcessRecorderRun, TheFramesAreCodedUnderTheNormalPolicyBesideTheXServer) {
    VT_REQUIRE_XVFB();
    auto run = launch(editorArguments(screenArea()));
    m_editor->prepare();
    ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
    m_editor->start();
    ASSERT_TRUE(run->waitForLine("%running"));
    // The coder's thread is named "sam".
    std::optional<pid_t> coder;
    for (fs::directory_entry const& task :
         fs::directory_iterator("/proc/" + std::to_string(run->pid()) + "/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name == "sam")
            coder = pid_t(std::stoi(task.path().filename().string()));
    }
    ASSERT_TRUE(coder) << "no coding thread";
    EXPECT_EQ(sched_getscheduler(*coder), SCHED_OTHER);
    // A take stopped before its first frame holds no movie; let it take a few.
    std::this_thread::sleep_for(500ms);
    m_editor->stop();
    m_editor->quit();
    ASSERT_EQ(run->waitForExit(), 0) << describe(*run);
}

TEST_F(ProcessRecorderRun, PrepareSentLongAfterTheLaunchIsHeardAndAnAbortEndsWith30AndNoBundle) {
    VT_REQUIRE_XVFB();
    auto run = launch(editorArguments(screenArea()));
    // The recorder has long opened the command queue when the editor's prepare empties it and sends.
    std::this_thread::sleep_for(1500ms);
    m_editor->prepare();
    ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
    m_editor->start();
    ASSERT_TRUE(run->waitForLine("%running"));
    std::this_thread::sleep_for(500ms);
    m_editor->abort();
    m_editor->quit();

    EXPECT_EQ(run->waitForExit(), 30) << describe(*run);
    EXPECT_FALSE(fs::exists(bundle()));
    EXPECT_FALSE(fs::exists(m_tmp->errorFile()));
}

TEST_F(ProcessRecorderRun, TooLittleSpaceBeforeRecordingAbortsWith31AndNoBundle) {
    VT_REQUIRE_MOUNT_NAMESPACE();
    struct Row {
        char const* name;
        bool prepared;
    };
    for (Row const row : {Row{"before any command", false}, Row{"after prepare", true}}) {
        SCOPED_TRACE(row.name);
        if (row.prepared && !XvfbServer::shared().running())
            GTEST_SKIP() << "no X server for this test: " << XvfbServer::shared().why();
        std::string why;
        ASSERT_TRUE(mountTmpfs(m_recordings.string(), 200ULL << 20, false, &why)) << why;
        fs::remove(m_tmp->errorFile());
        m_editor.reset();
        m_editor = VtRecorderIPC::Communicator::create();

        auto run = launch(editorArguments(screenArea()));
        if (row.prepared)
            m_editor->prepare();
        EXPECT_EQ(run->waitForExit(), 31) << describe(*run);
        Lines const lines = run->lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "No free space - true to abort loop"), lines.end())
            << describe(*run);
        EXPECT_FALSE(fs::exists(bundle()));
        std::optional<ErrorFileContent> const error = errorFile();
        ASSERT_TRUE(error) << describe(*run);
        EXPECT_EQ(*error,
                  (ErrorFileContent{1, "Unable to Record",
                                    "You do not have enough free disk space to record. Delete some files or "
                                    "choose a new default location to save the recordings in the "
                                    "Preferences dialog."}));
        ::umount(m_recordings.c_str());
    }
}

TEST_F(ProcessRecorderRun, DiskRunningFullWhileRecordingStopsWith31AndKeepsAPlayableMovie) {
    VT_REQUIRE_XVFB();
    VT_REQUIRE_MOUNT_NAMESPACE();
    XTestClient client;
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(recordOntoASmallDisk(client, window));

    auto run = launch(editorArguments(screenArea()));
    m_editor->prepare();
    ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
    m_editor->start();
    ASSERT_TRUE(run->waitForLine("%running"));
    std::this_thread::sleep_for(2s);
    fillTheRecordingsDisk();
    ASSERT_TRUE(run->waitForLine("No free space - true to recorder stop", 10s)) << describe(*run);
    EXPECT_EQ(run->waitForExit(), 31) << describe(*run);
    EXPECT_THAT(run->statusLines(),
                ElementsAre("%prepared", "%running", "%stopped", StartsWith("%framesMissed ")));
    EXPECT_TRUE(fs::exists(bundle() / "project.xml"));
    EXPECT_GT(videoPackets(bundle() / "screen.mov"), 0);
    std::optional<ErrorFileContent> const error = errorFile();
    ASSERT_TRUE(error);
    EXPECT_EQ(*error,
              (ErrorFileContent{1, "Veltrano Stopped Recording",
                                "You do not have any remaining disk space. Delete some files or choose a "
                                "new default location to save the recordings in the Preferences dialog."}));
    client.destroyWindow(window);
    ::umount(m_recordings.c_str());
}

// By hand the same: a disk running full stops the recording while its project can still be written,
// says so, and leaves a bundle whose movie plays and whose project is whole.
TEST_F(ProcessRecorderRun, DiskRunningFullWhileRecordingByHandStopsWith31SaysSoAndKeepsTheBundle) {
    VT_REQUIRE_XVFB();
    VT_REQUIRE_MOUNT_NAMESPACE();
    XTestClient client;
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(recordOntoASmallDisk(client, window));

    auto run = launchRecordingAtOnce();
    ASSERT_TRUE(run->waitForLine("%running")) << describe(*run);
    std::this_thread::sleep_for(2s);
    fillTheRecordingsDisk();
    EXPECT_EQ(run->waitForExit(), 31) << describe(*run);
    std::vector<std::string> const said = run->lines();
    EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](std::string const& line) {
        return line.rfind("VtRecorder: the disk is full", 0) == 0;
    })) << describe(*run);
    EXPECT_THAT(run->statusLines(),
                ElementsAre("%prepared", "%running", "%stopped", StartsWith("%framesMissed ")));
    std::error_code error;
    EXPECT_GT(fs::file_size(bundle() / "project.xml", error), 0u) << error.message();
    std::ifstream project(bundle() / "project.xml");
    std::string const text((std::istreambuf_iterator<char>(project)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("</Project>"), std::string::npos) << text;
    EXPECT_GT(videoPackets(bundle() / "screen.mov"), 0);
    client.destroyWindow(window);
    ::umount(m_recordings.c_str());
}

TEST_F(ProcessRecorderRun, AnOutputFolderThatCannotHoldTheBundleEndsWith31AndSaysSo) {
    VT_REQUIRE_XVFB();
    struct Row {
        char const* name;
        bool readOnlyMount;
    };
    for (Row const row : {Row{"read-only folder", true}, Row{"a file in its place", false}}) {
        SCOPED_TRACE(row.name);
        if (row.readOnlyMount) {
            VT_REQUIRE_MOUNT_NAMESPACE();
            std::string why;
            ASSERT_TRUE(mountTmpfs(m_recordings.string(), 1ULL << 30, true, &why)) << why;
        } else {
            fs::remove_all(m_recordings);
            std::ofstream(m_recordings) << "not a folder";
        }
        fs::remove(m_tmp->errorFile());
        // A new sender for each recorder, as the editor makes after its clean-up; the old one removes the
        // queue's name when it goes, so it goes first.
        m_editor.reset();
        m_editor = VtRecorderIPC::Communicator::create();
        auto run = launch(editorArguments(screenArea()));
        m_editor->prepare();
        EXPECT_EQ(run->waitForExit(), 31) << describe(*run);
        EXPECT_TRUE(run->statusLines().empty());
        std::optional<ErrorFileContent> const error = errorFile();
        ASSERT_TRUE(error) << describe(*run);
        EXPECT_EQ(*error,
                  (ErrorFileContent{std::nullopt, "Unable to Create Folder",
                                    "Veltrano could not add the recording into the folder specified in the "
                                    "Veltrano Preferences. Please check your permissions for the folder"}));
        if (row.readOnlyMount)
            ::umount(m_recordings.c_str());
    }
}

// Started by hand into a place it cannot write, the recorder says so before it prepares and ends,
// rather than recording until it is stopped and losing the recording then.
TEST_F(ProcessRecorderRun, ABundleByHandThatCannotBeWrittenIsRefusedBeforeTheRecordingStarts) {
    VT_REQUIRE_XVFB();
    VT_REQUIRE_MOUNT_NAMESPACE();
    fs::path const readOnly = m_recordings / "read-only";
    fs::path const readOnlyBundle = m_recordings / "Mounted.vlrec";
    for (fs::path const& folder : {readOnly, readOnlyBundle}) {
        fs::create_directories(folder);
        std::string why;
        ASSERT_TRUE(mountTmpfs(folder.string(), 1ULL << 20, true, &why)) << why;
    }
    struct Row {
        char const* name;
        fs::path bundle;
    };
    Row const rows[] = {
        {"a bundle in a folder it cannot write", readOnly / "Take.vlrec"},
        {"a bundle below a missing folder it cannot make", readOnly / "missing" / "Take.vlrec"},
        {"an existing bundle folder it cannot write", readOnlyBundle},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        auto run = launch({"--screen", "-f", row.bundle.string()});
        // No signal is needed: the run ends by itself.
        EXPECT_EQ(run->waitForExit(20s), 31) << describe(*run);
        EXPECT_TRUE(run->statusLines().empty()) << describe(*run);
        Lines const lines = run->lines();
        auto const said = std::find_if(lines.begin(), lines.end(), [](std::string const& line) {
            return line.rfind("VtRecorder: nothing was recorded: ", 0) == 0 &&
                   line.find("Read-only file system") != std::string::npos &&
                   line.find("Give -f a place you can write to.") != std::string::npos;
        });
        ASSERT_NE(said, lines.end()) << describe(*run);
        EXPECT_TRUE(fs::is_empty(readOnly));
        EXPECT_TRUE(fs::is_empty(readOnlyBundle));
        // The error file, in the recorder's private temporary folder, says what the output said: a
        // recorder started by hand has no editor's Preferences to point at.
        std::optional<ErrorFileContent> const error = errorFile();
        ASSERT_TRUE(error) << describe(*run);
        EXPECT_EQ(error->localizedError, "Unable to Create Folder");
        std::string reason = said->substr(std::string("VtRecorder: nothing was recorded: ").size());
        reason[0] = char(std::toupper(static_cast<unsigned char>(reason[0])));
        EXPECT_EQ(error->localizedRecovery, reason);
        EXPECT_EQ(error->localizedRecovery.find("Preferences"), std::string::npos);
        fs::remove(m_tmp->errorFile());
    }
    for (fs::path const& folder : {readOnly, readOnlyBundle})
        ::umount(folder.c_str());
}

// A second take into the name of the first never writes into the first's bundle: its side files
// would stay beside the new movie and be read as the new take's.
TEST_F(ProcessRecorderRun, ASecondTakeIntoAnExistingBundleIsRefusedAndTheFirstStaysAsItWas) {
    VT_REQUIRE_XVFB();
    fs::path const take = m_recordings / "Take.vlrec";
    auto first = launch({"--screen", "--KRY2", "-f", take.string()});
    ASSERT_TRUE(first->waitForLine("%running")) << describe(*first);
    std::this_thread::sleep_for(1s);
    ::kill(first->pid(), SIGINT);
    ASSERT_EQ(first->waitForExit(), 0) << describe(*first);
    ASSERT_TRUE(fs::exists(take / "cursorImageData.dat"));
    // Each file of the first take with its size and time.
    auto files = [](fs::path const& folder) {
        std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> found;
        for (auto const& entry : fs::directory_iterator(folder))
            found[entry.path().filename().string()] = {entry.file_size(), entry.last_write_time()};
        return found;
    };
    auto const firstTake = files(take);

    struct Row {
        char const* name;
        Lines arguments;
    };
    Lines editor = editorArguments(screenArea());
    std::replace(editor.begin(), editor.end(), std::string("-n") + kBundleName, std::string("-nTake.vlrec"));
    Row const rows[] = {
        {"by hand", {"--screen", "-f", take.string()}},
        {"as the editor calls it", editor},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove(m_tmp->errorFile());
        m_editor.reset();
        m_editor = VtRecorderIPC::Communicator::create();
        auto run = launch(row.arguments);
        m_editor->prepare();
        EXPECT_EQ(run->waitForExit(20s), 31) << describe(*run);
        EXPECT_TRUE(run->statusLines().empty()) << describe(*run);
        Lines const lines = run->lines();
        EXPECT_THAT(lines, ::testing::Contains("VtRecorder: nothing was recorded: " + take.string() +
                                               " already holds a recording. Give -f a new name, or remove "
                                               "it."))
            << describe(*run);
        EXPECT_EQ(files(take), firstTake);
        std::optional<ErrorFileContent> const error = errorFile();
        ASSERT_TRUE(error) << describe(*run);
        EXPECT_EQ(error->localizedError, "Unable to Create Folder");
    }
}

// A folder of the bundle's name that holds no take, only a file of the user's, is no first take: the
// recording goes into it and leaves the user's file as it was.
TEST_F(ProcessRecorderRun, ABundleFolderHoldingOnlyTheUsersFilesIsRecordedInto) {
    VT_REQUIRE_XVFB();
    fs::path const take = m_recordings / "Notes.vlrec";
    fs::create_directories(take);
    std::ofstream(take / "notes.txt") << "kept\n";
    auto run = launch({"--screen", "--KRY2", "-f", take.string()});
    ASSERT_TRUE(run->waitForLine("%running")) << describe(*run);
    std::this_thread::sleep_for(1s);
    ::kill(run->pid(), SIGINT);
    ASSERT_EQ(run->waitForExit(), 0) << describe(*run);
    EXPECT_TRUE(fs::exists(take / "screen.mov"));
    std::ifstream notes(take / "notes.txt");
    std::string kept;
    std::getline(notes, kept);
    EXPECT_EQ(kept, "kept");
}

TEST_F(ProcessRecorderRun, ScreenAndSystemAudioRecordingLeavesExactlyTheBundlesFiles) {
    VT_REQUIRE_XVFB();
    VT_REQUIRE_PULSE();
    XTestClient client;
    unsigned long const window = client.createWindow(100, 100, 320, 240);
    client.drawPattern(window, 320, 240, 1);
    Lines recordingArgs = screenArea();
    recordingArgs.push_back("--systemAudio");

    auto run = launch(editorArguments(recordingArgs));
    m_editor->prepare();
    ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
    m_editor->start();
    ASSERT_TRUE(run->waitForLine("%running"));

    // A user at work: drawing, moving, a Shift-click, while a tone plays into the system output.
    std::vector<float> tone(44100 * 2 * 2);
    for (std::size_t i = 0; i < tone.size() / 2; ++i)
        tone[2 * i] = tone[2 * i + 1] = 0.5f * std::sin(2.0 * M_PI * 660.0 * double(i) / 44100.0);
    std::thread player([&] { PulseServer::shared().play(tone); });
    for (int step = 0; step < 20; ++step) {
        client.moveTo(120 + 10 * step, 150 + 3 * step);
        client.fillRect(window, 8 * step, 10, 8, 8, Rgb{255, uint8_t(10 * step), 0});
        std::this_thread::sleep_for(100ms);
    }
    client.keyDown("Shift_L");
    client.click(1);
    client.keyUp("Shift_L");
    player.join();
    m_editor->pause();
    ASSERT_TRUE(run->waitForLine("%paused"));
    std::this_thread::sleep_for(1s);
    m_editor->resume();
    client.drawPattern(window, 320, 240, 4);
    std::this_thread::sleep_for(2s);
    m_editor->stop();
    m_editor->quit();

    ASSERT_EQ(run->waitForExit(), 0) << describe(*run);
    EXPECT_THAT(run->statusLines(), ElementsAre("%prepared", "%running", "%paused", "%running", "%stopped",
                                                StartsWith("%framesMissed ")));
    std::set<std::string> files;
    for (fs::directory_entry const& entry : fs::directory_iterator(bundle()))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"screen.mov", "audiotrack0.mov", "cursorlocation.dat",
                                            "frontmost.dat", "cursoraction.dat", "recordingregion.dat",
                                            "dirtyrect.dat", "slideTitles.dat", "slideTexts.dat",
                                            "slideNotes.dat", "cursorImageData.dat", "screen.bif",
                                            "capturedframes.txt", "project.xml"}));
    EXPECT_GT(videoPackets(bundle() / "screen.mov"), 0);
    // The tone reached the system-audio movie.
    EXPECT_GT(audioPeak(bundle() / "audiotrack0.mov"), 0.1f);
    client.destroyWindow(window);
}

// The recorder is killed about five seconds into a recording while a client paints a new picture and
// moves the pointer every tenth of a second. The screen movie rebuilt from its index plays every frame
// up to the writer's last flush (movie and index reach the disk together at most about every two
// seconds), each one of the painted pictures, in painting order, at the time it was on the screen;
// the side files read back to their last whole record.
TEST_F(ProcessRecorderRun, AKilledRecordingIsRecoveredUpToTheLastFlushOfItsMovieAndSideFiles) {
    VT_REQUIRE_XVFB();
    constexpr int kX = 100, kY = 100, kWidth = 320, kHeight = 240;
    constexpr auto kStep = 100ms;
    constexpr double kKillAfter = 5.0;
    // Two seconds between flushes, the flush waiting for the next sample, and the frame the coder
    // holds back.
    constexpr double kMayLose = 2.5;
    // A frame is grabbed up to a frame period after the picture changed and stamped with its grab.
    constexpr double kFrameSlack = 0.2;
    // The recording's clock starts a little before "%running" reaches the test, where ours starts.
    constexpr double kStartedBefore = 0.25;
    // The coder's quantisation moves a channel by a few steps; any two painted pictures differ by 7 or
    // more in some channel.
    constexpr int kQuantisation = 6;
    XTestClient client;
    WholePatternPainter painter;
    unsigned long const window = client.createWindow(kX, kY, kWidth, kHeight);
    // Beside the recorded area, a window drawn cell by cell: so many small changed rectangles that the
    // changed-rectangle file's buffer fills and goes to the disk on its own between flushes, wherever
    // a record happens to end.
    constexpr int kBusyX = kX + kWidth + 40;
    unsigned long const busy = client.createWindow(kBusyX, kY, kWidth, kHeight);
    auto pointerAt = [](int step) {
        return CGPoint{float(kX + 20 + (step * 13) % 280), float(kY + 20 + (step * 7) % 200)};
    };
    painter.paint(window, kWidth, kHeight, 0);
    client.moveTo(int(pointerAt(0).x), int(pointerAt(0).y));

    auto run = launch(editorArguments(screenArea()));
    m_editor->prepare();
    ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
    m_editor->start();
    ASSERT_TRUE(run->waitForLine("%running"));
    auto const started = std::chrono::steady_clock::now();
    auto since = [started] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    // Picture n was put on the screen paintedAt[n] seconds into the recording, and the pointer moved
    // to pointerAt(n) right after.
    std::vector<double> paintedAt{0.0};
    double clickedAt = -1;
    for (int step = 1; since() < kKillAfter; ++step) {
        std::this_thread::sleep_until(started + step * kStep);
        painter.paint(window, kWidth, kHeight, step);
        paintedAt.push_back(since());
        client.drawPattern(busy, kWidth, kHeight, step);
        client.moveTo(int(pointerAt(step).x), int(pointerAt(step).y));
        if (step == 20) {
            client.click(1);
            clickedAt = since();
        }
    }
    ::kill(run->pid(), SIGKILL);
    double const killedAt = since();
    EXPECT_EQ(run->waitForExit(), 128 + SIGKILL);
    client.destroyWindow(window);
    client.destroyWindow(busy);
    fs::path const folder = bundle();
    ASSERT_TRUE(fs::exists(folder / "screen.bif"));
    ASSERT_TRUE(fs::exists(folder / "screen.mov"));
    EXPECT_FALSE(fs::exists(folder / "project.xml"));

    // The movie: every sample of the index whose data reached the disk, played from the start without
    // a gap, up to the last flush.
    fs::path const recovered = m_root / "recovered.mov";
    {
        Held<VtRenderLib::QTRecovery> recovery((folder / "screen.bif").string(),
                                               (folder / "screen.mov").string(), recovered.string(), nullptr);
        ASSERT_TRUE(recovery->recoverQTMovie());
    }
    ReadMovie const movie = readMovie(recovered.string());
    ASSERT_TRUE(movie.opened) << movie.error;
    EXPECT_EQ(movie.codecTag, VtRenderLib::fourCharCode("kry2"));
    EXPECT_EQ(movie.width, kWidth);
    EXPECT_EQ(movie.height, kHeight);
    ASSERT_FALSE(movie.samples.empty());
    EXPECT_TRUE(movie.samples.front().keyFrame);
    auto const indexed = indexedSampleBytes(folder / "screen.bif", folder / "screen.mov");
    ASSERT_EQ(movie.samples.size(), indexed.size());
    int64_t length = 0;
    for (std::size_t i = 0; i < indexed.size(); ++i) {
        EXPECT_EQ(movie.samples[i].bytes, indexed[i]) << "sample " << i;
        EXPECT_EQ(movie.samples[i].decodeTime, length) << "sample " << i;
        length += movie.samples[i].duration;
    }
    double const seconds = double(length) / 30000.0;
    EXPECT_GE(seconds, killedAt - kMayLose) << "killed after " << killedAt << " s";
    EXPECT_LE(seconds, killedAt + kStartedBefore);

    // Every frame decodes, through the codec component the editor loads, to a painted picture within
    // the coder's quantisation, in painting order, while that picture was on the screen (a sample shows
    // the frame before it, which the coder held back, at that frame's time).
    VtScreenCodec::CodecRegistry registry;
    registry.loadComponent(VT_KELOCODEC_PATH);
    VtScreenCodec::SubCodecDecoder decoder(registry, VtRenderLib::fourCharCode("kry2"), kWidth, kHeight, 32);
    std::vector<uint8_t> picture(std::size_t(kWidth) * kHeight * 4);
    int last = 0, largest = 0;
    std::set<int> shown;
    for (std::size_t i = 0; i < movie.samples.size(); ++i) {
        ReadSample const& sample = movie.samples[i];
        ASSERT_EQ(decoder.decodeFrame(sample.bytes.data(), int32_t(sample.bytes.size()), picture.data(),
                                      kWidth * 4),
                  VtScreenCodec::noErr)
            << "sample " << i;
        PatternMatch const match = closestPattern(picture, kWidth, kHeight, int(paintedAt.size()));
        largest = std::max(largest, match.largestDifference);
        EXPECT_LE(match.largestDifference, kQuantisation)
            << "sample " << i << " is no painted picture (closest " << match.seed << ", mean difference "
            << match.meanDifference << ")";
        EXPECT_GE(match.seed, last) << "sample " << i;
        last = std::max(last, match.seed);
        shown.insert(match.seed);
        double const shownAt = double(sample.decodeTime) / 30000.0;
        EXPECT_GE(shownAt, paintedAt[std::size_t(match.seed)] - kFrameSlack) << "sample " << i;
        if (std::size_t(match.seed) + 1 < paintedAt.size())
            EXPECT_LE(shownAt, paintedAt[std::size_t(match.seed) + 1] + kFrameSlack) << "sample " << i;
    }
    // Each picture stays on the screen for a frame period and a half: nearly all of them are there (one
    // the painter's timer shortened may fall between two grabs).
    EXPECT_GE(int(shown.size()), (last + 1) * 9 / 10) << shown.size() << " of " << last + 1;
    std::printf("killed after %.2f s; recovered %.2f s: %zu frames showing pictures 0 to %d of the %zu "
                "painted, largest difference %d\n",
                killedAt, seconds, movie.samples.size(), last, paintedAt.size(), largest);

    // The side files: each reader hands over every whole record and leaves out one the kill cut. Streams
    // that get records all along reach up to the last flush; the clicks come with the one click.
    auto sideFile = [&](char const* name, auto payload, auto recordSize, bool allAlong) {
        using T = decltype(payload);
        SCOPED_TRACE(name);
        fs::path const path = folder / name;
        RecordWalk const walk = walkRecords(path, 20, recordSize);
        std::optional<StreamData<T>> data = readStreamDataFile<T>(path);
        EXPECT_TRUE(data) << "the start time of " << name << " cannot be read from its " << walk.fileBytes
                          << " bytes";
        if (!data)
            return data;
        EXPECT_EQ(data->records.size(), walk.records)
            << walk.fileBytes - walk.wholeBytes << " bytes after the last whole record";
        double previous = 0;
        for (auto const& [time, value] : data->records) {
            EXPECT_GE(time - data->startTime, previous);
            previous = time - data->startTime;
        }
        EXPECT_LE(previous, killedAt + kStartedBefore);
        if (allAlong)
            EXPECT_GE(previous, killedAt - kMayLose) << walk.records << " records";
        // Cut one byte short of its end, the last record is left out and the others stay as they were.
        if (walk.records > 0) {
            std::optional<StreamData<T>> const cut =
                readStreamDataFile<T>(cutCopy(path, walk.wholeBytes - 1));
            EXPECT_TRUE(cut && cut->records.size() == walk.records - 1 &&
                        std::equal(cut->records.begin(), cut->records.end(), data->records.begin(),
                                   [](auto const& a, auto const& b) { return a.first == b.first; }));
        }
        std::printf("%s: %zu whole records up to %.2f s, %zu bytes after them\n", name, walk.records,
                    previous, walk.fileBytes - walk.wholeBytes);
        return data;
    };
    // The pointer's places, in the order it went there.
    if (auto const locations = sideFile("cursorlocation.dat", CGPoint{}, streamRecord(8), true)) {
        int step = 0;
        for (auto const& [time, point] : locations->records) {
            while (step < int(paintedAt.size()) &&
                   (point.x != pointerAt(step).x || point.y != pointerAt(step).y))
                ++step;
            ASSERT_LT(step, int(paintedAt.size()))
                << "(" << point.x << ", " << point.y << ") at " << time - locations->startTime
                << " s is no place the pointer went to, or out of order";
        }
    }
    sideFile("frontmost.dat", CGRect{}, streamRecord(16), true);
    // The one click, at its time.
    if (auto const actions = sideFile("cursoraction.dat", int32_t{}, streamRecord(4), false)) {
        std::vector<double> clicks;
        for (auto const& [time, code] : actions->records)
            if (code & (1 | 2)) // the left button went down or up
                clicks.push_back(time - actions->startTime);
        ASSERT_FALSE(clicks.empty());
        EXPECT_NEAR(clicks.front(), clickedAt, 0.3);
        EXPECT_LE(clicks.back() - clicks.front(), 0.3);
    }
    // What changed on the screen: the two windows, painted over and over.
    if (auto const rects = sideFile("dirtyrect.dat", DirtyRectArray{}, &dirtyRectRecord, true)) {
        for (auto const& [time, changed] : rects->records)
            for (int32_t r = 0; r < changed.count; ++r) {
                CGRect const& rect = changed.rects[std::size_t(r)];
                EXPECT_TRUE(rect.x >= kX && rect.y >= kY && rect.x + rect.width <= kBusyX + kWidth &&
                            rect.y + rect.height <= kY + kHeight)
                    << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height;
            }
    }
    {
        SCOPED_TRACE("cursorImageData.dat");
        fs::path const path = folder / "cursorImageData.dat";
        std::size_t wholeRecords = 0;
        RecordWalk const walk = walkRecords(path, KryCursorData::CursorFileLayout::kHeaderSize,
                                            [&wholeRecords](char const* p, std::size_t available) {
                                                std::size_t const size = cursorChunk(p, available);
                                                wholeRecords +=
                                                    size != 0 && size <= available &&
                                                    p[0] == KryCursorData::CursorFileLayout::kRecordTag;
                                                return size;
                                            });
        auto const reader = KryCursorData::CrossPlatformReader::create(path.string());
        ASSERT_TRUE(reader);
        EXPECT_NE(reader->format(), 0u);
        CursorRecords cursor;
        reader->read(cursor);
        ASSERT_FALSE(cursor.records.empty());
        EXPECT_EQ(cursor.records.size(), wholeRecords);
        double previous = -1;
        for (auto const& [time, id] : cursor.records) {
            EXPECT_GT(time.seconds(), previous);
            previous = time.seconds();
            EXPECT_TRUE(reader->cursorData(id)) << "image " << id;
        }
        EXPECT_GE(previous, killedAt - kMayLose);
        auto const cut =
            KryCursorData::CrossPlatformReader::create(cutCopy(path, walk.wholeBytes - 1).string());
        ASSERT_TRUE(cut);
        CursorRecords uncut;
        cut->read(uncut);
        EXPECT_EQ(uncut.records.size(), cursor.records.size() - 1);
        std::printf("cursorImageData.dat: %zu records up to %.2f s, %zu bytes after the last whole chunk\n",
                    cursor.records.size(), previous, walk.fileBytes - walk.wholeBytes);
    }
}

TEST_F(ProcessRecorderRun, CommandLineModeRecordsAtOnceAndTheHotKeysPauseAndEndIt) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    unsigned long const window = client.createWindow(100, 100, 320, 240);
    client.drawPattern(window, 320, 240, 1);

    auto run = launchRecordingAtOnce();
    ASSERT_TRUE(run->waitForLine("%running")) << describe(*run);
    // Let the hot keys be grabbed.
    std::this_thread::sleep_for(500ms);
    auto press = [&](std::string const& key) {
        client.keyDown("Super_L");
        client.keyDown(key);
        client.keyUp(key);
        client.keyUp("Super_L");
        client.sync();
    };
    press("Left");
    ASSERT_TRUE(run->waitForLine("pause", 5s)) << describe(*run);
    press("Right");
    ASSERT_TRUE(run->waitForLine("unpause", 5s)) << describe(*run);
    client.drawPattern(window, 320, 240, 2);
    std::this_thread::sleep_for(500ms);
    press("Up");

    ASSERT_EQ(run->waitForExit(), 0) << describe(*run);
    // The arrows only print: the recording itself runs on until the end.
    EXPECT_THAT(run->statusLines(),
                ElementsAre("%prepared", "%running", "%stopped", StartsWith("%framesMissed ")));
    EXPECT_TRUE(fs::exists(bundle() / "project.xml"));
    EXPECT_GT(videoPackets(bundle() / "screen.mov"), 0);
    client.destroyWindow(window);
}

// The obvious call by hand: --screen alone records the whole screen, and a -f path ending in .vlrec
// records at once (an editor's channel is there, but its commands are not the recorder's) into a whole
// bundle the editor opens: movie, side data and project. -c 1 with a folder and -n NAME makes the same
// bundle NAME.vlrec in the folder, as the help says.
TEST_F(ProcessRecorderRun,
       AScreenRecordingStartedByHandIntoABundlePathRecordsTheWholeScreenIntoAWholeBundle) {
    VT_REQUIRE_XVFB();
    fs::path const byHand = m_recordings / "By hand.vlrec";
    struct Row {
        char const* name;
        Lines arguments;
    };
    Row const rows[] = {
        {"a -f path ending in .vlrec", {"--screen", "-f", byHand.string()}},
        {"-c 1 with the folder and -n",
         {"--screen", "-c", "1", "-f", m_recordings.string(), "-n", "By hand"}},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(byHand);
        auto run = launch(row.arguments);
        ASSERT_TRUE(run->waitForLine("%running")) << describe(*run);
        // The length of the recording itself.
        std::this_thread::sleep_for(1s);
        ::kill(run->pid(), SIGINT);

        ASSERT_EQ(run->waitForExit(), 0) << describe(*run);
        EXPECT_THAT(run->statusLines(),
                    ElementsAre("%prepared", "%running", "%stopped", StartsWith("%framesMissed ")));
        // A recording that goes as asked has nothing to warn of.
        EXPECT_EQ(run->lines().size(), run->statusLines().size()) << describe(*run);
        EXPECT_EQ(run->standardError().find("Veltrano ["), std::string::npos) << describe(*run);
        // The bundle alone is made.
        EXPECT_EQ(std::distance(fs::directory_iterator(m_recordings), fs::directory_iterator()), 1);
        EXPECT_GT(videoPackets(byHand / "screen.mov"), 0);
        // With the pointer's pictures, as the editor's recordings have them.
        for (char const* file :
             {"project.xml", "screen.bif", "cursorlocation.dat", "cursoraction.dat", "frontmost.dat",
              "recordingregion.dat", "dirtyrect.dat", "cursorImageData.dat"})
            EXPECT_TRUE(fs::exists(byHand / file)) << file;
        auto const reader =
            KryCursorData::CrossPlatformReader::create((byHand / "cursorImageData.dat").string());
        ASSERT_TRUE(reader);
        CursorRecords cursor;
        reader->read(cursor);
        EXPECT_FALSE(cursor.records.empty());
        // The project lays out the movie of the whole 1920 x 1080 screen.
        std::ifstream project(byHand / "project.xml");
        std::string const xml{std::istreambuf_iterator<char>(project), std::istreambuf_iterator<char>()};
        EXPECT_NE(xml.find("src=\"screen.mov\""), std::string::npos) << xml;
        EXPECT_NE(xml.find("rect=\"(0,0,1920,1080)\""), std::string::npos) << xml;
        EXPECT_FALSE(fs::exists(m_tmp->errorFile()));
    }
}

TEST_F(ProcessRecorderRun, DebugAttachSleepDelaysTheRecorderBeforeItServesCommands) {
    auto const start = std::chrono::steady_clock::now();
    auto run = launch({"--debugAttachSleepSeconds=2"});
    m_editor->quit();
    EXPECT_EQ(run->waitForExit(), 0) << describe(*run);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 2s);
}

TEST_F(ProcessRecorderRun, AStopWithNothingRecordedEndsWith31AndTheConversionsWarning) {
    VT_REQUIRE_XVFB();
    auto run = launch(editorArguments(screenArea()));
    m_editor->prepare();
    ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
    // The bundle is converted although nothing was recorded; the conversion says what is missing.
    m_editor->stop();
    m_editor->quit();
    EXPECT_EQ(run->waitForExit(), 31) << describe(*run);
    EXPECT_TRUE(fs::exists(bundle() / "project.xml"));
    std::optional<ErrorFileContent> const error = errorFile();
    ASSERT_TRUE(error) << describe(*run);
    EXPECT_EQ(error->errorCode, std::nullopt);
    EXPECT_EQ(error->localizedError, "Recording Data Missing");
    EXPECT_FALSE(error->localizedRecovery.empty());
    EXPECT_TRUE(error->otherKeys.empty());
}

// A recording stopped, or paused and completed, at once after its start, before any picture is in its
// movie: the movie still holds the pictures of the screen at hand, FFmpeg reads it and the codec
// decodes it to what was on the screen, and the run ends as any finished recording does (the project
// takes the movie as a recording: no "data missing").
TEST_F(ProcessRecorderRun, ARecordingEndedBeforeItsFirstPictureHoldsThePictureAtHand) {
    VT_REQUIRE_XVFB();
    constexpr int kWidth = 320, kHeight = 240;
    constexpr int kQuantisation = 6;
    XTestClient client;
    unsigned long const window = client.createWindow(100, 100, kWidth, kHeight);
    client.drawPattern(window, kWidth, kHeight, 0);
    enum class End { stop, pauseThenStop, signal };
    struct Row {
        char const* name;
        End end;
        Lines statuses;
    };
    for (Row const& row :
         {Row{"stopped at once", End::stop, {"%prepared", "%running", "%stopped"}},
          Row{"paused at once, then completed",
              End::pauseThenStop,
              {"%prepared", "%running", "%paused", "%stopped"}},
          Row{"by hand, ended by a signal at once", End::signal, {"%prepared", "%running", "%stopped"}}}) {
        SCOPED_TRACE(row.name);
        fs::remove_all(bundle());
        fs::remove(m_tmp->errorFile());
        std::unique_ptr<RecorderRun> run;
        if (row.end == End::signal) {
            run = launchRecordingAtOnce();
            ASSERT_TRUE(run->waitForLine("%running")) << describe(*run);
            ::kill(run->pid(), SIGINT);
        } else {
            run = launch(editorArguments(screenArea()));
            m_editor->prepare();
            ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
            // Sent together: the recorder takes them one after the other, well before its first picture.
            m_editor->start();
            if (row.end == End::pauseThenStop) {
                m_editor->pause();
                ASSERT_TRUE(run->waitForLine("%paused")) << describe(*run);
            }
            m_editor->stop();
            m_editor->quit();
        }

        ASSERT_EQ(run->waitForExit(), 0) << describe(*run);
        Lines statuses = run->statusLines();
        ASSERT_FALSE(statuses.empty());
        EXPECT_THAT(statuses.back(), StartsWith("%framesMissed "));
        statuses.pop_back();
        EXPECT_EQ(statuses, row.statuses);
        EXPECT_FALSE(fs::exists(m_tmp->errorFile()));
        EXPECT_TRUE(fs::exists(bundle() / "project.xml"));
        // Two pictures at least: one alone would be read back as a still image.
        EXPECT_GE(videoPackets(bundle() / "screen.mov"), 2) << describe(*run);
        ReadMovie const movie = readMovie((bundle() / "screen.mov").string());
        ASSERT_TRUE(movie.opened) << movie.error << "\n" << describe(*run);
        ASSERT_GE(movie.samples.size(), 2u);
        EXPECT_TRUE(movie.samples.front().keyFrame);
        VtScreenCodec::CodecRegistry registry;
        registry.loadComponent(VT_KELOCODEC_PATH);
        VtScreenCodec::SubCodecDecoder decoder(registry, VtRenderLib::fourCharCode("kry2"), kWidth, kHeight,
                                               32);
        std::vector<uint8_t> picture(std::size_t(kWidth) * kHeight * 4);
        ReadSample const& first = movie.samples.front();
        ASSERT_EQ(
            decoder.decodeFrame(first.bytes.data(), int32_t(first.bytes.size()), picture.data(), kWidth * 4),
            VtScreenCodec::noErr);
        PatternMatch const match = closestPattern(picture, kWidth, kHeight, 1);
        EXPECT_LE(match.largestDifference, kQuantisation) << "mean difference " << match.meanDifference;
    }
    client.destroyWindow(window);
}

// A recording whose screen gives no picture (an X server that gets no time, as on a machine too busy
// to run it) for the whole wait of a stop or a pause for its first pictures: nothing was recorded, and
// the run ends saying so, in its output and in the error file the editor shows, and leaves no movie
// without pictures behind.
TEST_F(ProcessRecorderRun, ARecordingWhoseScreenGivesNoPicturesSaysSoAndLeavesNoEmptyMovie) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    unsigned long const window = client.createWindow(100, 100, 320, 240);
    client.drawPattern(window, 320, 240, 1);
    struct Row {
        char const* name;
        bool pause;
        // Whether the bundle folder is there before, holding only a file of the user's.
        bool usersFolder;
    };
    for (Row const row : {Row{"stopped", false, false}, Row{"paused", true, false},
                          Row{"stopped, in the user's folder", false, true}}) {
        SCOPED_TRACE(row.name);
        fs::remove_all(bundle());
        fs::remove(m_tmp->errorFile());
        if (row.usersFolder) {
            fs::create_directories(bundle());
            std::ofstream(bundle() / "notes.txt") << "kept\n";
        }
        // One picture a second: the second of the first two is due well after the server is held up.
        Lines arguments = editorArguments(screenArea());
        std::replace(arguments.begin(), arguments.end(), std::string("-F15"), std::string("-F1"));
        auto run = launch(arguments);
        m_editor->prepare();
        ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
        m_editor->start();
        ASSERT_TRUE(run->waitForLine("%running")) << describe(*run);
        XvfbServer::shared().freeze();
        // After a pause the editor sends nothing more until the recorder has paused.
        if (row.pause) {
            m_editor->pause();
        } else {
            m_editor->stop();
            m_editor->quit();
        }
        // The server gets its time again once the recorder has given up waiting for the first pictures.
        bool const gaveUp = waitUntil(
            [&] { return run->standardError().find("of its first 2 pictures") != std::string::npos; }, 60s);
        XvfbServer::shared().thaw();
        ASSERT_TRUE(gaveUp) << describe(*run);
        EXPECT_EQ(run->waitForExit(), 31) << describe(*run);
        Lines const lines = run->lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](std::string const& line) {
            return line.rfind("VtRecorder: nothing was recorded: the screen gave no pictures", 0) == 0;
        })) << describe(*run);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "%paused"), 0) << describe(*run);
        std::optional<ErrorFileContent> const error = errorFile();
        ASSERT_TRUE(error) << describe(*run);
        EXPECT_EQ(error->localizedError, "Nothing Was Recorded");
        EXPECT_NE(error->localizedRecovery.find("gave no pictures to record for 5 seconds"),
                  std::string::npos)
            << error->localizedRecovery;
        // Nothing of it is left to be taken for a recording; the user's own file stays.
        if (row.usersFolder) {
            ASSERT_TRUE(fs::is_directory(bundle())) << "the user's folder went\n" << describe(*run);
            std::set<std::string> names;
            for (auto const& entry : fs::directory_iterator(bundle()))
                names.insert(entry.path().filename().string());
            EXPECT_EQ(names, std::set<std::string>{"notes.txt"}) << describe(*run);
        } else {
            EXPECT_FALSE(fs::exists(bundle())) << describe(*run);
        }
    }
    client.destroyWindow(window);
}

// The start asks nothing of the X server: with the server held up (a machine too busy to run it) the
// recording is running at once, and its pictures come once the server gets its time again.
TEST_F(ProcessRecorderRun, AStartWhileTheXServerIsHeldUpRunsAtOnce) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    unsigned long const window = client.createWindow(100, 100, 320, 240);
    client.drawPattern(window, 320, 240, 1);
    auto run = launch(editorArguments(screenArea()));
    m_editor->prepare();
    ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
    XvfbServer::shared().freeze();
    m_editor->start();
    bool const running = run->waitForLine("%running", 20s);
    XvfbServer::shared().thaw();
    ASSERT_TRUE(running) << describe(*run);
    m_editor->stop();
    m_editor->quit();
    ASSERT_EQ(run->waitForExit(), 0) << describe(*run);
    EXPECT_THAT(run->statusLines(),
                ElementsAre("%prepared", "%running", "%stopped", StartsWith("%framesMissed ")));
    EXPECT_GE(videoPackets(bundle() / "screen.mov"), 2) << describe(*run);
    EXPECT_FALSE(fs::exists(m_tmp->errorFile()));
    client.destroyWindow(window);
}

// An X server that goes away while the recorder records ends the run as failed, saying why in its
// output and in the error file the editor shows, not with the X library's silent exit code 1.
TEST_F(ProcessRecorderRun, LosingTheXServerWhileRecordingEndsWith31AndSaysWhy) {
    VT_REQUIRE_XVFB();
    TestProcess server;
    std::string const display = startOwnXvfb(server);
    ASSERT_FALSE(display.empty()) << "the test's own Xvfb did not start";
    auto run = launch(editorArguments(screenArea()), false, {{"DISPLAY", display}});
    m_editor->prepare();
    ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
    m_editor->start();
    ASSERT_TRUE(run->waitForLine("%running")) << describe(*run);
    ::kill(server.pid(), SIGKILL);
    server.stop();
    EXPECT_EQ(run->waitForExit(), 31) << describe(*run);
    Lines const lines = run->lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "VtRecorder: the connection to the X display was lost; the recording stopped."),
              lines.end())
        << describe(*run);
    std::optional<ErrorFileContent> const error = errorFile();
    ASSERT_TRUE(error) << describe(*run);
    EXPECT_EQ(error->localizedError, "Veltrano Stopped Recording");
    EXPECT_NE(error->localizedRecovery.find("connection to the X display was lost"), std::string::npos)
        << error->localizedRecovery;
}

TEST_F(ProcessRecorderRun, QuitAfterOnlyAPrepareEndsAsAbortedWithoutTheEmptyBundle) {
    VT_REQUIRE_XVFB();
    auto run = launch(editorArguments(screenArea()));
    m_editor->prepare();
    ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
    ASSERT_TRUE(fs::exists(bundle()));
    // After the quit no further command is read: nothing was recorded, so the run ends as aborted.
    m_editor->quit();
    EXPECT_EQ(run->waitForExit(20s), 30) << describe(*run);
    EXPECT_FALSE(fs::exists(bundle()));
    EXPECT_FALSE(fs::exists(m_tmp->errorFile()));
}

TEST_F(ProcessRecorderRun, ASignalStopsACommandLineRecordingAsTheStopCommandDoes) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    unsigned long const window = client.createWindow(100, 100, 320, 240);
    client.drawPattern(window, 320, 240, 1);
    for (int const signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        fs::remove_all(bundle());
        auto run = launchRecordingAtOnce();
        ASSERT_TRUE(run->waitForLine("%running")) << describe(*run);
        std::this_thread::sleep_for(1500ms);
        ::kill(run->pid(), signal);

        ASSERT_EQ(run->waitForExit(), 0) << describe(*run);
        EXPECT_THAT(run->statusLines(),
                    ElementsAre("%prepared", "%running", "%stopped", StartsWith("%framesMissed ")));
        EXPECT_TRUE(fs::exists(bundle() / "project.xml"));
        // The movie is finished: FFmpeg reads it whole, with the samples of the second and a half.
        ReadMovie const movie = readMovie((bundle() / "screen.mov").string());
        ASSERT_TRUE(movie.opened) << movie.error;
        EXPECT_GE(movie.samples.size(), 10u);
        EXPECT_GT(videoPackets(bundle() / "screen.mov"), 0);
        EXPECT_FALSE(fs::exists(m_tmp->errorFile()));
    }
    client.destroyWindow(window);
}

// A signal ends a recording by hand in whichever state it finds it: one that comes as the recording is
// prepared stops it as soon as it runs, with its movie finished; one that comes while the first one's
// stop is finishing the movies ends the process at once, by the signal.
TEST_F(ProcessRecorderRun, ASignalEndsACommandLineRecordingInEveryState) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    unsigned long const window = client.createWindow(100, 100, 320, 240);
    client.drawPattern(window, 320, 240, 1);
    struct Row {
        char const* state;
        int signal;
        // The second signal, sent once the first one is taken; 0 for none.
        int second;
        int exitCode;
    };
    for (Row const row : {Row{"as it is prepared", SIGINT, 0, 0}, Row{"as it is prepared", SIGTERM, 0, 0},
                          Row{"while it finishes", SIGINT, SIGTERM, 128 + SIGTERM},
                          Row{"while it finishes", SIGTERM, SIGINT, 128 + SIGINT}}) {
        SCOPED_TRACE(std::string(row.state) + ", " + strsignal(row.signal));
        fs::remove_all(bundle());
        auto run = launchRecordingAtOnce();
        ASSERT_TRUE(run->waitForLine(row.second == 0 ? "%prepared" : "%running", 30s)) << describe(*run);
        ::kill(run->pid(), row.signal);
        if (row.second != 0) {
            // Taken: the handlers have given the signals back their default action.
            ASSERT_TRUE(waitUntil([&] { return !catchesSignal(run->pid(), row.signal); }, 10s));
            ::kill(run->pid(), row.second);
        }
        ASSERT_EQ(run->waitForExit(), row.exitCode) << describe(*run);
        if (row.second != 0)
            continue;
        EXPECT_THAT(run->statusLines(),
                    ElementsAre("%prepared", "%running", "%stopped", StartsWith("%framesMissed ")));
        EXPECT_TRUE(fs::exists(bundle() / "project.xml"));
        ReadMovie const movie = readMovie((bundle() / "screen.mov").string());
        ASSERT_TRUE(movie.opened) << movie.error;
        EXPECT_GT(videoPackets(bundle() / "screen.mov"), 0);
    }
    client.destroyWindow(window);
}

// A recording by hand whose movie the disk can no longer take goes on failing until it is told to end: a
// signal then ends it, with the status of an error.
TEST_F(ProcessRecorderRun, ASignalEndsACommandLineRecordingWhoseMovieCannotBeWritten) {
    VT_REQUIRE_XVFB();
    VT_REQUIRE_MOUNT_NAMESPACE();
    XTestClient client;
    unsigned long const window = client.createWindow(0, 0, 1920, 1080);
    client.drawPattern(window, 1920, 1080, 1);
    for (int const signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        std::string why;
        // Room for the bundle's small files and the movie's first pictures.
        ASSERT_TRUE(mountTmpfs(m_recordings.string(), 64ULL << 10, false, &why)) << why;
        Lines arguments = editorArguments({"--screen"});
        arguments.push_back("-c");
        arguments.push_back("1");
        auto run = launch(arguments);
        ASSERT_TRUE(run->waitForLine("%running")) << describe(*run);
        client.drawPattern(window, 1920, 1080, 2);
        ASSERT_TRUE(run->waitForLine("unrecognized state change", 30s)) << describe(*run);
        ::kill(run->pid(), signal);
        EXPECT_EQ(run->waitForExit(), 31) << describe(*run);
        ::umount(m_recordings.c_str());
    }
    client.destroyWindow(window);
}

// A crash mid-recording leaves the recorder's own crash log, found by the recorder's program name as
// the crash reporter looks it up; the recorder ends by the crash's signal.
TEST_F(ProcessRecorderRun, ACrashMidRecordingLeavesTheRecordersOwnCrashLog) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    unsigned long const window = client.createWindow(100, 100, 320, 240);
    client.drawPattern(window, 320, 240, 1);
    auto run = launchRecordingAtOnce();
    ASSERT_TRUE(run->waitForLine("%running")) << describe(*run);
    auto const crashed = VtCrashReport::CrashListener::Clock::now();
    pid_t const recorder = run->pid();
    ::kill(recorder, SIGSEGV);
    EXPECT_EQ(run->waitForExit(), 128 + SIGSEGV) << describe(*run);

    std::optional<std::string> const log = VtCrashReport::CrashListener::findCrashFile(
        (dataHome() / "Veltrano" / "CrashLogs").string(), "VtRecorder", crashed);
    ASSERT_TRUE(log) << describe(*run);
    std::ifstream file(*log);
    std::string const text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.rfind("Process: VtRecorder\n", 0), 0u) << text;
    EXPECT_NE(text.find("PID: " + std::to_string(recorder) + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Signal: SIGSEGV (11)"), std::string::npos) << text;
    client.destroyWindow(window);
}

TEST_F(ProcessRecorderRun, StartsThatCannotRecordSayWhyAndLeaveNothingBehind) {
    struct Row {
        char const* name;
        Lines arguments;
        // Extra environment of the recorder.
        std::vector<std::pair<std::string, std::string>> env;
        // Whether the editor's channel exists.
        bool channel;
        std::string says;
    };
    Lines commandLineRecording = editorArguments(screenArea());
    commandLineRecording.insert(commandLineRecording.end(), {"-c", "1"});
    // What the recorder says when it waited for an editor's commands and finds no editor: the channel's
    // own words ("No such file or directory") go to the log.
    std::string const kNoEditor =
        "VtRecorder: no editor started this recorder, and without one it records only when told what to "
        "record and where: give --screen, -a MICROPHONE, --systemAudio or -v CAMERA, and -f NAME.vlrec (such "
        "as VtRecorder --screen -f Recording.vlrec). Nothing was recorded; see VtRecorder --help.";
    std::vector<Row> const rows = {
        {"a command-line recording without a display",
         commandLineRecording,
         {{"DISPLAY", ""}},
         true,
         "VtRecorder: the screen cannot be recorded: DISPLAY is not set. Start VtRecorder in the desktop "
         "session whose screen it records, or set DISPLAY to its display (such as :0). Nothing was "
         "recorded; see VtRecorder --help."},
        {"a display that is not there",
         commandLineRecording,
         {{"DISPLAY", ":4711"}},
         true,
         "VtRecorder: the screen cannot be recorded: no X display with a screen answers at DISPLAY "
         "\":4711\". Start VtRecorder in the desktop session whose screen it records, or set DISPLAY to its "
         "display (such as :0). Nothing was recorded; see VtRecorder --help."},
        {"no editor and no options", {}, {}, false, kNoEditor},
        {"no editor and a plain -f name", {"-f", "x"}, {}, false, kNoEditor},
        // The editor's form of the place, by hand, needs -c 1: the recorder says so.
        {"no editor and a folder with -n",
         {"--screen", "-f", m_recordings.string(), "-nTake"},
         {},
         false,
         "VtRecorder: no editor started this recorder, and -f FOLDER with -n NAME waits for an editor's "
         "commands unless -c 1 is given: add -c 1 to record at once (such as VtRecorder --screen -c 1 -f "
         "FOLDER -n NAME), or give the bundle's path alone (-f FOLDER/NAME.vlrec). Nothing was recorded; see "
         "VtRecorder --help."},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.channel)
            m_editor.reset();
        std::vector<std::pair<std::string, std::string>> env = {
            {"HOME", (m_root / "home").string()},
            {"XDG_CONFIG_HOME", (m_root / "home" / ".config").string()}};
        env.insert(env.end(), row.env.begin(), row.env.end());
        RecorderRun run(VT_RECORDER_PATH, row.arguments, env, (m_root / "recorder.stderr").string());
        EXPECT_EQ(run.waitForExit(20s), 31) << describe(run);
        // One line, the whole sentence, with no exception's text.
        EXPECT_EQ(run.lines(), Lines{row.says}) << describe(run);
        // Said once: no area is off a display when there is no display, and the channel's own words
        // are logged once.
        EXPECT_EQ(run.standardError().find("No displays intersect"), std::string::npos) << describe(run);
        std::string const channelWords = "No such file or directory";
        std::size_t const firstWords = run.standardError().find(channelWords);
        if (firstWords != std::string::npos)
            EXPECT_EQ(run.standardError().find(channelWords, firstWords + 1), std::string::npos)
                << describe(run);
        EXPECT_TRUE(fs::is_empty(m_recordings)) << "a bundle was left behind";
        EXPECT_FALSE(fs::exists(m_tmp->errorFile()));
    }
}
