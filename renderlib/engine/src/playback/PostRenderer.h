// A drawing step the preview runs after each rendered frame, on the display link's thread, with the
// view prepared for the canvas: the editor's canvas overlays.
#pragma once

namespace VtRenderLib {

class ProjectRenderInfo;

class PostRenderer {
public:
    virtual ~PostRenderer() = default;
    virtual void render(long long time, ProjectRenderInfo const& info) = 0;
};

} // namespace VtRenderLib
