// Reading a parameter's "Keyframes": the document's keyframes replace the parameter's, each value in
// its type's text form, each interpolator code on the keyframe it follows; refusals of the parameter,
// the attribute check and the conversions end the read with their own errors.
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/EaseInInterpolater.h"
#include "medialib/parameters/EaseOutInterpolater.h"
#include "medialib/parameters/LeadInInterpolater.h"
#include "parser/KeyFrameCmdTestSupport.h"
#include "parser/ParameterDocumentSupport.h"

#include <boost/lexical_cast.hpp>
#include <boost/rational.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VtMediaLib;
using VtKeyFrameTest::Host;
using VtKeyFrameTest::Scene;

namespace {

// The handler and element kind that read a parameter class.
template <class P> struct Reading {
    using Handler = parser::ParameterHandler<P>;
    // The general case serves every class that is not an InterpolatingParam, so a LeftParameter is
    // also written as a "Parameter" element and read by ParameterHandler.
    static char const* element() { return "Parameter"; }
};
// Chosen for any InterpolatingParam. The element name and the handler have to change together,
// because parameterElement() writes the one and linkTo() links the other.
template <class T> struct Reading<InterpolatingParam<T>> {
    using Handler = parser::InterpolatingParamHandler<InterpolatingParam<T>>;
    static char const* element() { return "InterpolatingParam"; }
};

// Works character by character, so an ampersand it has just written is not escaped again: a&b
// becomes a&amp;b. The closing angle bracket and the apostrophe may stand in a double-quoted
// attribute value and pass unchanged.
std::string escaped(std::string const& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One parameter element named "p" holding the given "Keyframe" elements.
template <class P> std::string parameterElement(std::string const& keyframes) {
    return std::string("<") + Reading<P>::element() + " id=\"4\" name=\"p\">\n<Keyframes>\n" + keyframes +
           "</Keyframes>\n</" + Reading<P>::element() + ">\n";
}

// Only the value is escaped; the time and the further attributes go in as written. `more` has to
// begin with a blank, as it follows the closing quote of the value directly.
std::string keyframe(std::string const& time, std::string const& value, std::string const& more = "") {
    return "<Keyframe time=\"" + time + "\" value=\"" + escaped(value) + "\"" + more + "/>\n";
}

// The name "p" has to match the name parameterElement() writes.
template <class P> VtParamTest::Links linkTo(Scene& s, std::shared_ptr<P const> parameter) {
    return VtParamTest::link<typename Reading<P>::Handler>("p", parameter, s.timeline(), s.project);
}

// Returns the read's error, or "" when it succeeds. What was applied before an error stays on the
// parameter, so the tests check its keyframes after a refusal too.
template <class P>
std::string readKeyframes(Scene& s, std::shared_ptr<P const> parameter, std::string const& keyframes) {
    return VtParamTest::readError(s.project, parameterElement<P>(keyframes), linkTo<P>(s, parameter));
}

// The times come in time order, not in document order: keyframes written at 30 and then 25 are
// expected as 25, 30.
std::vector<RationalTime> timesOf(ParameterInterface const& parameter) {
    return *parameter.keyframeTimes();
}

// The value of the one keyframe read from `text` into the real parameter of class P.
template <class P> typename P::type readValue(std::string const& text) {
    // A scene of its own for each value, so no text meets keyframes that an earlier one left.
    Scene s;
    auto const parameter = Host<P>::of(s);
    Parser parser(nullptr, nullptr);
    VtParamTest::read(parser, s.project, parameterElement<P>(keyframe("0/1", text)), linkTo<P>(s, parameter));
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
    // function that returns one. The count of 1 also shows that the parameter's own keyframes are
    // gone.
    EXPECT_EQ(parameter->numKeyFrames(), 1);
    return parameter->keyframeAtTime(RationalTime(0))->value();
}

// The conversion's failure for a value text, or "" when it is read.
template <class P> std::string valueError(std::string const& text) {
    Scene s;
    auto const parameter = Host<P>::of(s);
    return readKeyframes<P>(s, parameter, keyframe("0/1", text));
}

// The reader's message for a value text it cannot read, at the line of the test document that holds it.
std::string notANumber(std::string const& text, int line = 4) {
    return "not a number: \"" + text + "\" line:" + std::to_string(line) + " col:0";
}
// The message for texts that are not a plain number: times and lead-in lengths, points, rects,
// colors, audio positions, captions, and an interpolater code with something after it.
std::string unreadable(std::string const& text, int line = 4) {
    return "not a readable value: \"" + text + "\" line:" + std::to_string(line) + " col:0";
}

TEST(KeyframesStateTest, DocumentKeyframesReplaceTheParametersOwn) {
    Scene s;
    auto const opacity = s.video()->opacity();
    s.project->execute(std::make_shared<AddParameterKeyFrameCmd<InterpolatingParam<double>>>(
        opacity, RationalTime(15), 0.5, RationalTime(0)));
    // Makes sure there is something to replace. The keyframe at 15 is the one the read has to
    // remove, as the document does not name that time.
    ASSERT_EQ(timesOf(*opacity), (std::vector<RationalTime>{RationalTime(0), RationalTime(15)}));

    EXPECT_EQ(readKeyframes<InterpolatingParam<double>>(
                  s, opacity, keyframe("0/1", "0.25") + keyframe("30/1", "0.75", " interpolater=\"esIn\"")),
              "");

    // 15 is gone, and 0 was not refused although the parameter had a keyframe there. Since a time
    // used twice is refused, the old keyframes must go before the first new one is added.
    EXPECT_EQ(timesOf(*opacity), (std::vector<RationalTime>{RationalTime(0), RationalTime(30)}));
    EXPECT_EQ(opacity->keyframeAtTime(RationalTime(0))->value(), 0.25);
    EXPECT_EQ(opacity->keyframeAtTime(RationalTime(30))->value(), 0.75);
    auto const easeIn = std::dynamic_pointer_cast<EaseInInterpolater<double> const>(
        opacity->keyframeAtTime(RationalTime(30))->interpolater());
    // Has to stop the test here, because the next line dereferences the pointer.
    ASSERT_TRUE(easeIn);
    // The code "esIn" carries no exponent, so the reader supplies it: 2.0 here, and 0.5 for "esOt"
    // in the test of the codes below.
    EXPECT_EQ(easeIn->exponent(), 2.0);
    // A keyframe without the attribute gets no interpolater at all, not a linear one.
    EXPECT_FALSE(opacity->keyframeAtTime(RationalTime(0))->interpolater());
}

TEST(KeyframesStateTest, EmptyKeyframesLeaveNoKeyframeAndASecondListReplacesTheFirst) {
    Scene s;
    auto const opacity = s.video()->opacity();
    // Without a keyframe to begin with, the count of 0 below would prove nothing.
    ASSERT_GT(opacity->numKeyFrames(), 0);
    // The list element is there but holds no keyframe, so the removal hangs on the list itself and
    // not on its first keyframe.
    EXPECT_EQ(readKeyframes<InterpolatingParam<double>>(s, opacity, ""), "");
    EXPECT_EQ(opacity->numKeyFrames(), 0);

    // Two lists in one parameter element. The second clears what the first added, so 0 and 10 go
    // and only 20 is left.
    std::string const twoLists = "<InterpolatingParam id=\"4\" name=\"p\">\n<Keyframes>\n" +
                                 keyframe("0/1", "0.1") + keyframe("10/1", "0.2") +
                                 "</Keyframes>\n<Keyframes>\n" + keyframe("20/1", "0.3") +
                                 "</Keyframes>\n</InterpolatingParam>\n";
    EXPECT_EQ(VtParamTest::readError(s.project, twoLists, linkTo<InterpolatingParam<double>>(s, opacity)),
              "");
    EXPECT_EQ(timesOf(*opacity), (std::vector<RationalTime>{RationalTime(20)}));
}

TEST(KeyframesStateTest, AttributesOfKeyframesAreNotRead) {
    Scene s;
    auto const volume = Host<Parameter<double>>::of(s);
    // Neither attribute is refused, and "x" is not tried as a number. This differs from the
    // Keyframe element, where an unknown attribute ends the read.
    std::string const element = "<Parameter id=\"4\" name=\"p\">\n<Keyframes count=\"x\" Any=\"\">\n" +
                                keyframe("3/1", "0.5") + "</Keyframes>\n</Parameter>\n";
    EXPECT_EQ(VtParamTest::readError(s.project, element, linkTo<Parameter<double>>(s, volume)), "");
    EXPECT_EQ(timesOf(*volume), (std::vector<RationalTime>{RationalTime(3)}));
}

TEST(KeyframesStateTest, TimesReadWholeTicksAndFractions) {
    Scene s;
    auto const opacity = s.video()->opacity();
    // "30" without a denominator reads as 30/1, and "61/2" stays the exact fraction 30.5 without
    // being rounded to a tick.
    EXPECT_EQ(readKeyframes<InterpolatingParam<double>>(s, opacity,
                                                        keyframe("30", "0.1") + keyframe("61/2", "0.2")),
              "");
    EXPECT_EQ(timesOf(*opacity), (std::vector<RationalTime>{RationalTime(30), RationalTime(61, 2)}));
    // Without a leadInLength attribute the lead-in is zero.
    EXPECT_EQ(opacity->keyframeAtTime(RationalTime(61, 2))->leadInLength(), RationalTime(0));
}

struct CollisionCase {
    // Becomes part of the test's name, so within one suite it has to be unique and hold only
    // letters, digits and underscores.
    char const* label;
    std::string keyframes;
    std::string error; // "" when read
    // The times left on the parameter after the read, also when it was refused, in time order.
    std::vector<RationalTime> times;
};

class KeyframeCollisionTest : public ::testing::TestWithParam<CollisionCase> {};

TEST_P(KeyframeCollisionTest, TheParameterDecides) {
    Scene s;
    auto const opacity = s.video()->opacity();
    EXPECT_EQ(readKeyframes<InterpolatingParam<double>>(s, opacity, GetParam().keyframes), GetParam().error);
    EXPECT_EQ(timesOf(*opacity), GetParam().times);
}

// A lead-in reaches back from its keyframe and may touch another keyframe but not pass it. From
// 10, a length of 10 ends at 0 and is accepted; 11 would end at -1, past the keyframe at 0. The
// order of reading does not matter: with 30 and a lead-in of 10, the time 25 lies inside 20 to 30
// and is refused, while a lead-in of 5 starts exactly at 25 and lets it in. The error names the
// keyframe being added, and the ones before it stay.
INSTANTIATE_TEST_SUITE_P(
    LeadIns, KeyframeCollisionTest,
    ::testing::Values(CollisionCase{"LeadInUpToThePreviousKeyframe",
                                    keyframe("0/1", "0") + keyframe("10/1", "1", " leadInLength=\"10/1\""),
                                    "",
                                    {RationalTime(0), RationalTime(10)}},
                      CollisionCase{"LeadInPastThePreviousKeyframe",
                                    keyframe("0/1", "0") + keyframe("10/1", "1", " leadInLength=\"11/1\""),
                                    "Invalid KeyFrame operation at time 10/1",
                                    {RationalTime(0)}},
                      CollisionCase{"InsideTheLeadInOfALaterKeyframe",
                                    keyframe("30/1", "0", " leadInLength=\"10/1\"") + keyframe("25/1", "1"),
                                    "Invalid KeyFrame operation at time 25/1",
                                    {RationalTime(30)}},
                      CollisionCase{"AtTheStartOfALaterLeadIn",
                                    keyframe("30/1", "0", " leadInLength=\"5/1\"") + keyframe("25/1", "1"),
                                    "",
                                    {RationalTime(25), RationalTime(30)}},
                      CollisionCase{"SameTimeTwice",
                                    keyframe("30/1", "0") + keyframe("30/1", "1"),
                                    "Invalid KeyFrame operation at time 30/1",
                                    {RationalTime(30)}}),
    [](auto const& info) { return std::string(info.param.label); });

TEST(KeyframesStateTest, InterpolaterCodesOnAnInterpolatingParameter) {
    Scene s;
    auto const opacity = s.video()->opacity();
    // The lead-in codes are accepted although these keyframes have no leadInLength: the code is
    // read independently of the length.
    EXPECT_EQ(
        readKeyframes<InterpolatingParam<double>>(s, opacity,
                                                  keyframe("0/1", "0", " interpolater=\"esOt\"") +
                                                      keyframe("10/1", "1", " interpolater=\"leadin-linr\"") +
                                                      keyframe("20/1", "1", " interpolater=\"leadin-esIn\"")),
        "");
    auto const easeOut = std::dynamic_pointer_cast<EaseOutInterpolater<double> const>(
        opacity->keyframeAtTime(RationalTime(0))->interpolater());
    ASSERT_TRUE(easeOut);
    EXPECT_EQ(easeOut->exponent(), 0.5);
    auto const leadIn = std::dynamic_pointer_cast<LeadInInterpolater<double> const>(
        opacity->keyframeAtTime(RationalTime(10))->interpolater());
    ASSERT_TRUE(leadIn);
    // The part after "leadin-" names the wrapped interpolater. Linear is one shared instance, so
    // comparing the pointers is enough.
    EXPECT_EQ(leadIn->wrapped(), LinearInterpolater<double>::getInstance());
    auto const leadInEaseIn = std::dynamic_pointer_cast<LeadInInterpolater<double> const>(
        opacity->keyframeAtTime(RationalTime(20))->interpolater());
    ASSERT_TRUE(leadInEaseIn);
    // The name is the prefix and the wrapped interpolater's own name, so it gives back the code
    // that was read.
    EXPECT_EQ(leadInEaseIn->name(), "leadin-esIn");
}

struct CodeCase {
    char const* label;
    std::string code;
    std::string error;
};

class UnknownCodeTest : public ::testing::TestWithParam<CodeCase> {};

// The keyframe is in before its code is read, and stays.
TEST_P(UnknownCodeTest, RefusedAfterTheKeyframeWasAdded) {
    Scene s;
    auto const opacity = s.video()->opacity();
    EXPECT_EQ(readKeyframes<InterpolatingParam<double>>(
                  s, opacity, keyframe("5/1", "0.5", " interpolater=\"" + GetParam().code + "\"")),
              GetParam().error);
    // The time 5 shows that the keyframe was added and that the parameter's own keyframes were
    // already removed when the code was refused.
    EXPECT_EQ(timesOf(*opacity), (std::vector<RationalTime>{RationalTime(5)}));
    EXPECT_FALSE(opacity->keyframeAtTime(RationalTime(5))->interpolater());
}

// Two different refusals. A text that does not begin with a known code is an unknown interpolater,
// and that message carries no place. "linr " does begin with one, but the blank left over makes
// the whole text unreadable, which is reported with line and column. Codes are case-sensitive, and
// "leadin-" may stand only once.
INSTANTIATE_TEST_SUITE_P(
    Codes, UnknownCodeTest,
    ::testing::Values(CodeCase{"Capitals", "LINR", "trying to read an unknown interpolater"},
                      CodeCase{"TwoLeadIns", "leadin-leadin-linr", "trying to read an unknown interpolater"},
                      CodeCase{"Empty", "", "trying to read an unknown interpolater"},
                      CodeCase{"LeadingBlank", " linr", "trying to read an unknown interpolater"},
                      CodeCase{"TrailingBlank", "linr ", unreadable("linr ")}),
    [](auto const& info) { return std::string(info.param.label); });

TEST(KeyframesStateTest, InterpolaterOnAParameterWithoutInterpolatorsChangesNothing) {
    Scene s;
    auto const volume = Host<Parameter<double>>::of(s);
    // The id is an attribute the Keyframe element accepts, unlike "interp" in the refusals below.
    EXPECT_EQ(readKeyframes<Parameter<double>>(s, volume,
                                               keyframe("0/1", "0.5", " interpolater=\"esIn\" id=\"77\"")),
              "");
    EXPECT_EQ(volume->keyframeAtTime(RationalTime(0))->value(), 0.5);
    EXPECT_FALSE(volume->keyframeAtTime(RationalTime(0))->interpolater());

    // Here even a code that does not exist passes, where an interpolating parameter would refuse
    // it: the text is not looked up for a parameter without interpolators.
    auto const marker = Host<LeftParameter<std::string>>::of(s);
    EXPECT_EQ(readKeyframes<LeftParameter<std::string>>(
                  s, marker, keyframe("0/1", "Intro", " interpolater=\"nonsense\"")),
              "");
    EXPECT_EQ(marker->keyframeAtTime(RationalTime(0))->value(), "Intro");
}

struct KeyframesStateRefusalCase {
    char const* label;
    std::string keyframes;
    std::string error;
};

class KeyframeRefusalTest : public ::testing::TestWithParam<KeyframesStateRefusalCase> {};

// Refused before anything of that keyframe is applied; the earlier keyframe stays.
TEST_P(KeyframeRefusalTest, EndsTheRead) {
    Scene s;
    auto const opacity = s.video()->opacity();
    EXPECT_EQ(
        readKeyframes<InterpolatingParam<double>>(s, opacity, keyframe("0/1", "0") + GetParam().keyframes),
        GetParam().error);
    EXPECT_EQ(timesOf(*opacity), (std::vector<RationalTime>{RationalTime(0)}));
}

// Attribute names are checked before completeness: the keyframe with "Time" also lacks "time", yet
// the unexpected name is what gets reported. The zero denominator fails inside boost::rational and
// its message comes without a place; the text is taken from the exception itself so that it
// follows the library's wording.
INSTANTIATE_TEST_SUITE_P(
    Keyframes, KeyframeRefusalTest,
    ::testing::Values(
        KeyframesStateRefusalCase{"InterpAttribute", "<Keyframe time=\"5/1\" value=\"1\" interp=\"linr\"/>\n",
                                  "Unexpected Keyframe State attribute \"interp\". line:5 col:0"},
        KeyframesStateRefusalCase{"WrongCaseAttribute", "<Keyframe Time=\"5/1\" value=\"1\"/>\n",
                                  "Unexpected Keyframe State attribute \"Time\". line:5 col:0"},
        KeyframesStateRefusalCase{"MissingValue", "<Keyframe time=\"5/1\"/>\n",
                                  "Keyframe State missing attributes. line:5 col:0"},
        KeyframesStateRefusalCase{"MissingTime", "<Keyframe value=\"1\"/>\n",
                                  "Keyframe State missing attributes. line:5 col:0"},
        KeyframesStateRefusalCase{"LowerCaseKeyframe", "<keyframe time=\"5/1\" value=\"1\"/>\n",
                                  "Unexpected name \"keyframe\" in KeyframesState line:5 col:0"},
        KeyframesStateRefusalCase{"BlankAfterValue", keyframe("5/1", "1 "), notANumber("1 ", 5)},
        KeyframesStateRefusalCase{"BlankBeforeValue", keyframe("5/1", " 1"), notANumber(" 1", 5)},
        KeyframesStateRefusalCase{"BlankInTime", keyframe("5 /1", "1"), unreadable("5 /1", 5)},
        KeyframesStateRefusalCase{"BadLeadIn", keyframe("5/1", "1", " leadInLength=\"x\""),
                                  unreadable("x", 5)},
        KeyframesStateRefusalCase{"ZeroDenominator", keyframe("5/0", "1"),
                                  boost::bad_rational("bad rational: zero denominator").what()}),
    [](auto const& info) { return std::string(info.param.label); });

// The keyframe is in before its children are read: its metadata goes onto it, anything else is refused.
TEST(KeyframesStateTest, KeyframeChildrenAreItsMetadataOnly) {
    Scene s;
    auto const opacity = s.video()->opacity();
    // Metadata is matched by its exact name: "MetaData" is taken, while "Metadata" in the next
    // read is refused.
    EXPECT_EQ(readKeyframes<InterpolatingParam<double>>(
                  s, opacity,
                  "<Keyframe time=\"5/1\" value=\"1\">\n<MetaData><entry key=\"zoom\" val=\"2\"/>"
                  "</MetaData>\n</Keyframe>\n"),
              "");
    EXPECT_EQ(opacity->keyframeAtTime(RationalTime(5))->metaDataValue("zoom"), "2");
    EXPECT_EQ(readKeyframes<InterpolatingParam<double>>(
                  s, opacity, "<Keyframe time=\"5/1\" value=\"1\">\n<Metadata/>\n</Keyframe>\n"),
              "Unexpected name \"Metadata\" in Keyframe State line:5 col:0");
    // This keyframe comes from the second read. The first read's keyframe at the same time was
    // removed with the old list, so the two do not collide.
    EXPECT_EQ(timesOf(*opacity), (std::vector<RationalTime>{RationalTime(5)}));

    auto const volume = Host<Parameter<double>>::of(s);
    EXPECT_EQ(readKeyframes<Parameter<double>>(
                  s, volume,
                  "<Keyframe time=\"5/1\" value=\"1\"><Keyframe time=\"6/1\" value=\"1\"/></Keyframe>\n"),
              "Unexpected name \"Keyframe\" in Keyframe State line:4 col:31");
    EXPECT_EQ(timesOf(*volume), (std::vector<RationalTime>{RationalTime(5)}));
}

// --- value texts of every parameter class ---

TEST(KeyframeValueTest, Doubles) {
    EXPECT_EQ(readValue<InterpolatingParam<double>>("1"), 1.0);
    EXPECT_EQ(readValue<InterpolatingParam<double>>("0.75"), 0.75);
    // Exponents are read: -2.5e-1 is -0.25, which a double holds exactly, so the plain comparison
    // works.
    EXPECT_EQ(readValue<Parameter<double>>("-2.5e-1"), -0.25);
    EXPECT_EQ(valueError<Parameter<double>>("1,5"), notANumber("1,5"));
    // An empty text is refused for a number; it does not read as 0.
    EXPECT_EQ(valueError<InterpolatingParam<double>>(""), notANumber(""));
}

TEST(KeyframeValueTest, Floats) {
    EXPECT_EQ(readValue<InterpolatingParam<float>>("45.5"), 45.5f);
    EXPECT_EQ(valueError<InterpolatingParam<float>>("45.5 "), notANumber("45.5 "));
}

TEST(KeyframeValueTest, Ints) {
    EXPECT_EQ(readValue<Parameter<int>>("2"), 2);
    EXPECT_EQ(readValue<InterpolatingParam<int>>("-7"), -7);
    // A whole value written with a decimal point is still no int, and it is not cut to 2.
    EXPECT_EQ(valueError<Parameter<int>>("2.0"), notANumber("2.0"));
    EXPECT_EQ(valueError<Parameter<int>>(" 2"), notANumber(" 2"));
    // Larger than a 32-bit int can hold (2147483647): refused, not wrapped or clamped.
    EXPECT_EQ(valueError<InterpolatingParam<int>>("99999999999"), notANumber("99999999999"));
}

TEST(KeyframeValueTest, Points) {
    EXPECT_EQ(readValue<InterpolatingParam<Point>>("(1.5,2,0)"), Point(1.5, 2, 0));
    EXPECT_EQ(readValue<Parameter<Point>>("(10,20,0)"), Point(10, 20, 0));
    // Square brackets and semicolons are read like parentheses and commas. Blanks are not skipped,
    // neither before the text nor after a separator.
    EXPECT_EQ(readValue<Parameter<Point>>("[10;20;0]"), Point(10, 20, 0));
    EXPECT_EQ(valueError<InterpolatingParam<Point>>("(1.5, 2, 0)"), unreadable("(1.5, 2, 0)"));
    EXPECT_EQ(valueError<InterpolatingParam<Point>>(" (1.5,2,0)"), unreadable(" (1.5,2,0)"));
    // All three coordinates are needed; a left-out third one is not taken as 0.
    EXPECT_EQ(valueError<Parameter<Point>>("(10,20)"), unreadable("(10,20)"));
}

TEST(KeyframeValueTest, Rects) {
    EXPECT_EQ(readValue<Parameter<Rect<float>>>("(0,0,640,480)"), Rect<float>(0, 0, 640, 480));
    EXPECT_EQ(readValue<InterpolatingParam<Rect<float>>>("(1.5,2,3,4)"), Rect<float>(1.5f, 2, 3, 4));
    // The four numbers read, but the blank after the closing parenthesis is left over, and that
    // alone refuses the text.
    EXPECT_EQ(valueError<Parameter<Rect<float>>>("(0,0,640,480) "), unreadable("(0,0,640,480) "));
}

TEST(KeyframeValueTest, Colors) {
    EXPECT_EQ(readValue<InterpolatingParam<Color>>("(10,20,30,255)"), Color(10, 20, 30, 255));
    // The fourth number has no default: three are not enough.
    EXPECT_EQ(valueError<InterpolatingParam<Color>>("(10,20,30)"), unreadable("(10,20,30)"));
}

TEST(KeyframeValueTest, AudioPositions) {
    EXPECT_EQ(readValue<InterpolatingParam<AudioPosition>>("(0.5,0.25,1)"), AudioPosition(0.5f, 0.25f, 1.f));
    // As with points, a single blank after a comma makes the text unreadable.
    EXPECT_EQ(valueError<InterpolatingParam<AudioPosition>>("(0.5,0.25, 1)"), unreadable("(0.5,0.25, 1)"));
}

// The length counts bytes, so commas, braces and multi-byte characters inside the text are its own.
TEST(KeyframeValueTest, CaptionsByByteLength) {
    // The form is length, text, position, with 0 for Lower and 1 for Upper. "Hello there" is 11
    // bytes, after which the comma and the position must follow.
    EXPECT_EQ(readValue<LeftParameter<CaptionData>>("{11,Hello there,0}"),
              CaptionData("Hello there", CaptionData::Lower));
    // The text a,{b},c} is 8 bytes long, so the braces and commas within it end nothing; the comma
    // after the eighth byte does.
    EXPECT_EQ(readValue<LeftParameter<CaptionData>>("{8,a,{b},c},1}"),
              CaptionData("a,{b},c}", CaptionData::Upper));
    // The accented letter takes two bytes in UTF-8, so this text of five letters has length 6.
    EXPECT_EQ(readValue<LeftParameter<CaptionData>>("{6,h\xC3\xA9llo,0}"),
              CaptionData("h\xC3\xA9llo", CaptionData::Lower));
    EXPECT_EQ(readValue<LeftParameter<CaptionData>>("{0,,1}"), CaptionData("", CaptionData::Upper));
    // Blanks after the first comma belong to the text: two blanks and one letter make 3.
    EXPECT_EQ(readValue<LeftParameter<CaptionData>>("{3,  a,0}"), CaptionData("  a", CaptionData::Lower));
    // One byte too many: 12 takes the comma after "there" into the text, and a 0 stands where the
    // separating comma has to be.
    EXPECT_EQ(valueError<LeftParameter<CaptionData>>("{12,Hello there,0}"), unreadable("{12,Hello there,0}"));
    EXPECT_EQ(valueError<LeftParameter<CaptionData>>("{11,Hello there,0} "),
              unreadable("{11,Hello there,0} "));
    // A length far beyond the text that follows is refused like any other unreadable value.
    EXPECT_EQ(valueError<LeftParameter<CaptionData>>("{99999999999999,x,0}"),
              unreadable("{99999999999999,x,0}"));
}

TEST(KeyframeValueTest, StringsKeepTheirText) {
    // For a string the empty text is a value, where a number refuses it.
    EXPECT_EQ(readValue<Parameter<std::string>>(""), "");
    EXPECT_EQ(readValue<Parameter<std::string>>("  two  blanks "), "  two  blanks ");
    // escaped() writes the special characters as entities and the XML parser turns them back, so
    // the value arrives unchanged.
    EXPECT_EQ(readValue<LeftParameter<std::string>>("Chapter <one> & \"more\""), "Chapter <one> & \"more\"");
}

TEST(KeyframeValueTest, InterpolaterCodesAsValues) {
    // "left" gives the shared instance, so the pointers are equal; the next two values are
    // compared by name instead.
    EXPECT_EQ(readValue<Parameter<std::shared_ptr<Interpolater<double>>>>("left"),
              LeftInterpolater<double>::getInstance());
    EXPECT_EQ(readValue<Parameter<std::shared_ptr<Interpolater<float>>>>("eios")->name(), "eios");
    EXPECT_EQ(readValue<Parameter<std::shared_ptr<Interpolater<AudioPosition>>>>("leadin-eioe")->name(),
              "leadin-eioe");
    // The first text is refused for its capital letter. The second begins with a valid code, and
    // what follows it makes the whole text unreadable.
    EXPECT_EQ(valueError<Parameter<std::shared_ptr<Interpolater<Point>>>>("Left"),
              "trying to read an unknown interpolater");
    EXPECT_EQ(valueError<Parameter<std::shared_ptr<Interpolater<Point>>>>("linr linr"),
              unreadable("linr linr"));
}

} // namespace
