/*
 * Presents the two scale parameters of a clip as one number and turns a change of it into a pair
 * of commands. A write reads both components at the given time, works out their new values from
 * the ratio there and hands each to its own component. No value is stored here, only the two
 * components.
 */
#include "editor/core/properties/ScalePropertyParameter.h"

#include "actionlib/commands/CommandListCmd.h"
#include "editor/core/properties/PropertyDefaultsRegistry.h"
#include "medialib/timeline/Media.h"

#include <algorithm>

namespace VtEditor {

std::shared_ptr<ScalePropertyParameter>
ScalePropertyParameter::create(std::shared_ptr<VtMediaLib::Media const> const& clip, ActionBinPtr const& bin,
                               bool, AbstractCachedProjectState* lookups) {
    auto x = PropertyParameterCreator<double>::createMediaPropertyParameter(
        clip, PropertyDefaultsRegistry::scaleXParameterName, bin, false, lookups);
    auto y = PropertyParameterCreator<double>::createMediaPropertyParameter(
        clip, PropertyDefaultsRegistry::scaleYParameterName, bin, false, lookups);
    // Reads and writes use both components without a null check, so neither may be missing.
    if (!x || !y)
        return {};
    return std::make_shared<ScalePropertyParameter>(VtMediaLib::ParametricHolder(clip), x, y);
}

ScalePropertyParameter::ScalePropertyParameter(VtMediaLib::ParametricHolder owner,
                                               std::shared_ptr<PropertyParameter<double>> x,
                                               std::shared_ptr<PropertyParameter<double>> y)
    : PropertyParameter<double>(std::move(owner), PropertyParameterOwner::NotADrawingNode), m_x(std::move(x)),
      m_y(std::move(y)) {}

double ScalePropertyParameter::valueAtParametricTime(long long time) const {
    return std::max(m_x->valueAtParametricTime(time), m_y->valueAtParametricTime(time));
}

// Asks each component for its held value, so no time is converted; valid only while both hold one
// value, as holdsOneValue() demands.
double ScalePropertyParameter::heldValue() const {
    return std::max(m_x->heldValue(), m_y->heldValue());
}

ZuCommandPtr ScalePropertyParameter::commandToSetValueAtGlobalTime(double const& value, long long time,
                                                                   bool changeAll) const {
    double x = m_x->valueAtGlobalTime(time);
    double y = m_y->valueAtGlobalTime(time);
    if (x != 0 && y != 0) {
        if (y < x) {
            // The smaller component must be worked out first, while x still has its old value: 2
            // and 1 set to 3 give y = 1 * 3 / 2 = 1.5, then x = 3.
            y = y * value / x;
            x = value;
        } else {
            // Equal components come here too: 2 and 2 set to 3 give x = 2 * 3 / 2 = 3.
            x = x * value / y;
            y = value;
        }
    } else {
        // With a zero component there is no ratio to keep, so both take the value.
        x = y = value;
    }
    auto list = ZuMediaLib::CommandListCmd::create();
    list->addCommand(commandToSetXValueAtGlobalTime(x, time, changeAll));
    list->addCommand(commandToSetYValueAtGlobalTime(y, time, changeAll));
    return list;
}

ZuCommandPtr ScalePropertyParameter::commandToSetXValueAtGlobalTime(double value, long long time,
                                                                    bool changeAll) const {
    return m_x->commandToSetValueAtGlobalTime(value, time, changeAll);
}

ZuCommandPtr ScalePropertyParameter::commandToSetYValueAtGlobalTime(double value, long long time,
                                                                    bool changeAll) const {
    return m_y->commandToSetValueAtGlobalTime(value, time, changeAll);
}

} // namespace VtEditor
