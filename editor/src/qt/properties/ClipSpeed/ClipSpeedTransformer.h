// A clip's speed scalar shown as a percentage: scalar 2 (half speed) shows 50, a typed 25 becomes 4.
#pragma once

#include "editor/qt/properties/Transformers/ValueTransformer.h"

namespace VtEditor {

class ClipSpeedTransformer : public ValueTransformer {
public:
    QVariant transformedValue(QVariant const& value) const override;
    QVariant reverseTransformedValue(QVariant const& value) const override;
};

} // namespace VtEditor
