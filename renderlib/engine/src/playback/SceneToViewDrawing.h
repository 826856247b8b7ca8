// The preview's last drawing of a frame: the scene, drawn at the view's size into a texture of its
// own, into the view's framebuffer, opaque inside the canvas and at a tenth of its opacity over the
// view's grey outside it. Made, used and dropped on the render thread with the preview's context
// locked and current (its program belongs to that context).
#pragma once

#include "rendering/gl/OpenGL.h"

#include <array>
#include <memory>

namespace VtRenderLib {

class ARBProgram;

class SceneToViewDrawing {
public:
    SceneToViewDrawing();
    ~SceneToViewDrawing();
    SceneToViewDrawing(SceneToViewDrawing const&) = delete;
    SceneToViewDrawing& operator=(SceneToViewDrawing const&) = delete;

    // scene: a rectangle texture of width x height texels, shown as a quad of that size centred on
    // the origin under the current matrices; canvas: its left, bottom, right and top under the
    // same matrices. Into the bound framebuffer, whose pixels outside the frame's quad end grey.
    // Blending on (premultiplied) and rectangle textures enabled on entry; the texture binding and
    // the stencil and scissor tests are left off.
    void draw(GLuint scene, int width, int height, std::array<int, 4> const& canvas);

    // The view's grey into the given buffers of the bound framebuffer (stencil 0, depth 1).
    static void clearToGrey(GLbitfield buffers);

private:
    // Where the frame lands one texel a pixel on the whole viewport and the canvas's edges on whole
    // pixels: the pixels outside the canvas and those inside it drawn apart, each once. False, with
    // nothing drawn, elsewhere.
    bool drawRegionsApart(int width, int height, std::array<int, 4> const& canvas);
    // The frame drawn faint over the whole view and again, opaque, under a stencil mask of the canvas.
    static void drawUnderCanvasMask(GLuint scene, int width, int height, std::array<int, 4> const& canvas);

    std::unique_ptr<ARBProgram> m_insideCanvas;
};

} // namespace VtRenderLib
