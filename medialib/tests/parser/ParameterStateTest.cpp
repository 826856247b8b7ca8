// Reading one parameter's element: the compressed form of an interpolating parameter, its own
// "interpolater" parameter and its keyframes, the children a plain parameter takes, and written
// parameters read back into fresh ones.
#include "medialib/commands/CommandObserver.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/EaseInInterpolater.h"
#include "medialib/parameters/LeftInterpolater.h"
#include "parser/KeyFrameCmdTestSupport.h"
#include "parser/ParameterDocumentSupport.h"
#include "support/DocumentText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace VtMediaLib;
using VtKeyFrameTest::Host;
using VtKeyFrameTest::Scene;

namespace {

// The name given here must equal the name attribute that compressed() writes, or the link would
// not match. The link copies its shared pointers, so it may outlive the caller's locals.
VtParamTest::Links opacityLink(Scene& s, std::shared_ptr<InterpolatingParam<double> const> opacity) {
    return VtParamTest::link<parser::InterpolatingParamHandler<InterpolatingParam<double>>>(
        "opacity", opacity, s.video(), s.project);
}

std::string compressed(std::string const& attributes) {
    return "<InterpolatingParam id=\"3\" name=\"opacity\"" + attributes + "/>\n";
}

// Returns a copy, so the result does not follow later changes to the parameter.
std::vector<RationalTime> parameterStateTimesOf(ParameterInterface const& parameter) {
    return *parameter.keyframeTimes();
}

// T is deduced from a pointer to const, and deduction does not convert, so callers holding a
// mutable pointer convert it to std::shared_ptr<... const> first. The name is passed as ready
// attribute text, which lets a link find the written element again.
template <class T> std::string written(std::shared_ptr<T const> const& parameter, std::string const& name) {
    std::ostringstream out;
    XMLOptions options(out);
    parameter->toXML(options, 0, "name=\"" + name + "\"");
    return out.str();
}

TEST(CompressedFormTest, ChangesTheValueAtZeroAndKeepsOtherKeyframes) {
    Scene s;
    auto const opacity = s.video()->opacity();
    s.project->execute(std::make_shared<AddParameterKeyFrameCmd<InterpolatingParam<double>>>(
        opacity, RationalTime(20), 0.5, RationalTime(0)));
    // Value 0.9 and interpolator "left" both differ from the 0.25 and "esIn" read below, so
    // neither expectation can pass by leaving the parameter untouched.
    s.project->execute(
        ChangeParameterKeyFrameCmd<InterpolatingParam<double>>::create(opacity, RationalTime(0), 0.9));
    s.project->execute(
        ChangeParameterKeyFrameCmd<LeftParameter<std::shared_ptr<Interpolater<double>>>>::create(
            opacity->paramInterpolater(), RationalTime(0), LeftInterpolater<double>::getInstance()));
    // Taken before the read: changing the keyframe at 0 must keep its lead-in, where removing and
    // adding it again could lose it.
    RationalTime const leadIn = opacity->keyframeAtTime(RationalTime(0))->leadInLength();

    EXPECT_EQ(VtParamTest::readError(s.project, compressed(" interp=\"esIn\" value=\"0.25\""),
                                     opacityLink(s, opacity)),
              "");

    EXPECT_EQ(parameterStateTimesOf(*opacity),
              (std::vector<RationalTime>{RationalTime(0), RationalTime(20)}));
    EXPECT_EQ(opacity->keyframeAtTime(RationalTime(0))->value(), 0.25);
    EXPECT_EQ(opacity->keyframeAtTime(RationalTime(0))->leadInLength(), leadIn);
    EXPECT_EQ(opacity->keyframeAtTime(RationalTime(20))->value(), 0.5);
    // Still one keyframe: the interpolator at 0 was replaced, not joined by a second.
    EXPECT_EQ(opacity->paramInterpolater()->numKeyFrames(), 1);
    EXPECT_EQ(opacity->paramInterpolater()->valueAtTime(RationalTime(0))->name(), "esIn");
}

TEST(CompressedFormTest, AddsAKeyframeAtZeroWhenThereIsNone) {
    Scene s;
    auto const opacity = s.video()->opacity();
    // Once the keyframe at 0 is gone and one at 20 is added, the compressed form finds nothing to
    // change at 0 and has to add a keyframe there.
    s.project->execute(
        RemoveParameterKeyFrameCmd<InterpolatingParam<double>>::create(opacity, RationalTime(0)));
    s.project->execute(std::make_shared<AddParameterKeyFrameCmd<InterpolatingParam<double>>>(
        opacity, RationalTime(20), 0.5, RationalTime(0)));

    // Here value comes before interp, the reverse of the previous test, so the order of the
    // attributes must not matter.
    EXPECT_EQ(VtParamTest::readError(s.project, compressed(" value=\"1\" interp=\"leadin-eios\""),
                                     opacityLink(s, opacity)),
              "");
    EXPECT_EQ(parameterStateTimesOf(*opacity),
              (std::vector<RationalTime>{RationalTime(0), RationalTime(20)}));
    EXPECT_EQ(opacity->keyframeAtTime(RationalTime(0))->value(), 1.0);
    EXPECT_EQ(opacity->keyframeAtTime(RationalTime(0))->leadInLength(), RationalTime(0));
    EXPECT_EQ(opacity->paramInterpolater()->valueAtTime(RationalTime(0))->name(), "leadin-eios");
}

TEST(CompressedFormTest, ValueWithoutInterpChangesNothing) {
    Scene s;
    auto const opacity = s.video()->opacity();
    // Comparing the written text covers values, times and interpolators at once. A value alone is
    // ignored without an error, whereas interp alone is refused, as the InterpWithoutValue case
    // shows.
    std::string const before = written(std::shared_ptr<InterpolatingParam<double> const>(opacity), "opacity");
    EXPECT_EQ(VtParamTest::readError(s.project, compressed(" value=\"0.1\""), opacityLink(s, opacity)), "");
    EXPECT_EQ(VtParamTest::readError(s.project, compressed(""), opacityLink(s, opacity)), "");
    EXPECT_EQ(written(std::shared_ptr<InterpolatingParam<double> const>(opacity), "opacity"), before);
}

// Counts the steps the project runs.
class StepCounter : public CommandObserver {
public:
    // The project is given a plain pointer to this object, so the destructor must detach it.
    // Holding the project by shared_ptr guarantees that it still exists at that moment.
    explicit StepCounter(std::shared_ptr<Project> project) : m_project(std::move(project)) {
        m_project->attachCommandObserver(this);
    }
    ~StepCounter() override { m_project->detachCommandObserver(this); }
    // A copy would not have been attached, yet its destructor would try to detach it.
    StepCounter(StepCounter const&) = delete;
    StepCounter& operator=(StepCounter const&) = delete;

