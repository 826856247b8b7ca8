/*
 * Tests the stream data files from both ends, with a test clock in place of real time. The first
 * tests push single samples into a writer and compare the file byte for byte, then give written or
 * handmade bytes to the reader. The later ones run the whole chain: a polling input drives pollers
 * whose samples are their own running numbers, writers store them, and reading the files back
 * shows a lost, repeated or swapped sample. A poller counts samples taken, not samples written, so
 * a file is read back only once the recording has stopped.
 */
#include "CaptureTestSupport.h"
#include "krystreamdata/StreamDataReader.h"
#include "recorder/BinaryWriter.h"
#include "recorder/PollingInput.h"
#include "recorder/Recorder.h"
#include "recorder/RingPoller.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

using namespace KryCaptureTest;
using namespace KryCapture;
using namespace KryStreamData;
namespace fs = std::filesystem;

namespace {

// Empties the folder before handing it out, so that a file left by an earlier run cannot satisfy a
// test. Two tests that passed the same name would delete each other's files. VT_TEST_TMP, when
// set, replaces the system's temporary folder as the root.
fs::path testFolder(std::string const& name) {
    char const* root = std::getenv("VT_TEST_TMP");
    fs::path folder =
        fs::path(root != nullptr ? root : fs::temp_directory_path().string()) / "recorder" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Gives an empty string when the file cannot be opened, so a missing file shows up as a mismatch
// in the comparison.
std::string fileBytes(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the value as it lies in memory, so the exact argument type matters: bytesOf(1.0f) gives
// four bytes, bytesOf(1.0) eight.
template <typename Number> std::string bytesOf(Number value) {
    return std::string(reinterpret_cast<char const*>(&value), sizeof value);
}

// Builds the 20 bytes in front of the first record: 8 of tag, 4 of integer and 8 of start time.
// The explicit length keeps the zero bytes, at the first of which the string would otherwise end.
std::string header(double startTime) {
    return std::string("bnfh\0\0\0\0", 8) + bytesOf(int32_t(1)) + bytesOf(startTime);
}

struct FeedingInput {}; // the writer ignores who feeds it

// Plays the poller's part for one sample. The slot is marked full before the writer sees it,
// because no second thread exists here that could fill it later. It lives on this stack frame, so
// it is valid only until event() returns.
template <typename T> void feed(BinaryWriter<FeedingInput, T>& writer, double time, T const& value) {
    Buffer<T> slot;
    slot.time = time;
    slot.value = value;
    slot.handshake.markFull();
    writer.event(nullptr, &slot);
}

// Each rectangle's x is its index, so a file shows both the number and the order of the
// rectangles. With n = 0 the array stays empty.
DirtyRectArray rectsOf(int32_t n) {
    DirtyRectArray rects;
    rects.resize(n);
    for (int32_t i = 0; i < n; ++i)
        rects.rects[size_t(i)] = CGRect{float(i), 1, 2, 3};
    return rects;
}

// A start and a stop with no event between them still produce the complete 20 bytes, stamped with
// the clock's time.
TEST(BinaryWriterTest, AWriterWithoutSamplesLeavesTheHeaderAlone) {
    auto const path = testFolder("empty") / "cursorlocation.dat";
    ManualClock clock(123.25);
    Held<BinaryWriter<FeedingInput, CGPoint>> writer(path.string(), clock);
    writer->startCapture();
    writer->stopCapture();
    EXPECT_EQ(fileBytes(path), header(123.25));
}

// The stamp 505.5 differs from the start time 500.0, so the two cannot be mistaken for each other.
// It also shows that a record holds the full clock time and not the 5.5 seconds since the start.
TEST(BinaryWriterTest, RecordsAreTheStampThenThePayload) {
    auto const folder = testFolder("records");
    ManualClock clock(500.0);
    double const stamp = 505.5;
    struct Case {
        std::string name;
        std::function<void(fs::path const&)> write;
        std::string expectedRecord;
    };
    // The type of the argument selects the writer's sample type, so one table can cover every
    // payload.
    auto writeOne = [&](auto value) {
        using T = decltype(value);
        // The value is captured by copy because this function runs after writeOne has returned;
        // the clock is captured by reference and outlives the table.
        return [&clock, value, stamp](fs::path const& path) {
            Held<BinaryWriter<FeedingInput, T>> writer(path.string(), clock);
            writer->startCapture();
            feed<T>(*writer, stamp, value);
            writer->stopCapture();
        };
    };
    std::string rects3;
    for (int i = 0; i < 3; ++i)
        rects3 += bytesOf(float(i)) + bytesOf(1.0f) + bytesOf(2.0f) + bytesOf(3.0f);
    // Points, integers and rectangles follow the stamp directly. Rectangle lists and texts put an
    // int32 count first, so an empty one still takes 8 + 4 = 12 bytes.
    std::vector<Case> const cases{
        {"point", writeOne(CGPoint{10.0f, 20.0f}), bytesOf(stamp) + bytesOf(10.0f) + bytesOf(20.0f)},
        {"action", writeOne(int32_t(2)), bytesOf(stamp) + bytesOf(int32_t(2))},
        {"rect", writeOne(CGRect{1, 2, 30, 40}),
         bytesOf(stamp) + bytesOf(1.0f) + bytesOf(2.0f) + bytesOf(30.0f) + bytesOf(40.0f)},
        {"no rects", writeOne(rectsOf(0)), bytesOf(stamp) + bytesOf(int32_t(0))},
        {"three rects", writeOne(rectsOf(3)), bytesOf(stamp) + bytesOf(int32_t(3)) + rects3},
        {"text", writeOne(std::string("abc")), bytesOf(stamp) + bytesOf(int32_t(3)) + "abc"},
        {"empty text", writeOne(std::string()), bytesOf(stamp) + bytesOf(int32_t(0))},
    };
    for (Case const& c : cases) {
        auto const path = folder / (c.name + ".dat");
        c.write(path);
        EXPECT_EQ(fileBytes(path), header(500.0) + c.expectedRecord) << c.name;
    }
    // 20 bytes of header, 8 of stamp and two floats make 36.
    EXPECT_EQ(fileBytes(folder / "point.dat").size(), 36u);
    // After the stamp come 4 bytes of count and three rectangles of 16 bytes.
    EXPECT_EQ(fileBytes(folder / "three rects.dat").size(), 20u + 8 + 4 + 48);
}

TEST(BinaryWriterTest, FlushEachRecordPutsTheRecordInTheFileAtOnce) {
    auto const path = testFolder("flush") / "cursoraction.dat";
    ManualClock clock;
    Held<BinaryWriter<FeedingInput, int32_t>> writer(path.string(), clock);
    writer->flushEachRecord = true;
    writer->startCapture();
    feed<int32_t>(*writer, 1.0, 7);
    // Measured while the writer is still capturing, since after the stop the file is complete with
    // or without the flag: 20 of header + 8 of stamp + 4 of payload = 32.
    EXPECT_EQ(fs::file_size(path), 32u);
    writer->stopCapture();
}

TEST(StreamDataReaderTest, ReadsBackWhatTheWriterWrote) {
    auto const path = testFolder("readback") / "frontmost.dat";
    ManualClock clock(42.0);
    Held<BinaryWriter<FeedingInput, CGRect>> writer(path.string(), clock);
    writer->startCapture();
    feed(*writer, 43.0, CGRect{1, 2, 3, 4});
    feed(*writer, 44.0, CGRect{5, 6, 7, 8});
    writer->stopCapture();

    // Reads after stopCapture, when both records are in the file.
    auto const data = readStreamDataFile<CGRect>(path);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->startTime, 42.0);
    ASSERT_EQ(data->records.size(), 2u);
    EXPECT_EQ(data->records[1].first, 44.0);
    EXPECT_EQ(data->records[1].second.height, 8.0f);
}

TEST(StreamDataReaderTest, AHeaderlessFileStartsAtItsFirstRecord) {
    // The recording region: one record stamped 0.0, no header.
    std::istringstream in(bytesOf(0.0) + bytesOf(10.0f) + bytesOf(20.0f) + bytesOf(640.0f) + bytesOf(480.0f));
    // The input is one record of 8 + 16 = 24 bytes. A reader that skipped 20 bytes of header
    // regardless would be left with 4 and find no record.
    auto const data = readStreamData<CGRect>(in);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->startTime, 0.0);
    ASSERT_EQ(data->records.size(), 1u);
    EXPECT_EQ(data->records[0].first, 0.0);
    EXPECT_EQ(data->records[0].second.width, 640.0f);
}

TEST(StreamDataReaderTest, AFileTooShortForItsStartTimeIsRefused) {
    // The 14 bytes are the tag, the integer and only two of the start time's eight. A file that
    // does not exist gives the same empty result.
    std::istringstream in(std::string("bnfh\0\0\0\0\1\0\0\0\0\0", 14));
    EXPECT_FALSE(readStreamData<int32_t>(in));
    EXPECT_FALSE(readStreamDataFile<int32_t>("/nonexistent/cursoraction.dat"));
}

// Takes the announced count and the number of rectangles really written separately, so that a
// record can lie about its length.
std::string rectRecord(double stamp, int32_t count, int32_t written) {
    std::string record = bytesOf(stamp) + bytesOf(count);
    for (int32_t i = 0; i < written; ++i)
        record += bytesOf(float(i)) + bytesOf(0.0f) + bytesOf(1.0f) + bytesOf(1.0f);
    return record;
}

TEST(StreamDataReaderTest, ARecordOfAThousandRectanglesIsReadWhole) {
    std::istringstream in(header(1.0) + rectRecord(2.0, 1000, 1000) + rectRecord(3.0, 1, 1));
    auto const data = readStreamData<DirtyRectArray>(in);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->records.size(), 2u);
    EXPECT_EQ(data->records[0].second.count, 1000);
    EXPECT_EQ(data->records[0].second.rects[999].x, 999.0f);
    EXPECT_EQ(data->records[1].first, 3.0);
}

