#include "recorder/SideDataPollers.h"

#include "CaptureTestSupport.h"
#include "krystreamdata/StreamDataReader.h"
#include "recorder/BinaryWriter.h"
#include "recorder/DirtyRectInput.h"
#include "recorder/PollingInput.h"
#include "recorder/Recorder.h"
#include "support/TestFolder.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

using namespace KryCapture;
using namespace KryStreamData;
using namespace KryCaptureTest;

namespace {

using LocationWriter = BinaryWriter<CursorLocationPoller, CGPoint>;
using ActionWriter = BinaryWriter<CursorActionPoller, int>;
using WindowWriter = BinaryWriter<FrontMostWindowPoller, CGRect>;
using RectWriter = BinaryWriter<DirtyRectInput, DirtyRectArray>;

// One poll and its write, as the polling input's two threads would do them.
template <typename P> void pollOnce(P& poller) {
    poller.poll(30.0);
    poller.write();
}

TEST(CursorLocationPollerTest, SamplesFollowThePointerAlongItsPath) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    auto const folder = freshTestFolder("cursorlocation");
    Held<LocationWriter> writer((folder / "cursorlocation.dat").string());
    Held<CarbonMouseLocation> location;
    Held<CursorLocationPoller> poller(location.get(), writer.get());
    writer->startCapture();
    std::vector<std::pair<int, int>> const path{{100, 200}, {0, 0}, {1919, 1079}, {640, 17}, {641, 18}};
    for (auto [x, y] : path) {
        client.moveTo(x, y);
        pollOnce(*poller);
    }
    writer->stopCapture();

    auto data = readStreamDataFile<CGPoint>(writer->path);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->records.size(), path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(data->records[i].second.x, float(path[i].first)) << i;
        EXPECT_EQ(data->records[i].second.y, float(path[i].second)) << i;
    }
}

struct CursorActionFixture : ::testing::Test {
    void SetUp() override {
        VT_REQUIRE_XVFB();
        writer = std::make_unique<Held<ActionWriter>>(
            (freshTestFolder("cursoraction") / "cursoraction.dat").string());
        poller = std::make_unique<Held<CursorActionPoller>>(writer->get());
        (*writer)->startCapture();
        client.moveTo(500, 500);
    }

    std::vector<int> codes() {
        (*writer)->stopCapture();
        std::vector<int> result;
        auto data = readStreamDataFile<int>((*writer)->path);
        for (auto const& [time, code] : data->records)
            result.push_back(code);
        return result;
    }

    XTestClient client;
    std::unique_ptr<Held<ActionWriter>> writer;
    std::unique_ptr<Held<CursorActionPoller>> poller;
};

TEST_F(CursorActionFixture, TheFirstPollMarksTheStartAndQuietPollsWriteNothing) {
    pollOnce(**poller);
    pollOnce(**poller);
    pollOnce(**poller);
    EXPECT_THAT(codes(), ::testing::ElementsAre(256));
}

struct ClickCase {
    char const* what;
    std::vector<char const*> keys;
    // Buttons pressed (positive) and released (negative) between two polls.
    std::vector<int> buttons;
    int code;
};

TEST_F(CursorActionFixture, ButtonsAndTheHeldKeyMakeTheCode) {
    std::vector<ClickCase> const cases{
        {"left click", {}, {1, -1}, 1 + 2},
        {"Shift-click", {"Shift_L"}, {1, -1}, 1 + 2 + 16},
        {"right press with Super", {"Super_L"}, {3}, 4 + 128},
        {"right release", {}, {-3}, 8},
        {"Control and Super together", {"Control_L", "Super_L"}, {1, -1}, 1 + 2 + 32},
        {"Alt-click", {"Alt_L"}, {1, -1}, 1 + 2 + 64},
        {"two left clicks", {}, {1, -1, 1, -1}, 1 + 2},
        {"Shift and Alt", {"Alt_L", "Shift_L"}, {3, -3}, 4 + 8 + 16},
    };
    pollOnce(**poller);
    std::vector<int> expected{256};
    for (ClickCase const& c : cases) {
        for (char const* key : c.keys)
            client.keyDown(key);
        for (int button : c.buttons)
            button > 0 ? client.buttonDown(button) : client.buttonUp(-button);
        pollOnce(**poller);
        for (char const* key : c.keys)
            client.keyUp(key);
        pollOnce(**poller);
        expected.push_back(c.code);
    }
    EXPECT_EQ(codes(), expected);
}