    // Counts before the command runs, so the number says how many commands were started.
    void preCommandNotify(std::shared_ptr<Command>) override { ++steps; }
    void postCommandNotify() override {}
    void commandStateRestored() override {}

    int steps = 0;

private:
    std::shared_ptr<Project> m_project;
};

// Reads the parameter elements as the editor reads a document: keeping none of the read's steps.
std::string readKeepingNoSteps(Scene& s, std::string const& parameters, VtParamTest::Links links) {
    // readError creates its parser internally, so the setting could not be changed there; this
    // function repeats its steps with a parser it can configure before the read.
    Parser parser(nullptr, nullptr);
    parser.setKeepsCommands(false);
    try {
        VtParamTest::read(parser, s.project, parameters, std::move(links));
    } catch (std::exception const& error) {
        return error.what();
    }
    return "";
}

// The value and the interpolator cost one step each, so both counts lie between 0 and 2. They are
// separate because the two kinds of read do different work for the same attributes.
struct HeldValue {
    char const* label;
    std::string attributes;
    int steps;     // kept by a read that keeps no steps
    int keptSteps; // by one that keeps them
    double value;
    char const* interpolater;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label in failure
// messages instead of the object's bytes.
void PrintTo(HeldValue const& row, std::ostream* out) {
    *out << row.label;
}

// The bool selects the kind of read: true keeps the steps, false does not.
class CompressedOverStartingValuesTest : public ::testing::TestWithParam<std::tuple<HeldValue, bool>> {};

// A clip's opacity starts at 1 with the linear interpolator. A read that keeps no steps sets only
// what differs from that, a value that differs only in its sign (a negative zero) too; one that keeps
// them keeps a step for both parts. Either leaves the same values.
TEST_P(CompressedOverStartingValuesTest, SetsWhatDiffersOrEverything) {
    HeldValue const& row = std::get<0>(GetParam());
    bool const keepsSteps = std::get<1>(GetParam());
    Scene s;
    auto const opacity = s.video()->opacity();
    // Attached after the scene is built, so its setup is not counted. Declared after s, it is also
    // destroyed, and thereby detached, first.
    StepCounter counter(s.project);
    std::string const text = compressed(row.attributes);
    EXPECT_EQ(keepsSteps ? VtParamTest::readError(s.project, text, opacityLink(s, opacity))
                         : readKeepingNoSteps(s, text, opacityLink(s, opacity)),
              "");
    EXPECT_EQ(counter.steps, keepsSteps ? row.keptSteps : row.steps);
    double const held = opacity->keyframeAtTime(RationalTime(0))->value();
    EXPECT_EQ(held, row.value);
    // -0.0 == 0.0 holds, so the comparison above cannot tell them apart; the sign bit needs its
    // own check.
    EXPECT_EQ(std::signbit(held), std::signbit(row.value));
    EXPECT_EQ(opacity->interpolaterAtTime(RationalTime(0))->name(), row.interpolater);
}

// Five rows times two kinds of read give ten tests. In ValueDiffers, 0.5 differs from the starting
// 1 while "linr" is already held: one step when steps are not kept, two when they are.
// NegativeZero differs from 1 in any case, so that row checks that the sign arrives; a difference
// in sign alone is left to ANegativeZeroOverAZeroIsSet.
INSTANTIATE_TEST_SUITE_P(
    Compressed, CompressedOverStartingValuesTest,
    ::testing::Combine(
        ::testing::Values(HeldValue{"BothHeld", " interp=\"linr\" value=\"1\"", 0, 2, 1.0, "linr"},
                          HeldValue{"ValueDiffers", " interp=\"linr\" value=\"0.5\"", 1, 2, 0.5, "linr"},
                          HeldValue{"InterpolaterDiffers", " interp=\"left\" value=\"1\"", 1, 2, 1.0, "left"},
                          HeldValue{"BothDiffer", " interp=\"eios\" value=\"0\"", 2, 2, 0.0, "eios"},
                          HeldValue{"NegativeZero", " interp=\"linr\" value=\"-0\"", 1, 2, -0.0, "linr"}),
        ::testing::Bool()),
    [](auto const& info) {
        // Both parts go into the name, for example "BothHeldKept" and "BothHeldNotKept", since
        // names within a suite must be unique.
        return std::string(std::get<0>(info.param).label) + (std::get<1>(info.param) ? "Kept" : "NotKept");
    });

// Over a zero, a negative zero is a different value: it is set, and written back as it was read.
TEST(CompressedFormTest, ANegativeZeroOverAZeroIsSet) {
    Scene s;
    auto const opacity = s.video()->opacity();
    // Starting from 0.0 makes the sign the sole difference. The counter is created afterwards, so
    // this command does not add to the count.
    s.project->execute(
        ChangeParameterKeyFrameCmd<InterpolatingParam<double>>::create(opacity, RationalTime(0), 0.0));
    StepCounter counter(s.project);
    EXPECT_EQ(readKeepingNoSteps(s, compressed(" interp=\"linr\" value=\"-0\""), opacityLink(s, opacity)),
              "");
    // The one step is for the value, as "linr" is already the interpolator. A plain == between old
    // and new value would find them equal and give 0.
    EXPECT_EQ(counter.steps, 1);
    EXPECT_TRUE(std::signbit(opacity->keyframeAtTime(RationalTime(0))->value()));
    EXPECT_NE(
        written(std::shared_ptr<InterpolatingParam<double> const>(opacity), "opacity").find("value=\"-0\""),
        std::string::npos);
}

struct CompressedRefusal {
    char const* label;
    std::string attributes;
    std::string error;
    char const* interpolaterAfter; // the interpolator at 0 once refused
};

class CompressedRefusalTest : public ::testing::TestWithParam<CompressedRefusal> {};

// The value keyframe is never touched; the interpolator only once its code was read.
TEST_P(CompressedRefusalTest, LeavesTheValue) {
    // The position of the failure tells how far the read got: the interp code is resolved and set
    // first, and only then is the value looked at.
    Scene s;
    auto const opacity = s.video()->opacity();
    double const value = opacity->keyframeAtTime(RationalTime(0))->value();
    EXPECT_EQ(VtParamTest::readError(s.project, compressed(GetParam().attributes), opacityLink(s, opacity)),
              GetParam().error);
    EXPECT_EQ(opacity->keyframeAtTime(RationalTime(0))->value(), value);
    EXPECT_EQ(opacity->paramInterpolater()->valueAtTime(RationalTime(0))->name(),
              GetParam().interpolaterAfter);
}

// An unknown code fails before anything is set, so "linr" remains, and its message carries no
// position. In the other rows the new interpolator is already in place when the value turns out to
// be absent or unreadable. A number has to fill the whole attribute, so a blank on either side is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Compressed, CompressedRefusalTest,
    ::testing::Values(
        CompressedRefusal{"InterpWithoutValue", " interp=\"left\"",
                          "compressed interpolatingparm xml without value attribute line:2 col:0", "left"},
        CompressedRefusal{"UnknownInterp", " interp=\"Linear\" value=\"1\"",
                          "trying to read an unknown interpolater", "linr"},
        CompressedRefusal{"ValueWithBlank", " interp=\"left\" value=\" 1\"",
                          "not a number: \" 1\" line:2 col:0", "left"},
        CompressedRefusal{"ValueWithTrailingBlank", " interp=\"esOt\" value=\"1 \"",
                          "not a number: \"1 \" line:2 col:0", "esOt"}),
    [](auto const& info) { return std::string(info.param.label); });

TEST(InterpolatingParamStateTest, ParametersChildSetsTheInterpolatorKeyframes) {
    Scene s;
    auto const opacity = s.video()->opacity();
    // The two keyframe lists have independent times, 0 and 30 for the value, 0 and 15 for the
    // interpolator. The keyframes name no interpolater attribute, which is accepted.
    std::string const element =
        "<InterpolatingParam id=\"3\" name=\"opacity\">\n"
        "<Keyframes>\n<Keyframe time=\"0/1\" value=\"0\"/>\n<Keyframe time=\"30/1\" "
        "value=\"1\"/>\n</Keyframes>\n"
        "<Parameters>\n<Parameter id=\"9\" name=\"interpolater\">\n<Keyframes>\n"
        "<Keyframe time=\"0/1\" value=\"left\"/>\n<Keyframe time=\"15/1\" value=\"esIn\"/>\n"
        "</Keyframes>\n</Parameter>\n</Parameters>\n</InterpolatingParam>\n";
    EXPECT_EQ(VtParamTest::readError(s.project, element, opacityLink(s, opacity)), "");
    EXPECT_EQ(parameterStateTimesOf(*opacity),
              (std::vector<RationalTime>{RationalTime(0), RationalTime(30)}));
    auto const interpolaters = opacity->paramInterpolater();
    EXPECT_EQ(parameterStateTimesOf(*interpolaters),
              (std::vector<RationalTime>{RationalTime(0), RationalTime(15)}));
    // Compares pointers: reading "left" has to yield the shared instance, not a new object with
    // the same name.
    EXPECT_EQ(interpolaters->valueAtTime(RationalTime(0)), LeftInterpolater<double>::getInstance());
    // Time 20 has no keyframe of its own. The step parameter holds the last value before it, the
    // one set at 15.
    EXPECT_EQ(interpolaters->valueAtTime(RationalTime(20))->name(), "esIn");
}

// An empty error means that the element has to be accepted; the last case below uses this.
struct ChildCase {
    char const* label;
    std::string element;
    std::string error;
};

class ParameterChildTest : public ::testing::TestWithParam<ChildCase> {};

TEST_P(ParameterChildTest, IsRefused) {
    Scene s;
    auto const opacity = s.video()->opacity();
    auto const toc = Host<Parameter<std::string>>::of(s);
    // Both parameters are linked so that one test body can serve elements for either, the name
    // deciding which link answers. The captures are references, which is enough because the read
    // finishes within this test.
    VtParamTest::Links const links = [&](GenericParametersState& state, Parser* parser) {
        opacityLink(s, opacity)(state, parser);
        VtParamTest::link<parser::ParameterHandler<Parameter<std::string>>>("toc", toc, s.video(),
                                                                            s.project)(state, parser);
    };
    EXPECT_EQ(VtParamTest::readError(s.project, GetParam().element, links), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Children, ParameterChildTest,
    ::testing::Values(
        ChildCase{"OtherParameterInParameters",
                  "<InterpolatingParam id=\"3\" name=\"opacity\">\n<Parameters>\n"
                  "<Parameter id=\"9\" name=\"interpolator\"/>\n</Parameters>\n</InterpolatingParam>\n",
                  "Unexpected parameter \"interpolator\" in Parameters line:4 col:0"},
        ChildCase{"LowerCaseKeyframes",
                  "<InterpolatingParam id=\"3\" name=\"opacity\">\n<keyframes/>\n</InterpolatingParam>\n",
                  "Unexpected name \"keyframes\" in InterpolatingParamState line:3 col:0"},
        ChildCase{"ParametersUnderPlainParameter",
                  "<Parameter id=\"3\" name=\"toc\">\n<Parameters/>\n</Parameter>\n",
                  "Unexpected name \"Parameters\" in ParameterState line:3 col:0"},
        ChildCase{"KeyframeUnderPlainParameter",
                  "<Parameter id=\"3\" name=\"toc\">\n<Keyframe time=\"0/1\" value=\"x\"/>\n</Parameter>\n",
                  "Unexpected name \"Keyframe\" in ParameterState line:3 col:0"},
        ChildCase{
            "ChildrenInAnyOrderAndNumber",
            "<InterpolatingParam id=\"3\" name=\"opacity\">\n<Keyframes/>\n<Parameters/>\n<Keyframes/>\n"
            "<Parameters/>\n</InterpolatingParam>\n",
            ""}),
    [](auto const& info) { return std::string(info.param.label); });

// A parameter as the model writes it, read into a fresh parameter, is written the same.
template <class T>
void expectRoundTrip(Scene& s, std::shared_ptr<InterpolatingParam<T>> source, T first, T second) {
    auto const target = s.own<T>();
    using Add = AddParameterKeyFrameCmd<InterpolatingParam<T>>;
    // The keyframes differ in what has to survive: one has a lead-in of 4, one sits at the
    // fractional time 40/3, and the one at 10 gets an interpolator of its own.
    s.project->execute(std::make_shared<Add>(source, RationalTime(0), first, RationalTime(0)));
    s.project->execute(std::make_shared<Add>(source, RationalTime(10), second, RationalTime(4)));
    s.project->execute(std::make_shared<Add>(source, RationalTime(40, 3), first, RationalTime(0)));
    s.project->execute(SetParameterKeyFrameInterpolaterCmd<InterpolatingParam<T>>::create(
        source, RationalTime(10), std::make_shared<EaseInInterpolater<T>>(2.0)));
    // Adds a keyframe at 10 to the interpolator parameter as well, so the text also has to carry
    // this second list of keyframes.
    s.project->execute(std::make_shared<AddParameterKeyFrameCmd<Parameter<std::shared_ptr<Interpolater<T>>>>>(
        source->interpolaterParam(), RationalTime(10), LeftInterpolater<T>::getInstance(), RationalTime(0)));
    std::string const text = written(std::shared_ptr<InterpolatingParam<T> const>(source), "p");
    // Makes sure the full form was written; otherwise the test would pass without covering
    // keyframe lists. A failed ASSERT leaves just this function, so the caller goes on with the
    // next type.
    ASSERT_NE(text.find("<Keyframes>"), std::string::npos) << text;
    EXPECT_EQ(VtParamTest::readError(
                  s.project, text,
                  VtParamTest::link<parser::InterpolatingParamHandler<InterpolatingParam<T>>>(
                      "p", std::shared_ptr<InterpolatingParam<T> const>(target), s.timeline(), s.project)),
              "");
    // The texts come from two different objects, so both pass through withoutObjectNumbers before
    // they are compared.
    EXPECT_EQ(
        VtTest::withoutObjectNumbers(written(std::shared_ptr<InterpolatingParam<T> const>(target), "p")),
        VtTest::withoutObjectNumbers(text));
}

TEST(ParameterRoundTripTest, WrittenParametersReadBack) {
    Scene s;
    // The fractions used, such as 0.25 and 4.25, are exact in binary, so the comparison does not
    // hinge on rounding.
    expectRoundTrip<double>(s, s.own<double>(), 0.25, 0.75);
    expectRoundTrip<Point>(s, s.own<Point>(), Point(1.5, 2, 0), Point(-3, 4.25, 1));
    expectRoundTrip<Color>(s, s.own<Color>(), Color(10, 20, 30, 255), Color(200, 100, 50, 128));
    expectRoundTrip<AudioPosition>(s, s.own<AudioPosition>(), AudioPosition(0.5f, 0.25f, 1.f),
                                   AudioPosition(-0.5f, 0.75f, 1.f));
    expectRoundTrip<Rect<float>>(s, s.own<Rect<float>>(), Rect<float>(0, 0, 640, 480),
                                 Rect<float>(1, 2, 3, 4));
}

TEST(ParameterRoundTripTest, CompressedParameterReadsBack) {
    Scene s;
    auto const source = s.own<double>();
    s.project->execute(std::make_shared<AddParameterKeyFrameCmd<InterpolatingParam<double>>>(
        source, RationalTime(0), 0.625, RationalTime(0)));
    // Changes the interpolator's keyframe at 0 instead of adding another. With one keyframe at 0
    // on both sides, the parameter fits the compressed form.
    s.project->execute(
        ChangeParameterKeyFrameCmd<LeftParameter<std::shared_ptr<Interpolater<double>>>>::create(
            source->paramInterpolater(), RationalTime(0),
            EaseInOutSinusoidalInterpolater<double>::getInstance()));
    std::string const text = written(std::shared_ptr<InterpolatingParam<double> const>(source), "p");
    // The counterpart of the check for "<Keyframes>" in expectRoundTrip: without the compressed
    // form in the text, this test would repeat the other one.
    ASSERT_NE(text.find("interp=\"eios\""), std::string::npos) << text;
    auto const target = s.own<double>();
    EXPECT_EQ(
        VtParamTest::readError(
            s.project, text,
            VtParamTest::link<parser::InterpolatingParamHandler<InterpolatingParam<double>>>(
                "p", std::shared_ptr<InterpolatingParam<double> const>(target), s.timeline(), s.project)),
        "");
    EXPECT_EQ(
        VtTest::withoutObjectNumbers(written(std::shared_ptr<InterpolatingParam<double> const>(target), "p")),
        VtTest::withoutObjectNumbers(text));
}

} // namespace
