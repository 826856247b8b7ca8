/*
 * Converts between scalar and percentage with the same reciprocal both ways, rounding input and
 * result to float precision; an invalid or null value gives an empty variant instead of a number.
 */
#include "editor/qt/properties/ClipSpeed/ClipSpeedTransformer.h"

namespace VtEditor {

QVariant ClipSpeedTransformer::transformedValue(QVariant const& value) const {
    if (!value.isValid() || value.isNull())
        return {};
    double const x = static_cast<float>(doubleValue(value));
    return static_cast<double>(static_cast<float>(1.0 / x * 100.0));
}

QVariant ClipSpeedTransformer::reverseTransformedValue(QVariant const& value) const {
    if (!value.isValid() || value.isNull())
        return {};
    double const x = static_cast<float>(doubleValue(value));
    return static_cast<double>(static_cast<float>(1.0 / (x / 100.0)));
}

} // namespace VtEditor
