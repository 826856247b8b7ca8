/*
 * Checks Caption as a track clip: its initial content, trim limits, XML, time conversion,
 * parameter list and cloning. A caption's text lives in keyframes of one parameter and its table
 * of contents in another, and the tests reach both through the clip. XML is compared as text with
 * the ids removed, except in the parameterized fixture at the end, which parses the output and
 * reads the caption back.
 */
#include "medialib/timeline/Caption.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "support/RecordingObserver.h"
#include "support/TestLockOwner.h"
#include "support/XmlReadBack.h"

#include <gtest/gtest.h>
#include <limits>
#include <regex>
#include <sstream>

namespace {

using namespace VtMediaLib;

// The lock is new for each test, and the clips made here use it, so a count of zero read holds at
// the end covers all that the test did.
class CaptionTest : public ::testing::Test {
protected:
    // By default the clip is bounded: it may be trimmed inward but not extended past its length.
    // Passing true lifts that limit.
    std::shared_ptr<Caption> caption(long long length = 90, bool allowTrimOut = false) {
        return std::make_shared<Caption>("Hello", CaptionData::Upper, length, lock, allowTrimOut);
    }

    static std::string written(Caption const& clip) {
        std::ostringstream out;
        XMLOptions options(out);
        clip.toXML(options, 0, std::string());
        return std::regex_replace(out.str(), std::regex(" id=\"[0-9]+\""), "");
    }

