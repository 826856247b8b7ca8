// The canvas's outline and its eight handles while the canvas is resized, drawn after each preview
// frame (the handle under the pointer highlighted). A post-renderer of the canvas widget while the
// canvas-size panel is open; `render` on the render thread.
#pragma once

#include "engine/playback/PostRenderer.h"

#include <memory>

namespace VtMediaLib {
class Project;
}

namespace VtRenderLib {
class GenericTexture;
}

namespace VtEditor {

class PreviewPointer;

class CanvasResizeControlRenderer : public VtRenderLib::PostRenderer {
public:
    CanvasResizeControlRenderer(std::shared_ptr<VtMediaLib::Project const> project,
                                std::shared_ptr<PreviewPointer> pointer);

    void render(long long time, VtRenderLib::ProjectRenderInfo const& info) override;

private:
    std::shared_ptr<VtMediaLib::Project const> m_project;
    std::shared_ptr<PreviewPointer> m_pointer;
    std::shared_ptr<VtRenderLib::GenericTexture> m_handle;
    std::shared_ptr<VtRenderLib::GenericTexture> m_highlightedHandle;
    // The framebuffer's pixels per point the handles were loaded for, and the size they are drawn at.
    double m_pixelsPerPoint = 1.0;
    double m_spriteScale = 1.0;
};

} // namespace VtEditor
