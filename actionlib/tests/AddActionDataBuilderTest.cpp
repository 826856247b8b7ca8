/*
 * Checks the values that AddActionDataBuilder::build supplies for an action's expressions, using
 * real clips in a test project. A test places clips, may put actions on neighbouring clips into a
 * bin, builds the values for one clip and time range, and reads symbols back by name. Project, bin
 * and refresher have to belong together, because build receives the timeline and the refresher but
 * no bin. The last test leaves build aside and checks the functions that
 * ActionParameterFunctionSelector picks for changing a parameter's value.
 */
#include "actionlib/AddActionDataBuilder.h"

#include "ActionTestSupport.h"
#include "actionlib/ActionBinImpl.h"
#include "actionlib/ActionCreator.h"
#include "actionlib/ActionParameterFunctionSelector.h"
#include "actionlib/ActionRefresher.h"
#include "medialib/timeline/Timeline.h"

#include <gtest/gtest.h>

using namespace ZuMediaLib;
using namespace ActionTest;
using VtMediaLib::Range;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;
using VtTest::ClipKind;

namespace {

// The default description covers opacity, which suits video clips; the audio test replaces it with
// volume before it adds an action or builds.
class AddActionDataBuilderTest : public testing::Test {
protected:
    AddActionDataBuilderTest() {
        description.addParameterRange(
            ActionDescription::RangeDescription("opacity", OrigToModified(), "0.5"));
    }
    // The clip carries an action of the description over clip time [0, 10).
    void withAction(std::shared_ptr<VtMediaLib::Media const> const& clip) {
        // The description is read at the time of the call, so a test that replaces it must do so
        // before calling this or build.
        bin->addAction(clip, ActionCreator::createAction(
                                 clip, description, Range<SafeRational>(SafeRational(0), SafeRational(10))));
    }
    // The range is given as start and duration, not as start and end: 10.5 and 2 mean the span
    // from 10.5 to 12.5.
    ExpressionValues build(std::shared_ptr<VtMediaLib::Media const> const& clip, SafeRational start,
                           SafeRational duration) {
        return AddActionDataBuilder::build(project.project->timeline(), clip,
                                           Range<SafeRational>(start, duration), description, counter);
    }

