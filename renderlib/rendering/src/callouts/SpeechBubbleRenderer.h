// Draws the outline of the elliptical speech bubble, with its tail or without, through a drawing
// tool with the tool's current fill and stroke. Stateless; the caller's thread.
#pragma once

#include <memory>

namespace VtRenderLib {

class VectorNodeDrawTool;

class SpeechBubbleRenderer {
public:
    static std::unique_ptr<SpeechBubbleRenderer> create();
    virtual ~SpeechBubbleRenderer() = default;

    // Centre (cx, cy), radii (rx, ry) and the tail point (px, py); a tail point inside the ellipse
    // gives a plain ellipse.
    void render(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry, double px,
                double py) const;
    void renderWithoutTail(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry) const;
};

} // namespace VtRenderLib
