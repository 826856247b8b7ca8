// Effects and clip speed dragged over real clips of a timeline: the copy put on live under the mouse
// or on the selected clips, no command while it stays in its range, taken off on empty track space,
// kept on a drop with the clips selected and the applied-effect feedback, all one undo step.
#include "DragTimeline.h"
#include "editor/core/dragndrop/DraggedEffectApplier.h"
#include "editor/core/dragndrop/EffectDragObject.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/EffectUtil.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/timeline/Media.h"

#include <gtest/gtest.h>
#include <string>

using VtEditor::EffectDragObject;
using VtEditor::Point;
using VtEditorTest::DragTimeline;
using VtEditorTest::MediaPtr;
using VtTest::ClipKind;

namespace {

// Counts instead of asking whether one is there, so that a copy put on twice shows as 2. Effects
// of other names are left out.
int effectsNamed(MediaPtr const& clip, std::string const& name) {
    int count = 0;
    for (auto const& effect : VtEditor::EffectUtil::effectsOfMedia(clip))
        count += effect->name() == name ? 1 : 0;
    return count;
}

// Two equal readings mean that no transaction was added between them, which is how a test shows
// that a move ran no command.
std::int32_t transactions(DragTimeline& t) {
    return t.p.zu->commandHistory()->transactionNumber();
}

// Whether the clip carries the applied-effect feedback, which is there while the effect hovers and
// gone once the drag is over. A clip that is not a SubProject counts as unmarked.
bool marked(MediaPtr const& clip) {
    auto const metadata = std::dynamic_pointer_cast<VtMediaLib::SubProject const>(clip);
    return metadata &&
           metadata->metaDataAttribute(VtEditor::DraggedEffectApplier::mediaEffectedMetaDataKey());
}

// The effect given to the drag is the pattern; the tests count the copies that appear on the
// clips. It refers to the project through a weak pointer and so does not keep it alive.
std::shared_ptr<EffectDragObject> glowDrag(DragTimeline& t) {
    auto const glow = std::make_shared<VtMediaLib::GenericEffect>(
        "Glow", std::weak_ptr<VtMediaLib::ThreadSafe const>(t.p.zu));
    return std::make_shared<EffectDragObject>(&t.drags, glow, t.p.zu);
}

} // namespace

TEST(EffectDragTest, AnEffectFollowsTheMouseOntoAClipAndADropKeepsItAsOneUndoStep) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Video, 0, 100, 120);
    auto const other = t.p.placeOnUnified(ClipKind::Video, 1, 400, 120);
    auto const before = t.snapshot();
    auto const object = glowDrag(t);
    t.drags.startDrag(nullptr, object, nullptr);
    // The drag starts over empty track space, so the first clip must still be without the effect.
    t.moveTo(t.pointAt(600, 2));
    EXPECT_EQ(effectsNamed(clip, "Glow"), 0);
    EXPECT_TRUE(t.moveTo(t.pointAt(150, 0)));
    EXPECT_EQ(effectsNamed(clip, "Glow"), 1);
    EXPECT_TRUE(marked(clip));
    // Within the clip the copy stays where it is: no command at all.
    auto const counted = transactions(t);
    t.moveTo(t.pointAt(170, 0));
    t.moveTo(t.pointAt(200, 0));
    EXPECT_EQ(transactions(t), counted);
    // Onto the other clip: off the first, onto the second; onto empty space: off everywhere.
    t.moveTo(t.pointAt(450, 1));
    EXPECT_EQ(effectsNamed(clip, "Glow"), 0);
    EXPECT_EQ(effectsNamed(other, "Glow"), 1);
    // The other clip ends at 520, so 900 on its track is empty: the move is refused and the copy
    // comes off.
    EXPECT_FALSE(t.moveTo(t.pointAt(900, 1)));
    EXPECT_EQ(effectsNamed(other, "Glow"), 0);
    t.moveTo(t.pointAt(150, 0));
    t.release(t.pointAt(150, 0));
    EXPECT_EQ(effectsNamed(clip, "Glow"), 1);
    // The feedback ends with the drop while the effect stays. The clip is also selected now,
    // though nothing was selected before the drag.
    EXPECT_FALSE(marked(clip));
    EXPECT_TRUE(t.p.selection->isMediaSelected(clip));
    // The effect went on, off and on again over two clips, and still only one undo step may
    // remain.
    t.p.expectReplays(before);
}

