/*
 * Forwards bitmap and picture creation to the platform wrappers, and converts colours between
 * components out of 255 and floats from 0 to 1.
 */
#include "rendering/core/CGUtil.h"

namespace VtRenderLib {

std::unique_ptr<CGBitmapContext> CGUtil::createCGBitmapContext(void* pixels, int width, int height) {
    return CGBitmapContext::create(pixels, width, height);
}

CGImageRef CGUtil::createCGImageFromImage(std::string const& path) {
    return CGImage::createFromFile(path);
}

// Works in place: 0.5 comes back unchanged, 0.1 as about 0.1000000015.
void CGUtil::convertCalibratedColorToDeviceColor(double& red, double& green, double& blue) {
    // The components pass through single precision, as every colour handed to drawing does.
    red = static_cast<float>(red);
    green = static_cast<float>(green);
    blue = static_cast<float>(blue);
}

void CGUtil::mediaLibColorToDeviceRGB(VtMediaLib::Color const& color, float& red, float& green, float& blue,
                                      float* alpha) {
    // Dividing by a double keeps the fraction: 51 gives 0.2.
    red = static_cast<float>(color.red() / 255.0);
    green = static_cast<float>(color.green() / 255.0);
    blue = static_cast<float>(color.blue() / 255.0);
    if (alpha != nullptr)
        *alpha = static_cast<float>(color.alpha() / 255.0);
}

VtMediaLib::Color CGUtil::calibratedRGBColor(float red, float green, float blue, float alpha) {
    // The casts drop the fraction, so 0.5 becomes 127.5 and is passed as 127; nothing is clamped
    // here.
    return VtMediaLib::Color(static_cast<int>(red * 255.0f), static_cast<int>(green * 255.0f),
                             static_cast<int>(blue * 255.0f), static_cast<int>(alpha * 255.0f));
}

} // namespace VtRenderLib
