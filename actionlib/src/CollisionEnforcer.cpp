/*
 * Turns an action's change notification into a collision test. Each watched action has one
 * observer, owned by its map entry, so adding the entry starts the watch and erasing it ends the
 * watch. The test throws from inside the notification.
 */
#include "actionlib/CollisionEnforcer.h"

#include "actionlib/Action.h"
#include "actionlib/ZuException.h"
#include "medialib/datatypes/Observer.h"

namespace ZuMediaLib {

class CollisionEnforcer::SubEnforcer : public VtMediaLib::Observer {
public:
    SubEnforcer(ActionsOfClip actionsOfClip, MediaPtr clip, ActionPtr action)
        : m_actionsOfClip(std::move(actionsOfClip)), m_clip(std::move(clip)), m_action(std::move(action)) {
        // Attaching here and detaching in the destructor ties the watch to this object's life; the
        // shared pointer it holds keeps the action alive until then.
        m_action->attach(this);
    }
    ~SubEnforcer() override { m_action->detach(this); }
    SubEnforcer(SubEnforcer const&) = delete;
    SubEnforcer& operator=(SubEnforcer const&) = delete;

    // All actions tested share one clip, and so one time base.
    void observerUpdate() override {
        // The list is fetched anew on each notification, so actions added or removed since the
        // watch began are taken into account.
        auto const actions = m_actionsOfClip(m_clip);
        if (!actions)
            return;
        auto const range = m_action->parameterTimeRange();
        // The action is skipped by identity, as its range would meet itself. If it now covers 5 to
        // 15 and another covers 10 to 20, the test throws.
        for (auto const& other : *actions)
            if (other != m_action && other->parameterTimeRange().intersects(range))
                throw ZuException("CollisionEnforcer: collision");
    }

private:
    ActionsOfClip m_actionsOfClip;
    MediaPtr m_clip;
    ActionPtr m_action;
};

std::unique_ptr<CollisionEnforcer> CollisionEnforcer::create(ActionsOfClip actionsOfClip) {
    return std::unique_ptr<CollisionEnforcer>(new CollisionEnforcer(std::move(actionsOfClip)));
}

CollisionEnforcer::CollisionEnforcer(ActionsOfClip actionsOfClip)
    : m_actionsOfClip(std::move(actionsOfClip)) {}

// Defined here because destroying the map needs the complete SubEnforcer type.
CollisionEnforcer::~CollisionEnforcer() = default;

void CollisionEnforcer::addAction(MediaPtr const& clip, ActionPtr const& action) {
    auto enforcer = std::make_unique<SubEnforcer>(m_actionsOfClip, clip, action);
    // Adding an action again replaces its entry, and the old observer detaches as it is destroyed.
    m_watched[action] = {clip, std::move(enforcer)};
}

void CollisionEnforcer::removeAction(ActionPtr const& action) {
    auto found = m_watched.find(action);
    if (found == m_watched.end())
        throw ZuException("removing nonexistent action.");
    m_watched.erase(found);
}

// Unlike removing a single action, a clip with nothing watched is accepted silently.
void CollisionEnforcer::removeMedia(MediaPtr const& clip) {
    for (auto it = m_watched.begin(); it != m_watched.end();) {
        if (it->second.first == clip)
            it = m_watched.erase(it);
        else
            ++it;
    }
}

} // namespace ZuMediaLib
