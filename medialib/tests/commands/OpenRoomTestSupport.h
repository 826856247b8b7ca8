// Shared by the tests of the commands that open room on tracks (splitting ripple move, inserted space,
// clone-insert): the clips of a track as (start, end) spans.
#pragma once

#include "CommandTestSupport.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace VtOpenRoomTest {

using namespace VtMediaLib;

using Span = std::pair<long long, long long>;
using Spans = std::vector<Span>;

inline Spans spans(Track const& track) {
    Spans result;
    for (auto const& media : track.allMedias())
        result.emplace_back(media->trackRange().start(), media->trackRange().end());
    return result;
}

} // namespace VtOpenRoomTest
