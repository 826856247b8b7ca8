// The bridge between a screen-recording clip and the zoom-and-pan engine: the engine's parameters
// filled from the clip's size, scale, media range and recorded side data, and an engine rectangle
// turned into the clip's four source-crop amounts or into the scale and translation that make it
// fill a target size. Static operations; they only read the model (its accessors take the project's
// read lock), so they may run on a worker thread. The Params and the lists belong to the caller.
#pragma once

#include "autoframe/AutoframeRecords.h"

#include <cstdint>
#include <memory>

namespace VtMediaLib {
class VisualMedia;
}

namespace AutoframeNS {

class Params;

class AutoframeCmdUtil {
public:
    // Returns when the clip carries screen-recording metadata; otherwise throws VtMediaLibException
    // "attempting to apply autoframe to a media without screen meta data".
    static void assertAutoframePossible(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip);

    // Fills `params` from the clip: target size (the clip's size at time 0 times its scale there),
    // time scale 30, clip interval, fade duration and the recorded side data. A clip without
    // metadata leaves `params` as it was. A caller may set another target size afterwards.
    static void genAutoframeParams(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip, Params* params,
                                   std::int64_t fadeDuration);

    // The source-crop amounts, in pixels, that leave the rectangle of a clip of that size.
    static double calcLeftTrim(AF_TIME_RECT const& rect, double width, double height);
    static double calcTopTrim(AF_TIME_RECT const& rect, double width, double height);
    static double calcRightTrim(AF_TIME_RECT const& rect, double width, double height);
    static double calcBottomTrim(AF_TIME_RECT const& rect, double width, double height);

    // The scale (x, y, 1) and translation (x, y, 0) that make the rectangle fill a target of that
    // size, its centre at the clip's centre. The model's vertical axis points up. A rectangle
    // without width or height has no such scale: VtMediaLibException.
    static void
    calculateScaleTranslateWithRectangle(Rectangle const& rect, float targetWidth, float targetHeight,
                                         std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                         double* scale, double* translation);
};

} // namespace AutoframeNS
