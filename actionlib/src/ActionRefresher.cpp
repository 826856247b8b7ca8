#include "actionlib/ActionRefresher.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ActionGroup.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <functional>
#include <map>

namespace ZuMediaLib {

namespace {

// The refresher's observers of one group; each marks the actions the event concerns.
class GroupObserver : public VtMediaLib::ArgObserver<ActionGroup::ActionPtr> {
public:
    using Reaction = std::function<void(ActionGroup::ActionPtr const&)>;
    GroupObserver(ActionGroup::Subject const& subject, Reaction reaction)
        : m_subject(subject), m_reaction(std::move(reaction)) {
        m_subject.attach(this);
    }
    ~GroupObserver() override { m_subject.detach(this); }
    GroupObserver(GroupObserver const&) = delete;
    GroupObserver& operator=(GroupObserver const&) = delete;

    void observerUpdate(ActionGroup::ActionPtr const& action) override { m_reaction(action); }

private:
    ActionGroup::Subject const& m_subject;
    Reaction m_reaction;
};

} // namespace

struct ActionGroupInfo {
    std::shared_ptr<ActionGroup> group;
    // Declared after the group so that they detach before it goes.
    std::shared_ptr<GroupObserver> addObserver, ejectObserver, updateObserver, mediaUpdateObserver;
};

class ActionRefresherImpl {
public:
    ActionRefresherImpl(ActionRefresher& owner, std::shared_ptr<ActionBin const> bin,
                        CommandZuExecutor* executor)
        : owner(owner), executor(executor), bin(std::move(bin)) {}

    ActionGroup* groupOf(ActionDescription const& description) {
        auto found = groups.find(description);
        return found == groups.end() ? nullptr : found->second.group.get();
    }

    // Marks every action of the group other than `except`.
    void markGroup(ActionGroup const& group, Action const* except) {
        const ActionGroup::ActionList actions = group.actions();
        for (auto const& action : actions)
            if (action.get() != except)
                owner.addActionNeedingUpdate(action);
    }

    void makeGroup(ActionDescription const& description, ActionGroup::ActionPtr const& first) {
        ActionGroupInfo info;
        info.group = ActionGroup::create(description);
        info.group->add(first);
        std::weak_ptr<ActionGroup> weak = info.group;
        info.ejectObserver =
            std::make_shared<GroupObserver>(info.group->ejectSubject(), [this, weak](auto const& a) {
                owner.onAddAction(a);
                if (auto group = weak.lock())
                    markGroup(*group, a.get());
            });
        if (!description.rangeDescriptions().empty()) {
            auto others = [this, weak](auto const& a) {
                if (auto group = weak.lock())
                    markGroup(*group, a.get());
            };
            info.addObserver = std::make_shared<GroupObserver>(info.group->addSubject(), others);
            info.updateObserver = std::make_shared<GroupObserver>(info.group->actionUpdateSubject(), others);
            info.mediaUpdateObserver =
                std::make_shared<GroupObserver>(info.group->mediaUpdateSubject(), [this, weak](auto const&) {
                    if (auto group = weak.lock())
                        markGroup(*group, nullptr);
                });
        }
        groups.emplace(description, std::move(info));
    }

    void processActionsOnMedia(ActionRefresher::MediaPtr const& clip,
                               void (ActionRefresher::*operation)(ActionRefresher::ActionPtr const&)) {
        auto const actions = bin->mediasActions(clip);
        for (auto const& action : *actions) {
            (owner.*operation)(action);
            if (ActionGroup* group = groupOf(action->sourceActionDescription()))
                markGroup(*group, nullptr);
        }
    }

    ActionRefresher& owner;
    std::map<ActionDescription, ActionGroupInfo> groups;
    CommandZuExecutor* executor;
    std::shared_ptr<ActionBin const> bin;
};

std::unique_ptr<ActionRefresher> ActionRefresher::create(std::shared_ptr<ActionBin const> bin,
                                                         TimelinePtr timeline, CommandZuExecutor* executor) {
    return std::unique_ptr<ActionRefresher>(
        new ActionRefresher(std::move(bin), std::move(timeline), executor));
}

ActionRefresher::ActionRefresher(std::shared_ptr<ActionBin const> bin, TimelinePtr timeline,
                                 CommandZuExecutor* executor)
    : m_impl(std::make_unique<ActionRefresherImpl>(*this, std::move(bin), executor)),
      m_timeline(std::move(timeline)) {
    m_impl->bin->attach(static_cast<ActionBinObserver*>(this));
    if (m_timeline)
        m_timeline->attachAddObserver(this);
}

ActionRefresher::~ActionRefresher() {
    m_impl->bin->detach(static_cast<ActionBinObserver*>(this));
    if (m_timeline)
        m_timeline->detachAddObserver(this);
    m_impl->groups.clear();
}

void ActionRefresher::onAddAction(ActionPtr const& action) {
    const ActionDescription description = action->sourceActionDescription();
    if (ActionGroup* group = m_impl->groupOf(description))
        group->add(action);
    else
        m_impl->makeGroup(description, action);
    addActionNeedingUpdate(action);
}

void ActionRefresher::onRemoveAction(ActionPtr const& action) {
    if (ActionGroup* group = m_impl->groupOf(action->sourceActionDescription())) {
        group->remove(action);
        m_impl->markGroup(*group, nullptr);
    }
    addActionNeedingUpdate(action);
}

ActionCounter::ActionList const* ActionRefresher::actions(ActionDescription const& description) const {
    ActionGroup* group = m_impl->groupOf(description);
    return group ? &group->actions() : nullptr;
}

void ActionRefresher::onTimelineAddMedia(TimelinePtr const&, MixerPtr const&, TrackPtr const&,
                                         MediaPtr const&) {}

void ActionRefresher::onTimelineAddTrack(TimelinePtr const&, MixerPtr const&, TrackPtr const& track) {
    for (auto const& clip : track->allMedias())
        m_impl->processActionsOnMedia(clip, &ActionRefresher::onAddAction);
}

void ActionRefresher::onTimelineAddMixer(TimelinePtr const&, MixerPtr const&) {}

void ActionRefresher::onTimelineRemoveMedia(TimelinePtr const&, MixerPtr const&, TrackPtr const&,
                                            MediaPtr const& media) {
    m_impl->processActionsOnMedia(media, &ActionRefresher::onRemoveAction);
}

void ActionRefresher::onTimelineRemoveTrack(TimelinePtr const&, MixerPtr const&, TrackPtr const& track) {
    for (auto const& clip : track->allMedias())
        m_impl->processActionsOnMedia(clip, &ActionRefresher::onRemoveAction);
}

void ActionRefresher::onTimelineRemoveMixer(TimelinePtr const&, MixerPtr const&) {}

std::vector<ActionRefresher::ActionPtr> ActionRefresher::actionsNeedingUpdate() {
    std::vector<ActionPtr> marked;
    marked.swap(m_needingUpdate);
    m_marked.clear();
    return marked;
}

void ActionRefresher::addActionNeedingUpdate(ActionPtr const& action) {
    // Groups of hundreds of actions mark all of them at every change: the test is a lookup.
    if (m_marked.insert(action.get()).second)
        m_needingUpdate.push_back(action);
}

int ActionRefresher::numActions() const {
    int count = 0;
    for (auto const& [description, info] : m_impl->groups)
        count += info.group->numActions();
    return count;
}

int ActionRefresher::numGroups() const {
    return static_cast<int>(m_impl->groups.size());
}

} // namespace ZuMediaLib
