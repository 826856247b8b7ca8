// Reading callouts and vector drawings: the callout's name, drawing, parameters, transformer, effects
// and edge modifications through the real project reader, the stand-alone drawing reader, and the
// round trip of a callout written by the model.
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/AddLeftEdgeModCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/MoveLeftEdgeModCmd.h"
#include "medialib/commands/NewVisualMixerCmd.h"
#include "medialib/commands/NewVisualTrackCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/edgemods/EdgeModification.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/VectorNodeParser.h"
#include "medialib/parser/states/EffectsState.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/parser/states/VisualMediaState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"
#include "medialib/vector/VectorNode.h"
#include "parser/ParserTestSupport.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>
#include <sstream>

using namespace VtMediaLib;
using VtTest::parseText;

namespace {

using ConstNode = refcount_ptr<VectorNode const>;

// A project whose visual track holds one callout (id 70) with the given inside.
std::string document(std::string const& inside) {
    // The clip's own values agree, 40 on the track for 40 of media at scalar 1, so a refusal can
    // be put down to the text passed in.
    return "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n<Timeline id=\"2\">\n"
           "<VisualMixer id=\"3\"><Tracks><VisualTrack id=\"4\"><Medias>\n"
           "<Callout id=\"70\" start=\"10\" duration=\"40\" scalar=\"1\" mediaStart=\"0\" "
           "mediaDuration=\"40\">" +
           inside + "</Callout>\n</Medias></VisualTrack></Tracks></VisualMixer>\n</Timeline>\n</Project>\n";
}

// Parses with a new parser and hands back the message, or a fixed word for a failed number
// conversion. That clause comes first because the exception also derives from std::exception.
std::string failure(std::string const& inside) {
    Parser parser(nullptr, nullptr);
    try {
        parseText(parser, document(inside));
    } catch (boost::bad_lexical_cast const&) {
        return "bad_lexical_cast";
    } catch (std::exception const& error) {
        return error.what();
    }
    return "no error";
}

// Fetches the clip by the id document() gives it. Tests drop the project that parseText returns
// and reach the clip this way, so they keep the parser alive while they look at it.
std::shared_ptr<Callout const> callout(Parser& parser) {
    return parser.symbolTable()->symbolForIdent<Callout>(70);
}

std::string attributes(std::string const& items) {
    return "<Attributes>" + items + "</Attributes>";
}

// Covers both ways to nest: node 24 sits directly in node 20, node 25 inside Children, and both
// become children of 20. The attribute's value text plays no part, since the drawing comes from
// the elements within. Parameter 22 has no name on purpose.
std::string const drawing = "<Attribute id=\"5\" name=\"vectorNode\" value=\"ignored\">"
                            "<VectorNode id=\"20\" kind=\"group\" name=\"root\">"
                            "<DoubleParameters><InterpolatingParam id=\"21\" name=\"width\" value=\"12.5\" "
                            "interp=\"linr\"/><InterpolatingParam id=\"22\"/></DoubleParameters>"
                            "<StringParameters><Parameter id=\"23\" name=\"text\"><Keyframes>"
                            "<Keyframe time=\"0/1\" value=\" hi, there \"/></Keyframes></Parameter>"
                            "</StringParameters>"
                            "<VectorNode id=\"24\" kind=\"rect\"/>"
                            "<Children><VectorNode id=\"25\" kind=\"any kind at all\" name=\"b\">"
                            "<VectorNode id=\"26\" kind=\"leaf\"/></VectorNode></Children>"
                            "</VectorNode></Attribute>";

TEST(CalloutStateTest, TheDrawingIsBuiltInDocumentOrderAndSetWhenItsAttributeEnds) {
    Parser parser(nullptr, nullptr);
    parseText(parser, document(attributes("<Attribute id=\"6\" name=\"ident\" value=\"Arrow\"/>" + drawing)));
    auto const clip = callout(parser);
    EXPECT_EQ(clip->identAttribute()->value(), "Arrow");
    // Holds a counted reference, so the tree stays alive while its children and parameters are
    // examined.
    ConstNode const root = clip->vectorNode()->value();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->kind(), "group");
    EXPECT_EQ(root->name(), "root");
    // Two children in document order: "rect", written directly in the root, then the one from
    // Children. The kind is free text, blanks included.
    auto const children = root->children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children.front()->kind(), "rect");
    // A node without a name attribute reads as one with an empty name.
    EXPECT_EQ(children.front()->name(), "");
    EXPECT_EQ(children.back()->kind(), "any kind at all");
    ASSERT_EQ(children.back()->children().size(), 1u);
    EXPECT_EQ(children.back()->children().front()->kind(), "leaf");
    // Every node is registered; the root is the very node in the callout.
    EXPECT_EQ(parser.symbolTable()->refCountSymbolForIdent<VectorNode>(20).get(), root.get());
    EXPECT_EQ(parser.symbolTable()->refCountSymbolForIdent<VectorNode>(26).get(),
              children.back()->children().front().get());
    auto const width = root->parameter<double>("width");
    ASSERT_NE(width, nullptr);
    // The value attribute alone, without key frames, is what the parameter returns at time 0.
    EXPECT_DOUBLE_EQ(width->valueAtTime(RationalTime(0)), 12.5);
    // Finds parameter 22, which was written without a name and is filed under the empty one.
    EXPECT_NE(root->parameter<double>(""), nullptr);
    auto const text = root->parameter<std::string>("text");
    ASSERT_NE(text, nullptr);
    // Blanks at both ends and the comma survive, so string values are neither trimmed nor split.
    EXPECT_EQ(text->valueAtTime(RationalTime(0)), " hi, there ");
}

