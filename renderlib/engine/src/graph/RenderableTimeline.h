// A holder of a project and of its timeline, taken when it is made. No renderer is built on it yet:
// create makes nothing.
#pragma once

#include <memory>

namespace VtMediaLib {
class Project;
class Timeline;
} // namespace VtMediaLib

namespace VtRenderLib {

class RenderableTimeline {
public:
    virtual ~RenderableTimeline() = default;

    // Always empty.
    static std::shared_ptr<RenderableTimeline>
    create(std::shared_ptr<VtMediaLib::Project const> const& project, int);

    std::shared_ptr<VtMediaLib::Project const> const& project() const { return m_project; }
    std::shared_ptr<VtMediaLib::Timeline const> const& timeline() const { return m_timeline; }

protected:
    explicit RenderableTimeline(std::shared_ptr<VtMediaLib::Project const> project);

private:
    std::shared_ptr<VtMediaLib::Project const> m_project;
    std::shared_ptr<VtMediaLib::Timeline const> m_timeline;
};

} // namespace VtRenderLib
