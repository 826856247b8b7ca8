/*
 * Composes a scene texture with the view's grey in one of two ways. The first cuts the view into
 * four strips around the canvas and the canvas itself, and draws each with its own scissor box,
 * the canvas through a fragment program that needs no blending. It runs only when the quad covers
 * the framebuffer pixel for pixel; its tests all come before its first drawing, so a refusal
 * leaves the framebuffer untouched for the second way. That one works for other layouts too,
 * drawing the frame twice with a stencil mask between.
 */
#include "engine/playback/SceneToViewDrawing.h"

#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Rect.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/POVisualMediaUtil.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedEnableRestore.h"
#include "rendering/core/TextureCoordinates.h"
#include "rendering/shaders/ShaderARB.h"

#include <optional>

namespace VtRenderLib {

namespace {

constexpr float kBackgroundGrey = 52.0f / 255.0f;
// Outside the canvas the frame shows at this opacity.
constexpr float kFaint = 0.1f;

// One pass for what the faint frame over the grey and the opaque frame over both give: the frame's
// premultiplied colour s, over p = faint s over the grey. An opaque texel comes out as it is.
char const* const kInsideCanvasProgram = R"(!!ARBfp1.0
#program sceneInsideCanvas
PARAM grey = program.local[0];
PARAM faint = program.local[1];
TEMP s, p, k;
TEX s, fragment.texcoord[0], texture[0], RECT;
MUL p, s, faint;
SUB k.x, 1.0, p.w;
MAD p, grey, k.x, p;
SUB k.y, 1.0, s.w;
MAD_SAT result.color, p, k.y, s;
END
)";

// The size of the bound draw framebuffer's colour: a renderbuffer's or a rectangle texture's; none
// for another kind.
std::optional<std::array<GLint, 2>> drawnColourSize() {
    // Both stay 0 when the query fails, as it does for the default framebuffer; the size is then 0
    // x 0, nothing is returned, and the frame is drawn under the mask.
    GLint type = 0, name = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    std::array<GLint, 2> size{0, 0};
    GLint bound = 0;
    if (type == GL_RENDERBUFFER) {
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(name));
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &size[0]);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &size[1]);
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(bound));
    } else if (type == GL_TEXTURE) {
        // The caller has the scene bound to this same target, and the drawing that follows samples
        // it, so the binding is put back after measuring.
        glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_ARB, &bound);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, static_cast<GLuint>(name));
        glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_WIDTH, &size[0]);
        glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_HEIGHT, &size[1]);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, static_cast<GLuint>(bound));
    }
    if (size[0] <= 0 || size[1] <= 0)
        return std::nullopt;
    return size;
}

void drawFrameQuad(int width, int height) {
    TextureCoordinates coordinates;
    // Rectangle textures are addressed in texels rather than from 0 to 1, hence a box of the
    // frame's full size.
    coordinates.setAsBox(static_cast<float>(width), static_cast<float>(height));
    coordinates.roundToIntegerCoordinates();
    OpenGLUtil::renderQuad(coordinates, width, height);
}

void drawFaintFrame(int width, int height) {
    ScopedColor4f const faint(1, 1, 1, kFaint, true);
    drawFrameQuad(width, height);
}

// The bound rectangle texture sampled at its nearest texel for one scope: where each pixel's centre
// lands on a texel's centre, the same texel the filtered sampling gives, with one read instead of four.
class ScopedNearestTexels {
public:
    // The filters belong to the texture object, not to the context: the same texture must be bound
    // when the scope ends, or another one would receive the saved values.
    ScopedNearestTexels() {
        glGetTexParameteriv(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, &m_min);
        glGetTexParameteriv(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, &m_mag);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    ~ScopedNearestTexels() {
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, m_min);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, m_mag);
    }
    ScopedNearestTexels(ScopedNearestTexels const&) = delete;
    ScopedNearestTexels& operator=(ScopedNearestTexels const&) = delete;

private:
    GLint m_min = GL_LINEAR;
    GLint m_mag = GL_LINEAR;
};

} // namespace

SceneToViewDrawing::SceneToViewDrawing() = default;
SceneToViewDrawing::~SceneToViewDrawing() = default;

// The clear obeys the scissor box, which lets the strips outside the canvas be cleared one at a
// time. The clear values set here stay in the context afterwards.
void SceneToViewDrawing::clearToGrey(GLbitfield buffers) {
    glClearColor(kBackgroundGrey, kBackgroundGrey, kBackgroundGrey, 1.0f);
    glClearStencil(0);
    glClearDepth(1.0);
    glClear(buffers);
}

void SceneToViewDrawing::draw(GLuint scene, int width, int height, std::array<int, 4> const& canvas) {
    ScopedEnableRestore const rectangles(GL_TEXTURE_RECTANGLE_ARB);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, scene);
    if (!drawRegionsApart(width, height, canvas))
        drawUnderCanvasMask(scene, width, height, canvas);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
}

