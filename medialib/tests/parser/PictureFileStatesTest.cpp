// Movie and picture clips of real files read back: what the model writes inside "VMFile" and "IMFile"
// comes back whole (names, opacity, crops, table of contents, transformer, effects, edge modifications,
// metadata, links), a video clip's "ScreenMetaData" element is checked and changes nothing, and what a
// clip does not know ends the read with the error of its state.
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/AddLeftEdgeModCmd.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/AddRightEdgeModCmd.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/MoveLeftEdgeModCmd.h"
#include "medialib/commands/MoveRightEdgeModCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/edgemods/EdgeModification.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/RotateFunc.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/parser/states/IMFileState.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/VMFile.h"
#include "parser/FileClipTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using ::testing::HasSubstr;

namespace {

// Runs through project.execute, so each key frame is a command in the project's history. The fixed
// last argument is a zero lead-in. It takes double parameters only, so edit builds the command for
// the table of contents itself.
void addKeyFrame(Project& project, std::shared_ptr<InterpolatingParam<double> const> const& param,
                 long long time, double value) {
    project.execute(std::make_shared<AddParameterKeyFrameCmd<InterpolatingParam<double>>>(
        param, RationalTime(time), value, RationalTime(0)));
}

// A picture clip with everything a user can give it.
template <class Clip>
void edit(std::shared_ptr<Project> const& owner, std::shared_ptr<Clip const> const& clip,
          std::string const& name) {
    Project& project = *owner;
    project.execute(SetAttributeValueCmd<std::string>::create(clip->identAttribute(), name));
    // Each key frame has its own time and value (35 with 0.5, 36 with 4, 37 with 2, 38 with 120).
    // One read back into the wrong parameter would therefore change the rewritten text.
    addKeyFrame(project, clip->opacity(), 35, 0.5);
    addKeyFrame(project, clip->sourceCropParam()->at(1), 36, 4.0);
    addKeyFrame(project, clip->geometryCropParam()->at(3), 37, 2.0);
    addKeyFrame(project, clip->translation()->at(0), 38, 120.0);
    // The angle brackets in the text have to be escaped by the writer and restored by the reader,
    // or the document would not parse or would not come back equal.
    project.execute(std::make_shared<AddParameterKeyFrameCmd<Parameter<std::string>>>(
        clip->toc(), RationalTime(40), std::string("Scene <2>"), RationalTime(0)));
    project.execute(AddEffectCmd::create(
        clip, std::make_shared<GenericEffect>("Glow", std::weak_ptr<ThreadSafe const>(owner))));
    // Each edge takes two commands tied by a shared name. The left edge uses "fade", 5 and the
    // opacity, the right one "spin", 3 and rotation component 2, so mixing up the sides would
    // change the written text.
    project.execute(MoveLeftEdgeModCmd::create(clip, "fade", SafeRational(5, 1)));
    project.execute(AddLeftEdgeModCmd::create(clip, "fade", EdgeModification(clip->opacity(), FadeInFunc())));
    project.execute(MoveRightEdgeModCmd::create(clip, "spin", SafeRational(3, 1)));
    project.execute(
        AddRightEdgeModCmd::create(clip, "spin", EdgeModification(clip->rotation()->at(2), RotateFunc(2))));
    // The template keyword is required because the type of clip depends on Clip. Metadata is set
    // on the clip directly, not by a command run through the project.
    clip->template addMetaData<int>("rating", 4);
}

// GoogleTest makes a new fixture object for each test, so neither the project nor the reader
// carries anything over from one test to the next.
class PictureFileStatesTest : public ::testing::Test {
protected:
    // The clip goes into the fixture's own project, so a test calls this once and takes a separate
    // RealKindsProject for a second kind.
    std::string placed(VtTest::ClipKind kind) {
        m_kinds.place(kind, 0, 0, 40);
        return VtTest::fullDocument(*m_kinds.project);
    }

    VtTest::RealKindsProject m_kinds;
    VtTest::DocumentReader m_reader;
};

TEST_F(PictureFileStatesTest, EditedMovieAndPictureClipsWriteTheSameBytesAfterReadingBack) {
    std::shared_ptr<Project> const project = m_kinds.project;
    // The dynamic cast gives edit the concrete clip type for its template. The name holds an
    // ampersand and quotes, which an XML attribute value has to carry escaped.
    edit(project, std::dynamic_pointer_cast<VMFile const>(m_kinds.place(VtTest::ClipKind::Video, 0, 0, 40)),
         "Intro & \"cold open\"");
    edit(project, std::dynamic_pointer_cast<IMFile const>(m_kinds.place(VtTest::ClipKind::Image, 1, 5, 40)),
         "Logo");
    std::string const written = VtTest::fullDocument(*project);
    // Proof that the edits reached the document. Without it, a writer that dropped an element
    // would still pass the byte comparison, since both texts would lack it.
    for (char const* part : {"<VMFile", "<IMFile", "name=\"toc\"", "LeftEdgeMods", "RightEdgeMods", "Rotate",
                             "name = \"Glow\"", "rating", "value=\"Logo\""})
        EXPECT_THAT(written, HasSubstr(part));
    auto const reread = m_reader.read(written);
    EXPECT_EQ(VtTest::fullDocument(*reread), written);
    auto const image = m_reader.clip<IMFile>(written, "<IMFile ");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->identAttribute()->value(), "Logo");
    // Exact equality of doubles holds because 35 is the key frame's own time, so nothing is
    // interpolated, and 0.5 has an exact binary form.
    EXPECT_EQ(image->opacity()->valueAtTime(RationalTime(35)), 0.5);
}

