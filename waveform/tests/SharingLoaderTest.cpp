/*
 * Checks that SharingLoader saves work by passing to its inner loader just the jobs that no larger
 * job of the same track and resolution contains. A contained request is kept in the sharing loader
 * alone and its waveform is cut from the larger one. When the larger job goes, the contained one
 * is planned again as a job of its own. Tests see this from two sides: by asking the inner loader
 * directly which observers it knows, and by comparing the debug lines on stderr, whose order shows
 * the steps taken.
 */
#include "waveform/SharingLoader.h"

#include "vtlog/Log.h"
#include "waveform/ActorLoader.h"
#include "waveform/Exception.h"
#include "waveform/MetronomeReader.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>

using namespace VtWaveformLib;

namespace {

// Progress is not needed, since the tests poll the loader; the observers serve as distinct
// addresses that identify the jobs.
class QuietObserver : public Observer {
public:
    void waveformUpdate(double) override {}
};

// Rebuilds a log line exactly, with the address streamed as void const*, so that whole outputs can
// be compared and an extra or reordered line fails the test.
std::string line(char const* label, Observer const* observer) {
    std::ostringstream out;
    out << "Veltrano [debug] " << label << static_cast<void const*>(observer) << '\n';
    return out.str();
}

bool waitUntil(std::function<bool()> const& done) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Two readers of one track (every metronome is the track "metronome", -1) over a real actor loader.
class SharingLoaderTest : public testing::Test {
protected:
    // The raw pointer must be taken before the move. The sharing loader then owns the actor, and
    // inner stays valid for as long as sharing does.
    SharingLoaderTest() {
        for (MetronomeReader* reader : {&readerA, &readerB, &readerD})
            reader->setCache(cache);
        auto actor = std::make_unique<ActorLoader>();
        inner = actor.get();
        sharing = std::make_unique<SharingLoader>(std::move(actor));
    }

    // 150 seconds of slots for tracks of 100 seconds. The readers can share one cache because they
    // stand for the same track.
    std::shared_ptr<MultiChannelCache> cache = std::make_shared<MultiChannelCache>(1, 44100 * 150);
    MetronomeReader readerA{44100 * 100, 100, 50};
    MetronomeReader readerB{44100 * 100, 100, 50};
    MetronomeReader readerD{44100 * 100, 100, 50};
    QuietObserver a;
    QuietObserver b;
    QuietObserver d;
    ActorLoader* inner = nullptr;
    // Declared after the readers and observers and therefore destroyed before them, while the
    // inner loader may still be using both.
    std::unique_ptr<SharingLoader> sharing;
    // The sharing loader's log and trace are debug lines of the diagnostics channel.
    VtLog::ScopedThreshold debugLines{VtLog::Level::debug};
};

} // namespace

TEST_F(SharingLoaderTest, AContainedRequestIsCutFromTheLargerJob) {
    testing::internal::CaptureStderr();
    sharing->startLoading(&a, &readerA, 0, 60, 441);
    sharing->startLoading(&b, &readerB, 10, 20, 441);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line("sharing add:", &a) + line("sharing add:", &b));
    EXPECT_EQ(sharing->numJobs(), 2u);
    EXPECT_TRUE(inner->hasRunningJob(&a));
    // Seconds 10 to 20 lie within 0 to 60, so the inner loader never hears of b, although the
    // sharing loader reports a job for it.
    EXPECT_FALSE(inner->hasRunningJob(&b));
    EXPECT_TRUE(sharing->hasRunningJob(&b));
    ASSERT_TRUE(waitUntil([&] { return !sharing->hasRunningJobs(); }));
    auto whole = sharing->grabWaveform(&a);
    auto part = sharing->grabWaveform(&b);
    ASSERT_EQ(whole->size(), 6000);
    // At 441 samples per peak a second has 100 peaks. The cut starts at peak 1000, second 10, and
    // runs to the end of the larger waveform, hence 6000 - 1000 = 5000 peaks.
    ASSERT_EQ(part->size(), 5000);
    EXPECT_TRUE(std::equal(part->begin(0), part->end(0), whole->begin(0) + 1000));
    // The cut carries no span or resolution of its own, so a caller cannot read its place in the
    // track from it.
    EXPECT_EQ(part->startTime(), 0);
    EXPECT_EQ(part->resolution(), 0);
}

