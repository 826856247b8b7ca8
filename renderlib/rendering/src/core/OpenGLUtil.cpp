/*
 * Draws quads, rectangles, points, lines and outlines between glBegin and glEnd, using the GL
 * state the caller has set up. Calls that take TextureCoordinates or a texture quad end in one of
 * three helpers: texturedQuad() for upright rectangles, texturedQuadOnQuad() for free vertices,
 * and quadOnQuad() when the texture corners are free too. Overloads with a colour hold it in
 * scoped objects around the plain geometry. Such state has to be set before glBegin, since GL
 * rejects binds and line width changes until glEnd.
 */
#include "rendering/core/OpenGLUtil.h"

#include "rendering/core/GenericTexture.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedEnableRestore.h"
#include "rendering/gl/OpenGL.h"

#include <cmath>

namespace VtRenderLib {

using VtMediaLib::Point;
using VtMediaLib::Quad;

namespace {

// The texture corners in the order of the vertices lower left, lower right, upper right, upper left.
constexpr int kCornerOrder[4] = {0, 3, 2, 1};
// Swaps top and bottom against kCornerOrder: the lower left vertex takes corner 1 instead of 0,
// the upper left one corner 0 instead of 1, and the right side likewise trades 3 and 2.
constexpr int kFlippedCornerOrder[4] = {1, 2, 3, 0};

// order[i] picks the texture corner for vertex i: with kCornerOrder, i = 1 puts corner 3 on
// (right, bottom). When alphas are given, the colour of the last vertex, (0, 0, 0, alphas[3]),
// remains the current GL colour afterwards.
void texturedQuad(TextureCoordinates const& c, int const (&order)[4], double left, double bottom,
                  double right, double top, double const* alphas = nullptr) {
    double const xs[4] = {left, right, right, left};
    double const ys[4] = {bottom, bottom, top, top};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        if (alphas != nullptr)
            glColor4d(0.0, 0.0, 0.0, alphas[i]);
        // Colour and texture coordinate have to precede glVertex3d, which issues the vertex with
        // the values current at that moment.
        glTexCoord2f(c.x(order[i]), c.y(order[i]));
        glVertex3d(xs[i], ys[i], 0.0);
    }
    glEnd();
}

// The vertices come from glAt(i), while the texture corners follow kCornerOrder whether or not the
// coordinates are flipped. glAt() therefore has to run in the same turn, lower left first, for the
// picture to stand upright.
void texturedQuadOnQuad(TextureCoordinates const& c, Quad const& quad, double const* alphas = nullptr) {
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        if (alphas != nullptr)
            glColor4d(0.0, 0.0, 0.0, alphas[i]);
        Point const p = quad.glAt(i);
        glTexCoord2f(c.x(kCornerOrder[i]), c.y(kCornerOrder[i]));
        glVertex3d(p.x(), p.y(), 0.0);
    }
    glEnd();
}

// Both quads are walked with one index, so corner i of the texture quad lands on corner i of the
// drawn quad. Texture points are passed on unscaled and have to be in the units of the bound
// target: texels for a rectangle texture, 0 to 1 for GL_TEXTURE_2D.
void quadOnQuad(Quad const& textureQuad, Quad const& quad, double const* alphas = nullptr) {
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        if (alphas != nullptr)
            glColor4d(0.0, 0.0, 0.0, alphas[i]);
        Point const t = textureQuad.glAt(i);
        Point const p = quad.glAt(i);
        glTexCoord2d(t.x(), t.y());
        glVertex3d(p.x(), p.y(), 0.0);
    }
    glEnd();
}

// Sets the line width for a scope and puts the previous one back.
class ScopedLineWidth {
public:
    explicit ScopedLineWidth(float width) {
        // Read before the new width is set, as the destructor restores from this value.
        glGetFloatv(GL_LINE_WIDTH, &m_previous);
        glLineWidth(width);
    }
    ~ScopedLineWidth() { glLineWidth(m_previous); }
    ScopedLineWidth(ScopedLineWidth const&) = delete;
    ScopedLineWidth& operator=(ScopedLineWidth const&) = delete;

private:
    GLfloat m_previous = 1.0f;
};

