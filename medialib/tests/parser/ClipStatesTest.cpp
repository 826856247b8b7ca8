// Reading transitions, captions and text boxes: what each accepts, sets, skips and refuses through the
// real project reader, and the round trip of every such clip written by the model.
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/AddLeftEdgeModCmd.h"
#include "medialib/commands/AddMediaCmd.h"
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
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/edgemods/EdgeModification.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/edgemods/RotateFunc.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/AudioTransition.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/ImageTransition.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualTrack.h"
#include "medialib/vector/VectorNode.h"
#include "parser/ParserTestSupport.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::parseText;

namespace {

// Reads a single clip element through the whole project reader and checks the clip, the error text
// or the bytes written back. The start tags here feed document(), which takes the element's name
// from the tag and wraps the clip in a mixer and track of the right kind; read() and failure()
// parse the result. The shared start tags carry id 70, the id under which read() finds the clip in
// the symbol table of the parser a test hands in. The later tests build a project with commands,
// write it, and parse that text whole or cut short.
std::string const audioTransition = "<AudioTransition id=\"70\" start=\"10\" duration=\"20\">";
std::string const imageTransition = "<ImageTransition id=\"70\" start=\"10\" duration=\"20\">";
std::string const textBox = "<TextBox id=\"70\" start=\"10\" duration=\"20\" width=\"100\" height=\"30\" "
                            "trimStartSum=\"0\">";
std::string const caption = "<Caption id=\"70\" start=\"10\" duration=\"20\" scalar=\"1\" mediaStart=\"0\" "
                            "mediaDuration=\"20\" maxMediaDuration=\"20\">";

// A project holding the clip element (its start tag given, the end tag added) on a track of the
// kind it belongs to.
std::string document(std::string const& startTag, std::string const& inside) {
    // Takes the text between "<" and the first blank. In "<Caption id=..." the blank is at index
    // 8, so 7 characters from index 1 give "Caption". A start tag therefore needs at least one
    // attribute: without a blank the name would run on past the ">".
    std::string const element = startTag.substr(1, startTag.find(' ') - 1);
    std::string const clip = startTag + inside + "</" + element + ">\n";
    std::string timeline;
    // Audio transitions go on an audio track and captions on a plain track of a mixer named
    // "captions". Every other element lands on a visual track, so a new audio clip kind needs its
    // own branch.
    if (element == "AudioTransition")
        timeline = "<AudioMixer id=\"3\"><Tracks><AudioTrack id=\"4\"><Medias>" + clip +
                   "</Medias></AudioTrack></Tracks></AudioMixer>\n";
    else if (element == "Caption")
        timeline = "<GenericMixer id=\"3\" name=\"captions\"><Tracks><GenericTrack><Medias>" + clip +
                   "</Medias></GenericTrack></Tracks></GenericMixer>\n";
    else
        timeline = "<VisualMixer id=\"3\"><Tracks><VisualTrack id=\"4\"><Medias>" + clip +
                   "</Medias></VisualTrack></Tracks></VisualMixer>\n";
    return "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n<Timeline id=\"2\">\n" + timeline +
           "</Timeline>\n</Project>\n";
}

// The lexical cast error is caught ahead of std::exception, its base, and reduced to a fixed word.
// "no error" stands for an accepted document and matches no refusal case.
std::string failure(std::string const& startTag, std::string const& inside) {
    Parser parser(nullptr, nullptr);
    try {
        parseText(parser, document(startTag, inside));
    } catch (boost::bad_lexical_cast const&) {
        return "bad_lexical_cast";
    } catch (std::exception const& error) {
        return error.what();
    }
    return "no error";
}

// The clip is looked up as Media and then cast, so an element read as another clip type gives a
// null pointer. That is why the tests assert on the result before using it.
template <class Clip>
std::shared_ptr<Clip const> read(Parser& parser, std::string const& startTag, std::string const& inside) {
    parseText(parser, document(startTag, inside));
    return std::dynamic_pointer_cast<Clip const>(parser.symbolTable()->symbolForIdent<Media>(70));
}

// The two effects differ in name and id so that a test can check their order as well as their
// number.
std::string const glowEffect = "<Effects><GenericEffect id=\"40\" name=\"Glow\"/>"
                               "<GenericEffect id=\"41\" name=\"Sepia\"/></Effects>";

// Elements nested in "Parameters" are skipped at any depth used here. Of the attributes only
// "ident" is kept: "sampleRate" holds "x" and "bitDepth" has no value, and neither ends the parse,
// so their values are not converted to numbers.
TEST(ClipStatesTest, AnAudioTransitionSetsOnlyItsNameAndTakesItsEffects) {
    Parser parser(nullptr, nullptr);
    auto const transition = read<AudioTransition>(
        parser, audioTransition,
        "<Parameters><Anything><Deeper/></Anything></Parameters>"
        "<Attributes><Attribute id=\"5\" name=\"ident\" value=\"Cross\"/><Attribute id=\"6\" "
        "name=\"sampleRate\" "
        "value=\"x\"/><Attribute id=\"7\" name=\"bitDepth\"/><Attribute id=\"8\" name=\"gain\" value=\"3\"/>"
        "</Attributes>" +
            glowEffect);
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->identAttribute()->value(), "Cross");
    ASSERT_EQ(transition->numEffects(), 2);
    // The transition's effect is the first in the list; "Sepia" behind it is kept too and is
    // reached by index.
    EXPECT_EQ(transition->transitionEffect()->name(), "Glow");
    EXPECT_EQ(transition->effectAtIndex(1)->name(), "Sepia");
}