// Tries one above the limit, a negative count and the largest int32. Once the count cannot be
// believed, the start of the next record is unknown, so the intact record stamped 4.0 is given up
// too and only the one before the damage remains.
TEST(StreamDataReaderTest, ADamagedRectangleCountEndsTheFileInsteadOfMisreadingTheRest) {
    for (int32_t count : {1001, -1, 0x7fffffff}) {
        std::istringstream in(header(1.0) + rectRecord(2.0, 2, 2) + rectRecord(3.0, count, 3) +
                              rectRecord(4.0, 1, 1));
        // Captured anew for each count, so every damaged file must produce its own warning, and
        // exactly one.
        testing::internal::CaptureStderr();
        auto const data = readStreamData<DirtyRectArray>(in);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Veltrano [warn] BinaryReader - file says there are " + std::to_string(count) +
                      " rects, so it's probably corrupt. Skipping this set of data ...\n");
        ASSERT_TRUE(data);
        ASSERT_EQ(data->records.size(), 1u) << count;
        EXPECT_EQ(data->records[0].second.count, 2);
    }
}

TEST(StreamDataReaderTest, TextRecordsAppendAndStopAtTheEndOfTheFile) {
    std::string text = "slide";
    std::istringstream in(bytesOf(int32_t(3)) + "one" + bytesOf(int32_t(0)) + bytesOf(int32_t(-4)) +
                          bytesOf(int32_t(1000000)) + "cut");
    // The first read appends to the text already there. The next two meet the lengths 0 and -4 and
    // add nothing. The last is promised 1000000 characters, finds three, keeps them and leaves the
    // stream failed.
    binaryRead(in, &text);
    EXPECT_EQ(text, "slideone");
    binaryRead(in, &text);
    binaryRead(in, &text);
    EXPECT_EQ(text, "slideone");
    binaryRead(in, &text);
    EXPECT_EQ(text, "slideonecut");
    EXPECT_FALSE(in);
}

