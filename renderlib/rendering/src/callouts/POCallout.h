// The render object of a callout clip whose drawing is not a blur or highlight rectangle: it
// rasterises the drawing with Cairo into a texture, redrawn only when something the texture shows
// has changed (the drawing's values or the drawing itself, the rasterised scale, the shown text
// selection and its blinking insertion point, the turn of upside-down text, a gradient's
// rotation), runs the clip's filter effects over it and draws the result as the clip's quad with
// the clip's transform, opacity, drop shadows and reflections.
// Rendering runs on the render thread with the context current and the project's read lock held;
// the text selection comes from the editor's main thread through editableText().
#pragma once

#include "medialib/datatypes/Quad.h"
#include "medialib/datatypes/Rect.h"
#include "rendering/callouts/POTextEditable.h"
#include "rendering/core/POVisualMedia.h"
#include "rendering/core/ProjectRenderInfo.h"

#include <memory>

namespace VtMediaLib {
class Callout;
}

namespace VtRenderLib {

class FBOContext;
class GenericTexture;
class SharedCGLData;
class VectorNodeDrawTool;
class VisualTrackCachedData;

class POCallout : public POVisualMedia {
public:
    // Rasterises once for clip time 0; an error there destroys the half-made object and passes on.
    static std::shared_ptr<POCallout> create(std::shared_ptr<VtMediaLib::Callout const> callout,
                                             std::shared_ptr<SharedCGLData> sharedData,
                                             std::shared_ptr<VisualTrackCachedData> trackData);
    ~POCallout() override;

    // The first rasterisation again; true when it drew.
    bool init();
    // Clip time in ticks from the clip's start; draws into the current framebuffer with the
    // current matrices (the framebuffer argument is not needed).
    void render(long long clipTime, std::shared_ptr<FBOContext const> const& framebuffer,
                ProjectRenderInfo const& info) override;
    // The picture at the time without the text selection (and without effects); the next render
    // shows the selection again.
    std::shared_ptr<GenericTexture> textureAtTime(long long clipTime) override;
    std::shared_ptr<POTextEditable> editableText() override;
    VtMediaLib::Quad modifiedHitTestQuadAtTime(VtMediaLib::Quad const& quad,
                                               long long clipTime) const override;

    // Brings the texture up to date for the time and writes into glScale (x, y) the part of the
    // clip's scale left to OpenGL; true when the drawing was rasterised again.
    bool calculateGLScaleAndUpdateImage(long long clipTime, double* glScale);

    // The text transforms for mirrored and turned text, (tool, text rectangle).
    static void invertTextXYTransform(VectorNodeDrawTool& tool, VtMediaLib::Rect<double> const& r);
    static void invertTextXTransform(VectorNodeDrawTool& tool, VtMediaLib::Rect<double> const& r);
    static void invertTextYTransform(VectorNodeDrawTool& tool, VtMediaLib::Rect<double> const& r);

    class POCalloutImpl;

private:
    explicit POCallout(std::shared_ptr<POCalloutImpl> impl);

    std::shared_ptr<POCalloutImpl> m_impl;
};

} // namespace VtRenderLib