TEST(ClipStatesTest, AnImageTransitionTakesEffectsEdgeModificationsAndSkipsItsTransformer) {
    Parser parser(nullptr, nullptr);
    // The edge modification names its parameter by id 42, which belongs to the effect's "radius".
    // The "Effects" element has to come first, since an id not yet in the symbol table is refused,
    // as the last refusal case shows.
    auto const transition = read<ImageTransition>(
        parser, imageTransition,
        "<Parameters><Whatever/></Parameters><Transformer><Nothing/></Transformer>"
        "<Attributes><Attribute id=\"5\" name=\"ident\"/></Attributes>"
        "<Effects><GenericEffect id=\"40\" name=\"Glow\"><Parameters><InterpolatingParam id=\"42\" "
        "name=\"radius\"/></Parameters></GenericEffect></Effects>"
        "<RightEdgeMods length=\"6\" groupName=\"g\"><EdgeMod parameter=\"42\"><FadeOutFunc/></EdgeMod>"
        "</RightEdgeMods>");
    ASSERT_NE(transition, nullptr);
    // An "ident" without a value is accepted and reads as empty text.
    EXPECT_EQ(transition->identAttribute()->value(), "");
    EXPECT_EQ(transition->transitionEffect()->name(), "Glow");
    // The length 6 becomes the fraction 6/1 and is kept under the group name "g", the same key
    // that finds the modification itself.
    EXPECT_EQ(transition->rightEdgeModificationLength("g"), SafeRational(6, 1));
    EXPECT_EQ(transition->rightEdgeModifications("g").size(), 1u);
    // Put on its track once its element was read.
    EXPECT_FALSE(transition->parentTrack().expired());
}

TEST(ClipStatesTest, ACaptionReadsItsCaptionsByByteLengthAndSkipsWhatItDoesNotKnow) {
    Parser parser(nullptr, nullptr);
    // "Grüße, {x}" is 12 bytes: the reader counts bytes, so commas and braces stay in the text.
    auto const clip = read<Caption>(
        parser, caption,
        "<Transformer><VectorParam id=\"1\" name=\"x\"/></Transformer><Unknown/>"
        "<Attributes><Attribute id=\"5\" name=\"anything\" value=\"1\"/></Attributes>"
        "<Parameters><Parameter id=\"6\" name=\"captionData\"><Keyframes>"
        "<Keyframe time=\"0/1\" value=\"{12,Grüße, {x},2}\"/><Keyframe time=\"5\" value=\"{0,,0}\"/>"
        "</Keyframes></Parameter><Parameter id=\"7\" name=\"toc\"><Keyframes>"
        "<Keyframe time=\"3\" value=\" Chapter 1 \"/></Keyframes></Parameter></Parameters>" +
            glowEffect + "<LinkedMedia/>");
    ASSERT_NE(clip, nullptr);
    auto const captions = clip->captions();
    // A value is written as byte length, text and position. In the first one 12 covers 7 bytes for
    // the word, since two of its letters take two bytes each, then 2 for the comma and blank and 3
    // for "{x}"; the 2 after it is the position. "{0,,0}" is an empty text at position 0. Keyframe
    // times may be fractions such as "0/1" or whole numbers such as "5".
    ASSERT_EQ(captions->numKeyFrames(), 2);
    EXPECT_EQ(captions->valueAtTime(RationalTime(0)).text(), "Grüße, {x}");
    EXPECT_EQ(captions->valueAtTime(RationalTime(0)).position(), CaptionData::Position(2));
    // Time 6 lies behind the second keyframe at 5, so the empty caption holds here and the first
    // text does not linger.
    EXPECT_EQ(captions->valueAtTime(RationalTime(6)).text(), "");
    // The blanks around the text belong to the value and are not trimmed.
    EXPECT_EQ(clip->toc()->valueAtTime(RationalTime(3)), " Chapter 1 ");
    EXPECT_EQ(clip->numEffects(), 2);
}

