// Effects and edge modifications on every clip kind a user has, made from real files: each kind,
// given an effect with keyframes and a group of edge modifications on both sides, writes the same
// document after it was read back.
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/AddLeftEdgeModCmd.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/AddRightEdgeModCmd.h"
#include "medialib/commands/MoveLeftEdgeModCmd.h"
#include "medialib/commands/MoveRightEdgeModCmd.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/edgemods/EdgeModification.h"
#include "medialib/edgemods/FadeFromValueFunc.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/RotateFunc.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/Media.h"
#include "parser/FileClipTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

using namespace VtMediaLib;

namespace {

// The clip kind is the test parameter, so the body runs once for each kind listed at the end of
// the file and builds its own project each time.
class EffectsOnEveryClipKindTest : public ::testing::TestWithParam<VtTest::ClipKind> {};

TEST_P(EffectsOnEveryClipKindTest, WritesTheSameBytesAfterReadingBack) {
    VtTest::RealKindsProject kinds;
    auto const clip = kinds.place(GetParam(), 0, 10, 60);
    auto const project = kinds.project;
    // One clip object is viewed through two interfaces: the first owns effects, the second takes
    // edge modifications. A kind lacking either gives a null pointer, and the assertion then ends
    // the test before the pointer is used.
    std::shared_ptr<Effectable const> const owner = std::dynamic_pointer_cast<Effectable const>(clip);
    std::shared_ptr<EdgeModifiable const> const target =
        std::dynamic_pointer_cast<EdgeModifiable const>(clip);
    ASSERT_TRUE(owner && target);

    // An image transition holds its one transition effect already; every other kind gets one.
    if (owner->numEffects() == 0) {
        auto const added = std::make_shared<GenericEffect>("Glow", std::weak_ptr<ThreadSafe const>(project));
        added->setParameterRange(Range<RationalTime>(RationalTime(5), RationalTime(40)));
        kinds.execute(AddEffectCmd::create(owner, added));
    }
    // Fetching from index 0 serves both cases, the Glow just added and the effect a transition
    // brought along.
    auto const effect = std::dynamic_pointer_cast<GenericEffect const>(owner->effectAtIndex(0));
    ASSERT_NE(effect, nullptr);
    // The first two number parameters of the effect, whichever it is.
    std::vector<std::shared_ptr<InterpolatingParam<double> const>> numbers;
    // The list gives raw pointers, but the commands below need shared ones, so each parameter is
    // looked up again by its ident. The cast yields null for anything that is not an interpolating
    // double, and those are passed over.
    for (ParameterInterface const* parameter : effect->parameters()) {
        auto const number = std::dynamic_pointer_cast<InterpolatingParam<double> const>(
            effect->parameterWithName(parameter->ident()));
        if (number)
            numbers.push_back(number);
    }
    // Indexes 0 and 1 are read next, so a single number parameter has to stop the test here.
    ASSERT_GE(numbers.size(), 2u);
    auto const radius = numbers[0];
    auto const intensity = numbers[1];
    kinds.execute(std::make_shared<AddParameterKeyFrameCmd<InterpolatingParam<double>>>(
        radius, RationalTime(20), 60.0, RationalTime(2)));
    // The lengths differ, 8 on the left and 12 on the right, so sides swapped in reading would
    // change the second document.
    kinds.execute(MoveLeftEdgeModCmd::create(target, "fx", SafeRational(8, 1)));
    // The two left modifications go to different parameters, because a group refuses a second one
    // for the same parameter. The right side may use radius again.
    kinds.execute(AddLeftEdgeModCmd::create(target, "fx", EdgeModification(radius, FadeInFunc())));
    kinds.execute(AddLeftEdgeModCmd::create(target, "fx", EdgeModification(intensity, FadeFromValueFunc(1))));
    kinds.execute(MoveRightEdgeModCmd::create(target, "fx", SafeRational(12, 1)));
    kinds.execute(AddRightEdgeModCmd::create(target, "fx", EdgeModification(radius, RotateFunc(-1))));

    // Two documents that both lack the effect would also be equal, so the expected parts are
    // searched for before the comparison.
    std::string const written = VtTest::fullDocument(*project);
    for (char const* part :
         {"<GenericEffect", "LeftEdgeMods", "RightEdgeMods", "FadeFromValueFunc", "Rotate"})
        EXPECT_NE(written.find(part), std::string::npos) << part;
    VtTest::DocumentReader reader;
    auto const reread = reader.read(written);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(VtTest::fullDocument(*reread), written);
}

// The last argument turns the kind into the test name's ending, which has to be unique within the
// suite.
INSTANTIATE_TEST_SUITE_P(Kinds, EffectsOnEveryClipKindTest,
                         ::testing::Values(VtTest::ClipKind::Audio, VtTest::ClipKind::Video,
                                           VtTest::ClipKind::Image, VtTest::ClipKind::ScreenRecording,
                                           VtTest::ClipKind::Callout, VtTest::ClipKind::Caption,
                                           VtTest::ClipKind::TextBox, VtTest::ClipKind::ImageTransition,
                                           VtTest::ClipKind::AudioTransition),
                         [](auto const& info) { return VtTest::kindName(info.param); });

} // namespace
