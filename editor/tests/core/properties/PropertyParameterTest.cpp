// One clip's inspector values on real clips: numbers at the playhead or on every keyframe, text on the
// keyframe in force, colours from three drawing parameters, the scale pair that keeps its ratio, and
// the effect controls' list kind. Every command runs through the project and is undone and redone.
#include "editor/core/properties/PropertyParameter.h"

#include "actionlib/ZuProject.h"
#include "actionlib/commands/ZuCommand.h"
#include "editor/core/properties/AggregatePropertyParameter.h"
#include "editor/core/properties/ColorPropertyParameter.h"
#include "editor/core/properties/ScalePropertyParameter.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Media.h"
#include "medialib/vector/VectorNode.h"
#include "support/CalloutDrawings.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;

namespace {

struct Fixture {
    std::shared_ptr<PropertyParameter<double>> number(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                      std::string const& name) {
        return PropertyParameterCreator<double>::createMediaPropertyParameter(clip, name, p.zu->actionBin(),
                                                                              false);
    }
    void run(ZuCommandPtr const& command) { ASSERT_TRUE(p.zu->zuExecute(command)); }

    EditorProject p;
};

} // namespace

// A clip without a parameter of the name, or with one of another type, gives none.
TEST(PropertyParameterTest, MissingParameters) {
    Fixture f;
    auto movie = f.p.movie(0, 0, 100);
    auto sound = f.p.kinds.place(ClipKind::Audio, 0, 0, 100);
    EXPECT_NE(f.number(movie, "opacity"), nullptr);
    EXPECT_EQ(f.number(sound, "opacity"), nullptr);
    EXPECT_EQ(f.number(movie, "noSuchParameter"), nullptr);
    EXPECT_EQ(PropertyParameterCreator<std::string>::createMediaPropertyParameter(movie, "opacity",
                                                                                  f.p.zu->actionBin(), false),
              nullptr);
}

// At the playhead only, or on every keyframe with change-all (every value moves by the same step);
// undo and redo replay both.
TEST(PropertyParameterTest, NumbersAtThePlayheadOrEverywhere) {
    Fixture f;
    auto movie = f.p.movie(0, 0, 100);
    f.p.addAction(movie, 0, 50, "translation0");
    auto const x = f.number(movie, "translation0");

    auto before = f.p.snapshot();
    f.run(x->commandToSetValueAtGlobalTime(7, 80, false));
    EXPECT_DOUBLE_EQ(x->valueAtGlobalTime(80), 7);
    f.p.expectReplays(before);

    double const early = x->valueAtGlobalTime(10);
    double const late = x->valueAtGlobalTime(80);
    before = f.p.snapshot();
    f.run(x->commandToSetValueAtGlobalTime(late + 10, 80, true));
    EXPECT_DOUBLE_EQ(x->valueAtGlobalTime(80), late + 10);
    EXPECT_DOUBLE_EQ(x->valueAtGlobalTime(10), early + 10);
    f.p.expectReplays(before);
}

// Text changes the keyframe in force at the time, or the first one when the time lies before it.
TEST(PropertyParameterTest, TextChangesTheKeyframeInForce) {
    Fixture f;
    auto callout =
        std::dynamic_pointer_cast<VtMediaLib::Callout>(f.p.kinds.place(ClipKind::Callout, 0, 0, 200));
    f.p.kinds.edit([&](VtMediaLib::CommandHandler&) {
        VtEditorTest::drawCallout(*callout, f.p.kinds.project, "speech-bubble");
    });
    auto const text = PropertyParameterCreator<std::string>::createCalloutPropertyParameter(
        callout, "text", f.p.zu->actionBin(), false);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->valueAtGlobalTime(0), "Hello");
    auto const before = f.p.snapshot();
    f.run(text->commandToSetValueAtGlobalTime("Changed", 50, false));
    EXPECT_EQ(text->valueAtGlobalTime(0), "Changed");
    EXPECT_EQ(text->valueAtGlobalTime(150), "Changed");
    f.p.expectReplays(before);
}

// A colour from "stroke-red", "-green" and "-blue" of the drawing: (128, 64, 255, 10) stores 128/255,
// 64/255 and 1.0 and reads back opaque; a component of 0.5 reads 127; a missing component gives none.
TEST(PropertyParameterTest, ColourOfThreeComponents) {
    Fixture f;
    auto callout =
        std::dynamic_pointer_cast<VtMediaLib::Callout>(f.p.kinds.place(ClipKind::Callout, 0, 0, 200));
    f.p.kinds.edit([&](VtMediaLib::CommandHandler&) {
        VtEditorTest::drawCallout(*callout, f.p.kinds.project, "speech-bubble");
        auto* root = const_cast<VtMediaLib::VectorNode*>(callout->vectorNode()->value().get());
        root->addValue<double>(f.p.kinds.project, "stroke-red", 0.5);
        root->addValue<double>(f.p.kinds.project, "stroke-green", 0.5);
        root->addValue<double>(f.p.kinds.project, "stroke-blue", 0.5);
        root->addValue<double>(f.p.kinds.project, "fill-red", 0.5);
        root->addValue<double>(f.p.kinds.project, "fill-green", 0.5);
    });
    auto const bin = f.p.zu->actionBin();
    EXPECT_EQ(PropertyParameterCreator<VtMediaLib::Color>::createCalloutPropertyParameter(callout, "fill",
                                                                                          bin, false),
              nullptr);
    auto const stroke = PropertyParameterCreator<VtMediaLib::Color>::createCalloutPropertyParameter(
        callout, "stroke", bin, false);
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->valueAtGlobalTime(0), VtMediaLib::Color(127, 127, 127, 255));
    auto const before = f.p.snapshot();
    f.run(stroke->commandToSetValueAtGlobalTime(VtMediaLib::Color(128, 64, 255, 10), 0, false));
    auto const component = [&](char const* name) {
        return PropertyParameterCreator<double>::createCalloutPropertyParameter(callout, name, bin, false)
            ->valueAtGlobalTime(0);
    };
    EXPECT_DOUBLE_EQ(component("stroke-red"), 128 / 255.0);
    EXPECT_DOUBLE_EQ(component("stroke-green"), 64 / 255.0);
    EXPECT_DOUBLE_EQ(component("stroke-blue"), 1.0);
    EXPECT_EQ(stroke->valueAtGlobalTime(0), VtMediaLib::Color(128, 64, 255, 255));
    f.p.expectReplays(before);
}