TEST(ClipStatesTest, ATextBoxReadsItsTextAndVisualParametersAndSkipsItsAttributes) {
    Parser parser(nullptr, nullptr);
    // Components of a "VectorParam" are matched by their position, not by name: "rotation" gives
    // its first one no value and 1.5 to the second, which is then found at index 1. The edge
    // modification refers to id 7, the opacity, so "Parameters" has to precede "LeftEdgeMods".
    auto const clip = read<TextBox>(
        parser, textBox,
        "<Attributes><Attribute id=\"5\" name=\"ident\" value=\"lost\"/></Attributes><Other/>"
        "<Parameters whatever=\"1\"><Parameter id=\"6\" name=\"text\"><Keyframes>"
        "<Keyframe time=\"0\" value=\"  two  blanks  \"/></Keyframes></Parameter>"
        "<InterpolatingParam id=\"7\" name=\"opacity\" value=\"0.25\" interp=\"left\"/>"
        "<VectorParam id=\"8\" name=\"sourceCrop\"><InterpolatingParam id=\"9\" value=\"4\" interp=\"linr\"/>"
        "</VectorParam></Parameters>"
        "<Transformer><VectorParam id=\"10\" name=\"rotation\"><InterpolatingParam id=\"11\"/>"
        "<InterpolatingParam id=\"12\" value=\"1.5\" interp=\"linr\"/></VectorParam></Transformer>"
        "<LeftEdgeMods length=\"5\"><EdgeMod parameter=\"7\"><FadeInFunc/></EdgeMod></LeftEdgeMods>" +
            glowEffect);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->text()->valueAtTime(RationalTime(0)), "  two  blanks  ");
    EXPECT_DOUBLE_EQ(clip->opacity()->valueAtTime(RationalTime(0)), 0.25);
    EXPECT_DOUBLE_EQ(clip->sourceCropParam()->at(0)->valueAtTime(RationalTime(0)), 4.0);
    EXPECT_DOUBLE_EQ(clip->rotation()->at(1)->valueAtTime(RationalTime(0)), 1.5);
    // Edge modifications without a groupName belong to the group with the empty name. The stored
    // parameter is the clip's own opacity object, not a copy.
    EXPECT_EQ(clip->leftEdgeModifications("").front().parameter(), clip->opacity());
    EXPECT_EQ(clip->numEffects(), 2);
    // Shows only that the element's "ident" was skipped. What the attribute holds by default is
    // deliberately left open.
    EXPECT_NE(clip->identAttribute()->value(), "lost");
}

// The message is the beginning of the expected error, so positions after "line:" need not be
// given.
struct ClipStatesRefusalCase {
    char const* label;
    std::string startTag;
    std::string inside;
    char const* message;
};

class ClipStateRefusalTest : public ::testing::TestWithParam<ClipStatesRefusalCase> {};

TEST_P(ClipStateRefusalTest, EndsTheParse) {
    std::string const error = failure(GetParam().startTag, GetParam().inside);
    // Searching backwards from position 0 can match only at the very start: the result is 0 if the
    // error begins with the message and npos otherwise. The full error is printed on failure.
    EXPECT_EQ(error.rfind(GetParam().message, 0), 0u) << error;
}

