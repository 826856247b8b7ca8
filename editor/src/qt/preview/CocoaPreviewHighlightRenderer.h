// The outline of drop zones on the canvas while something is dragged over it: each quad (canvas
// coordinates) outlined in the overlay's colour, as many screen pixels wide as the overlay's width
// at any zoom. The canvas controller makes two through the editor-object factory and sets their
// zones on the main thread; `render` runs on the render thread and copies them under the mutex.
#pragma once

#include "editor/core/preview/PreviewHighlightRenderer.h"
#include "medialib/datatypes/Color.h"

#include <list>
#include <mutex>

namespace VtEditor {

class CocoaPreviewHighlightRenderer : public PreviewHighlightRenderer {
public:
    CocoaPreviewHighlightRenderer(VtMediaLib::Color const& color, float width);

    void setHighlightDropZones(std::list<VtMediaLib::Quad> const& zones) override;
    void render(long long time, VtRenderLib::ProjectRenderInfo const& info) override;

    VtMediaLib::Color color() const { return m_color; }
    float width() const { return m_width; }

private:
    std::mutex m_mutex;
    std::list<VtMediaLib::Quad> m_zones;
    VtMediaLib::Color const m_color;
    float const m_width;
};

} // namespace VtEditor