TEST(EffectDragTest, OverASelectedClipTheEffectGoesOnEverySelectedClip) {
    DragTimeline t;
    auto const first = t.p.placeOnUnified(ClipKind::Video, 0, 100, 120);
    auto const second = t.p.placeOnUnified(ClipKind::Video, 1, 400, 120);
    auto const alone = t.p.placeOnUnified(ClipKind::Video, 2, 700, 120);
    t.p.selection->selectMedia(first);
    t.p.selection->selectMedia(second);
    t.snapshot();
    auto const object = glowDrag(t);
    t.drags.startDrag(nullptr, object, nullptr);
    // The mouse touches only the first clip; the second takes its copy because it is selected
    // along with it.
    t.moveTo(t.pointAt(150, 0));
    EXPECT_EQ(effectsNamed(first, "Glow"), 1);
    EXPECT_EQ(effectsNamed(second, "Glow"), 1);
    EXPECT_EQ(effectsNamed(alone, "Glow"), 0);
    // Over a clip outside the selection, the effect belongs to that clip alone, and both selected
    // clips give theirs up.
    t.moveTo(t.pointAt(750, 2));
    EXPECT_EQ(effectsNamed(first, "Glow"), 0);
    EXPECT_EQ(effectsNamed(second, "Glow"), 0);
    EXPECT_EQ(effectsNamed(alone, "Glow"), 1);
    t.drags.endDrag(false);
    EXPECT_EQ(effectsNamed(alone, "Glow"), 0);
}

TEST(EffectDragTest, AnEffectDragEndedWithoutADropLeavesProjectAndHistoryAsTheyWere) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Video, 0, 100, 120);
    auto const before = t.snapshot();
    auto const object = glowDrag(t);
    t.drags.startDrag(nullptr, object, nullptr);
    t.moveTo(t.pointAt(150, 0));
    EXPECT_EQ(effectsNamed(clip, "Glow"), 1);
    // Only the height changes: at y 1500 the mouse is off the timeline, so the release that
    // follows finds nothing to drop on.
    t.moveTo(Point(t.pointAt(150, 0).x(), 1500));
    t.release(Point(t.pointAt(150, 0).x(), 1500));
    t.p.expectUnchanged(before);
    EXPECT_FALSE(marked(clip));
}

TEST(EffectDragTest, ClipSpeedIsSwitchedOnUnderTheMouseAndBackOffWhenItLeaves) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Video, 0, 100, 120);
    // Fetched once before the drag and read throughout, so the test sees the clip's own attribute
    // being switched and not a replacement.
    auto const speed = VtEditor::ClipSpeedUtil::clipSpeedAttributeForMedia(clip);
    auto const before = t.snapshot();
    auto const object = std::make_shared<VtEditor::ClipSpeedDragObject>(&t.drags, t.p.zu);
    t.drags.startDrag(nullptr, object, nullptr);
    t.moveTo(t.pointAt(150, 0));
    EXPECT_TRUE(speed->value());
    // Empty space on track 1. The speed must go off again here, or a drag passing over a clip
    // would leave it changed.
    t.moveTo(t.pointAt(600, 1));
    EXPECT_FALSE(speed->value());
    t.moveTo(t.pointAt(150, 0));
    t.release(t.pointAt(150, 0));
    EXPECT_TRUE(speed->value());
    t.p.expectReplays(before);
}

TEST(EffectDragTest, ADropWithNothingAppliedChangesNothing) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Video, 0, 100, 120);
    // Selected but never under the mouse: the selection spreads an effect only when the mouse is
    // over one of its clips, so the drop at 600 on track 1 applies nothing.
    t.p.selection->selectMedia(clip);
    auto const before = t.snapshot();
    auto const object = glowDrag(t);
    t.drags.startDrag(nullptr, object, nullptr);
    t.moveTo(t.pointAt(600, 1));
    t.release(t.pointAt(600, 1));
    t.p.expectUnchanged(before);
}
