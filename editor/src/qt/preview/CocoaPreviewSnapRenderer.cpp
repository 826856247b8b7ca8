#include "editor/qt/preview/CocoaPreviewSnapRenderer.h"

#include "editor/core/preview/PreviewControllerState.h"
#include "editor/core/preview/snapper/Snapper.h"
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
    VtRenderLib::ScopedBasicOrthoState const ortho(viewport.width(), viewport.height());
    VtRenderLib::ScopedDisableRestore const plain(GL_TEXTURE_RECTANGLE_ARB);
    VtRenderLib::ScopedDisableRestore const plain2d(GL_TEXTURE_2D);
    VtRenderLib::ScopedColor4f const yellow(1.0f, 1.0f, 0.0f, 1.0f, false);
    // Across the whole view, whatever its size.
    double const right = viewport.width() + 1.0;
    double const top = viewport.height() + 1.0;
    glBegin(GL_LINES);
    for (SnapLine const& line : lines) {
        double const x = line.p1().x() + 0.5;
        double const y = line.p1().y() + 0.5;
        if (line.p1().x() != line.p2().x()) {
            glVertex2d(right, y);
            glVertex2d(-1.0, y);
        } else {
            glVertex2d(x, top);
            glVertex2d(x, -1.0);
        }
    }
    glEnd();
}

} // namespace VtEditor
