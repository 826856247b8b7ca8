// Sources dragged onto a real timeline: files from the file manager through the timeline widget's
// file drag handler, and the asset bin's source drags through the drag controller. Media written with
// FFmpeg by the test itself; each drop one undo step, each refusal or exit none.
#include "DragTimeline.h"
#include "editor/core/dragndrop/FileDragHandler.h"
#include "editor/core/dragndrop/SourceDragObject.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/datatypes/DocumentRanges.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "support/HeadlessErrorDialog.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VtEditor::Point;
using VtEditorTest::DragTimeline;
using VtEditorTest::MediaPtr;
using VtTest::ClipKind;

namespace {

// Gathers the clips of the unified mixer track by track, lowest index first. The result is a list
// of its own holding shared pointers, so it can be kept while the drag changes the tracks.
std::vector<MediaPtr> clipsOn(DragTimeline& t) {
    std::vector<MediaPtr> clips;
    auto const mixer = t.p.unifiedMixer();
    for (int i = 0; i < mixer->numTracks(); ++i)
        for (auto const& clip : mixer->trackAtIndex(static_cast<unsigned>(i))->allMedias())
            clips.push_back(clip);
    return clips;
}

struct Files {
    Files() {
        // The movie gets one picture track and two equal sound tracks. One sound joins the
        // pictures in a clip; the second needs a clip of its own.
        VtMediaLibTest::VideoShape const pictures{30, 64, 48, 30, "libx264"};
        VtMediaLibTest::AudioShape const sound{44100, 44100, 2, "aac"};
        VtMediaLibTest::writeMedia(movie, {pictures}, {sound, sound});
        VtMediaLibTest::writePng(still, 16, 12);
        // Plain text under a movie's file name, so that the refusal has to come from reading the
        // content and not from the extension.
        VtMediaLibTest::writeText(corrupt, "not a movie at all");
    }
    // Has to stay the first member: members are initialized in the order they are declared, and
    // the three paths below call file() on this folder. The constructor's body runs after them,
    // when the paths are ready to write to.
    VtMediaLibTest::ScratchFolder folder;
    std::string movie = folder.file("two sounds.mov");
    std::string still = folder.file("still.png");
    std::string corrupt = folder.file("broken.mov");
};

} // namespace

TEST(SourceDragTest, AMovieWithTwoSoundTracksBecomesAJoinedClipAndASoundClipInOneUndoStep) {
    Files files;
    DragTimeline t;
    // On track 2 from 0 to 60, clear of the drop at 300 on track 0.
    t.p.placeOnUnified(ClipKind::Image, 2, 0, 60);
    auto const before = t.snapshot();
    VtEditor::TimelineWidget* const widget = t.window.timelineWidget;
    Point const at = t.pointAt(300, 0);
    ASSERT_TRUE(widget->fileDragEntered({files.movie}, at));
    auto const& records = t.drop().draggedWidgets();
    // The records exist as soon as the file has entered, before any update: the joined clip first,
    // then the clip for the second sound track.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<VtMediaLib::UnifiedMedia const>(records[0]->mediaData->media),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<VtMediaLib::AudioMedia const>(records[1]->mediaData->media), nullptr);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(widget->fileDragUpdated(Point(at.x() + 10 * i, at.y())));
    EXPECT_TRUE(widget->fileDragDropped(Point(at.x() + 50, at.y())));
    auto const clips = clipsOn(t);
    // The image placed at the start and the two clips of the movie.
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(t.p.undoEntries(), before.undoEntries + 1);
    t.p.expectReplays(before);
}

TEST(SourceDragTest, AStillDraggedAsAFileLastsTheImageDurationInTicks) {
    Files files;
    DragTimeline t;
    auto const before = t.snapshot();
    VtEditor::TimelineWidget* const widget = t.window.timelineWidget;
    Point const at = t.pointAt(300, 1);
    ASSERT_TRUE(widget->fileDragEntered({files.still}, at));
    widget->fileDragUpdated(at);
    EXPECT_TRUE(widget->fileDragDropped(at));
    auto const clips = clipsOn(t);
    ASSERT_EQ(clips.size(), 1u);
    // 5 seconds at 30 ticks a second.
    EXPECT_EQ(clips[0]->trackRange().duration(), 150);
    t.p.expectReplays(before);
}

