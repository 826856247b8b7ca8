/*
 * Pairs a project with the timeline it had at construction.
 */
#include "engine/graph/RenderableTimeline.h"

#include "medialib/project/Project.h"
#include "medialib/timeline/Timeline.h"

namespace VtRenderLib {

// m_timeline reads m_project because the parameter has been moved from; the members must stay
// declared in this order.
RenderableTimeline::RenderableTimeline(std::shared_ptr<VtMediaLib::Project const> project)
    : m_project(std::move(project)), m_timeline(m_project->timeline()) {}

std::shared_ptr<RenderableTimeline>
RenderableTimeline::create(std::shared_ptr<VtMediaLib::Project const> const&, int) {
    return nullptr;
}

} // namespace VtRenderLib
