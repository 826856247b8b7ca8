// The KRY2 road from the screen to the files, as the recorder builder wires it for the KRY2 movie:
// a private X server's screen and cursor recorded through the actor screen input into the KRY2 movie
// output, then read back as the editor reads it.
#include "CaptureTestSupport.h"
#include "krycursordata/CrossPlatformReader.h"
#include "moviewriter/QTRecovery.h"
#include "moviewriter/QTRecoveryIndex.h"
#include "recorder/CapturePosition.h"
#include "recorder/CursorCapture.h"
#include "recorder/DirtyRectCapture.h"
#include "recorder/MouseLocationCapture.h"
#include "recorder/Recorder.h"
#include "recorder/ScreenCapture.h"
#include "recorder/actors/ActorScreenInputToTarnipHandler.h"
#include "recorder/outputs/TarnipHandler.h"
#include "screencodec/platform/CodecRegistry.h"
#include "screencodec/platform/SubCodecDecoder.h"
#include "support/MovieReadback.h"
#include "support/TestFolder.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace KryCapture;
using namespace KryCaptureTest;
using VtRenderLib::fourCharCode;
namespace fs = std::filesystem;

namespace {

constexpr int kWindowX = 200, kWindowY = 100, kWindowWidth = 480, kWindowHeight = 320;
// The recorded area: inside the window, on its 32 x 16 pattern cells.
constexpr int kCaptureX = 232, kCaptureY = 132, kWidth = 320, kHeight = 240;
constexpr unsigned kFps = 30;
constexpr int kPauseSeed = 9;

void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// One recording of format 3 as the builder makes it: changed-rectangle grabbing, the application's
// cursor object, the KRY2 screen input and the KRY2 movie output with its side files.
struct Kry2Road {
    explicit Kry2Road(fs::path const& folder)
        : moviePath((folder / "screen.mov").string()), cursorPath((folder / "cursorImageData.dat").string()),
          indexPath((folder / "screen.bif").string()),
          handler(moviePath, cursorPath, kWidth, kHeight, 60, nativePixelFormat(), indexPath,
                  fourCharCode("aacl")),
          position(double(kCaptureX), double(kCaptureY)), grabber(&format, position.get()),
          cursor(properties.get()) {
        cursor->setMouseLocation(location.get());
        input = new ActorScreenInputToTarnipHandler(
            grabber.get(), cursor.get(), VtBase::KryRectCreate(kCaptureX, kCaptureY, kWidth, kHeight), kFps,
            nativePixelFormat(), 4, false);
        recorder.addInput(input, handler.get());
    }

    std::string moviePath, cursorPath, indexPath;
    Held<TarnipHandler> handler;
    VtBase::tagKryImageFormat format{kWidth, kHeight, nativePixelFormat(), 4};
    Held<CapturePosition> position;
    Held<DirtyRectCaptureDirect> grabber;
    Held<CGSLiveCursorProperties> properties;
    Held<CarbonMouseLocation> location;
    Held<NSCursorCapture> cursor;
    ActorScreenInputToTarnipHandler* input = nullptr;
    Recorder recorder;
};

// How far a decoded picture (A, R, G, B) is from the window's pattern of that seed: the mean absolute
// difference per channel.
double distanceToPattern(std::vector<uint8_t> const& argb, int seed) {
    double sum = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t const* p = argb.data() + (size_t(y) * kWidth + size_t(x)) * 4;
            Rgb const want = XTestClient::patternAt(x + kCaptureX - kWindowX, y + kCaptureY - kWindowY, seed);
            sum += std::abs(int(p[1]) - want.red) + std::abs(int(p[2]) - want.green) +
                   std::abs(int(p[3]) - want.blue);
        }
    return sum / (3.0 * kWidth * kHeight);
}

struct RecordList : KryCursorData::ReaderRecordObserver {
    void handleRecord(KryCursorData::TimeStamp const& t, uint64_t id, uint8_t opacity) override {
        records.push_back({t, id, opacity});
    }
    struct Entry {
        KryCursorData::TimeStamp time;
        uint64_t id;
        uint8_t opacity;
    };
    std::vector<Entry> records;
};

