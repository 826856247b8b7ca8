// Extending clips to the playhead on real projects: the layout and the still's name after the edit,
// one undo step that brings back project and selection, and redo.
#include "editor/core/operations/SelectedObjectExtendFrameToPlayhead.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/Identified.h"
#include "medialib/datatypes/Pair.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

std::string nameOf(MediaPtr const& clip) {
    return std::dynamic_pointer_cast<VtMediaLib::Identified const>(clip)->identAttribute()->value();
}

MediaPtr clipAt(EditorProject& p, TrackFamily family, int track, long long tick) {
    return p.kinds.track(family, track)->mediaAtTime(tick).second;
}

} // namespace

// A movie after the playhead gets a still of its first frame, up to the playhead or to the end of the
// clip before it, named after the movie.
TEST(SelectedObjectExtendFrameToPlayheadTest, AMovieGetsAStillOfItsFirstFrame) {
    struct Case {
        long long playhead;
        char const* layout;
    } const cases[] = {{40, "[20..60 60..100 100..200 ][][]"}, {80, "[20..60 80..100 100..200 ][][]"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.playhead);
        EditorProject p;
        p.kinds.place(ClipKind::Image, 0, 20, 40);
        MediaPtr movie = p.kinds.place(ClipKind::Video, 0, 100, 100, 0);
        p.selection->selectMedia(movie);
        auto const before = p.snapshot();

        SelectedObjectExtendFrameToPlayhead extend(p.zu, c.playhead);
        EXPECT_TRUE(extend.canApply(movie));
        p.selection->applyOperationToSelectedMedia(extend);

        EXPECT_EQ(p.kinds.layout(TrackFamily::Visual), c.layout);
        MediaPtr still = clipAt(p, TrackFamily::Visual, 0, c.playhead < 60 ? 60 : c.playhead);
        ASSERT_TRUE(still);
        EXPECT_NE(still, movie);
        EXPECT_EQ(nameOf(still), "Frame of " + nameOf(movie));
        p.expectOneUndoStep(before);
    }
}

// A movie before the playhead gets a still of its last frame, up to the playhead or to the next clip.
TEST(SelectedObjectExtendFrameToPlayheadTest, AMovieGetsAStillOfItsLastFrameUpToTheNextClip) {
    struct Case {
        bool nextClip;
        long long playhead;
        char const* layout;
    } const cases[] = {{true, 300, "[100..200 200..260 260..300 ][][]"},
                       {false, 500, "[100..200 200..500 ][][]"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.playhead);
        EditorProject p;
        MediaPtr movie = p.kinds.place(ClipKind::Video, 0, 100, 100, 0);
        if (c.nextClip)
            p.kinds.place(ClipKind::Image, 0, 260, 40);
        p.selection->selectMedia(movie);
        auto const before = p.snapshot();

        SelectedObjectExtendFrameToPlayhead extend(p.zu, c.playhead);
        p.selection->applyOperationToSelectedMedia(extend);

        EXPECT_EQ(p.kinds.layout(TrackFamily::Visual), c.layout);
        p.expectOneUndoStep(before);
    }
}

// Any other picture clip is lengthened itself: no new clip, no name given.
TEST(SelectedObjectExtendFrameToPlayheadTest, AStillIsTrimmedOutward) {
    struct Case {
        long long playhead;
        char const* layout;
    } const cases[] = {{500, "[0..40 100..500 ][][]"}, {20, "[0..40 40..200 ][][]"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.playhead);
        EditorProject p;
        p.kinds.place(ClipKind::Image, 0, 0, 40);
        MediaPtr picture = p.kinds.place(ClipKind::Image, 0, 100, 100);
        std::string const name = nameOf(picture);
        p.selection->selectMedia(picture);
        auto const before = p.snapshot();

        SelectedObjectExtendFrameToPlayhead extend(p.zu, c.playhead);
        p.selection->applyOperationToSelectedMedia(extend);

        EXPECT_EQ(p.kinds.layout(TrackFamily::Visual), c.layout);
        EXPECT_EQ(nameOf(picture), name);
        p.expectOneUndoStep(before);
    }
}

// A clip touching the side that faces the playhead, the playhead inside the clip or on one of its
// edges, a sound clip and a clip off its track are left alone.
TEST(SelectedObjectExtendFrameToPlayheadTest, WhatCannotBeExtended) {
    EditorProject p;
    MediaPtr picture = p.kinds.place(ClipKind::Image, 0, 100, 100);
    p.kinds.place(ClipKind::Image, 0, 200, 50);
    MediaPtr sound = p.kinds.place(ClipKind::Audio, 0, 100, 50);
    MediaPtr gone = p.kinds.place(ClipKind::Image, 1, 100, 50);
    p.removeFromItsTrack(gone);
    for (long long playhead : {300LL, 100LL, 150LL, 200LL})
        EXPECT_FALSE(SelectedObjectExtendFrameToPlayhead(p.zu, playhead).canApply(picture)) << playhead;
    EXPECT_TRUE(SelectedObjectExtendFrameToPlayhead(p.zu, 50).canApply(picture));
    EXPECT_FALSE(SelectedObjectExtendFrameToPlayhead(p.zu, 300).canApply(sound));
    EXPECT_FALSE(SelectedObjectExtendFrameToPlayhead(p.zu, 300).canApply(gone));
    EXPECT_FALSE(SelectedObjectExtendFrameToPlayhead(p.zu, 300).canApply(nullptr));

    p.selection->selectMedias({picture, sound, gone});
    auto const before = p.snapshot();
    SelectedObjectExtendFrameToPlayhead extend(p.zu, 300);
    p.selection->applyOperationToSelectedMedia(extend);
    p.expectUnchanged(before);
}

// Two clips extended in one operation: one undo takes back both extensions and the still's name.
TEST(SelectedObjectExtendFrameToPlayheadTest, TwoClipsAreOneUndoStep) {
    EditorProject p;
    MediaPtr movie = p.kinds.place(ClipKind::Video, 0, 100, 100, 0);
    MediaPtr picture = p.kinds.place(ClipKind::Image, 1, 0, 50);
    p.selection->selectMedias({movie, picture});
    auto const before = p.snapshot();

    SelectedObjectExtendFrameToPlayhead extend(p.zu, 80);
    p.selection->applyOperationToSelectedMedia(extend);

    EXPECT_EQ(p.kinds.layout(TrackFamily::Visual), "[80..100 100..200 ][0..80 ][]");
    p.expectOneUndoStep(before);
}
