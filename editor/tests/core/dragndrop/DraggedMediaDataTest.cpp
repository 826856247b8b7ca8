// The records of dragged clips and the orders the drag commands walk them in: tracks 0, 1, 2, ...
// first, then -1, -2, ...; within a track by time, ascending or descending.
#include "editor/core/dragndrop/DraggedMediaData.h"

#include "editor/core/dragndrop/AdjustableDraggedMediaData.h"
#include "medialib/timeline/Media.h"
#include "support/EditorProject.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using VtEditor::AdjustableDraggedMediaData;
using VtEditor::DraggedMediaData;
using VtEditorTest::EditorProject;

namespace {

using Records = std::vector<std::shared_ptr<AdjustableDraggedMediaData>>;

// "track:time" of each record, in order.
std::string orderOf(Records const& records) {
    // Every record is followed by a blank, the last one too, so the expected strings end in one.
    // Track -1 at time 30 gives "-1:30 ".
    std::string text;
    for (auto const& r : records)
        text += std::to_string(r->trackOffset) + ":" + std::to_string(r->timeOffset) + " ";
    return text;
}

} // namespace

TEST(DraggedMediaDataTest, ARecordStartsWithBothTrackOffsetsFromItsArgument) {
    EditorProject p;
    auto const clip = p.movie(1, 30, 60);
    AdjustableDraggedMediaData const record(clip, -2, 45);
    EXPECT_EQ(record.media, clip);
    EXPECT_EQ(record.initialTrackOffset, -2);
    EXPECT_EQ(record.trackOffset, -2);
    EXPECT_EQ(record.timeOffset, 45);

    // A plain record made from a clip alone starts at 0 on track 0; it does not pick up a position
    // by itself.
    DraggedMediaData const plain(clip);
    EXPECT_EQ(plain.media, clip);
    EXPECT_EQ(plain.start, 0);
    EXPECT_EQ(plain.trackIndex, 0);
}

TEST(DraggedMediaDataTest, OrdersByTrackThenByTime) {
    // Shuffled on purpose, with negative tracks between the others and negative times on tracks 0
    // and 2, so that neither input order nor plain numeric order of tracks gives the expected
    // result.
    std::vector<std::pair<int, long long>> const offsets = {{-1, 0}, {2, 10},  {0, 50}, {-2, 5}, {0, -20},
                                                            {1, 0},  {-1, 30}, {0, 0},  {2, -10}};
    Records records;
    // The clip is null: the orders must work from the offsets alone.
    for (auto const& [track, time] : offsets)
        records.push_back(std::make_shared<AdjustableDraggedMediaData>(nullptr, track, time));

    struct Case {
        char const* name;
        // A plain function pointer, so each template is named with its record type below.
        bool (*order)(std::shared_ptr<AdjustableDraggedMediaData> const&,
                      std::shared_ptr<AdjustableDraggedMediaData> const&);
        char const* expected;
    } const cases[] = {
        {"ascending", DraggedMediaData::sortDraggedMediaDataAscending<AdjustableDraggedMediaData>,
         "0:-20 0:0 0:50 1:0 2:-10 2:10 -1:0 -1:30 -2:5 "},
        {"descending", DraggedMediaData::sortDraggedMediaDataDescending<AdjustableDraggedMediaData>,
         "0:50 0:0 0:-20 1:0 2:10 2:-10 -1:30 -1:0 -2:5 "},
    };
    for (Case const& c : cases) {
        // Each case sorts its own copy, so the second does not start from the first one's result.
        Records sorted = records;
        std::sort(sorted.begin(), sorted.end(), c.order);
        EXPECT_EQ(orderOf(sorted), c.expected) << c.name;
    }

    // By track alone: records of one track keep their order in a stable sort.
    Records byTrack = records;
    // Records of one track compare as equal here, and std::sort could swap them. Track 0 comes in
    // as 50, -20, 0 and must leave in that order.
    std::stable_sort(byTrack.begin(), byTrack.end(),
                     DraggedMediaData::sortDraggedMediaDataByTrack<AdjustableDraggedMediaData>);
    EXPECT_EQ(orderOf(byTrack), "0:50 0:-20 0:0 1:0 2:10 2:-10 -1:0 -1:30 -2:5 ");
}

// The same templates serve the base record, whose track and time are in trackIndex and start
// instead of the two offsets.
TEST(DraggedMediaDataTest, PlainRecordsOrderByTheirTrackIndexAndStart) {
    auto const a = std::make_shared<DraggedMediaData>();
    a->trackIndex = 1;
    a->start = 90;
    auto const b = std::make_shared<DraggedMediaData>();
    b->trackIndex = 1;
    b->start = 30;
    auto const below = std::make_shared<DraggedMediaData>();
    below->trackIndex = -1;
    // On the same track the start decides: 30 comes before 90 ascending, and 90 before 30
    // descending.
    EXPECT_TRUE(DraggedMediaData::sortDraggedMediaDataAscending(b, a));
    EXPECT_TRUE(DraggedMediaData::sortDraggedMediaDataDescending(a, b));
    EXPECT_TRUE(DraggedMediaData::sortDraggedMediaDataByTrack(a, below));
    // The reverse question must be false, as sorting needs a strict order: track -1 comes after
    // track 1 although its number is smaller.
    EXPECT_FALSE(DraggedMediaData::sortDraggedMediaDataByTrack(below, a));
}
