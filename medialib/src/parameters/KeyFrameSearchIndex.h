// A flat, sorted copy of a parameter's keyframe times, for finding the two keyframes around a
// time with a binary search over contiguous memory instead of a walk down the map's tree.
// Owned by its parameter. Readers (under the project's read lock) search and build it; the
// parameter's edits (under the write lock) invalidate it. The copy, its count of searches and the lock
// that guards its building are made only for a parameter searched with enough keyframes: nearly every
// parameter holds fewer than are worth an index, and a project holds them by the hundred thousand.
#pragma once

#include "medialib/datatypes/RationalTime.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace VtMediaLib {

template <class Map> class KeyFrameSearchIndex {
public:
    using KeyFrameType = typename Map::mapped_type::element_type;

    // The keyframes on either side of a time strictly inside the keyframes' span.
    struct Bracket {
        RationalTime nextTime;
        KeyFrameType const* previous = nullptr;
        KeyFrameType const* next = nullptr;
    };

    KeyFrameSearchIndex() = default;
    KeyFrameSearchIndex(KeyFrameSearchIndex const&) = delete;
    KeyFrameSearchIndex& operator=(KeyFrameSearchIndex const&) = delete;
    ~KeyFrameSearchIndex() { std::unique_ptr<Built> const owned(m_built.load(std::memory_order_acquire)); }

    // Called after every edit that adds, removes or re-keys a keyframe.
    void invalidate() {
        if (Built* built = m_built.load(std::memory_order_acquire)) {
            built->valid.store(false, std::memory_order_relaxed);
            built->searchesSinceEdit.store(0, std::memory_order_relaxed);
        }
    }

    // Finds the keyframes around t, which must lie after the first keyframe and before the
    // last. Returns false when the index is not built yet: the caller then searches the map.
    // The index is built once enough searches have gone to the map since the last edit to pay
    // for the linear pass, so a search stays amortised logarithmic whether edits and reads
    // alternate or not.
    bool bracket(Map const& map, RationalTime t, Bracket& out) const {
        if (map.size() < kSmallestIndexed)
            return false;
        Built& built = storage();
        if (!built.valid.load(std::memory_order_acquire)) {
            const std::size_t searches = built.searchesSinceEdit.fetch_add(1, std::memory_order_relaxed) + 1;
            if (searches < map.size() / 4)
                return false;
            build(built, map);
        }
        auto const it =
            std::lower_bound(built.entries.begin(), built.entries.end(), t,
                             [](Entry const& e, RationalTime const& time) { return e.time < time; });
        out.nextTime = it->time;
        out.next = it->keyframe;
        out.previous = std::prev(it)->keyframe;
        return true;
    }

private:
    // Below this many keyframes the tree is as quick as the index: nothing is counted or made.
    static constexpr std::size_t kSmallestIndexed = 64;

    struct Entry {
        RationalTime time;
        KeyFrameType const* keyframe;
    };

    struct Built {
        std::vector<Entry> entries;
        std::atomic<bool> valid{false};
        std::atomic<std::size_t> searchesSinceEdit{0};
        std::mutex buildMutex;
    };

    // The first reader that needs the index makes its storage; one that lost that race takes the winner's.
    Built& storage() const {
        if (Built* built = m_built.load(std::memory_order_acquire))
            return *built;
        auto made = std::make_unique<Built>();
        Built* expected = nullptr;
        if (m_built.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel))
            return *made.release();
        return *expected;
    }

    static void build(Built& built, Map const& map) {
        std::lock_guard<std::mutex> guard(built.buildMutex);
        if (built.valid.load(std::memory_order_acquire))
            return;
        built.entries.clear();
        built.entries.reserve(map.size());
        for (auto const& entry : map)
            built.entries.push_back(Entry{entry.first, entry.second.get()});
        built.valid.store(true, std::memory_order_release);
    }

    // Owned here; set once, by the first search of a parameter with enough keyframes.
    mutable std::atomic<Built*> m_built{nullptr};
};

} // namespace VtMediaLib
