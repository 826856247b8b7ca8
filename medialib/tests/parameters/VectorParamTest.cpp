/*
 * Checks a vector parameter: a named, fixed-size row of interpolating parameters that are reached
 * by index. Tests build vectors on a shared lock owner, add keyframes to single elements, and then
 * compare names, values, XML text or object identity. Copies get the most attention: an edit to a
 * copy's elements, name or interpolater choices must not reach the source. The remaining tests
 * cover the empty vector, refused indexes, refused metadata and the passing on of a scalable to
 * the elements.
 */
#include "medialib/parameters/VectorParam.h"

#include "ParameterTestSupport.h"
#include "medialib/exceptions/IndexException.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtMediaLibTest::FixedScalable;
using VtMediaLibTest::TestLockOwner;
using VtMediaLibTest::xmlOf;

class VectorParamTest : public ::testing::Test {
protected:
    std::shared_ptr<TestLockOwner> lock = std::make_shared<TestLockOwner>();
};

TEST_F(VectorParamTest, ElementsAreNamedByIndex) {
    VectorParam scale(lock, 3, "scale", nullptr);
    EXPECT_EQ(3, scale.numDimensions());
    EXPECT_EQ("scale0", scale.at(0)->ident());
    EXPECT_EQ("scale2", scale.at(2)->ident());
    EXPECT_EQ("scale", scale.identAttribute()->value());
    // Elements of a vector built directly start without keyframes, so tests add one before they
    // ask for a value.
    EXPECT_EQ(0, scale.at(1)->numKeyFrames());

    // A two-digit index shows that the whole number is appended, not a single digit.
    VectorParam wide(lock, 12, "w", nullptr);
    EXPECT_EQ("w11", wide.at(11)->ident());
}

TEST_F(VectorParamTest, EmptyVectorWritesAnEmptyElement) {
    VectorParam none(lock, 0, "none", nullptr);
    EXPECT_EQ(0, none.numDimensions());
    // Without elements there is no body, so the element closes itself instead of having a separate
    // closing tag.
    EXPECT_EQ("<VectorParam id=\"1\"  />\n", xmlOf(none));
}

TEST_F(VectorParamTest, XmlHoldsTheElementsOneLevelDeeper) {
    VectorParam v(lock, 2, "translation", nullptr);
    // Only the first element gets a keyframe. It can then be written as one line, while the
    // second, having none, opens a full element with a body.
    v.at(0)->addKeyFrame(RationalTime(0), 1.5, RationalTime(0));
    const std::string xml = xmlOf(v, 1);
    // A find result of 0 means the text starts with this string. The rest of the second element is
    // left open here, and the closing tag at the outer indent is checked on its own.
    EXPECT_EQ(0u, xml.find(" <VectorParam id=\"1\"  >\n"
                           "  <InterpolatingParam id=\"2\" interp=\"linr\" value=\"1.5\"  />\n"
                           "  <InterpolatingParam id=\"3\"  >\n"))
        << xml;
    EXPECT_NE(std::string::npos, xml.find("\n </VectorParam>\n"));
}

TEST_F(VectorParamTest, CopyIsDeep) {
    VectorParam source(lock, 2, "crop", nullptr);
    source.at(0)->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    std::unique_ptr<VectorParam> copy(source.clone());
    EXPECT_EQ(2, copy->numDimensions());
    // Different element objects under equal names and values are what make the copy deep; a shared
    // element would let the edit below show up in the source.
    EXPECT_NE(source.at(0), copy->at(0));
    EXPECT_EQ("crop0", copy->at(0)->ident());
    EXPECT_EQ(1.0, copy->at(0)->valueAtTime(RationalTime(0)));
    EXPECT_NE(source.identAttribute(), copy->identAttribute());
    EXPECT_EQ("crop", copy->identAttribute()->value());

    // The edit goes to the element that is empty in the source, so a single leaked keyframe would
    // turn its count from 0 to 1.
    copy->at(1)->addKeyFrame(RationalTime(3), 2.0, RationalTime(0));
    EXPECT_EQ(0, source.at(1)->numKeyFrames());
}

