// The loader reads side files as the recorder leaves them: stream data files written by the
// recorder's BinaryWriter and a cursor data file written by libKryCursorData's writer.
#include "screenmetadataloader/MacScreenMetaDataLoader.h"

#include "fixtures/MediaFixtures.h"
#include "krycursordata/CrossPlatformWriter.h"
#include "krystreamdata/RecordingRegionFile.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/ScreenMetaDataProvider.h"
#include "recorder/BinaryWriter.h"
#include "recorder/CaptureClock.h"
#include "vtbase/KryException.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <thread>

using namespace VtMediaLib;
using KryStreamData::CGPoint;
using KryStreamData::CGRect;
using KryStreamData::DirtyRectArray;
using ScreenMetaDataLoader_NS::MacScreenMetaDataLoader;

namespace {

// The recorder's clock stopped at the moment the recording started.
class StartClock : public CaptureClock {
public:
    explicit StartClock(double start) : m_start(start) {}
    // The time never moves, so the start time the writer takes from this clock is exactly the one
    // the test chose. The waits below return at once, which keeps the tests from sleeping.
    double now() override { return m_start; }
    void sleepMicroseconds(unsigned long) override {}
    void runEventLoop(double) override {}

private:
    double m_start;
};

// Stands in for the capture input that the writer is templated on. The tests have no such input
// and pass a null pointer for it to event().
struct NoInput {};

// A stream data file as the recorder writes it: started at `start`, one record per sample.
template <typename T>
void writeStream(std::string const& path, double start, std::vector<std::pair<double, T>> const& samples) {
    // Declared before the writer is made, so the clock is still alive when the writer is released
    // at the end.
    StartClock clock(start);
    auto* writer = new KryCapture::BinaryWriter<NoInput, T>(path, clock);
    // The writer is reference counted and held by a raw pointer, so this retain() is paired with
    // the release() at the end, after the capture has stopped.
    writer->retain();
    writer->startCapture();
    for (auto const& [time, value] : samples) {
        KryCapture::Buffer<T> slot;
        slot.time = time;
        slot.value = value;
        // The slot is marked full once its time and value are set and before the writer sees it,
        // so the writer is handed a finished sample.
        slot.handshake.markFull();
        writer->event(nullptr, &slot);
    }
    writer->stopCapture();
    writer->release();
}

// The type of the argument decides the width: bytesOf(5.0) gives the 8 bytes of a double,
// bytesOf(10.0f) the 4 of a float, both in the machine's own byte order. Casts such as
// int32_t(1001) in the tests fix the width in the same way.
template <typename Number> std::string bytesOf(Number value) {
    return std::string(reinterpret_cast<char const*>(&value), sizeof value);
}

void writeBytes(std::string const& path, std::string const& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // loader sees the full file. Truncating lets the loops below reuse one name without a tail of
    // the previous case; an empty string leaves a file of zero bytes.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string fileBytes(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

DirtyRectArray rects(std::vector<CGRect> const& list) {
    DirtyRectArray array;
    // Resized first, so that the entries exist before they are assigned. An empty list gives an
    // array without rectangles, which the tests use for a record that changed nothing.
    array.resize(int32_t(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
        array.rects[i] = list[i];
    return array;
}

// Copies the keyframes out in the parameter's order. Callers pass the dereferenced result of a
// load directly; that temporary lives until the end of the full expression, and the copy outlives
// it.
template <typename T> std::vector<std::pair<long long, T>> keyframes(Parameter<T> const& parameter) {
    std::vector<std::pair<long long, T>> result;
    for (auto it = parameter.begin(); it != parameter.end(); ++it) {
        // Checked before the cast below, which would cut a fractional tick to a whole one and hide
        // the mistake.
        EXPECT_EQ(it->first.asDouble(), std::floor(it->first.asDouble())) << "whole ticks only";
        result.emplace_back((long long)it->first.asDouble(), it->second);
    }
    return result;
}

// Keeps only the ticks, for tests where the values are checked separately or do not matter.
std::vector<long long> ticksOf(auto const& frames) {
    std::vector<long long> ticks;
    for (auto const& frame : frames)
        ticks.push_back(frame.first);
    return ticks;
}

// GoogleTest builds a new fixture for each test, so every test has its own folder and project and
// files of the same name do not meet.
struct LoaderTest : ::testing::Test {
    std::string file(std::string const& name) const { return folder.file(name); }

    VtMediaLibTest::ScratchFolder folder;
    // Must be declared before owner and rate, which are initialised from it. It also is the strong
    // reference that keeps those weak pointers valid: reading a record after the project is gone
    // throws.
    std::shared_ptr<InternalProject> project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    std::weak_ptr<const ThreadSafe> owner = project;
    std::weak_ptr<const ProjectEditRate> rate = project;
    MacScreenMetaDataLoader loader;
};

TEST_F(LoaderTest, EveryStreamKindBecomesKeyframesOfItsType) {
    // Recordings here start at 500 s and the project runs at 30 ticks a second, so the record at
    // 502.0 belongs at tick (502 - 500) * 30 = 60.
    writeStream<CGRect>(file("frontmost.dat"), 500.0,
                        {{500.0, {10, 20, 300, 200}}, {502.0, {1.5f, 2, 3, 4}}});
    writeStream<CGPoint>(file("cursorlocation.dat"), 500.0, {{500.1, {100.25f, 50}}, {501.0, {7, 8}}});
    // The middle record would fall on tick 30; its value of 256 must leave no keyframe there.
    writeStream<int32_t>(file("cursoraction.dat"), 500.0, {{500.5, 1}, {501.0, 256}, {501.5, 2}});
    // The second record holds no rectangles. It must still become a keyframe, at tick 15, or the
    // first record's rectangles would seem to last.
    writeStream<DirtyRectArray>(file("dirtyrect.dat"), 500.0,
                                {{500.0, rects({{0, 0, 10, 10}, {5, 6, 7, 8}})}, {500.5, rects({})}});
    // Covers text outside ASCII and an empty string; the empty one is a value like any other and
    // gets its keyframe at tick 60.
    writeStream<std::string>(file("slideTitles.dat"), 500.0, {{501.0, "Überblick"}, {502.0, ""}});

    auto const windows = loader.loadRects(file("frontmost.dat"), "topmostWindowCoordinates", owner, rate);
    EXPECT_EQ(windows->ident(), "topmostWindowCoordinates");
    EXPECT_EQ(keyframes(*windows),
              (std::vector<std::pair<long long, Rect<float>>>{{0, Rect<float>(10, 20, 300, 200)},
                                                              {60, Rect<float>(1.5f, 2, 3, 4)}}));

    auto const cursor =
        keyframes(*loader.loadPoints(file("cursorlocation.dat"), "cursorLocation", owner, rate));
    ASSERT_EQ(ticksOf(cursor), (std::vector<long long>{3, 30}));
    EXPECT_EQ(cursor[0].second.x(), 100.25);
    EXPECT_EQ(cursor[0].second.y(), 50.0);
    // The file's points have two coordinates, and the setter fills the third with 0.
    EXPECT_EQ(cursor[0].second.z(), 0.0);

    // A click record of 256 is no click.
    EXPECT_EQ(keyframes(*loader.loadInts(file("cursoraction.dat"), "cursorAction", owner, rate)),
              (std::vector<std::pair<long long, int>>{{15, 1}, {45, 2}}));

    auto const changed =
        keyframes(*loader.loadRectCollection(file("dirtyrect.dat"), "dirtyRects", owner, rate));
    ASSERT_EQ(ticksOf(changed), (std::vector<long long>{0, 15}));
    EXPECT_EQ(changed[0].second,
              (std::list<Rect<float>>{Rect<float>(0, 0, 10, 10), Rect<float>(5, 6, 7, 8)}));
    EXPECT_TRUE(changed[1].second.empty());

    EXPECT_EQ(keyframes(*loader.loadStrings(file("slideTitles.dat"), "slideTitles", owner, rate)),
              (std::vector<std::pair<long long, std::string>>{{30, "Überblick"}, {60, ""}}));
}

TEST_F(LoaderTest, RecordTimesRoundToTheNearestTickAndTheFirstRecordAtATickWins) {
    // With a start of 100.0, the records at 101.01, 101.02 and 101.034 lie 30.3, 30.6 and 31.02
    // ticks in and round to 30, 31 and 31. Record 6 therefore loses tick 31 to record 5, as record
    // 3 loses tick 15 to record 2.
    writeStream<int32_t>(file("cursoraction.dat"), 100.0,
                         {{100.0, 1}, {100.5, 2}, {100.5, 3}, {101.01, 4}, {101.02, 5}, {101.034, 6}});
    EXPECT_EQ(keyframes(*loader.loadInts(file("cursoraction.dat"), "cursorAction", owner, rate)),
              (std::vector<std::pair<long long, int>>{{0, 1}, {15, 2}, {30, 4}, {31, 5}}));

    // The same file at another edit rate.
    auto const other = InternalProject::create(ProjectEditRate::EditRate(24000, 1001));
    // At 24000/1001 the same times lie 0, 11.99, 24.22, 24.46 and 24.79 ticks in, leaving out the
    // repeated 100.5. Now record 5 shares tick 24 with record 4, and record 6 has tick 25 to
    // itself. Only the rate comes from the other project; the owner stays the same.
    EXPECT_EQ(ticksOf(keyframes(*loader.loadInts(file("cursoraction.dat"), "cursorAction", owner,
                                                 std::weak_ptr<const ProjectEditRate>(other)))),
              (std::vector<long long>{0, 12, 24, 25}));
}

TEST_F(LoaderTest, AHeaderlessFileStartsAtItsFirstRecord) {
    // A bare record is an 8-byte time and four 4-byte floats, 24 bytes with no header in front.
    // The time 5.0 then serves as the start as well, so this record lands on tick 0 and the one at
    // 6.0 on tick 30.
    std::string const record =
        bytesOf(5.0) + bytesOf(10.0f) + bytesOf(20.0f) + bytesOf(640.0f) + bytesOf(480.0f);
    std::string const later =
        bytesOf(6.0) + bytesOf(0.0f) + bytesOf(0.0f) + bytesOf(320.0f) + bytesOf(240.0f);
    writeBytes(file("recordingregion.dat"), record + later);
    EXPECT_EQ(keyframes(*loader.loadRects(file("recordingregion.dat"), "recordingRegion", owner, rate)),
              (std::vector<std::pair<long long, Rect<float>>>{{0, Rect<float>(10, 20, 640, 480)},
                                                              {30, Rect<float>(0, 0, 320, 240)}}));
}

// The region the recorder writes now, with the versioned header, reads as the older bare record did.
TEST_F(LoaderTest, TheRecordingRegionFileReadsWithItsVersionedHeader) {
    // An assertion and not an expectation, because the load below means nothing if the file was
    // not written.
    ASSERT_TRUE(
        KryStreamData::writeRecordingRegionFile(file("recordingregion.dat"), CGRect{100, 50, 640, 480}));
    EXPECT_EQ(keyframes(*loader.loadRects(file("recordingregion.dat"), "recordingRegion", owner, rate)),
              (std::vector<std::pair<long long, Rect<float>>>{{0, Rect<float>(100, 50, 640, 480)}}));
}

TEST_F(LoaderTest, ARecordingRegionFileTheReaderRefusesFailsTheLoad) {
    std::string const record = bytesOf(0.0) + bytesOf(1.0f) + bytesOf(2.0f) + bytesOf(3.0f) + bytesOf(4.0f);
    auto header = [](int32_t version) {
        // The length of 8 is given because the string has zero bytes in it; without the length it
        // would end after "bnfh". With the version and the start time the header comes to 8 + 4 +
        // 8 = 20 bytes.
        return std::string("bnfh\0\0\0\0", 8) + bytesOf(version) + bytesOf(0.0);
    };
    struct Case {
        char const* name;
        std::string bytes;
        char const* says;
    };
    // The cuts fall inside a record of 24 bytes: 20 of them after a full header, and 12 of them
    // with no header at all. The last case has a whole record, so only its version can be the
    // reason for the refusal.
    std::vector<Case> const cases = {
        {"empty", std::string(), " is cut short"},
        {"record cut short", header(1) + record.substr(0, 20), " is cut short"},
        {"older form cut short", record.substr(0, 12), " is cut short"},
        {"unknown version", header(7) + record, " has version 7, which this program cannot read"},
    };
    for (Case const& c : cases) {
        writeBytes(file("recordingregion.dat"), c.bytes);
        try {
            loader.loadRects(file("recordingregion.dat"), "recordingRegion", owner, rate);
            // Reached only if the load did not throw. Unlike FAIL(), this does not leave the test,
            // so the remaining cases still run.
            ADD_FAILURE() << c.name << " loaded";
        } catch (VtBase::KryException const& e) {
            // The whole message is compared, path included, so that a user can tell which file was
            // refused and why.
            EXPECT_EQ(e.what(), "the recording region file " + file("recordingregion.dat") + c.says)
                << c.name;
        }
    }
}

TEST_F(LoaderTest, NamesWithoutFilesNeedNoFile) {
    // Never created, so a loader that tried to read it would fail instead of returning the fixed
    // answer.
    std::string const none = file("no-such-file.dat");
    EXPECT_EQ(keyframes(*loader.loadRects(none, "caretLocation", owner, rate)),
              (std::vector<std::pair<long long, Rect<float>>>{{0, Rect<float>(0, 0, 0, 0)}}));
    auto const keys = loader.loadInts(none, "keyboardAction", owner, rate);
    EXPECT_EQ(keys->ident(), "keyboardAction");
    EXPECT_EQ(keys->numKeyFrames(), 0);
    auto const opacity = loader.loadDoubles(none, "cursorOpacity", owner, rate);
    EXPECT_EQ(keyframes(*opacity), (std::vector<std::pair<long long, double>>{{0, 1.0}}));
    // Far past the only keyframe, the value must still be 1.0.
    EXPECT_EQ(opacity->valueAtTime(RationalTime(1000)), 1.0);
    try {
        // This name belongs to loadCursorOpacity, which reads the cursor data file; loadDoubles
        // must refuse it and not answer with the constant.
        loader.loadDoubles(none, "recordedCursorOpacity", owner, rate);
        FAIL() << "only the cursor opacity is loaded as doubles";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "MacScreenMetaDataLoader::loadDoubles() not implemented");
    }
}

TEST_F(LoaderTest, FilesThatCannotBeReadFailWithTheirReason) {
    writeStream<CGPoint>(file("whole.dat"), 42.0, {{43.0, {1, 2}}});
    std::string const whole = fileBytes(file("whole.dat"));
    struct Case {
        char const* name;
        std::string bytes; // no file when empty
        std::string error;
    };
    std::string const noFile = "BinaryReader unable to open file:" + file("missing.dat");
    std::string const noStart = "BinaryReader unable to read start time";
    // Three of these files are shorter than the 8 bytes of a double. The one of 19 bytes is one
    // byte short of a full header: it must not pass for a file without a header, although it is
    // long enough to hold a time.
    std::vector<Case> const cases = {
        {"missing.dat", "", noFile},
        {"empty.dat", std::string(), noStart},
        {"seven-bytes.dat", std::string(7, '\x01'), noStart},
        {"header-cut-short.dat", whole.substr(0, 19), noStart},
        {"only-the-magic.dat", whole.substr(0, 5), noStart},
    };
    for (Case const& c : cases) {
        // Comparing with a std::string compares the text; two character pointers would be compared
        // by address. The missing file is the one case where nothing may be written.
        if (c.name != std::string("missing.dat"))
            writeBytes(file(c.name), c.bytes);
        try {
            loader.loadPoints(file(c.name), "cursorLocation", owner, rate);
            ADD_FAILURE() << c.name << " loaded";
        } catch (VtBase::KryException const& e) {
            EXPECT_EQ(e.what(), c.error) << c.name;
        }
    }
}

TEST_F(LoaderTest, DamagedOrCutFilesKeepTheirWholeRecords) {
    writeStream<DirtyRectArray>(file("dirtyrect.dat"), 10.0,
                                {{10.0, rects({{1, 2, 3, 4}})}, {11.0, rects({{5, 6, 7, 8}, {9, 9, 9, 9}})}});
    std::string const whole = fileBytes(file("dirtyrect.dat"));
    // The header takes 20 bytes. The first record follows with 8 bytes of time, 4 of count and 16
    // for its one rectangle, 28 in all; the second, with two rectangles, takes 44.
    std::string const headerOnly = whole.substr(0, 20);
    std::string const firstRecord = whole.substr(20, 8 + 4 + 16);
    struct Case {
        char const* name;
        std::string bytes;
        std::vector<long long> ticks;
        std::vector<size_t> counts;
    };
    // A cut record is lost as a whole, even when only its last byte is missing. A count that
    // cannot be true keeps the record's time but no rectangles, and ends the reading: in the last
    // case a good record follows, yet only tick 15 comes out, from (10.5 - 10.0) * 30.
    std::vector<Case> const cases = {
        {"start time only", headerOnly, {}, {}},
        {"second record cut in its rectangles", whole.substr(0, whole.size() - 1), {0}, {1}},
        {"second record cut in its time", whole.substr(0, 20 + firstRecord.size() + 5), {0}, {1}},
        // More rectangles than any record holds: what follows cannot be told from noise.
        {"a damaged count",
         headerOnly + firstRecord + bytesOf(11.0) + bytesOf(int32_t(1001)) + std::string(64, '\x7f'),
         {0, 30},
         {1, 0}},
        {"a negative count", headerOnly + bytesOf(10.5) + bytesOf(int32_t(-1)) + firstRecord, {15}, {0}},
    };
    for (Case const& c : cases) {
        writeBytes(file("damaged.dat"), c.bytes);
        auto const frames =
            keyframes(*loader.loadRectCollection(file("damaged.dat"), "dirtyRects", owner, rate));
        EXPECT_EQ(ticksOf(frames), c.ticks) << c.name;
        std::vector<size_t> counts;
        // The number of rectangles per keyframe tells a record kept with an empty list from one
        // that was dropped.
        for (auto const& frame : frames)
            counts.push_back(frame.second.size());
        EXPECT_EQ(counts, c.counts) << c.name;
    }
}

TEST_F(LoaderTest, RecordTimesNoTickCanHoldAreDropped) {
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // The values 1e300 and -1e300 are finite but far outside what a long long can hold. The record
    // at 2.0 comes last to show that a dropped record does not end the reading.
    writeStream<int32_t>(file("cursoraction.dat"), 0.0,
                         {{1.0, 1}, {nan, 2}, {1e300, 3}, {-1e300, 4}, {2.0, 5}});
    EXPECT_EQ(keyframes(*loader.loadInts(file("cursoraction.dat"), "cursorAction", owner, rate)),
              (std::vector<std::pair<long long, int>>{{30, 1}, {60, 5}}));
}

// One record of a cursor data file, at count / scale seconds.
struct CursorRecord {
    long long count;
    unsigned scale;
    std::uint64_t id;
    std::uint8_t opacity;
};

void writeCursorFile(std::string const& path, std::vector<CursorRecord> const& records) {
    auto writer = KryCursorData::CrossPlatformWriter::create(path);
    writer->startWriting();
    // One opaque white image of 4 by 4 pixels at 4 bytes each serves for all records, since the
    // tests look only at times, ids and opacities.
    std::vector<std::uint8_t> const pixels(4 * 4 * 4, 0xff);
    for (CursorRecord const& r : records)
        writer->writeCursor(KryCursorData::TimeStamp(r.count, r.scale), r.id, r.opacity, 4, 4, 16,
                            KryCursorData::Writer::kPixelFormatRGBA, pixels.data(), 1, 3);
    writer->finishWriting();
}

TEST_F(LoaderTest, TheCursorFileGivesImageNamesAndOpacityAtTruncatedTicks) {
    // The record of 1001/30000 s is 1.001 ticks, so tick 1. It is written after those of tick 30
    // but is expected before them, because keyframes come out ordered by tick and not by place in
    // the file. Image 4 is missing from the result, as image 3 already holds tick 30.
    writeCursorFile(file("cursorImageData.dat"), {{0, 600, 17, 255},
                                                  {600, 600, 3, 0},
                                                  {619, 600, 4, 128}, // 30.95 ticks: still tick 30
                                                  {1001, 30000, 5, 51},
                                                  {5, 0, 6, 255}}); // no time scale: no time
    auto const images =
        keyframes(*loader.loadCursorImagePaths(file("cursorImageData.dat"), "cursorImagePath", owner, rate));
    EXPECT_EQ(images, (std::vector<std::pair<long long, std::string>>{{0, "cursorImageData.dat:17"},
                                                                      {1, "cursorImageData.dat:5"},
                                                                      {30, "cursorImageData.dat:3"}}));
    auto const opacity = keyframes(
        *loader.loadCursorOpacity(file("cursorImageData.dat"), "recordedCursorOpacity", owner, rate));
    // The opacities are the bytes over 255: 255 gives 1.0, 51 gives 0.2 and 0 gives 0.0. The 128
    // of the third record goes the way of its image.
    EXPECT_EQ(opacity, (std::vector<std::pair<long long, double>>{{0, 1.0}, {1, 0.2}, {30, 0.0}}));

    // At 24000/1001 ticks a second the second record lies 23.976 ticks in.
    auto const film = InternalProject::create(ProjectEditRate::EditRate(24000, 1001));
    // The 619/600 s record is 24.7 ticks here and gets tick 24 for itself, while the one of
    // 1001/30000 s is 0.8 ticks, cut to 0, and loses to the first record.
    EXPECT_EQ(
        ticksOf(keyframes(*loader.loadCursorOpacity(file("cursorImageData.dat"), "recordedCursorOpacity",
                                                    owner, std::weak_ptr<const ProjectEditRate>(film)))),
        (std::vector<long long>{0, 23, 24}));
}

TEST_F(LoaderTest, CursorFilesThatCannotBeReadFail) {
    EXPECT_THROW(loader.loadCursorImagePaths(file("missing.dat"), "cursorImagePath", owner, rate),
                 std::runtime_error);
    // The file exists and can be opened, so here the refusal has to come from its contents.
    writeBytes(file("not-a-cursor-file.dat"), "this is no cursor data file at all");
    EXPECT_THROW(
        loader.loadCursorOpacity(file("not-a-cursor-file.dat"), "recordedCursorOpacity", owner, rate),
        std::runtime_error);
}

TEST_F(LoaderTest, FileExistsAsksTheFileSystemOnlyForAPath) {
    writeBytes(file("there.dat"), "x");
    EXPECT_FALSE(loader.fileExists(""));
    EXPECT_TRUE(loader.fileExists(file("there.dat")));
    // A folder counts as existing too; the method does not ask what kind of entry the path names.
    EXPECT_TRUE(loader.fileExists(folder.path().string()));
    EXPECT_FALSE(loader.fileExists(file("not-there.dat")));
}

// All threads use the same loader, file and project, but each load fills a parameter of its own.
TEST_F(LoaderTest, LoadsRunAtTheSameTimeOnManyThreads) {
    std::vector<std::pair<double, CGPoint>> samples;
    // One sample per tick: sample i lies i / 30 s in and lands on tick i, so no two share a tick
    // and a full load has exactly 300 keyframes.
    for (int i = 0; i < 300; ++i)
        samples.push_back({float(i) / 30.0, CGPoint{float(i), float(2 * i)}});
    writeStream<CGPoint>(file("cursorlocation.dat"), 0.0, samples);
    std::vector<std::thread> threads;
    // Sized before the threads start, so each one writes its own element and the vector never
    // moves under them.
    std::vector<int> counts(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            counts[size_t(t)] =
                loader.loadPoints(file("cursorlocation.dat"), "cursorLocation", owner, rate)->numKeyFrames();
        });
    // Joining first makes the counts complete and safe to read in the comparison below.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counts, std::vector<int>(4, 300));
}

} // namespace

namespace {

// The loader installed as the process's, for a recording a project reads through its clip.
class InstalledLoader {
public:
    InstalledLoader() { ScreenMetaData::setLazyLoader(&m_loader); }
    // The body of a destructor runs before the members are destroyed, so the process-wide pointer
    // is cleared while the loader still exists. Later tests then find no pointer to a dead object.
    ~InstalledLoader() { ScreenMetaData::setLazyLoader(nullptr); }

private:
    MacScreenMetaDataLoader m_loader;
};

TEST_F(LoaderTest, ARecordingsClipReadsItsSideFilesAndSurvivesDamagedOnes) {
    // Installed before the source is made, so it is in place whenever the clip asks for its side
    // files, and removed on any way out of the test, a failed assertion included.
    InstalledLoader installed;
    std::string const movie = file("screen.mov");
    VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{30, 64, 48, 30, "libx264"}}, {});
    writeStream<CGPoint>(file("cursorlocation.dat"), 7.0, {{7.0, {1, 2}}, {8.0, {3, 4}}});
    writeBytes(file("cursoraction.dat"), std::string(7, '\x01')); // no start time: unreadable
    // The second record is 300/600 s in, which is tick 15, and its opacity is 102 / 255 = 0.4.
    writeCursorFile(file("cursorImageData.dat"), {{0, 600, 17, 255}, {300, 600, 4, 102}});
    // "frontmost.dat" is listed but was never written.
    auto stats = std::make_shared<MediaFileStats>(movie);
    // The side files are listed with the movie's first track, before the source is created from
    // these statistics.
    stats->trackStats(0).metaData = {file("cursorlocation.dat"), file("cursoraction.dat"),
                                     file("frontmost.dat"), file("cursorImageData.dat")};
    auto const source = Source::create(project, project, stats);
    project->execute(LoadSourceCmd::create(source));
    auto const screen =
        std::dynamic_pointer_cast<ScreenMetaDataProvider const>(source->mediaForTrackNumber(0));
    // The cast gives null if the track's medium offers no screen metadata, and everything below
    // dereferences it.
    ASSERT_TRUE(screen);

