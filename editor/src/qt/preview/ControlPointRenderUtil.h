// The drawing toolkit of the canvas overlays: handle images loaded into textures, handles drawn as
// textured point sprites centred on their points, the handle under the mouse, outline segments that
// stop short of the handles, and the current colour. Points are window pixels of the preview's
// viewport (origin lower left, y up; z ignored): the view's points, which on a scaled screen cover
// several of the framebuffer's pixels each, so that handles and lines are drawn in those pixels at
// the size they have in points. Stateless; everything that draws runs on the preview's render thread
// with its context current and locked, the geometry anywhere.
#pragma once

#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Quad.h"
#include "rendering/gl/OpenGL.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VtRenderLib {
class GenericTexture;
}

namespace VtEditor {

class ControlPointRenderUtil {
public:
    using Points = std::vector<VtMediaLib::Point>;

    // How far the outline stops short of each handle.
    static double const s_lineGap;

    // A texture of the image file for GL_TEXTURE_RECTANGLE_ARB or GL_TEXTURE_2D, its top row first
    // and premultiplied; null for an empty path, an unreadable file or another target.
    static std::shared_ptr<VtRenderLib::GenericTexture> createTextureWithFileName(std::string const& path,
                                                                                  GLenum target);
    // The image of the resources' "images" folder with that name ("ControlPoint" for
    // images/ControlPoint.png) as a 2D texture, or null.
    static std::shared_ptr<VtRenderLib::GenericTexture> createTextureWithImageName(std::string const& name);
    // The same for a framebuffer of that many pixels per point: above 1 the image drawn at twice the
    // size ("ControlPoint@2x"), where there is one. `texelsPerPoint` tells which came (1 or 2).
    static std::shared_ptr<VtRenderLib::GenericTexture>
    createTextureWithImageName(std::string const& name, double pixelsPerPoint, double* texelsPerPoint);

    // Each point as a square of the texture's size times `scale` pixels (the framebuffer's pixels
    // per point over the texture's texels per point) centred on it.
    static void renderControlPoints(Points const& points, VtRenderLib::GenericTexture const* texture,
                                    double scale = 1.0);
    static void renderTexturedPoint(VtMediaLib::Point const& point,
                                    VtRenderLib::GenericTexture const* texture, double scale = 1.0);
    // Draws the first point closer than the hit radius to the mouse; whether there was one.
    static bool renderControlPointUnderMouse(Points const& points, VtRenderLib::GenericTexture const* texture,
                                             VtMediaLib::Point const& mouse, double scale = 1.0);

    // A line `points` wide in whole pixels of a framebuffer of `pixelsPerPoint`, at least one.
    static int linePixels(double points, double pixelsPerPoint);
    // Where a line `widthPixels` wide through the coordinate (in points) is centred so that it
    // covers whole pixels, starting at the pixel the coordinate falls nearest to; in points.
    static double snappedLineCentre(double coordinate, double pixelsPerPoint, int widthPixels);
    // The index of that point: only one point is ever highlighted.
    static std::optional<std::size_t> pointUnderMouse(Points const& points, VtMediaLib::Point const& mouse);

    // The colour as bytes, or premultiplied by its alpha as floats when asked and alpha is below 255.
    static void setColor(VtMediaLib::Color const& color, bool premultiply);

    // The point `gap` from a towards b, and the point `gap` before b coming from a.
    static VtMediaLib::Point calcLineStart(VtMediaLib::Point const& a, VtMediaLib::Point const& b,
                                           double gap);
    static VtMediaLib::Point calcLineEnd(VtMediaLib::Point const& a, VtMediaLib::Point const& b, double gap);
    // The closed polygon's sides as GL_LINES pairs, each `gap` short of both ends; sides shorter
    // than twice the gap are left out (exactly twice gives a segment of length zero).
    static Points calculateLinePoints(Points const& polygon, double gap = s_lineGap);
    // The same for the eight handles around the quad: corner 0, bottom middle, corner 3, right
    // middle, corner 2, top middle, corner 1, left middle.
    static Points calculateLinePoints(VtMediaLib::Quad const& quad, double gap = s_lineGap);
    static Points eightHandlesAround(VtMediaLib::Quad const& quad);
    static void drawLines(Points const& points);
    // The primitives of the x, y pairs (window pixels), all in one call from a client array; a
    // vertex left over after the last whole primitive is not drawn.
    static void drawVertices(GLenum mode, std::vector<GLfloat> const& xy);
    // The axis-aligned quad of the quad's bounding box grown by dx and dy.
    static VtMediaLib::Quad inflateQuad(VtMediaLib::Quad const& quad, double dx, double dy);
};

} // namespace VtEditor