    // If the text has no line break, find returns npos and the whole text comes back.
    static std::string firstLine(std::string const& text) { return text.substr(0, text.find('\n')); }

    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
};

// Both parameters exist from the start, so numParameters is 2 even though the table of contents
// has no keyframes yet.
TEST_F(CaptionTest, NewCaptionHoldsOneCaptionAtZero) {
    auto clip = caption();
    EXPECT_TRUE(clip->hasCaptions());
    ASSERT_EQ(clip->captions()->numKeyFrames(), 1);
    auto const keyframe = clip->captions()->keyframeAtTime(RationalTime(0));
    EXPECT_EQ(keyframe->value(), CaptionData("Hello", CaptionData::Upper));
    EXPECT_EQ(keyframe->leadInLength(), RationalTime(0));
    EXPECT_EQ(clip->toc()->numKeyFrames(), 0);
    EXPECT_EQ(clip->trackRange().start(), 0);
    EXPECT_EQ(clip->trackRange().duration(), 90);
    EXPECT_EQ(clip->rationalScalar(), SafeRational(1));
    EXPECT_EQ(clip->numParameters(), 2);
    EXPECT_EQ(clip->numAttributes(), 4);
    EXPECT_EQ(clip->description(), "");
    EXPECT_FALSE(clip->isInstanceOf(nullptr));
    EXPECT_EQ(TrackMediaOps::kind(*clip), MediaKind::Caption);

    // hasCaptions follows the keyframes: once the only one is removed, the clip counts as having
    // no captions.
    clip->captions()->removeKeyFrame(RationalTime(0));
    EXPECT_FALSE(clip->hasCaptions());
}

TEST_F(CaptionTest, BoundedCaptionStaysWithinItsSpanWhileAFreeOneExtends) {
    auto bounded = caption(90, false);
    // A negative offset moves the edge outward.
    EXPECT_FALSE(bounded->validTrimEnd(-10));
    EXPECT_FALSE(bounded->validTrimStart(-10));
    EXPECT_TRUE(bounded->validTrimEnd(10));

    auto free = caption(90, true);
    EXPECT_TRUE(free->validTrimEnd(-1000000));
    EXPECT_TRUE(free->validTrimStart(-1000000));
    // Trimming the end by -30 adds 30 ticks, so 90 becomes 120.
    free->trimEnd(-30);
    EXPECT_EQ(free->trackRange().duration(), 120);
}

TEST_F(CaptionTest, StartTagCarriesTheLimitAndTheFlag) {
    struct Case {
        long long length;
        bool allowTrimOut;
        char const* tail;
    };
    // A bounded caption's limit is its length in whole ticks, a million and more included (in six
    // significant digits it would read back shorter than the caption).
    for (Case const& c : {Case{90, false, R"(" maxMediaDuration="90"  allowTrimOut="0"  >)"},
                          Case{1000001, false, R"(" maxMediaDuration="1000001"  allowTrimOut="0"  >)"},
                          Case{16777216, false, R"(" maxMediaDuration="16777216"  allowTrimOut="0"  >)"},
                          Case{90, true, R"(" maxMediaDuration="9.22337e+18"  allowTrimOut="1"  >)"}}) {
        // The first line is checked from both ends, start and duration at the front and limit and
        // flag at the back, which leaves whatever stands between them open. With trimming out
        // allowed, the limit no longer follows the length of 90.
        std::string const line = firstLine(written(*caption(c.length, c.allowTrimOut)));
        EXPECT_EQ(line.rfind("<Caption start=\"0\" duration=\"" + std::to_string(c.length) + "\" ", 0), 0u)
            << line;
        // Must come before the substr: on a shorter line the unsigned subtraction would wrap
        // around and substr would throw.
        ASSERT_GE(line.size(), std::string(c.tail).size());
        EXPECT_EQ(line.substr(line.size() - std::string(c.tail).size()), c.tail) << line;
    }
}

TEST_F(CaptionTest, BodyWritesBothParametersAndAnEmptyAttributesBlock) {
    std::string const text = written(*caption());
    auto const parameters = text.find(" <Parameters>\n");
    auto const captionData = text.find("name=\"captionData\"");
    auto const toc = text.find("name=\"toc\"");
    auto const attributes = text.find(" <Attributes>\n </Attributes>\n");
    // Each position has to be checked against npos first. As npos is the largest value, a missing
    // attributes block would otherwise pass the final order check.
    ASSERT_NE(parameters, std::string::npos) << text;
    ASSERT_NE(captionData, std::string::npos) << text;
    // Unlike in a callout, the table of contents is written even when it has no entries.
    ASSERT_NE(toc, std::string::npos) << text;
    ASSERT_NE(attributes, std::string::npos) << text;
    EXPECT_LT(parameters, captionData);
    EXPECT_LT(captionData, toc);
    EXPECT_LT(toc, attributes);
    EXPECT_EQ(text.find("ident"), std::string::npos);
}

// Before any trim, clip and parameter time agree, so 6 stays 6. With media start 10 and stretch 2,
// 6 becomes 10 + 6 / 2 = 13. A null parameter is accepted and gives the same result.
TEST_F(CaptionTest, ParameterTimeFollowsMediaStartAndSpeed) {
    auto clip = caption(100, true);
    EXPECT_EQ(clip->toParameterTime(nullptr, SafeRational(6)), RationalTime(6));
    clip->trimStart(10);
    clip->rationalStretch(SafeRational(2));
    for (auto const& p : {Parametric::ParameterPtr(clip->captions()), Parametric::ParameterPtr(clip->toc()),
                          Parametric::ParameterPtr()}) {
        EXPECT_EQ(clip->toParameterTime(p, SafeRational(6)), RationalTime(13));
        EXPECT_EQ(clip->fromParameterTime(p, RationalTime(13)), SafeRational(6));
    }
    EXPECT_EQ(lock->readHolds(), 0);
}

TEST_F(CaptionTest, ParameterListHoldsCaptionsThenToc) {
    auto clip = caption();
    {
        // The returned list keeps a read hold on the lock for as long as it lives. The inner scope
        // ends it, after which the count must be back at 0, so code should not store such a list.
        auto const list = clip->parameterVector();
        ASSERT_EQ(list->size(), 2u);
        EXPECT_EQ((*list)[0], clip->captions());
        EXPECT_EQ((*list)[1], clip->toc());
        EXPECT_GT(lock->readHolds(), 0);
    }
    EXPECT_EQ(lock->readHolds(), 0);
    EXPECT_EQ(clip->paramWithName("captionData"), clip->captions());
}

// The clone must carry over the content and settings but own its keyframes and attributes, so that
// editing one clip leaves the other alone.
TEST_F(CaptionTest, CloneCopiesKeyframesIdentFlagAndEdgeModificationsButNoObservers) {
    auto clip = caption(90, true);
    clip->identAttribute()->setValue("caption-1");
    clip->toc()->addKeyFrame(RationalTime(30), std::string("Chapter"), RationalTime(0));
    clip->captions()->addKeyFrame(RationalTime(40), CaptionData("World", CaptionData::Lower),
                                  RationalTime(0));
    clip->setRightEdgeModificationLength("out", SafeRational(10));
    VtTest::RecordingObserver observer;
    clip->attach(&observer);

    std::shared_ptr<Caption> copy = sharedClone(clip);
    EXPECT_TRUE(copy->allowTrimOut());
    EXPECT_EQ(copy->rightEdgeModificationLength("out"), clip->rightEdgeModificationLength("out"));
    EXPECT_EQ(copy->identAttribute()->value(), "caption-1");
    EXPECT_NE(copy->identAttribute(), clip->identAttribute());
    EXPECT_EQ(copy->toc()->numKeyFrames(), 1);
    ASSERT_EQ(copy->captions()->numKeyFrames(), 2);
    // Time 45 has no keyframe of its own, so the value comes from the one at 40.
    EXPECT_EQ(copy->captions()->valueAtTime(RationalTime(45)), CaptionData("World", CaptionData::Lower));

    copy->captions()->removeKeyFrame(RationalTime(40));
    EXPECT_EQ(clip->captions()->numKeyFrames(), 2);
    // The observer was attached to the original before the cloning. Had the clone taken it over,
    // this call would raise its update count.
    copy->notify();
    EXPECT_EQ(observer.updates, 0);
    // The observer is declared after clip and so is destroyed before it. Detaching keeps the clip
    // from holding a pointer to a dead object.
    clip->detach(&observer);
    EXPECT_EQ(lock->readHolds(), 0);
}

// Caption texts are typed by users: commas, braces, quotes, markup and line breaks all come back.
class CaptionEscapingTest : public ::testing::TestWithParam<VtTest::NastyText> {
protected:
    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
};

TEST_P(CaptionEscapingTest, CaptionTextReadsBackUnchanged) {
    // The suffix gives every case a comma and braces, whatever the supplied text contains.
    std::string const text = GetParam().text + ",{}";
    auto const clip = std::make_shared<Caption>(text, CaptionData::Lower, 90, lock, false);
    std::ostringstream out;
    XMLOptions options(out);
    clip->toXML(options, 0, std::string());

    // Two layers have to be undone: parsing resolves the XML escaping, and reading a CaptionData
    // from the attribute value resolves the caption's own format.
    VtTest::XmlElement const document = VtTest::parseXml(out.str());
    std::vector<VtTest::XmlElement const*> const keyframes = VtTest::elementsNamed(document, "Keyframe");
    std::vector<CaptionData> captions;
    for (VtTest::XmlElement const* keyframe : keyframes) {
        std::istringstream value(keyframe->attribute("value"));
        CaptionData caption;
        // A value that does not read as a caption is skipped here, so a broken round trip shows up
        // as a wrong count in the assertion below.
        if (value >> caption)
            captions.push_back(caption);
    }
    ASSERT_EQ(captions.size(), 1u) << out.str();
    EXPECT_EQ(captions[0], CaptionData(text, CaptionData::Lower));
}

// Runs the test once for each supplied text, and the name generator labels each run so that a
// failure points to its text.
INSTANTIATE_TEST_SUITE_P(NastyTexts, CaptionEscapingTest, ::testing::ValuesIn(VtTest::nastyTexts()),
                         VtTest::nastyTextName);

} // namespace
