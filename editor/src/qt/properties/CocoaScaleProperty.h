// The general panel's single scale value over a clip's two scale parameters ("scale0", "scale1"): the
// larger one shows, a write keeps their ratio, and a reset makes the clip uniform at the default.
#pragma once

#include "editor/qt/properties/CocoaParameterProperty.h"

namespace VtEditor {

class ScalePropertyParameter;

class CocoaScaleProperty : public VisualMediaProperty {
public:
    explicit CocoaScaleProperty(PropertyPanelController* panel);

    std::shared_ptr<PropertyParameter<double>>
    doublePropertyParameterForMedia(MediaConstPtr const& clip) override;
    bool addCommandToResetValue(ZuMediaLib::CommandListCmd& list, QVariant const& value,
                                MediaConstPtr const& clip) override;
    // A write sets both sides, which may differ while the one shown holds the value.
    bool clipHoldsValue(MediaConstPtr const&, QVariant const&) override { return false; }
};

} // namespace VtEditor
