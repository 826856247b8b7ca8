// The project document written from its "Project" root.
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/Command.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/VisualTrack.h"
#include "support/FunctionCommand.h"
#include "support/SoundFileStats.h"
#include "support/XmlReadBack.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

using namespace VtMediaLib;

namespace {

// A command that can really be reversed: unexecute removes the mixer that execute obtained, with
// m_mixer carrying it from one to the other.
class MixerCommand : public Command {
public:
    std::string description() const override { return {}; }
    // A clone starts without a mixer, so it has to be executed before it can be undone.
    MixerCommand* clone() const override { return new MixerCommand(); }
    bool execute(CommandHandler* handler) override {
        // Each execution overwrites the held pointer, so unexecute works on the mixer of the
        // latest run.
        m_mixer = handler->newMixer("extra");
        return true;
    }
    bool unexecute(CommandHandler* handler) override {
        handler->removeMixer(m_mixer);
        return true;
    }
    void xmlName(XMLOptions&) const override {}
    void xmlAttributes(XMLOptions&) const override {}
    void xmlBody(XMLOptions&, int) const override {}

private:
    std::shared_ptr<Mixer> m_mixer;
};

std::string documentOf(XMLable const& root) {
    std::stringstream out;
    root.toXML(out);
    return out.str();
}

// The timeline's own element as it appears in the document: one level deep, with the third id.
std::string timelineElementOf(Project const& project) {
    std::stringstream out;
    XMLOptions options(out);
    // Idents are handed out in order, so the project takes 1 and the source bin 2, just as in the
    // full document. Without these two calls the timeline's idents would start too low and the
    // text would not match.
    options.assignNewIdent(&project);
    options.assignNewIdent(project.sourceBin().get());
    project.timeline()->toXML(options, 1, std::string());
    return out.str();
}

TEST(ProjectDocumentTest, RootWithRateVersionMetadataLinesSourceBinAndTimeline) {
    struct Case {
        unsigned numerator;
        unsigned denominator;
        char const* written;
    };
    // The rate is written in lowest terms: 60/2 becomes 30/1, while 30000/1001 stays as it is
    // because the two numbers share no factor.
    for (Case const c : {Case{30, 1, "30/1"}, Case{60, 2, "30/1"}, Case{30000, 1001, "30000/1001"}}) {
        auto const project = Project::create(c.numerator, c.denominator);
        // The comparison is exact, so the space before the closing bracket and the two spaces in
        // the SourceBin element count. The timeline text has to bring its own indentation and line
        // end, as none is added here.
        std::string const expected = std::string("<Project id=\"1\" editRate=\"") + c.written +
                                     "\" version=\"2.0\" >\n"
                                     " <Author></Author>\n"
                                     " <Comment></Comment>\n"
                                     " <System></System>\n"
                                     " <SourceBin id=\"2\"  />\n" +
                                     timelineElementOf(*project) + "</Project>\n";
        EXPECT_EQ(documentOf(*project), expected);
    }
}

TEST(ProjectDocumentTest, UndoneCommandsLeaveNoTrace) {
    auto const project = Project::create(30, 1);
    std::string const fresh = documentOf(*project);
    project->execute(std::make_shared<MixerCommand>());
    std::string const withMixer = documentOf(*project);
    // Guards the checks below: if the mixer left no mark in the document, the equalities after
    // undo and redo would prove nothing.
    EXPECT_NE(withMixer, fresh);
    project->undo();
    EXPECT_EQ(documentOf(*project), fresh);
    project->redo();
    EXPECT_EQ(documentOf(*project), withMixer);
}

// The fixture is compiled in as the initializer of this string, so a changed fixture takes effect
// only after a rebuild.
std::string const kSmallProject =
#include "project/SmallProjectDocument.inc"
    ;

// A project with one sound file in its bin and a copy of its clip on an audio track, written whole.
// When the form changes on purpose, the new text is written to $VT_TEST_TMP/SmallProjectDocument.xml.
TEST(ProjectDocumentTest, SmallProjectMatchesItsFixture) {
    auto const project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    // The ampersand in the name has to be escaped in XML, so the fixture covers that case too.
    auto stats = VtTest::soundFileStats("/nonexistent/voice & music.wav", 88200);
    auto const source = Source::create(project, project, stats);
    // The track gets a copy, not the media object that the source itself holds.
    std::shared_ptr<Media> const clip = TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0));

    project->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler& h) {
        h.loadSource(source);
        h.newVisualMixer(640, 480);
        h.newAudioMixer(44100, 16, 2);
        // The track is created while the arguments are evaluated, so it exists before the clip is
        // put on it.
        h.addMedia(h.newAudioTrack(-1), clip, 15);
    }));

    std::string const written = documentOf(*project);
    // Without the variable a mismatch is only reported. The folder it names must already exist,
    // since opening the stream does not create it and a failed open passes silently.
    if (written != kSmallProject) {
        if (char const* dir = std::getenv("VT_TEST_TMP"))
            std::ofstream(std::string(dir) + "/SmallProjectDocument.xml") << written;
    }
    EXPECT_EQ(written, kSmallProject);
}

