// The project document written from its "Project" root.
#include "medialib/project/InternalProject.h"

#include "medialib/commands/Command.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "support/FunctionCommand.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "support/SoundFileStats.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

using namespace VtMediaLib;

namespace {

class MixerCommand : public Command {
public:
    std::string description() const override { return {}; }
    MixerCommand* clone() const override { return new MixerCommand(); }
    bool execute(CommandHandler* handler) override {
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
    for (Case const c : {Case{30, 1, "30/1"}, Case{60, 2, "30/1"}, Case{30000, 1001, "30000/1001"}}) {
        auto const project = Project::create(c.numerator, c.denominator);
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
    EXPECT_NE(withMixer, fresh);
    project->undo();
    EXPECT_EQ(documentOf(*project), fresh);
    project->redo();
    EXPECT_EQ(documentOf(*project), withMixer);
}

std::string const kSmallProject =
#include "project/SmallProjectDocument.inc"
    ;

// A project with one sound file in its bin and a copy of its clip on an audio track, written whole.
// When the form changes on purpose, the new text is written to $VT_TEST_TMP/SmallProjectDocument.xml.
TEST(ProjectDocumentTest, SmallProjectMatchesItsFixture) {
    auto const project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    auto stats = VtTest::soundFileStats("/nonexistent/voice & music.wav", 88200);
    auto const source = Source::create(project, project, stats);
    std::shared_ptr<Media> const clip = TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0));

    project->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler& h) {
        h.loadSource(source);
        h.newVisualMixer(640, 480);
        h.newAudioMixer(44100, 16, 2);
        h.addMedia(h.newAudioTrack(-1), clip, 15);
    }));

    std::string const written = documentOf(*project);
    if (written != kSmallProject) {
        if (char const* dir = std::getenv("VT_TEST_TMP"))
            std::ofstream(std::string(dir) + "/SmallProjectDocument.xml") << written;
    }
    EXPECT_EQ(written, kSmallProject);
}

} // namespace
