// The delayed add and remove callbacks of a mixer: told once per change, after the command, in the
// model's order; shared per mixer; listeners attached and detached one occurrence at a time.
#include "editor/core/timeline/DelayedMixerObserver.h"

#include "editor/core/application/Veltrano.h"
#include "editor/core/timeline/DelayedTimelineObserver.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/CommandPair.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"
#include "support/FunctionCommand.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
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

// Counts the notices of one track while it lives.
struct Notices : VtMediaLib::Observer {
    // The registration lasts as long as this object: the constructor attaches it, the destructor
    // detaches it, and the held pointer keeps the track alive in between.
    explicit Notices(TrackPtr watched) : track(std::move(watched)) { track->attach(this); }
    ~Notices() override { track->detach(this); }
    // A copy would not have attached itself, yet it would detach on destruction, so copying is
    // ruled out.
    Notices(Notices const&) = delete;
    Notices& operator=(Notices const&) = delete;
    void observerUpdate() override { ++count; }
    TrackPtr track;
    int count = 0;
};

// Gives each test a project with two unified tracks, one clip at 0..30 on track 0, and one
// listener attached to the mixer's observer. The clip is placed before the observer is asked for,
// so it belongs to the starting state. Tests that take this listener off put it back before they
// end, so TearDown has one registration to remove.
class DelayedMixerObserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.addUnifiedMixer(2);
        p.placeOnUnified(ClipKind::Video, 0, 0, 30);
        observer = DelayedMixerObserver::observerForMixer(p.unifiedMixer());
        observer->attachAddObserver(&listener);
    }
    // The observer holds a plain pointer to the listener, and the listener, declared last, is
    // destroyed before the fixture lets go of the observer. Detaching here leaves no dangling
    // entry.
    void TearDown() override { observer->detachAddObserver(&listener); }

    // Runs the edit as one command of the project.
    void edit(std::function<void(VtMediaLib::CommandHandler&)> run) {
        // Whatever the function does through the handler counts as one command, so a test can make
        // several changes and look at what is told once at the end.
        p.zu->execute(std::make_shared<VtTest::FunctionCommand>(std::move(run)));
    }

    EditorProject p;
    std::shared_ptr<DelayedMixerObserver> observer;
    Listener listener;
};

} // namespace

// Asking twice for one mixer must give the same object, so listeners attached through either
// pointer sit on one list. One placed clip then gives one event to each of the two listeners.
TEST_F(DelayedMixerObserverTest, TheSameMixerHasOneObserverAndEachListenerHearsOnce) {
    auto const again = DelayedMixerObserver::observerForMixer(p.unifiedMixer());
    EXPECT_EQ(again, observer);
    Listener second;
    again->attachAddObserver(&second);
    p.placeOnUnified(ClipKind::Image, 1, 40, 20);
    EXPECT_EQ(listener.events, Strings{"addMedia 1 at 40"});
    EXPECT_EQ(second.events, Strings{"addMedia 1 at 40"});
    // This listener is a local that dies before the fixture's observer does, so it has to come off
    // the list here.
    again->detachAddObserver(&second);
}

// The clip placed in SetUp is part of what the observer knows from the start. Placing another must
// report the difference alone: one event for 40, none for 0.
TEST_F(DelayedMixerObserverTest, WhatIsThereAtTheStartIsNotReported) {
    EXPECT_TRUE(listener.events.empty());
    p.placeOnUnified(ClipKind::Audio, 0, 40, 20);
    EXPECT_EQ(listener.events, Strings{"addMedia 0 at 40"}) << "the clip at 0 was known already";
}

