// The action primitives that action commands and the refresh commands call; the extended project
// implements them. Called inside command execution on the editing thread.
#pragma once

#include "actionlib/ActionDescription.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/parameters/Parameter.h"

#include <memory>

namespace VtMediaLib {
class Media;
}

namespace ZuMediaLib {

// Declarations are enough here, since the interface handles these types only through pointers.
class Action;
class ActionBin;
class ParameterRange;

// Commands such as AddActionCmd hold their actions as pointers to const and change them through
// these calls.
class ZuCommandHandler {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using ActionPtr = std::shared_ptr<Action const>;
    using ClipRange = VtMediaLib::Range<VtMediaLib::SafeRational>;

    virtual ~ZuCommandHandler() = default;

    virtual std::shared_ptr<ActionBin> actionBin() const = 0;
    virtual std::shared_ptr<ActionBin> audioActionBin() const = 0;
    virtual std::shared_ptr<Action> createAction(MediaPtr clip, ActionDescription const& description,
                                                 ClipRange const& range) = 0;
    virtual void refreshAction(ActionPtr action) = 0;
    // Builds the action from a description and returns it. AddActionCmd uses this form on first
    // execution and keeps the result, then files that same object through the other overload on
    // redo.
    virtual std::shared_ptr<Action> addAction(MediaPtr clip, std::shared_ptr<ActionBin const> bin,
                                              ActionDescription const& description,
                                              ClipRange const& range) = 0;
    virtual void addAction(std::shared_ptr<ActionBin const> bin, ActionPtr action) = 0;
    // Has the signature ActionOffsetCmd stores as a member pointer, as do the two trim methods.
    // That command undoes by calling the same method with the negated offset, 3/2 and then -3/2,
    // so a method used there must reverse itself that way.
    virtual void moveAction(ActionPtr action, VtMediaLib::SafeRational offset) = 0;
    virtual void addParameterRange(ActionPtr action, std::shared_ptr<ParameterRange const> range) = 0;
    virtual void mergeParameterRange(ActionPtr action, std::shared_ptr<ParameterRange const> range) = 0;
    // The range is named by its parameter and time span, not by object as in the two methods
    // above.
    virtual void removeParameterRange(ActionPtr action,
                                      std::shared_ptr<VtMediaLib::Parameter<double> const> parameter,
                                      VtMediaLib::Range<VtMediaLib::RationalTime> const& range) = 0;
    virtual void trimActionEnd(ActionPtr action, VtMediaLib::SafeRational offset) = 0;
    virtual void trimActionStart(ActionPtr action, VtMediaLib::SafeRational offset) = 0;
    virtual std::shared_ptr<ActionBin> removeAction(ActionPtr action) = 0;
    virtual void addActionSansKeyframes(std::shared_ptr<ActionBin const> bin, ActionPtr action) = 0;
    virtual void removeActionSansKeyframes(ActionPtr action) = 0;
};

} // namespace ZuMediaLib
