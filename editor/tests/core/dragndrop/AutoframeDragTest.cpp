// Automatic zoom and pan dropped on a real screen recording through the drag controller, with the
// real engine: the plan committed in the drop's one undo step, a cancelled run and the engine's
// errors changing nothing, conflicts resolved by the user's choice, and the one-action drag whose
// placeholder the drop computes.
#include "DragTimeline.h"
#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/Modifier.h"
#include "actionlib/ZuProject.h"
#include "autoframe/AutoframeException.h"
#include "editor/core/dragndrop/AutoframeApplier.h"
#include "editor/core/dragndrop/AutoframeDragObject.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "support/HeadlessChoiceDialog.h"
#include "support/HeadlessControls.h"
#include "support/HeadlessErrorDialog.h"

#include <gtest/gtest.h>
#include <string>

using VtEditor::AutoframeActionDragObject;
using VtEditor::AutoframeApplier;
using VtEditor::AutoframeDragObject;
using VtEditor::Point;
using VtEditorTest::DragTimeline;
using VtEditorTest::HeadlessChoiceDialog;
using VtEditorTest::HeadlessErrorDialog;
using VtEditorTest::HeadlessProgressWidget;
using VtEditorTest::MediaPtr;
using VtTest::ClipKind;

namespace {

// The size goes in through two commands run on the project, so it changes the document itself; a
// test has to take its snapshot after this, or the canvas change would be counted against the
// drop.
void setCanvas(DragTimeline& t, float width, float height) {
    auto const timeline = t.p.zu->timeline();
    t.p.zu->execute(VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeWidth(), width));
    t.p.zu->execute(VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeHeight(), height));
}

// The bin can hand back a null list for a clip, which counts here as zero actions, so tests can
// compare the number directly.
std::size_t actionCount(DragTimeline& t, MediaPtr const& clip) {
    auto const actions = t.p.zu->actionBin()->mediasActions(clip);
    return actions ? actions->size() : 0;
}

// A canvas with one screen recording on track 0, from 0 to 120, ready for a drop. The default 32 x
// 24 canvas leaves the engine room to plan; 1280 x 720 makes it fail with the canvas-too-big
// error.
struct Recording {
    explicit Recording(float width = 32, float height = 24) {
        setCanvas(t, width, height);
        clip = t.p.placeOnUnified(ClipKind::ScreenRecording, 0, 0, 120);
        // The list of shown dialogs is shared by all tests in the process, so its present length
        // is kept as the mark from which this recording's own dialogs begin.
        dialogs = HeadlessErrorDialog::shown().size();
        HeadlessProgressWidget::cancelOnRun() = false;
    }
    // The cancel flag is shared too. Clearing it here as well as in the constructor keeps a test
    // that set it, even one that ended early, from cancelling the runs of the next.
    ~Recording() { HeadlessProgressWidget::cancelOnRun() = false; }

    // Runs a whole drag and returns whether the object accepts the point. That is asked after the
    // move and before the release, while the drag is still going on; it says nothing about whether
    // the run then succeeded.
    bool dropWholeClip(Point const& at) {
        auto const object = std::make_shared<AutoframeDragObject>(&t.drags, 15, t.p.zu);
        t.drags.startDrag(nullptr, object, nullptr);
        t.moveTo(at);
        bool const over = object->updateDragObject(&t.drop(), at, 0);
        t.release(at);
        return over;
    }
    std::vector<HeadlessErrorDialog::Shown> newDialogs() const {
        auto const& all = HeadlessErrorDialog::shown();
        // With 3 dialogs at the start and 4 now, the result holds just the fourth. It is a copy,
        // so dialogs shown later don't alter it.
        return {all.begin() + static_cast<long>(dialogs), all.end()};
    }

    // Declared before the clip, so the clip pointer is let go before the project and its drag
    // controller are torn down.
    DragTimeline t;
    MediaPtr clip;
    std::size_t dialogs = 0;
};

} // namespace

TEST(AutoframeDragTest, DroppedOnARecordingThePlanIsCommittedInTheDropsOneUndoStep) {
    Recording r;
    auto const before = r.t.snapshot();
    EXPECT_TRUE(r.dropWholeClip(r.t.pointAt(60, 0)));
    EXPECT_GT(actionCount(r.t, r.clip), 0u);
    EXPECT_TRUE(r.newDialogs().empty());
    r.t.p.expectReplays(before);
}

TEST(AutoframeDragTest, ADropBesideTheClipsOrACancelledRunChangesNothing) {
    Recording r;
    auto const before = r.t.snapshot();
    // Time 600 is far past the clip's end at 120, and track 1 is not the clip's track, so nothing
    // lies under the pointer.
    EXPECT_FALSE(r.dropWholeClip(r.t.pointAt(600, 1)));
    r.t.p.expectUnchanged(before);
    HeadlessProgressWidget::cancelOnRun() = true;
    // The same snapshot serves again because the first drop left nothing behind. The returned
    // value is ignored: the point is over the clip, and the cancel shows only in the unchanged
    // project.
    r.dropWholeClip(r.t.pointAt(60, 0));
    r.t.p.expectUnchanged(before);
    // Covers both drops: neither a miss nor a cancelled run is reported to the user as an error.
    EXPECT_TRUE(r.newDialogs().empty());
}

