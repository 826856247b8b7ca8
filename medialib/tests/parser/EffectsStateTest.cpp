// Reading effects and their edge modifications: effects made from the catalogue by name, ranged,
// appended to their owner in document order and registered; the groups of edge modifications of an
// effect with their lengths and functions; and the round trip of effects on every track kind.
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/AddLeftEdgeModCmd.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/AddRightEdgeModCmd.h"
#include "medialib/commands/MoveLeftEdgeModCmd.h"
#include "medialib/commands/MoveRightEdgeModCmd.h"
#include "medialib/commands/NewAudioMixerCmd.h"
#include "medialib/commands/NewAudioTrackCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/NewVisualMixerCmd.h"
#include "medialib/commands/NewVisualTrackCmd.h"
#include "medialib/datatypes/Point.h"
#include "medialib/edgemods/EdgeModification.h"
#include "medialib/edgemods/FadeFromValueFunc.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/edgemods/FadeToValueFunc.h"
#include "medialib/edgemods/MixerXSlideInFunc.h"
#include "medialib/edgemods/MixerXSlideOutFunc.h"
#include "medialib/edgemods/MixerYSlideInFunc.h"
#include "medialib/edgemods/MixerYSlideOutFunc.h"
#include "medialib/edgemods/RotateFunc.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualTrack.h"
#include "parser/ParserTestSupport.h"

#include <any>
#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::parseText;

