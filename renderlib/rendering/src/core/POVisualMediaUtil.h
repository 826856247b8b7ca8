// The geometry with which visual render objects place a clip's picture and draw it: OpenGL
// matrices from the model's transforms, edge-modified parameter vectors, the clip's crop as texture
// coordinates, the offset of recorded screen positions into a cropped picture, the split of a scale
// at the texture size limit, window quads for hit tests, and the clip's quad drawn with its opacity
// and its drop shadows and reflections. Clip times are ticks from the clip's start on its track.
// Stateless; the drawing calls need a current context, the rest reads the model under its own locks.
#pragma once

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/TransformMatrix.h"
#include "rendering/core/TextureCoordinates.h"
#include "rendering/core/TextureEffectParams.h"
#include "rendering/effects/ExoQuadEffectManager.h"
#include "rendering/effects/POShaderEffectColorAdjustment.h"

#include <functional>
#include <memory>
#include <optional>

namespace VtMediaLib {
class Media;
class Parametric;
class Timeline;
class VectorParam;
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLib {
class PixelBuffer;
class ProjectRenderInfo;
class Shaders;
} // namespace VtRenderLib

namespace VtRenderLib::POVisualMediaUtil {

class HeldBackClear;

// What lets a picture shown as it is skip work: the picture its texture does not hold yet (B, G, R,
// A or R, G, B, A rows, bottom row first, at the texture's size) with what puts it there, and a clear
// of the framebuffer held back until the first drawing into it; and a colour adjustment that the
// quad draws the texture through (drawsColourAdjustmentWithTheQuad) instead of a pass of its own.
struct PictureShortcuts {
    PixelBuffer const* notInTexture = nullptr;
    std::function<void()> fillTexture;
    HeldBackClear* heldBackClear = nullptr;
    std::optional<ColourAdjustmentPositions> adjustment;
};

// Whether the quad can draw the whole of the rectangle texture through a colour adjustment and give
// what the adjustment's pass into a framebuffer texture of the picture's size and the quad drawn from
// that would (within one level of rounding): the coordinates are the texture's whole upright box,
// its edges clamp, no exo-quad effect reads the adjusted picture and there is an antialiasing shader.
bool drawsColourAdjustmentWithTheQuad(unsigned int texture, TextureCoordinates const& coordinates,
                                      std::shared_ptr<Shaders> const& shaders,
                                      std::shared_ptr<ExoQuadEffectManager::EffectList> const& exoEffects);

// Multiplies the current OpenGL matrix by m.
void multiplyMatrixToOpenGL(VtMediaLib::TransformMatrix const& m);
// Component i of the vector at the clip time, after the clip's edge modifications, into out[i];
// out has room for every component.
void loadEdgeModdedVector(double* out, std::shared_ptr<VtMediaLib::Media const> const& clip, long long time,
                          std::shared_ptr<VtMediaLib::VectorParam const> const& vector);

// The clips below are visual clips; any other throws VtRenderLibException.
// The crop box at the origin, in whole media pixels.
TextureCoordinates getNormalizedCroppedCoordinates(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                   long long time, bool flipped);
// The part of a textureWidth x textureHeight texture that the clip's crop leaves; the top crop
// always removes the picture's top rows.
TextureCoordinates getCroppedCoordinates(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                         TextureCoordinates const& coordinates, long long time,
                                         int textureWidth, int textureHeight);
TextureCoordinates getAlignedCroppedCoordinates(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                TextureCoordinates const& coordinates, long long time,
                                                int textureWidth, int textureHeight);
TextureCoordinates getAlignedCroppedCoordinates(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                long long time, bool flipped);
// What to add to a position recorded on the uncropped screen to land in the cropped picture.
VtMediaLib::Point calculateOffsetForScreenMetaData(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                   long long time, TextureEffectParams const& params);
// (0, 0, 0) for anything that is not a visual clip.
VtMediaLib::Point calculateOffsetForScreenMetaData(VtMediaLib::Parametric const& object, long long time,
                                                   TextureEffectParams const& params);

// Per axis: vectorScale draws content into a texture that stays within the limit, openGLScale is
// what is left to apply when the texture is drawn. Only the first two entries are written.
void calculateVectorAndOpenGLScales(double width, double height, double const* scale, double limit,
                                    double* openGLScale, double* vectorScale);
// The clip's edge-modified x and y scale at the clip time, split for its size at clip time 0.
void calculateScalesAtTimeWithLimit(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                    long long time, double limit, double* openGLScale, double* vectorScale);

// T(translation) Rx Ry Rz S(scale) Sh(shear) T(-anchor) of the clip's edge-modified components at the
// clip time, the translation on whole units; scale holds three factors in place of the clip's own.
VtMediaLib::TransformMatrix
openGLTransformWithScaleAtTime(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                               double const* scale, long long time);
// The same with the clip's own edge-modified scale times (sx, sy, sz): the media scales of a picture
// made at another size than the clip's.
VtMediaLib::TransformMatrix openGLTransformAtTime(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                                  long long time, double sx = 1.0, double sy = 1.0,
                                                  double sz = 1.0);

// The matrices that take the clip's object space to the window of a render: model-view
// S(scale) T(offset) camera clip-transform, and the timeline's projection for the viewport.
void calculateMatrices(long long time, std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                       VtMediaLib::Timeline const& timeline, VtMediaLib::Rect<int> const& viewport,
                       double scale, double offsetX, double offsetY, VtMediaLib::TransformMatrix& modelView,
                       VtMediaLib::TransformMatrix& projection);
// z of the result is 0.
VtMediaLib::Point windowPtFromObjectPt(VtMediaLib::Point const& point,
                                       VtMediaLib::TransformMatrix const& modelView,
                                       VtMediaLib::TransformMatrix const& projection,
                                       VtMediaLib::Rect<int> const& viewport);
VtMediaLib::Quad windowQuadFromObjectQuad(VtMediaLib::Quad const& quad,
                                          VtMediaLib::TransformMatrix const& modelView,
                                          VtMediaLib::TransformMatrix const& projection,
                                          VtMediaLib::Rect<int> const& viewport);
// The clip's cropped rectangle in window pixels.
VtMediaLib::Quad windowQuad(long long time, std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                            VtMediaLib::Timeline const& timeline, VtMediaLib::Rect<int> const& viewport,
                            double scale, double offsetX, double offsetY);
// The same for the render's timeline, viewport, scale and offsets; VtRenderLibException when the
// render has no timeline.
VtMediaLib::Quad windowQuad(long long time, std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                            ProjectRenderInfo const& info);

// The quad hit tests use for the clip: a clip shown in a device frame is hit over the whole frame,
// centred where the given quad is; the last frame effect of the clip decides.
VtMediaLib::Quad modifiedHitTestQuadAtTime(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                           VtMediaLib::Quad const& quad, long long time);

// Fills the viewport with the opaque colour by clearing it, where an untextured box from (left,
// bottom) to (right, top) drawn in that colour under the current matrices and state would cover the
// viewport exactly and write the colour unchanged (a software rasterizer clears far more cheaply
// than it fills a box). False, with nothing drawn, where it would not.
bool clearViewportCoveredByBox(double left, double bottom, double right, double top, float red, float green,
                               float blue);

// The window pixels from (x0, y0) up to (x1, y1) that a box from (left, bottom) to (right, top)
// drawn under the current matrices covers, cut off at the viewport, when it stays upright and flat
// and its edges inside the viewport land on whole pixels; none otherwise or when none of it shows.
struct WindowPixels {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};
std::optional<WindowPixels> windowPixelsOfBox(double left, double bottom, double right, double top);

// A clear of the bound framebuffer held back until something draws into it: a picture written
// over every pixel as it is then makes it unneeded, and the wait for the clear with it. Made and
// settled within one render, on the render thread; settles when it goes.
class HeldBackClear {
public:
    HeldBackClear(float red, float green, float blue);
    ~HeldBackClear() { settle(); }
    HeldBackClear(HeldBackClear const&) = delete;
    HeldBackClear& operator=(HeldBackClear const&) = delete;

