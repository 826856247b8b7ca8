// Draws the rectangular bubbles through a drawing tool with its current fill and stroke: the plain
// rectangle around a centre, and around the origin the rounded rectangle (corner radius 20) with
// or without a 40-wide tail on the side that faces the tail point. Stateless; the caller's thread.
#pragma once

#include <memory>

namespace VtRenderLib {

class VectorNodeDrawTool;

class SquareSpeechBubbleRenderer {
public:
    static std::unique_ptr<SquareSpeechBubbleRenderer> create();
    virtual ~SquareSpeechBubbleRenderer() = default;

    // Around the origin with half width rx and half height ry; the centre decides only whether the
    // tail point lies outside.
    void render(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry, double px,
                double py) const;
    void renderWithoutTail(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry) const;
    void renderRoundedWithoutTail(VectorNodeDrawTool& tool, double rx, double ry) const;
};

} // namespace VtRenderLib