namespace {

// A project whose one generic track holds the given "Effects" content.
std::string effectsStateDocument(std::string const& effects) {
    // The effects text is pasted in as markup without escaping, so callers pass well-formed
    // elements. The mixer name "m" and its single track are what theTrack looks up afterwards.
    return "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n<Timeline id=\"2\">\n"
           "<GenericMixer id=\"3\" name=\"m\"><Tracks><GenericTrack><Effects>\n" +
           effects + "</Effects></GenericTrack></Tracks></GenericMixer>\n</Timeline>\n</Project>\n";
}

// Works for projects parsed from effectsStateDocument, which fixes the mixer name and puts the
// track at index 0. Nothing is checked for null on the way.
std::shared_ptr<Track const> theTrack(Project const& project) {
    return project.timeline()->mixer("m")->trackAtIndex(0);
}

// Turns the outcome of a parse into a text that can be compared: the exception's message, a fixed
// word for a failed number conversion, or "no error". A refusal case whose document parses after
// all therefore fails, because "no error" does not begin with its message.
std::string effectsStateFailure(std::string const& effects) {
    Parser parser(nullptr, nullptr);
    try {
        // The project returned by the parse is dropped, since only the exception matters here. The
        // handler for bad_lexical_cast has to stand first: it derives from std::exception, so the
        // general handler would otherwise catch it and return the library's own wording.
        parseText(parser, effectsStateDocument(effects));
    } catch (boost::bad_lexical_cast const&) {
        return "bad_lexical_cast";
    } catch (std::exception const& error) {
        return error.what();
    }
    return "no error";
}

// The extra text is joined directly to the closing quote of the name, so a non-empty one has to
// begin with a blank, as in " range=\"(0,90)\"". An empty body still gives an opening and a
// closing tag.
std::string glow(std::string const& id, std::string const& extra, std::string const& body) {
    return "<GenericEffect id=\"" + id + "\" name=\"Glow\"" + extra + ">" + body + "</GenericEffect>\n";
}

// The ids 51 and 52 are what the edge modifications in the tests refer to. This text has to come
// before them in an effect, because a reference is resolved when it is read and a later
// registration does not help.
std::string const radius =
    "<Parameters><InterpolatingParam id=\"51\" name=\"radius\" value=\"10\" interp=\"linr\"/>"
    "<InterpolatingParam id=\"52\" name=\"intensity\"/></Parameters>";

TEST(EffectsStateTest, EffectsAreAppendedInDocumentOrderAndRegistered) {
    Parser parser(nullptr, nullptr);
    // The ids run 9, 4, 9, so sorting by id would put Sepia first and keeping one effect per id
    // would leave two. Only plain appending gives Glow, Sepia, Glow.
    auto const project = parseText(parser, effectsStateDocument(glow("9", "", "") +
                                                                "<GenericEffect id=\"4\" name=\"Sepia\"/>\n" +
                                                                glow("9", " range=\"(0/1,90/1)\"", "")));
    auto const track = theTrack(*project);
    // Stops the test if the count is wrong, since indexes 0 to 2 are read below.
    ASSERT_EQ(track->numEffects(), 3);
    EXPECT_EQ(track->effectAtIndex(0)->name(), "Glow");
    EXPECT_EQ(track->effectAtIndex(1)->name(), "Sepia");
    // The later effect under an id replaces the earlier one in the table; both stay on the track.
    EXPECT_EQ(parser.symbolTable()->symbolForIdent<Effect>(9), track->effectAtIndex(2));
    // Id 4 was used once, so the replacement under id 9 must leave its entry alone.
    EXPECT_EQ(parser.symbolTable()->symbolForIdent<Effect>(4), track->effectAtIndex(1));
    // Without "range" an effect keeps the range of a new one.
    EXPECT_EQ(track->effectAtIndex(0)->parameterRange(), s_defaultEffectRange);
}

// One row of the range table. The label becomes the ending of the test name, so it has to be
// unique and made of letters, digits or underscores; the text is the bare attribute value, to
// which the test adds the quotes.
struct RangeCase {
    char const* label;
    char const* text;
    Range<RationalTime> range;
};

class EffectsRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(EffectsRangeTest, ReadsTheRange) {
    Parser parser(nullptr, nullptr);
    // The added text begins with the blank that glow needs between the name and the next
    // attribute.
    auto const project = parseText(
        parser, effectsStateDocument(glow("5", std::string(" range=\"") + GetParam().text + "\"", "")));
    EXPECT_EQ(theTrack(*project)->effectAtIndex(0)->parameterRange(), GetParam().range);
}

// A whole number means the same as a fraction over one, so "(0,90)" equals "(0/1,90/1)", and
// brackets with a semicolon read like parentheses with a comma. Fractions stay exact: "(1/2,3/2)"
// is not rounded, unlike the length of an edge group. Blanks are a different matter and are
// refused, as the refusal table shows.
INSTANTIATE_TEST_SUITE_P(
    Forms, EffectsRangeTest,
    ::testing::Values(RangeCase{"Fractions", "(0/1,90/1)", {RationalTime(0), RationalTime(90)}},
                      RangeCase{"WholeTicks", "(0,90)", {RationalTime(0), RationalTime(90)}},
                      RangeCase{"AnySeparators", "[0/1;90/1]", {RationalTime(0), RationalTime(90)}},
                      RangeCase{"Exact", "(1/2,3/2)", {RationalTime(1, 2), RationalTime(3, 2)}},
                      RangeCase{"Negative", "(-5,20)", {RationalTime(-5), RationalTime(20)}}),
    [](auto const& info) { return std::string(info.param.label); });

// Reads one effect holding everything at once: parameters, named and unnamed edge groups on both
// sides, and metadata. It then checks that the edge modifications point at the effect's own
// parameters and that their functions compute the expected values.
TEST(EffectsStateTest, ParametersMetadataAndEdgeModificationsReachTheEffect) {
    Parser parser(nullptr, nullptr);
    // FadeInFunc carries an unknown attribute and an unknown child on purpose, and both are
    // ignored; Rotate refuses an extra attribute, as the refusal table shows. The name "fade" is
    // used on both sides to show that left and right groups are kept apart.
    auto const project = parseText(
        parser, effectsStateDocument(
                    glow("5", " range=\"(0,90)\"",
                         radius + "<LeftEdgeMods length=\"7/2\" groupName=\"fade\"><EdgeMod parameter=\"51\">"
                                  "<FadeInFunc any=\"thing\"><Whatever/></FadeInFunc></EdgeMod>"
                                  "<EdgeMod parameter=\"52\"><Rotate id=\"1\" numRotations=\"-2\"/></EdgeMod>"
                                  "</LeftEdgeMods>"
                                  "<RightEdgeMods length=\"10\" groupName=\"fade\"><EdgeMod parameter=\"51\">"
                                  "<FadeToValueFunc id=\"2\" value=\"100\"/></EdgeMod></RightEdgeMods>"
                                  "<LeftEdgeMods length=\"-7/2\"/><LeftEdgeMods length=\"5\"/>"
                                  "<MetaData><entry key=\"k\" val=\"v\"/></MetaData>")));
    auto const effect = std::dynamic_pointer_cast<GenericEffect const>(theTrack(*project)->effectAtIndex(0));
    ASSERT_NE(effect, nullptr);
    auto const radiusParam = effect->parameterWithName("radius");
    // The table holds the very parameter object that the effect owns, not an equal one. Edge
    // modifications find their parameter through its id, which is why the first left modification
    // below can be compared with the same pointer.
    EXPECT_EQ(parser.symbolTable()->symbolForIdent<Parameter<double>>(51), radiusParam);
    EXPECT_EQ(effect->metaDataValue("k"), "v");

    // The written length 7/2 is 3.5 and is cut to the whole number 3. The right group of the same
    // name keeps its own length of 10.
    EXPECT_EQ(effect->leftEdgeModificationLength("fade"), SafeRational(3, 1));
    EXPECT_EQ(effect->rightEdgeModificationLength("fade"), SafeRational(10, 1));
    // Two groups without a name add up: -3 (truncated toward zero) and 5.
    EXPECT_EQ(effect->leftEdgeModificationLength(""), SafeRational(2, 1));
    auto const left = effect->leftEdgeModifications("fade");
    // Calling front or back on an empty vector is undefined, so the size is settled first. The
    // order follows the document: the fade for 51, then the rotation for 52.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left.front().parameter(), radiusParam);
    EXPECT_EQ(left.front().func().ident(), "FadeInFunc");
    // The ident equals the element name, "Rotate", and not the class name. The check after it
    // works in radians: -2 turns times 2 pi is -4 pi, so an input of 1.0 ends near -11.57.
    EXPECT_EQ(left.back().func().ident(), "Rotate");
    // A rotation adds whole turns over the edge: two backwards by its end.
    EXPECT_DOUBLE_EQ(left.back().func().execute(SafeRational(1, 1), 1.0), 1.0 - 4 * 3.141592653589793);
    auto const right = effect->rightEdgeModifications("fade");
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right.front().func().ident(), "FadeToValueFunc");
    // At position 1 the fade has fully arrived: the result is the 100 from the document, and
    // nothing of the incoming 4.0 remains.
    EXPECT_DOUBLE_EQ(right.front().func().execute(SafeRational(1, 1), 4.0), 100.0);
}

