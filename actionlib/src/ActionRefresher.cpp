#include "actionlib/ActionRefresher.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ActionGroup.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <map>

namespace ZuMediaLib {

class ActionRefresherImpl;

namespace {

// The refresher's observers of one group: each is attached to one subject of the group while the
// group is in the refresher's map, and marks the actions the event concerns.
class GroupObserver : public VtMediaLib::ArgObserver<ActionGroup::ActionPtr> {
public:
    GroupObserver(ActionRefresherImpl& refresher, std::shared_ptr<ActionGroup> group,
                  ActionGroup::Subject const& subject)
        : m_refresher(refresher), m_group(std::move(group)), m_subject(subject) {
        m_subject.attach(this);
    }
    ~GroupObserver() override { m_subject.detach(this); }
    GroupObserver(GroupObserver const&) = delete;
    GroupObserver& operator=(GroupObserver const&) = delete;

protected:
    ActionRefresherImpl& m_refresher;
    std::shared_ptr<ActionGroup> m_group;

private:
    ActionGroup::Subject const& m_subject;
};

// An action's source description changed: it joins the group of its new description and the rest
// of its old group is marked. The old group takes it out right after.
class EjectObserver : public GroupObserver {
public:
    EjectObserver(ActionRefresherImpl& refresher, std::shared_ptr<ActionGroup> const& group)
        : GroupObserver(refresher, group, group->ejectSubject()) {}
    void observerUpdate(ActionGroup::ActionPtr const& action) override;
};

// An action joined the group: the others are marked.
class AddObserver : public GroupObserver {
public:
    AddObserver(ActionRefresherImpl& refresher, std::shared_ptr<ActionGroup> const& group)
        : GroupObserver(refresher, group, group->addSubject()) {}
    void observerUpdate(ActionGroup::ActionPtr const& action) override;
};

// An action of the group changed: the others are marked.
class UpdateObserver : public GroupObserver {
public:
    UpdateObserver(ActionRefresherImpl& refresher, std::shared_ptr<ActionGroup> const& group)
        : GroupObserver(refresher, group, group->actionUpdateSubject()) {}
    void observerUpdate(ActionGroup::ActionPtr const& action) override;
};

// The clip of an action of the group changed: the whole group is marked, that action included.
class MediaUpdateObserver : public GroupObserver {
public:
    MediaUpdateObserver(ActionRefresherImpl& refresher, std::shared_ptr<ActionGroup> const& group)
        : GroupObserver(refresher, group, group->mediaUpdateSubject()) {}
    void observerUpdate(ActionGroup::ActionPtr const& action) override;
};

} // namespace

struct ActionGroupInfo {
    std::shared_ptr<ActionGroup> group;
    // Declared after the group so that they detach before it goes; empty when not made.
    std::shared_ptr<AddObserver> addObserver;
    std::shared_ptr<EjectObserver> ejectObserver;
    std::shared_ptr<UpdateObserver> updateObserver;
    std::shared_ptr<MediaUpdateObserver> mediaUpdateObserver;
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

    // Marks every action of the group other than `except`. Marking leaves the group as it is, so its
    // list is read in place: a gesture over many actions of one description marks the group once per
    // moved action, and a copy each time made a node per action of the group.
    void markGroup(ActionGroup const& group, Action const* except) {
        for (auto const& action : group.actions())
            if (action.get() != except)
                owner.addActionNeedingUpdate(action);
    }

    void makeGroup(ActionDescription const& description, ActionGroup::ActionPtr const& first) {
        ActionGroupInfo info;
        info.group = ActionGroup::create(description);
        info.group->add(first);
        info.ejectObserver = std::make_shared<EjectObserver>(*this, info.group);
        // Only descriptions with ranges depend on the other actions of their group.
        if (!description.rangeDescriptions().empty()) {
            info.addObserver = std::make_shared<AddObserver>(*this, info.group);
            info.updateObserver = std::make_shared<UpdateObserver>(*this, info.group);
            info.mediaUpdateObserver = std::make_shared<MediaUpdateObserver>(*this, info.group);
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

namespace {

void EjectObserver::observerUpdate(ActionGroup::ActionPtr const& action) {
    m_refresher.owner.onAddAction(action);
    m_refresher.markGroup(*m_group, action.get());
}

void AddObserver::observerUpdate(ActionGroup::ActionPtr const& action) {
    m_refresher.markGroup(*m_group, action.get());
}

void UpdateObserver::observerUpdate(ActionGroup::ActionPtr const& action) {
    m_refresher.markGroup(*m_group, action.get());
}

void MediaUpdateObserver::observerUpdate(ActionGroup::ActionPtr const&) {
    m_refresher.markGroup(*m_group, nullptr);
}

} // namespace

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