TEST_F(SharingLoaderTest, CancellingTheLargerJobPlansTheContainedOneAgain) {
    sharing->startLoading(&a, &readerA, 0, 60, 441);
    sharing->startLoading(&b, &readerB, 10, 20, 441);
    // Starts after both requests, so that just the lines caused by the cancelling are compared.
    testing::internal::CaptureStderr();
    sharing->cancelLoading(&a);
    // One call on a touches both jobs: b is taken out, added again and reset, which now gives it a
    // job in the inner loader.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              line("sharing cancel:", &a) + line("sharing cancel:", &b) + line("sharing add:", &b) +
                  line("sharing reset:", &b));
    EXPECT_FALSE(sharing->hasRunningJob(&a));
    EXPECT_TRUE(inner->hasRunningJob(&b));
    EXPECT_FALSE(inner->hasRunningJob(&a));
    EXPECT_EQ(sharing->numJobs(), 1u);
    ASSERT_TRUE(waitUntil([&] { return !sharing->hasRunningJobs(); }));
    // With its own job b gets the span it asked for: 10 s of 100 peaks.
    EXPECT_EQ(sharing->grabWaveform(&b)->size(), 1000);
}

TEST_F(SharingLoaderTest, ALargerRequestDowngradesTheRunningJobsItContains) {
    sharing->startLoading(&a, &readerA, 0, 60, 441);
    testing::internal::CaptureStderr();
    sharing->startLoading(&d, &readerD, 0, 100, 441);
    // The running job is downgraded before the larger one is added. It leaves the inner loader but
    // stays known to the sharing loader, so its observer can still ask for a waveform.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              line("sharing downgrade:", &a) + line("sharing add:", &d));
    EXPECT_FALSE(inner->hasRunningJob(&a));
    EXPECT_TRUE(inner->hasRunningJob(&d));
    EXPECT_TRUE(sharing->hasRunningJob(&a));
    testing::internal::CaptureStderr();
    sharing->trace();
    std::string const trace = testing::internal::GetCapturedStderr();
    std::ostringstream expected;
    // The last column tells whether the job runs in the inner loader: 0 for the downgraded a, 1
    // for d. Before it come observer, reader, start, stop and resolution.
    expected << "Veltrano [debug] " << static_cast<void const*>(&a) << ' '
             << static_cast<void const*>(&readerA) << " 0 60 441 0\n"
             << "Veltrano [debug] " << static_cast<void const*>(&d) << ' '
             << static_cast<void const*>(&readerD) << " 0 100 441 1\n";
    EXPECT_EQ(trace, expected.str());
}

TEST_F(SharingLoaderTest, ResolutionsWithinAThousandthAreTheSame) {
    struct Case {
        double resolution;
        bool shared;
    };
    // A difference of 0.0005 is shared, one of 0.01 gets its own job.
    for (Case const c : {Case{441.0005, true}, Case{441.01, false}}) {
        SCOPED_TRACE(c.resolution);
        testing::internal::CaptureStderr();
        sharing->startLoading(&a, &readerA, 0, 60, 441.0);
        sharing->startLoading(&b, &readerB, 10, 20, c.resolution);
        EXPECT_EQ(inner->hasRunningJob(&b), !c.shared);
        // The contained job goes first; cancelling a first would plan b again as a job of its own.
        // With both gone, the next case starts from an empty loader.
        sharing->cancelLoading(&b);
        sharing->cancelLoading(&a);
        testing::internal::GetCapturedStderr();
    }
}

TEST_F(SharingLoaderTest, UnknownObserversThrow) {
    struct Case {
        char const* name;
        std::function<void()> call;
        char const* text;
    };
    Case const cases[] = {
        {"Grab", [&] { sharing->grabWaveform(&a); }, "grabWaveform: unknown job"},
        {"Cancel", [&] { sharing->cancelLoading(&a); }, "cancelLoading: unknown job"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        // Caught by hand and not with EXPECT_THROW, because the message is what tells the two
        // calls apart.
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (Exception const& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
        testing::internal::GetCapturedStderr();
    }
    // Asking about an unknown observer is allowed and answers false, in contrast to grabbing or
    // cancelling.
    EXPECT_FALSE(sharing->hasRunningJob(&a));
}

TEST_F(SharingLoaderTest, ASecondRequestOfAnObserverResetsIt) {
    testing::internal::CaptureStderr();
    sharing->startLoading(&a, &readerA, 0, 10, 441);
    sharing->startLoading(&a, &readerA, 5, 15, 441);
    // The second request is not refused: the old job is cancelled and a new one added under the
    // same observer, so the count stays at one.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line("sharing add:", &a) + line("sharing cancel:", &a) +
                                                          line("sharing add:", &a) +
                                                          line("sharing reset:", &a));
    EXPECT_EQ(sharing->numJobs(), 1u);
    ASSERT_TRUE(waitUntil([&] { return !sharing->hasRunningJobs(); }));
    // The start time comes from the second request, and a job that runs by itself does carry its
    // span.
    EXPECT_EQ(sharing->grabWaveform(&a)->startTime(), 5);
}
