// Groups and captions in the clip lists of generic tracks: how they are created, placed, nested and
// refused, on real projects read through the real parser.
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "parser/ParserTestSupport.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::parseText;

namespace {

// Puts the clips into the single track of a mixer named "m", the name firstTrack() looks up. The
// project, timeline and mixer take ids 1 to 3.
std::string groupStateDocument(std::string const& medias) {
    return "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n<Timeline id=\"2\">\n"
           "<GenericMixer id=\"3\" name=\"m\"><Tracks><GenericTrack><Medias>" +
           medias + "</Medias></GenericTrack></Tracks></GenericMixer>\n</Timeline>\n</Project>\n";
}

// Here times is ready-made attribute text holding start, duration, scalar and mediaStart, while
// inside becomes the element's content. mediaDuration is fixed at 0, yet the groups read back with
// the length given by duration.
std::string group(int id, std::string const& times, std::string const& inside = "") {
    return "<Group id=\"" + std::to_string(id) + "\" " + times +
           " mediaDuration=\"0\" baseWidthAttr=\"640\" baseHeightAttr=\"360.5\">" + inside + "</Group>";
}

// Meant as the inside argument of group(). Unlike the outer mixer, this one carries neither id nor
// name, so tests reach it through its group's mixer().
std::string nested(std::string const& medias) {
    return "<GenericMixer><Tracks><GenericTrack><Medias>" + medias +
           "</Medias></GenericTrack></Tracks></GenericMixer>";
}

std::string groupStateFailure(std::string const& medias) {
    Parser parser(nullptr, nullptr);
    try {
        parseText(parser, groupStateDocument(medias));
    } catch (boost::bad_lexical_cast const&) {
        return "bad_lexical_cast";
    } catch (std::exception const& error) {
        return error.what();
    }
    return "no error";
}

// Index 0 is the only track groupStateDocument() writes.
std::shared_ptr<Track const> firstTrack(Project const& project) {
    return project.timeline()->mixer("m")->trackAtIndex(0);
}

TEST(GroupStateTest, GroupWithMediaStartIsTrimmedToItsStart) {
    Parser parser(nullptr, nullptr);
    auto project = parseText(
        parser,
        groupStateDocument(group(40, "start=\"100\" duration=\"50\" scalar=\"1\" mediaStart=\"10\"")));
    auto const read = parser.symbolTable()->symbolForIdent<Group>(40);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->trackRange().start(), 100);
    EXPECT_EQ(read->trackRange().duration(), 50);
    EXPECT_EQ(read->mediaRange().start(), 10.0);
    EXPECT_EQ(read->scalar(), 1.0);
    EXPECT_EQ(read->baseWidthAttr()->value(), 640.0f);
    // 360.5 has an exact float value, so the equality check is sound and also shows that the
    // fraction is kept.
    EXPECT_EQ(read->baseHeightAttr()->value(), 360.5f);
    // The symbol table alone would not prove placement; this checks that the same object sits on
    // the track.
    EXPECT_TRUE(firstTrack(*project)->hasMedia(read));
}

// The scalar must alter neither stored number: with 1.5 the track duration stays 60, not 90 or 40,
// and the media start stays 12, not 18 or 8.
TEST(GroupStateTest, StretchedGroupKeepsRangeMediaStartAndScalar) {
    Parser parser(nullptr, nullptr);
    parseText(parser,
              groupStateDocument(group(41, "start=\"30\" duration=\"60\" scalar=\"1.5\" mediaStart=\"12\"")));
    auto const read = parser.symbolTable()->symbolForIdent<Group>(41);
    EXPECT_EQ(read->trackRange().start(), 30);
    EXPECT_EQ(read->trackRange().duration(), 60);
    EXPECT_EQ(read->mediaRange().start(), 12.0);
    EXPECT_EQ(read->scalar(), 1.5);
}

// The calls nest from the inside out, each group's text becoming the content of the next mixer.
// Ids 1 to 3 also belong to the surrounding project, timeline and mixer, and the lookups by type
// Group are still expected to find the groups.
TEST(GroupStateTest, GroupsNestThreeDeepEachInItsOwnMixer) {
    Parser parser(nullptr, nullptr);
    std::string const times = "start=\"0\" duration=\"90\" scalar=\"1\" mediaStart=\"0\"";
    parseText(parser, groupStateDocument(group(1, times,
                                               nested(group(2, times,
                                                            nested(group(3, times,
                                                                         "<MetaData><entry key=\"depth\" "
                                                                         "val=\"3\" type=\"int\"/>"
                                                                         "</MetaData>")))))));
    SymbolTable const& symbols = *parser.symbolTable();
    auto const outer = symbols.symbolForIdent<Group>(1);
    auto const middle = symbols.symbolForIdent<Group>(2);
    auto const inner = symbols.symbolForIdent<Group>(3);
    // Asserted before track 0 is touched, so a lost nested mixer ends the test here rather than at
    // an invalid index.
    ASSERT_EQ(outer->mixer()->numTracks(), 1);
    EXPECT_TRUE(outer->mixer()->trackAtIndex(0)->hasMedia(middle));
    ASSERT_EQ(middle->mixer()->numTracks(), 1);
    EXPECT_TRUE(middle->mixer()->trackAtIndex(0)->hasMedia(inner));
    // The innermost group has no mixer in its document, but mixer() still gives one, without
    // tracks.
    EXPECT_EQ(inner->mixer()->numTracks(), 0);
    EXPECT_EQ(inner->metaDataValue<int>("depth"), 3);
}

