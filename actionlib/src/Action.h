// An animation of one clip over a stretch of its time: a set of parameter ranges over double
// parameters of the clip, its effects or its drawing, and the description it was made from. Held
// by the action bins; read and changed under the project's lock (the clip's), on the editing
// thread inside commands. Observers hear of every change of its ranges and of its time span.
#pragma once

#include "actionlib/ActionDescription.h"
#include "medialib/attributes/Cloneable.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/parameters/Parameter.h"

#include <list>
#include <memory>
#include <string>

namespace VtMediaLib {
class Media;
}

namespace ZuMediaLib {

class ParameterRange;

class Action : public VtMediaLib::Subject, public VtMediaLib::Cloneable, public VtMediaLib::SubProject {
public:
    using RangeList = std::list<std::shared_ptr<ParameterRange>>;
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

    ~Action() override = default;

    virtual VtMediaLib::Range<VtMediaLib::RationalTime> parameterTimeRange() const = 0;
    virtual VtMediaLib::Range<VtMediaLib::SafeRational> parametricTimeRange() const = 0;
    virtual VtMediaLib::Range<VtMediaLib::SafeRational> globalTimeRange() const = 0;
    virtual std::shared_ptr<RangeList> parameterRanges() const = 0;
    virtual MediaPtr parametric() const = 0;
    virtual void setParametric(MediaPtr clip) = 0;
    virtual void setParametricButDoNotUpdateParameterRangesOnDifferentParametric(MediaPtr clip) = 0;
    virtual void addParameterRange(ParameterRange const& range) = 0;
    virtual void removeParameterRange(ParameterRange const& range) = 0;
    virtual bool
    hasParameterRangeForParameterAndTimeRange(std::shared_ptr<VtMediaLib::Parameter<double> const> parameter,
                                              VtMediaLib::Range<VtMediaLib::RationalTime> range) const = 0;
    Action* clone() const override = 0;
    virtual int numParameterRanges() const = 0;
    virtual void setParameterTimeRange(VtMediaLib::Range<VtMediaLib::RationalTime> range) = 0;
    virtual void setParametricTimeRange(VtMediaLib::Range<VtMediaLib::SafeRational> range) = 0;
    // The equivalent action for a copy of the clip, its ranges on the copy's parameters.
    virtual std::shared_ptr<Action> createCloneAction(VtMediaLib::Media const* source,
                                                      MediaPtr copy) const = 0;
    virtual ActionDescription sourceActionDescription() const = 0;
    virtual void setSourceActionDescription(ActionDescription const& description) const = 0;
    std::string description() const override = 0;
    virtual bool isRefreshableForParameterWithName(std::string const& name) const = 0;

protected:
    Action() = default;
    Action(Action const& other) : Subject(other), Cloneable(other), SubProject(other) {}
};

} // namespace ZuMediaLib
