// What the visual render track holds of every visual render object (movie, image, callout, text
// box): it draws the clip under the playhead, hands out single pictures, adjusts hit tests and
// lets objects with text be edited on the canvas. Clip times are ticks from the clip's start on
// its track. Every operation runs on the rendering thread with the context current, except that
// the editor's main thread uses what editableText() hands out.
#pragma once

#include "medialib/datatypes/Quad.h"
#include "rendering/core/ProjectRenderInfo.h"

#include <memory>
#include <optional>

namespace VtRenderLib {

class FBOContext;
class GenericTexture;
class POTextEditable;

class POVisualMedia {
public:
    virtual ~POVisualMedia();

    // Draws the clip into the framebuffer being rendered into; framebuffer is that framebuffer
    // where an object must read what lies beneath it, and may be empty for the others.
    virtual void render(long long clipTime, std::shared_ptr<FBOContext const> const& framebuffer,
                        ProjectRenderInfo const& info) = 0;
    // Releases what is bound to the rendering thread before it ends.
    virtual void prepareToExitRendering() {}
    // The object's picture at the time; empty when it has none.
    virtual std::shared_ptr<GenericTexture> textureAtTime(long long clipTime) = 0;
    // The editor of the object's text; empty for objects without editable text.
    virtual std::shared_ptr<POTextEditable> editableText() { return nullptr; }
    // False when a click on a transparent pixel must still hit the object.
    virtual bool canClickThroughTransparency() const { return true; }
    // Whether what render draws at the clip time on a w x h canvas, with the camera at rest, is an
    // opaque picture over every pixel, so that nothing drawn before it can show; false when unsure.
    virtual bool coversCanvasOpaquely(long long clipTime, int canvasWidth, int canvasHeight) const {
        (void)clipTime;
        (void)canvasWidth;
        (void)canvasHeight;
        return false;
    }
    // The window pixels of the render that everything render draws at the clip time lies within;
    // none when that is not known (what may draw around its quad, such as shadows or frames).
    virtual std::optional<VtMediaLib::Quad> drawnWindowQuad(long long clipTime,
                                                            ProjectRenderInfo const& info) const {
        (void)clipTime;
        (void)info;
        return std::nullopt;
    }
    // The quad hit tests use in place of the given one.
    virtual VtMediaLib::Quad modifiedHitTestQuadAtTime(VtMediaLib::Quad const& quad,
                                                       long long clipTime) const = 0;

protected:
    POVisualMedia() = default;
    POVisualMedia(POVisualMedia const&) = delete;
    POVisualMedia& operator=(POVisualMedia const&) = delete;
};

} // namespace VtRenderLib
