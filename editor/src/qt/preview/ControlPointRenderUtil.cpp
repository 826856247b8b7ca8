/*
 * Loads handle images into textures and draws handles and outlines with fixed-function OpenGL,
 * beside plain geometry that needs no context. Both kinds of drawing end in drawVertices, which
 * takes flat x, y pairs: handles arrive as point sprites inside a SpriteScope, outlines as
 * GL_LINES pairs already cut short by calculateLinePoints. Between calls only GL's own state
 * persists, so a colour from setColor holds until it is changed. Texture colours are
 * premultiplied, so a straight-alpha blend function would darken their soft edges.
 */
#include "editor/qt/preview/ControlPointRenderUtil.h"

#include "editor/core/preview/PreviewValues.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/ScopedEnableRestore.h"
#include "rendering/platform/CGImage.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cmath>

namespace VtEditor {

using MPoint = VtMediaLib::Point;

double const ControlPointRenderUtil::s_lineGap = PreviewValues::s_pointLineGap;

namespace {

double distance(MPoint const& a, MPoint const& b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The points' x and y as GL keeps a vertex's coordinates.
std::vector<GLfloat> coordinates(std::vector<MPoint> const& points) {
    std::vector<GLfloat> xy;
    xy.reserve(points.size() * 2);
    for (MPoint const& point : points) {
        xy.push_back(static_cast<GLfloat>(point.x()));
        xy.push_back(static_cast<GLfloat>(point.y()));
    }
    return xy;
}

// Squares of the texture's size times the scale centred on the points.
void drawPointSprites(std::vector<MPoint> const& points, VtRenderLib::GenericTexture const& texture,
                      double scale) {
    glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
    // A GL point has a single size, so the width alone sets both sides. A 32 texel image at scale
    // 0.75 covers 24 pixels, which is 16 points at 1.5 pixels per point.
    glPointSize(static_cast<GLfloat>(texture.width() * scale));
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    ControlPointRenderUtil::drawVertices(GL_POINTS, coordinates(points));
}

// Binds the texture and switches point sprites on for the scope.
class SpriteScope {
public:
    explicit SpriteScope(VtRenderLib::GenericTexture const& texture)
        : m_texture(texture), m_sprites(GL_POINT_SPRITE), m_smooth(GL_POINT_SMOOTH),
          m_texturing(texture.target()) {
        m_texture.bind();
    }
    // The body runs before the members are destroyed, so the texture is unbound while its target
    // is still enabled; the switches then go in reverse order of declaration.
    ~SpriteScope() { m_texture.unbind(); }
    SpriteScope(SpriteScope const&) = delete;
    SpriteScope& operator=(SpriteScope const&) = delete;

private:
    VtRenderLib::GenericTexture const& m_texture;
    VtRenderLib::ScopedEnableDisable m_sprites;
    VtRenderLib::ScopedEnableDisable m_smooth;
    VtRenderLib::ScopedEnableRestore m_texturing;
};

} // namespace

std::shared_ptr<VtRenderLib::GenericTexture>
ControlPointRenderUtil::createTextureWithFileName(std::string const& path, GLenum target) {
    if (path.empty())
        return nullptr;
    if (target != GL_TEXTURE_RECTANGLE_ARB && target != GL_TEXTURE_2D) {
        VtLog::error("createTextureWithFileName called with ", "unsupported target type");
        return nullptr;
    }
    VtRenderLib::CGImageRef const image = VtRenderLib::CGImage::createFromFile(path);
    if (!image || image->width() <= 0 || image->height() <= 0)
        return nullptr;
    // Straight alpha from the file; the overlays blend premultiplied.
    std::vector<unsigned char> pixels(image->pixels(),
                                      image->pixels() + static_cast<std::size_t>(image->bytesPerRow()) *
                                                            static_cast<std::size_t>(image->height()));
    // Four bytes a pixel with alpha last. Adding 127 rounds to the nearest value: 200 at alpha 128
    // gives 25727 / 255 = 100, and at alpha 255 each colour stays as it was.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        unsigned const alpha = pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<unsigned char>((pixels[i + c] * alpha + 127) / 255);
    }
    auto const width = static_cast<unsigned>(image->width());
    auto const height = static_cast<unsigned>(image->height());
    return target == GL_TEXTURE_RECTANGLE_ARB
               ? VtRenderLib::GenericTexture::create(width, height, pixels.data())
               : VtRenderLib::GenericTexture::create2d(width, height, pixels.data());
}

std::shared_ptr<VtRenderLib::GenericTexture>
ControlPointRenderUtil::createTextureWithImageName(std::string const& name) {
    std::filesystem::path const path = VtBase::platform::resourcesDirectory() / "images" / (name + ".png");
    return createTextureWithFileName(path.string(), GL_TEXTURE_2D);
}

std::shared_ptr<VtRenderLib::GenericTexture>
ControlPointRenderUtil::createTextureWithImageName(std::string const& name, double pixelsPerPoint,
                                                   double* texelsPerPoint) {
    if (pixelsPerPoint > 1.0) {
        // Any ratio above 1 tries the doubled image, 1.5 included. If it can't be loaded, the
        // plain image is used and 1 is reported, so the caller's scale still fits the texture it
        // gets.
        if (auto doubled = createTextureWithImageName(name + "@2x")) {
            if (texelsPerPoint)
                *texelsPerPoint = 2.0;
            return doubled;
        }
    }
    if (texelsPerPoint)
        *texelsPerPoint = 1.0;
    return createTextureWithImageName(name);
}

int ControlPointRenderUtil::linePixels(double points, double pixelsPerPoint) {
    // 1 point at 1.5 pixels per point rounds to 2 pixels; 0.25 points at 1 would round to 0 and
    // vanish, hence the minimum.
    return std::max(1, static_cast<int>(std::lround(points * pixelsPerPoint)));
}

double ControlPointRenderUtil::snappedLineCentre(double coordinate, double pixelsPerPoint, int widthPixels) {
    double const first = std::floor(coordinate * pixelsPerPoint + 0.5);
    return (first + widthPixels / 2.0) / pixelsPerPoint;
}

// Every point in one draw: all share the texture and so the size.
void ControlPointRenderUtil::renderControlPoints(Points const& points,
                                                 VtRenderLib::GenericTexture const* texture, double scale) {
    if (!texture || points.empty())
        return;
    SpriteScope const scope(*texture);
    drawPointSprites(points, *texture, scale);
}

void ControlPointRenderUtil::renderTexturedPoint(MPoint const& point,
                                                 VtRenderLib::GenericTexture const* texture, double scale) {
    if (!texture)
        return;
    SpriteScope const scope(*texture);
    drawPointSprites({point}, *texture, scale);
}

std::optional<std::size_t> ControlPointRenderUtil::pointUnderMouse(Points const& points,
                                                                   MPoint const& mouse) {
    // Where hit circles overlap, the lower index wins even if a later point is nearer, so the
    // order of the list is the priority. A distance of exactly the radius is a miss.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (distance(points[i], mouse) < PreviewValues::s_hitTestRadius)
            return i;
    return std::nullopt;
}

bool ControlPointRenderUtil::renderControlPointUnderMouse(Points const& points,
                                                          VtRenderLib::GenericTexture const* texture,
                                                          MPoint const& mouse, double scale) {
    std::optional<std::size_t> const hit = pointUnderMouse(points, mouse);
    if (!hit)
        return false;
    renderTexturedPoint(points[*hit], texture, scale);
    // Tells of a hit, not of a drawing: with a null texture nothing appears and the result is
    // still true.
    return true;
}

void ControlPointRenderUtil::setColor(VtMediaLib::Color const& color, bool premultiply) {
    // Opaque colours are the same either way and take the byte path. Red 200 at alpha 128 becomes
    // 0.784 * 0.502 = 0.394.
    if (premultiply && color.alpha() < 255) {
        float const alpha = static_cast<float>(color.alpha()) / 255.0f;
        glColor4f(static_cast<float>(color.red()) / 255.0f * alpha,
                  static_cast<float>(color.green()) / 255.0f * alpha,
                  static_cast<float>(color.blue()) / 255.0f * alpha, alpha);
        return;
    }
    glColor4ub(static_cast<GLubyte>(color.red()), static_cast<GLubyte>(color.green()),
               static_cast<GLubyte>(color.blue()), static_cast<GLubyte>(color.alpha()));
}

// The gap is turned into a fraction of the side: from (0, 0) to (10, 0) with gap 3 this gives (3,
// 0), and calcLineEnd gives (7, 0). The gap isn't limited to the side's length.
MPoint ControlPointRenderUtil::calcLineStart(MPoint const& a, MPoint const& b, double gap) {
    return a + (b - a) * (gap / distance(a, b));
}

MPoint ControlPointRenderUtil::calcLineEnd(MPoint const& a, MPoint const& b, double gap) {
    return a + (b - a) * (1.0 - gap / distance(a, b));
}

ControlPointRenderUtil::Points ControlPointRenderUtil::calculateLinePoints(Points const& polygon,
                                                                           double gap) {
    Points segments;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        MPoint const& a = polygon[i];
        // The modulo joins the last point to the first. A polygon of two points therefore yields
        // its one segment twice, once in each direction.
        MPoint const& b = polygon[(i + 1) % polygon.size()];
        MPoint const start = calcLineStart(a, b, gap);
        MPoint const end = calcLineEnd(a, b, gap);
        // Coincident points give non-finite ends, and the comparison is false for them.
        if (distance(start, a) <= distance(end, a)) {
            segments.push_back(start);
            segments.push_back(end);
        }
    }
    return segments;
}