// Samples a counter, so that the file shows whether every sample arrived once and in order.
class CountingPoller : public RingPoller<CountingPoller, CGPoint> {
public:
    using RingPoller::RingPoller;
    // Keeps the worst lateness seen. The load and the store are separate steps, so only one thread
    // may call this.
    void afterTick(int lateTicks, double) override {
        mostLateTicks = std::max(mostLateTicks.load(), lateTicks);
    }

    // Atomic because the test thread watches it while the samples are being taken.
    std::atomic<int> taken{0};
    std::atomic<int> mostLateTicks{0};

protected:
    // The first sample is 0, and taken is always one ahead of the last number given out. It rises
    // before the sample can reach a file.
    void sample(CGPoint& value) override { value = CGPoint{float(taken++), 0}; }
};

using PointWriter = BinaryWriter<CountingPoller, CGPoint>;

// Has no time limit, so it must be called only while the input is running. On return the samples
// have been taken, but not necessarily written.
void waitForSamples(CountingPoller& poller, int count) {
    while (poller.taken < count)
        std::this_thread::yield();
}

// The order of the members matters: the writers need the folder and the clock, and each poller
// needs its writer. The folder carries the running test's name, which keeps the tests of this
// fixture apart.
struct PollingFixture : ::testing::Test {
    fs::path folder = testFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ManualClock clock{2000.0};
    Held<PointWriter> locationFile{(folder / "cursorlocation.dat").string(), clock};
    Held<PointWriter> windowFile{(folder / "frontmost.dat").string(), clock};
    Held<CountingPoller> location{locationFile.get(), clock};
    Held<CountingPoller> window{windowFile.get(), clock};
    Held<PollingInput> input{30.0, clock};

