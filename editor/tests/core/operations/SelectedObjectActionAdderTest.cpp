// Adding animations at the playhead and pasting effects on real projects: the actions and effects
// after the edit, one undo step that brings back project and selection, and redo.
#include "editor/core/operations/SelectedObjectActionAdder.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/core/operations/SelectedObjectFilterPaster.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parser/KeyFrameCmdInstances.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "support/EditorProject.h"
#include "support/RecordingBundle.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
using Span = std::pair<long long, long long>;
using DoubleParam = VtMediaLib::InterpolatingParam<double>;

// The clip's actions in the visual bin as [start, end) of the clip's own time, in the bin's order.
std::vector<Span> actionSpans(EditorProject& p, MediaPtr const& clip) {
    std::vector<Span> spans;
    if (auto const actions = p.zu->actionBin()->mediasActions(clip)) {
        for (auto const& action : *actions) {
            auto const range = action->parametricTimeRange();
            spans.emplace_back(range.start().numerator(), (range.start() + range.duration()).numerator());
        }
    }
    return spans;
}

void addAt150(EditorProject& p) {
    SelectedObjectCustomActionAdder adder(p.zu, p.zu->actionBin(), 150, 30);
    p.selection->applyOperatorToSelectedObjects(adder);
}

} // namespace

// The action ends at the playhead; it starts where an earlier action of the clip ends.
TEST(SelectedObjectCustomActionAdderTest, TheActionEndsAtThePlayhead) {
    struct Case {
        std::vector<Span> existing;
        std::vector<Span> after;
    } const cases[] = {
        {{}, {{20, 50}}},
        {{{10, 40}}, {{10, 40}, {40, 50}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.existing.size());
        EditorProject p;
        MediaPtr clip = p.kinds.place(ClipKind::Image, 0, 100, 100);
        for (Span const& span : c.existing)
            p.addAction(clip, span.first, span.second - span.first);
        p.selection->selectMedia(clip);
        SelectedObjectCustomActionAdderTester tester(p.zu, p.zu->actionBin(), 150, 30);
        EXPECT_TRUE(p.selection->testSelectedObjects(tester));
        auto const before = p.snapshot();

        addAt150(p);

        EXPECT_EQ(actionSpans(p, clip), c.after);
        p.expectOneUndoStep(before);
    }
}

// A duration shortened for one clip stays shortened for the clips after it.
TEST(SelectedObjectCustomActionAdderTest, AShortenedDurationStaysShort) {
    EditorProject p;
    MediaPtr first = p.kinds.place(ClipKind::Image, 0, 100, 100);
    MediaPtr second = p.kinds.place(ClipKind::Image, 1, 100, 100);
    p.addAction(first, 10, 30);
    VtMediaLib::SafeRational duration(30, 1);
    EXPECT_TRUE(SelectedObjectCustomActionAdder::canAddAction(p.zu, p.zu->actionBin(), first, 150, duration));
    EXPECT_EQ(duration, VtMediaLib::SafeRational(10, 1));
    EXPECT_TRUE(
        SelectedObjectCustomActionAdder::canAddAction(p.zu, p.zu->actionBin(), second, 150, duration));
    EXPECT_EQ(duration, VtMediaLib::SafeRational(10, 1));
}

// The playhead inside an action (its end included), outside the clip or on its edge, the sound bin
// for a picture clip and a clip off its track: nothing added, the tester not valid.
TEST(SelectedObjectCustomActionAdderTest, WhereNoActionFits) {
    struct Case {
        char const* what;
        std::vector<Span> existing;
        long long playhead;
        bool soundBin;
        bool offTrack;
    } const cases[] = {
        {"inside an action", {{40, 60}}, 150, false, false},
        {"at an action's end", {{20, 50}}, 150, false, false},
        {"at the clip's start", {}, 100, false, false},
        {"after the clip", {}, 250, false, false},
        {"the sound bin", {}, 150, true, false},
        {"off its track", {}, 150, false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EditorProject p;
        MediaPtr clip = p.kinds.place(ClipKind::Image, 0, 100, 100);
        for (Span const& span : c.existing)
            p.addAction(clip, span.first, span.second - span.first);
        if (c.offTrack)
            p.removeFromItsTrack(clip);
        auto const bin = c.soundBin ? p.zu->audioActionBin() : p.zu->actionBin();
        p.selection->selectMedia(clip);
        SelectedObjectCustomActionAdderTester tester(p.zu, bin, c.playhead, 30);
        EXPECT_FALSE(p.selection->testSelectedObjects(tester));
        auto const before = p.snapshot();

        SelectedObjectCustomActionAdder adder(p.zu, bin, c.playhead, 30);
        p.selection->applyOperatorToSelectedObjects(adder);

        EXPECT_EQ(actionSpans(p, clip), c.existing);
        // Only the adder's opening step, which changes nothing.
        EXPECT_EQ(p.document(), before.document);
        EXPECT_EQ(p.undoEntries(), before.undoEntries + 1);
    }
}

// A selected action stands for its clip.
TEST(SelectedObjectCustomActionAdderTest, ASelectedActionAddsToItsClip) {
    EditorProject p;
    MediaPtr clip = p.kinds.place(ClipKind::Image, 0, 100, 100);
    auto const action = p.addAction(clip, 0, 10);
    p.selection->selectObject(action);
    auto const before = p.snapshot();

    addAt150(p);

    EXPECT_EQ(actionSpans(p, clip), (std::vector<Span>{{0, 10}, {20, 50}}));
    p.expectOneUndoStep(before);
}

// Paste effects: a clip is selected for the is-media tester, and the paster tester wants a clip that
// accepts one of the effects.
TEST(SelectedObjectFilterPasterTest, TheTestersAskForAClipThatAcceptsAnEffect) {
    EditorProject p;
    MediaPtr picture = p.kinds.place(ClipKind::Image, 0, 0, 100);
    MediaPtr sound = p.kinds.place(ClipKind::Audio, 0, 0, 100);
    SelectedObjectFilterPaster::EffectList const effects{p.addEffect(picture, "Glow")};
    p.selection->selectMedia(sound);
    SelectedObjectIsMediaTester isMedia(p.zu);
    SelectedObjectFilterPasterTester pastable(p.zu, effects);
    EXPECT_TRUE(p.selection->testSelectedObjects(isMedia));
    EXPECT_FALSE(p.selection->testSelectedObjects(pastable));

    p.selection->selectMedia(picture);
    SelectedObjectFilterPasterTester pastableNow(p.zu, effects);
    EXPECT_TRUE(p.selection->testSelectedObjects(pastableNow));
}

// An effect the clip lacks is added; one it has keeps its keyframes, and its first keyframe takes
// the pasted value. No second effect of the name is added.
TEST(SelectedObjectFilterPasterTest, PastingAddsOrSetsTheFirstKeyframe) {
    EditorProject p;
    MediaPtr source = p.kinds.place(ClipKind::Image, 0, 0, 100);
    MediaPtr target = p.kinds.place(ClipKind::Image, 1, 0, 100);
    MediaPtr bare = p.kinds.place(ClipKind::Image, 2, 0, 100);
    auto const copied = p.addEffect(source, "Glow");
    auto const own = p.addEffect(target, "Glow");
    // The first numeric parameter of the effect, on both.
    std::shared_ptr<DoubleParam const> ownParam, copiedParam;
    auto parameters = own->parameterVector();
    for (auto const& parameter : *parameters) {
        if (auto const numeric = std::dynamic_pointer_cast<DoubleParam const>(parameter)) {
            ownParam = numeric;
            copiedParam =
                std::dynamic_pointer_cast<DoubleParam const>(copied->paramWithName(numeric->ident()));
            break;
        }
    }
    parameters.reset(); // it holds the project's read lock
    ASSERT_TRUE(ownParam && copiedParam);
    auto keyframe = [&p](std::shared_ptr<VtMediaLib::Effect const> const& effect,
                         std::shared_ptr<DoubleParam const> const& param, long long tick, double value) {
        p.zu->execute(VtMediaLib::AddParameterKeyFrameCmd<DoubleParam>::create(
            effect, param, VtMediaLib::SafeRational(tick, 1), value, 0));
    };
    int const ownKeyFrames = ownParam->numKeyFrames();
    keyframe(own, ownParam, 10, 0.25);
    keyframe(own, ownParam, 60, 0.5);
    if (copiedParam->numKeyFrames() > 0)
        p.zu->execute(VtMediaLib::ChangeParameterKeyFrameCmd<DoubleParam>::create(
            copiedParam, copiedParam->keyframeTimes()->front(), 0.75));
    else
        keyframe(copied, copiedParam, 0, 0.75);
    SelectedObjectFilterPaster::EffectList const effects{copied};
    p.selection->selectMedias({target, bare});
    auto const before = p.snapshot();

    SelectedObjectFilterPaster paster(p.zu, effects);
    p.selection->applyOperatorToSelectedObjects(paster);

    auto const targetEffects = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(target)->allEffects();
    ASSERT_EQ(targetEffects.size(), 1u);
    EXPECT_EQ(ownParam->numKeyFrames(), ownKeyFrames + 2);
    auto const times = *ownParam->keyframeTimes();
    EXPECT_DOUBLE_EQ(ownParam->valueAtTime(times.front()), 0.75);
    EXPECT_DOUBLE_EQ(ownParam->valueAtTime(times.back()), 0.5);
    auto const bareEffects = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(bare)->allEffects();
    ASSERT_EQ(bareEffects.size(), 1u);
    EXPECT_EQ(bareEffects.front()->name(), "Glow");
    EXPECT_NE(bareEffects.front(), copied);
    p.expectOneUndoStep(before);
}

// The pasted-effects feedback goes into the clip's "effectApplied" entry within the paste's undo step:
// undo gives back the document as it was (the entry used to keep "Pasted FX"); a clip that takes
// nothing keeps its entry.
TEST(SelectedObjectFilterPasterTest, TheAppliedEntryIsPartOfThePaste) {
    EditorProject p;
    MediaPtr source = p.kinds.place(ClipKind::Image, 0, 0, 100);
    MediaPtr target = p.kinds.place(ClipKind::Image, 1, 0, 100);
    MediaPtr sound = p.kinds.place(ClipKind::Audio, 0, 0, 100);
    auto entryOf = [](MediaPtr const& clip) {
        return std::dynamic_pointer_cast<VtMediaLib::SubProject const>(clip)->addMetaData("effectApplied",
                                                                                          "none");
    };
    auto const targetEntry = entryOf(target);
    auto const soundEntry = entryOf(sound);
    SelectedObjectFilterPaster::EffectList const effects{p.addEffect(source, "Glow")};
    p.selection->selectMedias({target, sound});
    auto const before = p.snapshot();

    SelectedObjectFilterPaster paster(p.zu, effects);
    p.selection->applyOperatorToSelectedObjects(paster);

    EXPECT_EQ(targetEntry->value(), "Pasted FX");
    EXPECT_EQ(soundEntry->value(), "none");
    p.expectOneUndoStep(before);
}

// Zoom-and-pan on a screen recording as the recorder leaves it (its movie and side files on disk,
// read by the editor's own loaders): the engine frames what the recording shows at the playhead, the
// action ends there, and one undo step takes it away again.
TEST(SelectedObjectAutoframeActionAdderTest, ARecordedScreenGetsOneZoomTowardsItsCursor) {
    EditorProject p;
    VtEditorTest::RecordingBundle const bundle("zoomed");
    MediaPtr const clip = bundle.place(p, 0, 0);
    auto const timeline = p.zu->timeline();
    p.zu->execute(VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeWidth(), 80));
    p.zu->execute(VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeHeight(), 60));
    p.selection->selectMedia(clip);
    SelectedObjectAutoframeAdderTester candidate(p.zu);
    SelectedObjectAutoframeActionAdderTester fits(p.zu, 45, 30);
    EXPECT_TRUE(p.selection->testSelectedObjects(candidate));
    EXPECT_TRUE(p.selection->testSelectedObjects(fits));
    auto const before = p.snapshot();

    SelectedObjectAutoframeActionAdder adder(p.zu, 45, 30);
    p.selection->applyOperatorToSelectedObjects(adder);

    EXPECT_EQ(actionSpans(p, clip), (std::vector<Span>{{15, 45}}));
    // At the playhead the canvas, half the recording's size, shows the recording pixel for pixel with
    // the recorded cursor's place (40, 30 of the 160 x 120 picture) at its centre: the picture moves
    // 40 right and 30 down (the canvas counts upwards).
    auto const valueAtEnd = [&](char const* name) {
        auto const param = std::dynamic_pointer_cast<DoubleParam const>(clip->paramWithName(name));
        return param ? param->valueAtTime(VtMediaLib::RationalTime(45)) : -1.0;
    };
    EXPECT_DOUBLE_EQ(valueAtEnd("scale0"), 1.0);
    EXPECT_DOUBLE_EQ(valueAtEnd("scale1"), 1.0);
    EXPECT_DOUBLE_EQ(valueAtEnd("translation0"), 40.0);
    EXPECT_DOUBLE_EQ(valueAtEnd("translation1"), -30.0);
    p.expectOneUndoStep(before);
}