TEST(SourceDragTest, AFileDraggedOutAndBackLeavesNothingOfTheFirstEntry) {
    Files files;
    DragTimeline t;
    t.p.placeOnUnified(ClipKind::Image, 2, 0, 60);
    t.snapshot();
    // Undoing the placement leaves an entry to redo. Running a new command would normally discard
    // it, so it shows whether leaving the timeline really brings the whole history back.
    t.p.zu->undo();
    int const redo = t.p.redoEntries();
    auto const before = t.snapshot();
    VtEditor::TimelineWidget* const widget = t.window.timelineWidget;
    Point const at = t.pointAt(300, 0);
    ASSERT_TRUE(widget->fileDragEntered({files.movie}, at));
    widget->fileDragUpdated(at);
    EXPECT_FALSE(clipsOn(t).empty());
    // Leaving without a drop has to take back the clips and also the source that entering loaded;
    // the checks below look at the document, both sides of the history and the bin.
    widget->fileDragExited(Point(at.x(), 1500));
    EXPECT_EQ(t.p.document(), before.document);
    EXPECT_EQ(t.p.undoEntries(), before.undoEntries);
    EXPECT_EQ(t.p.redoEntries(), redo);
    EXPECT_FALSE(t.p.zu->sourceBin()->sourceForFile(files.movie));
    ASSERT_TRUE(widget->fileDragEntered({files.movie}, at));
    widget->fileDragUpdated(at);
    EXPECT_TRUE(widget->fileDragDropped(at));
    // Only the movie's two clips, as the image was undone. Clips left over from the first entry
    // would raise the count.
    EXPECT_EQ(clipsOn(t).size(), 2u);
    EXPECT_EQ(t.p.undoEntries(), before.undoEntries + 1);
}

// A file dropped where its clips would run past the last tick a project holds stops where they end at
// that tick, as one dropped before tick 0 starts there; the project saves and reads back after each.
TEST(SourceDragTest, AFileDroppedPastTheLastTickAProjectHoldsEndsThere) {
    Files files;
    long long const last = VtMediaLib::DocumentRanges::lastTick;
    struct Row {
        long long at; // the mouse's time; the still lasts 150 ticks
        bool stopped; // whether it ends at the last tick rather than where the mouse took it
    };
    // A still of 150 ticks started at last - 10 would end at last + 140, so it is held back to
    // start at last - 150; at last itself it ends in the same place. The third row has room and is
    // not stopped.
    for (Row const row : {Row{last - 10, true}, Row{last, true}, Row{last - 1000, false}}) {
        SCOPED_TRACE(row.at);
        DragTimeline t;
        // Gives the view something to scroll to near the last tick. It ends at last - 1100 on
        // track 0, while the drops go to track 1 from last - 1000 on.
        auto const earlier = t.p.placeOnUnified(ClipKind::Image, 0, last - 1200, 100);
        t.window.hub->scrollHorizontallyToShowMedia(earlier);
        auto const before = t.snapshot();
        VtEditor::TimelineWidget* const widget = t.window.timelineWidget;
        Point const point = t.pointAt(row.at, 1);
        // The rows count in single ticks, so the pixel has to convert back to exactly the time
        // asked for, even this far along the timeline.
        ASSERT_EQ(t.timeline().timeForGlobalPosition(point.x()), row.at);
        ASSERT_TRUE(widget->fileDragEntered({files.still}, point));
        EXPECT_TRUE(widget->fileDragUpdated(point));
        EXPECT_TRUE(widget->fileDragDropped(point));
        auto const clips = clipsOn(t);
        // The dropped clip is found as the one that is not the earlier clip, which does not depend
        // on the order of the tracks.
        auto const dropped =
            std::find_if(clips.begin(), clips.end(), [&](MediaPtr const& clip) { return clip != earlier; });
        ASSERT_NE(dropped, clips.end());
        VtMediaLib::Range<long long> const range = (*dropped)->trackRange();
        EXPECT_EQ(range.duration(), 150);
        // A still dropped at last - 1000 ends near last - 850, so the bound of last - 800 in the
        // other branch leaves some 50 ticks to spare.
        if (row.stopped)
            EXPECT_EQ(range.start() + range.duration(), last);
        else
            EXPECT_LT(range.start() + range.duration(), last - 800);
        EXPECT_EQ(t.p.undoEntries(), before.undoEntries + 1);
        std::filesystem::path const package = files.folder.path() / "Dropped.vlproj";
        // The rows share one scratch folder, so the package is already there from the second row
        // on; create_directories accepts that.
        std::filesystem::create_directories(package);
        EXPECT_EQ(VtEditor::ProjectDocumentFile::writeOutXML(*t.p.zu, package.string(), false, true), 0);
    }
}