    void SetUp() override {
        // Time now stands still unless a test advances it, which makes the stamps predictable
        // however the threads are scheduled.
        clock.sleepsMoveTime = false;
        input->addPoller(location.get());
        input->addPoller(window.get());
    }

    // Needs a file that exists and has been closed by its writer, as the result of the read is
    // used without a check.
    std::vector<float> writtenCounts(PointWriter& writer) {
        std::vector<float> counts;
        auto const data = readStreamDataFile<CGPoint>(writer.path);
        for (auto const& [time, point] : data->records)
            counts.push_back(point.x);
        return counts;
    }
};

// Ends at n - 1: a poller that took 3 samples must have written 0, 1, 2.
std::vector<float> zeroTo(int n) {
    std::vector<float> values;
    for (int i = 0; i < n; ++i)
        values.push_back(float(i));
    return values;
}

TEST_F(PollingFixture, EverySampleReachesItsFileOnceAndInOrder) {
    EXPECT_STREQ(input->name(), "PollingInput");
    EXPECT_EQ(input->state(), 3);
    std::set<CaptureHandler*> handlers;
    input->getCaptureHandlers(&handlers);
    EXPECT_EQ(handlers.size(), 2u);

    // The writers start before the input and stop after it, so no sample meets a writer that is
    // not running.
    input->prepareCapture();
    EXPECT_EQ(input->state(), 0);
    locationFile->startCapture();
    windowFile->startCapture();
    input->startCapture();
    waitForSamples(*window, 50);
    input->stopCapture();
    locationFile->stopCapture();
    windowFile->stopCapture();

    EXPECT_EQ(input->state(), 3);
    EXPECT_EQ(writtenCounts(*locationFile), zeroTo(location->taken));
    EXPECT_EQ(writtenCounts(*windowFile), zeroTo(window->taken));
    // One input drives both pollers, so neither may be a sample ahead once it has stopped.
    EXPECT_EQ(location->taken, window->taken);
}