TEST(CalloutStateTest, TheLastRootWinsAndAnEmptyDrawingClearsTheAttribute) {
    Parser parser(nullptr, nullptr);
    // Two roots in one attribute are no error. Nodes 8 and 9 are both built, and the second is the
    // one the callout ends up with.
    parseText(parser,
              document(attributes("<Attribute id=\"5\" name=\"vectorNode\"><VectorNode id=\"8\" "
                                  "kind=\"first\"/><VectorNode id=\"9\" kind=\"second\"/></Attribute>")));
    EXPECT_EQ(callout(parser)->vectorNode()->value()->kind(), "second");
    // The replaced root can still be reached through the symbol table, so losing its place in the
    // callout does not destroy it.
    EXPECT_EQ(parser.symbolTable()->refCountSymbolForIdent<VectorNode>(8)->kind(), "first");

    Parser second(nullptr, nullptr);
    parseText(second, document(attributes("<Attribute id=\"5\" name=\"vectorNode\"/>")));
    // An attribute without a node inside leaves the callout with a null drawing, which is a valid
    // result and not a refusal.
    EXPECT_FALSE(callout(second)->vectorNode()->value());
}

TEST(CalloutStateTest, CommonChildrenReachTheCallout) {
    Parser parser(nullptr, nullptr);
    // The edge modification names its parameter by id 31, and Parameters stands before it, so that
    // id is known when it is looked up. The empty LinkedMedia just has to be accepted.
    parseText(
        parser,
        document("<MetaData><entry key=\"k\" val=\"v\"/></MetaData>"
                 "<Effects><GenericEffect id=\"30\" name=\"Glow\"/></Effects>"
                 "<Parameters><InterpolatingParam id=\"31\" name=\"opacity\" value=\"0.5\" interp=\"linr\"/>"
                 "</Parameters>"
                 "<LeftEdgeMods length=\"4\"><EdgeMod parameter=\"31\"><FadeInFunc/></EdgeMod></LeftEdgeMods>"
                 "<Transformer><VectorParam id=\"32\" name=\"scale\"><InterpolatingParam id=\"33\" "
                 "value=\"2\" interp=\"linr\"/></VectorParam></Transformer>"
                 "<LinkedMedia/>"));
    auto const clip = callout(parser);
    EXPECT_EQ(clip->metaDataValue("k"), "v");
    ASSERT_EQ(clip->numEffects(), 1);
    EXPECT_EQ(clip->effectAtIndex(0)->name(), "Glow");
    EXPECT_DOUBLE_EQ(clip->opacity()->valueAtTime(RationalTime(0)), 0.5);
    // The element gives no name, so its length is filed under the empty one; "4" reads as 4/1.
    EXPECT_EQ(clip->leftEdgeModificationLength(""), SafeRational(4, 1));
    // Compares pointers: the modification must refer to the clip's own opacity, not to a copy with
    // equal values.
    EXPECT_EQ(clip->leftEdgeModifications("").front().parameter(), clip->opacity());
    // The nested InterpolatingParam 33 becomes component 0 of the vector.
    EXPECT_DOUBLE_EQ(clip->scale()->at(0)->valueAtTime(RationalTime(0)), 2.0);
    // The clip reached its track once its element was read.
    EXPECT_FALSE(clip->parentTrack().expired());
}

