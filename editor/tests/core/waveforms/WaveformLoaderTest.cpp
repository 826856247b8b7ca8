// Clips' waveform loaders over the real peak library and a real file: what they ask the library for
// (seconds made by the project's edit rate), how its reports reach the widget on the main thread as
// strips, and that no report reaches an observer that has let go.
#include "SoundProject.h"
#include "editor/core/waveforms/WaveformLoaderImpl.h"
#include "editor/core/waveforms/WaveformReaderCollection.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioMedia.h"
#include "waveform/Loader.h"
#include "waveform/PeakBuffer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace VtEditor;
using namespace VtEditorWaveformTest;
using VtMediaLib::RationalTime;

namespace {

using TickRange = VtMediaLib::Range<RationalTime>;

class WaveformLoaderTest : public ::testing::Test {
protected:
    void TearDown() override { WaveformReaderCollection::instance().reset(); }

    // Runs the main thread's queue until the observer has heard of the whole waveform.
    static void runUntilLoaded(QueuedExecutor& executor, RecordingWaveformObserver const& observer,
                               double right) {
        auto const giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (observer.strips.empty() || observer.strips.back().right() < right) {
            ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the loading never finished";
            executor.runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    InstalledQueueFactory installed;
};

// Counts the progress reports handed on to an attached observer, on the reporting thread.
class ProgressCount : public VtWaveformLib::Observer {
public:
    void waveformUpdate(double progress) override {
        reports.push_back(progress);
        thread = std::this_thread::get_id();
    }
    std::vector<double> reports;
    std::thread::id thread;
};

} // namespace

TEST_F(WaveformLoaderTest, ARangeIsRequestedInSecondsOfTheProjectsEditRate) {
    struct Case {
        unsigned ticksPerSecond;
        double pixelsPerTick;
        double samplesPerPeak;
    };
    // A range of one to three seconds: at 30 ticks a second ticks 30 to 90, and 44100 samples a second
    // at half a pixel a tick make 2940 samples a peak.
    for (Case const c : {Case{30, 0.5, 2940}, Case{25, 0.5, 3528}, Case{24, 0.25, 7350}}) {
        SoundProject sound(c.ticksPerSecond);
        long long const second = c.ticksPerSecond;
        auto const clip = sound.clip(0, 0, kFileSeconds * second, 0);
        RecordingWaveformObserver observer(Rect(0, 0, 400, 40));
        auto const loader = WaveformLoader::create(clip, &observer);
        EXPECT_EQ(loader->sampleRate(), 44100u);
        EXPECT_EQ(loader->numChannels(), 2);

        loader->startRange(TickRange(second, 2 * second), c.pixelsPerTick);
        auto const peaks = loader->grabWaveform();
        ASSERT_TRUE(peaks) << c.ticksPerSecond;
        EXPECT_DOUBLE_EQ(peaks->startTime(), 1.0) << c.ticksPerSecond;
        EXPECT_DOUBLE_EQ(peaks->stopTime(), 3.0) << c.ticksPerSecond;
        EXPECT_DOUBLE_EQ(peaks->resolution(), c.samplesPerPeak) << c.ticksPerSecond;
        loader->setWaveformUpdateObserver(nullptr);
    }
}

TEST_F(WaveformLoaderTest, ARangeReachingPastTheClipStartsNothing) {
    SoundProject sound(30);
    auto const clip = sound.clip(0, 0, 60, 0);
    RecordingWaveformObserver observer(Rect(0, 0, 400, 40));
    auto const loader = WaveformLoader::create(clip, &observer);

    loader->startRange(TickRange(30, 31), 0.5);
    EXPECT_FALSE(loader->grabWaveform());
    EXPECT_FALSE(loader->loader()->hasRunningJob(loader.get()));

    loader->startRange(TickRange(30, 30), 0.5);
    EXPECT_TRUE(loader->grabWaveform()) << "the range up to the clip's end is loaded";
    loader->setWaveformUpdateObserver(nullptr);
}

TEST_F(WaveformLoaderTest, TheWholeMediaRangeAsACountOfPeaks) {
    SoundProject sound(25);
    // Media from one second for two seconds: 100 peaks of 882 samples.
    auto const clip = sound.clip(0, 10, 50, 25);
    RecordingWaveformObserver observer(Rect(0, 0, 400, 40));
    auto const loader = WaveformLoader::create(clip, &observer);

    loader->startLoadTrackRange(100);
    auto peaks = loader->grabWaveform();
    ASSERT_TRUE(peaks);
    EXPECT_DOUBLE_EQ(peaks->startTime(), 1.0);
    EXPECT_DOUBLE_EQ(peaks->stopTime(), 3.0);
    EXPECT_DOUBLE_EQ(peaks->resolution(), 882.0);

    // No count makes one peak of the whole clip.
    loader->startLoadTrackRange(0);
    peaks = loader->grabWaveform();
    ASSERT_TRUE(peaks);
    EXPECT_DOUBLE_EQ(peaks->resolution(), 88200.0);
    loader->setWaveformUpdateObserver(nullptr);
}

TEST_F(WaveformLoaderTest, AllMediaReachesAsFarAsTheClipsEndCanBePulledOut) {
    SoundProject sound(25);
    // On the track at 10 for 50 ticks, with the file's last 25 ticks still to pull out: 85 ticks.
    auto const clip = sound.clip(0, 10, 50, 25);
    ASSERT_EQ(clip->trimEndLimit(), -25);
    RecordingWaveformObserver observer(Rect(0, 0, 400, 40));
    auto const loader = WaveformLoader::create(clip, &observer);

    loader->startLoadAllMedia(1024);
    auto const peaks = loader->grabWaveform();
    ASSERT_TRUE(peaks);
    EXPECT_DOUBLE_EQ(peaks->startTime(), 0.0);
    EXPECT_DOUBLE_EQ(peaks->stopTime(), 85.0 / 25.0);
    EXPECT_DOUBLE_EQ(peaks->resolution(), 1024.0);
    loader->setWaveformUpdateObserver(nullptr);
}

TEST_F(WaveformLoaderTest, ReportsReachTheWidgetAsStripsOnTheMainThread) {
    SoundProject sound(30);
    auto const clip = sound.clip(0, 0, 60, 0);
    RecordingWaveformObserver observer(Rect(0, 0, 400, 30));
    auto const loader = WaveformLoader::create(clip, &observer);
    ProgressCount attached;
    loader->attach(&attached);

    // The library reports on its loading thread.
    std::thread([&] {
        loader->waveformUpdate(0.25);
        loader->waveformUpdate(0.5);
    }).join();
    EXPECT_TRUE(observer.strips.empty()) << "nothing touches the widget off the main thread";
    EXPECT_EQ(attached.reports, (std::vector<double>{0.25, 0.5}));
    EXPECT_NE(attached.thread, std::this_thread::get_id());

    EXPECT_EQ(installed.executor().runPending(), 2);
    ASSERT_EQ(observer.strips.size(), 2u);
    EXPECT_EQ(observer.strips[0], Rect(0, 0, 100, 30));
    EXPECT_EQ(observer.strips[1], Rect(100, 0, 100, 30));

    // Detaching another observer keeps the attached one; detaching it stops its reports.
    ProgressCount other;
    loader->detach(&other);
    loader->waveformUpdate(0.75);
    loader->detach(&attached);
    loader->waveformUpdate(1.0);
    EXPECT_EQ(attached.reports, (std::vector<double>{0.25, 0.5, 0.75}));
    installed.executor().runPending();
    EXPECT_EQ(observer.strips.back(), Rect(300, 0, 100, 30));
    loader->setWaveformUpdateObserver(nullptr);
}

TEST_F(WaveformLoaderTest, AClearedObserverHearsNoQueuedReport) {
    SoundProject sound(30);
    auto const clip = sound.clip(0, 0, 60, 0);
    RecordingWaveformObserver observer(Rect(0, 0, 400, 30));
    auto loader = WaveformLoader::create(clip, &observer);
    std::thread([&] {
        loader->waveformUpdate(0.25);
        loader->waveformUpdate(0.5);
    }).join();
    ASSERT_EQ(installed.executor().pendingCount(), 2u);

    loader->setWaveformUpdateObserver(nullptr);
    loader.reset();
    EXPECT_EQ(installed.executor().runPending(), 0);
    EXPECT_TRUE(observer.strips.empty());
}

TEST_F(WaveformLoaderTest, ARealLoadFillsTheWholeRectangleAndTheLoaderWaitsForItsJob) {
    SoundProject sound(25);
    auto const clip = sound.clip(1, 0, 100, 0);
    RecordingWaveformObserver observer(Rect(20, 0, 300, 24));
    auto loader = WaveformLoader::create(clip, &observer);
    ASSERT_EQ(loader->numChannels(), 1);

    loader->startRange(TickRange(0, 100), 1.0);
    runUntilLoaded(installed.executor(), observer, 320);
    double right = 20;
    for (Rect const& strip : observer.strips) {
        EXPECT_DOUBLE_EQ(strip.x(), right) << "strips follow each other";
        EXPECT_EQ(strip.height(), 24);
        right = strip.right();
    }
    auto const peaks = loader->grabWaveform();
    ASSERT_TRUE(peaks);
    EXPECT_EQ(peaks->numChannels(), 1);
    EXPECT_EQ(peaks->size(), 100) << "one peak per pixel of four seconds at 25 pixels a second";

    // A new job, destroyed while it runs: the loader waits until the library has let go of it.
    loader->startRange(TickRange(0, 100), 4.0);
    loader->setWaveformUpdateObserver(nullptr);
    VtWaveformLib::Loader* const shared = loader->loader();
    VtWaveformLib::Observer* const key = loader.get();
    loader.reset();
    EXPECT_FALSE(shared->hasRunningJob(key));
}

TEST_F(WaveformLoaderTest, AClipWithoutItsFileShowsNoWaveform) {
    SoundProject sound(30);
    // A clip that knows its file by name only, as an offline project's clip does.
    auto const clip = std::make_shared<VtMediaLib::AMFile>(
        VtMediaLib::Range<long long>(0, 60), 44100, 16, sound.project, twoTrackSoundFile(), 120.0, 0.0, 0, 0);
    RecordingWaveformObserver observer(Rect(0, 0, 400, 30));
    auto const loader = WaveformLoader::create(clip, &observer);
    EXPECT_EQ(loader->sampleRate(), 0u);
    EXPECT_EQ(loader->numChannels(), 0);
    loader->startRange(TickRange(0, 30), 1.0);
    loader->startLoadTrackRange(10);
    loader->startLoadAllMedia(512);
    EXPECT_FALSE(loader->grabWaveform());
    EXPECT_TRUE(WaveformReaderCollection::instance().caches().empty());
}

TEST_F(WaveformLoaderTest, EveryLoaderSharesTheProcesssLoader) {
    SoundProject sound(30);
    RecordingWaveformObserver observer(Rect(0, 0, 400, 30));
    auto const a = WaveformLoader::create(sound.clip(0, 0, 30, 0), &observer);
    auto const b = WaveformLoader::create(sound.clip(0, 40, 30, 30), &observer);
    EXPECT_EQ(a->loader(), b->loader());
    EXPECT_EQ(a->loader(), WaveformLoaderImpl::sharedLoader());
    a->setWaveformUpdateObserver(nullptr);
    b->setWaveformUpdateObserver(nullptr);
}