// Some cases differ from an accepted document in one detail. "sampleRate" is skipped in an audio
// transition but refused in an image transition, even after a valid "ident". In "{4,abc,0}" the
// four bytes take "abc," and leave "0}", with no comma ahead of the position. In the trailing-text
// case the value is well formed up to its brace, and the "x" behind it is enough to refuse it. A
// caption skips attributes of any name, yet still refuses a child that is not an "Attribute" or
// one with an unlisted XML attribute.
INSTANTIATE_TEST_SUITE_P(
    Bad, ClipStateRefusalTest,
    ::testing::Values(
        ClipStatesRefusalCase{"AudioTransitionTransformer", audioTransition, "<Transformer/>",
                              "Unexpected name \"Transformer\" in Audio Transition line:"},
        ClipStatesRefusalCase{"AudioTransitionMetaData", audioTransition, "<MetaData/>",
                              "Unexpected name \"MetaData\" in Audio Transition line:"},
        ClipStatesRefusalCase{"AudioTransitionUnknownAttribute", audioTransition,
                              "<Attributes><Attribute id=\"1\" name=\"volume\" value=\"1\"/></Attributes>",
                              "Unexpected attribute \"volume\" in Attributes line:"},
        ClipStatesRefusalCase{
            "ImageTransitionSoundAttribute", imageTransition,
            "<Attributes><Attribute id=\"1\" name=\"ident\" value=\"a\"/><Attribute id=\"2\" "
            "name=\"sampleRate\" value=\"1\"/></Attributes>",
            "Unexpected attribute \"sampleRate\" in Attributes line:"},
        ClipStatesRefusalCase{"ImageTransitionAttributeWithoutName", imageTransition,
                              "<Attributes><Attribute id=\"1\"/></Attributes>",
                              "Attribute missing attributes."},
        ClipStatesRefusalCase{"ImageTransitionMetaData", imageTransition, "<MetaData/>",
                              "Unexpected name \"MetaData\" in Image Transition line:"},
        ClipStatesRefusalCase{"ImageTransitionExtraData", imageTransition,
                              "<ExtraData><Entry key=\"k\"><Thing/></Entry></ExtraData>",
                              "unknown extra data Thing for parent ImageTransition"},
        ClipStatesRefusalCase{"CaptionOpacity", caption,
                              "<Parameters><InterpolatingParam id=\"1\" name=\"opacity\"/></Parameters>",
                              "Unexpected parameter \"opacity\" in Caption State Parameters line:"},
        ClipStatesRefusalCase{"CaptionParameterKind", caption,
                              "<Parameters><Param id=\"1\" name=\"toc\"/></Parameters>",
                              "Unexpected name \"Param\" in Parameters line:"},
        ClipStatesRefusalCase{
            "CaptionLengthTooLong", caption,
            "<Parameters><Parameter id=\"1\" name=\"captionData\"><Keyframes><Keyframe time=\"0\" "
            "value=\"{4,abc,0}\"/></Keyframes></Parameter></Parameters>",
            "bad_lexical_cast"},
        ClipStatesRefusalCase{
            "CaptionTrailingText", caption,
            "<Parameters><Parameter id=\"1\" name=\"captionData\"><Keyframes><Keyframe time=\"0\" "
            "value=\"{3,abc,0}x\"/></Keyframes></Parameter></Parameters>",
            "bad_lexical_cast"},
        ClipStatesRefusalCase{"CaptionAttributesChild", caption, "<Attributes><Value/></Attributes>",
                              "Unexpected name \"Value\" in Attributes line:"},
        ClipStatesRefusalCase{"CaptionAttributeExtra", caption,
                              "<Attributes><Attribute id=\"1\" name=\"a\" kind=\"b\"/></Attributes>",
                              "Unexpected Attribute attribute \"kind\"."},
        ClipStatesRefusalCase{"TextBoxCaptionData", textBox,
                              "<Parameters><Parameter id=\"1\" name=\"captionData\"/></Parameters>",
                              "Unexpected parameter \"captionData\" in TextBox Parameters line:"},
        ClipStatesRefusalCase{
            "TextBoxEdgeModOnUnreadParameter", textBox,
            "<LeftEdgeMods length=\"1\"><EdgeMod parameter=\"9\"><FadeInFunc/></EdgeMod></LeftEdgeMods>",
            "ident not found in source table"}),
    [](auto const& info) { return std::string(info.param.label); });

// --- round trip -------------------------------------------------------------

template <class T>
void keyframe(Project& project, std::shared_ptr<T const> const& parameter, long long time,
              typename T::type value) {
    // T is deduced from the parameter alone, because T::type cannot take part in deduction. The
    // value is therefore converted to the parameter's own type and can be moved into the command.
    project.execute(std::make_shared<AddParameterKeyFrameCmd<T>>(parameter, RationalTime(time),
                                                                 std::move(value), RationalTime(0)));
}

// The effect is returned so that the caller can look up its parameters, as the image transition
// does for "radius".
std::shared_ptr<GenericEffect> effect(std::shared_ptr<Project> const& project,
                                      std::shared_ptr<Effectable const> const& owner, char const* name) {
    auto made = std::make_shared<GenericEffect>(name, std::weak_ptr<ThreadSafe const>(project));
    project->execute(AddEffectCmd::create(owner, made));
    return made;
}

