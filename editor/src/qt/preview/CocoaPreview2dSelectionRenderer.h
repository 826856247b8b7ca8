// The rubber band of a rectangle selection on the canvas: the canvas controller's shared rectangle
// (viewport pixels) filled in faint white with a light grey outline. A post-renderer of the canvas
// view's preview; `render` on the render thread, the rectangle copied on the main thread at every
// change under the overlay's mutex. Owned by the canvas view (shared with the preview).
#pragma once

#include "editor/core/datatypes/Rect.h"
#include "editor/core/widgets/SharedValue.h"
#include "engine/playback/PostRenderer.h"
#include "medialib/datatypes/Observer.h"

#include <memory>
#include <mutex>

namespace VtEditor {

class CocoaPreview2dSelectionRenderer : public VtRenderLib::PostRenderer {
public:
    // Watches the value while it lives; a null value draws nothing.
    static std::shared_ptr<CocoaPreview2dSelectionRenderer>
    create(std::shared_ptr<SharedValue<Rect>> rectangle);
    explicit CocoaPreview2dSelectionRenderer(std::shared_ptr<SharedValue<Rect>> rectangle);
    ~CocoaPreview2dSelectionRenderer() override;
    CocoaPreview2dSelectionRenderer(CocoaPreview2dSelectionRenderer const&) = delete;
    CocoaPreview2dSelectionRenderer& operator=(CocoaPreview2dSelectionRenderer const&) = delete;

    void render(long long time, VtRenderLib::ProjectRenderInfo const& info) override;

private:
    class RectObserver : public VtMediaLib::Observer {
    public:
        explicit RectObserver(CocoaPreview2dSelectionRenderer* owner) : m_owner(owner) {}
        void observerUpdate() override;

    private:
        CocoaPreview2dSelectionRenderer* m_owner;
    };

    std::shared_ptr<SharedValue<Rect>> m_value;
    std::mutex m_mutex;
    Rect m_rectangle;
    std::unique_ptr<RectObserver> m_observer;
};

} // namespace VtEditor
