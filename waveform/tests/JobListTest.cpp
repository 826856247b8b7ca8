/*
 * Drives load jobs directly and through JobList by calling for each slice or turn itself, so the
 * state between slices can be checked. Metronome readers give a sound whose clicks can be placed
 * by arithmetic; sine files give a track that ends inside the span or a job that fails. A reader
 * gets its cache before its job loads, an observer records the progress reports, and shifted jobs
 * must end with the same peaks as fresh ones over the same span.
 */
#include "waveform/JobList.h"

#include "WaveformTestSupport.h"
#include "waveform/DoubleLoadJob.h"
#include "waveform/Exception.h"
#include "waveform/LongLongLoadJob.h"
#include "waveform/MetronomeReader.h"
#include "waveform/QTReader.h"

#include <gtest/gtest.h>
#include <vector>

using namespace VtWaveformLib;
using namespace VtWaveformTest;

namespace {

// Keeps the reports in call order, so a test can check how many came as well as their values.
// Tests clear `updates` before a shift to see that shift's reports alone.
class RecordingObserver : public Observer {
public:
    void waveformUpdate(double progress) override { updates.push_back(progress); }
    std::vector<double> updates;
};

// One channel, for the mono metronome, and half the track's length again, so that a last slice
// reaching past the end still has slots: a 60 s track gets 90 s.
void withCache(FileReader& reader) {
    reader.setCache(std::make_shared<MultiChannelCache>(1, reader.numSamplesInFile() * 3 / 2));
}

// Checks before each slice, so a job that is already finished is left untouched.
void finish(LoadJob& job) {
    while (!job.isFinished())
        job.processNextSlice();
}

// The peaks of a fresh job over the span, loaded to the end.
std::vector<Peak> freshPeaks(double start, double stop) {
    // Same length, tempo and click as in the shift tests, but with its own reader and cache, so
    // the expected peaks cannot come from slots the shifted job filled.
    MetronomeReader reader(44100 * 60, 100, 50);
    withCache(reader);
    DoubleLoadJob job(&reader, nullptr, start, stop, 441);
    finish(job);
    return job.grabSharedBuffer()->channel(0);
}

} // namespace

