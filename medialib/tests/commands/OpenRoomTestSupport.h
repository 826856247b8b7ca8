// Shared by the tests of the commands that open room on tracks (splitting ripple move, inserted space,
// clone-insert): the clips of a track as (start, end) spans, and the round trip every such command must
// pass through a real project: undo gives back exactly the document before, redo exactly the one after.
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

// Executes the command (it must succeed), then undoes and redoes it twice, comparing the written
// project each time. Leaves the command executed; returns the document after it.
inline std::string roundTrip(VtTest::CommandFixture& f, std::shared_ptr<Command> const& command) {
    std::string const before = f.written();
    EXPECT_TRUE(f.execute(command));
    std::string const after = f.written();
    for (int cycle = 0; cycle < 2; ++cycle) {
        f.undo();
        EXPECT_EQ(f.written(), before) << "undo, cycle " << cycle;
        f.redo();
        EXPECT_EQ(f.written(), after) << "redo, cycle " << cycle;
    }
    return after;
}

} // namespace VtOpenRoomTest
