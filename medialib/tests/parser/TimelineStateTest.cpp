// Reading the timeline half of a document: the mixers, their attributes and tracks, the track
// attributes and the metadata of every owner, on real projects read through the real parser.
#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/Color.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"
#include "parser/ParserTestSupport.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace VtMediaLib;
using VtTest::parseText;

namespace {

// Wraps a fragment in the smallest project around a timeline. The fragment is inserted as it is,
// so it must be well-formed XML. The project takes id 1 and the timeline id 2; several fragments
// below use these numbers again for mixers and attributes, and they still read.
std::string document(std::string const& timeline) {
    return "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n<Timeline id=\"2\">\n" + timeline +
           "</Timeline>\n</Project>\n";
}

// Runs one fragment through a fresh parser and reduces the outcome to a string, so that refusals
// can be listed as plain data in the table below.
std::string failure(std::string const& timeline) {
    Parser parser(nullptr, nullptr);
    try {
        parseText(parser, document(timeline));
    } catch (boost::bad_lexical_cast const&) {
        // This handler has to come before the general one, because bad_lexical_cast is itself a
        // std::exception. A fixed word stands in for the library's own message text, which the
        // expected strings would otherwise have to copy.
        return "bad_lexical_cast";
    } catch (std::exception const& error) {
        return error.what();
    }
    // Reached when the document reads without an exception. No expected message starts with this
    // text, so a fragment that is wrongly accepted fails its case and shows why.
    return "no error";
}

// The height is written as 7.2e2 to show that sizes read in exponent form, here as 720. The tracks
// are numbered 10, 11 and 12 in order, which the reading test uses to match number to index. The
// first has only an attribute, the second nothing and the third only metadata, so each part is
// shown to be optional.
std::string const visualMixer = "<VisualMixer id=\"3\">\n"
                                "<Attributes><Attribute id=\"4\" name=\"width\" value=\"1280\"/>"
                                "<Attribute id=\"5\" name=\"height\" value=\"7.2e2\"/></Attributes>\n"
                                "<Tracks>\n"
                                "<VisualTrack id=\"10\"><Attributes><Attribute id=\"6\" name=\"ident\" "
                                "value=\"Main video\"/></Attributes></VisualTrack>\n"
                                "<VisualTrack id=\"11\"/>\n"
                                "<VisualTrack id=\"12\"><MetaData><entry key=\"k\" val=\"v\"/></MetaData>"
                                "</VisualTrack>\n"
                                "</Tracks>\n</VisualMixer>\n";

// The track's ident attribute has no value, which reads as an empty string. A width without a
// value, in contrast, ends the parse, since an empty text is no number.
std::string const audioMixer =
    "<AudioMixer id=\"7\">\n"
    "<Attributes><Attribute id=\"8\" name=\"sampleRate\" value=\"44100\"/>"
    "<Attribute id=\"9\" name=\"bitDepth\" value=\"32\"/>"
    "<Attribute id=\"13\" name=\"numChannels\" value=\"2\"/></Attributes>\n"
    "<Tracks><AudioTrack id=\"20\"><Attributes><Attribute id=\"14\" name=\"ident\"/>"
    "</Attributes></AudioTrack></Tracks>\n</AudioMixer>\n";

// Covers a full timeline in one parse: both fixed mixers, a named generic one, then the timeline's
// own attributes and metadata. The background colour comes after the mixers and leaves the size
// they set untouched.
TEST(TimelineStateTest, ReadsMixersTracksAndAttributesInDocumentOrder) {
    Parser parser(nullptr, nullptr);
    auto project = parseText(
        parser,
        document(visualMixer + audioMixer +
                 "<GenericMixer id=\"30\" name=\"extra\"><Tracks><GenericTrack whatever=\"1\"/>"
                 "<GenericTrack/></Tracks><MetaData><entry key=\"n\" val=\"3\" type=\"int\"/></MetaData>"
                 "</GenericMixer>\n"
                 "<Attributes><Attribute id=\"40\" name=\"backgroundColor\" value=\"(1,2,3,4)\"/>"
                 "</Attributes>\n"
                 "<MetaData><entry key=\"done\" val=\"1\" type=\"bool\"/></MetaData>\n"));
    // The pointer checks that guard later dereferences are ASSERTs, so a failed read ends the test
    // here instead of crashing it further down.
    ASSERT_NE(project, nullptr);
    auto const timeline = project->timeline();
    auto const visual = timeline->visualMixer();
    ASSERT_NE(visual, nullptr);
    // The visual mixer and the timeline share one size.
    EXPECT_EQ(timeline->attributeWidth()->value(), 1280.0f);
    // No attribute of the timeline sets this value; it arrives through the visual mixer's height,
    // 7.2e2, which is 720.
    EXPECT_EQ(timeline->attributeHeight()->value(), 720.0f);
    EXPECT_EQ(visual->attributeWidth()->value(), 1280.0f);
    EXPECT_EQ(timeline->backgroundColor()->value(), Color(1, 2, 3, 4));

    ASSERT_EQ(visual->numTracks(), 3);
    // The parser's table still answers after the parse, and its track pointers are the very
    // objects in the mixer, not copies.
    SymbolTable const& symbols = *parser.symbolTable();
    for (unsigned index = 0; index < 3; ++index)
        EXPECT_EQ(symbols.symbolForIdent<VisualTrack>(10 + index), visual->trackAtIndex(index)) << index;
    // The middle track, index 1, has neither attributes nor metadata and is checked only by its
    // place in the order.
    EXPECT_EQ(visual->trackAtIndex(0)->identAttribute()->value(), "Main video");
    EXPECT_EQ(visual->trackAtIndex(2)->metaDataValue("k"), "v");

    auto const audio = timeline->audioMixer();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->attributeSampleRate()->value(), 44100u);
    EXPECT_EQ(audio->attributeBitDepth()->value(), 32u);
    EXPECT_EQ(audio->attributeNumChannels()->value(), 2u);
    ASSERT_EQ(audio->numTracks(), 1);
    EXPECT_EQ(symbols.symbolForIdent<AudioTrack>(20), audio->trackAtIndex(0));
    // An attribute without a value leaves the ident present and empty; the pointer is dereferenced
    // here, so it must not be null.
    EXPECT_EQ(audio->trackAtIndex(0)->identAttribute()->value(), "");

