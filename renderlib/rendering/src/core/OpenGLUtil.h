// The immediate-mode drawing with which every pass draws its quads, lines and outlines. Texture
// corners go on the vertices in the corner order: corners 0, 3, 2, 1 of the coordinates (lower
// left, lower right, upper right, upper left of an upright picture) on the lower left, lower right,
// upper right and upper left vertex. z is always 0. Context current; stateless.
#pragma once

#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/datatypes/Rect.h"
#include "rendering/core/TextureCoordinates.h"

#include <memory>

namespace VtRenderLib {

class GenericTexture;

class OpenGLUtil {
public:
    // Corners snapped outwards to whole numbers, in rectangle order from the lower left.
    static VtMediaLib::Quad quadCenteredAt(VtMediaLib::Point const& point, double width, double height);

    // (0, 0) to (width, height) with texels mapped one to one.
    static void renderQuadAtLLZero(double width, double height);
    // (0, 0) to (width, height) showing the texels (0, 0) to (textureWidth, textureHeight).
    static void renderAndScaleQuadAtLLZero(double textureWidth, double textureHeight, double width,
                                           double height);
    // (0, 0) to (width, height); flipped coordinates are drawn so that the picture is copied as stored.
    static void renderAndScaleTextureCoordsAtLLZero(TextureCoordinates const& coordinates, double width,
                                                    double height);
    static void renderTextureCoordsAtLLZero(TextureCoordinates const& coordinates);

    // A width x height quad centred on the origin; nothing when a side is not positive.
    static void renderQuad(TextureCoordinates const& coordinates, int width, int height);
    static void renderQuad(TextureCoordinates const& coordinates, VtMediaLib::Quad const& quad);
    static void renderQuad(VtMediaLib::Quad const& textureQuad, VtMediaLib::Quad const& quad);
    static void renderQuadCenteredAtPoint(TextureCoordinates const& coordinates,
                                          VtMediaLib::Point const& point);

    // As renderQuad, with the colour (0, 0, 0, alphas[i]) on vertex i in drawing order.
    static void renderQuadWithAlpha(TextureCoordinates const& coordinates, double const alphas[4]);
    static void renderQuadWithAlpha(TextureCoordinates const& coordinates, VtMediaLib::Quad const& quad,
                                    double const alphas[4]);
    static void renderQuadWithAlpha(VtMediaLib::Quad const& textureQuad, VtMediaLib::Quad const& quad,
                                    double const alphas[4]);

    // Nothing when a side is not positive.
    static void renderRect(TextureCoordinates const& coordinates, VtMediaLib::Rect<int> const& rect);
    static void renderRect(TextureCoordinates const& coordinates, VtMediaLib::Rect<float> const& rect);
    // Untextured, in the premultiplied colour.
    static void fillRect(VtMediaLib::Rect<float> const& rect, VtMediaLib::Color const& color);
    // Repeats a GL_TEXTURE_2D texture in whole tiles over a width x height area centred on the origin.
    static void tileTexture(std::shared_ptr<GenericTexture const> const& texture, int width, int height);

    // The corners and edge midpoints of a width x height rectangle centred on the origin (handles).
    static void renderQuadVertices(int width, int height);
    // The same rectangle's outline with gaps of 10 units of the caller's scale at the handles.
    static void renderQuadSegmentedOutline(int width, int height, double scaleX, double scaleY, double,
                                           double);

    static void renderLine(VtMediaLib::Point const& from, VtMediaLib::Point const& to);
    // Smoothed, premultiplied colour, the given width; the previous width is restored.
    static void renderLine(VtMediaLib::Point const& from, VtMediaLib::Point const& to,
                           VtMediaLib::Color const& color, float width);
    static void outlineQuadWithLines(VtMediaLib::Quad const& quad);
    static void outlineQuadWithLines(VtMediaLib::Quad const& quad, VtMediaLib::Color const& color,
                                     float width);
    // The edges as filled bands 2 x halfWidth thick that overlap at the corners.
    static void outlineQuadWithQuads(VtMediaLib::Quad const& quad, double halfWidth);
    static void outlineQuadWithQuads(VtMediaLib::Quad const& quad, VtMediaLib::Color const& color,
                                     double halfWidth);
};

} // namespace VtRenderLib