TEST(CalloutStateTest, ARepeatedChildGetsAStateEachTime) {
    Parser parser(nullptr, nullptr);
    parseText(parser, document("<Effects><GenericEffect id=\"30\" name=\"Glow\"/></Effects>"
                               "<Effects><GenericEffect id=\"31\" name=\"Sepia\"/></Effects>"));
    auto const clip = callout(parser);
    // The second Effects element adds to the first instead of replacing it, so Glow is at index 0
    // and Sepia at index 1.
    ASSERT_EQ(clip->numEffects(), 2);
    EXPECT_EQ(clip->effectAtIndex(1)->name(), "Sepia");
}

// A clip kind's own link goes in front of the common ones and shadows one of the same name.
class ShadowingState : public VisualMediaState {
public:
    // The base constructor sets up the common links first, so the one pushed in the body lands
    // ahead of them. The lambda keeps a plain pointer to the parser, which must therefore outlive
    // the state.
    ShadowingState(std::shared_ptr<Project> project, std::shared_ptr<Callout> clip, Parser* parser)
        : VisualMediaState(std::move(project), std::move(clip), parser) {
        pushFront(std::make_unique<ElementChain>(
            "MetaData", [parser](char const**) { return std::make_unique<NullState>(parser); }));
    }
    // The name appears in the message for an element no link accepts, which the test below
    // compares.
    char const* visualMediaStateName() const override { return "Shadowing"; }
};

TEST(VisualMediaStateTest, LinksPushedInFrontAreAskedFirst) {
    // The clip is built by hand and the state called directly, without a document, so the choice
    // of link is tested alone.
    auto const project = Project::create(30, 1);
    std::shared_ptr<Callout> const clip(
        Callout::create(Range<long long>(0, 10), std::weak_ptr<ThreadSafe const>(project)));
    Parser parser(nullptr, nullptr);
    ShadowingState state(project, clip, &parser);
    VtTest::AttributeArray none{};
    // The type of the returned state tells which link answered: a NullState can only come from the
    // one pushed in front. The temporary pointer lives to the end of the statement, long enough
    // for the cast and the comparison.
    EXPECT_NE(dynamic_cast<NullState*>(state.startElement("MetaData", none.get()).get()), nullptr);
    // A name the front link does not know is passed on to the common ones.
    EXPECT_NE(dynamic_cast<EffectsState*>(state.startElement("Effects", none.get()).get()), nullptr);
    try {
        // The links common to visual clips do not include Parameters, although a real callout
        // accepts that element.
        state.startElement("Parameters", none.get());
        // Records the failure without throwing, so the handler below does not mistake it for the
        // expected refusal.
        ADD_FAILURE() << "no link takes Parameters here";
    } catch (ParserException const& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Unexpected name \"Parameters\" in Shadowing", 0), 0u)
            << error.what();
    }
}

