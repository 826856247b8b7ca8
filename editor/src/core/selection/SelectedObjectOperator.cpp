/*
 * Supplies the do-nothing handlers for the optional kinds and the default opening of the undo
 * step.
 */
#include "editor/core/selection/SelectedObjectOperator.h"

#include "actionlib/ZuProject.h"
#include "medialib/commands/NullCmd.h"

namespace VtEditor {

void SelectedObjectOperator::operator()(SelectedKeyFrame<std::string>) {}

void SelectedObjectOperator::operator()(CalloutVectorNode const&) {}

void SelectedObjectOperator::operator()(std::shared_ptr<VtMediaLib::Effect const>) {}

void SelectedObjectOperator::operator()(std::shared_ptr<ClipSpeedEffect const>) {}

void SelectedObjectOperator::init() {
    // An override that skips this must open the step itself, before later commands join it.
    m_project->execute(VtMediaLib::NullCmd::create());
}

} // namespace VtEditor
