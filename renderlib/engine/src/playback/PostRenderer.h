// A drawing step the preview runs after each rendered frame, on the display link's thread, with the
// view prepared for the canvas: the editor's canvas overlays. After every post-renderer has drawn,
// each is asked to finish the frame, with the context still current but the project's read lock let
// go: a step that reads only what was drawn (the frame read back into memory) keeps no edit waiting.
#pragma once

namespace VtRenderLib {

class ProjectRenderInfo;

class PostRenderer {
public:
    virtual ~PostRenderer() = default;
    virtual void render(long long time, ProjectRenderInfo const& info) = 0;
    // Reads no model: the project may be changing meanwhile.
    virtual void finishFrame() {}
};

} // namespace VtRenderLib