    auto const extra = timeline->mixer("extra");
    ASSERT_NE(extra, nullptr);
    // Generic tracks need no id, and the first carries an unknown attribute without being refused.
    // Visual tracks are strict: the refusal cases below include one with an extra attribute.
    EXPECT_EQ(extra->numTracks(), 2);
    // The typed lookup matches the type written in the document: "int" turns the text 3 into a
    // number, and "bool" below takes 1 as true.
    EXPECT_EQ(extra->metaDataValue<int>("n"), 3);
    EXPECT_TRUE(timeline->metaDataValue<bool>("done"));
}

// Size is one shared value, so the order of elements in the document decides the result, in both
// halves of this test.
TEST(TimelineStateTest, SizeReadLastWins) {
    Parser parser(nullptr, nullptr);
    // A width before the visual mixer is reset when the mixer is created.
    auto project =
        parseText(parser, document("<Attributes><Attribute id=\"1\" name=\"width\" value=\"1280\"/>"
                                   "</Attributes><VisualMixer id=\"2\"/>"));
    // The 1280 is read first, then creating the mixer puts the size back to 0, and nothing after
    // it sets a width again.
    EXPECT_EQ(project->timeline()->attributeWidth()->value(), 0.0f);
    Parser second(nullptr, nullptr);
    project =
        parseText(second, document("<VisualMixer id=\"2\"><Attributes><Attribute id=\"3\" name=\"width\" "
                                   "value=\"640\"/></Attributes></VisualMixer><Attributes>"
                                   "<Attribute id=\"1\" name=\"width\" value=\"1280\"/></Attributes>"));
    // Here the mixer exists before the timeline's attributes are read, so nothing resets them. The
    // width goes from 640 to 1280, and the mixer reports the later value although its own element
    // said 640.
    EXPECT_EQ(project->timeline()->visualMixer()->attributeWidth()->value(), 1280.0f);
}

// The largest canvas a project holds reads, on the timeline and on its visual mixer.
TEST(TimelineStateTest, TheLargestCanvasReads) {
    // Uses both ends of the allowed range. The width of 65535 comes from the mixer; the height is
    // first 0, which must be accepted for the parse to go on, and is then replaced by 65535 from
    // the timeline. One more, 65536, is refused in the cases below.
    Parser parser(nullptr, nullptr);
    auto const project = parseText(
        parser, document("<VisualMixer id=\"2\"><Attributes><Attribute id=\"3\" name=\"width\" "
                         "value=\"65535\"/><Attribute id=\"4\" name=\"height\" value=\"0\"/>"
                         "</Attributes></VisualMixer><Attributes><Attribute id=\"1\" name=\"height\" "
                         "value=\"65535\"/></Attributes>"));
    EXPECT_EQ(project->timeline()->attributeWidth()->value(), 65535.0f);
    EXPECT_EQ(project->timeline()->attributeHeight()->value(), 65535.0f);
}

