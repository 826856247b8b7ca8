// Draws the thought bubble through a drawing tool with its current fill and stroke: a small puff
// at the tail point, a middle puff half way to the body and the cloud, designed for a 400 x 300
// box around the origin and scaled to the bubble's radii. Stateless; the caller's thread.
#pragma once

#include <memory>

namespace VtRenderLib {

class VectorNodeDrawTool;

// One closed cloud outline of cubic segments: control point 1, control point 2, end point.
struct PoofInfo {
    double const* segments;
    int segmentCount;
    double start[2];
};

class ThoughtBubbleRenderer {
public:
    static std::unique_ptr<ThoughtBubbleRenderer> create();
    virtual ~ThoughtBubbleRenderer() = default;

    // The cloud ignores the centre; the puffs lie between it and the tail point.
    void render(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry, double px,
                double py) const;

    static PoofInfo const& bottomPuff();
    static PoofInfo const& middlePuff();
    static PoofInfo const& mainCloud();
    static void drawPoof(VectorNodeDrawTool& tool, PoofInfo const& poof, double sx, double sy);
};

} // namespace VtRenderLib
