/*
 * Gives the inspector a clip's scale as one double parameter, and resets a clip by writing one
 * number to both its X and Y scale at the playhead time.
 */
#include "editor/qt/properties/CocoaScaleProperty.h"

#include "actionlib/commands/CommandListCmd.h"
#include "editor/core/project/CachedProjectState.h"
#include "editor/core/properties/ScalePropertyParameter.h"

namespace VtEditor {

CocoaScaleProperty::CocoaScaleProperty(PropertyPanelController* panel)
    : VisualMediaProperty(panel, "scale", e_PropertyTypeDouble, 1.0) {}

std::shared_ptr<PropertyParameter<double>>
CocoaScaleProperty::doublePropertyParameterForMedia(MediaConstPtr const& clip) {
    // A refresh keeps it for the next one (see CocoaParameterProperty).
    return ScalePropertyParameter::create(clip, actionBin(), false, tmpCachedProjectState().get());
}

bool CocoaScaleProperty::addCommandToResetValue(ZuMediaLib::CommandListCmd& list, QVariant const& value,
                                                MediaConstPtr const& clip) {
    auto const scale = ScalePropertyParameter::create(clip, actionBin(), false);
    // Checked before anything is added, so false means the list is unchanged for this clip.
    if (!scale)
        return false;
    double const reset = value.toDouble();
    // X and Y may differ beforehand: a reset to 1.0 sets both to 1.0, and sharing the caller's
    // list keeps them in one undo step.
    list.addCommand(scale->commandToSetXValueAtGlobalTime(reset, playheadTime(), false));
    list.addCommand(scale->commandToSetYValueAtGlobalTime(reset, playheadTime(), false));
    return true;
}

} // namespace VtEditor
