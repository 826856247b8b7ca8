// Projects a window point of the canvas onto a clip's plane at the playhead. Main thread only.
#pragma once

#include "editor/core/datatypes/Point.h"

#include <memory>

namespace VtEditor {

class PreviewMedia;

class PreviewMousePointTransformer {
public:
    virtual ~PreviewMousePointTransformer() = default;
    virtual Point
    transformerProjectOntoVMPlaneAtCurrentTime(Point const& windowPoint,
                                               std::shared_ptr<PreviewMedia const> const& media) = 0;
};

} // namespace VtEditor