// The second caption's duration of 200 is its mediaDuration of 100 times the scalar 2, and its
// maxMediaDuration of 7 does not shorten it. Leaving out allowTrimOut reads as false.
TEST(GroupStateTest, CaptionsWithAndWithoutTrimOutFreedom) {
    Parser parser(nullptr, nullptr);
    parseText(parser, groupStateDocument(
                          "<Caption id=\"5\" start=\"0\" duration=\"40\" scalar=\"1\" mediaStart=\"0\" "
                          "mediaDuration=\"40\" maxMediaDuration=\"40.9\"/>"
                          "<Caption id=\"6\" start=\"50\" duration=\"200\" scalar=\"2\" mediaStart=\"1/3\" "
                          "mediaDuration=\"100\" maxMediaDuration=\"7\" allowTrimOut=\"1\"/>"));
    auto const bounded = parser.symbolTable()->symbolForIdent<Caption>(5);
    auto const free = parser.symbolTable()->symbolForIdent<Caption>(6);
    ASSERT_NE(bounded, nullptr);
    ASSERT_NE(free, nullptr);
    EXPECT_FALSE(bounded->allowTrimOut());
    EXPECT_EQ(bounded->trackRange(), Range<long long>(0, 40));
    EXPECT_TRUE(free->allowTrimOut());
    // The second argument of Range is a duration, not an end: this caption covers 50 to 250.
    EXPECT_EQ(free->trackRange(), Range<long long>(50, 200));
    // The start is compared as a fraction, because 1/3 has no exact floating-point value.
    EXPECT_EQ(free->rationalMediaRange().start(), SafeRational(1, 3));
    EXPECT_EQ(free->rationalScalar(), SafeRational(2));
}

// The name attribute decides which parameter of the group is filled. Both values are exact in
// binary, so they can be compared with plain equality.
TEST(GroupStateTest, GroupParametersAreReadIntoTheGroup) {
    Parser parser(nullptr, nullptr);
    parseText(parser, groupStateDocument(
                          group(7, "start=\"0\" duration=\"90\" scalar=\"1\" mediaStart=\"0\"",
                                "<Parameters><InterpolatingParam id=\"8\" name=\"volume\" value=\"0.25\" "
                                "interp=\"linr\"/><InterpolatingParam id=\"9\" name=\"opacity\" "
                                "value=\"0.5\" interp=\"esIn\"/></Parameters>")));
    auto const read = parser.symbolTable()->symbolForIdent<Group>(7);
    EXPECT_EQ(read->volume()->valueAtTime(RationalTime(0)), 0.25);
    EXPECT_EQ(read->opacity()->valueAtTime(RationalTime(0)), 0.5);
    // The document's id must lead to the very object the group uses, not to a separate copy.
    EXPECT_EQ(parser.symbolTable()->symbolForIdent<Parameter<double>>(8), read->volume());
    // A group without captions in its document does not gain them.
    EXPECT_FALSE(read->hasCaptions());
}

// medias and error are strings rather than char pointers because several cases build their text by
// concatenation, and a pointer into such a temporary would dangle.
struct GroupStateRefusal {
    char const* label;
    std::string medias;
    std::string error;
};

class MediasRefusalTest : public ::testing::TestWithParam<GroupStateRefusal> {};

TEST_P(MediasRefusalTest, EndsTheParse) {
    std::string const error = groupStateFailure(GetParam().medias);
    // Only the beginning is compared, so an expected text can stop at "line:" and leave the
    // position open. A message shorter than expected, such as "no error", still fails.
    EXPECT_EQ(error.substr(0, GetParam().error.size()), GetParam().error);
}

// Shared by the cases below. Two groups with these times both cover 0 to 10 on one track, which is
// what makes OverlappingGroups collide.
std::string const times = "start=\"0\" duration=\"10\" scalar=\"1\" mediaStart=\"0\"";

// GroupWithoutMediaDuration spells out its element because group() always writes that attribute.
// Names are case-sensitive: "group" and "Opacity" are refused where "Group" and "opacity" are
// read. allowTrimOut takes "1", as the caption test shows, but the word "true" fails the
// conversion.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediasRefusalTest,
    ::testing::Values(
        GroupStateRefusal{"UnknownClip", "<Foo/>", "Unexpected name \"Foo\" in Medias line:"},
        GroupStateRefusal{"LowerCaseGroup", "<group/>", "Unexpected name \"group\" in Medias line:"},
        GroupStateRefusal{"GroupWithoutMediaDuration",
                          "<Group id=\"1\" " + times + " baseWidthAttr=\"1\" baseHeightAttr=\"1\"/>",
                          "Group missing attributes."},
        GroupStateRefusal{"EffectsInGroup", group(1, times, "<Effects/>"),
                          "Unexpected name \"Effects\" in Group line:"},
        GroupStateRefusal{
            "UnknownGroupParameter",
            group(1, times, "<Parameters><InterpolatingParam id=\"9\" name=\"Opacity\"/></Parameters>"),
            "Unexpected parameter \"Opacity\" in Group line:"},
        GroupStateRefusal{"CaptionTrimOutWord",
                          "<Caption id=\"5\" " + times +
                              " mediaDuration=\"10\" maxMediaDuration=\"10\" allowTrimOut=\"true\"/>",
                          "bad_lexical_cast"},
        GroupStateRefusal{"OverlappingGroups", group(1, times) + group(2, times), "Collision"},
        GroupStateRefusal{"LinkWithoutLink", group(1, times, "<LinkedMedia><MediaLink/></LinkedMedia>"),
                          "Media Link missing attributes."}),
    [](auto const& info) { return std::string(info.param.label); });

} // namespace
