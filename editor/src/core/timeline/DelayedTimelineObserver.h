// Which tracks and clips entered or left any mixer of a timeline, told after the command that changed
// them: the shared observers of the timeline's mixers, passed on with the timeline in front. Only the
// mixers the timeline had when this was made are followed. Each caller gets a new one and owns it
// (the frame background enforcer is one). Main thread only.
#pragma once

#include "medialib/datatypes/Observer.h"
#include "medialib/timeline/MixerAddObserver.h"
#include "medialib/timeline/TimelineAddObserver.h"

#include <memory>
#include <vector>

namespace VtMediaLib {
class Timeline;
}

namespace VtEditor {

class DelayedMixerObserver;

class DelayedTimelineObserver : public VtMediaLib::Observer, public VtMediaLib::MixerAddObserver {
public:
    static std::shared_ptr<DelayedTimelineObserver>
    observerForTimeline(std::shared_ptr<VtMediaLib::Timeline const> const& timeline);

    explicit DelayedTimelineObserver(std::shared_ptr<VtMediaLib::Timeline const> timeline);
    ~DelayedTimelineObserver() override;
    DelayedTimelineObserver(DelayedTimelineObserver const&) = delete;
    DelayedTimelineObserver& operator=(DelayedTimelineObserver const&) = delete;

    // Listeners are not owned and must be detached before they are destroyed.
    void attachAddObserver(VtMediaLib::TimelineAddObserver* observer);
    void detachAddObserver(VtMediaLib::TimelineAddObserver* observer);

    // The timeline's own notification: mixers it gains or loses later are not followed.
    void observerUpdate() override {}
    void onMixerAddMedia(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                         std::shared_ptr<VtMediaLib::Track const> track,
                         std::shared_ptr<VtMediaLib::Media const> media) override;
    void onMixerAddTrack(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                         std::shared_ptr<VtMediaLib::Track const> track) override;
    void onMixerRemoveMedia(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                            std::shared_ptr<VtMediaLib::Track const> track,
                            std::shared_ptr<VtMediaLib::Media const> media) override;
    void onMixerRemoveTrack(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                            std::shared_ptr<VtMediaLib::Track const> track) override;

private:
    // One followed mixer: attached to its shared observer while it lives.
    class MixerObserver {
    public:
        MixerObserver(DelayedTimelineObserver& owner, std::shared_ptr<VtMediaLib::Mixer const> mixer);
        ~MixerObserver();
        MixerObserver(MixerObserver const&) = delete;
        MixerObserver& operator=(MixerObserver const&) = delete;

    private:
        DelayedTimelineObserver& m_owner;
        std::shared_ptr<DelayedMixerObserver> m_observer;
        std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
    };

    std::shared_ptr<VtMediaLib::Timeline const> m_timeline;
    std::vector<VtMediaLib::TimelineAddObserver*> m_addObservers;
    std::vector<std::unique_ptr<MixerObserver>> m_mixerObservers;
};

} // namespace VtEditor
