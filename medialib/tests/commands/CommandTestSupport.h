// A small timeline for command tests: a visual mixer with video tracks holding clips of a 0..1000
// tick media, clips placed and linked by the test, the written document (object numbers left out) for
// before/after comparisons and round trips, and a history running the commands through the test handler.
#pragma once

#include "RoundTrip.h"
#include "TrackCommandHandler.h"
#include "medialib/commands/Command.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/TrackClip.h"
#include "medialib/timeline/VisualTrack.h"
#include "support/DocumentText.h"
#include "support/TestLockOwner.h"
#include "timeline/VisualClipTestSupport.h"

#include <functional>
#include <sstream>
#include <vector>

namespace VtTest {

using namespace VtMediaLib;

// A video clip that video tracks take; its media is ticks 0 to 1000 at speed 1.
class TrackVideo : public VtClipTest::TestVideo, public TrackClip {
public:
    TrackVideo(std::shared_ptr<TestLockOwner> const& lock, long long mediaStart, long long duration)
        : Media(), TestVideo(lock, Range<long long>(mediaStart, duration), 0, 1000) {}
    TrackVideo(TrackVideo const& other) : Media(other), TestVideo(other), TrackClip(other) {}
    TrackVideo* clone() const override { return new TrackVideo(*this); }

    MediaKind mediaKind() const override { return MediaKind::StandardVMFile; }
    bool isInstanceOf(std::shared_ptr<Source const> const&) const override { return false; }
};

// Runs a function with the handler as a command; the project fixture builds its tracks with it.
class SetUpCommand : public Command {
public:
    explicit SetUpCommand(std::function<void(CommandHandler&)> run) : m_run(std::move(run)) {}
    std::string description() const override { return {}; }
    SetUpCommand* clone() const override { return new SetUpCommand(m_run); }
    bool execute(CommandHandler* handler) override {
        m_run(*handler);
        return true;
    }
    bool unexecute(CommandHandler*) override { return true; }
    void xmlName(XMLOptions& options) const override { options << "SetUpCommand"; }
    void xmlAttributes(XMLOptions&) const override {}
    void xmlBody(XMLOptions&, int) const override {}

private:
    std::function<void(CommandHandler&)> m_run;
};

// Commands run either through a plain history over the test handler (the timeline's document is
// compared) or through a real project (the whole project document is compared).
enum class Runner { History, Project };

class CommandFixture {
public:
    explicit CommandFixture(int numTracks = 3, Runner runner = Runner::History) {
        if (runner == Runner::Project) {
            project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
            project->execute(std::make_shared<SetUpCommand>([&](CommandHandler& h) {
                h.newVisualMixer(640, 480);
                for (int i = 0; i < numTracks; ++i)
                    tracks.push_back(std::dynamic_pointer_cast<VisualTrack>(h.newVisualTrack(-1)));
            }));
            timeline = std::const_pointer_cast<Timeline>(project->timeline());
            return;
        }
        auto const mixer = timeline->newVisualMixer(640, 480);
        for (int i = 0; i < numTracks; ++i)
            tracks.push_back(timeline->newTrack<VisualTrack>(mixer, -1));
    }

    bool execute(std::shared_ptr<Command> const& command) {
        return project ? project->execute(command) : history.execute(command);
    }
    void undo() { project ? project->undo() : history.undo(); }
    void redo() { project ? project->redo() : history.redo(); }

    // A detached clip of `duration` ticks whose media starts at `mediaStart`.
    std::shared_ptr<TrackVideo> clip(long long duration, long long mediaStart = 100) {
        return std::make_shared<TrackVideo>(lock, mediaStart, duration);
    }

    // A new clip covering [start, start + duration) of track `index`.
    std::shared_ptr<Media> place(int index, long long start, long long duration, long long mediaStart = 100) {
        auto media = clip(duration, mediaStart);
        tracks.at(index)->addMedia(media, start);
        return media;
    }

    static void link(std::shared_ptr<Media> const& a, std::shared_ptr<Media> const& b) {
        a->addLink(b);
        b->addLink(a);
    }

    // The whole project document, or the timeline's when the commands run through a plain history.
    std::string written() const {
        std::stringstream out;
        if (project) {
            project->toXML(out);
        } else {
            XMLOptions options(out);
            timeline->toXML(options, 0, std::string());
        }
        return VtTest::withoutObjectNumbers(out.str());
    }
    std::string state() const { return written(); }

    std::shared_ptr<TestLockOwner> lock = TestLockOwner::create();
    std::shared_ptr<InternalProject> project;
    std::shared_ptr<Timeline> timeline = std::make_shared<Timeline>(lock);
    std::vector<std::shared_ptr<VisualTrack>> tracks;
    TrackCommandHandler handler{timeline};
    CommandHistory history{&handler};
};

} // namespace VtTest
