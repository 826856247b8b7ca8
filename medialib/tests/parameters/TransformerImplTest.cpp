/*
 * Checks how a transformer turns its five three-element components into one matrix, and how it
 * lists, copies and writes them. The fixture supplies a project, a transformer made on it and an
 * owner with no time shift; tests edit components through the non-const handles and then ask for a
 * matrix at an owner time. The owner converts that time before the components are read, which the
 * shifted owner makes visible. Expected points are worked out by hand, so they pin the order in
 * which anchor, scale, rotation and translation act.
 */
#include "medialib/parameters/TransformerImpl.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/VectorParam.h"
#include "support/FakeTimelineModel.h"

#include <gtest/gtest.h>
#include <numbers>
#include <sstream>
#include <string>

using namespace VtMediaLibTest;
using VtMediaLib::TransformerImpl;

namespace {

constexpr double kPi = std::numbers::pi;

// A parameter owner whose own time runs `offset` ticks ahead of its
// parameters' time.
class ShiftedOwner : public FakeParametric {
public:
    explicit ShiftedOwner(long long offset) : m_offset(offset) {}
    // With an offset of 4, owner time 5 is read from the parameters at time 1. The parameter
    // argument plays no part.
    RationalTime toParameterTime(ParameterPtr /*parameter*/, SafeRational time) const override {
        return RationalTime(time - SafeRational(m_offset));
    }

private:
    long long m_offset;
};

// Changes the keyframe at time 0 instead of adding one, which relies on each element already
// having a keyframe there, as a new transformer's elements do. While that is the only keyframe,
// the value holds at any time.
void set(VectorParam& component, double x, double y, double z) {
    component.at(0)->changeKeyFrame(RationalTime(0), x);
    component.at(1)->changeKeyFrame(RationalTime(0), y);
    component.at(2)->changeKeyFrame(RationalTime(0), z);
}

// Compares with a tolerance because a quarter turn through kPi is not exact in doubles: its cosine
// comes out near 6e-17, not 0.
void expectPointNear(Point const& actual, Point const& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-12);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-12);
    EXPECT_NEAR(actual.z(), expected.z(), 1e-12);
}

class TransformerImplTest : public ::testing::Test {
protected:
    // Declared before the transformer because members are initialized in declaration order and the
    // transformer is constructed from it.
    std::shared_ptr<FakeProject> m_project = std::make_shared<FakeProject>();
    TransformerImpl m_transformer{m_project, nullptr};
    ShiftedOwner m_owner{0};
};

} // namespace

TEST_F(TransformerImplTest, NewTransformerIsTheIdentityAtAnyTime) {
    // The times lie on, after and before the single keyframe at 0. The comparison is exact, so an
    // identity matrix with rounding noise would fail.
    for (long long t : {0LL, 7LL, -3LL, 100000LL})
        EXPECT_EQ(m_transformer.calcTransformAtTime(&m_owner, SafeRational(t)), TransformMatrix()) << t;

    // The other components are still at their initial values, so the matrix is exactly the scale
    // or translation passed in.
    double const doubled[3] = {2, 2, 2};
    EXPECT_EQ(m_transformer.calcTransformAtTimeWithScale(&m_owner, 5, doubled),
              TransformMatrix::scale(2, 2, 2));
    double const moved[3] = {1, 2, 3};
    EXPECT_EQ(m_transformer.calcTransformAtTimeWithTranslation(&m_owner, 5, moved),
              TransformMatrix::translate(1, 2, 3));
}

