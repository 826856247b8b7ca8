/*
 * Outlines a list of quads with strokes that keep their on-screen width at any scale. Setting the
 * zones replaces the whole list, and an empty list switches the drawing off.
 */
#include "editor/qt/preview/CocoaPreviewHighlightRenderer.h"

#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/ProjectRenderInfo.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedEnableRestore.h"

namespace VtEditor {

CocoaPreviewHighlightRenderer::CocoaPreviewHighlightRenderer(VtMediaLib::Color const& color, float width)
    : m_color(color), m_width(width) {}

void CocoaPreviewHighlightRenderer::setHighlightDropZones(std::list<VtMediaLib::Quad> const& zones) {
    std::lock_guard<std::mutex> const lock(m_mutex);
    m_zones = zones;
}

void CocoaPreviewHighlightRenderer::render(long long, VtRenderLib::ProjectRenderInfo const& info) {
    std::list<VtMediaLib::Quad> zones;
    {
        std::lock_guard<std::mutex> const lock(m_mutex);
        zones = m_zones;
    }
    // The scale is a divisor below, so zero has to leave here too.
    if (zones.empty() || info.scale() == 0.0)
        return;
    VtRenderLib::ScopedDisableRestore const plain(GL_TEXTURE_RECTANGLE_ARB);
    VtRenderLib::ScopedDisableRestore const plain2d(GL_TEXTURE_2D);
    VtRenderLib::ScopedColor const color(m_color, true);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    VtRenderLib::ScopedEnableDisable const smooth(GL_LINE_SMOOTH);
    // The width in screen pixels, in the canvas units the preview draws in.
    double const halfWidth = m_width / 2.0 / info.scale();
    // Dividing by the scale cancels the zoom: a width of 4 at scale 0.5 gives 4 / 2 / 0.5 = 4
    // canvas units, which is 2 screen pixels on either side of the edge.
    for (VtMediaLib::Quad const& zone : zones)
        VtRenderLib::OpenGLUtil::outlineQuadWithQuads(zone, halfWidth);
}

} // namespace VtEditor
