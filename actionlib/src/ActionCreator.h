// Makes an action for a clip from a description and a stretch of the clip's time, each range
// description becoming a parameter range with its end values computed. The action is filed
// nowhere: the extended project files it and puts its keyframes on the parameters.
#pragma once

#include "actionlib/ActionDescription.h"
#include "actionlib/ExpressionValues.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/SafeRational.h"

#include <memory>

namespace VtMediaLib {
class Media;
}

namespace ZuMediaLib {

class Action;

class ActionCreator {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

    static std::shared_ptr<Action> createAction(ExpressionValues const& values, MediaPtr const& clip,
                                                ActionDescription const& description,
                                                VtMediaLib::Range<VtMediaLib::SafeRational> const& range);
    static std::shared_ptr<Action> createAction(MediaPtr const& clip, ActionDescription const& description,
                                                VtMediaLib::Range<VtMediaLib::SafeRational> const& range);

    // What creation applies: a restore description (its first range restores) stands for every
    // animated double parameter of the clip, its effects and its drawing; any other for itself.
    static ActionDescription::RangeDescriptions
    effectiveRangeDescriptions(MediaPtr const& clip, ActionDescription const& description);
};

} // namespace ZuMediaLib
