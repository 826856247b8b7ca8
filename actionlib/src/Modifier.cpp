/*
 * Computes the left and right keyframe values of an animated stretch, each modifier pairing the
 * parameter's current value, an evaluated target or a fixed value differently. The shared helpers
 * read the parameter and evaluate the expression. The two calculations do not pass values to each
 * other, so both need the same t to describe one stretch.
 */
#include "actionlib/Modifier.h"

#include "actionlib/ExpressionNode.h"
#include "actionlib/ExpressionValues.h"

#include <algorithm>
#include <cmath>

namespace ZuMediaLib {

using VtMediaLib::RationalTime;

double Modifier::currentValue(ParameterPtr const& parameter, RationalTime t) {
    return parameter->valueAtTime(t);
}

double Modifier::target(ExpressionValues const& values, double current, ExpressionNode* expression) {
    // Binding "x" in a copy leaves the caller's values unchanged, so they can be reused for other
    // parameters.
    ExpressionValues bound(values);
    bound.add("x", current);
    double const value = expression->eval(bound);
    // An undefined result such as 0/0 becomes 0, keeping NaN out of the keyframes; an infinite
    // result passes through.
    return std::isnan(value) ? 0.0 : value;
}

// --- OrigToModified

double OrigToModified::calcLeftValue(ExpressionValues const&, ParameterPtr parameter, RationalTime t,
                                     ExpressionNode*) {
    return currentValue(parameter, t);
}

double OrigToModified::calcRightValue(ExpressionValues const& values, ParameterPtr parameter, RationalTime t,
                                      ExpressionNode* expression) {
    return target(values, currentValue(parameter, t), expression);
}

std::unique_ptr<Modifier> OrigToModified::clone() const {
    return std::make_unique<OrigToModified>(*this);
}

// --- OrigToModifiedWithCeiling

double OrigToModifiedWithCeiling::calcLeftValue(ExpressionValues const&, ParameterPtr parameter,
                                                RationalTime t, ExpressionNode*) {
    return currentValue(parameter, t);
}

double OrigToModifiedWithCeiling::calcRightValue(ExpressionValues const& values, ParameterPtr parameter,
                                                 RationalTime t, ExpressionNode* expression) {
    double const value = target(values, currentValue(parameter, t), expression);
    // Only the upper side is limited: with a ceiling of 1.5, a target of 2 gives 1.5 and a target
    // of -1 stays -1.
    return value > m_ceiling ? m_ceiling : value;
}

std::unique_ptr<Modifier> OrigToModifiedWithCeiling::clone() const {
    return std::make_unique<OrigToModifiedWithCeiling>(*this);
}

// --- ModifiedToOrig

double ModifiedToOrig::calcLeftValue(ExpressionValues const& values, ParameterPtr parameter, RationalTime t,
                                     ExpressionNode* expression) {
    // The target sits on the left here, so the stretch ends at the value read at t.
    return target(values, currentValue(parameter, t), expression);
}

double ModifiedToOrig::calcRightValue(ExpressionValues const&, ParameterPtr parameter, RationalTime t,
                                      ExpressionNode*) {
    return currentValue(parameter, t);
}

std::unique_ptr<Modifier> ModifiedToOrig::clone() const {
    return std::make_unique<ModifiedToOrig>(*this);
}

// --- FadeInModifier

double FadeInModifier::calcLeftValue(ExpressionValues const&, ParameterPtr parameter, RationalTime t,
                                     ExpressionNode*) {
    double const current = currentValue(parameter, t);
    // The comparison is exact: 1.0 starts the fade at 0, while 0.99 starts it at 0.99 and marks
    // the modifier as forward.
    if (current == 1.0)
        return 0.0;
    // forwardModifier() reflects this only after calcLeftValue has run; until then it answers
    // false.
    m_forward = true;
    return current;
}

double FadeInModifier::calcRightValue(ExpressionValues const& values, ParameterPtr parameter, RationalTime t,
                                      ExpressionNode* expression) {
    // "x" is the parameter's value at t, even when the left value was replaced by 0: for a
    // parameter at 1, "x" is 1.
    double const value = target(values, currentValue(parameter, t), expression);
    return value > 1.0 ? 1.0 : value;
}

std::unique_ptr<Modifier> FadeInModifier::clone() const {
    // The copy carries the forward flag along, so a clone made after calcLeftValue answers the
    // same.
    return std::make_unique<FadeInModifier>(*this);
}

// --- RestoreModifier

double RestoreModifier::calcLeftValue(ExpressionValues const&, ParameterPtr parameter, RationalTime t,
                                      ExpressionNode*) {
    return currentValue(parameter, t);
}

double RestoreModifier::calcRightValue(ExpressionValues const&, ParameterPtr parameter, RationalTime,
                                       ExpressionNode*) {
    // Reads at time 0 whatever t is, and ignores the expression, so this modifier works with a
    // null one.
    return parameter->valueAtTime(RationalTime(0));
}

std::unique_ptr<Modifier> RestoreModifier::clone() const {
    return std::make_unique<RestoreModifier>(*this);
}

} // namespace ZuMediaLib
