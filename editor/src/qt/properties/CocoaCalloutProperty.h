// A property over one named parameter of the drawing of each selected callout ("fill", "stroke-width",
// "shape-anchor", "vertical-alignment", ...): the first node from the drawing's root that carries the
// name is read and changed, at the playhead converted to the callout's time. Clips that are not
// callouts, and drawings without the name, have no value and get no command. A number, a colour (the
// three "-red", "-green", "-blue" numbers) or a string; a reset restores the value recorded on each
// clip under "default-callout-" and the name. Main thread.
#pragma once

#include "editor/qt/properties/CocoaParameterProperty.h"

namespace VtEditor {

class CocoaCalloutProperty : public CocoaParameterProperty {
public:
    // `type` is e_PropertyTypeDouble, e_PropertyTypeColor or e_PropertyTypeString.
    CocoaCalloutProperty(PropertyPanelController* panel, std::string parameterName, int type);

    std::string defaultMetaDataAttributeName() const override { return "default-callout-" + parameterName(); }

    std::shared_ptr<PropertyParameter<double>>
    doublePropertyParameterForMedia(MediaConstPtr const& clip) override;
    std::shared_ptr<PropertyParameter<VtMediaLib::Color>>
    colorPropertyParameterForMedia(MediaConstPtr const& clip) override;
    std::shared_ptr<PropertyParameter<std::string>>
    stringPropertyParameterForMedia(MediaConstPtr const& clip) override;
    // The project's visual action bin.
    ActionBinPtr actionBin() const override;
};

} // namespace VtEditor
