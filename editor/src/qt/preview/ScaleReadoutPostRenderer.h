// The scale readout: while a clip is scaled or stretched on the canvas, a small label beside the
// pointer shows the clip's horizontal scale in percent ("100.00%" at its natural size), kept inside
// the viewport. The label is drawn with Cairo and Pango into a texture, once per text. A
// post-renderer of the canvas view's preview, registered last so that the label lies on top:
// `render` runs on the render thread; the state it follows is written on the main thread under the
// overlay's mutex. Owned by the canvas view (shared with the preview).
#pragma once

#include "editor/core/widgets/PreviewWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/qt/preview/ControllerStateFollower.h"
#include "engine/playback/PostRenderer.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace VtMediaLib {
class Project;
}

namespace VtRenderLib {
class GenericTexture;
}

namespace VtEditor {

class PreviewPointer;
class ZuSelectedObjects;

class ScaleReadoutPostRenderer : public VtRenderLib::PostRenderer,
                                 public ControllerStateFollower<ScaleReadoutPostRenderer> {
public:
    // A label's picture: R, G, B, A premultiplied, the bottom row first; width and height in its
    // pixels, pixelsPerPoint of them to a point.
    struct Label {
        std::string text;
        int width = 0;
        int height = 0;
        double pixelsPerPoint = 1.0;
        std::vector<unsigned char> pixels;
    };

    // "%0.2f%%" of the scale in percent.
    static std::string readoutText(double percent);
    // The text in bold white on a dark translucent rounded background, drawn in the pixels of a
    // framebuffer of that many pixels per point; empty for no text.
    static Label drawLabel(std::string const& text, double pixelsPerPoint = 1.0);
    // Where the label's centre goes for the pointer, the viewport, the label's size and the cursor's
    // width: right of the cursor with its top at the pointer, held inside the viewport.
    static VtMediaLib::Point labelCentre(VtMediaLib::Point const& mouse,
                                         VtMediaLib::Rect<int> const& viewport, int width, int height,
                                         int cursorWidth);

    ScaleReadoutPostRenderer(std::shared_ptr<PreviewPointer> pointer,
                             std::shared_ptr<VtMediaLib::Project const> project,
                             std::shared_ptr<ZuSelectedObjects> selection,
                             std::shared_ptr<SharedValue<bool>> cropMode);
    ~ScaleReadoutPostRenderer() override;

    void render(long long time, VtRenderLib::ProjectRenderInfo const& info) override;

    void onStateChange(PreviewControllerState* state);
    bool isVisible() const;

private:
    std::shared_ptr<PreviewPointer> m_pointer;
    std::shared_ptr<VtMediaLib::Project const> m_project;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    std::shared_ptr<SharedValue<bool>> m_cropMode;
    mutable std::mutex m_mutex;
    bool m_visible = false;
    // The render thread's: the texture and the text it shows.
    std::shared_ptr<VtRenderLib::GenericTexture> m_texture;
    std::string m_textureText;
    double m_texturePixelsPerPoint = 1.0;
};

} // namespace VtEditor