TEST_F(TransformerImplTest, ComponentsAreNamedAndStartAtTheirInitialValues) {
    struct Case {
        std::shared_ptr<VectorParam const> component;
        char const* name;
        double initial;
    };
    // Scale is the one component that starts at 1: a scale of 0 would collapse each point, and the
    // identity test could not hold.
    Case const cases[] = {{m_transformer.translation(), "translation", 0},
                          {m_transformer.rotation(), "rotation", 0},
                          {m_transformer.shear(), "shear", 0},
                          {m_transformer.scale(), "scale", 1},
                          {m_transformer.anchor(), "anchor", 0}};
    for (auto const& c : cases) {
        ASSERT_EQ(c.component->numDimensions(), 3);
        for (int i = 0; i < 3; ++i) {
            // Element names are the component name followed by the index, such as "shear2".
            EXPECT_EQ(c.component->at(i)->ident(), c.name + std::to_string(i));
            EXPECT_EQ(c.component->at(i)->numKeyFrames(), 1);
            EXPECT_EQ(c.component->at(i)->valueAtTime(RationalTime(0)), c.initial);
        }
    }
    // The editor's non-const handles are the very same parameters.
    EXPECT_EQ(m_transformer.nonConstScale(), m_transformer.scale());
}

TEST_F(TransformerImplTest, AnchorStaysFixedUnderRotationAndEndsUpAtTheTranslation) {
    set(*m_transformer.nonConstAnchor(), 10, 0, 0);
    set(*m_transformer.nonConstRotation(), 0, 0, kPi / 2);
    // The anchor is taken to the origin before the turn. Point (11, 0, 0) becomes (1, 0, 0)
    // relative to the anchor, and a quarter turn about z carries it to (0, 1, 0).
    TransformMatrix const turned = m_transformer.calcTransformAtTime(&m_owner, SafeRational(0));
    expectPointNear(turned * Point(10, 0, 0), Point(0, 0, 0));
    expectPointNear(turned * Point(11, 0, 0), Point(0, 1, 0));

    set(*m_transformer.nonConstTranslation(), 10, 0, 0);
    // The translation is added last, so the anchor, sitting at the origin after the turn, lands on
    // the translation itself.
    expectPointNear(m_transformer.calcTransformAtTime(&m_owner, SafeRational(0)) * Point(10, 0, 0),
                    Point(10, 0, 0));
}

TEST_F(TransformerImplTest, ScaleActsBeforeTranslation) {
    set(*m_transformer.nonConstTranslation(), 5, 0, 0);
    set(*m_transformer.nonConstScale(), 2, 1, 1);
    // 1 * 2 + 5 = 7. Translating first would give (1 + 5) * 2 = 12, so the result tells the two
    // orders apart.
    expectPointNear(m_transformer.calcTransformAtTime(&m_owner, SafeRational(0)) * Point(1, 0, 0),
                    Point(7, 0, 0));

    // The given scale replaces the scale component, the given translation the
    // translation component.
    double const tripled[3] = {3, 1, 1};
    // 1 * 3 + 5 = 8: the stored scale of 2 is not multiplied in.
    expectPointNear(m_transformer.calcTransformAtTimeWithScale(&m_owner, 0, tripled) * Point(1, 0, 0),
                    Point(8, 0, 0));
    double const elsewhere[3] = {-1, 0, 0};
    // 1 * 2 - 1 = 1: the stored scale still applies and the stored translation of 5 does not.
    expectPointNear(m_transformer.calcTransformAtTimeWithTranslation(&m_owner, 0, elsewhere) * Point(1, 0, 0),
                    Point(1, 0, 0));
}

TEST_F(TransformerImplTest, ComponentsAreReadAtTheOwnersTime) {
    auto x = m_transformer.nonConstTranslation()->at(0);
    // Together with the initial 0 at time 0, this makes a linear ramp of 10 per tick. Entry (0, 3)
    // of the matrix is the x translation, so the ramp can be read there directly.
    x->addKeyFrame(RationalTime(10), 100.0, RationalTime(0));

    EXPECT_DOUBLE_EQ(m_transformer.calcTransformAtTime(&m_owner, SafeRational(5))(0, 3), 50.0);
    // A fractional time is not rounded to a whole tick: 5/2 gives 25, not 20 or 30.
    EXPECT_DOUBLE_EQ(m_transformer.calcTransformAtTime(&m_owner, SafeRational(5, 2))(0, 3), 25.0);
    // The owner turns its time into the parameters' time.
    ShiftedOwner const shifted(4);
    // Owner time 5 less the shift of 4 is parameter time 1, where the ramp stands at 10.
    EXPECT_DOUBLE_EQ(m_transformer.calcTransformAtTime(&shifted, SafeRational(5))(0, 3), 10.0);
    double const unit[3] = {1, 1, 1};
    // The variant with a given scale converts time too: 9 - 4 = 5, so the translation is 50.
    EXPECT_DOUBLE_EQ(m_transformer.calcTransformAtTimeWithScale(&shifted, 9, unit)(0, 3), 50.0);
}

