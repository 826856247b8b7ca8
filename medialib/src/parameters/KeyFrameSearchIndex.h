// A flat, sorted copy of a parameter's keyframe times, for finding the two keyframes around a
// time with a binary search over contiguous memory instead of a walk down the map's tree.
// Owned by its parameter. Readers (under the project's read lock) search and build it; the
// parameter's edits (under the write lock) invalidate it.
#pragma once

#include "medialib/datatypes/RationalTime.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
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

    // Called after every edit that adds, removes or re-keys a keyframe.
    void invalidate() {
        m_valid.store(false, std::memory_order_relaxed);
        m_searchesSinceEdit.store(0, std::memory_order_relaxed);
    }

    // Finds the keyframes around t, which must lie after the first keyframe and before the
    // last. Returns false when the index is not built yet: the caller then searches the map.
    // The index is built once enough searches have gone to the map since the last edit to pay
    // for the linear pass, so a search stays amortised logarithmic whether edits and reads
    // alternate or not.
    bool bracket(Map const& map, RationalTime t, Bracket& out) const {
        if (!m_valid.load(std::memory_order_acquire)) {
            const std::size_t searches = m_searchesSinceEdit.fetch_add(1, std::memory_order_relaxed) + 1;
            if (map.size() < kSmallestIndexed || searches < map.size() / 4)
                return false;
            build(map);
        }
        auto const it =
            std::lower_bound(m_entries.begin(), m_entries.end(), t,
                             [](Entry const& e, RationalTime const& time) { return e.time < time; });
        out.nextTime = it->time;
        out.next = it->keyframe;
        out.previous = std::prev(it)->keyframe;
        return true;
    }

private:
    // Below this many keyframes the tree is as quick as the index.
    static constexpr std::size_t kSmallestIndexed = 64;

    struct Entry {
        RationalTime time;
        KeyFrameType const* keyframe;
    };

    void build(Map const& map) const {
        std::lock_guard<std::mutex> guard(m_buildMutex);
        if (m_valid.load(std::memory_order_acquire))
            return;
        m_entries.clear();
        m_entries.reserve(map.size());
        for (auto const& entry : map)
            m_entries.push_back(Entry{entry.first, entry.second.get()});
        m_valid.store(true, std::memory_order_release);
    }

    mutable std::vector<Entry> m_entries;
    mutable std::atomic<bool> m_valid{false};
    mutable std::atomic<std::size_t> m_searchesSinceEdit{0};
    mutable std::mutex m_buildMutex;
};

} // namespace VtMediaLib
