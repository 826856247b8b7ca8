// Turns the many subjects of a timeline into one: a Subject that notifies its
// own observers whenever a track of the timeline's observed mixer notifies.
// Owned by whoever watches the timeline (it keeps the timeline alive); used on
// the thread that changes the model, like every observer.
#pragma once

#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/VtObject.h"

#include <list>
#include <memory>

namespace VtMediaLib {

class Mixer;
class Timeline;
class Track;

// The observed mixer is the timeline's visual mixer if it has one, else its
// audio mixer. A web of inner observers follows the timeline (mixer appearing)
// and that mixer (tracks coming and going); only track changes are announced.
class MediaObserver : public VtObject, public Subject {
public:
    class TrackObserver;
    class MixerObserver;
    class TimelineObserver;

    using TrackObserverList = std::list<std::unique_ptr<TrackObserver>>;
    using MixerObserverList = std::list<std::unique_ptr<MixerObserver>>;

    // Re-announces every notification of one track. Holds the track alive and
    // stays attached to it for as long as it lives.
    class TrackObserver : public Observer {
    public:
        TrackObserver(MediaObserver* owner, std::shared_ptr<Track const> track);
        ~TrackObserver() override;
        TrackObserver(TrackObserver const&) = delete;
        TrackObserver& operator=(TrackObserver const&) = delete;

        void observerUpdate() override;
        std::shared_ptr<Track const> track() const { return m_track; }

    private:
        MediaObserver* m_owner;
        std::shared_ptr<Track const> m_track;
    };

    // Keeps the shared track observers in step with one mixer's tracks.
    class MixerObserver : public Observer {
    public:
        MixerObserver(MediaObserver* owner, std::shared_ptr<Mixer const> mixer,
                      TrackObserverList* trackObservers);
        ~MixerObserver() override;
        MixerObserver(MixerObserver const&) = delete;
        MixerObserver& operator=(MixerObserver const&) = delete;

        void observerUpdate() override;
        std::shared_ptr<Mixer const> mixer() const { return m_mixer; }

        // Makes a track observer for the track unless one exists already.
        void addTrackObserver(std::shared_ptr<Track const> const& track);
        // Deletes the track observer when its track has left this mixer;
        // returns whether it did.
        bool removeTrackObserver(TrackObserver* trackObserver);

        // Observes every track of the mixer and drops the observers of tracks
        // that are not on it.
        void synchronizeTracks();

    private:
        bool hasTrack(Track const* track) const;

        MediaObserver* m_owner;
        std::shared_ptr<Mixer const> m_mixer;
        TrackObserverList* m_trackObservers;
    };

    // Notices the observed mixer appearing.
    class TimelineObserver : public Observer {
    public:
        TimelineObserver(MediaObserver* owner, std::shared_ptr<Timeline const> timeline,
                         MixerObserverList* mixerObservers, TrackObserverList* trackObservers);
        ~TimelineObserver() override;
        TimelineObserver(TimelineObserver const&) = delete;
        TimelineObserver& operator=(TimelineObserver const&) = delete;

        void observerUpdate() override;

    private:
        MediaObserver* m_owner;
        std::shared_ptr<Timeline const> m_timeline;
        MixerObserverList* m_mixerObservers;
        TrackObserverList* m_trackObservers;
    };

    explicit MediaObserver(std::shared_ptr<Timeline const> timeline);
    ~MediaObserver() override;
    MediaObserver(MediaObserver const&) = delete;
    MediaObserver& operator=(MediaObserver const&) = delete;

    // For inspection (and tests): the current web.
    TrackObserverList const& trackObservers() const { return m_trackObservers; }
    MixerObserverList const& mixerObservers() const { return m_mixerObservers; }

private:
    // The timeline's visual mixer, else its audio mixer, else none.
    std::shared_ptr<Mixer const> chosenMixer() const;
    friend class MixerObserver;
    friend class TimelineObserver;

    std::shared_ptr<Timeline const> m_timeline;
    TrackObserverList m_trackObservers;
    MixerObserverList m_mixerObservers;
    std::unique_ptr<TimelineObserver> m_timelineObserver;
};

} // namespace VtMediaLib
