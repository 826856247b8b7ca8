/*
 * Looks a project's size up again at each call and keeps nothing between calls. The two attribute
 * functions choose which object answers, and the two numeric ones build on them, so an attribute
 * and its held number come from the same source. The project and its timeline must not be null:
 * only the mixer is tested.
 */
#include "engine/graph/ProjectDimensions.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/DocumentRanges.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMixer.h"

namespace VtRenderLib::ProjectDimensions {

std::shared_ptr<VtMediaLib::Attribute<float> const>
widthAttribute(std::shared_ptr<VtMediaLib::Project const> const& project) {
    std::shared_ptr<VtMediaLib::Timeline const> const timeline = project->timeline();
    std::shared_ptr<VtMediaLib::VisualMixer const> const mixer = timeline->visualMixer();
    return mixer ? mixer->attributeWidth() : timeline->attributeWidth();
}

std::shared_ptr<VtMediaLib::Attribute<float> const>
heightAttribute(std::shared_ptr<VtMediaLib::Project const> const& project) {
    std::shared_ptr<VtMediaLib::Timeline const> const timeline = project->timeline();
    std::shared_ptr<VtMediaLib::VisualMixer const> const mixer = timeline->visualMixer();
    return mixer ? mixer->attributeHeight() : timeline->attributeHeight();
}

double width(std::shared_ptr<VtMediaLib::Project const> const& project) {
    // The value passes through heldCanvasSide, so this number can differ from the one read
    // straight from widthAttribute.
    return VtMediaLib::DocumentRanges::heldCanvasSide(widthAttribute(project)->value());
}

double height(std::shared_ptr<VtMediaLib::Project const> const& project) {
    return VtMediaLib::DocumentRanges::heldCanvasSide(heightAttribute(project)->value());
}

} // namespace VtRenderLib::ProjectDimensions
