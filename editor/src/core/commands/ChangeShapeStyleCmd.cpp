/*
 * Replaces a callout's drawing with a copy of a template while the listed parameters keep the old
 * drawing's keyframes. For each name, the old keyframes are written into the copy and animations
 * bound to the old parameter are bound to the new one. The swap comes last, because the old
 * drawing is read from the callout throughout. Keyframes in the copy are set directly, whereas
 * animation changes and the swap run as commands.
 */
#include "editor/core/commands/ChangeShapeStyleCmd.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ParameterRange.h"
#include "actionlib/TwoKeyframeParameterRange.h"
#include "actionlib/ZuCommandHandler.h"
#include "actionlib/commands/AddParameterRangeCmd.h"
#include "actionlib/commands/RemoveParameterRangeCmd.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeParameterSearch.h"

#include <array>

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// Parameters of type double that carry over to the new drawing. What is not listed here, below or
// in the extra names keeps the template's value.
std::array<char const*, 14> const kNumberNames = {
    "fill-blue",    "fill-green", "fill-red",       "fill-opacity", "stroke-blue",
    "stroke-green", "stroke-red", "stroke-opacity", "stroke-width", "stroke-miterlimit",
    "scale-x",      "scale-y",    "radius-x",       "radius-y"};
// Kept apart because these hold strings, and the lookup needs the parameter's type.
std::array<char const*, 3> const kTextNames = {"stroke-style", "text", "fill-style"};

// The keyframe times of a parameter, in order.
template <class T> std::vector<RationalTime> keyFrameTimes(Parameter<T> const& parameter) {
    // Collected into a separate vector so that callers can remove or add keyframes while they go
    // through the times. A parameter without keyframes gives an empty vector.
    std::vector<RationalTime> times;
    RationalTime t = parameter.firstKeyFrameTime();
    for (int i = 0; i < parameter.numKeyFrames(); ++i) {
        times.push_back(t);
        t = parameter.nextKeyFrameTime(t);
    }
    return times;
}

} // namespace

// Clones the template, which therefore stays unchanged and can be used for other callouts. The
// drawing must not be null.
ChangeShapeStyleCmd::ChangeShapeStyleCmd(std::shared_ptr<Callout const> callout,
                                         refcount_ptr<VectorNode const> const& drawing,
                                         std::vector<std::string> extraNames)
    : EditorZuMultiCommand("ChangeShapeStyleCmd"), m_callout(std::move(callout)), m_drawing(drawing->clone()),
      m_extraNames(std::move(extraNames)) {
    m_drawing->setParentMedia(std::weak_ptr<Media const>(m_callout));
}

std::shared_ptr<ChangeShapeStyleCmd>
ChangeShapeStyleCmd::create(std::shared_ptr<Callout const> callout,
                            refcount_ptr<VectorNode const> const& drawing,
                            std::vector<std::string> const& extraNames) {
    return std::make_shared<ChangeShapeStyleCmd>(std::move(callout), drawing, extraNames);
}

ChangeShapeStyleCmd* ChangeShapeStyleCmd::clone() const {
    return new ChangeShapeStyleCmd(*this);
}

void ChangeShapeStyleCmd::executeCommands(CommandHandler const*) {
    for (char const* name : kNumberNames)
        setValuesForParameter<double>(name);
    for (std::string const& name : m_extraNames)
        setValuesForParameter<double>(name);
    for (char const* name : kTextNames)
        setValuesForParameter<std::string>(name);
    // Has to follow the loops: once the attribute holds the copy, a search for the old parameter
    // would find the new one instead.
    execute(SetAttributeValueCmd<refcount_ptr<VectorNode const>>::create(
        m_callout->vectorNode(), refcount_ptr<VectorNode const>(m_drawing)));
}

// A name that the old drawing lacks is skipped, and the copy keeps the template's value for it.
template <class T> void ChangeShapeStyleCmd::setValuesForParameter(std::string const& name) {
    auto const [node, found] = VectorNodeUtil::vectorNodeFindParameterPair<T>(m_drawing, name);
    auto const old = VectorNodeUtil::vectorNodeFindParameterIn<T>(
        refcount_ptr<VectorNode const>(m_callout->vectorNode()->value()), name);
    if (!old)
        return;
    if (found) {
        // The copy is not in the project yet: its keyframes are set directly, and undo only takes
        // the copy out again.
        auto const target = std::const_pointer_cast<Parameter<T>>(found);
        std::vector<RationalTime> const oldTimes = keyFrameTimes(*old);
        // Makes the copy's keyframe times match the old ones. If the old parameter has keyframes
        // at 0 and 60 and the template at 0 and 30, the one at 30 is removed, 0 gets the old value
        // and 60 is added.
        for (RationalTime const& t : keyFrameTimes(*target)) {
            if (!old->hasKeyFrameAtTime(t))
                target->removeKeyFrame(t);
        }
        for (RationalTime const& t : oldTimes) {
            T const value = old->valueAtTime(t);
            if (target->hasKeyFrameAtTime(t))
                target->changeKeyFrame(t, value);
            else
                target->addKeyFrame(t, value, RationalTime(0));
        }
    }
    // Runs even when the copy lacks the parameter, so that animations of the old one are taken
    // away. The constexpr test is required, as moveAnimations accepts double parameters and the
    // string version would not compile.
    if constexpr (std::is_same_v<T, double>)
        moveAnimations(old, node, found);
}

// Searches both action bins for ranges on exactly this parameter object; ranges on other
// parameters of the callout are left alone.
void ChangeShapeStyleCmd::moveAnimations(std::shared_ptr<Parameter<double> const> const& from,
                                         refcount_ptr<VectorNode> const& node,
                                         std::shared_ptr<Parameter<double> const> const& to) {
    std::shared_ptr<Media const> const media = m_callout;
    for (auto const& bin : {zuCommandHandler()->actionBin(), zuCommandHandler()->audioActionBin()}) {
        auto const actions = bin->mediasActions(media);
        for (auto const& action : *actions) {
            // A copy: the steps change the action's list.
            auto const ranges = *action->parameterRanges();
            for (auto const& range : ranges) {
                if (range->parameter() != from)
                    continue;
                // The removal happens in either case. Without a counterpart in the new drawing the
                // animation ends here, and undoing the step brings it back.
                zuExecute(ZuMediaLib::RemoveParameterRangeCmd::create(action, range));
                if (!to)
                    continue;
                // The new range keeps the times and the modifier and differs in its target: the
                // node found in the copy and that node's parameter.
                std::shared_ptr<ZuMediaLib::ParameterRange const> moved = ZuMediaLib::ParameterRange::create(
                    ParametricHolder(refcount_ptr<VectorNode const>(node)), to, range->leftTime(),
                    range->rightTime(), range->modifier());
                zuExecute(ZuMediaLib::AddParameterRangeCmd::create(action, moved));
            }
        }
    }
}

} // namespace VtEditor