// One document that must be refused. The effects are a std::string because many rows are built by
// glow and edgeMod, and the message holds only the beginning of the expected text.
struct EffectsStateRefusalCase {
    char const* label;
    std::string effects;
    char const* message;
};

class EffectsRefusalTest : public ::testing::TestWithParam<EffectsStateRefusalCase> {};

TEST_P(EffectsRefusalTest, EndsTheParse) {
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // when the text begins with the message and npos otherwise. That lets rows end at "line:"
    // without fixing what follows. The second parse, for the failure output, runs only when the
    // check fails.
    EXPECT_EQ(effectsStateFailure(GetParam().effects).rfind(GetParam().message, 0), 0u)
        << effectsStateFailure(GetParam().effects);
}

// The first argument is the whole attribute text, not just an id, so that a row can add a
// forbidden attribute beside it. The parameters are put before the group, so 51 and 52 can be
// referred to and a row fails for its own reason.
std::string edgeMod(std::string const& parameter, std::string const& funcs) {
    return glow("5", "",
                radius + "<LeftEdgeMods length=\"3\"><EdgeMod " + parameter + ">" + funcs +
                    "</EdgeMod></LeftEdgeMods>");
}

// Some rows also fix the order or the strictness of checks. OnlyIdAndRange has an id that is no
// number, yet the missing name is reported, so attributes are counted before they are converted.
// Names are case-sensitive: "glow" and "fadeInFunc" are unknown. Group lengths take "7/2" but not
// "1.5", and fade values take whole numbers only, while a slide angle may have a fraction.
INSTANTIATE_TEST_SUITE_P(
    Bad, EffectsRefusalTest,
    ::testing::Values(
        EffectsStateRefusalCase{"NotAnEffect", "<Effect id=\"1\" name=\"Glow\"/>",
                                "Unexpected name \"Effect\" in Effects"},
        EffectsStateRefusalCase{"UnknownName", "<GenericEffect id=\"1\" name=\"glow\"/>",
                                "unrecognized name effect"},
        EffectsStateRefusalCase{"OnlyIdAndRange", "<GenericEffect id=\"x\" range=\"(0,9)\"/>",
                                "Generic Effect missing attributes."},
        EffectsStateRefusalCase{"ExtraAttribute", "<GenericEffect id=\"1\" name=\"Glow\" kind=\"x\"/>",
                                "Unexpected Generic Effect attribute \"kind\"."},
        EffectsStateRefusalCase{"IdNotANumber", "<GenericEffect id=\"one\" name=\"Glow\"/>",
                                "bad_lexical_cast"},
        EffectsStateRefusalCase{"RangeWithBlank", glow("1", " range=\"(0/1, 90/1)\"", ""),
                                "bad_lexical_cast"},
        EffectsStateRefusalCase{"RangeWithTrailingBlank", glow("1", " range=\"(0/1,90/1) \"", ""),
                                "bad_lexical_cast"},
        EffectsStateRefusalCase{
            "UnknownParameter",
            glow("1", "", "<Parameters><InterpolatingParam id=\"2\" name=\"size\"/></Parameters>"),
            "Generic Effect:Glow does not have a parameter:size line:"},
        EffectsStateRefusalCase{"UnknownChild", glow("1", "", "<Transformer/>"),
                                "Unexpected name \"Transformer\" in Generic Effect line:"},
        EffectsStateRefusalCase{"GroupWithoutLength", glow("1", "", "<LeftEdgeMods groupName=\"g\"/>"),
                                "left edge mods missing attributes."},
        EffectsStateRefusalCase{"GroupLengthNotAFraction", glow("1", "", "<RightEdgeMods length=\"1.5\"/>"),
                                "bad_lexical_cast"},
        EffectsStateRefusalCase{"GroupChild",
                                glow("1", "", "<RightEdgeMods length=\"1\"><FadeInFunc/></RightEdgeMods>"),
                                "Unexpected name \"FadeInFunc\" in right edge mods line:"},
        EffectsStateRefusalCase{"EdgeModWithId", edgeMod("parameter=\"51\" id=\"3\"", ""),
                                "Unexpected edge mod attribute \"id\"."},
        EffectsStateRefusalCase{"EdgeModParameterUnknown", edgeMod("parameter=\"77\"", "<FadeInFunc/>"),
                                "ident not found in source table"},
        EffectsStateRefusalCase{
            "EdgeModParameterRegisteredLater",
            glow("5", "", "<LeftEdgeMods length=\"3\"><EdgeMod parameter=\"51\"/></LeftEdgeMods>" + radius),
            "ident not found in source table"},
        EffectsStateRefusalCase{"UnknownFunction", edgeMod("parameter=\"51\"", "<fadeInFunc/>"),
                                "Unexpected name \"fadeInFunc\" in edge mod funcs line:"},
        EffectsStateRefusalCase{"RotateExtraAttribute",
                                edgeMod("parameter=\"51\"", "<Rotate id=\"1\" numRotations=\"1\" x=\"\"/>"),
                                "Unexpected rotate func state attribute \"x\"."},
        EffectsStateRefusalCase{"SlideWithoutAngle", edgeMod("parameter=\"51\"", "<MixerYSlideIn id=\"1\"/>"),
                                "slide y in func state missing attributes."},
        EffectsStateRefusalCase{"SlideAngleNotANumber",
                                edgeMod("parameter=\"51\"", "<MixerYSlideOut id=\"1\" angle=\"up\"/>"),
                                "bad_lexical_cast"},
        EffectsStateRefusalCase{"FadeValueWithFraction",
                                edgeMod("parameter=\"51\"", "<FadeFromValueFunc id=\"1\" value=\"0.5\"/>"),
                                "bad_lexical_cast"},
        EffectsStateRefusalCase{"FadeValueWithoutId",
                                edgeMod("parameter=\"51\"", "<FadeToValueFunc value=\"1\"/>"),
                                "fadeFromValue func state missing attributes."},
        EffectsStateRefusalCase{"TwoFunctionsForOneParameter",
                                edgeMod("parameter=\"51\"", "<FadeInFunc/><FadeOutFunc/>"),
                                "trying to add an edge mod for a parameter already with a mod"}),
    [](auto const& info) { return std::string(info.param.label); });

