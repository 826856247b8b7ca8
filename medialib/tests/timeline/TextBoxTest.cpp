/*
 * Exercises a text clip through its public interface: construction defaults, XML output, parameter
 * order, cloning and copying its size into another object's metadata. Clips come from one factory
 * in the fixture and share its lock owner. The XML checks run on text with the numeric ids cut
 * out, so they compare structure and order instead of identity. Two tests finish by reading the
 * lock's hold count, which must be back at zero.
 */
#include "medialib/timeline/TextBox.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace {

using namespace VtMediaLib;

class TextBoxTest : public ::testing::Test {
protected:
    // The length is fixed at 90 here, and the expected durations below rely on that.
    std::shared_ptr<TextBox> textBox(float width = 400, float height = 80) {
        return std::make_shared<TextBox>("{\\rtf1 Hi}", 90, width, height, lock);
    }

    static std::string written(TextBox const& clip) {
        std::ostringstream out;
        XMLOptions options(out);
        clip.toXML(options, 0, std::string());
        return std::regex_replace(out.str(), std::regex(" id=\"[0-9]+\""), "");
    }

    // Without a line break, find returns npos and substr then returns the whole text.
    static std::string firstLine(std::string const& text) { return text.substr(0, text.find('\n')); }

    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
};

TEST_F(TextBoxTest, NewTextBoxHasItsTextSizeAndLength) {
    auto clip = textBox();
    EXPECT_EQ(clip->trackRange().start(), 0);
    EXPECT_EQ(clip->trackRange().duration(), 90);
    ASSERT_EQ(clip->text()->numKeyFrames(), 1);
    EXPECT_EQ(clip->text()->keyframeAtTime(RationalTime(0))->value(), "{\\rtf1 Hi}");
    // Tick 1000 lies far past the clip's end at 90, so the size must not depend on time.
    for (long long t : {0LL, 45LL, 1000LL}) {
        // The cast calls through a const object and the next pair through a non-const one; both
        // must agree.
        EXPECT_EQ(static_cast<TextBox const&>(*clip).width(SafeRational(t)), 400.0f);
        EXPECT_EQ(static_cast<TextBox const&>(*clip).height(SafeRational(t)), 80.0f);
        EXPECT_EQ(clip->width(SafeRational(t)), 400.0f);
        EXPECT_EQ(clip->height(SafeRational(t)), 80.0f);
    }
    EXPECT_EQ(clip->numParameters(), 2);
    EXPECT_EQ(clip->numAttributes(), 3);
    EXPECT_FALSE(clip->isInstanceOf(nullptr));
    EXPECT_EQ(clip->description(), "");
    EXPECT_EQ(TrackMediaOps::kind(*clip), MediaKind::TextBox);
    EXPECT_EQ(lock->readHolds(), 0);
}

TEST_F(TextBoxTest, StartTagHasOnlyItsOwnItems) {
    struct Case {
        float width;
        long long trimStart;
        char const* expected;
    };
    // The width is written with six significant digits, so 123.4567 becomes 123.457.
    for (
        Case const& c :
        {Case{400, 0, R"(<TextBox start="0" duration="90" width="400" height="80" trimStartSum="0" >)"},
         Case{123.4567f, 30,
              R"(<TextBox start="30" duration="90" width="123.457" height="80" trimStartSum="30" >)"},
         // Sums this large still read back as whole ticks.
         Case{
             400, 2000000,
             R"(<TextBox start="2000000" duration="90" width="400" height="80" trimStartSum="2000000" >)"}}) {
        auto clip = textBox(c.width);
        if (c.trimStart > 0) {
            // The end grows first by the same amount, so the start trim leaves 90 again: for 30,
            // the length goes 90, 120, 90. The 2000000 trim is far longer than the original clip.
            clip->trimEnd(-c.trimStart);
            clip->trimStart(c.trimStart);
        }
        EXPECT_EQ(firstLine(written(*clip)), c.expected);
    }
}

TEST_F(TextBoxTest, BodyWritesTextAlwaysTocOnlyWithEntriesAndTheIdent) {
    auto clip = textBox();
    std::string text = written(*clip);
    auto const opacity = text.find("name=\"opacity\"");
    auto const textParam = text.find("name=\"text\"");
    ASSERT_NE(opacity, std::string::npos) << text;
    // npos is the largest size value, so a missing text parameter would otherwise pass the order
    // check below.
    ASSERT_NE(textParam, std::string::npos) << text;
    EXPECT_LT(opacity, textParam);
    EXPECT_EQ(text.find("name=\"toc\""), std::string::npos);
    EXPECT_NE(text.find("name=\"ident\""), std::string::npos);
    // The width already stands in the start tag and must not be repeated as a named entry.
    EXPECT_EQ(text.find("name=\"width\""), std::string::npos);

    clip->toc()->addKeyFrame(RationalTime(0), std::string("Start"), RationalTime(0));
    text = written(*clip);
    EXPECT_LT(text.find("name=\"text\""), text.find("name=\"toc\""));
}

TEST_F(TextBoxTest, ParameterListStartsWithTheText) {
    auto clip = textBox();
    auto const list = clip->parameterVector();
    ASSERT_FALSE(list->empty());
    EXPECT_EQ((*list)[0], clip->text());
    // Counting from the back keeps these checks independent of what lies between the text and the
    // last two.
    EXPECT_EQ((*list)[list->size() - 2], clip->opacity());
    EXPECT_EQ((*list)[list->size() - 1], clip->toc());
}

TEST_F(TextBoxTest, CloneHasItsOwnTextSizeAndEdgeModifications) {
    auto clip = textBox();
    clip->addLeftEdgeModification("fade", EdgeModification(clip->opacity(), FadeInFunc()));
    clip->setLeftEdgeModificationLength("fade", SafeRational(10));

    std::shared_ptr<TextBox> copy = sharedClone(clip);
    EXPECT_EQ(copy->text()->valueAtTime(RationalTime(0)), "{\\rtf1 Hi}");
    EXPECT_NE(copy->text(), clip->text());
    auto const modifications = copy->leftEdgeModifications("fade");
    ASSERT_EQ(modifications.size(), 1u);
    // The modification refers to a parameter, so the copy's must point at the copy's own opacity;
    // otherwise its fade would act on the original.
    EXPECT_EQ(modifications.front().parameter(), copy->opacity());

    copy->widthAttr()->setValue(10.0f);
    EXPECT_EQ(clip->widthAttr()->value(), 400.0f);
    EXPECT_EQ(copy->heightAttr()->value(), 80.0f);
    EXPECT_EQ(lock->readHolds(), 0);
}

TEST_F(TextBoxTest, SizeCopiesIntoAnotherObjectsMetaData) {
    auto clip = textBox();
    // The target starts as 1 by 1, so the 400 and 80 read back cannot be its own size.
    auto target = textBox(1, 1);
    clip->widthAttr()->addAttributeValueToSubProjectsMetaData("width", target);
    clip->heightAttr()->addAttributeValueToSubProjectsMetaData("height", target);
    EXPECT_EQ(target->metaDataValue<float>("width"), 400.0f);
    EXPECT_EQ(target->metaDataValue<float>("height"), 80.0f);
}

} // namespace
