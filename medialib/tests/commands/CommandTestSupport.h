// A small timeline for command tests: a visual mixer with video tracks holding clips of a 0..1000
// tick media, clips placed and linked by the test, the timeline's written document (object numbers
// left out) for before/after comparisons, and a history running the commands through the test handler.
#pragma once

#include "TrackCommandHandler.h"
#include "commands/CommandHistory.h"
#include "datatypes/XMLOptions.h"
#include "support/TestLockOwner.h"
#include "timeline/TrackClip.h"
#include "timeline/VisualClipTestSupport.h"
#include "timeline/VisualTrack.h"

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

class CommandFixture {
public:
    explicit CommandFixture(int numTracks = 3) {
        auto const mixer = timeline->newVisualMixer(640, 480);
        for (int i = 0; i < numTracks; ++i)
            tracks.push_back(timeline->newTrack<VisualTrack>(mixer, -1));
    }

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

    std::string written() const {
        std::ostringstream out;
        XMLOptions options(out);
        timeline->toXML(options, 0, std::string());
        // Object numbers differ between writes; everything else must match.
        std::string text = out.str();
        std::string result;
        result.reserve(text.size());
        std::size_t pos = 0;
        for (std::size_t found; (found = text.find(" id=\"", pos)) != std::string::npos;) {
            result.append(text, pos, found - pos);
            pos = text.find('"', found + 5) + 1;
        }
        result.append(text, pos, std::string::npos);
        return result;
    }

    std::shared_ptr<TestLockOwner> lock = TestLockOwner::create();
    std::shared_ptr<Timeline> timeline = std::make_shared<Timeline>(lock);
    std::vector<std::shared_ptr<VisualTrack>> tracks;
    TrackCommandHandler handler{timeline};
    CommandHistory history{&handler};
};

} // namespace VtTest