TEST(AutoframeDragTest, AnEngineErrorShowsItsTextAndChangesNothing) {
    Recording r(1280, 720);
    auto const before = r.t.snapshot();
    r.dropWholeClip(r.t.pointAt(60, 0));
    r.t.p.expectUnchanged(before);
    auto const dialogs = r.newDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "Autoframe Error");
    EXPECT_EQ(dialogs[0].helpAnchor, "autoframe");
    EXPECT_EQ(dialogs[0].informativeText,
              "Autoframe was unable to generate any animations because your canvas size is too big. Try "
              "decreasing the size of your canvas and apply Autoframe again.");
}

// The exceptions carry an empty message, so each text must come from the error code alone; no
// engine run is needed.
TEST(AutoframeDragTest, EachEngineErrorCodeHasItsText) {
    using AutoframeNS::AutoframeException;
    EXPECT_EQ(AutoframeApplier::engineErrorText(AutoframeException("", AutoframeNS::AFERR_CLIP_TOO_SHORT)),
              "Autoframe was unable to generate any animations.  The recording duration may be too short to "
              "apply any Autoframe animations.");
    EXPECT_EQ(AutoframeApplier::engineErrorText(AutoframeException("", AutoframeNS::AFERR_TARGET_TOO_BIG)),
              "Autoframe was unable to generate any animations because your canvas size is too big. Try "
              "decreasing the size of your canvas and apply Autoframe again.");
    EXPECT_EQ(AutoframeApplier::engineErrorText(AutoframeException("", AutoframeNS::AFERR_TARGET_TOO_SMALL)),
              "Autoframe was unable to generate any animations because your canvas size is too small. Try "
              "increasing the size of the canvas and apply Autoframe again.");
    EXPECT_EQ(AutoframeApplier::engineErrorText(AutoframeException("", AutoframeNS::AFERR_CANCELLED)),
              "Veltrano was unable to apply any Autoframe animations.");
}

TEST(AutoframeDragTest, ConflictingAnimationsAreRemovedOrTheRunCancelledAsTheUserChooses) {
    // Answers count the dialog's buttons from zero: 2 is the third, Cancel, and 0 is the first,
    // Remove.
    for (int answer : {2, 0}) {
        SCOPED_TRACE(answer);
        Recording r;
        // An action over nearly the whole clip, 118 of 120, so that the engine's plan is bound to
        // collide with it. It is added before the snapshot and so belongs to the state a cancel
        // must restore.
        r.t.p.addAction(r.clip, 0, 118);
        auto const before = r.t.snapshot();
        std::size_t const asked = HeadlessChoiceDialog::asked().size();
        HeadlessChoiceDialog::answer() = answer;
        r.dropWholeClip(r.t.pointAt(60, 0));
        // The answer is shared between tests, so it is put back before the first assertion that
        // could leave the test.
        HeadlessChoiceDialog::answer() = 0;
        ASSERT_EQ(HeadlessChoiceDialog::asked().size(), asked + 1);
        EXPECT_EQ(HeadlessChoiceDialog::asked().back().title, "Autoframe Conflict");
        EXPECT_EQ(HeadlessChoiceDialog::asked().back().first, "Remove");
        EXPECT_EQ(HeadlessChoiceDialog::asked().back().second, "Skip");
        EXPECT_EQ(HeadlessChoiceDialog::asked().back().third, "Cancel");
        if (answer == 2) {
            r.t.p.expectUnchanged(before);
        } else {
            // Removing the old action and adding the planned ones together make a single undo
            // entry.
            EXPECT_EQ(r.t.p.undoEntries(), before.undoEntries + 1);
            r.t.p.expectReplays(before);
        }
    }
}

TEST(AutoframeDragTest, OneActionDroppedOnARecordingIsComputedAndAnEngineErrorKeepsNothing) {
    for (bool tooBig : {false, true}) {
        SCOPED_TRACE(tooBig);
        Recording r(tooBig ? 1280 : 32, tooBig ? 720 : 24);
        auto const before = r.t.snapshot();
        auto const object = std::make_shared<AutoframeActionDragObject>(&r.t.drags, 30, r.t.p.zu);
        // A duration below one is raised to one: -5 becomes 1.
        EXPECT_EQ(AutoframeActionDragObject(nullptr, -5, r.t.p.zu).duration(), 1);
        r.t.drags.startDrag(nullptr, object, nullptr);
        EXPECT_TRUE(r.t.moveTo(r.t.pointAt(60, 0)));
        // The placeholder is already on the clip while the pointer hovers, before the engine has
        // computed anything.
        EXPECT_EQ(actionCount(r.t, r.clip), 1u);
        r.t.release(r.t.pointAt(60, 0));
        if (tooBig) {
            // On the large canvas the computation at release fails, and the placeholder seen
            // during the hover has to be gone again, with no undo step left over.
            r.t.p.expectUnchanged(before);
            auto const dialogs = r.newDialogs();
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0].message, "Unable to generate a Autoframe animation");
        } else {
            EXPECT_EQ(actionCount(r.t, r.clip), 1u);
            r.t.p.expectReplays(before);
        }
    }
}