TEST(DoubleLoadJobTest, LoadsASpanSliceBySliceAndReportsProgress) {
    MetronomeReader reader(44100 * 30, 100, 50);
    withCache(reader);
    RecordingObserver observer;
    DoubleLoadJob job(&reader, &observer, 10, 20, 441);
    // At 441 samples a peak, one second holds 44100 / 441 = 100 peaks, so 10 s make 1000, loaded
    // in ten slices of a second. The constructor has already moved the reader to the start, 10 ×
    // 44100.
    EXPECT_EQ(job.peakBuffer().size(), 1000);
    EXPECT_EQ(job.numSlices(), 10);
    EXPECT_EQ(reader.readLocation(), 441000);
    finish(job);
    std::vector<double> expected;
    for (int i = 1; i <= 10; ++i)
        expected.push_back(i / 10.0);
    ASSERT_EQ(observer.updates.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(observer.updates[i], expected[i]);
    EXPECT_EQ(job.numPeaksRead(), 1000);
    auto shared = job.grabSharedBuffer();
    EXPECT_EQ(shared->startTime(), 10);
    EXPECT_EQ(shared->stopTime(), 20);
    EXPECT_EQ(shared->resolution(), 441);
    // At 100 beats per minute a beat is 26460 samples: the click at 15 beats (396900) is before the span,
    // the one at 16 beats (423360) too, the one at 17 beats (449820) is 8820 samples in: peak 20.
    EXPECT_EQ(shared->at(0, 19), Peak(0, 0));
    // Peak 20 covers samples 8820 to 9260 of the span: 50 click samples at 1, the rest at 0.
    EXPECT_EQ(shared->at(0, 20), Peak(0, 1));
    // A further call on a finished job reports nothing.
    job.processNextSlice();
    EXPECT_EQ(observer.updates.size(), 10u);
}

TEST(DoubleLoadJobTest, ASpanPastTheEndOfARealTrackLoadsUpToTheEnd) {
    VtMediaLibTest::ScratchFolder folder;
    QTReader reader(writeSine(folder, "fifteen.wav", 15.0, 1), 0);
    reader.setCache(std::make_shared<MultiChannelCache>(1, 44100 * 30));
    RecordingObserver observer;
    DoubleLoadJob job(&reader, &observer, 10, 20, 441);
    EXPECT_EQ(job.peakBuffer().size(), 1000);
    // The file holds only 10 to 15 s of the span, so there are five slices, while the buffer keeps
    // its 1000 peaks. Progress counts the five and still ends at 1.
    EXPECT_EQ(job.numSlices(), 5);
    finish(job);
    EXPECT_EQ(observer.updates.size(), 5u);
    EXPECT_DOUBLE_EQ(observer.updates.back(), 1.0);
    auto shared = job.grabSharedBuffer();
    EXPECT_EQ(shared->stopTime(), 20);
    for (int i = 0; i < 500; ++i)
        ASSERT_FALSE(shared->at(0, i).isNull()) << i;
    // Peaks past the file's end stay null, which differs from silence, a peak of (0, 0).
    for (int i = 500; i < 1000; ++i)
        ASSERT_TRUE(shared->at(0, i).isNull()) << i;
    EXPECT_NEAR(shared->at(0, 50).max(), 0.25, 0.01);
}

TEST(DoubleLoadJobTest, ARightShiftKeepsTheOverlapAndLoadsTheRest) {
    MetronomeReader reader(44100 * 60, 100, 50);
    withCache(reader);
    RecordingObserver observer;
    DoubleLoadJob job(&reader, &observer, 10, 20, 441);
    finish(job);
    std::vector<Peak> const before = job.grabSharedBuffer()->channel(0);
    // Held across the shift to show that the job moves to a new buffer and leaves one it has
    // handed out unchanged.
    auto const oldShared = job.grabSharedBuffer();
    observer.updates.clear();
    ASSERT_TRUE(job.shouldShift(13, 23, 441));
    job.shift(13, 23);
    // 13 to 20 s is kept, which is 7 slices or 700 peaks, and the reader stands at 20 s, where
    // loading goes on. The shift itself reports this progress, 0.7. New peak i is old peak 300 +
    // i, as the start moved by 3 s.
    EXPECT_EQ(job.slicesDone(), 7);
    EXPECT_EQ(job.numPeaksRead(), 700);
    EXPECT_DOUBLE_EQ(reader.readTime(), 20.0);
    ASSERT_EQ(observer.updates.size(), 1u);
    EXPECT_DOUBLE_EQ(observer.updates[0], 0.7);
    auto shifted = job.grabSharedBuffer();
    EXPECT_NE(shifted, oldShared);
    EXPECT_EQ(oldShared->channel(0), before);
    EXPECT_EQ(shifted->startTime(), 13);
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(shifted->at(0, i), before[300 + i]) << i;
    EXPECT_TRUE(shifted->at(0, 700).isNull());
    finish(job);
    EXPECT_EQ(job.grabSharedBuffer()->channel(0), freshPeaks(13, 23));
}

TEST(DoubleLoadJobTest, ALeftShiftOfAFinishedJobLoadsOnlyTheNewFront) {
    MetronomeReader reader(44100 * 60, 100, 50);
    withCache(reader);
    RecordingObserver observer;
    DoubleLoadJob job(&reader, &observer, 10, 20, 441);
    finish(job);
    observer.updates.clear();
    ASSERT_TRUE(job.shouldShift(5, 15, 441));
    job.shift(5, 15);
    EXPECT_TRUE(observer.updates.empty());
    // Only 5 to 10 s is to be loaded; 10 to 15 s is kept as the back half. The peak count still
    // restarts at 0 and reaches the full 1000 at the end.
    EXPECT_EQ(job.numSlices(), 5);
    EXPECT_EQ(job.numPeaksRead(), 0);
    EXPECT_DOUBLE_EQ(reader.readTime(), 5.0);
    finish(job);
    EXPECT_EQ(job.numPeaksRead(), 1000);
    EXPECT_EQ(job.grabSharedBuffer()->channel(0), freshPeaks(5, 15));
}

TEST(DoubleLoadJobTest, WhoShiftsAndWhoIsReplaced) {
    struct Case {
        char const* name;
        bool finished;
        double start;
        double resolution;
        bool shifts;
    };
    // Another resolution means a new job. At the same resolution a finished job shifts either way,
    // but an unfinished one only to the same or a later start.
    Case const cases[] = {
        {"FinishedLaterSameResolution", true, 12, 441, true},
        {"FinishedEarlierSameResolution", true, 8, 441, true},
        {"FinishedOtherResolution", true, 12, 882, false},
        {"UnfinishedLater", false, 12, 441, true},
        {"UnfinishedSameStart", false, 10, 441, true},
        {"UnfinishedEarlier", false, 8, 441, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        MetronomeReader reader(44100 * 60, 100, 50);
        withCache(reader);
        RecordingObserver observer;
        JobList list;
        list.startJob(&observer, &reader, 10, 20, 441);
        LoadJob* job = list.jobAtIndex(0);
        if (c.finished)
            finish(*job);
        // A second request for the same observer: its job is shifted in place or replaced, and the
        // list holds one job either way.
        list.startJob(&observer, &reader, c.start, c.start + 10, c.resolution);
        EXPECT_EQ(list.numJobs(), 1u);
        EXPECT_EQ(list.jobAtIndex(0) == job, c.shifts);
        EXPECT_EQ(list.jobAtIndex(0)->resolution(), c.resolution);
    }
}

TEST(JobListTest, CancelRemovesJobsAndPendingRequests) {
    MetronomeReader reader(44100 * 60, 100, 50);
    withCache(reader);
    RecordingObserver a;
    RecordingObserver b;
    JobList list;
    // This only queues the request. No job exists until processCache, yet cancelJob finds and
    // removes the pending request.
    list.cacheStartJob(&a, &reader, 0, 5, 441);
    EXPECT_FALSE(list.hasRunningJob(&a));
    EXPECT_TRUE(list.cancelJob(&a));
    try {
        list.cancelJob(&a);
        ADD_FAILURE() << "no exception";
    } catch (Exception const& e) {
        EXPECT_STREQ(e.what(), "trying to cancel non present job");
    }
    list.cacheStartJob(&a, &reader, 0, 5, 441);
    list.cacheStartJob(&b, &reader, 0, 2, 441);
    list.processCache();
    EXPECT_EQ(list.numPending(), 0u);
    EXPECT_EQ(list.numJobs(), 2u);
    EXPECT_EQ(list.numRunningJobs(), 2u);
    // A finished job stays in the list with its peaks but no longer counts in numRunningJobs.
    // hasRunningJob is still true for its observer until the job is cancelled.
    finish(*list.jobMap().at(&b));
    EXPECT_EQ(list.numRunningJobs(), 1u);
    EXPECT_TRUE(list.hasRunningJobs());
    EXPECT_TRUE(list.hasRunningJob(&b));
    EXPECT_TRUE(list.cancelJob(&b));
    EXPECT_FALSE(list.hasRunningJob(&b));
    EXPECT_EQ(list.grabWaveform(&b), nullptr);
    EXPECT_NE(list.grabWaveform(&a), nullptr);
    // With no slice or shift in between, both calls return the same buffer.
    EXPECT_EQ(list.grabWaveform(&a), list.grabWaveform(&a));
}

TEST(JobListTest, JobsAreOrderedByObserverAddress) {
    MetronomeReader reader(44100 * 60, 100, 50);
    withCache(reader);
    RecordingObserver observers[3];
    JobList list;
    // Started out of order on purpose; addresses rise along the array, so index i must give
    // observer i.
    for (int i : {2, 0, 1})
        list.startJob(&observers[i], &reader, 0, 1, 441);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(list.jobAtIndex(i)->observer(), &observers[i]);
}

// The turns go round the jobs in observer order, pass over a finished one and hand back a job whose
// slice fails, with the failure reported, for the loader to cancel.
TEST(JobListTest, TurnsGoRoundTheJobsAndHandBackAFailingOne) {
    MetronomeReader reader(44100 * 60, 100, 50);
    withCache(reader);
    VtMediaLibTest::ScratchFolder folder;
    QTReader broken(writeSine(folder, "sine.wav", 2.0), 0);
    // Covers a quarter of the file, 22050 of 88200 samples, so the first slice of a second runs
    // past it and fails.
    broken.setCache(std::make_shared<MultiChannelCache>(2, broken.numSamplesInFile() / 4));
    RecordingObserver observers[3];
    JobList list;
    std::uint32_t turn = 0;
    // An empty list leaves the turn counter where it is.
    EXPECT_EQ(list.processNextTurn(turn), nullptr);
    EXPECT_EQ(turn, 0u);
    list.startJob(&observers[0], &reader, 0, 3, 441);
    list.startJob(&observers[1], &reader, 0, 1, 441);
    list.startJob(&observers[2], &broken, 0, 2, 1024);
    finish(*list.jobAtIndex(1));
    std::size_t const finishedUpdates = observers[1].updates.size();
    // Turns 0 to 3 fall on jobs 0, 1, 2 and 0 again. The finished job 1 uses up its turn without a
    // report, job 2 fails, and job 0 ends with two reports. The counter runs on past the number of
    // jobs, to 4.
    EXPECT_EQ(list.processNextTurn(turn), nullptr);
    EXPECT_EQ(list.processNextTurn(turn), nullptr);
    testing::internal::CaptureStderr();
    LoadJob* failed = list.processNextTurn(turn);
    std::string const err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failed, list.jobAtIndex(2));
    EXPECT_NE(err.find("VtWaveformLib: canceling load job from qt error\n"), std::string::npos) << err;
    EXPECT_EQ(list.processNextTurn(turn), nullptr);
    EXPECT_EQ(turn, 4u);
    EXPECT_EQ(observers[0].updates.size(), 2u);
    EXPECT_EQ(observers[1].updates.size(), finishedUpdates);
}

TEST(LongLongLoadJobTest, EveryFiftySecondLeftRequestIsRefused) {
    MetronomeReader reader(44100 * 600, 100, 50);
    withCache(reader);
    auto job = LongLongLoadJob::create(&reader, nullptr, 300, 301, 441);
    finish(*job);
    // shouldShift counts these requests, so asking changes later answers: 51 are accepted, the
    // 52nd is refused and the 53rd accepted again. Another resolution is refused, and asking never
    // moves the job, which still starts at 300.
    for (int i = 1; i <= 51; ++i)
        ASSERT_TRUE(job->shouldShift(200, 201, 441)) << i;
    EXPECT_FALSE(job->shouldShift(200, 201, 441));
    EXPECT_TRUE(job->shouldShift(200, 201, 441));
    EXPECT_FALSE(job->shouldShift(200, 201, 882));
    EXPECT_EQ(job->startTime(), 300);
}