// The scale pair: the larger shows, a write keeps the ratio.
TEST(PropertyParameterTest, ScaleKeepsItsRatio) {
    struct Case {
        double x, y, shown, set, newX, newY;
    };
    for (Case const& c : {Case{0.5, 1.0, 1.0, 2.0, 1.0, 2.0}, Case{0.8, 0.4, 0.8, 0.4, 0.4, 0.2},
                          Case{0.0, 1.0, 1.0, 0.5, 0.5, 0.5}}) {
        Fixture f;
        auto movie = f.p.movie(0, 0, 100);
        f.run(f.number(movie, "scale0")->commandToSetValueAtGlobalTime(c.x, 0, false));
        f.run(f.number(movie, "scale1")->commandToSetValueAtGlobalTime(c.y, 0, false));
        auto const scale = ScalePropertyParameter::create(movie, f.p.zu->actionBin(), false);
        ASSERT_NE(scale, nullptr);
        EXPECT_DOUBLE_EQ(scale->valueAtGlobalTime(0), c.shown);
        auto const before = f.p.snapshot();
        f.run(scale->commandToSetValueAtGlobalTime(c.set, 0, false));
        EXPECT_DOUBLE_EQ(f.number(movie, "scale0")->valueAtGlobalTime(0), c.newX) << c.x << " x " << c.y;
        EXPECT_DOUBLE_EQ(f.number(movie, "scale1")->valueAtGlobalTime(0), c.newY) << c.x << " x " << c.y;
        f.p.expectReplays(before);
    }
    Fixture f;
    EXPECT_EQ(ScalePropertyParameter::create(f.p.kinds.place(ClipKind::Audio, 0, 0, 100), f.p.zu->actionBin(),
                                             false),
              nullptr);
}

// The list kind reads its first member and writes every member in one command.
TEST(PropertyParameterTest, AggregateWritesEveryMember) {
    Fixture f;
    auto sound = f.p.kinds.place(ClipKind::Audio, 0, 0, 100);
    auto first = f.p.addEffect(sound, "Pitch");
    auto second = f.p.addEffect(sound, "Pitch");
    auto const bin = f.p.zu->audioActionBin();
    AggregatePropertyParameter<double> pitch;
    EXPECT_EQ(pitch.valueAtGlobalTime(0), 0.0);
    for (auto const& effect : {first, second})
        pitch.add(PropertyParameterCreator<double>::createEffectPropertyParameter(sound, effect, "pitch", bin,
                                                                                  false));
    EXPECT_EQ(pitch.valueAtGlobalTime(0), -200);
    auto const before = f.p.snapshot();
    f.run(pitch.commandToSetValueAtGlobalTime(300, 0, false));
    for (auto const& effect : {first, second})
        EXPECT_EQ(
            findDoubleParameterWithNameOnEffect("pitch", effect)->valueAtTime(VtMediaLib::RationalTime(0)),
            300);
    f.p.expectReplays(before);
}

// A parameter with one keyframe holds its value at every time, read without a time; an action's
// keyframes end that, and the undo of the action brings it back. The scale pair, the effect colour and
// the list kind hold when their parts do.
TEST(PropertyParameterTest, OneKeyframeHoldsOneValue) {
    Fixture f;
    auto movie = f.p.movie(0, 0, 100);
    auto const x = f.number(movie, "translation0");
    f.run(x->commandToSetValueAtGlobalTime(12, 40, false));
    ASSERT_TRUE(x->holdsOneValue());
    for (long long const time : {0LL, 40LL, 99LL})
        EXPECT_DOUBLE_EQ(x->valueAtGlobalTime(time), 12);
    EXPECT_DOUBLE_EQ(x->heldValue(), 12);

    auto const scale = ScalePropertyParameter::create(movie, f.p.zu->actionBin(), false);
    ASSERT_NE(scale, nullptr);
    EXPECT_TRUE(scale->holdsOneValue());
    EXPECT_DOUBLE_EQ(scale->heldValue(), scale->valueAtGlobalTime(30));

    auto const glow = f.p.addEffect(movie, "Glow");
    auto const radius = PropertyParameterCreator<double>::createEffectPropertyParameter(
        movie, glow, "radius", f.p.zu->actionBin(), false);
    AggregatePropertyParameter<double> list;
    EXPECT_FALSE(list.holdsOneValue());
    list.add(radius);
    EXPECT_TRUE(list.holdsOneValue());
    EXPECT_DOUBLE_EQ(list.heldValue(), radius->valueAtGlobalTime(50));

    f.p.addAction(movie, 0, 50, "translation0");
    EXPECT_FALSE(x->holdsOneValue());
    EXPECT_NE(x->valueAtGlobalTime(10), x->valueAtGlobalTime(80));
    f.p.zu->undo();
    EXPECT_TRUE(x->holdsOneValue());
    EXPECT_DOUBLE_EQ(x->heldValue(), 12);
}
