// A drag of a source of the project (an imported media file): from the asset bin with the drag
// controller, or as a file from the platform's file manager through a widget's FileDragHandler. The
// timeline makes the source's clips when the drag enters and places them as it moves. Held by shared
// pointers (or by the file drag handler); main thread only.
#pragma once

#include "editor/core/dragndrop/DragDestination.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Project;
class Source;
} // namespace VtMediaLib

namespace VtEditor {

class SourceDragObject : public DispatchedDragObject<SourceDragObject> {
public:
    using SourcePtr = std::shared_ptr<VtMediaLib::Source const>;

    // `defaultDuration`: the ticks a clip without a natural end (a still) lasts; at least 1.
    SourceDragObject(DragController* controller, SourcePtr source, long long defaultDuration, Widget* widget,
                     ProjectPtr project, Point const& locationRelativeToMouse, bool ownsWidget);
    SourceDragObject(DragController* controller, SourcePtr source, long long defaultDuration,
                     std::shared_ptr<VtMediaLib::Project> project);
    // The project's source for the file, loaded through its own undo step when the project has none;
    // without a source when the file cannot be found or loaded.
    SourceDragObject(DragController* controller, std::shared_ptr<VtMediaLib::Project> project,
                     std::string const& path, long long defaultDuration, Widget* widget,
                     Point const& locationRelativeToMouse, bool ownsWidget);

    SourcePtr source() const { return m_source; }
    long long defaultDuration() const { return m_defaultDuration; }

private:
    SourcePtr m_source;
    long long m_defaultDuration;
};

} // namespace VtEditor
