/*
 * Paints a translucent band with a pixel-snapped outline from a private copy of a shared
 * rectangle. The constructor attaches an observer to the shared value, a notification copies that
 * value into m_rectangle, and render takes a copy of its own before it touches GL. The mutex
 * covers just these two copies, so drawing does not hold up a change of the selection.
 */
#include "editor/qt/preview/CocoaPreview2dSelectionRenderer.h"

#include "editor/qt/preview/ControlPointRenderUtil.h"
#include "rendering/core/ProjectRenderInfo.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedEnableRestore.h"

namespace VtEditor {

std::shared_ptr<CocoaPreview2dSelectionRenderer>
CocoaPreview2dSelectionRenderer::create(std::shared_ptr<SharedValue<Rect>> rectangle) {
    return std::make_shared<CocoaPreview2dSelectionRenderer>(std::move(rectangle));
}

CocoaPreview2dSelectionRenderer::CocoaPreview2dSelectionRenderer(std::shared_ptr<SharedValue<Rect>> rectangle)
    : m_value(std::move(rectangle)), m_rectangle(0, 0, 0, 0) {
    if (!m_value)
        return;
    m_observer = std::make_unique<RectObserver>(this);
    // m_rectangle starts with zero width, so render draws nothing until a notification has stored
    // a wider one.
    m_value->attach(m_observer.get());
}

CocoaPreview2dSelectionRenderer::~CocoaPreview2dSelectionRenderer() {
    // Other holders may keep the value alive after this object, so the observer, which points back
    // here, has to be detached before the members go.
    if (m_value && m_observer)
        m_value->detach(m_observer.get());
}

void CocoaPreview2dSelectionRenderer::RectObserver::observerUpdate() {
    Rect const value = m_owner->m_value->value;
    std::lock_guard<std::mutex> const lock(m_owner->m_mutex);
    m_owner->m_rectangle = value;
}

void CocoaPreview2dSelectionRenderer::render(long long, VtRenderLib::ProjectRenderInfo const& info) {
    Rect band;
    {
        std::lock_guard<std::mutex> const lock(m_mutex);
        band = m_rectangle;
    }
    if (band.width() == 0)
        return;
    VtMediaLib::Rect<int> const viewport = info.viewport();
    double const ratio = info.pixelsPerPoint();
    VtRenderLib::ScopedBasicOrthoState const ortho(viewport.width(), viewport.height(), ratio);
    VtRenderLib::ScopedDisableRestore const plain(GL_TEXTURE_RECTANGLE_ARB);
    VtRenderLib::ScopedDisableRestore const plain2d(GL_TEXTURE_2D);
    double const x = band.x();
    double const y = band.y();
    double const w = band.width();
    double const h = band.height();
    double const corners[4][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    // Saves the enable flags, the blend function and the line width, which are changed below;
    // glPopAttrib puts them back for whatever draws next.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_LINE_BIT);
    glEnable(GL_BLEND);
    // The source colour is added unscaled, so it has to arrive multiplied by its alpha: at alpha
    // 0.2 the fill adds 0.2 of white and keeps 0.8 of the picture beneath.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    {
        VtRenderLib::ScopedColor4f const fill(1.0f, 1.0f, 1.0f, 0.2f, true);
        glBegin(GL_QUADS);
        for (auto const& corner : corners)
            glVertex2d(corner[0], corner[1]);
        glEnd();
    }
    {
        VtRenderLib::ScopedColor4f const outline(0.7f, 0.7f, 0.7f, 1.0f, false);
        // A point wide, on whole pixels.
        int const width = ControlPointRenderUtil::linePixels(1.0, ratio);
        glLineWidth(static_cast<GLfloat>(width));
        auto const snapped = [&](double coordinate) {
            return ControlPointRenderUtil::snappedLineCentre(coordinate, ratio, width);
        };
        glBegin(GL_LINES);
        // The modulo closes the outline: for i = 3 the line runs from corner 3 back to corner 0.
        for (int i = 0; i < 4; ++i) {
            glVertex2d(snapped(corners[i][0]), snapped(corners[i][1]));
            glVertex2d(snapped(corners[(i + 1) % 4][0]), snapped(corners[(i + 1) % 4][1]));
        }
        glEnd();
    }
    glPopAttrib();
}

} // namespace VtEditor