std::vector<VtRenderLib::QTRecoveryRecord::VideoSample> indexedSamples(std::string const& path) {
    std::vector<VtRenderLib::QTRecoveryRecord::VideoSample> samples;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return samples;
    VtRenderLib::QTRecoveryIndex index(file, int64_t(fs::file_size(path)));
    uint32_t width = 0, height = 0;
    if (index.readHeader(width, height))
        while (auto record = index.readNext())
            if (auto* sample = std::get_if<VtRenderLib::QTRecoveryRecord::VideoSample>(&*record))
                samples.push_back(*sample);
    std::fclose(file);
    return samples;
}

std::vector<uint8_t> bytesAt(std::string const& path, int64_t offset, uint32_t size) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(offset);
    std::vector<uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    return in ? bytes : std::vector<uint8_t>{};
}

class Kry2RoadTest : public testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_XVFB();
        client = std::make_unique<XTestClient>();
        window = client->createWindow(kWindowX, kWindowY, kWindowWidth, kWindowHeight);
        client->drawPattern(window, kWindowWidth, kWindowHeight, 1);
        client->setCursor(window, cursorImage);
        client->moveTo(kCaptureX + 40, kCaptureY + 40);
    }
    void TearDown() override {
        if (client && window != 0)
            client->destroyWindow(window);
    }

    // Draws the phase's pattern, notes when in the recording it was on the screen, and keeps moving
    // the pointer for `seconds`.
    void phase(Recorder& recorder, int seed, double seconds) {
        client->drawPattern(window, kWindowWidth, kWindowHeight, seed);
        drawnAt.emplace(seed, recorder.getRecordingElapsedTime());
        auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int step = 0;
        while (std::chrono::steady_clock::now() < end) {
            client->moveTo(kCaptureX + 40 + (step * 7) % 200, kCaptureY + 40 + (step * 5) % 150);
            ++step;
            sleepFor(0.05);
        }
    }

    TestCursor const cursorImage = TestCursor::numbered(3);
    std::unique_ptr<XTestClient> client;
    unsigned long window = 0;
    std::map<int, double> drawnAt;
};

} // namespace