// A vector's name attribute, asked for or not before a copy: the copy holds the name the source has
// then, under the source's lock, and is renamed apart from it.
TEST_F(VectorParamTest, ACopyHoldsTheNameOfItsSourceAndIsRenamedApart) {
    VectorParam source(lock, 2, "crop", nullptr);
    std::unique_ptr<VectorParam> const before(source.clone());
    // setValue returns the name being replaced, so this line checks the old name while it sets the
    // new one.
    EXPECT_EQ("crop", source.identAttribute()->setValue("trim"));
    std::unique_ptr<VectorParam> const after(source.clone());
    EXPECT_EQ("crop", before->identAttribute()->value());
    EXPECT_EQ("trim", after->identAttribute()->value());
    // The copy made after the rename returns "trim" as its old name. Source and earlier copy must
    // then still read "trim" and "crop", which shows three separate name attributes.
    EXPECT_EQ("trim", after->identAttribute()->setValue("cut"));
    EXPECT_EQ("trim", source.identAttribute()->value());
    EXPECT_EQ("crop", before->identAttribute()->value());
    for (VectorParam const* each : {&source, before.get(), after.get()})
        EXPECT_EQ(lock, each->identAttribute()->projectMutex().lock());
}

TEST_F(VectorParamTest, SharedCopyIsTheCopyCloneGives) {
    VectorParam source(lock, 3, "anchor", nullptr);
    source.at(0)->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    // The elements carry one, zero and two keyframes, and the last has a lead-in, so the XML
    // comparison covers differing element states at once.
    source.at(2)->addKeyFrame(RationalTime(0), 4.0, RationalTime(0));
    source.at(2)->addKeyFrame(RationalTime(6), 5.0, RationalTime(2));
    std::unique_ptr<VectorParam> const cloned(source.clone());
    std::shared_ptr<VectorParam> const shared = source.sharedCopy();
    EXPECT_EQ(xmlOf(*cloned), xmlOf(*shared));
    EXPECT_EQ(xmlOf(source), xmlOf(*shared));
    // Equal XML can't show sharing, so identity is checked at each level: the element, its name
    // attribute and its interpolater choice.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(source.at(i), shared->at(i));
        EXPECT_NE(source.at(i)->identAttribute(), shared->at(i)->identAttribute());
        EXPECT_NE(source.at(i)->paramInterpolater(), shared->at(i)->paramInterpolater());
    }
    EXPECT_NE(source.identAttribute(), shared->identAttribute());

    shared->at(2)->changeKeyFrame(RationalTime(6), 7.0);
    // The second element has no value keyframes, but its choice parameter has one at time 0.
    // Setting that to null in the copy must leave the source's choice non-null.
    shared->at(1)->paramInterpolater()->changeKeyFrame(RationalTime(0),
                                                       InterpolatingParam<double>::InterpolaterPtr());
    EXPECT_EQ(5.0, source.at(2)->keyframeAtTime(RationalTime(6))->value());
    EXPECT_NE(nullptr, source.at(1)->paramInterpolater()->keyframeAtTime(RationalTime(0))->value());
}

TEST_F(VectorParamTest, SetScalableReachesEveryElement) {
    // Declared before the copy that keeps a pointer to it, so it is destroyed after the copy.
    FixedScalable fast(SafeRational(4));
    VectorParam v(lock, 2, "p", nullptr);
    std::unique_ptr<VectorParam> copy(v.clone());
    // Set on the vector before the elements have keyframes; the snap below shows that each element
    // received it.
    copy->setScalable(&fast);
    for (int i = 0; i < 2; ++i) {
        copy->at(i)->addKeyFrame(RationalTime(0), 0.0, RationalTime(0));
        copy->at(i)->addKeyFrame(RationalTime(10), 10.0, RationalTime(0));
        // 0.2 ticks before a keyframe times 4 is less than one owner tick: snapped.
        EXPECT_EQ(10.0, copy->at(i)->valueAtTime(RationalTime(49, 5)));
    }
}

// Valid indexes run from 0 to numDimensions() - 1. Both the first index past the end and a
// negative one throw, and so does the const overload.
TEST_F(VectorParamTest, IndexesOutsideTheVectorAreRefused) {
    VectorParam v(lock, 2, "p", nullptr);
    EXPECT_THROW(v.at(2), IndexException);
    EXPECT_THROW(v.at(-1), IndexException);
    VectorParam const& cv = v;
    EXPECT_THROW(cv.at(2), IndexException);
}

TEST_F(VectorParamTest, KeepsNoMetaData) {
    VectorParam v(lock, 1, "p", nullptr);
    EXPECT_EQ(nullptr, v.metaDataPtr());
    // Adding metadata throws instead of being dropped silently, and the failed call must not leave
    // a metadata object behind.
    EXPECT_THROW(v.addMetaData<std::string>("k", "v"), VtMediaLibException);
    EXPECT_EQ(nullptr, v.metaDataPtr());
}
