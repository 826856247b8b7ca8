/*
 * Tests the observer that watches a timeline, its mixer and the mixer's tracks, and announces
 * track changes to its own observers. Notifications from the timeline or the mixer make it rebuild
 * this web and are not passed on. Changes to the model therefore take effect when the object that
 * holds them notifies, not when they are made. The tests alter the fake model, call notify by hand
 * and read a counter.
 */
#include "medialib/timeline/MediaObserver.h"

#include "medialib/datatypes/NotifyDelay.h"
#include "support/FakeTimelineModel.h"

#include <gtest/gtest.h>

using namespace VtMediaLibTest;
using VtMediaLib::MediaObserver;
using VtMediaLib::NotifyDelay;

namespace {

class CountingObserver : public Observer {
public:
    void observerUpdate() override { ++count; }
    int count = 0;
};

class MediaObserverTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeVisualMixer>
    visualMixerWith(std::initializer_list<std::shared_ptr<FakeTrack>> tracks) {
        auto mixer = std::make_shared<FakeVisualMixer>(m_project);
        for (auto const& track : tracks)
            mixer->addTrack(track);
        return mixer;
    }

    // What the timeline holds at this moment is observed at once; anything set later has to be
    // followed by a notification. The counter is a fixture member and outlives the returned
    // observer.
    std::unique_ptr<MediaObserver> observe() {
        auto observer = std::make_unique<MediaObserver>(m_timeline);
        observer->attach(&m_counter);
        return observer;
    }

    std::shared_ptr<FakeProject> m_project = std::make_shared<FakeProject>();
    std::shared_ptr<FakeTimeline> m_timeline = std::make_shared<FakeTimeline>();
    CountingObserver m_counter;
};

} // namespace

TEST_F(MediaObserverTest, ReannouncesTrackChangesOfTheObservedMixer) {
    auto t1 = FakeTrack::create(), t2 = FakeTrack::create();
    auto mixer = visualMixerWith({t1, t2});
    m_timeline->visual = mixer;
    auto observer = observe();

    EXPECT_EQ(observer->mixerObservers().size(), 1u);
    EXPECT_EQ(observer->trackObservers().size(), 2u);
    t1->notify();
    t2->notify();
    EXPECT_EQ(m_counter.count, 2);
    // Mixer and timeline changes only reshape the web.
    mixer->notify();
    m_timeline->notify();
    EXPECT_EQ(m_counter.count, 2);
}

TEST_F(MediaObserverTest, MixerAddedLaterIsObservedAfterTheTimelineNotifies) {
    auto observer = observe();
    EXPECT_TRUE(observer->mixerObservers().empty());
    EXPECT_TRUE(observer->trackObservers().empty());

    auto track = FakeTrack::create();
    auto audio = std::make_shared<FakeAudioMixer>(m_project);
    audio->addTrack(track);
    m_timeline->audio = audio;
    // The timeline has not notified yet, so the new mixer and its track are still unknown.
    track->notify();
    EXPECT_EQ(m_counter.count, 0);

    m_timeline->notify();
    EXPECT_EQ(observer->mixerObservers().size(), 1u);
    track->notify();
    EXPECT_EQ(m_counter.count, 1);

    // The same mixer again: no second mixer observer, no duplicate tracks.
    m_timeline->notify();
    EXPECT_EQ(observer->mixerObservers().size(), 1u);
    EXPECT_EQ(observer->trackObservers().size(), 1u);
    track->notify();
    EXPECT_EQ(m_counter.count, 2);
}

TEST_F(MediaObserverTest, OnlyTheVisualMixerIsObservedWhenThereAreBoth) {
    auto video = FakeTrack::create(), sound = FakeTrack::create();
    m_timeline->visual = visualMixerWith({video});
    auto audio = std::make_shared<FakeAudioMixer>(m_project);
    audio->addTrack(sound);
    m_timeline->audio = audio;
    auto observer = observe();

    // The visual mixer takes precedence, so tracks of the audio mixer go unheard while both exist.
    sound->notify();
    EXPECT_EQ(m_counter.count, 0);
    video->notify();
    EXPECT_EQ(m_counter.count, 1);
}