    // The order of these members matters: the initializer of counter uses both bin and project, so
    // they must be constructed first.
    VtTest::RealKindsProject project;
    ActionDescription description;
    std::shared_ptr<ActionBinImpl> bin = ActionBinImpl::create();
    std::shared_ptr<ActionRefresher> counter =
        ActionRefresher::create(bin, project.project->timeline(), nullptr);
};

TEST_F(AddActionDataBuilderTest, ClipCanvasAndTimes) {
    auto clip = movie(project, 0);
    // Parameters 0 and 2 hold the left and right crop, as the values read back below show;
    // parameter 3 is not touched.
    clip->geometryCropParam()->at(0)->changeKeyFrame(RationalTime(0), 10);
    clip->geometryCropParam()->at(2)->changeKeyFrame(RationalTime(0), 30);
    clip->geometryCropParam()->at(1)->changeKeyFrame(RationalTime(0), 8);
    auto values = build(clip, SafeRational(21, 2), SafeRational(2));
    // The span runs from 10.5 to 12.5; both ends lose their half tick, so the difference between
    // them stays 2.
    EXPECT_EQ(values.value("*start-time*"), 10);
    EXPECT_EQ(values.value("*end-time*"), 12);
    EXPECT_EQ(values.value("*canvas-width*"), 640);
    EXPECT_EQ(values.value("*canvas-height*"), 480);
    EXPECT_EQ(values.value("*PI*"), 3.141592653589793);
    EXPECT_EQ(values.value("*media-crop-left*"), 10);
    EXPECT_EQ(values.value("*media-crop-right*"), 30);
    // An offset is half the difference of opposite crops: (30 - 10) / 2 = 10 across, and 8 / 2 = 4
    // for the other direction, where one side alone was set.
    EXPECT_EQ(values.value("*media-crop-x-offset*"), 10);
    EXPECT_EQ(values.value("*media-crop-y-offset*"), 4);
    EXPECT_EQ(values.value("*media-end-x-scale*"), 1);
    EXPECT_GT(values.value("*media-width*"), 0);
    EXPECT_GT(values.value("*media-height*"), 0);
    // The clip counts itself, and the z-order starts at 0, so a lone clip has order 0 among 1.
    EXPECT_EQ(values.value("*num-visual-medias-at-end-time*"), 1);
    EXPECT_EQ(values.value("*media-z-order-at-end-time*"), 0);
}

TEST_F(AddActionDataBuilderTest, AudioClipHasNoGeometryButCountsSimilarClips) {
    // Starting from an empty description drops the fixture's opacity range, which leaves volume as
    // the one parameter of the action.
    description = ActionDescription();
    description.addParameterRange(ActionDescription::RangeDescription("volume", OrigToModified(), "0.5"));
    auto sound = project.place(ClipKind::Audio, 0, 0, 60);
    auto neighbour = project.place(ClipKind::Audio, 1, 0, 60);
    withAction(neighbour);
    auto values = build(sound, SafeRational(0), SafeRational(10));
    // Symbols that have no meaning for sound are still defined, as 0, so an expression that names
    // them evaluates instead of failing with an unknown symbol.
    for (char const* symbol :
         {"*media-width*", "*media-height*", "*media-crop-x-offset*", "*media-crop-y-offset*",
          "*media-crop-left*", "*media-crop-right*", "*media-end-x-scale*", "*media-end-y-scale*"})
        EXPECT_EQ(values.value(symbol), 0) << symbol;
    // The clip built for carries no action and is not counted; the 1 is the neighbour.
    EXPECT_EQ(values.value("*num-similar-action-media-at-time*"), 1);
    // The similar clip lies on a track of higher index.
    EXPECT_EQ(values.value("*index-for-similar-action-media-at-time*"), 0);
}

TEST_F(AddActionDataBuilderTest, SimilarClipsByTrack) {
    struct Case {
        char const* name;
        std::vector<std::pair<int, long long>> others; // (track, start) of clips carrying the action
        double count, index;
    };
    // The clip built for lies on track 1. The count goes by clips but the index by tracks below:
    // two similar clips on track 0 give count 2 and index 1, while one on track 2 gives count 1
    // and index 0.
    const Case cases[] = {
        {"none", {}, 0, 0},
        {"one below", {{0, 0}}, 1, 1},
        {"one above", {{2, 0}}, 1, 0},
        {"two below on one track", {{0, 0}, {0, 60}}, 2, 1},
        // The second overlaps only the first similar clip, not the clip built for.
        {"through another", {{0, 80}, {2, 130}}, 2, 1},
        {"apart", {{0, 200}}, 0, 0},
    };
    for (Case const& c : cases) {
        // Each case needs a project, bin and refresher of its own, since clips and actions left by
        // an earlier case would change its count.
        VtTest::RealKindsProject fresh;
        auto freshBin = ActionBinImpl::create();
        std::shared_ptr<ActionRefresher> freshCounter =
            ActionRefresher::create(freshBin, fresh.project->timeline(), nullptr);
        auto clip = movie(fresh, 0, 1);
        for (auto [track, start] : c.others) {
            // With a length of 60, the clip at 80 on track 0 runs to 140 and so overlaps the one
            // that starts at 130 on track 2.
            std::shared_ptr<VtMediaLib::Media const> other = fresh.place(ClipKind::Video, track, start, 60);
            freshBin->addAction(
                other, ActionCreator::createAction(other, description,
                                                   Range<SafeRational>(SafeRational(0), SafeRational(10))));
        }
        // The fixture's build helper is bound to the fixture's project and counter, so the call is
        // spelled out with the fresh ones.
        auto values = AddActionDataBuilder::build(fresh.project->timeline(), clip,
                                                  Range<SafeRational>(SafeRational(0), SafeRational(10)),
                                                  description, freshCounter);
        EXPECT_EQ(values.value("*num-similar-action-media-at-time*"), c.count) << c.name;
        EXPECT_EQ(values.value("*index-for-similar-action-media-at-time*"), c.index) << c.name;
    }
}

TEST_F(AddActionDataBuilderTest, ZOrderAmongVisualClipsAtTheEnd) {
    // The clips are created from the highest track down, so an order taken from creation would
    // come out reversed and fail.
    auto top = movie(project, 0, 2);
    auto middle = movie(project, 0, 1);
    auto bottom = movie(project, 0, 0);
    // A sound clip at the same time must not raise the number of visual clips above 3.
    project.place(ClipKind::Audio, 0, 0, 60);
    for (auto [clip, order] : {std::pair{bottom, 0}, {middle, 1}, {top, 2}}) {
        auto values = build(clip, SafeRational(0), SafeRational(10));
        EXPECT_EQ(values.value("*num-visual-medias-at-end-time*"), 3);
        EXPECT_EQ(values.value("*media-z-order-at-end-time*"), order);
    }
}

TEST_F(AddActionDataBuilderTest, LazySymbolsReadTheModelWhenFirstUsed) {
    auto clip = movie(project, 0);
    auto values = build(clip, SafeRational(0), SafeRational(10));
    // The crop changes after build has returned, yet 12 is read: the symbol looks at the clip on
    // first use, not while the values are built.
    clip->geometryCropParam()->at(0)->changeKeyFrame(RationalTime(0), 12);
    EXPECT_EQ(values.value("*media-crop-left*"), 12);
    // Once read, the value is kept in these values, so the later change to 14 is not seen.
    clip->geometryCropParam()->at(0)->changeKeyFrame(RationalTime(0), 14);
    EXPECT_EQ(values.value("*media-crop-left*"), 12);
}

TEST_F(AddActionDataBuilderTest, ChangeFunctionsWithTheirLimits) {
    auto clip = movie(project, 0);
    using Selector = ActionParameterFunctionSelector;
    const VtMediaLib::ParametricHolder ownerClip{std::shared_ptr<VtMediaLib::Media const>(clip)};
    auto opacity = std::shared_ptr<DoubleParam const>(clip->opacity());
    // Makes a parameter that has a name but is not one of the clip's own. The owner passed stays
    // the same, so the differences in the next results come from the name.
    auto named = [&](char const* name) {
        return std::make_shared<VtMediaLib::InterpolatingParam<double>>(clip->opacity()->projectMutex(), name,
                                                                        nullptr);
    };
    // Opacity is multiplied and held to its upper limit: 0.75 * 2 = 1.5 becomes 1, while 0.25 * 2
    // = 0.5 passes unchanged.
    EXPECT_EQ(Selector::changeFunctionForParameterAndChangeValue(opacity, ownerClip, 2)(0.75), 1);
    EXPECT_EQ(Selector::changeFunctionForParameterAndChangeValue(opacity, ownerClip, 2)(0.25), 0.5);
    // A stroke width stops at 0 instead of turning negative; a translation has no such limit and
    // gives 3 - 5 = -2.
    EXPECT_EQ(Selector::changeFunctionForParameterAndChangeValue(named("stroke-width"), ownerClip, -5)(3), 0);
    EXPECT_EQ(Selector::changeFunctionForParameterAndChangeValue(named("translation0"), ownerClip, -5)(3),
              -2);
    // A colour is replaced by the change value, whatever it was before; the shadow's alpha is
    // multiplied, 2 * 3 = 6, and is not cut at 1.
    EXPECT_EQ(Selector::changeFunctionForParameterAndChangeValue(named("fill-red"), ownerClip, 0.3)(0.9),
              0.3);
    EXPECT_EQ(Selector::changeFunctionForParameterAndChangeValue(named("shadow-alpha"), ownerClip, 3)(2), 6);

    // From 0 to 1 there is no ratio to multiply by. An input of 0 gives the new value 1, and 0.5
    // is left as it is.
    auto fromZero = Selector::changeFunctionForParameterAndValues(named("scale0"), ownerClip, 0, 1);
    EXPECT_EQ(fromZero(0), 1);
    EXPECT_EQ(fromZero(0.5), 0.5);
    // Going from 2 to 3, a scale keeps the ratio, 4 * 3 / 2 = 6, a colour takes the new value 3,
    // and a translation adds the difference, 4 + 1 = 5.
    EXPECT_EQ(Selector::changeFunctionForParameterAndValues(named("scale0"), ownerClip, 2, 3)(4), 6);
    EXPECT_EQ(Selector::changeFunctionForParameterAndValues(named("fill-blue"), ownerClip, 2, 3)(4), 3);
    EXPECT_EQ(Selector::changeFunctionForParameterAndValues(named("translation1"), ownerClip, 2, 3)(4), 5);

    // A parameter the effect's definition does not know is limited to 0, a colour excepted.
    auto unknown = addEffect(project, clip, "Glow");
    const VtMediaLib::ParametricHolder ownerEffect(unknown);
    EXPECT_EQ(Selector::changeFunctionForParameterAndChangeValue(named("scale0"), ownerEffect, 2)(0.5), 0);
    EXPECT_EQ(Selector::changeFunctionForParameterAndChangeValue(named("translation0"), ownerEffect, 2)(0.5),
              0);
    EXPECT_EQ(Selector::changeFunctionForParameterAndChangeValue(named("fill-red"), ownerEffect, 0.7)(0.5),
              0.7);
}

} // namespace