TEST_F(Kry2RoadTest, ARecordingReadsBackAsTheScreenItRecordedWithItsCursorAndRecoveryRecords) {
    fs::path const folder = freshTestFolder("outputs-kry2-road");
    auto road = std::make_unique<Kry2Road>(folder);
    road->recorder.prepare();
    road->recorder.start();
    phase(road->recorder, 1, 1.5);
    phase(road->recorder, 2, 1.5);
    phase(road->recorder, 3, 1.2);
    // Just before the pause the X server gets no time for half a second, as on a busy machine: the
    // grab waits for it, and the frame after it covers that stretch, which is recorded time.
    XvfbServer::shared().freeze();
    sleepFor(0.5);
    XvfbServer::shared().thaw();
    road->recorder.pause();
    // Nothing drawn while paused may reach the movie; the screen is back to a recorded pattern
    // before the recording goes on.
    client->drawPattern(window, kWindowWidth, kWindowHeight, kPauseSeed);
    sleepFor(0.6);
    client->drawPattern(window, kWindowWidth, kWindowHeight, 4);
    drawnAt[4] = road->recorder.getRecordingElapsedTime();
    sleepFor(0.4);
    road->recorder.unpause();
    phase(road->recorder, 4, 1.5);
    phase(road->recorder, 5, 1.5);
    road->recorder.stop();
    double const recorded = road->recorder.getRecordingElapsedTime();
    ASSERT_EQ(road->recorder.state(), Recorder::Stopped);
    std::string const moviePath = road->moviePath, cursorPath = road->cursorPath, indexPath = road->indexPath;
    // The recovery index is complete once the movie writer is let go.
    road.reset();

    // One kry2 track whose samples follow each other without a gap across the pause, each lasting
    // whole frame periods, together the recorded time (less the first frame, which only primes the
    // coder, and the part of a period before each pause that no frame was due for yet): the frame
    // that covers the stretch the X server was held up, still on its way at the pause, is in it.
    ReadMovie movie = readMovie(moviePath);
    ASSERT_TRUE(movie.opened) << movie.error;
    EXPECT_EQ(movie.videoTracks, 1);
    EXPECT_EQ(movie.codecTag, fourCharCode("kry2"));
    EXPECT_EQ(movie.width, kWidth);
    EXPECT_EQ(movie.height, kHeight);
    ASSERT_GT(movie.samples.size(), 100u);
    int64_t total = 0;
    for (size_t i = 0; i < movie.samples.size(); ++i) {
        EXPECT_EQ(movie.samples[i].decodeTime, total) << i;
        EXPECT_GT(movie.samples[i].duration, 0) << i;
        EXPECT_EQ(movie.samples[i].duration % 1000, 0) << i;
        total += movie.samples[i].duration;
    }
    EXPECT_NEAR(double(total) / 30000.0, recorded, 0.25);

    // The first sample is a key frame and then every 90th frame; a pause may drop frames the coder
    // has counted, so the stretch across it may be shorter.
    ASSERT_TRUE(movie.samples[0].keyFrame);
    std::vector<size_t> keys;
    for (size_t i = 0; i < movie.samples.size(); ++i)
        if (movie.samples[i].keyFrame)
            keys.push_back(i);
    ASSERT_GE(keys.size(), 3u);
    int shortened = 0;
    for (size_t k = 1; k < keys.size(); ++k) {
        size_t const gap = keys[k] - keys[k - 1];
        if (k == 1) {
            EXPECT_EQ(gap, 89u); // the first sample is the coder's first frame after the primer
        } else if (gap != 90) {
            ++shortened;
            EXPECT_GE(gap, 86u) << k;
            EXPECT_LT(gap, 90u) << k;
        }
    }
    EXPECT_LE(shortened, 1);

    // Every sample decodes, through the codec plug-in the editor loads, to one of the patterns the
    // screen showed while recording, in the order they were shown, and never to the paused one.
    VtScreenCodec::CodecRegistry registry;
    registry.loadComponent(KELOCODEC_PLUGIN_PATH);
    VtScreenCodec::SubCodecDecoder decoder(registry, fourCharCode("kry2"), kWidth, kHeight, 32);
    std::vector<uint8_t> picture(size_t(kWidth) * kHeight * 4);
    int lastSeed = 1;
    std::set<int> seen;
    std::map<int, double> shownAt;
    for (size_t i = 0; i < movie.samples.size(); ++i) {
        auto const& sample = movie.samples[i];
        ASSERT_EQ(decoder.decodeFrame(sample.bytes.data(), int32_t(sample.bytes.size()), picture.data(),
                                      kWidth * 4),
                  VtScreenCodec::noErr)
            << i;
        int best = 0;
        double bestDistance = 1e9;
        for (int seed : {1, 2, 3, 4, 5, kPauseSeed}) {
            double const d = distanceToPattern(picture, seed);
            if (d < bestDistance)
                bestDistance = d, best = seed;
        }
        EXPECT_LT(bestDistance, 3.0) << "sample " << i << " is no drawn screen";
        EXPECT_NE(best, kPauseSeed) << "sample " << i << " shows the paused screen";
        EXPECT_GE(best, lastSeed) << "sample " << i;
        lastSeed = best;
        if (seen.insert(best).second)
            shownAt[best] = double(sample.decodeTime) / 30000.0;
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
    // Each picture appears at the time it was on the screen: a sample shows the frame before it,
    // which the coder held back, at that frame's time. A pause may drop two frames in flight.
    for (int seed : {2, 3, 4, 5})
        EXPECT_NEAR(shownAt[seed], drawnAt[seed], 4.0 / kFps)
            << "pattern " << seed << " drawn at " << drawnAt[seed];

    // The cursor data file: a record for every frame that reached the output (the pause may have
    // dropped two of them from the video), each at the frame's time, with the X cursor's image. A
    // frame whose cursor image the X server did not give in time (its capture gives up after a few
    // tries, on a heavily loaded machine) has no record.
    auto reader = KryCursorData::CrossPlatformReader::create(cursorPath);
    ASSERT_TRUE(reader);
    RecordList list;
    reader->read(list);
    ASSERT_GE(list.records.size() + 1, movie.samples.size());
    EXPECT_LE(list.records.size(), movie.samples.size() + 2);
    std::set<uint64_t> ids;
    for (size_t i = 0; i < list.records.size(); ++i) {
        EXPECT_EQ(list.records[i].time.timeScale(), kFps) << i;
        EXPECT_EQ(list.records[i].opacity, 255) << i;
        if (i > 0)
            EXPECT_GT(list.records[i].time.value(), list.records[i - 1].time.value()) << i;
        ids.insert(list.records[i].id);
    }
    for (uint64_t id : ids) {
        auto image = reader->cursorData(id);
        ASSERT_TRUE(image) << id;
        ASSERT_EQ(image->width(), unsigned(cursorImage.width));
        ASSERT_EQ(image->height(), unsigned(cursorImage.height));
        EXPECT_FLOAT_EQ(image->hotSpotX(), float(cursorImage.hotX));
        EXPECT_FLOAT_EQ(image->hotSpotY(), float(cursorImage.height - cursorImage.hotY));
        int wrong = 0;
        for (int y = 0; y < cursorImage.height; ++y)
            for (int x = 0; x < cursorImage.width; ++x) {
                uint8_t const* p = image->pixels() + (size_t(y) * cursorImage.width + size_t(x)) * 4;
                uint32_t const argb =
                    uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
                wrong += argb != cursorImage.argbAt(x, y);
            }
        EXPECT_EQ(wrong, 0) << "cursor image " << id;
    }

    // Every sample has its record in the recovery index, pointing at its bytes in the movie.
    auto const indexed = indexedSamples(indexPath);
    ASSERT_EQ(indexed.size(), movie.samples.size());
    for (size_t i = 0; i < indexed.size(); ++i) {
        EXPECT_EQ(indexed[i].decodeDuration, uint32_t(movie.samples[i].duration)) << i;
        EXPECT_EQ(indexed[i].sampleFlags, movie.samples[i].keyFrame ? 0u : 1u) << i;
        EXPECT_EQ(bytesAt(moviePath, indexed[i].dataOffset, indexed[i].dataSize), movie.samples[i].bytes)
            << i;
    }
}

// A full disk refuses a sample on the writer's thread: the recording ends through the input-error
// path instead of ending the process, and what reached the disk is recovered up to its last sample.
TEST_F(Kry2RoadTest, ASampleTheFullDiskRefusesEndsTheRecordingAndLeavesARecoverableMovie) {
    fs::path const folder = freshTestFolder("outputs-kry2-disk-full");
    pid_t const child = fork();
    if (child == 0) {
        // A recording that hangs instead of ending shows as a signal, not as a test that never ends.
        alarm(60);
        // The file size limit stands for the full disk; only this process sees it.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 96 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        int status = 3;
        {
            // The parent's connection to the X server stays the parent's.
            XTestClient drawer;
            Kry2Road road(folder);
            road.recorder.prepare();
            road.recorder.start();
            for (int step = 0; step < 160 && road.recorder.state() != Recorder::StoppedByInputError; ++step) {
                drawer.drawPattern(window, kWindowWidth, kWindowHeight, 1 + step % 5);
                sleepFor(0.05);
                road.recorder.processInputErrors();
            }
            status = road.recorder.state() == Recorder::StoppedByInputError ? 0 : 2;
            if (status != 0)
                road.recorder.stop();
        }
        std::fflush(nullptr);
        _exit(status);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the recording process died of signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the recording did not end through its input's error";

    fs::path const moviePath = folder / "screen.mov";
    fs::path const indexPath = folder / "screen.bif";
    auto const indexed = indexedSamples(indexPath.string());
    ASSERT_GT(indexed.size(), 0u);
    fs::path const recoveredPath = folder / "recovered.mov";
    Held<VtRenderLib::QTRecovery> recovery(indexPath.string(), moviePath.string(), recoveredPath.string(),
                                           nullptr);
    ASSERT_TRUE(recovery->recoverQTMovie());
    ReadMovie recovered = readMovie(recoveredPath.string());
    ASSERT_TRUE(recovered.opened) << recovered.error;
    EXPECT_EQ(recovered.codecTag, fourCharCode("kry2"));
    ASSERT_EQ(recovered.samples.size(), indexed.size());
    EXPECT_TRUE(recovered.samples[0].keyFrame);
    for (size_t i = 0; i < indexed.size(); ++i)
        EXPECT_EQ(recovered.samples[i].bytes,
                  bytesAt(moviePath.string(), indexed[i].dataOffset, indexed[i].dataSize))
            << i;
}