// Mixers come into being only when their element is read, so code that walks a parsed timeline has
// to expect null for either one.
TEST(TimelineStateTest, EmptyTimelineCreatesNoMixer) {
    Parser parser(nullptr, nullptr);
    auto project = parseText(parser, document(""));
    EXPECT_EQ(project->timeline()->visualMixer(), nullptr);
    EXPECT_EQ(project->timeline()->audioMixer(), nullptr);
}

// A repeated name replaces the mixer rather than ending the parse, unlike a second VisualMixer,
// which is refused. The repeated id is accepted as well.
TEST(TimelineStateTest, SameGenericMixerNameKeepsTheLastOne) {
    Parser parser(nullptr, nullptr);
    auto project = parseText(parser, document("<GenericMixer id=\"1\" name=\"m\"><Tracks><GenericTrack/>"
                                              "</Tracks></GenericMixer><GenericMixer id=\"1\" name=\"m\"/>"));
    EXPECT_EQ(project->timeline()->mixerNames().size(), 1u);
    // The first mixer had one track and the second none. A count of 0 shows that the later one
    // took over completely; merging the two would give 1.
    EXPECT_EQ(project->timeline()->mixer("m")->numTracks(), 0);
}

// One refused document. The label becomes part of the test's name, so it has to be unique and made
// of letters, digits or underscores. The timeline text goes inside the Timeline element, and error
// holds the start of the expected message.
struct RefusalCase {
    char const* label;
    std::string timeline;
    std::string error;
};

class TimelineRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TimelineRefusalTest, EndsTheParse) {
    std::string const error = failure(GetParam().timeline);
    // Only the beginning is compared, because some messages go on after the expected part, such as
    // those ending in "line:". An error shorter than expected is compared whole and fails. An
    // empty expected text would match anything, so each case needs a real one.
    EXPECT_EQ(error.substr(0, GetParam().error.size()), GetParam().error);
}