// Antialiased lines of a colour and width for a scope; colour, width and smoothing are put back after.
class ScopedSmoothLines {
public:
    ScopedSmoothLines(VtMediaLib::Color const& color, float width)
        : m_color(color, true), m_width(width), m_smooth(nicestLineSmoothing()) {}

private:
    // Asks for the best smoothing and names the capability that turns it on.
    static GLenum nicestLineSmoothing() {
        // Runs while the argument for m_smooth is evaluated, so the hint is in place before
        // smoothing is switched on.
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        return GL_LINE_SMOOTH;
    }

    // Built in this order and undone in reverse, whatever the order in the initializer list.
    ScopedColor const m_color;
    ScopedLineWidth const m_width;
    ScopedEnableDisable const m_smooth;
};

// Emits one segment; the caller has to be between glBegin(GL_LINES) and glEnd.
void line(Point const& from, Point const& to) {
    glVertex3d(from.x(), from.y(), 0.0);
    glVertex3d(to.x(), to.y(), 0.0);
}

// Emits one quad inside the caller's glBegin(GL_QUADS). The points have to go round the edge,
// since a crosswise order would fold the quad over itself.
void band(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) {
    glVertex3d(x0, y0, 0.0);
    glVertex3d(x1, y1, 0.0);
    glVertex3d(x2, y2, 0.0);
    glVertex3d(x3, y3, 0.0);
}

} // namespace

Quad OpenGLUtil::quadCenteredAt(Point const& point, double width, double height) {
    // The result can be larger than asked for: width 5 at x = 10 gives 7.5 to 12.5, which becomes
    // 7 to 13, six units wide.
    double const left = std::floor(point.x() - width / 2);
    double const bottom = std::floor(point.y() - height / 2);
    double const right = std::ceil(point.x() + width / 2);
    double const top = std::ceil(point.y() + height / 2);
    return Quad(Point(left, bottom, 0), Point(right, bottom, 0), Point(right, top, 0), Point(left, top, 0));
}

void OpenGLUtil::renderQuadAtLLZero(double width, double height) {
    // The same numbers serve as texels and units, which fits rectangle textures, whose coordinates
    // are not normalised.
    renderAndScaleQuadAtLLZero(width, height, width, height);
}

void OpenGLUtil::renderAndScaleQuadAtLLZero(double textureWidth, double textureHeight, double width,
                                            double height) {
    glBegin(GL_QUADS);
    glTexCoord2d(0.0, 0.0);
    glVertex3d(0.0, 0.0, 0.0);
    glTexCoord2d(textureWidth, 0.0);
    glVertex3d(width, 0.0, 0.0);
    glTexCoord2d(textureWidth, textureHeight);
    glVertex3d(width, height, 0.0);
    glTexCoord2d(0.0, textureHeight);
    glVertex3d(0.0, height, 0.0);
    glEnd();
}

void OpenGLUtil::renderAndScaleTextureCoordsAtLLZero(TextureCoordinates const& coordinates, double width,
                                                     double height) {
    // The only place where flipped coordinates change the corner order; the other calls use
    // kCornerOrder throughout.
    texturedQuad(coordinates, coordinates.textureIsFlipped() ? kFlippedCornerOrder : kCornerOrder, 0.0, 0.0,
                 width, height);
}

void OpenGLUtil::renderTextureCoordsAtLLZero(TextureCoordinates const& coordinates) {
    renderAndScaleTextureCoordsAtLLZero(coordinates, coordinates.width(), coordinates.height());
}

void OpenGLUtil::renderQuad(TextureCoordinates const& coordinates, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    // Halved in floating point, so odd sizes stay centred: a width of 5 spans -2.5 to 2.5.
    double const halfWidth = width / 2.0;
    double const halfHeight = height / 2.0;
    texturedQuad(coordinates, kCornerOrder, -halfWidth, -halfHeight, width - halfWidth, height - halfHeight);
}

void OpenGLUtil::renderQuad(TextureCoordinates const& coordinates, Quad const& quad) {
    texturedQuadOnQuad(coordinates, quad);
}

void OpenGLUtil::renderQuad(Quad const& textureQuad, Quad const& quad) {
    quadOnQuad(textureQuad, quad);
}

void OpenGLUtil::renderQuadCenteredAtPoint(TextureCoordinates const& coordinates, Point const& point) {
    // The quad takes its size from the coordinates and its position is not rounded: width 5 at x =
    // 10 spans 7.5 to 12.5, so edges may fall between whole units.
    double const halfWidth = coordinates.width() / 2.0;
    double const halfHeight = coordinates.height() / 2.0;
    texturedQuad(coordinates, kCornerOrder, point.x() - halfWidth, point.y() - halfHeight,
                 point.x() + halfWidth, point.y() + halfHeight);
}