// A busy machine holds the polling thread up: the poll after a click comes long after it. The click
// is stamped with the moment the display server took it, not with the late poll's.
TEST_F(CursorActionFixture, AClickThatALatePollTakesInKeepsTheTimeItWasMade) {
    pollOnce(**poller);
    double const before = CaptureClock::system().now();
    client.buttonDown(1);
    client.buttonUp(1);
    client.sync();
    double const made = CaptureClock::system().now();
    // The held-up polling thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    pollOnce(**poller);
    (*writer)->stopCapture();
    auto const data = readStreamDataFile<int>((*writer)->path);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->records.size(), 2u);
    EXPECT_EQ(data->records[1].second, 1 + 2);
    EXPECT_GE(data->records[1].first, before - 0.02);
    EXPECT_LE(data->records[1].first, made + 0.05)
        << "stamped " << data->records[1].first - made << " s after the click";
}

struct FrontWindowFixture : ::testing::Test {
    void SetUp() override {
        VT_REQUIRE_XVFB();
        if (!XvfbServer::shared().ensureWindowManager())
            GTEST_SKIP() << XvfbServer::shared().why();
        writer =
            std::make_unique<Held<WindowWriter>>((freshTestFolder("frontmost") / "frontmost.dat").string());
        poller = std::make_unique<Held<FrontMostWindowPoller>>(writer->get());
        (*writer)->startCapture();
    }

    CGRect sample() {
        pollOnce(**poller);
        (*writer)->stopCapture();
        auto data = readStreamDataFile<CGRect>((*writer)->path);
        (*writer)->startCapture();
        return data->records.at(0).second;
    }

    XTestClient client;
    std::unique_ptr<Held<WindowWriter>> writer;
    std::unique_ptr<Held<FrontMostWindowPoller>> poller;
};

TEST_F(FrontWindowFixture, TheActiveWindowsRectangleOrNothing) {
    unsigned long window = client.createWindow(300, 200, 640, 360, true);
    ASSERT_TRUE(client.activate(window));
    int x = 0, y = 0, width = 0, height = 0;
    client.windowBounds(window, &x, &y, &width, &height);
    CGRect rect = sample();
    EXPECT_EQ(rect.x, float(x));
    EXPECT_EQ(rect.y, float(y));
    EXPECT_EQ(rect.width, 640.0f);
    EXPECT_EQ(rect.height, 360.0f);
    client.destroyWindow(window);

    // A strip along the top edge, lower than 100 pixels, is taken for a menu bar.
    unsigned long strip = client.createWindow(0, 0, 800, 22, true);
    ASSERT_TRUE(client.activate(strip));
    client.windowBounds(strip, &x, &y, &width, &height);
    if (y == 0) {
        rect = sample();
        EXPECT_EQ(rect.width, 0.0f);
        EXPECT_EQ(rect.height, 0.0f);
    }
    client.destroyWindow(strip);

    // No window at all.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    rect = sample();
    EXPECT_EQ(rect.x, 0.0f);
    EXPECT_EQ(rect.y, 0.0f);
    EXPECT_EQ(rect.width, 0.0f);
    EXPECT_EQ(rect.height, 0.0f);
}

// Whether the rectangle lies inside the union of the records' rectangles, checked pixel-wise on a grid.
bool covered(StreamData<DirtyRectArray> const& data, CGRect const& drawn) {
    for (float y = drawn.y; y < drawn.y + drawn.height; y += 1)
        for (float x = drawn.x; x < drawn.x + drawn.width; x += 1) {
            bool inside = false;
            for (auto const& [time, rects] : data.records)
                for (int32_t i = 0; i < rects.count && !inside; ++i) {
                    CGRect const& r = rects.rects[i];
                    inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                }
            if (!inside)
                return false;
        }
    return true;
}

// Waits until the notice thread has handled what the server has done so far.
void settle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

