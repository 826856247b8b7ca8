/*
 * Turns a clip into parameters of its callout drawing, one override for each supported value type.
 * Each follows the same path: cast the clip to a callout, give up with an empty pointer if it is
 * none, else let the creator build a parameter from the callout, the name and the action bin.
 */
#include "editor/qt/properties/CocoaCalloutProperty.h"

#include "actionlib/ZuProject.h"
#include "medialib/timeline/Callout.h"

namespace VtEditor {

namespace {

// The cast gives null for other kinds of clip and for a null clip, so the callers need just one
// test.
std::shared_ptr<VtMediaLib::Callout const> calloutPropertyCallout(MediaConstPtr const& clip) {
    return std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip);
}

} // namespace

CocoaCalloutProperty::CocoaCalloutProperty(PropertyPanelController* panel, std::string parameterName,
                                           int type)
    : CocoaParameterProperty(panel, std::move(parameterName), type) {}

std::shared_ptr<PropertyParameter<double>>
CocoaCalloutProperty::doublePropertyParameterForMedia(MediaConstPtr const& clip) {
    auto const callout = calloutPropertyCallout(clip);
    if (!callout)
        return {};
    return PropertyParameterCreator<double>::createCalloutPropertyParameter(callout, parameterName(),
                                                                            actionBin(), false);
}

std::shared_ptr<PropertyParameter<VtMediaLib::Color>>
CocoaCalloutProperty::colorPropertyParameterForMedia(MediaConstPtr const& clip) {
    auto const callout = calloutPropertyCallout(clip);
    if (!callout)
        return {};
    return PropertyParameterCreator<VtMediaLib::Color>::createCalloutPropertyParameter(
        callout, parameterName(), actionBin(), false);
}

std::shared_ptr<PropertyParameter<std::string>>
CocoaCalloutProperty::stringPropertyParameterForMedia(MediaConstPtr const& clip) {
    auto const callout = calloutPropertyCallout(clip);
    if (!callout)
        return {};
    return PropertyParameterCreator<std::string>::createCalloutPropertyParameter(callout, parameterName(),
                                                                                 actionBin(), false);
}

// Asked of the project at each call and not stored here, so a parameter gets the bin that is
// current when it is created.
ActionBinPtr CocoaCalloutProperty::actionBin() const {
    return project()->actionBin();
}

} // namespace VtEditor