void OpenGLUtil::renderQuadWithAlpha(TextureCoordinates const& coordinates, double const alphas[4]) {
    double const halfWidth = coordinates.width() / 2.0;
    double const halfHeight = coordinates.height() / 2.0;
    // alphas has to hold four values, for lower left, lower right, upper right and upper left.
    texturedQuad(coordinates, kCornerOrder, -halfWidth, -halfHeight, halfWidth, halfHeight, alphas);
}

void OpenGLUtil::renderQuadWithAlpha(TextureCoordinates const& coordinates, Quad const& quad,
                                     double const alphas[4]) {
    texturedQuadOnQuad(coordinates, quad, alphas);
}

void OpenGLUtil::renderQuadWithAlpha(Quad const& textureQuad, Quad const& quad, double const alphas[4]) {
    quadOnQuad(textureQuad, quad, alphas);
}

void OpenGLUtil::renderRect(TextureCoordinates const& coordinates, VtMediaLib::Rect<int> const& rect) {
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    texturedQuad(coordinates, kCornerOrder, rect.x(), rect.y(), rect.maxX(), rect.maxY());
}

void OpenGLUtil::renderRect(TextureCoordinates const& coordinates, VtMediaLib::Rect<float> const& rect) {
    // Written as a negated comparison so that a NaN side is rejected too; a test for <= 0 would
    // let it through.
    if (!(rect.width() > 0) || !(rect.height() > 0))
        return;
    texturedQuad(coordinates, kCornerOrder, rect.x(), rect.y(), rect.maxX(), rect.maxY());
}

void OpenGLUtil::fillRect(VtMediaLib::Rect<float> const& rect, VtMediaLib::Color const& color) {
    // With texture 0 on the rectangle target, a texture left bound by an earlier pass does not
    // tint the fill.
    ScopedBindTexture const noTexture(GL_TEXTURE_RECTANGLE_ARB, 0, 0);
    ScopedColor const fill(color, true);
    glBegin(GL_QUADS);
    band(rect.x(), rect.y(), rect.maxX(), rect.y(), rect.maxX(), rect.maxY(), rect.x(), rect.maxY());
    glEnd();
}

void OpenGLUtil::tileTexture(std::shared_ptr<GenericTexture const> const& texture, int width, int height) {
    if (width <= 0 || height <= 0 || !texture || texture->textureWidth() == 0 ||
        texture->textureHeight() == 0)
        return;
    // Bound first, because glTexParameteri changes the texture currently bound to the target.
    // Repeating is needed as the coordinates below run past 1, and the wrap modes stay with the
    // texture object after unbind().
    texture->bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Integer halves: an odd size puts the extra unit on the right and top, so a width of 5 runs
    // from -2 to 3 and the edges stay on whole units.
    int const left = -width / 2;
    int const bottom = -height / 2;
    int const right = width - width / 2;
    int const top = height - height / 2;
    // Whole tiles only: the quotients are integers.
    double const across = static_cast<double>(static_cast<unsigned>(width) / texture->textureWidth());
    // A GL_TEXTURE_2D coordinate of 1 is one full tile, so the quotient is the number of repeats.
    // A height of 250 with a 64 high texture gives 3, and the three tiles are stretched to about
    // 83 units each to fill the area.
    double const up = static_cast<double>(static_cast<unsigned>(height) / texture->textureHeight());
    glBegin(GL_QUADS);
    glTexCoord2d(0.0, 0.0);
    glVertex3d(left, bottom, 0.0);
    glTexCoord2d(across, 0.0);
    glVertex3d(right, bottom, 0.0);
    glTexCoord2d(across, up);
    glVertex3d(right, top, 0.0);
    glTexCoord2d(0.0, up);
    glVertex3d(left, top, 0.0);
    glEnd();
    texture->unbind();
}