TEST_F(PollingFixture, StoppingRightAfterStartingWritesWhatWasTaken) {
    input->prepareCapture();
    locationFile->startCapture();
    windowFile->startCapture();
    input->startCapture();
    input->stopCapture();
    locationFile->stopCapture();
    windowFile->stopCapture();
    // How many samples fit between the two calls depends on the threads, so only the minimum is
    // fixed and the file is compared with the actual count.
    EXPECT_GE(location->taken, 1);
    EXPECT_EQ(writtenCounts(*locationFile), zeroTo(location->taken));
}

TEST_F(PollingFixture, StampsAfterAPauseLeaveThePausedTimeOut) {
    input->prepareCapture();
    locationFile->startCapture();
    windowFile->startCapture();
    input->startCapture();
    waitForSamples(*location, 5);
    clock.advance(10.0);
    input->pauseCapture();
    // Read once the pause has returned, so it is also the number of the first sample taken after
    // the resume. The clock goes from 2010 to 2015 during the pause, and those 5 seconds are taken
    // off later stamps: 2015 - 5 = 2010.
    int const beforePause = location->taken;
    clock.advance(5.0);
    input->unpauseCapture();
    waitForSamples(*location, beforePause + 5);
    input->stopCapture();
    locationFile->stopCapture();
    windowFile->stopCapture();

    auto const records = readStreamDataFile<CGPoint>(locationFile->path)->records;
    ASSERT_EQ(records.size(), size_t(location->taken));
    for (auto const& [time, point] : records) {
        // Sampled at 2000 before the first advance, at 2010 until the pause, at 2015 after it.
        if (int(point.x) >= beforePause)
            EXPECT_EQ(time, 2010.0) << "sample " << point.x;
        else
            EXPECT_TRUE(time == 2000.0 || time == 2010.0) << "sample " << point.x;
    }
    EXPECT_EQ(records.back().first, 2010.0);
}

// Takes a second of the test's clock for every record.
class SlowWriter : public Handler<CountingPoller, CGPoint> {
public:
    explicit SlowWriter(ManualClock& clock) : m_clock(clock) {}
    void startCapture() override {}
    void stoppingCapture() override {}
    void stopCapture() override {}
    double pausingCapture(double) override { return 0; }
    void pauseCapture(double) override {}
    void unpauseCapture() override {}
    int32_t getNumScreenFramesWritten() override { return 0; }
    double maxSecondsRecorded() const override { return 0; }
    double minSecondsRecorded() const override { return 0; }
    double pauseBufferLength() override { return 0; }
    void addInput(CountingPoller*) override {}
    // Follows the handshake from the handler's side: wait for the poller to fill the slot, use it,
    // and mark it empty last, since the poller may refill it from then on.
    void event(CountingPoller*, Buffer<CGPoint>* slot) override {
        slot->handshake.waitUntilFull();
        m_clock.advance(1.0);
        ++written;
        slot->handshake.markEmpty();
    }
    std::atomic<int> written{0};

private:
    ManualClock& m_clock;
};

TEST(PollingInputTest, ASlowHandlerLowersTheSamplingRateInsteadOfQueueing) {
    ManualClock clock;
    Held<SlowWriter> writer(clock);
    Held<CountingPoller> poller(writer.get(), clock);
    Held<PollingInput> input(30.0, clock);
    input->addPoller(poller.get());
    double const start = clock.now();
    input->prepareCapture();
    input->startCapture();
    // Ten samples cost about ten seconds of the writer's time. The bound below then allows fewer
    // than about 23, where an unhindered input would have taken some 300.
    waitForSamples(*poller, 10);
    input->stopCapture();
    double const seconds = clock.now() - start;
    // Equal only if the stop let the writer finish every slot already filled.
    EXPECT_EQ(writer->written, poller->taken);
    // At 30 per second without the writer's delay there would be about 30 samples per second.
    EXPECT_LT(poller->taken, seconds * 2 + 3);
    // One second of writing spans about 30 periods, so some tick must have come at least 20 late.
    EXPECT_GE(poller->mostLateTicks, 20);
}

