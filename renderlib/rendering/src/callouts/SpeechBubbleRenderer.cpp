#include "rendering/callouts/SpeechBubbleRenderer.h"

#include "rendering/callouts/VectorNodeDrawTool.h"

#include <cmath>

namespace VtRenderLib {

namespace {

// Half the gap that the tail leaves in the ellipse, in radians of the unit circle.
double const kHalfTailGap = 0.15;

} // namespace

std::unique_ptr<SpeechBubbleRenderer> SpeechBubbleRenderer::create() {
    return std::make_unique<SpeechBubbleRenderer>();
}

void SpeechBubbleRenderer::render(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry,
                                  double px, double py) const {
    double const gx = (px - cx) / rx;
    double const gy = (py - cy) / ry;
    double const a = std::atan2(py - cy, gx * ry);
    tool.pushState();
    tool.beginPath();
    tool.pushState();
    tool.translate(static_cast<float>(cx), static_cast<float>(cy));
    tool.scale(static_cast<float>(rx), static_cast<float>(ry));
    if (gx * gx + gy * gy >= 1.0) {
        // The longer arc, leaving the gap towards the tail; the closing line is the tail's second side.
        tool.addArc(0, 0, 1, static_cast<float>(a + kHalfTailGap), static_cast<float>(a - kHalfTailGap), 0);
        tool.popState();
        tool.addLineToPoint(static_cast<float>(px), static_cast<float>(py));
    } else {
        tool.addArc(0, 0, 1, 0, static_cast<float>(2 * M_PI), 0);
        tool.popState();
    }
    tool.closePath();
    tool.fillStrokePath();
    tool.popState();
}

void SpeechBubbleRenderer::renderWithoutTail(VectorNodeDrawTool& tool, double cx, double cy, double rx,
                                             double ry) const {
    tool.beginPath();
    tool.addEllipseInRect(static_cast<float>(cx - rx), static_cast<float>(cy - ry),
                          static_cast<float>(2 * rx), static_cast<float>(2 * ry));
    tool.closePath();
    tool.fillStrokePath();
}

} // namespace VtRenderLib