    auto const cursor = keyframes(*screen->cursorLocation());
    ASSERT_EQ(ticksOf(cursor), (std::vector<long long>{0, 30}));
    EXPECT_EQ(cursor[1].second.x(), 3.0);
    // Image paths and opacity both come from the one cursor data file in the list, each through
    // its own load.
    EXPECT_EQ(keyframes(*screen->cursorImagePath()),
              (std::vector<std::pair<long long, std::string>>{{0, "cursorImageData.dat:17"},
                                                              {15, "cursorImageData.dat:4"}}));
    EXPECT_EQ(keyframes(*screen->recordedCursorOpacity()),
              (std::vector<std::pair<long long, double>>{{0, 1.0}, {15, 0.4}}));
    // The damaged and the missing file leave empty parameters of their names behind.
    EXPECT_EQ(screen->cursorAction()->numKeyFrames(), 0);
    // The empty parameter still carries the name it was asked for, so a caller can use it like a
    // loaded one.
    EXPECT_EQ(screen->cursorAction()->ident(), "cursorAction");
    EXPECT_EQ(screen->topmostWindowCoordinates()->numKeyFrames(), 0);
    // No caret file is in the list, yet the clip has the loader's fixed rectangle at tick 0.
    EXPECT_EQ(keyframes(*screen->caretLocation()),
              (std::vector<std::pair<long long, Rect<float>>>{{0, Rect<float>(0, 0, 0, 0)}}));
}

} // namespace
