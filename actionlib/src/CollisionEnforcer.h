// Refuses a change that makes two actions of one clip overlap in time: it watches every action of
// one action bin and tests the changed action against the clip's other actions when it notifies.
// Owned by its bin; runs on the editing thread inside command execution.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>

namespace VtMediaLib {
class Media;
}

namespace ZuMediaLib {

class Action;

class CollisionEnforcer {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using ActionPtr = std::shared_ptr<Action const>;
    using ActionList = std::list<ActionPtr>;
    using ActionsOfClip = std::function<std::shared_ptr<ActionList>(MediaPtr const&)>;

    static std::unique_ptr<CollisionEnforcer> create(ActionsOfClip actionsOfClip);
    virtual ~CollisionEnforcer();
    CollisionEnforcer(CollisionEnforcer const&) = delete;
    CollisionEnforcer& operator=(CollisionEnforcer const&) = delete;

    // Starts watching; no test is made now.
    void addAction(MediaPtr const& clip, ActionPtr const& action);
    // ZuException "removing nonexistent action." when the action is not watched.
    void removeAction(ActionPtr const& action);
    void removeMedia(MediaPtr const& clip);
    int numActions() const { return static_cast<int>(m_watched.size()); }

private:
    class SubEnforcer;

    explicit CollisionEnforcer(ActionsOfClip actionsOfClip);

    std::map<ActionPtr, std::pair<MediaPtr, std::unique_ptr<SubEnforcer>>> m_watched;
    ActionsOfClip m_actionsOfClip;
};

} // namespace ZuMediaLib
