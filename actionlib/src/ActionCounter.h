// The actions of the project that share one source description; the symbols that count and rank
// similar clips ask it.
#pragma once

#include "actionlib/ActionDescription.h"

#include <list>
#include <memory>

namespace ZuMediaLib {

class Action;

class ActionCounter {
public:
    using ActionList = std::list<std::shared_ptr<Action const>>;

    virtual ~ActionCounter() = default;
    // None when no action with that description was ever seen.
    virtual ActionList const* actions(ActionDescription const& description) const = 0;
};

} // namespace ZuMediaLib