// What a user names or types ends up in the document: the file name of a source, a clip's name and
// metadata, a text box's text, a named mixer. Whatever those texts hold, the saved project reads back
// with every one of them unchanged.
class ProjectDocumentEscapingTest : public ::testing::TestWithParam<VtTest::NastyText> {
protected:
    // GoogleTest builds the fixture anew for each parameter, so each text works with its own
    // ScratchFolder object.
    VtMediaLibTest::ScratchFolder folder;
};

TEST_P(ProjectDocumentEscapingTest, UserTextsReadBackUnchanged) {
    std::string const& nasty = GetParam().text;
    // The sound file is written under a plain name and then copied, so writeMedia is not handed
    // the difficult name.
    VtMediaLibTest::writeMedia(folder.file("plain.wav"), {},
                               {VtMediaLibTest::AudioShape{4410, 44100, 2, "pcm_s16le"}});
    // Each text must be usable inside a file name. One with a path separator would point into a
    // folder that is not there, and the copy below would throw.
    std::string const path = folder.file(nasty + ".wav");
    std::filesystem::copy_file(folder.file("plain.wav"), path);

    auto const project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    // Declared outside the command because the function fills it in and the checks after execute
    // still need it.
    std::shared_ptr<Media> clip;
    auto const textBox = std::make_shared<TextBox>(nasty, 90, 400, 80, project);
    project->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler& h) {
        std::shared_ptr<Source const> const source = h.loadSource(path);
        clip = TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0));
        h.newVisualMixer(640, 480);
        h.newAudioMixer(44100, 16, 2);
        h.addMedia(h.newAudioTrack(-1), clip, 15);
        h.addMedia(h.newVisualTrack(-1), textBox, 0);
        h.newMixer(nasty);
    }));
    auto const file = std::dynamic_pointer_cast<AMFile>(clip);
    // Stops the test here if the clip is of another type, since the next lines call through the
    // pointer.
    ASSERT_NE(file, nullptr);
    // The name is changed through a command, whereas the metadata below is put on the clip
    // directly.
    project->execute(SetAttributeValueCmd<std::string>::create(file->identAttribute(), nasty));
    file->addMetaData(nasty, nasty);

    std::string const written = documentOf(*project);
    // The checks look at the parsed tree and not at the raw text, so it does not matter how a
    // character is escaped, only what it reads back as.
    VtTest::XmlElement const document = VtTest::parseXml(written);
    ASSERT_EQ(document.name, "Project");

    std::vector<VtTest::XmlElement const*> const sources = VtTest::elementsNamed(document, "Source");
    // An assertion that ends the test, because the next line indexes the first element.
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0]->attribute("src"), path);

    EXPECT_NE(VtTest::elementWith(document, "Attribute", "value", nasty), nullptr) << "the clip's name\n"
                                                                                   << written;
    // Key and value hold the same text, so each attribute is looked up separately.
    EXPECT_NE(VtTest::elementWith(document, "entry", "key", nasty), nullptr) << written;
    EXPECT_NE(VtTest::elementWith(document, "entry", "val", nasty), nullptr) << written;
    EXPECT_NE(VtTest::elementWith(document, "GenericMixer", "name", nasty), nullptr) << written;

    std::vector<VtTest::XmlElement const*> const boxes = VtTest::elementsNamed(document, "TextBox");
    ASSERT_EQ(boxes.size(), 1u);
    // The search narrows from the box to its parameter and then to a keyframe. The same text also
    // occurs in the clip, its metadata and the mixer, so a search of the whole document could
    // match the wrong place.
    VtTest::XmlElement const* text = VtTest::elementWith(*boxes[0], "Parameter", "name", "text");
    ASSERT_NE(text, nullptr) << written;
    EXPECT_NE(VtTest::elementWith(*text, "Keyframe", "value", nasty), nullptr) << written;
}

// Runs the test once per text. GoogleTest needs the generated names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(NastyTexts, ProjectDocumentEscapingTest, ::testing::ValuesIn(VtTest::nastyTexts()),
                         VtTest::nastyTextName);

} // namespace