TEST_F(PictureFileStatesTest, WhatAPictureClipDoesNotKnowIsRefused) {
    struct Case {
        VtTest::ClipKind kind;
        std::string inside;
        // A part of the exception's text, so a line and column after it do not matter.
        std::string error;
    };
    using VtTest::ClipKind;
    // The rows go from the clip inwards: child elements, names in its lists, then ScreenMetaData
    // and ParameterFile themselves. Attributes fail in three ways: kind="x" is refused by name, an
    // element without id counts as incomplete, and id="one" fails in the conversion to a number.
    Case const cases[] = {
        {ClipKind::Image, "<ScreenMetaData id=\"1\"/>", "Unexpected name \"ScreenMetaData\" in IMFile State"},
        {ClipKind::Video, "<Volume/>", "Unexpected name \"Volume\" in VMFile State"},
        {ClipKind::Image, "<Attributes><Attribute id=\"900\" name=\"gain\" value=\"1\"/></Attributes>",
         "Unexpected attribute \"gain\" in Attributes"},
        {ClipKind::Video, "<Parameters><InterpolatingParam id=\"900\" name=\"volume\"/></Parameters>",
         "Unexpected parameter \"volume\" in VMFile"},
        {ClipKind::Image, "<Parameters><InterpolatingParam id=\"900\" name=\"cursorScale\"/></Parameters>",
         "Unexpected parameter \"cursorScale\" in IMFile"},
        {ClipKind::Video, "<ExtraData><Entry key=\"k\"><Unregistered/></Entry></ExtraData>",
         "unknown extra data Unregistered for parent VMFile"},
        {ClipKind::Image, "<ExtraData><Entry key=\"k\"><Unregistered/></Entry></ExtraData>",
         "unknown extra data Unregistered for parent IMFile"},
        {ClipKind::Video, "<ScreenMetaData id=\"1\" kind=\"x\"/>",
         "Unexpected ScreenMetaData State attribute \"kind\"."},
        {ClipKind::Video, "<ScreenMetaData/>", "ScreenMetaData State missing attributes."},
        {ClipKind::Video, "<ScreenMetaData id=\"one\"/>", "bad_lexical_cast"},
        {ClipKind::Video, "<ScreenMetaData id=\"1\"><Stream/></ScreenMetaData>",
         "Unexpected name \"Stream\" in ScreenMetaData State"},
        {ClipKind::Video,
         "<ScreenMetaData id=\"1\"><ParameterFile filename=\"a\" paramName=\"cursorLocation\" x=\"1\"/>"
         "</ScreenMetaData>",
         "Unexpected ParameterFile State attribute \"x\"."},
        {ClipKind::Video, "<ScreenMetaData id=\"1\"><ParameterFile filename=\"a\"/></ScreenMetaData>",
         "ParameterFile State missing attributes."},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.inside);
        // A new project per row keeps a single clip in each document. The reader is shared by all
        // rows, so it has to work again after a failed read.
        VtTest::RealKindsProject kinds;
        kinds.place(row.kind, 0, 0, 40);
        std::string const tag = row.kind == ClipKind::Image ? "<IMFile " : "<VMFile ";
        EXPECT_THAT(m_reader.failure(
                        VtTest::insertAfterStartTag(VtTest::fullDocument(*kinds.project), tag, row.inside)),
                    HasSubstr(row.error));
    }
}

// Only the ten stream names the model writes are known, letter case counting.
TEST_F(PictureFileStatesTest, AScreenMetaDataElementNamesOnlyKnownStreams) {
    std::string const written = placed(VtTest::ClipKind::Video);
    for (std::string const name :
         {"caretLocation", "cursorOpacity", "recordedCursorOpacity", "CursorLocation"}) {
        SCOPED_TRACE(name);
        EXPECT_THAT(m_reader.failure(VtTest::insertAfterStartTag(
                        written, "<VMFile ",
                        "<ScreenMetaData id=\"1\"><ParameterFile filename=\"x.dat\" paramName=\"" + name +
                            "\"/></ScreenMetaData>")),
                    HasSubstr("unrecognized screen meta data parameter:" + name));
    }
}

