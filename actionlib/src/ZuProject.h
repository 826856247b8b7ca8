// The project of the editor and of every action command: the model's project together with its
// action layer (three action bins, two edge-transition bins). Action commands enter through
// zuExecute as one undo step of the model's history; follow-up updates through zuUpdate. Held by
// shared pointer; edited on one editing thread, read from any thread under mutex().
#pragma once

#include "actionlib/CommandZuExecutor.h"
#include "medialib/project/Project.h"

#include <cstdint>
#include <memory>

namespace ZuMediaLib {

class Action;
class ActionBin;
class EdgeTransitionBin;
class ZuCommand;
class ZuUpdateCommand;

class ZuProject : public VtMediaLib::Project, public CommandZuExecutor {
public:
    // A new empty project at the edit rate, reduced to lowest terms; a denominator of 0 throws
    // boost::bad_rational.
    static std::shared_ptr<ZuProject> create(std::uint32_t numerator, std::uint32_t denominator);

    ~ZuProject() override = default;

    // One undo step; true when the model recorded it.
    virtual bool zuExecute(std::shared_ptr<ZuCommand> command) = 0;
    bool zuUpdate(std::shared_ptr<ZuUpdateCommand> command) override = 0;

    virtual std::shared_ptr<ActionBin> actionBin() const = 0;
    virtual std::shared_ptr<ActionBin> afActionBin() const = 0;
    virtual std::shared_ptr<ActionBin> audioActionBin() const = 0;
    virtual std::shared_ptr<EdgeTransitionBin> videoEdgeTransitionBin() const = 0;
    virtual std::shared_ptr<EdgeTransitionBin> audioEdgeTransitionBin() const = 0;

    // Files an action read from a document, whose keyframes the parameters already hold; updates
    // queued meanwhile are dropped.
    virtual void parserAddAction(std::shared_ptr<ActionBin const> bin,
                                 std::shared_ptr<Action const> action) = 0;
};

} // namespace ZuMediaLib
