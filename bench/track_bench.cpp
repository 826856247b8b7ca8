// Clip lookups on tracks of 100, 10,000 and 100,000 clips: the clips at a
// tick, the clips a planned range would overlap and the collision check of a
// clip edit. Each should cost a logarithmic search plus the clips found.
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Media.h"

#include <benchmark/benchmark.h>
#include <list>
#include <memory>
#include <random>

using namespace VtMediaLib;

namespace {

class BenchLock : public ThreadSafe {
public:
    // Returns a non-const reference from a const method, which is why m_mutex has to be mutable.
    ReadWriteMutex& mutex() const override { return m_mutex; }

private:
    mutable ReadWriteMutex m_mutex;
};

// The least a clip needs to lie on a track: a range and a parent.
class BenchClip : public Media {
public:
    explicit BenchClip(long long duration) : m_range(0, duration) {}

    long long startTime() const override { return m_range.start(); }
    LinkIterator linkBegin() const override { return LinkIterator(m_links.cbegin(), m_lock); }
    LinkIterator linkEnd() const override { return LinkIterator(m_links.cend(), m_lock); }
    // Nothing in this class adds to m_links: link() does nothing and isLinkedWith() answers false.
    LinkList::iterator linkBegin() override { return m_links.begin(); }
    LinkList::iterator linkEnd() override { return m_links.end(); }
    bool isLinkedWith(std::shared_ptr<Media const> const&) const override { return false; }
    void link(std::shared_ptr<Media> const&) override {}
    std::weak_ptr<Track const> parentTrack() const override { return m_track; }
    std::weak_ptr<Track> parentTrack() override { return m_track; }
    void setParentTrack(std::weak_ptr<Track> track) override { m_track = std::move(track); }
    Range<long long> trackRange() const override { return m_range; }
    void setTrackStart(long long start) override { m_range.setStart(start); }

    int numParameters() const override { return 0; }
    std::unique_ptr<ParameterList> parameterVector() const override { return nullptr; }
    // Parameter and global times map onto themselves, and rationalScalar() is 1 to match.
    RationalTime toParameterTime(ParameterPtr, SafeRational t) const override { return RationalTime(t); }
    SafeRational fromParameterTime(ParameterPtr, RationalTime t) const override { return t.asRational(); }
    SafeRational fromGlobalToParametricTime(SafeRational t) const override { return t; }
    SafeRational clippingFromGlobalToParametricTime(SafeRational t) const override { return t; }
    SafeRational rationalScalar() const override { return SafeRational(1); }
    unsigned xmlIdent(XMLOptions&) const override { return 0; }

    std::weak_ptr<ThreadSafe const> m_lock;

private:
    Range<long long> m_range;
    // Weak, so a clip does not keep its track alive.
    std::weak_ptr<Track> m_track;
    LinkList m_links;
};

constexpr long long kClipTicks = 100;
constexpr long long kGapTicks = 10;

struct BenchTrack {
    // The lock is made in the initialiser list because the track and each clip's m_lock are given
    // it in the body.
    explicit BenchTrack(long long clips) : lock(std::make_shared<BenchLock>()) {
        track = std::make_shared<GenericTrack>(lock);
        for (long long i = 0; i < clips; ++i) {
            auto clip = std::make_shared<BenchClip>(kClipTicks);
            clip->m_lock = lock;
            // Clips are added in rising order, one every 110 ticks: clip 0 at 0, clip 1 at 110,
            // clip 2 at 220, each 100 ticks long with a gap of 10 after it.
            track->addMedia(clip, i * (kClipTicks + kGapTicks));
        }
        end = clips * (kClipTicks + kGapTicks);
    }
    std::shared_ptr<BenchLock> lock;
    std::shared_ptr<GenericTrack> track;
    long long end = 0;
};

BenchTrack& trackOf(long long clips) {
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count, so each track size is built once and kept. The unique_ptr keeps the
    // returned reference valid when other sizes are added.
    static std::map<long long, std::unique_ptr<BenchTrack>> tracks;
    auto& slot = tracks[clips];
    if (!slot)
        slot = std::make_unique<BenchTrack>(clips);
    return *slot;
}

void BM_MediaAtTime(benchmark::State& state) {
    BenchTrack& bench = trackOf(state.range(0));
    GenericTrack const& track = *bench.track;
    std::mt19937_64 random(1);
    // Both bounds are included, and about one tick in eleven falls into a gap, so the timing mixes
    // hits and misses. The fixed seed repeats the same ticks on every call.
    std::uniform_int_distribution<long long> tick(0, bench.end);
    for (auto _ : state)
        benchmark::DoNotOptimize(track.mediaAtTime(tick(random)));
}

// A planned range three clips wide: the scan visits about four clips.
void BM_MediasIntersectingRange(benchmark::State& state) {
    BenchTrack& bench = trackOf(state.range(0));
    GenericTrack const& track = *bench.track;
    std::mt19937_64 random(2);
    std::uniform_int_distribution<long long> tick(0, bench.end);
    for (auto _ : state) {
        // A range from tick 0 to 300 meets the clips at 0, 110 and 220; one from 50 to 350 also
        // meets the clip at 330.
        auto found = track.mediasIntersectingRange(Range<long long>(tick(random), 3 * kClipTicks), nullptr);
        benchmark::DoNotOptimize(found);
    }
}

// The gate of a clip edit: ownership, then the collisions of the planned range.
void BM_CheckOwnershipAndCollisions(benchmark::State& state) {
    BenchTrack& bench = trackOf(state.range(0));
    // The key is the clip's start tick: with 100 clips, clip 50 starts at 5500. It must use the
    // same spacing as BenchTrack, or at() finds no entry and throws.
    auto const middle = bench.track->medias().at((state.range(0) / 2) * (kClipTicks + kGapTicks));
    for (auto _ : state) {
        Range<long long> planned = middle->trackRange();
        // For the clip at 5500 the planned start is 5505, so its 100 ticks end at 5605, before the
        // next clip at 5610. The range still overlaps the clip's own present place.
        planned.setStart(planned.start() + kGapTicks / 2);
        try {
            benchmark::DoNotOptimize(bench.track->checkOwnershipAndCollisions(middle, planned, false));
        } catch (...) {
            // The range was chosen to stay inside the gap; nothing is thrown.
            state.SkipWithError("planned range collided");
            // SkipWithError does not leave the function, so the loop is ended here.
            break;
        }
    }
}

} // namespace

// From 100 to 100,000 clips a binary search grows from about 7 steps to about 17, so times that
// rise far more than that point to a linear scan.
BENCHMARK(BM_MediaAtTime)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_MediasIntersectingRange)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_CheckOwnershipAndCollisions)->Arg(100)->Arg(10000)->Arg(100000);

BENCHMARK_MAIN();
