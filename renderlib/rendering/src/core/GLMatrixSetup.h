// Loads the projection and model-view matrices at the start of a scene render (preview and frame
// grabbers). Needs the drawing context current; stateless.
#pragma once

#include "medialib/datatypes/Rect.h"

#include <memory>

namespace VtMediaLib {
class Timeline;
}

namespace VtRenderLib {

class GLMatrixSetup {
public:
    // The timeline's camera projection at the time for the viewport.
    static void setupProjection(std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                                VtMediaLib::Rect<int> const& viewport, long long time);
    // Scale by (scaleX, scaleY, 1), then translate by (offsetX, offsetY, 0).
    static void setupModelview(double scaleX, double scaleY, int offsetX, int offsetY);
    static void printMatrix(bool);
};

} // namespace VtRenderLib
