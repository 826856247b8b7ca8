// The actions made from one description, with subjects that tell when one is added, removed,
// changed, when its clip changes, and when its description no longer matches (it is then ejected).
// Lives on the editing thread; deliveries follow the model's notification delay.
#pragma once

#include "actionlib/ActionDescription.h"
#include "actionlib/ArgSubject.h"

#include <list>
#include <memory>

namespace ZuMediaLib {

class Action;
class ActionGroupImpl;

class ActionGroup {
public:
    using ActionPtr = std::shared_ptr<Action const>;
    using ActionList = std::list<ActionPtr>;
    using Subject = VtMediaLib::ArgSubject<ActionPtr>;

    static std::shared_ptr<ActionGroup> create(ActionDescription const& description);
    virtual ~ActionGroup();
    ActionGroup(ActionGroup const&) = delete;
    ActionGroup& operator=(ActionGroup const&) = delete;

    // ZuException "adding action to ActionGroup whose description doesn't match the groups
    // description" for an action of another description.
    void add(ActionPtr const& action);
    void remove(ActionPtr const& action);
    ActionList const& actions() const;
    ActionDescription const& actionDescription() const;
    int numActions() const;

    Subject const& addSubject() const;
    Subject const& removeSubject() const;
    Subject const& actionUpdateSubject() const;
    Subject const& mediaUpdateSubject() const;
    Subject const& ejectSubject() const;

private:
    explicit ActionGroup(ActionDescription const& description);

    std::unique_ptr<ActionGroupImpl> m_impl;
};

} // namespace ZuMediaLib