// The clips are added at 50 and then at 10 but told as 10 and then 50, since the order is that of
// the track and not of the calls. The index -1 puts the new track behind 0 and 1, hence the 2 in
// the events.
TEST_F(DelayedMixerObserverTest, ANewTrackComesBeforeItsClipsAndAllAfterTheCommand) {
    auto const first = p.kinds.detached(ClipKind::Video, 20);
    auto const second = p.kinds.detached(ClipKind::Image, 20);
    Strings duringCommand;
    edit([&](VtMediaLib::CommandHandler& handler) {
        auto const track = handler.newTrack(p.unifiedMixer(), -1);
        handler.addMedia(track, second, 50);
        handler.addMedia(track, first, 10);
        // Copied after the three changes but still inside the command, so it would hold an event
        // sent straight from one of them.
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
    // The count is fixed first and the two events are then looked up by content, since the order
    // between two tracks is not promised.
    ASSERT_EQ(listener.events.size(), 2u);
    EXPECT_NE(std::find(listener.events.begin(), listener.events.end(), "removeMedia 0 at 40"),
              listener.events.end());
    EXPECT_NE(std::find(listener.events.begin(), listener.events.end(), "addMedia 1 at 40"),
              listener.events.end());
}

// Each kind of edit of a track that already holds clips, one after the other: what comes and goes is
// told once after the command, the new clips in the track's order before the gone ones; a clip that
// came and went again in one command, and a change that moves no clip on or off a track, tell
// nothing. Edits of two tracks are told track by track, in no set order between them.
TEST_F(DelayedMixerObserverTest, EachKindOfEditIsToldOnceWhatCameAndWent) {
    // Nine clips of length 30 start at 40, 80 and so on up to 360, behind the one at 0. So
    // track0[0] starts at 40, track0[1] at 80, track0[3] at 160 and track0[4] at 200, which the
    // expected events rely on.
    std::vector<MediaPtr> track0;
    for (long long start = 40; start < 400; start += 40)
        track0.push_back(p.placeOnUnified(ClipKind::Video, 0, start, 30));
    auto const other = p.placeOnUnified(ClipKind::Image, 1, 0, 30);
    auto const moved = track0[3];
    struct Case {
        char const* name;
        std::function<void()> edit;
        Strings events;
        bool ordered;
    };
    // The cases share one project and run in this order, each starting from what the one before
    // left. Undo and redo act on the move to another track just above them, so inserting or
    // reordering cases changes the expected events and the final layout. In the move within a
    // track, 300 is a distance: the clip at 120 ends at 420.
    std::vector<Case> const cases{
        {"insert", [&] { p.placeOnUnified(ClipKind::Image, 1, 40, 20); }, {"addMedia 1 at 40"}, true},
        {"delete", [&] { p.removeFromItsTrack(track0[1]); }, {"removeMedia 0 at 80"}, true},
        {"move within a track",
         [&] { edit([&](VtMediaLib::CommandHandler& h) { h.move(p.unifiedTrack(0), track0[2], 300); }); },
         {},
         true},
        {"move to another track",
         [&] {
             // The pair takes the clip off one track and then puts it on the other as a single
             // command. That is why one undo in the next case gives both an addition and a
             // removal.
             p.zu->execute(std::make_shared<VtMediaLib::CommandPair>(
                 VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(p.unifiedTrack(0), moved),
                 VtMediaLib::AddMediaCmd::create(p.unifiedTrack(1), moved, 160)));
         },
         {"addMedia 1 at 160", "removeMedia 0 at 160"},
         false},
        {"undo", [&] { p.zu->undo(); }, {"addMedia 0 at 160", "removeMedia 1 at 160"}, false},
        {"redo", [&] { p.zu->redo(); }, {"addMedia 1 at 160", "removeMedia 0 at 160"}, false},
        {"several changes in one command",
         [&] {
             edit([&](VtMediaLib::CommandHandler& h) {
                 auto const track = p.unifiedTrack(0);
                 h.addMedia(track, p.kinds.detached(ClipKind::Image, 20), 900);
                 // Added after the clip at 900 yet told before it, because new clips are reported
                 // in the track's order.
                 h.addMedia(track, p.kinds.detached(ClipKind::Image, 20), 800);
                 h.removeMedia(track, track0[0], 40);
                 // Off and on again, at another place: it never left.
                 h.removeMedia(track, track0[4], 200);
                 // The clip is on the track before and after the command, so its new start of 1000
                 // gives no event; the final layout shows that it did move.
                 h.addMedia(track, track0[4], 1000);
                 // On and off again: it never came.
                 auto const brief = p.kinds.detached(ClipKind::Image, 20);
                 h.addMedia(track, brief, 1100);
                 h.removeMedia(track, brief, 1100);
             });
         },
         {"addMedia 0 at 800", "addMedia 0 at 900", "removeMedia 0 at 40"},
         true},
        // An effect of the track: the track tells of a change, and no clip came or went.
        {"a notice naming no clips",
         [&] {
             // Attached within the case, so it counts the notices of this edit alone. The case
             // expects no events, and without this count it would also pass if the track had told
             // nobody of the change.
             Notices notices(p.unifiedTrack(1));
             edit([&](VtMediaLib::CommandHandler& h) {
                 // A trim of -10 at the end makes the clip longer: 0..30 becomes 0..40 in the
                 // final layout.
                 h.trimEnd(p.unifiedTrack(1), other, -10);
                 h.addEffect(p.unifiedTrack(1),
                             std::make_shared<VtMediaLib::GenericEffect>(
                                 "Glow", std::weak_ptr<VtMediaLib::ThreadSafe const>(p.zu)));
             });
             EXPECT_EQ(notices.count, 1) << "the track told its observers";
         },
         {},
         true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The listener stays attached throughout, so events of the case before would otherwise be
        // counted here again.
        listener.events.clear();
        c.edit();
        Strings told = listener.events;
        Strings wanted = c.events;
        if (!c.ordered) {
            // For edits of two tracks both lists are sorted, so the comparison ignores the order
            // but still catches a missing, extra or doubled event.
            std::sort(told.begin(), told.end());
            std::sort(wanted.begin(), wanted.end());
        }
        EXPECT_EQ(told, wanted);
    }
    // Every edit took place.
    EXPECT_EQ(p.unifiedLayout(), "[0..30 240..270 280..310 320..350 360..390 420..450 800..820 900..920 "
                                 "1000..1030 ][0..40 40..60 160..190 ]");
}

TEST_F(DelayedMixerObserverTest, ARemovedTrackIsToldWithoutItsClips) {
    // These two clips leave together with their track. No removeMedia is expected for them, so a
    // listener has to take removeTrack as covering the clips too.
    p.placeOnUnified(ClipKind::Video, 1, 0, 30);
    p.placeOnUnified(ClipKind::Video, 1, 40, 30);
    listener.events.clear();
    edit([&](VtMediaLib::CommandHandler& handler) {
        handler.removeTrack(p.unifiedMixer(), p.unifiedTrack(1));
    });
    EXPECT_EQ(listener.events, Strings{"removeTrack -1"});
}

// SetUp attached the listener once and this test does so again, which makes two entries on the
// list. Each entry gets its own call, and one detach takes off one entry, so the clip at 20 is
// told once.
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
    // Puts back the one registration that TearDown takes off.
    observer->attachAddObserver(&listener);
}

// A listener that takes another off the list while being told: the other must not be called, as it
// may be gone already.
TEST_F(DelayedMixerObserverTest, AListenerDetachedDuringACallbackIsNotCalled) {
    // Records the callback as its base does and then takes the victim off the list while the
    // observer is still going through its listeners.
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
    // The order matters: the detacher must be called first, or the victim would have its event
    // before being detached.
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
        // Taken while both mixers live, so it counts an entry for each. The function is static and
        // the table may hold entries from elsewhere, so the test compares two counts instead of
        // expecting a fixed number.
        before = DelayedMixerObserver::numberOfEntries();
    }
    // The kept mixer has its entry already, so this request adds none, and the count falls by the
    // one entry of the mixer that is gone.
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
        // Compares pointers, so a name is found only when the timeline holds this very mixer. The
        // "?" returned otherwise makes the comparison of events fail visibly.
        for (auto const& n : timeline->mixerNames()) {
            if (timeline->mixer(n) == mixer)
                return n;
        }
        return "?";
    }

    std::vector<std::string> events;
};

} // namespace

// A clip is placed in each of two mixers and the first is removed again, giving three events in
// the order of the commands. One listener on the timeline's observer is enough to hear of both
// mixers.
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
