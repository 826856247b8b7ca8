// The project document written from its "Project" root.
#include "project/InternalProject.h"

#include "commands/Command.h"
#include "clipbin/SourceBin.h"
#include "datatypes/XMLOptions.h"
#include "timeline/Mixer.h"
#include "timeline/Timeline.h"

#include <gtest/gtest.h>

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

} // namespace
