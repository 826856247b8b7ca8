/*
 * The main thread stores the controller's snapper under the mutex, and the render thread holds the
 * same mutex for a whole frame while it reads the guides and draws them in a pixel projection. The
 * GL state changed for the drawing is put back before `render` returns, by scoped objects or, for
 * the line width, by hand. A frame without a snapper or without guides returns before it changes
 * any GL state.
 */
#include "editor/qt/preview/CocoaPreviewSnapRenderer.h"

#include "editor/core/preview/PreviewControllerState.h"
#include "editor/core/preview/snapper/Snapper.h"
#include "editor/qt/preview/ControlPointRenderUtil.h"
#include "rendering/core/ProjectRenderInfo.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedEnableRestore.h"

namespace VtEditor {

std::shared_ptr<CocoaPreviewSnapRenderer> CocoaPreviewSnapRenderer::create() {
    return std::make_shared<CocoaPreviewSnapRenderer>();
}

CocoaPreviewSnapRenderer::~CocoaPreviewSnapRenderer() = default;

void CocoaPreviewSnapRenderer::onStateChange(PreviewControllerState* state) {
    // Fetched before the lock is taken, so that the state's code does not run under the mutex. A
    // null state clears the snapper.
    std::shared_ptr<Snapper> snapper = state ? state->snapper() : nullptr;
    std::lock_guard<std::mutex> const lock(m_mutex);
    m_snapper = std::move(snapper);
}

void CocoaPreviewSnapRenderer::render(long long, VtRenderLib::ProjectRenderInfo const& info) {
    std::lock_guard<std::mutex> const lock(m_mutex);
    if (!m_snapper)
        return;
    SnapLineList const lines = m_snapper->lines();
    if (lines.empty())
        return;
    VtMediaLib::Rect<int> const viewport = info.viewport();
    double const ratio = info.pixelsPerPoint();
    VtRenderLib::ScopedBasicOrthoState const ortho(viewport.width(), viewport.height(), ratio);
    VtRenderLib::ScopedDisableRestore const plain(GL_TEXTURE_RECTANGLE_ARB);
    VtRenderLib::ScopedDisableRestore const plain2d(GL_TEXTURE_2D);
    VtRenderLib::ScopedColor4f const yellow(1.0f, 1.0f, 0.0f, 1.0f, false);
    // A point wide, on whole pixels.
    int const width = ControlPointRenderUtil::linePixels(1.0, ratio);
    // The line width has no scoped object here, so it is read first and set back after glEnd.
    GLfloat previousWidth = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &previousWidth);
    glLineWidth(static_cast<GLfloat>(width));
    // Across the whole view, whatever its size.
    double const right = viewport.width() + 1.0;
    double const top = viewport.height() + 1.0;
    glBegin(GL_LINES);
    for (SnapLine const& line : lines) {
        double const x = ControlPointRenderUtil::snappedLineCentre(line.p1().x(), ratio, width);
        double const y = ControlPointRenderUtil::snappedLineCentre(line.p1().y(), ratio, width);
        // Only p1 and the direction count: a guide from (100, 40) to (300, 40) differs in x, so it
        // becomes a horizontal line at the snapped y of 40, and its ends are ignored.
        if (line.p1().x() != line.p2().x()) {
            glVertex2d(right, y);
            glVertex2d(-1.0, y);
        } else {
            glVertex2d(x, top);
            glVertex2d(x, -1.0);
        }
    }
    glEnd();
    glLineWidth(previousWidth);
}

} // namespace VtEditor
