/*
 * Checks three Loader implementations against one set of expectations by running each LoaderTest
 * once per entry in kLoaders. A loader works on its own thread and calls its observers from there,
 * so a test starts jobs, polls with waitUntil until the shared UpdateLog shows progress 1.0 or a
 * job is gone, and then queries the loader. Readers are synthetic metronomes where the content is
 * irrelevant, and real sound files where decoding matters. Readers, log and observers are declared
 * before the loader, so the loader is destroyed first and its thread cannot reach a dead object.
 */
#include "waveform/Loader.h"

#include "WaveformTestSupport.h"
#include "waveform/ActorLoader.h"
#include "waveform/CachingJobListLoader.h"
#include "waveform/Exception.h"
#include "waveform/MetronomeReader.h"
#include "waveform/MutexJobListLoader.h"
#include "waveform/QTReader.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

using namespace VtWaveformLib;
using namespace VtWaveformTest;

namespace {

// Every observer's updates in the order the loader's thread made them.
class UpdateLog {
public:
    // Runs on the loader's thread while the test thread may be copying the entries, so the push
    // needs the lock: a reallocation during that copy would corrupt the read.
    void add(Observer* observer, double progress) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back({observer, progress});
    }
    // Returns a copy taken under the lock, so callers can iterate at leisure while more updates
    // arrive. Two calls may therefore see different lengths, and a test that compares entries
    // takes one copy first.
    std::vector<std::pair<Observer*, double>> entries() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }

private:
    // Mutable so that the const entries() can lock it.
    mutable std::mutex m_mutex;
    std::vector<std::pair<Observer*, double>> m_entries;
};

// Stores its own address with each progress value, which lets several observers share one log and
// still be told apart. The log is held by reference and must outlive the observer.
class LoggingObserver : public Observer {
public:
    explicit LoggingObserver(UpdateLog& log) : m_log(log) {}
    void waveformUpdate(double progress) override { m_log.add(this, progress); }

private:
    UpdateLog& m_log;
};

// Polls every 2 ms and gives up after 20 seconds, so a loader that hangs fails the surrounding
// assertion and does not block the test run. The condition is tested before the deadline, so one
// that already holds returns true without sleeping.
bool waitUntil(std::function<bool()> const& done) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Converts seconds to samples at 44100 per second, so 60 gives 2,646,000. The cache gets half as
// much room again as the file has, because a cache that is too small makes a slice fail, as
// AFailingSliceCancelsItsJobOnly shows.
std::unique_ptr<MetronomeReader> metronome(double seconds) {
    auto reader = std::make_unique<MetronomeReader>(static_cast<std::int64_t>(seconds * 44100), 100, 50);
    reader->setCache(std::make_shared<MultiChannelCache>(1, reader->numSamplesInFile() * 3 / 2));
    return reader;
}

// The exact comparison with 1.0 works because the last slice of a span reports n/n. An entry stays
// in the log for good, so after a second request by the same observer this still answers for the
// first one.
bool finished(UpdateLog const& log, Observer* observer) {
    for (auto const& [who, progress] : log.entries())
        if (who == observer && progress == 1.0)
            return true;
    return false;
}

struct LoaderKind {
    char const* name;
    // A factory and not an instance, because the parameter is shared by all tests while each test
    // needs a fresh loader with its own thread.
    std::function<std::unique_ptr<Loader>()> make;
    // Whether cancelling an observer without job throws (the lock-based loaders) or changes nothing.
    bool cancelUnknownThrows;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, LoaderKind const& kind) {
    return out << kind.name;
}

LoaderKind const kLoaders[] = {
    {"Actor", [] { return Loader::create(); }, false},
    {"Mutex", [] { return std::make_unique<MutexJobListLoader>(); }, true},
    {"Caching", [] { return std::make_unique<CachingJobListLoader>(); }, true},
};

class LoaderTest : public testing::TestWithParam<LoaderKind> {};

} // namespace

TEST(ActorLoaderFactoryTest, CreateMakesAnActorLoader) {
    auto loader = Loader::create();
    EXPECT_NE(dynamic_cast<ActorLoader*>(loader.get()), nullptr);
}

