// Sound clips of a real file read back: everything the model writes inside an "AMFile" comes back
// (names, gain, volume keyframes, captions, table of contents, effects, edge modifications, metadata,
// links), and what the state does not know ends the read with its error.
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/AddLeftEdgeModCmd.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/AddRightEdgeModCmd.h"
#include "medialib/commands/MoveLeftEdgeModCmd.h"
#include "medialib/commands/MoveRightEdgeModCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/edgemods/EdgeModification.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/AMFile.h"
#include "parser/FileClipTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using ::testing::HasSubstr;

namespace {

// Changes an attribute by running a command on the project, so the edit can be undone. T is
// deduced from both the attribute and the value, which must agree; a string literal does not match
// std::string, so such calls name T themselves.
template <class T> void set(Project& project, std::shared_ptr<Attribute<T> const> attribute, T value) {
    project.execute(SetAttributeValueCmd<T>::create(std::move(attribute), std::move(value)));
}

// A sound clip with everything a user can give it.
std::shared_ptr<AMFile const> editedSound(VtTest::RealKindsProject& kinds, long long start) {
    // The cast gives null if the placed clip is not an AMFile, and the lines below use the result
    // unchecked.
    auto const clip = std::dynamic_pointer_cast<AMFile>(kinds.place(VtTest::ClipKind::Audio, 0, start, 40));
    std::shared_ptr<AMFile const> const seen = clip;
    Project& project = *kinds.project;
    // The quotes in the name must be escaped in the written attribute and restored on reading.
    set<std::string>(project, seen->identAttribute(), "Narration, take \"2\"");
    set(project, seen->gain(), 0.75);
    // The template argument names the parameter class the command works on, since make_shared
    // cannot deduce it; volume, captions and toc each use a different one.
    project.execute(std::make_shared<AddParameterKeyFrameCmd<InterpolatingParam<double>>>(
        seen->volume(), RationalTime(35), 0.25, RationalTime(0)));
    // The comma and braces are also the marks that delimit a caption's text form, so they test
    // that the words are told apart from the form around them.
    project.execute(std::make_shared<AddParameterKeyFrameCmd<LeftParameter<CaptionData>>>(
        seen->captions(), RationalTime(40), CaptionData("Hello, {world}", CaptionData::Upper),
        RationalTime(0)));
    project.execute(std::make_shared<AddParameterKeyFrameCmd<Parameter<std::string>>>(
        seen->toc(), RationalTime(45), std::string("Chapter 1"), RationalTime(0)));
    // The effect gets a weak pointer to the project, so it does not keep alive the project that
    // holds it.
    project.execute(AddEffectCmd::create(
        seen, std::make_shared<GenericEffect>("Pitch", std::weak_ptr<ThreadSafe const>(kinds.project))));
    // Both edges follow the same pattern under the one name "fade": first the edge is moved, by 6
    // on the left and 4 on the right, then a volume function is added to it.
    project.execute(MoveLeftEdgeModCmd::create(seen, "fade", SafeRational(6, 1)));
    project.execute(AddLeftEdgeModCmd::create(seen, "fade", EdgeModification(seen->volume(), FadeInFunc())));
    project.execute(MoveRightEdgeModCmd::create(seen, "fade", SafeRational(4, 1)));
    project.execute(
        AddRightEdgeModCmd::create(seen, "fade", EdgeModification(seen->volume(), FadeOutFunc())));
    // Metadata is added on the clip directly, without a command, unlike the edits above.
    seen->addMetaData<std::string>("mic", "lavalier");
    return seen;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own project and
// reader, and no edits carry over.
class AMFileStateTest : public ::testing::Test {
protected:
    VtTest::RealKindsProject m_kinds;
    VtTest::DocumentReader m_reader;
};

TEST_F(AMFileStateTest, AnEditedSoundClipWritesTheSameBytesAfterReadingBack) {
    editedSound(m_kinds, 0);
    std::string const written = VtTest::fullDocument(*m_kinds.project);
    // Looked for before the comparison, because an item the writer left out would be missing from
    // both documents and they would still be equal.
    for (char const* part :
         {"<AMFile", "name=\"volume\"", "name=\"captions\"", "name=\"toc\"", "LeftEdgeMods", "RightEdgeMods",
          "name = \"Pitch\"", "lavalier", "value=\"0.75\""})
        EXPECT_THAT(written, HasSubstr(part));
    auto const reread = m_reader.read(written);
    // Byte equality covers order, ids and number formats as well as values, so the reader has to
    // restore all that the writer puts out.
    EXPECT_EQ(VtTest::fullDocument(*reread), written);
    auto const clip = m_reader.clip<AMFile>(written, "<AMFile ");
    // An assertion that ends the test here, since the next lines dereference the clip.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->identAttribute()->value(), "Narration, take \"2\"");
    EXPECT_EQ(clip->gain()->value(), 0.75);
}

TEST_F(AMFileStateTest, AnAttributeItemIsOneUndoableCommand) {
    m_kinds.place(VtTest::ClipKind::Audio, 0, 0, 40);
    // Inserted right after the start tag, these items are read before the clip's own. The "ident"
    // item has no value and is still accepted, while the refusal table below shows that "gain"
    // without one is not.
    std::string const document = VtTest::insertAfterStartTag(
        VtTest::fullDocument(*m_kinds.project), "<AMFile ",
        "<Attributes><Attribute id=\"900\" name=\"gain\" value=\"0.5\"/><Attribute id=\"901\" "
        "name=\"ident\"/></Attributes>");
    auto const project = m_reader.read(document);
    auto const clip = m_reader.clip<AMFile>(document, "<AMFile ");
    // The written items come after the inserted ones and set the gain back; undoing, the inserted
    // value shows again before the clip's first one.
    EXPECT_EQ(clip->gain()->value(), 1.0);
    // The limit of 100 ends the loop if undoing never changes the gain; the check below then fails
    // instead of the test hanging.
    int steps = 0;
    while (clip->gain()->value() == 1.0 && steps++ < 100)
        project->undo();
    // Undoing the written gain uncovers the inserted 0.5. If all the items were a single command,
    // one undo would skip past 0.5 and this would fail. Both 0.5 and 1.0 are exact doubles, so
    // plain equality is enough.
    EXPECT_EQ(clip->gain()->value(), 0.5);
}

TEST_F(AMFileStateTest, WhatTheSoundClipDoesNotKnowIsRefused) {
    m_kinds.place(VtTest::ClipKind::Audio, 0, 0, 40);
    std::string const written = VtTest::fullDocument(*m_kinds.project);
    // The markup put inside the clip, and a part of the message that must come back; a part is
    // enough, so surrounding words may vary.
    struct Case {
        std::string inside;
        std::string error;
    };
    // The rows go from unknown elements, through parameters and attributes, to extra data and
    // links. Conversions are strict: the whole text has to fit the type, so "44100.0" fails for a
    // whole number, as do " 16" with its leading space and an absent gain value.
    Case const cases[] = {
        {"<Transformer/>", "Unexpected name \"Transformer\" in AMFile State"},
        {"<ScreenMetaData id=\"1\"/>", "Unexpected name \"ScreenMetaData\" in AMFile State"},
        {"<Parameters><InterpolatingParam id=\"900\" name=\"opacity\"/></Parameters>",
         "Unexpected parameter \"opacity\" in AMFile Parameters"},
        {"<Parameters><InterpolatingParam name=\"volume\"><Keyframes/></InterpolatingParam></Parameters>",
         "Parameter missing attributes."},
        {"<Parameters><Parameter id=\"x\" name=\"toc\"/></Parameters>", "bad_lexical_cast"},
        {"<Attributes><Attribute id=\"900\" name=\"pan\" value=\"1\"/></Attributes>",
         "Unexpected attribute \"pan\" in Attributes"},
        {"<Attributes><Attribute id=\"900\" name=\"sampleRate\" value=\"44100.0\"/></Attributes>",
         "bad_lexical_cast"},
        {"<Attributes><Attribute id=\"900\" name=\"gain\"/></Attributes>", "bad_lexical_cast"},
        {"<Attributes><Attribute id=\"900\" name=\"bitDepth\" value=\" 16\"/></Attributes>",
         "bad_lexical_cast"},
        {"<Attributes><Note/></Attributes>", "Unexpected name \"Note\" in Attributes"},
        {"<ExtraData><Entry key=\"k\"><Unregistered/></Entry></ExtraData>",
         "unknown extra data Unregistered for parent AMFile"},
        {"<LinkedMedia><MediaLink link=\"3\"/></LinkedMedia>", "ident not found in source table"},
    };
    for (auto const& row : cases) {
        // Adds the row's markup to a failure message, as all rows share the same check.
        SCOPED_TRACE(row.inside);
        // Each row gets its own copy of the valid document, so one error cannot hide another, and
        // a failed expectation lets the remaining rows run.
        EXPECT_THAT(m_reader.failure(VtTest::insertAfterStartTag(written, "<AMFile ", row.inside)),
                    HasSubstr(row.error));
    }
}

// An "AMFile" needs every attribute the clip list checks, "channelNumber" included.
TEST_F(AMFileStateTest, TheSoundClipsOwnAttributesAreCheckedFirst) {
    m_kinds.place(VtTest::ClipKind::Audio, 0, 0, 40);
    std::string const written = VtTest::fullDocument(*m_kinds.project);
    // The pattern takes the leading space along and stops at the closing quote, so the tag stays
    // well formed. It removes the attribute wherever it occurs in the document. The message does
    // not say which attribute is missing.
    EXPECT_THAT(m_reader.failure(std::regex_replace(written, std::regex(" channelNumber=\"[^\"]*\""), "")),
                HasSubstr("AMFile State missing attributes."));
    // The opposite case: all the needed attributes are there plus one unknown, and this time the
    // message names it.
    EXPECT_THAT(m_reader.failure(std::regex_replace(written, std::regex("<AMFile "), "<AMFile pan=\"0\" ")),
                HasSubstr("Unexpected AMFile State attribute \"pan\"."));
}

} // namespace