// Checked and dropped: the clip, the history and the written document are as without the element.
TEST_F(PictureFileStatesTest, AScreenMetaDataElementChangesNothing) {
    std::string const written = placed(VtTest::ClipKind::Video);
    std::string files;
    // All ten accepted names appear, each with a path under /nowhere and a nested element, so the
    // read has to succeed without opening such files and pass over the nested content.
    for (char const* name :
         {"topmostWindowCoordinates", "cursorLocation", "cursorAction", "dirtyRects", "recordingRegion",
          "slideTitles", "slideTexts", "slideComments", "cursorImagePath", "keyboardAction"})
        files += "<ParameterFile filename=\"/nowhere/" + std::string(name) + ".dat\" paramName=\"" + name +
                 "\"><Inside/></ParameterFile>";
    auto const plain = m_reader.read(written);
    auto const plainCommands = plain->commandHistory()->numUndoCommands();
    auto const plainMetaData = m_reader.clip<VMFile>(written, "<VMFile ")->screenMetaData()->value();
    std::string const with = VtTest::insertAfterStartTag(
        written, "<VMFile ", "<ScreenMetaData id=\"987654\">" + files + "</ScreenMetaData>");
    auto const project = m_reader.read(with);
    EXPECT_EQ(project->commandHistory()->numUndoCommands(), plainCommands);
    // Two reads build separate objects, so the test compares whether the value is null in both,
    // not the pointers.
    EXPECT_EQ(m_reader.clip<VMFile>(with, "<VMFile ")->screenMetaData()->value() == nullptr,
              plainMetaData == nullptr);
    // 987654 is the id on the inserted element; finding it here would mean the dropped element had
    // been registered and could be referred to.
    EXPECT_FALSE(m_reader.parser->symbolTable()->hasSymbolForIdent(987654));
    EXPECT_EQ(VtTest::fullDocument(*project), written);
}

TEST_F(PictureFileStatesTest, ThePictureClipsOwnAttributesAreCheckedByTheirLists) {
    std::string const image = placed(VtTest::ClipKind::Image);
    EXPECT_THAT(m_reader.failure(std::regex_replace(image, std::regex(" trimStartSum=\"[^\"]*\""), "")),
                HasSubstr("IMFile State missing attributes."));
    std::string const src = VtTest::attributeOf(image, "<IMFile ", "src");
    // Matching src together with the trimStartSum behind it confines the change to the picture
    // clip, as the same number may stand elsewhere. It relies on the writer putting these two
    // attributes side by side.
    EXPECT_THAT(m_reader.failure(std::regex_replace(image, std::regex("src=\"" + src + "\" trimStartSum"),
                                                    "src=\"9999\" trimStartSum")),
                HasSubstr("ident not found in source table"));
    VtTest::RealKindsProject kinds;
    kinds.place(VtTest::ClipKind::Video, 0, 0, 40);
    std::string const video = VtTest::fullDocument(*kinds.project);
    EXPECT_THAT(
        m_reader.failure(std::regex_replace(video, std::regex("<VMFile "), "<VMFile trimStartSum=\"0\" ")),
        HasSubstr("Unexpected VMFile State attribute \"trimStartSum\"."));
}

// The media start of a still clip is cut to whole ticks toward zero.
TEST_F(PictureFileStatesTest, AStillClipStartsAtTheWholeTickOfItsMediaStart) {
    std::string const written = placed(VtTest::ClipKind::Image);
    // This read fills the parser's tables, where createIMFile looks up src below; without it even
    // the valid source would not be found.
    m_reader.read(written);
    auto const src = VtTest::attributeOf(written, "<IMFile ", "src");
    auto const project = Project::create(30, 1);
    // 7/2 is 3.5 and gives tick 3, a text without a denominator is taken as a whole number, and
    // 0/1 gives 0.
    for (auto const& [text, tick] : {std::pair<std::string, long long>{"7/2", 3}, {"5", 5}, {"0/1", 0}}) {
        SCOPED_TRACE(text);
        ParserState::AttributeMap map{{"mediaStart", text}, {"src", src}, {"trackNumber", "0"}};
        auto const clip =
            IMFileState::createIMFile(std::weak_ptr<ThreadSafe const>(project), m_reader.parser.get(), map);
        EXPECT_EQ(clip->mediaRange().start(), tick);
        // A still clip's media is one tick long wherever it starts.
        EXPECT_EQ(clip->mediaRange().duration(), 1);
    }
    ParserState::AttributeMap noSource{{"mediaStart", "0"}, {"src", "9999"}, {"trackNumber", "0"}};
    EXPECT_THROW(
        IMFileState::createIMFile(std::weak_ptr<ThreadSafe const>(project), m_reader.parser.get(), noSource),
        ValueException<unsigned int>);
}

} // namespace