void OpenGLUtil::renderQuadVertices(int width, int height) {
    // Rounded as in tileTexture(), so the handles of an odd size sit on whole units. The midpoints
    // use 0, the origin, which for a width of 5 lies 2 from the left and 3 from the right.
    int const left = -width / 2;
    int const bottom = -height / 2;
    int const right = width - width / 2;
    int const top = height - height / 2;
    glBegin(GL_POINTS);
    glVertex3i(left, bottom, 0);
    glVertex3i(0, bottom, 0);
    glVertex3i(right, bottom, 0);
    glVertex3i(right, 0, 0);
    glVertex3i(right, top, 0);
    glVertex3i(0, top, 0);
    glVertex3i(left, top, 0);
    glVertex3i(left, 0, 0);
    glEnd();
}

void OpenGLUtil::renderQuadSegmentedOutline(int width, int height, double scaleX, double scaleY, double,
                                            double) {
    double const left = -width / 2;
    double const bottom = -height / 2;
    double const right = width - width / 2;
    double const top = height - height / 2;
    // Dividing by the scale cancels the caller's scaling, so the gap keeps its size at any zoom;
    // both scales have to be non-zero. For width 200 and scaleX 2 the gap is 5, and a horizontal
    // edge is drawn from -95 to -5 and from 5 to 95.
    double const gx = 10.0 / scaleX;
    double const gy = 10.0 / scaleY;
    glBegin(GL_LINES);
    // Each edge is two segments, leaving room at both corners and around the midpoint, where
    // renderQuadVertices() puts its points.
    for (double const y : {bottom, top}) {
        line(Point(left + gx, y, 0), Point(0 - gx, y, 0));
        line(Point(0 + gx, y, 0), Point(right - gx, y, 0));
    }
    for (double const x : {left, right}) {
        line(Point(x, bottom + gy, 0), Point(x, 0 - gy, 0));
        line(Point(x, 0 + gy, 0), Point(x, top - gy, 0));
    }
    glEnd();
}

void OpenGLUtil::renderLine(Point const& from, Point const& to) {
    glBegin(GL_LINES);
    line(from, to);
    glEnd();
}

void OpenGLUtil::renderLine(Point const& from, Point const& to, VtMediaLib::Color const& color, float width) {
    // Lives until the plain overload has finished its glEnd, so the restoring calls fall outside
    // the primitive.
    ScopedSmoothLines const smooth(color, width);
    renderLine(from, to);
}

void OpenGLUtil::outlineQuadWithLines(Quad const& quad) {
    glBegin(GL_LINES);
    // Pairs 0-3 and 1-2 are the edges that outlineQuadWithQuads() treats as horizontal, 0-1 and
    // 3-2 the vertical ones.
    line(quad.at(0), quad.at(3));
    line(quad.at(1), quad.at(2));
    line(quad.at(0), quad.at(1));
    line(quad.at(3), quad.at(2));
    glEnd();
}

void OpenGLUtil::outlineQuadWithLines(Quad const& quad, VtMediaLib::Color const& color, float width) {
    ScopedSmoothLines const smooth(color, width);
    outlineQuadWithLines(quad);
}

void OpenGLUtil::outlineQuadWithQuads(Quad const& quad, double halfWidth) {
    double const h = halfWidth;
    // Expects a to be the left end, as it extends a to the left and b to the right. With h = 1, an
    // edge from (0, 0) to (10, 0) fills x from -1 to 11 and y from -1 to 1.
    auto horizontal = [h](Point const& a, Point const& b) {
        band(a.x() - h, a.y() - h, a.x() - h, a.y() + h, b.x() + h, b.y() + h, b.x() + h, b.y() - h);
    };
    // Expects a to be the lower end. With h = 1, an edge from (0, 0) to (0, 10) fills x from -1 to
    // 1 and y from -1 to 11, so it shares the square around (0, 0) with the horizontal band and
    // leaves no notch there.
    auto vertical = [h](Point const& a, Point const& b) {
        band(a.x() - h, a.y() - h, a.x() + h, a.y() - h, b.x() + h, b.y() + h, b.x() - h, b.y() + h);
    };
    glBegin(GL_QUADS);
    horizontal(quad.at(0), quad.at(3));
    horizontal(quad.at(1), quad.at(2));
    vertical(quad.at(0), quad.at(1));
    vertical(quad.at(3), quad.at(2));
    glEnd();
}

void OpenGLUtil::outlineQuadWithQuads(Quad const& quad, VtMediaLib::Color const& color, double halfWidth) {
    // Set once for all four bands. Where they overlap at the corners a translucent colour is
    // blended twice.
    ScopedColor const fill(color, true);
    outlineQuadWithQuads(quad, halfWidth);
}

} // namespace VtRenderLib
