// Keeps every action of the project's action bin in a group per source description, watches the
// actions, their clips, the bin and the timeline, and collects the actions whose values need to be
// computed again. It is also the project's ActionCounter. Runs on the editing thread.
#pragma once

#include "actionlib/ActionBinObserver.h"
#include "actionlib/ActionCounter.h"
#include "medialib/timeline/TimelineAddObserver.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace VtMediaLib {
class Timeline;
}

namespace ZuMediaLib {

class ActionBin;
class ActionRefresherImpl;
class CommandZuExecutor;

class ActionRefresher : public ActionBinObserver,
                        public ActionCounter,
                        public VtMediaLib::TimelineAddObserver {
public:
    using ActionPtr = std::shared_ptr<Action const>;
    using TimelinePtr = std::shared_ptr<VtMediaLib::Timeline const>;
    using MixerPtr = std::shared_ptr<VtMediaLib::Mixer const>;
    using TrackPtr = std::shared_ptr<VtMediaLib::Track const>;
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

    // Attaches itself to the bin and, when one is given, to the timeline.
    static std::unique_ptr<ActionRefresher> create(std::shared_ptr<ActionBin const> bin, TimelinePtr timeline,
                                                   CommandZuExecutor* executor);
    ~ActionRefresher() override;
    ActionRefresher(ActionRefresher const&) = delete;
    ActionRefresher& operator=(ActionRefresher const&) = delete;

    void onAddAction(ActionPtr const& action) override;
    void onRemoveAction(ActionPtr const& action) override;
    ActionList const* actions(ActionDescription const& description) const override;
    void onTimelineAddMedia(TimelinePtr const& timeline, MixerPtr const& mixer, TrackPtr const& track,
                            MediaPtr const& media) override;
    void onTimelineAddTrack(TimelinePtr const& timeline, MixerPtr const& mixer,
                            TrackPtr const& track) override;
    void onTimelineAddMixer(TimelinePtr const& timeline, MixerPtr const& mixer) override;
    void onTimelineRemoveMedia(TimelinePtr const& timeline, MixerPtr const& mixer, TrackPtr const& track,
                               MediaPtr const& media) override;
    void onTimelineRemoveTrack(TimelinePtr const& timeline, MixerPtr const& mixer,
                               TrackPtr const& track) override;
    void onTimelineRemoveMixer(TimelinePtr const& timeline, MixerPtr const& mixer) override;

    // The actions marked since the last call, in the order first marked; the collection empties.
    std::vector<ActionPtr> actionsNeedingUpdate();
    void addActionNeedingUpdate(ActionPtr const& action);
    int numActions() const;
    int numGroups() const;

private:
    ActionRefresher(std::shared_ptr<ActionBin const> bin, TimelinePtr timeline, CommandZuExecutor* executor);
    friend class ActionRefresherImpl;

    std::unique_ptr<ActionRefresherImpl> m_impl;
    TimelinePtr m_timeline;
    std::vector<ActionPtr> m_needingUpdate;
    std::unordered_set<Action const*> m_marked;
};

} // namespace ZuMediaLib
