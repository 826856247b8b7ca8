// The delayed add and remove callbacks of a mixer: told once per change, after the command, in the
// model's order; shared per mixer; listeners attached and detached one occurrence at a time.
#include "editor/core/timeline/DelayedMixerObserver.h"

#include "editor/core/application/Veltrano.h"
#include "editor/core/timeline/DelayedTimelineObserver.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"
#include "support/FunctionCommand.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using VtEditor::DelayedMixerObserver;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;

namespace {

using MixerPtr = std::shared_ptr<VtMediaLib::Mixer const>;
using TrackPtr = std::shared_ptr<VtMediaLib::Track const>;
using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

// Writes each callback as "addTrack 2" or "addMedia 2 at 10", the track by its index now (-1 when it
// has left the mixer) and the clip by its start.
class Listener : public VtMediaLib::MixerAddObserver {
public:
    void onMixerAddMedia(MixerPtr mixer, TrackPtr track, MediaPtr media) override {
        events.push_back("addMedia " + std::to_string(mixer->indexForTrack(track)) + " at " +
                         std::to_string(media->trackRange().start()));
    }
    void onMixerAddTrack(MixerPtr mixer, TrackPtr track) override {
        events.push_back("addTrack " + std::to_string(mixer->indexForTrack(track)));
    }
    void onMixerRemoveMedia(MixerPtr mixer, TrackPtr track, MediaPtr media) override {
        events.push_back("removeMedia " + std::to_string(mixer->indexForTrack(track)) + " at " +
                         std::to_string(media->trackRange().start()));
    }
    void onMixerRemoveTrack(MixerPtr mixer, TrackPtr track) override {
        events.push_back("removeTrack " + std::to_string(mixer->indexForTrack(track)));
    }

    std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

class DelayedMixerObserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.addUnifiedMixer(2);
        p.placeOnUnified(ClipKind::Video, 0, 0, 30);
        observer = DelayedMixerObserver::observerForMixer(p.unifiedMixer());
        observer->attachAddObserver(&listener);
    }
    void TearDown() override { observer->detachAddObserver(&listener); }

    // Runs the edit as one command of the project.
    void edit(std::function<void(VtMediaLib::CommandHandler&)> run) {
        p.zu->execute(std::make_shared<VtTest::FunctionCommand>(std::move(run)));
    }

    EditorProject p;
    std::shared_ptr<DelayedMixerObserver> observer;
    Listener listener;
};

} // namespace

TEST_F(DelayedMixerObserverTest, TheSameMixerHasOneObserverAndEachListenerHearsOnce) {
    auto const again = DelayedMixerObserver::observerForMixer(p.unifiedMixer());
    EXPECT_EQ(again, observer);
    Listener second;
    again->attachAddObserver(&second);
    p.placeOnUnified(ClipKind::Image, 1, 40, 20);
    EXPECT_EQ(listener.events, Strings{"addMedia 1 at 40"});
    EXPECT_EQ(second.events, Strings{"addMedia 1 at 40"});
    again->detachAddObserver(&second);
}

TEST_F(DelayedMixerObserverTest, WhatIsThereAtTheStartIsNotReported) {
    EXPECT_TRUE(listener.events.empty());
    p.placeOnUnified(ClipKind::Audio, 0, 40, 20);
    EXPECT_EQ(listener.events, Strings{"addMedia 0 at 40"}) << "the clip at 0 was known already";
}

TEST_F(DelayedMixerObserverTest, ANewTrackComesBeforeItsClipsAndAllAfterTheCommand) {
    auto const first = p.kinds.detached(ClipKind::Video, 20);
    auto const second = p.kinds.detached(ClipKind::Image, 20);
    Strings duringCommand;
    edit([&](VtMediaLib::CommandHandler& handler) {
        auto const track = handler.newTrack(p.unifiedMixer(), -1);
        handler.addMedia(track, second, 50);
        handler.addMedia(track, first, 10);
        duringCommand = listener.events;
    });
    EXPECT_TRUE(duringCommand.empty()) << "nothing is told in the middle of the command";
    EXPECT_EQ(listener.events, (Strings{"addTrack 2", "addMedia 2 at 10", "addMedia 2 at 50"}));
}

TEST_F(DelayedMixerObserverTest, AClipMovedToAnotherTrackLeavesOneAndEntersTheOther) {
    auto const clip = p.placeOnUnified(ClipKind::Video, 0, 40, 20);
    listener.events.clear();
    edit([&](VtMediaLib::CommandHandler& handler) {
        handler.removeMedia(p.unifiedTrack(0), clip, 40);
        handler.addMedia(p.unifiedTrack(1), clip, 40);
    });
    ASSERT_EQ(listener.events.size(), 2u);
    EXPECT_NE(std::find(listener.events.begin(), listener.events.end(), "removeMedia 0 at 40"),
              listener.events.end());
    EXPECT_NE(std::find(listener.events.begin(), listener.events.end(), "addMedia 1 at 40"),
              listener.events.end());
}

TEST_F(DelayedMixerObserverTest, ARemovedTrackIsToldWithoutItsClips) {
    p.placeOnUnified(ClipKind::Video, 1, 0, 30);
    p.placeOnUnified(ClipKind::Video, 1, 40, 30);
    listener.events.clear();
    edit([&](VtMediaLib::CommandHandler& handler) {
        handler.removeTrack(p.unifiedMixer(), p.unifiedTrack(1));
    });
    EXPECT_EQ(listener.events, Strings{"removeTrack -1"});
}