// One document fragment and the start of the message it must produce. The label becomes part of
// the test's name, so it has to be unique and made of letters, digits or underscores.
struct RefusalCase {
    char const* label;
    std::string inside;
    char const* message;
};

class CalloutRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CalloutRefusalTest, EndsTheParse) {
    std::string const error = failure(GetParam().inside);
    // A prefix test: position 0 allows a match at the start alone. Messages that carry a line
    // number are thus compared up to the number.
    EXPECT_EQ(error.rfind(GetParam().message, 0), 0u) << error;
}

// Puts the text inside a well-formed node, so that a refusal stems from the text and not from a
// missing id or kind.
std::string node(std::string const& inside) {
    return attributes("<Attribute id=\"5\" name=\"vectorNode\"><VectorNode id=\"8\" kind=\"k\">" + inside +
                      "</VectorNode></Attribute>");
}

// Parameter lists need a node to belong to. The two WithoutNode cases put them straight into the
// attribute or into a Children element with no node around it, where Children itself passes. The
// kinds are strict as well: doubles take InterpolatingParam and strings take Parameter. A double
// may lack a name, as id 22 in the drawing above does, but not an id; a string parameter needs its
// name too.
INSTANTIATE_TEST_SUITE_P(
    Bad, CalloutRefusalTest,
    ::testing::Values(
        RefusalCase{"UnknownChild", "<effects/>", "Unexpected name \"effects\" in Callout line:"},
        RefusalCase{"UnknownParameter", "<Parameters><Parameter id=\"1\" name=\"volume\"/></Parameters>",
                    "Unexpected parameter \"volume\" in Callout line:"},
        RefusalCase{"UnknownAttribute",
                    attributes("<Attribute id=\"1\" name=\"autorotateText\" value=\"1\"/>"),
                    "Unexpected attribute \"autorotateText\" in Attributes line:"},
        RefusalCase{"AttributeWithoutId", attributes("<Attribute name=\"ident\"/>"),
                    "Attribute missing attributes."},
        RefusalCase{"NotAnAttribute", attributes("<Item/>"), "Unexpected name \"Item\" in Attributes line:"},
        RefusalCase{"ExtraDataNobodyRegistered", "<ExtraData><Entry key=\"k\"><Thing/></Entry></ExtraData>",
                    "unknown extra data Thing for parent Callout"},
        RefusalCase{"NodeWithoutKind",
                    attributes("<Attribute id=\"5\" name=\"vectorNode\"><VectorNode id=\"8\"/></Attribute>"),
                    "VectorNode missing attributes."},
        RefusalCase{"NodeIdNotANumber",
                    attributes("<Attribute id=\"5\" name=\"vectorNode\"><VectorNode id=\"x\" kind=\"k\"/>"
                               "</Attribute>"),
                    "bad_lexical_cast"},
        RefusalCase{"NodeChildUnknown", node("<Shape/>"), "Unexpected name \"Shape\" in VectorNode line:"},
        RefusalCase{"DoublesWithoutNode",
                    attributes("<Attribute id=\"5\" name=\"vectorNode\"><DoubleParameters/></Attribute>"),
                    "DoubleParameters state with null node"},
        RefusalCase{
            "StringsWithoutNode",
            attributes("<Attribute id=\"5\" name=\"vectorNode\"><Children><StringParameters/></Children>"
                       "</Attribute>"),
            "StringParameters state with null node"},
        RefusalCase{"DoubleParameterKind",
                    node("<DoubleParameters><Parameter id=\"1\" name=\"w\"/></DoubleParameters>"),
                    "Unexpected name \"Parameter\" in VectorNodeState::DoubleParameters line:"},
        RefusalCase{"StringParameterKind",
                    node("<StringParameters><InterpolatingParam id=\"1\"/></StringParameters>"),
                    "Unexpected name \"InterpolatingParam\" in VectorNodeState::StringParameters line:"},
        RefusalCase{"DoubleParameterWithoutId",
                    node("<DoubleParameters><InterpolatingParam name=\"w\"/></DoubleParameters>"),
                    "InterpolatingParamState missing attributes."},
        RefusalCase{"StringParameterWithoutName",
                    node("<StringParameters><Parameter id=\"1\"/></StringParameters>"),
                    "Parameter missing attributes."}),
    [](auto const& info) { return std::string(info.param.label); });

