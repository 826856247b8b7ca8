// The inspector's value transformers: angles (model radians turn the other way), scales and
// percentages, ticks and seconds, and the words of the callout and frame styles. Each is stateless and
// registered under its class name; numbers in, numbers out, unless it maps words.
#pragma once

#include "editor/qt/properties/Transformers/ValueTransformer.h"

namespace VtEditor {

#define VT_NUMERIC_TRANSFORMER(Name)                                                                         \
    class Name : public ValueTransformer {                                                                   \
    public:                                                                                                  \
        QVariant transformedValue(QVariant const& value) const override;                                     \
        QVariant reverseTransformedValue(QVariant const& value) const override;                              \
    };

VT_NUMERIC_TRANSFORMER(RadiansToDegreesTransformer)
VT_NUMERIC_TRANSFORMER(DegreesToRadiansTransformer)
VT_NUMERIC_TRANSFORMER(OffsetRadiansToDegreesTransformer)
VT_NUMERIC_TRANSFORMER(ScaleByOneHundredTransformer)
VT_NUMERIC_TRANSFORMER(ScaleByTenTransformer)
VT_NUMERIC_TRANSFORMER(ScaleAndShiftByOneHundredTransformer)
VT_NUMERIC_TRANSFORMER(VtTimeTransformer)
VT_NUMERIC_TRANSFORMER(VerticalAlignmentTransformer)
VT_NUMERIC_TRANSFORMER(FillStyleToHasGradientTransformer)
VT_NUMERIC_TRANSFORMER(FrameTypeTransformer)

#undef VT_NUMERIC_TRANSFORMER

// Words to numbers only; a write back gets the default reverse (the value unchanged).
class StrokeStyleTransformer : public ValueTransformer {
public:
    QVariant transformedValue(QVariant const& value) const override;
    // The word of a menu position, so that the dash menu writes back.
    QVariant reverseTransformedValue(QVariant const& value) const override;
};

class ArrowAnchorStyleTransformer : public ValueTransformer {
public:
    QVariant transformedValue(QVariant const& value) const override;
    // The word of a menu position, so that the end shape menus write back.
    QVariant reverseTransformedValue(QVariant const& value) const override;
};

} // namespace VtEditor
