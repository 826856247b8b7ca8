// The captions item dragged over real clips of a timeline: a sound clip without captions gets its
// empty captions while the mouse is over it and loses them when the mouse moves on; a drop keeps
// them with the clip selected, as one undo step, and opens the caption editor; a clip that has
// captions, or no clip at all, changes nothing and opens nothing.
#include "DragTimeline.h"
#include "editor/core/dragndrop/CaptionDragObject.h"
#include "editor/core/widgets/MainEditorWindowInterfaces.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "support/CaptionClips.h"

#include <gtest/gtest.h>

using VtEditor::CaptionDragObject;
using VtEditor::Point;
using VtEditorTest::DragTimeline;
using VtTest::ClipKind;

namespace {

// Counts the openings the drop asks for (the project window opens its caption strip).
struct OpeningCount : VtEditor::CaptionEditorOpener {
    bool isCaptionEditorOpen() override { return openings > 0; }
    void openCaptionEditor() override { ++openings; }
    void closeCaptionEditor() override {}
    int openings = 0;
};

int captionCount(VtEditorTest::MediaPtr const& clip) {
    return VtEditorTest::captionable(clip)->captions()->numKeyFrames();
}

} // namespace

TEST(CaptionDragTest, CaptionsFollowTheMouseOntoSoundAndADropKeepsThemAndOpensTheEditor) {
    DragTimeline t;
    auto const sound = t.p.placeOnUnified(ClipKind::Audio, 0, 100, 90);
    auto const other = t.p.placeOnUnified(ClipKind::Audio, 1, 400, 90);
    auto const before = t.snapshot();
    OpeningCount opener;
    auto const object = std::make_shared<CaptionDragObject>(&t.drags, t.p.zu, &opener);
    t.drags.startDrag(nullptr, object, nullptr);
    t.moveTo(t.pointAt(150, 0));
    int const given = captionCount(sound);
    EXPECT_GT(given, 0);
    EXPECT_EQ(captionCount(other), 0);
    t.moveTo(t.pointAt(450, 1));
    EXPECT_EQ(captionCount(sound), 0) << "the captions went with the mouse";
    EXPECT_EQ(captionCount(other), given);
    t.moveTo(t.pointAt(150, 0));
    t.release(t.pointAt(150, 0));
    EXPECT_EQ(captionCount(sound), given);
    EXPECT_EQ(captionCount(other), 0);
    EXPECT_TRUE(t.p.selection->isMediaSelected(sound));
    EXPECT_EQ(opener.openings, 1);
    t.p.expectReplays(before);
}

TEST(CaptionDragTest, AClipWithCaptionsAndEmptySpaceTakeNothingAndOpenNothing) {
    DragTimeline t;
    auto const sound = t.p.placeOnUnified(ClipKind::Audio, 0, 100, 90);
    VtEditorTest::setCaptions(t.p, sound, {{0, "Hello"}});
    std::string const captions = VtEditorTest::captionsOf(*sound);
    auto const before = t.snapshot();
    OpeningCount opener;
    auto const object = std::make_shared<CaptionDragObject>(&t.drags, t.p.zu, &opener);
    EXPECT_FALSE(object->isMediaModifiableAtTime(sound, 150));
    t.drags.startDrag(nullptr, object, nullptr);
    t.moveTo(t.pointAt(150, 0));
    EXPECT_EQ(VtEditorTest::captionsOf(*sound), captions);
    t.moveTo(t.pointAt(600, 1));
    t.release(t.pointAt(600, 1));
    EXPECT_EQ(opener.openings, 0);
    t.p.expectUnchanged(before);
}
