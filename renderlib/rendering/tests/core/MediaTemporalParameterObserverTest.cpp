/*
 * Checks when an observer of a clip reports that the clip's picture differs between two times.
 * resetState fixes the reference time, and parameterValueHasChanged compares another time with it;
 * adding an effect after the reset counts as a change too. Tests that are after the difference
 * between two times therefore reset the observer once more after an edit, so that the edit itself
 * does not give the answer.
 */
#include "rendering/core/MediaTemporalParameterObserver.h"

#include "ScreenRecordingFixture.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/FunctionCommand.h"

#include <gtest/gtest.h>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;
using VtMediaLib::CommandHandler;
using VtMediaLib::RationalTime;

class MediaTemporalParameterObserverTest : public ::testing::Test {
protected:
    // Wraps the change in a command, which is how it gets the CommandHandler that the editing
    // calls go through. The callers' lambdas capture locals by reference, so the change has to run
    // before execute returns.
    void edit(std::function<void(CommandHandler&)> change) {
        recording.project->execute(std::make_shared<VtTest::FunctionCommand>(std::move(change)));
    }
    std::shared_ptr<VtMediaLib::GenericEffect> addEffect(std::string const& name) {
        auto const effect = std::make_shared<VtMediaLib::GenericEffect>(
            name, std::weak_ptr<VtMediaLib::ThreadSafe const>(recording.project));
        edit([&](CommandHandler& h) {
            h.addEffect(std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), effect);
        });
        return effect;
    }
    template <class P>
    void addKeyFrame(std::shared_ptr<P const> const& parameter, long long tick, double value) {
        // P is deduced, so an effect's Parameter<double> and a crop's own parameter type both fit
        // without a cast.
        edit([&](CommandHandler& h) {
            h.addParameterKeyFrame(parameter,
                                   std::make_shared<VtMediaLib::KeyFrame<double>>(
                                       recording.project, RationalTime(tick), value, RationalTime(0)));
        });
    }

    ScreenRecordingFixture recording;
    std::shared_ptr<VtMediaLib::VisualMedia> clip;
    void SetUp() override {
        // Two cursor locations, keyed 0 and 100. The cursor test relies on times 10 and 20 both
        // seeing the first one and time 120 the second.
        recording.serveLocations({{0, VtMediaLib::Point(10, 10, 0)}, {100, VtMediaLib::Point(50, 40, 0)}});
        clip = recording.clip();
    }
};

TEST_F(MediaTemporalParameterObserverTest, ANewObserverReportsAChangeUntilReset) {
    MediaTemporalParameterObserver observer(clip);
    EXPECT_TRUE(observer.parameterValueHasChanged(RationalTime(0)));
    EXPECT_TRUE(observer.parameterValueHasChanged(RationalTime(10)));
    observer.resetState(RationalTime(10));
    EXPECT_FALSE(observer.parameterValueHasChanged(RationalTime(10)));
    // Nothing animated: another time is as good.
    EXPECT_FALSE(observer.parameterValueHasChanged(RationalTime(50)));
}

TEST_F(MediaTemporalParameterObserverTest, AnEditOfTheEffectsMarksItChanged) {
    MediaTemporalParameterObserver observer(clip);
    observer.resetState(RationalTime(10));
    // Added after the reset on purpose: the same time is asked for again, so the reported change
    // can only come from the edit.
    auto const sepia = addEffect("Sepia");
    EXPECT_TRUE(observer.parameterValueHasChanged(RationalTime(10)));
    observer.resetState(RationalTime(10));
    EXPECT_FALSE(observer.parameterValueHasChanged(RationalTime(10)));
}

TEST_F(MediaTemporalParameterObserverTest, AnimatedEffectValuesDifferBetweenTimes) {
    auto const sepia = addEffect("Sepia");
    MediaTemporalParameterObserver observer(clip);
    observer.resetState(RationalTime(10));
    EXPECT_FALSE(observer.parameterValueHasChanged(RationalTime(120)));
    addKeyFrame(
        std::dynamic_pointer_cast<VtMediaLib::Parameter<double> const>(sepia->parameterWithName("intensity")),
        100, 0.1);
    // Without this reset the next check could pass on the edit alone, whether or not the values at
    // 10 and 120 differ.
    observer.resetState(RationalTime(10));
    EXPECT_TRUE(observer.parameterValueHasChanged(RationalTime(120)));
}

TEST_F(MediaTemporalParameterObserverTest, AnAnimatedCropDiffersWithoutAnyEffect) {
    MediaTemporalParameterObserver cropWatcher(clip);
    // The const view of the clip gives a pointer to a const parameter. addKeyFrame deduces P from
    // shared_ptr<P const>, which a pointer to a non-const parameter would not match.
    auto const crop = std::as_const(*clip).geometryCropParam()->at(0);
    cropWatcher.resetState(RationalTime(10));
    EXPECT_FALSE(cropWatcher.parameterValueHasChanged(RationalTime(5)));
    addKeyFrame(crop, 100, 7.0);
    cropWatcher.resetState(RationalTime(10));
    EXPECT_TRUE(cropWatcher.parameterValueHasChanged(RationalTime(120)));
    // The crop is still animated, but the reset time compared with itself is no change: the values
    // count, not the mere presence of key frames.
    EXPECT_FALSE(cropWatcher.parameterValueHasChanged(RationalTime(10)));
}

TEST_F(MediaTemporalParameterObserverTest, AnEffectThatStartsBetweenTheTimesDiffers) {
    auto const sepia = addEffect("Sepia");
    edit([&](CommandHandler& h) {
        // Start 100 and length 50: the effect covers 120 but neither 10 nor 20, so only 120
        // differs from the reference time.
        h.changeEffectParameterRange(sepia,
                                     VtMediaLib::Range<RationalTime>(RationalTime(100), RationalTime(50)));
    });
    MediaTemporalParameterObserver observer(clip);
    observer.resetState(RationalTime(10));
    EXPECT_TRUE(observer.parameterValueHasChanged(RationalTime(120)));
    EXPECT_FALSE(observer.parameterValueHasChanged(RationalTime(20)));
}

// The cursor is looked at only under a cursor effect.
TEST_F(MediaTemporalParameterObserverTest, AMovedCursorCountsUnderACursorEffect) {
    // Sepia alone comes first to show that having some effect is not enough: the cursor moves
    // between 10 and 120, yet no change is reported until the cursor effect is there.
    addEffect("Sepia");
    MediaTemporalParameterObserver observer(clip);
    observer.resetState(RationalTime(10));
    EXPECT_FALSE(observer.parameterValueHasChanged(RationalTime(120)));
    addEffect("CursorSpotlight");
    observer.resetState(RationalTime(10));
    EXPECT_TRUE(observer.parameterValueHasChanged(RationalTime(120)));
    EXPECT_FALSE(observer.parameterValueHasChanged(RationalTime(20)));
}

} // namespace
