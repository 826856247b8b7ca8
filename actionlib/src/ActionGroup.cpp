/*
 * Holds the actions that share one description and reports what happens to them through subjects
 * that carry the action. Adding an action creates two observers, one on the action and one on its
 * clip, and destroying an observer is what detaches it. When a changed action no longer has the
 * group's description, its observer announces the ejection and removes it from the group.
 */
#include "actionlib/ActionGroup.h"

#include "actionlib/Action.h"
#include "actionlib/MediaParts.h"
#include "actionlib/ZuException.h"
#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/timeline/Media.h"

#include <algorithm>

namespace ZuMediaLib {

class ActionGroupImpl;

namespace {

// Watches one action of the group: a change keeps it, or ejects it when its description changed.
class ActionObserver : public VtMediaLib::Observer, public std::enable_shared_from_this<ActionObserver> {
public:
    ActionObserver(ActionGroup* group, ActionGroup::ActionPtr action)
        : m_group(group), m_action(std::move(action)) {
        m_action->attach(this);
    }
    ~ActionObserver() override { m_action->detach(this); }
    ActionObserver(ActionObserver const&) = delete;
    ActionObserver& operator=(ActionObserver const&) = delete;

    void observerUpdate() override;
    ActionGroup::ActionPtr const& action() const { return m_action; }

private:
    // Not owning: the group owns this observer, so a shared pointer back would be a cycle that
    // keeps both alive.
    ActionGroup* m_group;
    ActionGroup::ActionPtr m_action;
};

// Watches the clip of one action of the group.
class MediaObserver : public VtMediaLib::Observer {
public:
    MediaObserver(ActionGroup::Subject const& mediaUpdate, ActionGroup::ActionPtr action)
        : m_mediaUpdate(mediaUpdate), m_action(std::move(action)), m_clip(m_action->parametric()) {
        // A clip for which observableOf gives null is not watched; the destructor makes the same
        // test.
        if (auto const* observable = observableOf(*m_clip))
            observable->attach(this);
    }
    ~MediaObserver() override {
        if (auto const* observable = observableOf(*m_clip))
            observable->detach(this);
    }
    MediaObserver(MediaObserver const&) = delete;
    MediaObserver& operator=(MediaObserver const&) = delete;

    void observerUpdate() override { m_mediaUpdate.notify(m_action); }
    ActionGroup::ActionPtr const& action() const { return m_action; }

private:
    // Refers to a subject inside ActionGroupImpl, so this observer must not outlive it.
    ActionGroup::Subject const& m_mediaUpdate;
    // Declared before m_clip, whose initialiser reads it.
    ActionGroup::ActionPtr m_action;
    Action::MediaPtr m_clip;
};

} // namespace

class ActionGroupImpl {
public:
    explicit ActionGroupImpl(ActionDescription const& description) : description(description) {}

    ActionDescription description;
    ActionGroup::ActionList actions;
    ActionGroup::Subject add, remove, actionUpdate, mediaUpdate, eject;
    // Both observer lists are declared after the subjects and so are destroyed before them, which
    // the reference in MediaObserver relies on.
    std::list<std::shared_ptr<ActionObserver>> actionObservers;
    std::list<std::shared_ptr<MediaObserver>> mediaObservers;
};

namespace {

void ActionObserver::observerUpdate() {
    // Ejecting removes this observer from its group: it must live to the end of this call.
    auto const keepAlive = shared_from_this();
    if (m_action->sourceActionDescription() == m_group->actionDescription()) {
        m_group->actionUpdateSubject().notify(m_action);
        return;
    }
    // Announced while the action is still in the group. The removal then notifies the remove
    // subject as well, so an ejection gives two notices, eject first.
    m_group->ejectSubject().notify(m_action);
    // The argument is a member of this observer, which remove() drops from its list; keepAlive
    // also keeps that reference valid.
    m_group->remove(m_action);
}

} // namespace

std::shared_ptr<ActionGroup> ActionGroup::create(ActionDescription const& description) {
    return std::shared_ptr<ActionGroup>(new ActionGroup(description));
}

ActionGroup::ActionGroup(ActionDescription const& description)
    : m_impl(std::make_unique<ActionGroupImpl>(description)) {}

ActionGroup::~ActionGroup() {
    // Detaches the observers while m_impl and its subjects still exist.
    m_impl->actionObservers.clear();
    m_impl->mediaObservers.clear();
}

void ActionGroup::add(ActionPtr const& action) {
    // Checked before anything changes, so a refused action leaves the group as it was.
    if (!(action->sourceActionDescription() == m_impl->description))
        throw ZuException(
            "adding action to ActionGroup whose description doesn't match the groups description");
    m_impl->actions.push_back(action);
    // Has to be owned by a shared_ptr, since observerUpdate calls shared_from_this().
    m_impl->actionObservers.push_back(std::make_shared<ActionObserver>(this, action));
    m_impl->mediaObservers.push_back(std::make_shared<MediaObserver>(m_impl->mediaUpdate, action));
    // Comes last, so listeners find the action listed and watched.
    m_impl->add.notify(action);
}

// Drops every entry of the action, even if it was added twice, and notifies once. The notice is
// also sent when the action was not in the group.
void ActionGroup::remove(ActionPtr const& action) {
    m_impl->actionObservers.remove_if([&action](auto const& o) { return o->action() == action; });
    m_impl->mediaObservers.remove_if([&action](auto const& o) { return o->action() == action; });
    m_impl->actions.remove(action);
    m_impl->remove.notify(action);
}

ActionGroup::ActionList const& ActionGroup::actions() const {
    return m_impl->actions;
}
ActionDescription const& ActionGroup::actionDescription() const {
    return m_impl->description;
}
int ActionGroup::numActions() const {
    return static_cast<int>(m_impl->actions.size());
}

ActionGroup::Subject const& ActionGroup::addSubject() const {
    return m_impl->add;
}
ActionGroup::Subject const& ActionGroup::removeSubject() const {
    return m_impl->remove;
}
ActionGroup::Subject const& ActionGroup::actionUpdateSubject() const {
    return m_impl->actionUpdate;
}
ActionGroup::Subject const& ActionGroup::mediaUpdateSubject() const {
    return m_impl->mediaUpdate;
}
ActionGroup::Subject const& ActionGroup::ejectSubject() const {
    return m_impl->eject;
}

} // namespace ZuMediaLib
