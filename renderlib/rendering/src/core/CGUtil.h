// The Cairo and colour helpers shared by everything that rasterises on the CPU before a picture
// becomes a texture (callouts, text boxes, pages) and by the shader effects for their colours.
// Calibrated and device RGB are one colour space here. Stateless; any thread.
#pragma once

#include "medialib/datatypes/Color.h"
#include "rendering/platform/CGBitmapContext.h"
#include "rendering/platform/CGImage.h"

#include <memory>
#include <string>

namespace VtRenderLib {

class CGUtil {
public:
    // A context over width x height x 4 bytes owned by the caller (R, G, B, A, premultiplied, top
    // row first) that must outlive it; null when none can be made.
    static std::unique_ptr<CGBitmapContext> createCGBitmapContext(void* pixels, int width, int height);
    // The first picture of the file; null when it cannot be opened or decoded.
    static CGImageRef createCGImageFromImage(std::string const& path);

    static void convertCalibratedColorToDeviceColor(double& red, double& green, double& blue);
    // Components of the model colour from 0 to 1; alpha is written when a place is given.
    static void mediaLibColorToDeviceRGB(VtMediaLib::Color const& color, float& red, float& green,
                                         float& blue, float* alpha);
    // Components times 255, truncated towards zero.
    static VtMediaLib::Color calibratedRGBColor(float red, float green, float blue, float alpha);
};

} // namespace VtRenderLib