bool SceneToViewDrawing::drawRegionsApart(int width, int height, std::array<int, 4> const& canvas) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The view's pixels are all the framebuffer's: nothing beyond them is left uncleared.
    std::optional<std::array<GLint, 2>> const drawn = drawnColourSize();
    // The clears and strips below assume the view fills the framebuffer from its corner. A scissor
    // test already on would have its box overwritten here, and a stencil test would mask the
    // drawing.
    if (!drawn || viewport[0] != 0 || viewport[1] != 0 || viewport[2] != width || viewport[3] != height ||
        (*drawn)[0] != width || (*drawn)[1] != height || glIsEnabled(GL_SCISSOR_TEST) ||
        glIsEnabled(GL_STENCIL_TEST))
        return false;
    // Halved as doubles so that an odd size keeps its half pixel: a width of 801 runs from -400.5
    // to 400.5.
    double const halfWidth = width / 2.0;
    double const halfHeight = height / 2.0;
    std::optional<POVisualMediaUtil::WindowPixels> const frame =
        POVisualMediaUtil::windowPixelsOfBox(-halfWidth, -halfHeight, width - halfWidth, height - halfHeight);
    // The quad must land on exactly the viewport's pixels under the current matrices; a zoomed or
    // shifted view fails here, since one texel would no longer meet one pixel.
    if (!frame || frame->x0 != viewport[0] || frame->y0 != viewport[1] || frame->x1 != viewport[0] + width ||
        frame->y1 != viewport[1] + height)
        return false;
    auto const [left, bottom, right, top] = canvas;
    std::optional<POVisualMediaUtil::WindowPixels> const inside =
        POVisualMediaUtil::windowPixelsOfBox(left, bottom, right, top);
    if (!inside)
        return false;
    // Built on first use and kept for later frames. A program that failed to build keeps its id of
    // 0, so later frames take the mask path without trying again.
    if (!m_insideCanvas)
        m_insideCanvas = std::make_unique<ARBProgram>(GL_FRAGMENT_PROGRAM_ARB, kInsideCanvasProgram);
    if (m_insideCanvas->id() == 0)
        return false;

    // In an 800 x 600 view with the canvas on pixels 100 to 700 by 50 to 550, the strips are 800 x
    // 50 below and above, and 100 x 500 left and right. They share no pixel, so none is blended
    // twice.
    auto const [x0, y0, x1, y1] = *frame;
    // Below and above the canvas across the view, then left and right of it.
    std::array<std::array<GLint, 4>, 4> const outside{{{x0, y0, x1, inside->y0},
                                                       {x0, inside->y1, x1, y1},
                                                       {x0, inside->y0, inside->x0, inside->y1},
                                                       {inside->x1, inside->y0, x1, inside->y1}}};
    ScopedNearestTexels const oneTexelAPixel;
    glEnable(GL_SCISSOR_TEST);
    for (auto const& [sx0, sy0, sx1, sy1] : outside) {
        // A canvas reaching the view's edge or past it leaves an empty or negative strip, and
        // glScissor rejects a negative size.
        if (sx1 <= sx0 || sy1 <= sy0)
            continue;
        glScissor(sx0, sy0, sx1 - sx0, sy1 - sy0);
        clearToGrey(GL_COLOR_BUFFER_BIT);
        drawFaintFrame(width, height);
    }
    glScissor(inside->x0, inside->y0, inside->x1 - inside->x0, inside->y1 - inside->y0);
    {
        // The program works out the blend over the grey itself; blending its result again would
        // count the background twice.
        ScopedDisableRestore const noBlending(GL_BLEND);
        // In the order of the program's local parameters: grey, then faint. A clear texel gives
        // plain grey; half-transparent white (0.5 in all four) gives p = 0.05 + 0.95 x 0.204 =
        // 0.244, then 0.5 + 0.5 x 0.244 = 0.622.
        m_insideCanvas->bind(
            {{kBackgroundGrey, kBackgroundGrey, kBackgroundGrey, 1.0f}, {kFaint, kFaint, kFaint, kFaint}});
        drawFrameQuad(width, height);
        m_insideCanvas->unbind();
    }
    glDisable(GL_SCISSOR_TEST);
    return true;
}

void SceneToViewDrawing::drawUnderCanvasMask(GLuint scene, int width, int height,
                                             std::array<int, 4> const& canvas) {
    // The stencil has to start at 0 everywhere, or old marks outside the canvas would let the
    // opaque frame through.
    clearToGrey(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawFaintFrame(width, height);
    // The canvas rectangle marks the stencil; inside it the frame is drawn again, opaque.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    // Pixels the rectangle covers take the reference value 1. Its colour does not matter, as
    // colour writes are off.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    auto const [left, bottom, right, top] = canvas;
    OpenGLUtil::fillRect(VtMediaLib::Rect<float>(static_cast<float>(left), static_cast<float>(bottom),
                                                 static_cast<float>(right - left),
                                                 static_cast<float>(top - bottom)),
                         VtMediaLib::Color::black());
    // The rectangle's drawing leaves no texture bound.
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, scene);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Only marked pixels pass from here on, and the marks are kept as they are.
    glStencilFunc(GL_EQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    {
        ScopedColor4f const opaque(1, 1, 1, 1, true);
        drawFrameQuad(width, height);
    }
    glDisable(GL_STENCIL_TEST);
}

} // namespace VtRenderLib