// Transitions, a text box, a caption and a callout with a drawing, each with effects and the other
// children their elements may hold.
std::shared_ptr<Project> builtProject() {
    auto const project = Project::create(30, 1);
    // The clips, effects and nodes get the project as a weak pointer, so holding one does not keep
    // the project alive.
    std::weak_ptr<ThreadSafe const> const lock(project);
    project->execute(NewVisualMixerCmd::create(640.0f, 480.0f));
    project->execute(NewAudioMixerCmd::create(44100, 16, 2));
    auto visual = NewVisualTrackCmd::create(-1);
    project->execute(visual);
    auto audio = NewAudioTrackCmd::create(-1);
    project->execute(audio);
    // This command is executed before createdMixer() is asked, because the mixer it returns comes
    // from that execution. The same holds for the created tracks further down.
    auto side = NewMixerCmd::create("captions");
    project->execute(side);
    auto generic = NewTrackCmd<Mixer, Track>::create(side->createdMixer(), -1);
    project->execute(generic);

    auto const sound = AudioTransition::create(30, lock);
    project->execute(SetAttributeValueCmd<std::string>::create(sound->identAttribute(), "Cross fade"));
    effect(project, sound, "Glow");
    project->execute(AddMediaCmd::create(audio->audioTrack(), sound, 0));

    auto const picture = ImageTransition::create(20, lock);
    project->execute(SetAttributeValueCmd<std::string>::create(picture->identAttribute(), "Wipe"));
    auto const wipe = effect(project, picture, "Glow");
    // The cast gives null unless "radius" exists and is a double parameter. The edge modification
    // below needs the very parameter of this effect, since it is written by reference to that
    // parameter's id.
    auto const radius = std::dynamic_pointer_cast<Parameter<double> const>(wipe->parameterWithName("radius"));
    // Sets the length of the right edge group before a modification is added to it. The empty name
    // is the group of an element without groupName; the text box uses the named group "fade", so
    // both forms get written.
    project->execute(MoveRightEdgeModCmd::create(picture, "", SafeRational(4, 1)));
    project->execute(AddRightEdgeModCmd::create(picture, "", EdgeModification(radius, RotateFunc(1))));
    project->execute(AddMediaCmd::create(visual->visualTrack(), picture, 100));

    auto const box = std::make_shared<TextBox>("Hello, world", 40, 200.0f, 50.0f, lock);
    // keyframe() accepts only pointers to const parameters, and calls through this const view use
    // the const accessors. The plain pointer is still needed for placing the box on its track.
    std::shared_ptr<TextBox const> const seenBox = box;
    // The blanks around the word are there to show that writing and reading back keep them.
    keyframe(*project, seenBox->text(), 20, std::string(" later "));
    keyframe(*project, seenBox->opacity(), 10, 0.5);
    // Needs the keyframe that the line above put at time 10. It is the source of the key="zoom"
    // that the round trip looks for.
    seenBox->opacity()->keyframeAtTime(RationalTime(10))->addMetaData<int>("zoom", 2);
    keyframe(*project, seenBox->geometryCropParam()->at(2), 4, 3.0);
    keyframe(*project, seenBox->scale()->at(0), 5, 1.5);
    keyframe(*project, seenBox->toc(), 8, std::string("Intro"));
    effect(project, seenBox, "Sepia");
    // The opacity faded in here is also keyframed above, so one parameter is written with
    // keyframes and referred to by an edge modification.
    project->execute(MoveLeftEdgeModCmd::create(seenBox, "fade", SafeRational(6, 1)));
    project->execute(
        AddLeftEdgeModCmd::create(seenBox, "fade", EdgeModification(seenBox->opacity(), FadeInFunc())));
    project->execute(AddMediaCmd::create(visual->visualTrack(), box, 0));

    // Quotes, a comma, braces and letters of more than one byte in one text: it has to survive
    // both the XML escaping and the form with a byte length in front.
    auto const words =
        std::make_shared<Caption>("Grüße, {x} \"y\"", CaptionData::Position(1), 60, lock, false);
    std::shared_ptr<Caption const> const seenWords = words;
    // The text ends in "}", the character that also closes a written caption value; only the byte
    // length tells the two apart.
    keyframe(*project, seenWords->captions(), 30, CaptionData("second, line}", CaptionData::Position(0)));
    keyframe(*project, seenWords->toc(), 2, std::string("Start"));
    effect(project, seenWords, "Glow");
    project->execute(AddMediaCmd::create(generic->createdTrack(), words, 5));

    std::shared_ptr<Callout> const bubble(Callout::create(Range<long long>(0, 30), lock));
    refcount_ptr<VectorNode> const root(VectorNode::create(lock, "group", "bubble"));
    root->addValue<double>(lock, "width", 120);
    // The angle brackets have to be escaped in the written document and restored on reading.
    root->addValue<std::string>(lock, "text", "Click <here>");
    // The result is not kept: the parent passed in holds the child, which is how "ellipse" gets
    // into the written text. The raw pointer is valid because root still owns the node.
    VectorNode::create(lock, "ellipse", root.get());
    // The tree is complete before it becomes the attribute's value, which is a pointer to a const
    // node.
    project->execute(SetAttributeValueCmd<refcount_ptr<VectorNode const>>::create(
        bubble->vectorNode(), refcount_ptr<VectorNode const>(root)));
    effect(project, bubble, "Glow");
    // The visual track's clips start at 0, 100 and 200, far enough apart not to overlap; this one
    // covers 200 to 230.
    project->execute(AddMediaCmd::create(visual->visualTrack(), bubble, 200));
    return project;
}