TEST_P(LoaderTest, LoadsAWholeSpanOfARealFile) {
    VtMediaLibTest::ScratchFolder folder;
    QTReader reader(writeSine(folder, "sine.wav", 4.0), 0);
    reader.setCache(std::make_shared<MultiChannelCache>(2, reader.numSamplesInFile() * 3 / 2));
    UpdateLog log;
    LoggingObserver observer(log);
    auto loader = GetParam().make();
    loader->startLoading(&observer, &reader, 0, 4, 1024);
    ASSERT_TRUE(waitUntil([&] { return finished(log, &observer); }));
    // The two queries differ: hasRunningJobs() asks for unfinished work, while
    // hasRunningJob(observer) stays true for a finished job until it is cancelled, which is what
    // keeps the waveform available.
    EXPECT_FALSE(loader->hasRunningJobs());
    EXPECT_TRUE(loader->hasRunningJob(&observer));
    auto waveform = loader->grabWaveform(&observer);
    ASSERT_NE(waveform, nullptr);
    EXPECT_EQ(waveform->numChannels(), 2);
    // 4 s at 44100 are 176400 samples; divided by 1024 that is 172.27, rounded up to 173 windows.
    EXPECT_EQ(waveform->size(), 173);
    EXPECT_EQ(waveform->resolution(), 1024);
    // Every window but the last, which reaches past the end of the file, holds a whole sine period.
    for (int i = 0; i < 171; ++i)
        ASSERT_NEAR(waveform->at(0, i).max(), 0.25, 0.01) << i;
    std::vector<double> progress;
    for (auto const& entry : log.entries())
        progress.push_back(entry.second);
    // A slice is one second of the span, so four seconds give four updates, each reporting the
    // part done so far.
    EXPECT_EQ(progress, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
    loader->cancelLoading(&observer);
    EXPECT_FALSE(loader->hasRunningJob(&observer));
}

TEST_P(LoaderTest, SlicesAlternateBetweenUnfinishedJobs) {
    auto readerA = metronome(120);
    auto readerB = metronome(120);
    UpdateLog log;
    LoggingObserver a(log);
    LoggingObserver b(log);
    auto loader = GetParam().make();
    loader->startLoading(&a, readerA.get(), 0, 40, 441);
    loader->startLoading(&b, readerB.get(), 0, 40, 441);
    ASSERT_TRUE(waitUntil([&] { return finished(log, &a) && finished(log, &b); }));
    auto const entries = log.entries();
    // Once both jobs are there, neither gets two slices in a row until one is done (at the moment the
    // second job joins, the turn may land on the first job once more).
    std::size_t first = 0;
    // Slices made before the second job joined say nothing about taking turns, so the leading run
    // of the first observer is skipped and first ends up at the other observer's first update.
    while (first < entries.size() && entries[first].first == entries[0].first)
        ++first;
    int repeats = 0;
    for (std::size_t i = first + 1; i < entries.size(); ++i)
        if (entries[i].first == entries[i - 1].first && entries[i - 1].second < 1.0)
            ++repeats;
    EXPECT_LE(repeats, 1);
    // Two jobs of 40 one-second slices each.
    EXPECT_EQ(entries.size(), 80u);
}

TEST_P(LoaderTest, FinishedLoadingSleepsUntilTheNextRequest) {
    auto reader = metronome(60);
    UpdateLog log;
    LoggingObserver observer(log);
    auto loader = GetParam().make();
    loader->startLoading(&observer, reader.get(), 0, 3, 441);
    ASSERT_TRUE(waitUntil([&] { return finished(log, &observer); }));
    EXPECT_FALSE(loader->hasRunningJobs());
    // Gives a thread that failed to go to sleep time to produce extra updates; the count must stay
    // at one per loaded second.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(log.entries().size(), 3u);
    // Later at the same resolution: the job shifts and loads the new second.
    loader->startLoading(&observer, reader.get(), 1, 4, 441);
    // finished() would be true at once here, since the 1.0 of the first request is still in the
    // log. The test therefore waits for new entries and then for the loader to run out of work.
    ASSERT_TRUE(waitUntil([&] { return log.entries().size() >= 5; }));
    EXPECT_TRUE(waitUntil([&] { return !loader->hasRunningJobs(); }));
    auto waveform = loader->grabWaveform(&observer);
    ASSERT_NE(waveform, nullptr);
    EXPECT_EQ(waveform->startTime(), 1);
    // A window that has not been loaded holds a null peak, so this covers both the seconds kept by
    // the shift and the newly loaded one.
    for (int i = 0; i < waveform->size(); ++i)
        ASSERT_FALSE(waveform->at(0, i).isNull()) << i;
}

TEST_P(LoaderTest, AnObserverWithoutJobHasNoWaveform) {
    UpdateLog log;
    LoggingObserver observer(log);
    auto loader = GetParam().make();
    EXPECT_EQ(loader->grabWaveform(&observer), nullptr);
    EXPECT_FALSE(loader->hasRunningJob(&observer));
    EXPECT_FALSE(loader->hasRunningJobs());
    if (GetParam().cancelUnknownThrows) {
        EXPECT_THROW(loader->cancelLoading(&observer), Exception);
    } else {
        testing::internal::CaptureStderr();
        loader->cancelLoading(&observer);
        EXPECT_FALSE(loader->hasRunningJob(&observer));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("trying to cancel non present job"),
                  std::string::npos);
    }
}

