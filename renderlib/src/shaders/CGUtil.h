// Colour conversions between the model's 8-bit colours and the device-RGB floats the programs
// take. Our drawing has one RGB space, so calibrated and device RGB are the same numbers here.
#pragma once

namespace VtMediaLib {
class Color;
}

namespace VtRenderLib {

class CGUtil {
public:
    // Each component / 255; alpha written only when the pointer is not null.
    static void mediaLibColorToDeviceRGB(VtMediaLib::Color const& color, float& red, float& green,
                                         float& blue, float* alpha);
    // Each component x 255, truncated.
    static VtMediaLib::Color calibratedRGBColor(float red, float green, float blue, float alpha);
};

} // namespace VtRenderLib