// Several cases sit right beside an accepted value: 65536 against 65535 for a canvas side, and
// 2147483648 against the largest int, 2147483647. Sizes fail in two stages. Text that does not
// convert, such as " 1" or "inf", gives bad_lexical_cast; a number that converts but is out of
// range, such as 3e38 or -1, gives the canvas message with the document's own spelling in quotes.
// Names are matched by case, so "visualMixer", "Ident" and "Position" are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineRefusalTest,
    ::testing::Values(
        RefusalCase{"LowerCaseMixer", "<visualMixer id=\"1\"/>",
                    "Unexpected name \"visualMixer\" in Timeline line:"},
        RefusalCase{"MixerExtraAttribute", "<VisualMixer id=\"1\" name=\"x\"/>",
                    "Unexpected VisualMixer attribute \"name\"."},
        RefusalCase{"AudioMixerWithoutId", "<AudioMixer/>", "AudioMixer missing attributes."},
        RefusalCase{"GenericMixerWithoutName", "<GenericMixer id=\"1\"/>",
                    "GenericMixer missing attributes."},
        RefusalCase{"SecondVisualMixer", "<VisualMixer id=\"1\"/><VisualMixer id=\"2\"/>",
                    "Can't create a new video mixer if we already have one"},
        RefusalCase{"UnknownTimelineAttribute",
                    "<Attributes><Attribute id=\"1\" name=\"depth\" value=\"1\"/>"
                    "</Attributes>",
                    "Unexpected attribute \"depth\" in Attributes"},
        RefusalCase{"WidthWithLeadingBlank",
                    "<Attributes><Attribute id=\"1\" name=\"width\" value=\" 1\"/>"
                    "</Attributes>",
                    "bad_lexical_cast"},
        RefusalCase{"WidthWithoutValue", "<Attributes><Attribute id=\"1\" name=\"width\"/></Attributes>",
                    "bad_lexical_cast"},
        // A canvas side past every picture would be no pixel count for the renderer.
        RefusalCase{"WidthPastTheLargestCanvas",
                    "<Attributes><Attribute id=\"1\" name=\"width\" value=\"65536\"/></Attributes>",
                    "The canvas's width \"65536\" is past what a canvas holds: 0 to 65535 pixels"},
        RefusalCase{"HugeHeight",
                    "<Attributes><Attribute id=\"1\" name=\"height\" value=\"3e38\"/></Attributes>",
                    "The canvas's height \"3e38\" is past what a canvas holds: 0 to 65535 pixels"},
        RefusalCase{"NegativeWidth",
                    "<Attributes><Attribute id=\"1\" name=\"width\" value=\"-1\"/></Attributes>",
                    "The canvas's width \"-1\" is past what a canvas holds: 0 to 65535 pixels"},
        RefusalCase{"InfiniteMixerWidth",
                    "<VisualMixer id=\"1\"><Attributes><Attribute id=\"2\" name=\"width\" "
                    "value=\"inf\"/></Attributes></VisualMixer>",
                    "bad_lexical_cast"},
        RefusalCase{"MixerHeightPastTheLargestCanvas",
                    "<VisualMixer id=\"1\"><Attributes><Attribute id=\"2\" name=\"height\" "
                    "value=\"1e9\"/></Attributes></VisualMixer>",
                    "The canvas's height \"1e9\" is past what a canvas holds: 0 to 65535 pixels"},
        RefusalCase{"ColourWithoutParentheses",
                    "<Attributes><Attribute id=\"1\" name=\"backgroundColor\" "
                    "value=\"1,2,3,4\"/></Attributes>",
                    "bad_lexical_cast"},
        RefusalCase{"NotAnAttribute", "<Attributes><Value/></Attributes>",
                    "Unexpected name \"Value\" in Attributes"},
        RefusalCase{"VisualMixerSampleRate",
                    "<VisualMixer id=\"1\"><Attributes><Attribute id=\"2\" "
                    "name=\"sampleRate\" value=\"1\"/></Attributes></VisualMixer>",
                    "Unexpected attribute \"sampleRate\" in Attributes"},
        RefusalCase{"AudioMixerWidth",
                    "<AudioMixer id=\"1\"><Attributes><Attribute id=\"2\" name=\"width\" "
                    "value=\"1\"/></Attributes></AudioMixer>",
                    "Unexpected attribute \"width\" in Attributes"},
        RefusalCase{"AudioMixerParameters", "<AudioMixer id=\"1\"><Parameters/></AudioMixer>",
                    "Unexpected name \"Parameters\" in AudioMixer"},
        RefusalCase{"VisualMixerEffectsChild",
                    "<VisualMixer id=\"1\"><Effects><Effect/></Effects></VisualMixer>",
                    "Unexpected name \"Effect\" in Effects"},
        RefusalCase{"AudioTrackInVisualMixer",
                    "<VisualMixer id=\"1\"><Tracks><AudioTrack id=\"2\"/></Tracks>"
                    "</VisualMixer>",
                    "Unexpected name \"AudioTrack\" in Tracks"},
        RefusalCase{"TrackExtraAttribute",
                    "<VisualMixer id=\"1\"><Tracks><VisualTrack id=\"2\" name=\"x\"/>"
                    "</Tracks></VisualMixer>",
                    "Unexpected VisualTrack attribute \"name\"."},
        RefusalCase{"TrackIdWithLetters",
                    "<AudioMixer id=\"1\"><Tracks><AudioTrack id=\"2a\"/></Tracks>"
                    "</AudioMixer>",
                    "bad_lexical_cast"},
        RefusalCase{"TrackAttributeOtherThanIdent",
                    "<AudioMixer id=\"1\"><Tracks><AudioTrack id=\"2\"><Attributes><Attribute id=\"3\" "
                    "name=\"Ident\" value=\"x\"/></Attributes></AudioTrack></Tracks></AudioMixer>",
                    "Unexpected attribute \"Ident\" in Attributes"},
        RefusalCase{"TransformerUnderAudioTrack",
                    "<AudioMixer id=\"1\"><Tracks><AudioTrack id=\"2\"><Transformer/></AudioTrack></Tracks>"
                    "</AudioMixer>",
                    "Unexpected name \"Transformer\" in AudioTrack"},
        RefusalCase{"ParametersUnderGenericTrack",
                    "<GenericMixer id=\"1\" name=\"m\"><Tracks><GenericTrack><Parameters/></GenericTrack>"
                    "</Tracks></GenericMixer>",
                    "Unexpected name \"Parameters\" in GenericTrack"},
        RefusalCase{"TimelineMarkerParameter",
                    "<Parameters><Parameter id=\"1\" name=\"marker\"/></Parameters>",
                    "Unexpected parameter \"marker\" in Timeline State Parameters line:"},
        RefusalCase{
            "VisualMixerToc",
            "<VisualMixer id=\"1\"><Parameters><Parameter id=\"2\" name=\"toc\"/></Parameters></VisualMixer>",
            "Unexpected parameter \"toc\" in VisualMixer State Parameters line:"},
        RefusalCase{
            "VisualTrackParameter",
            "<VisualMixer id=\"1\"><Tracks><VisualTrack id=\"2\"><Parameters><InterpolatingParam id=\"3\" "
            "name=\"position\"/></Parameters></VisualTrack></Tracks></VisualMixer>",
            "Unexpected parameter \"position\" in Parameters line:"},
        RefusalCase{
            "AudioTrackCapitalPosition",
            "<AudioMixer id=\"1\"><Tracks><AudioTrack id=\"2\"><Parameters><InterpolatingParam id=\"3\" "
            "name=\"Position\"/></Parameters></AudioTrack></Tracks></AudioMixer>",
            "Unexpected parameter \"Position\" in Parameters line:"},
        RefusalCase{
            "AudioTrackPositionCodeWithBlank",
            "<AudioMixer id=\"1\"><Tracks><AudioTrack id=\"2\"><Parameters><InterpolatingParam id=\"3\" "
            "name=\"position\" value=\"(0,0,0)\" interp=\"linr \"/></Parameters></AudioTrack></Tracks>"
            "</AudioMixer>",
            "bad_lexical_cast"},
        RefusalCase{"MetaDataOtherChild", "<MetaData><item key=\"a\" val=\"b\"/></MetaData>",
                    "Unexpected name \"item\" in MetaData"},
        RefusalCase{"MetaDataWithoutVal", "<MetaData><entry key=\"a\"/></MetaData>",
                    "MetaDataEntry missing attributes."},
        RefusalCase{"MetaDataExtraAttribute", "<MetaData><entry key=\"a\" val=\"b\" kind=\"c\"/></MetaData>",
                    "Unexpected MetaDataEntry attribute \"kind\"."},
        RefusalCase{"MetaDataUnknownType", "<MetaData><entry key=\"a\" val=\"1\" type=\"Bool\"/></MetaData>",
                    "Unsupported metadata type: Bool\n"},
        RefusalCase{"MetaDataBoolWord", "<MetaData><entry key=\"a\" val=\"true\" type=\"bool\"/></MetaData>",
                    "bad_lexical_cast"},
        RefusalCase{"MetaDataIntTooLarge",
                    "<MetaData><entry key=\"a\" val=\"2147483648\" type=\"int\"/></MetaData>",
                    "bad_lexical_cast"}),
    [](auto const& info) { return std::string(info.param.label); });

