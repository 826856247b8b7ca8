/*
 * Checks when a monitor of a clip's effect list tells its observer about a change: on an added
 * effect, a changed order or a changed effect parameter, but not on a removal or on a change to
 * the clip's own opacity. Edits go through the project's commands, and the tests then read the
 * counter. Clip, monitor and counter belong to the fixture, which attaches the counter before a
 * test and detaches it afterwards. A test that replaces the monitor must therefore attach the
 * counter to the new one.
 */
#include "rendering/effects/MediaEffectListMonitor.h"

#include "ScreenRecordingFixture.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/FunctionCommand.h"

#include <gtest/gtest.h>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;
using VtMediaLib::CommandHandler;
using VtMediaLib::Effect;
using VtMediaLib::Effectable;

struct Counter : VtMediaLib::Observer {
    void observerUpdate() override { ++count; }
    int count = 0;
};

// A monitor on a real clip of a real project, changed through the project's commands as the editor
// changes it, with an observer counting the monitor's notifications.
class MediaEffectListMonitorTest : public ::testing::Test {
protected:
    // The monitor is built from the clip, so the clip must be fetched first. Each test gets a new
    // fixture, and its count starts at 0.
    void SetUp() override {
        clip = recording.clip();
        monitor = std::make_shared<MediaEffectListMonitor>(clip);
        monitor->attach(&counter);
    }
    // Members are destroyed in reverse order, the counter before the monitor, so the counter is
    // detached while both still exist. This needs a non-null monitor at the end of each test.
    void TearDown() override { monitor->detach(&counter); }

    // The clip is held as VisualMedia, while the effect commands take an Effectable; the cast
    // gives null if the clip's class does not implement it.
    std::shared_ptr<Effectable const> effectable() const {
        return std::dynamic_pointer_cast<Effectable const>(clip);
    }
    std::shared_ptr<VtMediaLib::GenericEffect> effect(std::string const& name) {
        return std::make_shared<VtMediaLib::GenericEffect>(
            name, std::weak_ptr<VtMediaLib::ThreadSafe const>(recording.project));
    }
    // The callers' lambdas capture locals by reference and the count is read straight after, so
    // the change has to be carried out before execute returns.
    void edit(std::function<void(CommandHandler&)> change) {
        recording.project->execute(std::make_shared<VtTest::FunctionCommand>(std::move(change)));
    }
    void add(std::shared_ptr<Effect const> const& e) {
        edit([&](CommandHandler& h) { h.addEffect(effectable(), e); });
    }
    void remove(std::shared_ptr<Effect const> const& e) {
        edit([&](CommandHandler& h) { h.removeEffect(effectable(), e); });
    }
    void changeIntensity(std::shared_ptr<VtMediaLib::GenericEffect> const& e, double value) {
        auto const parameter =
            std::dynamic_pointer_cast<VtMediaLib::Parameter<double> const>(e->parameterWithName("intensity"));
        // A failed ASSERT leaves this helper but not the calling test, which goes on and then also
        // misses the expected notification.
        ASSERT_NE(parameter, nullptr);
        // The time is that of the first key frame, so the edit addresses a key frame that already
        // exists.
        edit([&](CommandHandler& h) {
            h.changeParameterKeyFrame(parameter, parameter->firstKeyFrameTime(), value);
        });
    }

    ScreenRecordingFixture recording;
    std::shared_ptr<VtMediaLib::VisualMedia> clip;
    std::shared_ptr<MediaEffectListMonitor> monitor;
    Counter counter;
};

TEST_F(MediaEffectListMonitorTest, AddingAnEffectNotifiesAndWatchesItsParameters) {
    // Creating the monitor and attaching the counter must not notify by themselves.
    EXPECT_EQ(counter.count, 0);
    auto const sepia = effect("Sepia");
    add(sepia);
    EXPECT_EQ(counter.count, 1);
    // The same object that was added is edited, so the change reaches the parameter that the
    // monitor watches and the count goes from 1 to 2.
    changeIntensity(sepia, 0.25);
    EXPECT_EQ(counter.count, 2);
}

TEST_F(MediaEffectListMonitorTest, SwappingTwoEffectsNotifies) {
    auto const sepia = effect("Sepia"), glow = effect("Glow");
    add(sepia);
    add(glow);
    int const before = counter.count;
    edit([&](CommandHandler& h) { h.swapEffectOrder(effectable(), 0, 1); });
    // The number of notifications for a swap is left open; at least one must arrive.
    EXPECT_GT(counter.count, before);
}

// A removal alone only shortens the list; the removed effect's parameters are no longer watched.
TEST_F(MediaEffectListMonitorTest, RemovingTheLastEffectIsSilentAndAnotherAddedAfterNotifies) {
    auto const sepia = effect("Sepia");
    add(sepia);
    int const before = counter.count;
    remove(sepia);
    EXPECT_EQ(counter.count, before);
    add(effect("Glow"));
    // The one extra count belongs to Glow, since the removal before it added nothing.
    EXPECT_EQ(counter.count, before + 1);
}

TEST_F(MediaEffectListMonitorTest, AnEffectThatComesBackIsWatchedAgain) {
    auto const sepia = effect("Sepia");
    add(sepia);
    remove(sepia);
    int const before = counter.count;
    add(sepia);
    EXPECT_EQ(counter.count, before + 1);
    changeIntensity(sepia, 0.75);
    // One count is for the second add and one for the parameter. A watch left over from before the
    // removal could notify twice and break the exact number.
    EXPECT_EQ(counter.count, before + 2);
}

TEST_F(MediaEffectListMonitorTest, AClipWithoutEffectsStaysQuietUntilOneIsAdded) {
    // Opacity is a parameter of the clip and not of an effect in its list, so the edit has to
    // leave the count at 0.
    edit([&](CommandHandler& h) {
        std::shared_ptr<VtMediaLib::InterpolatingParam<double> const> opacity = clip->opacity();
        h.changeParameterKeyFrame(opacity, opacity->firstKeyFrameTime(), 0.5);
    });
    EXPECT_EQ(counter.count, 0);
    add(effect("Sepia"));
    EXPECT_EQ(counter.count, 1);
}

// Destroyed while the clip lives: the clip no longer reaches it.
TEST_F(MediaEffectListMonitorTest, ADestroyedMonitorIsDetachedFromTheClip) {
    auto const sepia = effect("Sepia");
    add(sepia);
    // The counter leaves before the monitor goes. The parameter change and the removal below then
    // run against a clip whose former monitor no longer exists.
    monitor->detach(&counter);
    monitor.reset();
    changeIntensity(sepia, 0.1);
    remove(sepia);
    // TearDown detaches the counter through this pointer, so a new monitor has to take the place
    // of the one that was reset.
    monitor = std::make_shared<MediaEffectListMonitor>(clip);
    monitor->attach(&counter);
    // The single count dates from the first add; neither the edits in between nor attaching to the
    // new monitor may raise it.
    EXPECT_EQ(counter.count, 1);
}

} // namespace