// --- round trip ---------------------------------------------------------------

std::shared_ptr<GenericEffect> addGlow(std::shared_ptr<Project> const& project,
                                       std::shared_ptr<Effectable const> const& owner,
                                       Range<RationalTime> const& range) {
    // The effect is created for the project through a weak pointer, which does not keep the
    // project alive. The range is set before the effect is handed to its owner, and the same
    // object is returned so that the caller can go on to edit its parameters and edges.
    auto effect = std::make_shared<GenericEffect>("Glow", std::weak_ptr<ThreadSafe const>(project));
    effect->setParameterRange(range);
    project->execute(AddEffectCmd::create(owner, effect));
    return effect;
}

// Gives null when the parameter does not hold doubles. Callers do not check, so the name has to be
// a number parameter of the effect, as "radius" and "intensity" are for Glow.
std::shared_ptr<Parameter<double> const> doubleParam(GenericEffect const& effect, char const* name) {
    return std::dynamic_pointer_cast<Parameter<double> const>(effect.parameterWithName(name));
}

// Builds a project through commands, with effects on visual, audio and generic tracks and on the
// three mixers, then writes it, reads it and writes it again. Comparing the two texts covers
// whatever the writer puts out without a check for each value.
TEST(EffectsStateTest, EffectsOnEveryTrackAndMixerKindWriteTheSameBytesAfterReadingBack) {
    auto project = Project::create(30, 1);
    project->execute(NewVisualMixerCmd::create(640.0f, 480.0f));
    project->execute(NewAudioMixerCmd::create(44100, 16, 2));
    // The command is kept in a variable because the mixer it makes is asked for later. It has to
    // be executed before the generic track's command is built, since createdMixer() is already
    // called while building that one.
    auto side = NewMixerCmd::create("side");
    project->execute(side);
    auto visual = NewVisualTrackCmd::create(-1);
    project->execute(visual);
    auto audio = NewAudioTrackCmd::create(-1);
    project->execute(audio);
    auto generic = NewTrackCmd<Mixer, Track>::create(side->createdMixer(), -1);
    project->execute(generic);

    auto const first = addGlow(project, visual->visualTrack(), Range<RationalTime>(0, 90));
    auto const radiusParam = doubleParam(*first, "radius");
    auto const intensity = doubleParam(*first, "intensity");
    // The key frame command is made for interpolating parameters, while doubleParam returns the
    // more general type, hence the cast.
    project->execute(std::make_shared<AddParameterKeyFrameCmd<InterpolatingParam<double>>>(
        std::dynamic_pointer_cast<InterpolatingParam<double> const>(radiusParam), RationalTime(12), 40.0,
        RationalTime(0)));
    // The ampersand has to be escaped in the document and restored in reading, or the second text
    // would differ.
    first->addMetaData<std::string>("note", "soft & warm");
    std::shared_ptr<EdgeModifiable const> const target = first;
    // The first effect gets a group on both sides under one name, with the lengths 15 and 20
    // telling them apart.
    project->execute(MoveLeftEdgeModCmd::create(target, "fade", SafeRational(15, 1)));
    project->execute(AddLeftEdgeModCmd::create(target, "fade", EdgeModification(radiusParam, FadeInFunc())));
    project->execute(AddLeftEdgeModCmd::create(target, "fade", EdgeModification(intensity, RotateFunc(2))));
    project->execute(MoveRightEdgeModCmd::create(target, "fade", SafeRational(20, 1)));
    project->execute(
        AddRightEdgeModCmd::create(target, "fade", EdgeModification(radiusParam, FadeOutFunc())));
    // A group with an empty name stands beside "fade" on the left. Intensity is modified in both,
    // which is allowed because the limit of one modification per parameter holds within a group.
    project->execute(MoveLeftEdgeModCmd::create(target, "", SafeRational(5, 1)));
    project->execute(
        AddLeftEdgeModCmd::create(target, "", EdgeModification(intensity, FadeFromValueFunc(3))));
    // This group exists on the right side only, so reading must not depend on a left partner. Its
    // fade value of -4 also takes a negative number through the round trip.
    project->execute(MoveRightEdgeModCmd::create(target, "slides", SafeRational(6, 1)));
    project->execute(
        AddRightEdgeModCmd::create(target, "slides", EdgeModification(intensity, FadeToValueFunc(-4))));

    // The fractional range must come out unrounded; the search further down looks for exactly
    // "(1/2,3/2)".
    auto const second =
        addGlow(project, audio->audioTrack(), Range<RationalTime>(RationalTime(1, 2), RationalTime(3, 2)));
    std::shared_ptr<EdgeModifiable const> const secondTarget = second;
    project->execute(MoveLeftEdgeModCmd::create(secondTarget, "slide", SafeRational(1, 1)));
    // The horizontal slides take no argument, while the vertical ones carry an angle that the
    // reader insists on. Here it is 0 on the left and 1.5 on the right, so both a zero and a
    // fraction have to be written.
    project->execute(AddLeftEdgeModCmd::create(
        secondTarget, "slide", EdgeModification(doubleParam(*second, "radius"), MixerXSlideInFunc())));
    project->execute(AddLeftEdgeModCmd::create(
        secondTarget, "slide", EdgeModification(doubleParam(*second, "intensity"), MixerYSlideInFunc(0))));
    project->execute(MoveRightEdgeModCmd::create(secondTarget, "slide", SafeRational(1, 1)));
    project->execute(AddRightEdgeModCmd::create(
        secondTarget, "slide", EdgeModification(doubleParam(*second, "radius"), MixerXSlideOutFunc())));
    project->execute(AddRightEdgeModCmd::create(
        secondTarget, "slide", EdgeModification(doubleParam(*second, "intensity"), MixerYSlideOutFunc(1.5))));

    // This effect is given the default range explicitly, while the Sepia after it is left with the
    // range it was made with. Both sit on the same generic track, so their order matters too.
    addGlow(project, generic->createdTrack(), s_defaultEffectRange);
    auto sepia = std::make_shared<GenericEffect>("Sepia", std::weak_ptr<ThreadSafe const>(project));
    project->execute(AddEffectCmd::create(generic->createdTrack(), sepia));

    // An effect with a parameter of every kind the reader reads.
    EffectDef every("VtTestEveryParameterKind");
    // Parameters without a value get an empty std::any. The label is wrapped in std::string
    // because std::any keeps the exact type it is given, and a bare literal would be stored as a
    // character pointer. Its quotes and ampersand test the escaping of attribute values.
    every.addParamDef("amount", "double", std::any(0.5), std::any(1.0), std::any(0.0))
        .addParamDef("count", "int", std::any(2), std::any(10), std::any(0))
        .addParamDef("center", "point", std::any(Point(1.5, -2, 0)), std::any(), std::any())
        .addParamDef("tint", "color", std::any(), std::any(), std::any())
        .addParamDef("label", "string", std::any(std::string("a, \"b\" & c")), std::any(), std::any());
    // The definition has to be in the library before the effect is made, because effects are made
    // by name, both here and in the reader. The library is one shared instance and the entry is
    // not removed, so it remains for tests that run later in the same process.
    EffectLibrary::instance().addEffect(every, EffectLibrary::categoryVisualEffects());
    auto const everyKind =
        std::make_shared<GenericEffect>("VtTestEveryParameterKind", std::weak_ptr<ThreadSafe const>(project));
    project->execute(AddEffectCmd::create(visual->visualTrack(), everyKind));

    // The writer puts a mixer's effects out like a track's.
    project->execute(AddEffectCmd::create(
        side->createdMixer(),
        std::make_shared<GenericEffect>("Comic", std::weak_ptr<ThreadSafe const>(project))));
    // The visual and audio mixers get the same kind of effect, so together with the side mixer
    // three sorts of mixer have to write and read their effects.
    project->execute(AddEffectCmd::create(
        project->timeline()->visualMixer(),
        std::make_shared<GenericEffect>("Sepia", std::weak_ptr<ThreadSafe const>(project))));
    project->execute(AddEffectCmd::create(
        project->timeline()->audioMixer(),
        std::make_shared<GenericEffect>("Sepia", std::weak_ptr<ThreadSafe const>(project))));

    // The search is literal, so blanks count: the effect name is expected with blanks around the
    // equals sign and the parameter names without. Finding these parts first shows that the
    // comparison below is not between two documents that both lost them.
    std::string const written = VtTest::writtenDocument(*project);
    for (char const* part : {"name = \"Comic\"", "name=\"center\"", "name=\"tint\"", "name=\"count\"",
                             "name=\"label\"", "FadeFromValueFunc", "FadeToValueFunc", "MixerYSlideOut",
                             "MixerXSlideIn", "Rotate", "range=\"(1/2,3/2)\"", "groupName=\"slides\""})
        EXPECT_NE(written.find(part), std::string::npos) << part;
    // A new parser starts without the objects built above, so references from edge modifications
    // to parameters have to be resolved from the written text itself.
    Parser parser(nullptr, nullptr);
    auto const reread = parseText(parser, written);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(VtTest::writtenDocument(*reread), written);
}

} // namespace