// The cache is too small for the file: the first slice fails, the job goes and the others load on.
TEST_P(LoaderTest, AFailingSliceCancelsItsJobOnly) {
    VtMediaLibTest::ScratchFolder folder;
    QTReader broken(writeSine(folder, "sine.wav", 2.0), 0);
    // 2 s are 88200 samples, so the cache covers 22050, less than the 44100 samples of the first
    // slice.
    broken.setCache(std::make_shared<MultiChannelCache>(2, broken.numSamplesInFile() / 4));
    auto healthy = metronome(60);
    UpdateLog log;
    LoggingObserver failing(log);
    LoggingObserver loading(log);
    auto loader = GetParam().make();
    // Capturing starts before the job does, because the loader's thread may report the error
    // before startLoading returns here.
    testing::internal::CaptureStderr();
    loader->startLoading(&failing, &broken, 0, 2, 1024);
    loader->startLoading(&loading, healthy.get(), 0, 5, 441);
    ASSERT_TRUE(waitUntil([&] { return finished(log, &loading); }));
    ASSERT_TRUE(waitUntil([&] { return !loader->hasRunningJob(&failing); }));
    std::string const err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("VtWaveformLib: canceling load job from qt error\n"), std::string::npos) << err;
    EXPECT_NE(err.find("SimpleCache::hasCached out of range"), std::string::npos) << err;
    // A job cancelled by an error leaves its observer as if it had never asked: null and no
    // exception, also from the lock-based loaders.
    EXPECT_EQ(loader->grabWaveform(&failing), nullptr);
    EXPECT_TRUE(loader->hasRunningJob(&loading));
}

// A movie cut half way whose index still promises the whole length: decoding fails part way through.
TEST_P(LoaderTest, ADecodeErrorPartWayCancelsTheJob) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const whole = folder.file("whole.mov");
    std::string const cut = folder.file("cut.mov");
    // 441000 samples at 44100 are 10 s, the span requested below, so the job is due ten slices.
    VtMediaLibTest::writeSoundFile(whole, {{441000, 44100, 2, "aac", VtMediaLibTest::AudioSignal::Sine}},
                                   true);
    VtMediaLibTest::writeTruncatedCopy(whole, cut, std::filesystem::file_size(whole) / 2);
    QTReader reader(cut, 0);
    reader.setCache(std::make_shared<MultiChannelCache>(2, reader.numSamplesInFile() * 3 / 2));
    auto healthy = metronome(60);
    UpdateLog log;
    LoggingObserver observer(log);
    LoggingObserver loading(log);
    auto loader = GetParam().make();
    testing::internal::CaptureStderr();
    loader->startLoading(&observer, &reader, 0, 10, 441);
    // Turns alternate: by the time twenty slices of this job are done, the ten of the cut movie's were due.
    loader->startLoading(&loading, healthy.get(), 0, 20, 441);
    ASSERT_TRUE(waitUntil([&] { return finished(log, &loading); }));
    ASSERT_TRUE(waitUntil([&] { return !loader->hasRunningJob(&observer); }));
    std::string const err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("VtWaveformLib: canceling load job from qt error\n"), std::string::npos) << err;
    // The message carries the path, which ties the error to the cut movie and not to the healthy
    // reader.
    EXPECT_NE(err.find("MovieAudioExtractionFillBuffer " + cut), std::string::npos) << err;
    EXPECT_FALSE(finished(log, &observer));
    EXPECT_FALSE(loader->hasRunningJobs());
}

TEST_P(LoaderTest, DestroyingWithUnfinishedJobsStopsTheThread) {
    // 600 slices are far more than can be expected to finish between the first update and the end
    // of the inner block, so the loader is destroyed in the middle of the job.
    auto reader = metronome(600);
    UpdateLog log;
    LoggingObserver observer(log);
    {
        auto loader = GetParam().make();
        loader->startLoading(&observer, reader.get(), 0, 600, 441);
        ASSERT_TRUE(waitUntil([&] { return !log.entries().empty(); }));
    }
    // Counted after the destructor has returned. The count must then hold still, which shows that
    // no thread goes on calling the observer.
    std::size_t const count = log.entries().size();
    EXPECT_LT(count, 600u);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(log.entries().size(), count);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoaderTest, testing::ValuesIn(kLoaders),
                         [](testing::TestParamInfo<LoaderKind> const& info) {
                             // Becomes the end of the test name, as in
                             // Kinds/LoaderTest.LoadsAWholeSpanOfARealFile/Actor. GoogleTest
                             // accepts letters, digits and underscores here, and the names must be
                             // unique.
                             return std::string(info.param.name);
                         });

// A request that cannot become a job (its span ends before it starts) is reported; the actor lives on and
// answers.
TEST(ActorLoaderTest, AStartThatFailsIsReportedAndTheActorAnswersOn) {
    auto reader = metronome(60);
    UpdateLog log;
    LoggingObserver observer(log);
    ActorLoader loader;
    testing::internal::CaptureStderr();
    loader.startLoading(&observer, reader.get(), 20, 10, 441);
    EXPECT_FALSE(loader.hasRunningJob(&observer));
    std::string const err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("VtWaveformLib: "), std::string::npos);
    // The same observer can ask again with a valid span, because the failed start left no job
    // behind.
    loader.startLoading(&observer, reader.get(), 0, 2, 441);
    ASSERT_TRUE(waitUntil([&] { return finished(log, &observer); }));
    EXPECT_NE(loader.grabWaveform(&observer), nullptr);
}