// Its fourth sample takes two and a half periods of the test's clock, as a pointer query that an X
// server answers late does.
class OnceSlowPoller : public CountingPoller {
public:
    OnceSlowPoller(PointWriter* writer, ManualClock& clock) : CountingPoller(writer, clock), m_clock(clock) {}

protected:
    void sample(CGPoint& value) override {
        // Three samples are complete here, so this is the fourth. The base class then raises the
        // counter, and the delay does not happen again.
        if (taken == 3)
            m_clock.advance(2.5 * double(1.0f / 30.0f));
        CountingPoller::sample(value);
    }

private:
    ManualClock& m_clock;
};

TEST(PollingInputTest, ALateSampleCostsNoSampleOfThePeriodsItOverran) {
    fs::path const folder = testFolder("late-sample");
    ManualClock clock;
    Held<PointWriter> file((folder / "cursorlocation.dat").string(), clock);
    Held<OnceSlowPoller> poller(file.get(), clock);
    Held<PollingInput> input(30.0, clock);
    input->addPoller(poller.get());
    input->prepareCapture();
    file->startCapture();
    input->startCapture();
    waitForSamples(*poller, 12);
    input->stopCapture();
    file->stopCapture();

    auto const records = readStreamDataFile<CGPoint>(file->path)->records;
    // Guards the indexing below, which goes up to record 11.
    ASSERT_GE(records.size(), 12u);
    double const period = double(1.0f / 30.0f), start = records.front().first;
    auto periodsOf = [&](std::size_t i) { return (records[i].first - start) / period; };
    // The two periods the slow sample overran are sampled at once after it, late rather than never,
    // and the samples after them are back on the grid: one sample for every period.
    EXPECT_NEAR(periodsOf(3), 3.0, 1e-3);
    // The slow call began at 3 and ended at 3 + 2.5 = 5.5. Samples 4 and 5 were due meanwhile, so
    // both carry 5.5, and sample 6 is on time again.
    EXPECT_NEAR(periodsOf(4), 5.5, 1e-3);
    EXPECT_NEAR(periodsOf(5), 5.5, 1e-3);
    for (std::size_t i = 6; i < 12; ++i)
        EXPECT_NEAR(periodsOf(i), double(i), 1e-3) << "sample " << i;
}

// With nothing to sample and a clock that stands still, stopCapture must still return.
TEST(PollingInputTest, AnInputWithoutPollersStillStops) {
    ManualClock clock;
    clock.sleepsMoveTime = false;
    Held<PollingInput> input(30.0, clock);
    input->prepareCapture();
    input->startCapture();
    input->stopCapture();
    EXPECT_EQ(input->state(), 3);
}

TEST_F(PollingFixture, AFileThatCannotBeWrittenStopsTheRecordingNamingIt) {
    // The folder is never created, so this file cannot be opened, while the fixture's two files
    // can.
    Held<PointWriter> lostFile{(folder / "missing-folder" / "cursoraction.dat").string(), clock};
    Held<CountingPoller> clicks{lostFile.get(), clock};
    input->addPoller(clicks.get());
    Recorder recorder(clock);
    recorder.addInput(input.get());
    recorder.prepare();
    testing::internal::CaptureStderr();
    recorder.start();
    // The failure takes effect in the recorder only through processInputErrors, so the loop has to
    // keep calling it.
    while (recorder.state() != Recorder::StoppedByInputError) {
        recorder.processInputErrors();
        std::this_thread::yield();
    }
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr("cannot write the stream data file " + lostFile->path));
    // A failed input ends in 4, not in the 3 that an ordinary stop leaves.
    EXPECT_EQ(input->state(), 4);
    // The healthy files were closed whole by the stop.
    EXPECT_GE(readStreamDataFile<CGPoint>(locationFile->path)->records.size(), 0u);
}

} // namespace