TEST_F(TransformerImplTest, ParametersAreAppendedInComponentOrder) {
    Transformer::ParameterList list(m_project);
    // An entry placed beforehand shows that the call appends and leaves existing content alone.
    list.push_back(nullptr);
    Transformer::addTransformerParametersToParameters(&m_transformer, &list);

    // One earlier entry plus five components of three elements gives 16. Element i of component c
    // sits at 1 + 3 * c + i, so "scale2" is at 1 + 9 + 2 = 12.
    ASSERT_EQ(list.size(), 16u);
    EXPECT_EQ(list[0], nullptr);
    EXPECT_EQ(list[1]->ident(), "translation0");
    EXPECT_EQ(list[4]->ident(), "rotation0");
    EXPECT_EQ(list[7]->ident(), "shear0");
    EXPECT_EQ(list[12]->ident(), "scale2");
    EXPECT_EQ(list[15]->ident(), "anchor2");
    // The list holds the transformer's own parameter object, not a copy of it.
    EXPECT_EQ(list[15], std::shared_ptr<ParameterInterface const>(m_transformer.anchor()->at(2)));
}

TEST_F(TransformerImplTest, CopyOwnsDeepCopiesOfTheComponents) {
    set(*m_transformer.nonConstRotation(), 0.5, 0, 0);
    // The rotation is set before the copy is made, so equal matrices below show that edited values
    // are carried over, not only initial ones.
    TransformerImpl copy(m_transformer);

    EXPECT_NE(copy.scale(), m_transformer.scale());
    EXPECT_NE(copy.scale()->at(0), m_transformer.scale()->at(0));
    EXPECT_EQ(copy.calcTransformAtTime(&m_owner, SafeRational(3)),
              m_transformer.calcTransformAtTime(&m_owner, SafeRational(3)));

    // Editing the copy must leave the source with its single keyframe, and therefore with scale 1
    // at time 10 as well.
    copy.nonConstScale()->at(0)->addKeyFrame(RationalTime(10), 4.0, RationalTime(0));
    EXPECT_EQ(copy.scale()->at(0)->numKeyFrames(), 2);
    EXPECT_EQ(m_transformer.scale()->at(0)->numKeyFrames(), 1);
    EXPECT_DOUBLE_EQ(m_transformer.scale()->at(0)->valueAtTime(RationalTime(10)), 1.0);
}

TEST_F(TransformerImplTest, WritesFiveNamedVectorParametersInCompressedForm) {
    std::ostringstream out;
    VtMediaLib::XMLOptions options(out);
    m_transformer.genXMLForTransformer(options, 1);

    // Each element has one value keyframe at time 0 and the default linear choice, so it is
    // written as a single line. Ids count up through the whole output in writing order: the
    // translation vector takes 1, its elements 2 to 4, and the rotation vector 5. The outer
    // element carries no id.
    std::string expected = " <Transformer>\n";
    int id = 1;
    for (char const* name : {"translation", "rotation", "shear", "scale", "anchor"}) {
        std::string const value = std::string(name) == "scale" ? "1" : "0";
        expected += "  <VectorParam id=\"" + std::to_string(id++) + "\"  name=\"" + name + "\">\n";
        for (int i = 0; i < 3; ++i)
            expected += "   <InterpolatingParam id=\"" + std::to_string(id++) +
                        "\" interp=\"linr\" value=\"" + value + "\"  />\n";
        expected += "  </VectorParam>\n";
    }
    expected += " </Transformer>\n";
    EXPECT_EQ(out.str(), expected);
}
