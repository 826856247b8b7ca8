// Renders single frames of a project on request, for Save Frame and the still frames of the share and
// export flows. Main thread only.
#pragma once

#include "editor/core/datatypes/Size.h"

#include <memory>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtRenderLib {
class CPBitmap;
}

namespace VtEditor {

class FrameGenerator {
public:
    virtual ~FrameGenerator() = default;
    // The canvas's size, whatever the preview's.
    virtual Size canvasSize() const = 0;
    // The frame at the time (ticks) of that size, rows bottom first; renderData draws the captions.
    // Empty when no frame could be made.
    virtual std::shared_ptr<VtRenderLib::CPBitmap> generateFrame(long long time, Size size,
                                                                 bool renderData) const = 0;
    virtual std::shared_ptr<ZuMediaLib::ZuProject const> project() const = 0;
};

} // namespace VtEditor
