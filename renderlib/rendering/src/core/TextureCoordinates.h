// Where an image lies inside a texture: four corners in texels, in the order lower left (0), upper
// left (1), upper right (2), lower right (3) of the upright image, y growing upwards. A texture whose
// rows run top to bottom has its corners flipped (y1 not above y0). A plain value.
#pragma once

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/datatypes/Rect.h"

#include <array>

namespace VtRenderLib {

class TextureCoordinates {
public:
    TextureCoordinates() = default;
    // The x and y of the quad's four points in order; z is dropped.
    explicit TextureCoordinates(VtMediaLib::Quad const& quad);

    // The caller keeps i within 0 to 3.
    float x(int i) const { return m_values[static_cast<std::size_t>(2 * i)]; }
    float y(int i) const { return m_values[static_cast<std::size_t>(2 * i + 1)]; }
    void setCorner(int i, float x, float y);
    float x0() const { return x(0); }
    float y0() const { return y(0); }
    float x1() const { return x(1); }
    float y1() const { return y(1); }
    float x2() const { return x(2); }
    float y2() const { return y(2); }
    float x3() const { return x(3); }
    float y3() const { return y(3); }

    TextureCoordinates& setAsBox(float width, float height);
    TextureCoordinates& setAsFlippedBox(float width, float height);
    VtMediaLib::Quad asQuad() const;

    bool textureIsFlipped() const { return !(y1() > y0()); }
    // The lower left corner of the picture as stored.
    VtMediaLib::Point originPoint() const;

    // Top and bottom refer to the upright picture.
    TextureCoordinates& cropLeft(float d);
    TextureCoordinates& cropRight(float d);
    TextureCoordinates& cropTop(float d);
    TextureCoordinates& cropBottom(float d);
    TextureCoordinates& scale(float s);
    TextureCoordinates& offset(float dx, float dy);

    float width() const;
    float height() const;
    float midX() const { return (x3() + x0()) / 2; }
    float midY() const { return (y1() + y0()) / 2; }
    VtMediaLib::Rect<float> rect() const;
    // The rectangle from the lowest corner, whichever way the rows run.
    VtMediaLib::Rect<float> rectFlippedIfNeeded() const;

    // Each value becomes trunc(v + 0.5): 2.5 gives 3, -2.5 gives -2.
    TextureCoordinates& roundToIntegerCoordinates();
    TextureCoordinates& flipYCoordinates();

    bool operator==(TextureCoordinates const& other) const { return m_values == other.m_values; }

private:
    float& xAt(int i) { return m_values[static_cast<std::size_t>(2 * i)]; }
    float& yAt(int i) { return m_values[static_cast<std::size_t>(2 * i + 1)]; }

    std::array<float, 8> m_values{};
};

} // namespace VtRenderLib
