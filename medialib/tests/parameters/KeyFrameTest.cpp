/*
 * Checks a single keyframe outside any parameter: its XML text for several value types, its
 * lead-in, its clone and its metadata. The tests build keyframes on a shared owner and mostly
 * compare the text that xmlOf returns. That text is exact, down to the two spaces after the id, so
 * a change in formatting shows here first.
 */
#include "medialib/parameters/KeyFrame.h"

#include "ParameterTestSupport.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "medialib/parameters/LinearInterpolater.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtMediaLibTest::TestLockOwner;
using VtMediaLibTest::xmlOf;

class KeyFrameTest : public ::testing::Test {
protected:
    std::shared_ptr<TestLockOwner> owner = std::make_shared<TestLockOwner>();
};

TEST_F(KeyFrameTest, XmlOfADoubleKeyframeWithItsOwnInterpolater) {
    KeyFrame<double> keyframe(owner, RationalTime(30), 0.5, RationalTime(0));
    keyframe.setInterpolater(LinearInterpolater<double>::getInstance());
    EXPECT_EQ(
        "<Keyframe id=\"1\"  time=\"30/1\" value=\"0.5\" leadInLength=\"0/1\" interpolater=\"linr\" />\n",
        xmlOf(keyframe));

    // Setting null takes the interpolater away again, and the attribute then disappears instead of
    // being written empty.
    keyframe.setInterpolater(nullptr);
    EXPECT_EQ("<Keyframe id=\"1\"  time=\"30/1\" value=\"0.5\" leadInLength=\"0/1\" />\n", xmlOf(keyframe));
}

TEST_F(KeyFrameTest, XmlOfAColourKeyframeWithAFractionalLeadIn) {
    KeyFrame<Color> keyframe(owner, RationalTime(0), Color(255, 0, 0, 255), RationalTime(15, 2));
    EXPECT_EQ("<Keyframe id=\"1\"  time=\"0/1\" value=\"(255,0,0,255)\" leadInLength=\"15/2\" />\n",
              xmlOf(keyframe));
}

TEST_F(KeyFrameTest, ValueTexts) {
    // Cuts out the text between the quotes of the value attribute; 7 is the length of value=" with
    // its quote. The XML must contain that attribute. A quote inside a value doesn't end the
    // search early, because it is written as &quot;.
    auto valueOf = [](std::string const& xml) {
        const auto start = xml.find("value=\"") + 7;
        return xml.substr(start, xml.find('"', start) - start);
    };
    // Doubles are written with 17 significant digits and floats with 9, enough to read back the
    // same number. The coordinates of a Point get only six, so 1/3 becomes 0.333333.
    EXPECT_EQ("0.10000000000000001",
              valueOf(xmlOf(KeyFrame<double>(owner, RationalTime(0), 0.1, RationalTime(0)))));
    EXPECT_EQ("0.100000001", valueOf(xmlOf(KeyFrame<float>(owner, RationalTime(0), 0.1f, RationalTime(0)))));
    EXPECT_EQ("-3", valueOf(xmlOf(KeyFrame<int>(owner, RationalTime(0), -3, RationalTime(0)))));
    EXPECT_EQ("(0.5,0.333333,0)", valueOf(xmlOf(KeyFrame<Point>(owner, RationalTime(0),
                                                                Point(0.5, 1.0 / 3, 0), RationalTime(0)))));
    EXPECT_EQ("a&amp;b&quot;",
              valueOf(xmlOf(KeyFrame<std::string>(owner, RationalTime(0), "a&b\"", RationalTime(0)))));
    std::shared_ptr<Interpolater<double>> linear = LinearInterpolater<double>::getInstance();
    // An interpolater used as the value is written as its short text, the same one that the
    // interpolater attribute shows.
    EXPECT_EQ("linr", valueOf(xmlOf(KeyFrame<std::shared_ptr<Interpolater<double>>>(
                          owner, RationalTime(0), linear, RationalTime(0)))));
    // A null file pointer is a valid value and is written as 0.
    EXPECT_EQ("0", valueOf(xmlOf(
                       KeyFrame<std::shared_ptr<IMFile>>(owner, RationalTime(0), nullptr, RationalTime(0)))));
}

TEST_F(KeyFrameTest, NegativeLeadInIsStoredAndWritten) {
    // A keyframe on its own doesn't check its lead-in, so a negative one is kept as given.
    KeyFrame<int> keyframe(owner, RationalTime(3), 1, RationalTime(-5));
    EXPECT_EQ(RationalTime(-5), keyframe.leadInLength());
    EXPECT_NE(std::string::npos, xmlOf(keyframe).find("leadInLength=\"-5/1\""));
}

TEST_F(KeyFrameTest, CloneSharesTheInterpolaterAndNothingElse) {
    KeyFrame<double> source(owner, RationalTime(4), 2.0, RationalTime(1));
    source.setInterpolater(LinearInterpolater<double>::getInstance());
    source.addMetaData<std::string>("note", "first");

    // clone() returns a raw pointer that the caller must own.
    std::unique_ptr<KeyFrame<double>> copy(source.clone());
    EXPECT_EQ(RationalTime(4), copy->time());
    EXPECT_EQ(2.0, copy->value());
    EXPECT_EQ(RationalTime(1), copy->leadInLength());
    EXPECT_EQ(source.interpolater(), copy->interpolater());
    ASSERT_NE(nullptr, copy->metaDataPtr());
    // Both the metadata container and the entry in it must be new objects, so that editing one
    // keyframe's metadata can't reach the other.
    EXPECT_NE(source.metaDataPtr(), copy->metaDataPtr());
    EXPECT_EQ(1u, copy->metaDataPtr()->size());
    EXPECT_NE(source.metaDataPtr()->at("note"), copy->metaDataPtr()->at("note"));

    // Every change is made to the copy and then looked for in the source, which must keep its
    // time, value and interpolater.
    copy->setTime(RationalTime(9));
    copy->setValue(7.0);
    copy->setInterpolater(nullptr);
    EXPECT_EQ(RationalTime(4), source.time());
    EXPECT_EQ(2.0, source.value());
    EXPECT_TRUE(source.interpolater());
    EXPECT_EQ(7.0, static_cast<double>(*copy));
}

TEST_F(KeyFrameTest, MetaDataIsWrittenOneLevelDeeper) {
    KeyFrame<int> keyframe(owner, RationalTime(0), 1, RationalTime(0));
    keyframe.addMetaData<std::string>("k", "v");
    const std::string xml = xmlOf(keyframe, 1);
    // Finding the text at position 0 means the XML starts with it. With metadata the element is no
    // longer closed at once: its tag stays open, MetaData is indented by two spaces instead of
    // one, and a closing tag follows.
    EXPECT_EQ(
        0u, xml.find(" <Keyframe id=\"1\"  time=\"0/1\" value=\"1\" leadInLength=\"0/1\" >\n  <MetaData>\n"));
    EXPECT_NE(std::string::npos, xml.find("\n </Keyframe>\n"));
}