TEST_F(MediaObserverTest, FollowsTracksComingAndGoingAtTheMixersNotification) {
    auto kept = FakeTrack::create(), leaving = FakeTrack::create();
    auto mixer = visualMixerWith({kept, leaving});
    m_timeline->visual = mixer;
    auto observer = observe();

    auto added = FakeTrack::create();
    mixer->addTrack(added);
    mixer->removeTrack(leaving);
    // Until the mixer notifies, the web is as it was.
    added->notify();
    leaving->notify();
    // The one update comes from the track that was removed: it is still observed, while the added
    // one is not yet.
    EXPECT_EQ(m_counter.count, 1);

    mixer->notify();
    EXPECT_EQ(observer->trackObservers().size(), 2u);
    // Cleared so that the next count covers the new web alone: three tracks notify, and the
    // removed one is no longer heard.
    m_counter.count = 0;
    added->notify();
    kept->notify();
    leaving->notify();
    EXPECT_EQ(m_counter.count, 2);
}

TEST_F(MediaObserverTest, NotificationsInsideACommandArriveOnceAfterIt) {
    auto track = FakeTrack::create();
    m_timeline->visual = visualMixerWith({track});
    auto observer = observe();
    CountingObserver immediate;
    // Attached without delay to show where the merging happens.
    observer->attachWithoutNotifyDelay(&immediate);

    {
        NotifyDelay command;
        for (int i = 0; i < 5; ++i)
            track->notify();
        EXPECT_EQ(m_counter.count, 0);
    }
    EXPECT_EQ(m_counter.count, 1);
    // One and not five: the track's notifications are merged before they reach the observer, so it
    // announces just once.
    EXPECT_EQ(immediate.count, 1);
    // Declared after the observer and destroyed before it, so it must be detached here.
    observer->detach(&immediate);
}

TEST_F(MediaObserverTest, DestroyingTheObserverDetachesFromEverything) {
    auto track = FakeTrack::create();
    auto mixer = visualMixerWith({track});
    m_timeline->visual = mixer;
    // Watches the track without keeping it alive.
    std::weak_ptr<FakeTrack> const watchTrack = track;
    {
        auto observer = observe();
        observer->detach(&m_counter);
        // The web keeps the track alive while it exists.
        mixer->removeTrack(track);
        // The mixer and the test have both let go of the track, so the observer's reference is
        // what keeps it alive.
        track.reset();
        EXPECT_FALSE(watchTrack.expired());
    }
    // Destroying the observer released the last reference.
    EXPECT_TRUE(watchTrack.expired());
    // Nothing is left attached: these reach no deleted observer.
    mixer->notify();
    m_timeline->notify();
}

TEST_F(MediaObserverTest, AMixerNoLongerChosenDoesNotReshapeTheWeb) {
    auto sound = FakeTrack::create(), video = FakeTrack::create();
    auto audio = std::make_shared<FakeAudioMixer>(m_project);
    audio->addTrack(sound);
    m_timeline->audio = audio;
    auto observer = observe();
    sound->notify();
    EXPECT_EQ(m_counter.count, 1);

    // A visual mixer appears: from now on the timeline is observed through it.
    m_timeline->visual = visualMixerWith({video});
    m_timeline->notify();
    // The observer of the audio mixer stays in the list after the switch, so that mixer's
    // notifications still arrive and have to be ignored.
    EXPECT_EQ(observer->mixerObservers().size(), 2u);
    m_counter.count = 0;
    sound->notify();
    video->notify();
    // Both tracks notified, but the web now holds the visual mixer's track in place of the audio
    // one.
    EXPECT_EQ(m_counter.count, 1);

    // The audio mixer changing must not take the visual tracks out of the web.
    audio->notify();
    m_counter.count = 0;
    video->notify();
    EXPECT_EQ(m_counter.count, 1);
    sound->notify();
    // The count stays at 1 because the audio mixer's notification did not bring its track back.
    EXPECT_EQ(m_counter.count, 1);
}