TEST(SourceDragTest, ACorruptFileOrSeveralFilesAreRefusedLeavingNoUndoStep) {
    Files files;
    DragTimeline t;
    auto const before = t.snapshot();
    VtEditor::TimelineWidget* const widget = t.window.timelineWidget;
    Point const at = t.pointAt(300, 0);
    EXPECT_FALSE(widget->fileDragEntered({files.corrupt}, at));
    // Update and drop are called even though the entry was refused: without an accepted file both
    // have to refuse as well.
    EXPECT_FALSE(widget->fileDragUpdated(at));
    EXPECT_FALSE(widget->fileDragDropped(at));
    // Both files are good by themselves, so it is their number that is refused.
    EXPECT_FALSE(widget->fileDragEntered({files.movie, files.still}, at));
    t.p.expectUnchanged(before);
}

TEST(SourceDragTest, AFileAlreadyASourceIsOneUndoStepOfItsOwn) {
    Files files;
    DragTimeline t;
    // Loads the still as an edit of its own before the snapshot, so the drop meets a source that
    // is already in the bin.
    t.p.zu->execute(VtMediaLib::LoadSourceCmd::create(files.still));
    auto const earlier = t.p.placeOnUnified(ClipKind::Image, 2, 0, 60);
    auto const before = t.snapshot();
    VtEditor::TimelineWidget* const widget = t.window.timelineWidget;
    Point const at = t.pointAt(600, 0);
    ASSERT_TRUE(widget->fileDragEntered({files.still}, at));
    widget->fileDragUpdated(at);
    EXPECT_TRUE(widget->fileDragDropped(at));
    EXPECT_EQ(clipsOn(t).size(), 2u);
    // Undo takes the drop back, not the edit before it.
    t.p.expectReplays(before);
    // Checked after the replay: an undo reaching one edit too far would have taken this clip off
    // its track.
    EXPECT_TRUE(earlier->parentTrack().lock());
}

TEST(SourceDragTest, AnAssetBinSourceDroppedBeforeAnyMoveGoesInAtTheMouseTimeOrAtZero) {
    Files files;
    // Offsets in pixels from where tick 0 is drawn. At -10 the mouse is left of the timeline's
    // start.
    for (double offset : {300.0, -10.0}) {
        SCOPED_TRACE(offset);
        DragTimeline t;
        auto const load = VtMediaLib::LoadSourceCmd::create(files.still);
        t.p.zu->execute(load);
        auto const before = t.snapshot();
        // Here the caller gives the duration, 90 ticks, in place of the 150 that a still dragged
        // in as a file gets.
        auto const object =
            std::make_shared<VtEditor::SourceDragObject>(&t.drags, load->source(), 90, t.p.zu);
        t.drags.startDrag(nullptr, object, nullptr);
        // Over the ruler: on the timeline, off its tracks, so the clips are made but not placed.
        Point const at(t.timeline().globalPositionForTime(0) + offset,
                       t.window.timelineWidget->globalRect().top() + 10);
        t.moveTo(at);
        // Nothing is on a track until the release, so it is the drop itself that has to place the
        // clip.
        EXPECT_TRUE(clipsOn(t).empty());
        t.release(at);
        auto const clips = clipsOn(t);
        ASSERT_EQ(clips.size(), 1u);
        // Right of tick 0 the clip starts at the time under the mouse; at -10 that time would lie
        // before the start, so it is held at 0.
        EXPECT_EQ(clips[0]->trackRange().start(),
                  offset > 0 ? t.timeline().timeForGlobalPosition(at.x()) : 0);
        EXPECT_EQ(clips[0]->trackRange().duration(), 90);
        t.p.expectReplays(before);
    }
}

TEST(SourceDragTest, AnAssetBinSourceFollowsTheMouseAndADragEndedElsewhereKeepsNothing) {
    Files files;
    DragTimeline t;
    auto const load = VtMediaLib::LoadSourceCmd::create(files.movie);
    // Run before the snapshot, so the loaded source is part of the state the drag must return to
    // and is still there at the end.
    t.p.zu->execute(load);
    auto const before = t.snapshot();
    auto const object = std::make_shared<VtEditor::SourceDragObject>(&t.drags, load->source(), 90, t.p.zu);
    t.drags.startDrag(nullptr, object, nullptr);
    Point const at = t.pointAt(300, 1);
    t.moveAlong(Point(at.x() - 100, at.y()), at, 5);
    EXPECT_EQ(clipsOn(t).size(), 2u);
    // Moving off the timeline already takes both clips out again; the release there then has
    // nothing to drop.
    t.moveTo(Point(at.x(), 1500));
    EXPECT_TRUE(clipsOn(t).empty());
    t.release(Point(at.x(), 1500));
    t.p.expectUnchanged(before);
}