    // Clears the framebuffer now, whatever is bound and enabled, unless done already.
    void settle();
    // Every pixel of the framebuffer has been written: no clear.
    void drop() { m_done = true; }
    unsigned framebuffer() const { return m_framebuffer; }
    bool done() const { return m_done; }

private:
    unsigned m_framebuffer = 0;
    float m_colour[3];
    bool m_done = false;
};

// As clearViewportCoveredByBox, with the clear held back in `held` rather than made.
bool holdBackClearOfViewportCoveredByBox(double left, double bottom, double right, double top, float red,
                                         float green, float blue, std::optional<HeldBackClear>& held);

// Draws the rectangle texture that params describe centred on the clip's origin through the model
// transform, with the clip's opacity (premultiplied) and the antialiasing shader, after the active
// exo-quad effects of the list, which therefore lie behind it. exoEffects may be empty.
// opaqueTexture: every texel of the texture has full alpha, which lets a quad that shows it one
// texel per pixel be copied rather than drawn.
// shortcuts: a picture not in the texture yet is written straight to the framebuffer's texture
// where the quad is such a copy, else put into the texture before anything draws from it; a held
// back clear is dropped where that write covers the whole framebuffer, else settled first; with an
// adjustment the antialiasing shader draws the texture through it (sparing the alpha of an opaque
// one) and nothing is copied.
void renderQuad(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip, long long time,
                unsigned int texture, TextureEffectParams const& params,
                std::shared_ptr<Shaders> const& shaders, VtMediaLib::TransformMatrix const& model,
                ProjectRenderInfo const& info,
                std::shared_ptr<ExoQuadEffectManager::EffectList> const& exoEffects,
                bool opaqueTexture = false, PictureShortcuts const* shortcuts = nullptr);
// renderQuad for a cropped texture: the visible part stays where it was in the uncropped picture.
void renderCroppedQuad(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip, long long time,
                       unsigned int texture, TextureEffectParams const& params,
                       std::shared_ptr<Shaders> const& shaders, VtMediaLib::TransformMatrix const& model,
                       ProjectRenderInfo const& info,
                       std::shared_ptr<ExoQuadEffectManager::EffectList> const& exoEffects,
                       bool opaqueTexture = false, PictureShortcuts const* shortcuts = nullptr);

} // namespace VtRenderLib::POVisualMediaUtil