TEST(ClipStatesTest, TransitionsCaptionsTextBoxesAndCalloutsWriteTheSameBytesAfterReadingBack) {
    std::string const written = VtTest::writtenDocument(*builtProject());
    // The comparison of bytes alone would also pass if the writer left a clip or a child out both
    // times, so the first text is checked for each part beforehand.
    for (char const* part : {"<AudioTransition", "<ImageTransition", "<TextBox", "<Caption", "Cross fade",
                             "name=\"captionData\"", "name=\"text\"", "Rotate", "FadeInFunc", "key=\"zoom\"",
                             "kind=\"ellipse\""})
        EXPECT_NE(written.find(part), std::string::npos) << part;
    Parser parser(nullptr, nullptr);
    auto const reread = parseText(parser, written);
    ASSERT_NE(reread, nullptr);
    // Compares text with text, so anything the reader dropped or changed that the writer puts out
    // shows up here.
    EXPECT_EQ(VtTest::writtenDocument(*reread), written);
}

// Cut short anywhere, the document ends the read with an error of the reader, never a crash or a leak.
TEST(ClipStatesTest, ATruncatedDocumentFailsCleanlyWhereverItIsCut) {
    std::string const written = VtTest::writtenDocument(*builtProject());
    int failures = 0;
    // Lengths run 0, 23, 46 and so on and stay below the full size, so the empty document is tried
    // and the complete one is not. The step keeps the number of parses down while cutting at many
    // different places.
    for (std::size_t length = 0; length < written.size(); length += 23) {
        Parser parser(nullptr, nullptr);
        try {
            parseText(parser, written.substr(0, length));
        } catch (VtMediaLibException const&) {
            ++failures;
        } catch (boost::bad_lexical_cast const&) {
            ++failures;
        }
    }
    // The number of cuts is the size divided by 23, rounded up: for 47 bytes the lengths are 0, 23
    // and 46, and (47 + 22) / 23 is 3. A cut that parsed without an error would leave the count
    // short.
    EXPECT_EQ(static_cast<std::size_t>(failures), (written.size() + 22) / 23);
}

// A caption whose maxMediaDuration no count of frames holds, as a fuzzed document had it, is refused as
// damage instead of being turned into one (undefined, and stopped by the sanitizer).
TEST(ClipStatesTest, ACaptionOfADurationNoFrameCountHoldsIsRefused) {
    // The first value lies just above the largest signed 64-bit number, about 9.22337e+18, the
    // second below the smallest, and the third far beyond either. All three are readable as
    // floating-point numbers, so the refusal has to come from the range and not from the text.
    for (char const* duration : {"9.22733e+18", "-1e19", "1e300"}) {
        SCOPED_TRACE(duration);
        // Same as the shared caption tag except for maxMediaDuration, so nothing else in the
        // document can cause the refusal.
        std::string const tag =
            "<Caption id=\"70\" start=\"10\" duration=\"20\" scalar=\"1\" mediaStart=\"0\" "
            "mediaDuration=\"20\" maxMediaDuration=\"" +
            std::string(duration) + "\">";
        Parser parser(nullptr, nullptr);
        // The type matters: a bad_lexical_cast would mean that the number could not be read, which
        // is a different failure.
        EXPECT_THROW(parseText(parser, document(tag, "")), VtMediaLibException);
    }
}

} // namespace
