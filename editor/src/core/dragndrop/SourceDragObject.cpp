/*
 * Builds the drag object for a media source, either from a source the caller already holds or from
 * a file path that is looked up in the project and loaded on a miss. The source and the default
 * duration are settled during construction and only read afterwards. A failed lookup or load
 * leaves the source empty instead of letting the exception out.
 */
#include "editor/core/dragndrop/SourceDragObject.h"

#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/project/Project.h"
#include "vtlog/Log.h"

#include <algorithm>

namespace VtEditor {

// The floor of one tick keeps a clip from getting no length or a negative one: 0 and -5 both
// become 1, while 250 stays 250.
SourceDragObject::SourceDragObject(DragController* controller, SourcePtr source, long long defaultDuration,
                                   Widget* widget, ProjectPtr project, Point const& locationRelativeToMouse,
                                   bool ownsWidget)
    : DispatchedDragObject(controller, widget, std::move(project), locationRelativeToMouse, ownsWidget),
      m_source(std::move(source)), m_defaultDuration(std::max(defaultDuration, 1LL)) {}

SourceDragObject::SourceDragObject(DragController* controller, SourcePtr source, long long defaultDuration,
                                   std::shared_ptr<VtMediaLib::Project> project)
    : SourceDragObject(controller, std::move(source), defaultDuration, nullptr, std::move(project),
                       Point(0, 0), false) {}

SourceDragObject::SourceDragObject(DragController* controller, std::shared_ptr<VtMediaLib::Project> project,
                                   std::string const& path, long long defaultDuration, Widget* widget,
                                   Point const& locationRelativeToMouse, bool ownsWidget)
    : DispatchedDragObject(controller, widget, project, locationRelativeToMouse, ownsWidget),
      m_defaultDuration(std::max(defaultDuration, 1LL)) {
    try {
        // Asking the bin first means that a file the project already has runs no load command and
        // so adds nothing to the undo history.
        m_source = project->sourceBin()->sourceForFile(path);
        if (!m_source) {
            auto const load = VtMediaLib::LoadSourceCmd::create(path);
            project->execute(load);
            m_source = load->source();
        }
    } catch (...) {
        // The drag goes on without a source: the destinations refuse it.
        VtLog::error("SourceDragObject::SourceDragObject - catch(...) fullpath: ", path);
        m_source.reset();
    }
}

} // namespace VtEditor
