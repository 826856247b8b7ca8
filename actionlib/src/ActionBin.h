// The actions of one layer of a project (ordinary, zoom-and-pan or audio), grouped by the clip each
// animates and kept per clip in the order of their start; overlapping actions of one clip are
// refused. Changes are announced to the clip's observers and, through two typed subjects, to the
// bin's observers. Changed by commands on the editing thread under the project's write lock.
#pragma once

#include "actionlib/ArgSubject.h"
#include "medialib/attributes/XMLableCloneable.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/VtObject.h"

#include <list>
#include <memory>
#include <vector>

namespace VtMediaLib {
class Media;
class Parametric;
} // namespace VtMediaLib

namespace ZuMediaLib {

class Action;
class ActionBinObserver;

class ActionBin : public VtMediaLib::VtObject,
                  public VtMediaLib::Subject,
                  public VtMediaLib::XMLableCloneable {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using ActionPtr = std::shared_ptr<Action const>;
    using ActionList = std::list<ActionPtr>;
    using ParametricPtr = std::shared_ptr<VtMediaLib::Parametric const>;

    static std::shared_ptr<ActionBin> create();
    ~ActionBin() override = default;

    virtual int numActions() const = 0;
    virtual void addAction(MediaPtr const& clip, ActionPtr const& action) = 0;
    virtual void removeAction(ActionPtr const& action) = 0;
    virtual void removeMedia(MediaPtr const& clip) = 0;
    virtual void mediaAttach(VtMediaLib::Observer* observer, MediaPtr const& clip) const = 0;
    virtual void mediaDetach(VtMediaLib::Observer* observer, MediaPtr const& clip) const = 0;
    virtual void mediaDetach(VtMediaLib::Observer* observer) const = 0;
    virtual bool containsAction(ActionPtr const& action) const = 0;
    virtual bool hasMedia(MediaPtr const& clip) const = 0;
    virtual std::shared_ptr<ActionList> mediasActions(MediaPtr const& clip) const = 0;
    virtual std::shared_ptr<ActionList> mediasActions(VtMediaLib::Media const* clip) const = 0;
    virtual std::shared_ptr<ActionList> parametricsActions(ParametricPtr const& parametric) const = 0;
    virtual std::shared_ptr<ActionList>
    parametricsActions(VtMediaLib::Parametric const* parametric) const = 0;
    virtual std::vector<ActionPtr>
    actionsForMediaContainingParameterTime(MediaPtr const& clip, VtMediaLib::RationalTime t) const = 0;
    virtual std::vector<ActionPtr>
    actionsForParametricContainingParameterTime(ParametricPtr const& parametric,
                                                VtMediaLib::RationalTime t) const = 0;
    virtual std::vector<ActionPtr>
    actionsForParametricContainingParameterTime(VtMediaLib::Parametric const* parametric,
                                                VtMediaLib::RationalTime t) const = 0;
    ActionBin* clone() const override = 0;
    void setupSharedClone(std::shared_ptr<VtMediaLib::XMLableCloneable> const& clone) const override = 0;
    virtual void attach(ActionBinObserver* observer) const = 0;
    virtual void detach(ActionBinObserver* observer) const = 0;
    using VtMediaLib::Subject::attach;
    using VtMediaLib::Subject::detach;

protected:
    ActionBin() = default;
};

} // namespace ZuMediaLib