ControlPointRenderUtil::Points ControlPointRenderUtil::eightHandlesAround(VtMediaLib::Quad const& quad) {
    // Neighbours in this list must be neighbours on the outline, since calculateLinePoints joins
    // them in sequence; another order would draw lines across the quad.
    return {quad.at(0), quad.bottomMid(), quad.at(3), quad.rightMid(),
            quad.at(2), quad.topMid(),    quad.at(1), quad.leftMid()};
}

ControlPointRenderUtil::Points ControlPointRenderUtil::calculateLinePoints(VtMediaLib::Quad const& quad,
                                                                           double gap) {
    // The middle handles split each side in two. A side of 40 with gap 5 is drawn from 5 to 15 and
    // from 25 to 35, leaving the handle at 20 clear.
    return calculateLinePoints(eightHandlesAround(quad), gap);
}

void ControlPointRenderUtil::drawLines(Points const& points) {
    drawVertices(GL_LINES, coordinates(points));
}

// No buffer object is ever bound for vertices here, so the pointer is the client's memory.
void ControlPointRenderUtil::drawVertices(GLenum mode, std::vector<GLfloat> const& xy) {
    if (xy.size() < 2)
        return;
    // Saves the array switch and the pointer, so that after the pop GL no longer refers to the
    // caller's vector, which need only live through this call.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, xy.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(xy.size() / 2));
    glPopClientAttrib();
}

VtMediaLib::Quad ControlPointRenderUtil::inflateQuad(VtMediaLib::Quad const& quad, double dx, double dy) {
    // Starting from corner 0 rather than zero keeps the box right for quads that lie wholly in
    // negative or in large coordinates.
    double minX = quad.at(0).x();
    double maxX = minX;
    double minY = quad.at(0).y();
    double maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, quad.at(i).x());
        maxX = std::max(maxX, quad.at(i).x());
        minY = std::min(minY, quad.at(i).y());
        maxY = std::max(maxY, quad.at(i).y());
    }
    // Any rotation is lost, and negative amounts shrink the box. Corners spanning x 10 to 30 and y
    // 5 to 15, grown by 2 and 3, give 8 to 32 and 2 to 18. The corners go lower left, upper left,
    // upper right, lower right, the numbering eightHandlesAround relies on.
    return VtMediaLib::Quad(MPoint(minX - dx, minY - dy, 0), MPoint(minX - dx, maxY + dy, 0),
                            MPoint(maxX + dx, maxY + dy, 0), MPoint(maxX + dx, minY - dy, 0));
}

} // namespace VtEditor
