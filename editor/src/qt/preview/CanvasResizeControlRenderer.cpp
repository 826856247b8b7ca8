/*
 * Draws the outline of the project's canvas with eight handles and highlights the one under the
 * pointer, using fixed-function OpenGL. Geometry is kept in canvas units, while gaps and hit
 * distances that belong to the screen are converted with the zoom from the render info. The handle
 * textures and their scale are kept between frames and made anew when the pixel ratio changes, so
 * render needs a current OpenGL context.
 */
#include "editor/qt/preview/CanvasResizeControlRenderer.h"

#include "editor/qt/preview/ControlPointRenderUtil.h"
#include "editor/qt/preview/PreviewPointer.h"
#include "engine/graph/ProjectDimensions.h"
#include "rendering/core/ProjectRenderInfo.h"
#include "rendering/core/ScopedEnableRestore.h"

namespace VtEditor {

using MPoint = VtMediaLib::Point;

CanvasResizeControlRenderer::CanvasResizeControlRenderer(std::shared_ptr<VtMediaLib::Project const> project,
                                                         std::shared_ptr<PreviewPointer> pointer)
    : m_project(std::move(project)), m_pointer(std::move(pointer)) {}

// Drawn in canvas coordinates (the preview's projection), centred on the canvas's origin.
void CanvasResizeControlRenderer::render(long long, VtRenderLib::ProjectRenderInfo const& info) {
    // The scale is a divisor below, so zero has to stop here.
    if (!m_project || info.scale() == 0.0)
        return;
    double const w = VtRenderLib::ProjectDimensions::width(m_project);
    double const h = VtRenderLib::ProjectDimensions::height(m_project);
    // A 1920 by 1080 project gives corners at ±960 and ±540.
    VtMediaLib::Quad const canvas(MPoint(-w / 2, -h / 2, 0), MPoint(-w / 2, h / 2, 0),
                                  MPoint(w / 2, h / 2, 0), MPoint(w / 2, -h / 2, 0));
    // Paired with glPopAttrib at the end; a return added in between would leave the attribute
    // stack unbalanced.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_POINT_BIT | GL_TEXTURE_BIT |
                 GL_LINE_BIT);
    double const ratio = info.pixelsPerPoint();
    glLineWidth(static_cast<GLfloat>(ControlPointRenderUtil::linePixels(1.0, ratio)));
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    ControlPointRenderUtil::setColor(VtMediaLib::Color(255, 255, 255, 255), true);
    // The gaps at the handles are in screen pixels whatever the zoom.
    ControlPointRenderUtil::drawLines(ControlPointRenderUtil::calculateLinePoints(
        canvas, ControlPointRenderUtil::s_lineGap / info.scale()));
    VtMediaLib::Rect<int> const viewport = info.viewport();
    // With no pointer this far-off position keeps every ordinary handle from being hit.
    MPoint mouse(-1.0e6, -1.0e6, 0);
    if (m_pointer) {
        MPoint const window = m_pointer->state().position;
        // Undoes the view's centring, zoom and offset: in a viewport 800 wide at scale 2 without
        // offset, window x 500 becomes (500 - 400) / 2 = 50.
        mouse = MPoint((window.x() - viewport.width() / 2.0) / info.scale() - info.offsetX(),
                       (window.y() - viewport.height() / 2.0) / info.scale() - info.offsetY(), 0);
    }
    // The handles at their size in points, from the images for the framebuffer's pixels.
    if (ratio != m_pixelsPerPoint) {
        m_handle.reset();
        m_highlightedHandle.reset();
        m_pixelsPerPoint = ratio;
    }
    double texels = 1.0;
    if (!m_handle) {
        m_handle = ControlPointRenderUtil::createTextureWithImageName("ControlPoint", ratio, &texels);
        // Converts image texels to framebuffer pixels: a ratio of 1.5 with an image of 2 texels
        // per point gives 0.75.
        m_spriteScale = ratio / texels;
    }
    if (!m_highlightedHandle)
        m_highlightedHandle =
            ControlPointRenderUtil::createTextureWithImageName("ControlPointFilled", ratio, &texels);
    ControlPointRenderUtil::Points const handles = ControlPointRenderUtil::eightHandlesAround(canvas);
    ControlPointRenderUtil::renderControlPoints(handles, m_handle.get(), m_spriteScale);
    // The hit radius is in pixels: the mouse and handles compared at screen scale.
    ControlPointRenderUtil::Points scaled;
    for (MPoint const& handle : handles)
        scaled.push_back(handle * info.scale());
    // Scaling keeps the order, so the hit index also fits the unscaled handles. At scale 2, a
    // handle at 100 and a mouse at 103 are 6 pixels apart. The filled image is drawn over the
    // plain one.
    if (auto const hit = ControlPointRenderUtil::pointUnderMouse(scaled, mouse * info.scale()))
        ControlPointRenderUtil::renderTexturedPoint(handles[*hit], m_highlightedHandle.get(), m_spriteScale);
    glPopAttrib();
}

} // namespace VtEditor