// An entry without a type is read as a string. Entries are read in order, and the last two share a
// key but not a type.
TEST(MetaDataStateTest, ReadsTheThreeTypesAndKeepsTheLastOfAKey) {
    Parser parser(nullptr, nullptr);
    auto project = parseText(parser, document("<MetaData><entry key=\"text\" val=\" a b \"/>"
                                              "<entry key=\"typed\" val=\"x\" type=\"string\"/>"
                                              "<entry key=\"flag\" val=\"0\" type=\"bool\"/>"
                                              "<entry key=\"low\" val=\"-2147483648\" type=\"int\"/>"
                                              "<entry key=\"twice\" val=\"1\" type=\"int\"/>"
                                              "<entry key=\"twice\" val=\"1\"><inside/></entry></MetaData>"));
    auto const timeline = project->timeline();
    // Blanks around a string value are part of it and are kept, whereas a blank before a number
    // makes the conversion fail.
    EXPECT_EQ(timeline->metaDataValue("text"), " a b ");
    EXPECT_EQ(timeline->metaDataValue("typed"), "x");
    // Asks for the stored attribute itself, since the value false checked next would not show by
    // itself that an entry had been read.
    ASSERT_NE(timeline->metaDataAttribute<bool>("flag"), nullptr);
    EXPECT_FALSE(timeline->metaDataValue<bool>("flag"));
    // The smallest int is written as a difference because 2147483648 does not fit an int, so
    // negating that literal would not be an int expression. The document's -2147483648 is the
    // lowest value that still reads.
    EXPECT_EQ(timeline->metaDataValue<int>("low"), -2147483647 - 1);
    // The key first holds the int 1 and then the untyped text "1". The later entry replaces the
    // earlier one together with its type, so the int lookup gives null instead of the old number.
    // The nested element inside that last entry does not stop it from being read.
    EXPECT_EQ(timeline->metaDataAttribute<int>("twice"), nullptr);
    EXPECT_EQ(timeline->metaDataValue("twice"), "1");
}

} // namespace