// --- the stand-alone drawing reader ---------------------------------------------

refcount_ptr<VectorNode> sampleDrawing(std::weak_ptr<ThreadSafe const> lock) {
    // The reference is taken at once, so the root has an owner while the rest is built.
    refcount_ptr<VectorNode> root(VectorNode::create(lock, "group", "callout"));
    root->addValue<double>(lock, "x", 3.5);
    // Holds characters that XML must escape, so the round trip also proves that writing and
    // reading them match.
    root->addValue<std::string>(lock, "label", "a <b> & \"c\"");
    // Given a parent instead of a name, the new node attaches itself to it. The parent keeps it
    // alive, which makes the plain pointer usable as long as the root lives and lets the call for
    // "point" ignore its result.
    VectorNode* child = VectorNode::create(lock, "ellipse", root.get());
    child->addValue<double>(lock, "radius", 7);
    VectorNode::create(lock, "point", child);
    return root;
}

// The text form doubles as the measure of equality: two trees count as equal when they write the
// same bytes.
std::string standalone(VectorNode const& node) {
    std::ostringstream out;
    node.toStandaloneXML(out);
    return out.str();
}

TEST(VectorNodeParserTest, AWrittenDrawingReadsBackAsAnEqualTreeUnderTheCallersLock) {
    auto const source = Project::create(30, 1);
    auto const drawingNode = sampleDrawing(std::weak_ptr<ThreadSafe const>(source));
    std::string const written = standalone(*drawingNode.get());
    // A second project, separate from the one the drawing was made under, so the lock checks at
    // the end can tell whose lifetime matters. It is not const because it is given up there.
    auto owner = Project::create(25, 1);
    auto const reader = VectorNodeParser::create();
    std::istringstream in(written);
    refcount_ptr<VectorNode> const read = reader->parse(in, std::weak_ptr<ThreadSafe const>(owner));
    ASSERT_TRUE(read);
    // Compares the whole tree with kinds, names, values and order, although the two trees have
    // different lock owners.
    EXPECT_EQ(standalone(*read.get()), written);
    // A second parse gives a tree of its own.
    std::istringstream again(written);
    // The same reader is used again, so nothing from the first parse may leak into this tree. Root
    // and first child are both compared by address, as a shared subtree would pass a check of the
    // root alone.
    refcount_ptr<VectorNode> const second = reader->parse(again, std::weak_ptr<ThreadSafe const>(owner));
    EXPECT_NE(second.get(), read.get());
    EXPECT_NE(second->children().front().get(), read->children().front().get());
    // The tree and its parameters answer to the caller's lock owner, nothing else.
    auto const child = read->children().front();
    // These parameters are taken before the owner goes, and their values are checked once while it
    // still exists. That way the exceptions below can be put down to its loss.
    auto const x = read->parameter<double>("x");
    auto const radius = child->parameter<double>("radius");
    EXPECT_DOUBLE_EQ(x->valueAtTime(RationalTime(0)), 3.5);
    EXPECT_DOUBLE_EQ(radius->valueAtTime(RationalTime(0)), 7.0);
    // The tree holds its owner weakly, so this ends the project. Reading a value needs the owner's
    // lock and now throws, for the child's parameter as well as the root's.
    owner.reset();
    EXPECT_THROW(x->valueAtTime(RationalTime(0)), VtMediaLibException);
    EXPECT_THROW(radius->valueAtTime(RationalTime(0)), VtMediaLibException);
}