TEST(DirtyRectInputTest, LiveDrawingsAreCoveredAndPausesLeaveThemOut) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    unsigned long window = client.createWindow(0, 0, 1920, 1080);
    auto const folder = freshTestFolder("dirtyrect");
    Held<RectWriter> writer((folder / "dirtyrect.dat").string());
    writer->flushEachRecord = true;
    Held<DirtyRectInput> input;
    Recorder recorder;
    recorder.addInput(input.get(), writer.get());
    recorder.prepare();
    recorder.start();
    EXPECT_EQ(input->state(), 1);
    client.fillRect(window, 100, 120, 50, 30, Rgb{255, 0, 0});
    client.fillRect(window, 1700, 900, 7, 3, Rgb{0, 255, 0});
    settle();
    recorder.pause();
    EXPECT_EQ(input->state(), 2);
    client.fillRect(window, 1000, 500, 20, 20, Rgb{0, 0, 255});
    settle();
    recorder.unpause();
    client.fillRect(window, 400, 410, 8, 8, Rgb{9, 9, 9});
    settle();
    recorder.stop();
    client.destroyWindow(window);

    auto data = readStreamDataFile<DirtyRectArray>(writer->path);
    ASSERT_TRUE(data);
    ASSERT_FALSE(data->records.empty());
    EXPECT_TRUE(covered(*data, CGRect{100, 120, 50, 30}));
    EXPECT_TRUE(covered(*data, CGRect{1700, 900, 7, 3}));
    EXPECT_TRUE(covered(*data, CGRect{400, 410, 8, 8}));
    EXPECT_FALSE(covered(*data, CGRect{1000, 500, 20, 20}));

    for (auto const& [time, rects] : data->records)
        EXPECT_GE(time, data->startTime);
}

TEST(DirtyRectInputTest, AFileThatCannotBeWrittenStopsTheRecordingNamingIt) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    unsigned long window = client.createWindow(0, 0, 200, 200);
    auto const folder = freshTestFolder("dirtyrect-lost");
    Held<RectWriter> writer((folder / "gone" / "dirtyrect.dat").string());
    Held<DirtyRectInput> input;
    Recorder recorder;
    recorder.addInput(input.get(), writer.get());
    recorder.prepare();
    testing::internal::CaptureStderr();
    recorder.start();
    client.fillRect(window, 10, 10, 50, 50, Rgb{1, 2, 3});
    waitForInputError(recorder, std::chrono::seconds(10));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), ::testing::HasSubstr(writer->path));
    EXPECT_EQ(recorder.state(), Recorder::StoppedByInputError);
    EXPECT_EQ(input->state(), 4);
    client.destroyWindow(window);
}

} // namespace

namespace {

TEST(SideStreamsTest, ARecordingWritesTheCursorAndWindowFilesAtItsRate) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    client.moveTo(10, 10);
    auto const folder = freshTestFolder("side-streams");
    Held<LocationWriter> locations((folder / "cursorlocation.dat").string());
    Held<ActionWriter> actions((folder / "cursoraction.dat").string());
    actions->flushEachRecord = true;
    Held<WindowWriter> windows((folder / "frontmost.dat").string());
    Held<CarbonMouseLocation> mouse;
    Held<CursorLocationPoller> locationPoller(mouse.get(), locations.get());
    Held<CursorActionPoller> actionPoller(actions.get());
    Held<FrontMostWindowPoller> windowPoller(windows.get());
    Held<PollingInput> input(30.0);
    input->addPoller(locationPoller.get());
    input->addPoller(actionPoller.get());
    input->addPoller(windowPoller.get());
    Recorder recorder;
    recorder.addInput(input.get());
    recorder.prepare();
    recorder.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    client.moveTo(700, 400);
    client.click(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    recorder.stop();

    auto location = readStreamDataFile<CGPoint>(locations->path);
    auto action = readStreamDataFile<int>(actions->path);
    auto window = readStreamDataFile<CGRect>(windows->path);
    ASSERT_TRUE(location && action && window);
    // About 15 samples in half a second at 30 a second; the last ones at the click's place.
    EXPECT_GE(location->records.size(), 5u);
    EXPECT_EQ(location->records.back().second.x, 700.0f);
    EXPECT_EQ(location->records.back().second.y, 400.0f);
    EXPECT_EQ(window->records.size(), location->records.size());
    // The click's press and release may fall into one poll or two.
    ASSERT_GE(action->records.size(), 2u);
    ASSERT_LE(action->records.size(), 3u);
    EXPECT_EQ(action->records[0].second, 256);
    int clicked = 0;
    for (size_t i = 1; i < action->records.size(); ++i)
        clicked |= action->records[i].second;
    EXPECT_EQ(clicked, 3);
    for (size_t i = 1; i < location->records.size(); ++i)
        EXPECT_GT(location->records[i].first, location->records[i - 1].first);
}

} // namespace
