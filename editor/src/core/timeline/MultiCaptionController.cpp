/*
 * Answers whether the project's timeline shows captions by going from the timeline controller
 * through the project and the timeline to the caption attributes, afresh on each call.
 */
#include "editor/core/timeline/MultiCaptionController.h"

#include "actionlib/ZuProject.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/timeline/Timeline.h"

namespace VtEditor {

MultiCaptionController::MultiCaptionController(TimelineControllerInterface* timelineController)
    : m_timelineController(timelineController) {}

std::shared_ptr<VtMediaLib::Attribute<bool> const> MultiCaptionController::captionsEnabledAttribute() const {
    // Each step passes a null on, so without a controller, project or timeline the attribute is
    // null and captionsEnabled() answers false.
    auto const project = m_timelineController ? m_timelineController->project() : nullptr;
    auto const timeline = project ? project->timeline() : nullptr;
    return timeline ? timeline->captionAttributes()->enabledAttr() : nullptr;
}

bool MultiCaptionController::captionsEnabled() const {
    auto const attribute = captionsEnabledAttribute();
    return attribute && attribute->value();
}

} // namespace VtEditor
