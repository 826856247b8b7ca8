// The drag objects of the two automatic zoom-and-pan assets, as GenericAssetDescriptor makes them: a
// zoom and pan planned over a whole clip, and one zoom-and-pan action at a point of a clip, each
// lasting the core preferences' action length in the project's ticks. Main thread only.
#pragma once

#include <memory>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class DragObject;

class AutoframeAssetUtils {
public:
    AutoframeAssetUtils() = delete;

    // Each throws std::invalid_argument without a project.
    static std::shared_ptr<DragObject>
    createAutoframeDragObject(std::shared_ptr<ZuMediaLib::ZuProject> const& project);
    static std::shared_ptr<DragObject>
    createAutoframeActionDragObject(std::shared_ptr<ZuMediaLib::ZuProject> const& project);
};

} // namespace VtEditor
