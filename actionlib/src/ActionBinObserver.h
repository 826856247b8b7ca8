// Told of every action added to or removed from an action bin, after the command that did it when
// a notification delay is open.
#pragma once

#include <memory>

namespace ZuMediaLib {

class Action;

class ActionBinObserver {
public:
    virtual ~ActionBinObserver() = default;
    virtual void onAddAction(std::shared_ptr<Action const> const& action) = 0;
    virtual void onRemoveAction(std::shared_ptr<Action const> const& action) = 0;
};

} // namespace ZuMediaLib
