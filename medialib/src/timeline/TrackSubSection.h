// The clips of a track that lie in a span of ticks, each with the part of its
// track range inside the span. A snapshot owned by the caller: it shares the
// clips, not the track, and later edits do not change it. One thread at a time.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/VtObject.h"

#include <memory>
#include <vector>

namespace VtMediaLib {

template <class T> class TrackSubSection : public VtObject {
public:
    struct MediaRange {
        std::shared_ptr<T const> media;
        Range<long long> range;
    };
    using const_iterator = typename std::vector<MediaRange>::const_iterator;

    TrackSubSection() = default;

    void addMedia(std::shared_ptr<T const> media, Range<long long> const& range) {
        m_ranges.push_back(MediaRange{std::move(media), range});
    }

    const_iterator begin() const { return m_ranges.begin(); }
    const_iterator end() const { return m_ranges.end(); }
    std::size_t size() const { return m_ranges.size(); }
    bool empty() const { return m_ranges.empty(); }

private:
    std::vector<MediaRange> m_ranges;
};

} // namespace VtMediaLib
