// The snap guides over the preview while a clip is moved, stretched or rotated with snapping: each
// guide of the canvas controller's current snapper drawn in yellow across the whole view. A
// post-renderer of the canvas view's preview; `render` on the render thread, the snapper handed over
// on the main thread under the overlay's mutex. Owned by the canvas view (shared with the preview).
#pragma once

#include "editor/core/widgets/PreviewWidget.h"
#include "editor/qt/preview/ControllerStateFollower.h"
#include "engine/playback/PostRenderer.h"

#include <memory>
#include <mutex>

namespace VtEditor {

class Snapper;

class CocoaPreviewSnapRenderer : public VtRenderLib::PostRenderer,
                                 public ControllerStateFollower<CocoaPreviewSnapRenderer> {
public:
    static std::shared_ptr<CocoaPreviewSnapRenderer> create();
    // Detaches from the controller's state when still attached.
    ~CocoaPreviewSnapRenderer() override;

    void render(long long time, VtRenderLib::ProjectRenderInfo const& info) override;

    void onStateChange(PreviewControllerState* state);

private:
    std::mutex m_mutex;
    std::shared_ptr<Snapper> m_snapper;
};

} // namespace VtEditor