TEST(VectorNodeParserTest, RefusesOtherRootsNewerVersionsAndEmptyDrawings) {
    auto const owner = Project::create(30, 1);
    auto const reader = VectorNodeParser::create();
    // The return type must be written out. Without it the lambda would return the plain pointer
    // from what(), which is gone once the handler ends; here the text is copied into a string
    // first.
    auto failureOf = [&](std::string const& text) -> std::string {
        std::istringstream in(text);
        try {
            reader->parse(in, std::weak_ptr<ThreadSafe const>(owner));
        } catch (std::exception const& error) {
            return error.what();
        }
        return "no error";
    };
    // Version 2.1 is refused, while the documents with 1.0 and 2.0 in these tests get past the
    // version check.
    EXPECT_EQ(failureOf("<QorvelVectorNode version=\"2.1\">\n<VectorNode id=\"1\" kind=\"k\"/>\n"
                        "</QorvelVectorNode>\n")
                  .find("no error"),
              std::string::npos);
    EXPECT_EQ(failureOf("<Project version=\"2.0\">\n</Project>\n").find("Unexpected"), std::string::npos);
    // The proper root sits one level down. Its line supplies a version, yet the outermost element
    // decides, so the message names Other.
    std::string const other = failureOf("<Other>\n<QorvelVectorNode version=\"1.0\">\n</QorvelVectorNode>\n"
                                        "</Other>\n");
    EXPECT_EQ(other.rfind("Unexpected Other state in VectorNodeParser", 0), 0u) << other;
    // An unknown attribute on the root is let through, so the refusal here is about the missing
    // drawing.
    EXPECT_EQ(failureOf("<QorvelVectorNode version=\"1.0\" extra=\"x\">\n</QorvelVectorNode>\n")
                  .rfind("vector drawing document holds no VectorNode", 0),
              0u);
    // A bad parameter value gets its own message with the offending text and its line. The node
    // starts on the second line, hence "line:2". A bad node id, by contrast, ends in a
    // lexical-cast error.
    EXPECT_EQ(failureOf("<QorvelVectorNode version=\"2.0\">\n<VectorNode id=\"1\" kind=\"k\">"
                        "<DoubleParameters><InterpolatingParam id=\"2\" value=\"x\" interp=\"linr\"/>"
                        "</DoubleParameters></VectorNode>\n</QorvelVectorNode>\n")
                  .rfind("not a number: \"x\" line:2", 0),
              0u);
}

// Drawings are walked recursively; one nested deeper than any real drawing is refused while it is
// read, before it could exhaust the stack.
TEST(VectorNodeParserTest, ADrawingNestedTooDeeplyIsRefused) {
    // Builds a chain with one node per level, numbered from 1. nested(2), for example, is node 1
    // holding node 2, each with a Children element around what is inside it.
    auto nested = [](int levels) {
        std::string text = "<QorvelVectorNode version=\"2.0\">\n";
        for (int level = 0; level < levels; ++level)
            text += "<VectorNode id=\"" + std::to_string(level + 1) + "\" kind=\"g\"><Children>";
        // Closes in a loop of its own after all levels have been opened; closing within the first
        // loop would give siblings instead of depth.
        for (int level = 0; level < levels; ++level)
            text += "</Children></VectorNode>";
        return text + "\n</QorvelVectorNode>\n";
    };
    auto const owner = Project::create(30, 1);
    auto const reader = VectorNodeParser::create();
    // Exactly at the limit and still accepted. These 256 nodes make 512 nested elements with their
    // Children, so the limit counts nodes and not elements.
    std::istringstream deepest(nested(256));
    refcount_ptr<VectorNode> const read = reader->parse(deepest, std::weak_ptr<ThreadSafe const>(owner));
    EXPECT_EQ(read->children().front()->kind(), "g");

    // Far beyond the limit, so it also shows that the refusal comes while reading and not from a
    // walk over a finished tree.
    std::istringstream tooDeep(nested(20000));
    try {
        reader->parse(tooDeep, std::weak_ptr<ThreadSafe const>(owner));
        // Reached just when the parse returned normally. It does not throw, so the handler below
        // cannot hide it.
        ADD_FAILURE() << "read";
    } catch (ParserException const& error) {
        EXPECT_EQ(std::string(error.what()).rfind("vector drawing nested more than 256 levels deep", 0), 0u)
            << error.what();
    }
}

