// Where the media lies inside the texture an effect pass reads, with the scale between media units
// and texels and the offset in texels that earlier passes accumulated (an effect that renders into
// an enlarged or shrunken texture appends its factor and margin here). A plain value.
#pragma once

#include "rendering/core/TextureCoordinates.h"

#include <array>

namespace VtRenderLib {

class TextureEffectParams {
public:
    TextureEffectParams() = default;
    // A texture drawn at scale: media scale 1 / scale in x and y (left at 1 for a scale of 0).
    TextureEffectParams(double scale, double offsetX, double offsetY);

    // Scales and offsets back to none; the coordinates stay.
    void initialize();

    void setCoordinates(TextureCoordinates const& coordinates) { m_coordinates = coordinates; }
    void setCoordinatesAsBox(float width, float height) { m_coordinates.setAsBox(width, height); }
    void setCoordinatesAsFlippedBox(float width, float height) {
        m_coordinates.setAsFlippedBox(width, height);
    }
    TextureCoordinates const& coordinates() const { return m_coordinates; }

    void setMediaScaleX(double value) { m_mediaScale[0] = value; }
    void setMediaScaleY(double value) { m_mediaScale[1] = value; }
    void setMediaScaleZ(double value) { m_mediaScale[2] = value; }
    // False, and nothing changes, for an index above 2.
    bool setMediaScaleAt(unsigned index, double value);
    void appendMediaScaleX(double factor) { m_mediaScale[0] *= factor; }
    void appendMediaScaleY(double factor) { m_mediaScale[1] *= factor; }
    void appendMediaScaleZ(double factor) { m_mediaScale[2] *= factor; }
    double mediaScaleX() const { return m_mediaScale[0]; }
    double mediaScaleY() const { return m_mediaScale[1]; }
    double mediaScaleZ() const { return m_mediaScale[2]; }
    // 1 for an index above 2.
    double mediaScaleAt(unsigned index) const { return index < 3 ? m_mediaScale[index] : 1.0; }

    void appendMediaOffsetX(double value) { m_mediaOffset[0] += value; }
    void appendMediaOffsetY(double value) { m_mediaOffset[1] += value; }
    double mediaOffsetX() const { return m_mediaOffset[0]; }
    double mediaOffsetY() const { return m_mediaOffset[1]; }
    // 0 for an index above 2.
    double mediaOffsetAt(unsigned index) const { return index < 3 ? m_mediaOffset[index] : 0.0; }

private:
    TextureCoordinates m_coordinates;
    std::array<double, 3> m_mediaScale{1.0, 1.0, 1.0};
    std::array<double, 3> m_mediaOffset{0.0, 0.0, 0.0};
};

} // namespace VtRenderLib
