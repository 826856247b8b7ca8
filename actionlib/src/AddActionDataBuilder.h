// The symbols an action's expressions are evaluated against: the clip's size, crop and scale, the
// canvas, the action's times, the clips at its end and the clips carrying actions of the same
// description. The costly ones are lazy: computed on first use, at most once. Reads the model on
// the editing thread, within one edit.
#pragma once

#include "actionlib/ActionDescription.h"
#include "actionlib/ExpressionValues.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/SafeRational.h"

#include <memory>

namespace VtMediaLib {
class Media;
class Timeline;
} // namespace VtMediaLib

namespace ZuMediaLib {

class ActionCounter;

class AddActionDataBuilder {
public:
    static ExpressionValues build(std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                                  std::shared_ptr<VtMediaLib::Media const> const& clip,
                                  VtMediaLib::Range<VtMediaLib::SafeRational> const& range,
                                  ActionDescription const& description,
                                  std::shared_ptr<ActionCounter> const& counter);
};

} // namespace ZuMediaLib