// --- round trip -------------------------------------------------------------

TEST(CalloutStateTest, ACalloutWithItsDrawingWritesTheSameBytesAfterReadingBack) {
    auto const project = Project::create(30, 1);
    std::weak_ptr<ThreadSafe const> const lock(project);
    // The mixer comes first, since the track made next has to go into it.
    project->execute(NewVisualMixerCmd::create(640.0f, 480.0f));
    auto track = NewVisualTrackCmd::create(-1);
    project->execute(track);
    // The clip is not on a track yet; the commands up to AddMediaCmd change it while it stands
    // alone.
    std::shared_ptr<Callout> const clip(Callout::create(Range<long long>(0, 60), lock));
    // The attribute holds a reference to a const node, so the modifiable sample is converted
    // explicitly and the command's type is spelled out to match.
    project->execute(
        SetAttributeValueCmd<ConstNode>::create(clip->vectorNode(), ConstNode(sampleDrawing(lock))));
    project->execute(SetAttributeValueCmd<std::string>::create(clip->identAttribute(), "Bubble"));
    // The commands below are given the clip or its parameters through this const view; the changes
    // are made by the commands, not by the test.
    std::shared_ptr<Callout const> const seen = clip;
    // Gives opacity a key frame of 0.25 at time 20, so the round trip covers animated values and
    // not just constant ones.
    project->execute(std::make_shared<AddParameterKeyFrameCmd<InterpolatingParam<double>>>(
        seen->opacity(), RationalTime(20), 0.25, RationalTime(0)));
    // Changes one component of the vector, index 1, and uses a negative value, so a swapped
    // component or a lost sign would show.
    project->execute(std::make_shared<AddParameterKeyFrameCmd<InterpolatingParam<double>>>(
        seen->translation()->at(1), RationalTime(5), -30.0, RationalTime(0)));
    project->execute(AddEffectCmd::create(seen, std::make_shared<GenericEffect>("DropShadow", lock)));
    // Sets the length stored under "fade". The modification added next uses the same name, which
    // is what ties the two together.
    project->execute(MoveLeftEdgeModCmd::create(seen, "fade", SafeRational(10, 1)));
    project->execute(
        AddLeftEdgeModCmd::create(seen, "fade", EdgeModification(seen->opacity(), FadeInFunc())));
    // Metadata is set on the clip directly, without a command.
    clip->addMetaData<std::string>("style", "bold");
    // Uses the track made by the earlier command, which had to be executed for visualTrack() to
    // have something to give. The clip goes in last, with all its parts in place.
    project->execute(AddMediaCmd::create(track->visualTrack(), clip, 15));

    std::string const written = VtTest::writtenDocument(*project);
    // Needed besides the byte comparison: if the writer dropped a part, both texts would lack it
    // and still be equal. The loop makes sure that the drawing, the effect and the edge function
    // were really written.
    for (char const* part :
         {"<Callout", "name=\"vectorNode\"", "kind=\"ellipse\"", "DropShadow", "FadeInFunc"})
        EXPECT_NE(written.find(part), std::string::npos) << part;
    // A new parser, so that the second text can draw on nothing but the first one.
    Parser parser(nullptr, nullptr);
    auto const reread = parseText(parser, written);
    ASSERT_NE(reread, nullptr);
    // Both texts come from the same helper, so a difference can be traced to what reading lost or
    // changed.
    EXPECT_EQ(VtTest::writtenDocument(*reread), written);
}

} // namespace