TEST_F(DelayedMixerObserverTest, AListenerAttachedTwiceHearsTwiceUntilOneDetach) {
    observer->attachAddObserver(&listener);
    p.placeOnUnified(ClipKind::Video, 1, 0, 10);
    EXPECT_EQ(listener.events, (Strings{"addMedia 1 at 0", "addMedia 1 at 0"}));
    observer->detachAddObserver(&listener);
    listener.events.clear();
    p.placeOnUnified(ClipKind::Video, 1, 20, 10);
    EXPECT_EQ(listener.events, Strings{"addMedia 1 at 20"});
    observer->detachAddObserver(&listener);
    observer->detachAddObserver(&listener) /* absent: nothing */;
    observer->attachAddObserver(&listener);
}

// A listener that takes another off the list while being told: the other must not be called, as it
// may be gone already.
TEST_F(DelayedMixerObserverTest, AListenerDetachedDuringACallbackIsNotCalled) {
    struct Detacher : Listener {
        DelayedMixerObserver* observer = nullptr;
        Listener* victim = nullptr;
        void onMixerAddMedia(MixerPtr mixer, TrackPtr track, MediaPtr media) override {
            Listener::onMixerAddMedia(mixer, track, media);
            observer->detachAddObserver(victim);
        }
    };
    observer->detachAddObserver(&listener);
    Detacher detacher;
    Listener victim;
    detacher.observer = observer.get();
    detacher.victim = &victim;
    observer->attachAddObserver(&detacher);
    observer->attachAddObserver(&victim);
    p.placeOnUnified(ClipKind::Video, 1, 0, 10);
    EXPECT_EQ(detacher.events, Strings{"addMedia 1 at 0"});
    EXPECT_TRUE(victim.events.empty());
    observer->detachAddObserver(&detacher);
    observer->attachAddObserver(&listener);
}

TEST(DelayedMixerObserverTableTest, AnEntryGoesAtTheFirstRequestAfterItsMixerIsGone) {
    EditorProject kept;
    kept.addUnifiedMixer(1);
    std::size_t before = 0;
    {
        EditorProject gone;
        gone.addUnifiedMixer(1);
        DelayedMixerObserver::observerForMixer(gone.unifiedMixer());
        DelayedMixerObserver::observerForMixer(kept.unifiedMixer());
        before = DelayedMixerObserver::numberOfEntries();
    }
    DelayedMixerObserver::observerForMixer(kept.unifiedMixer());
    EXPECT_EQ(DelayedMixerObserver::numberOfEntries(), before - 1);
}

namespace {

class TimelineListener : public VtMediaLib::TimelineAddObserver {
public:
    using TimelinePtr = std::shared_ptr<VtMediaLib::Timeline const>;
    void onTimelineAddMedia(TimelinePtr const& timeline, MixerPtr const& mixer, TrackPtr const&,
                            MediaPtr const& media) override {
        events.push_back(name(timeline, mixer) + " addMedia at " +
                         std::to_string(media->trackRange().start()));
    }
    void onTimelineAddTrack(TimelinePtr const& timeline, MixerPtr const& mixer, TrackPtr const&) override {
        events.push_back(name(timeline, mixer) + " addTrack");
    }
    void onTimelineAddMixer(TimelinePtr const&, MixerPtr const&) override { events.push_back("addMixer"); }
    void onTimelineRemoveMedia(TimelinePtr const& timeline, MixerPtr const& mixer, TrackPtr const&,
                               MediaPtr const&) override {
        events.push_back(name(timeline, mixer) + " removeMedia");
    }
    void onTimelineRemoveTrack(TimelinePtr const& timeline, MixerPtr const& mixer, TrackPtr const&) override {
        events.push_back(name(timeline, mixer) + " removeTrack");
    }
    void onTimelineRemoveMixer(TimelinePtr const&, MixerPtr const&) override {
        events.push_back("removeMixer");
    }

    // The mixer's name in the timeline, checked to be the timeline's.
    static std::string name(TimelinePtr const& timeline, MixerPtr const& mixer) {
        for (auto const& n : timeline->mixerNames()) {
            if (timeline->mixer(n) == mixer)
                return n;
        }
        return "?";
    }

    std::vector<std::string> events;
};

} // namespace

TEST(DelayedTimelineObserverTest, PassesOnTheCallbacksOfEveryMixerTheTimelineHadWithTheTimeline) {
    EditorProject p;
    p.addUnifiedMixer(1);
    auto const observer = VtEditor::DelayedTimelineObserver::observerForTimeline(p.zu->timeline());
    EXPECT_NE(observer, VtEditor::DelayedTimelineObserver::observerForTimeline(p.zu->timeline()))
        << "each caller gets its own";
    TimelineListener listener;
    observer->attachAddObserver(&listener);
    auto const clip = p.placeOnUnified(ClipKind::Video, 0, 10, 20);
    p.kinds.placeOn(VtTest::TrackFamily::Generic, ClipKind::Audio, 0, 0, 20);
    p.removeFromItsTrack(clip);
    std::string const unified = VtEditor::Veltrano::unifiedMixerName();
    ASSERT_EQ(listener.events.size(), 3u) << ::testing::PrintToString(listener.events);
    EXPECT_EQ(listener.events[0], unified + " addMedia at 10");
    EXPECT_EQ(listener.events[1],
              TimelineListener::name(p.zu->timeline(), p.kinds.mixer(VtTest::TrackFamily::Generic)) +
                  " addMedia at 0")
        << "the other mixer's clip, named with its own mixer";
    EXPECT_EQ(listener.events[2], unified + " removeMedia");
    observer->detachAddObserver(&listener);
    p.placeOnUnified(ClipKind::Video, 0, 40, 20);
    EXPECT_EQ(listener.events.size(), 3u) << "a detached listener hears nothing";
}
