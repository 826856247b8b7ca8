/*
 * Scales colour components between 0..255 integers and floats where 1.0 stands for 255; neither
 * direction clamps here.
 */
#include "renderlib/shaders/CGUtil.h"

#include "medialib/datatypes/Color.h"

namespace VtRenderLib {

void CGUtil::mediaLibColorToDeviceRGB(VtMediaLib::Color const& color, float& red, float& green, float& blue,
                                      float* alpha) {
    red = static_cast<float>(color.red()) / 255.0f;
    green = static_cast<float>(color.green()) / 255.0f;
    blue = static_cast<float>(color.blue()) / 255.0f;
    if (alpha)
        *alpha = static_cast<float>(color.alpha()) / 255.0f;
}

VtMediaLib::Color CGUtil::calibratedRGBColor(float red, float green, float blue, float alpha) {
    // The casts drop the fraction, so 0.5 gives 127.5 and then 127, while 1.0 gives 255.
    return VtMediaLib::Color(static_cast<int>(red * 255.0f), static_cast<int>(green * 255.0f),
                             static_cast<int>(blue * 255.0f), static_cast<int>(alpha * 255.0f));
}

} // namespace VtRenderLib
