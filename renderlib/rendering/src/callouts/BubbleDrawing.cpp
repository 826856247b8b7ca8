/*
 * Gives the bubble renderers one common signature, so that a caller can pick an outline through a
 * BubbleDrawingFunction pointer. Parameters an outline has no use for are left unnamed: the tail
 * point where there is no tail, and the centre as well for the rounded rectangle.
 */
#include "rendering/callouts/BubbleDrawing.h"

#include "rendering/callouts/SpeechBubbleRenderer.h"
#include "rendering/callouts/SquareSpeechBubbleRenderer.h"
#include "rendering/callouts/ThoughtBubbleRenderer.h"

namespace VtRenderLib {

void drawSpeechBubble(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry, double px,
                      double py) {
    SpeechBubbleRenderer::create()->render(tool, cx, cy, rx, ry, px, py);
}

void drawSpeechBubbleNoTail(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry, double,
                            double) {
    SpeechBubbleRenderer::create()->renderWithoutTail(tool, cx, cy, rx, ry);
}

void drawSquareBubble(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry, double px,
                      double py) {
    SquareSpeechBubbleRenderer::create()->render(tool, cx, cy, rx, ry, px, py);
}

void drawThoughtBubble(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry, double px,
                       double py) {
    ThoughtBubbleRenderer::create()->render(tool, cx, cy, rx, ry, px, py);
}

// The plain rectangle is the square bubble drawn without its tail, so changes to that renderer
// affect both.
void drawRectangle(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry, double, double) {
    SquareSpeechBubbleRenderer::create()->renderWithoutTail(tool, cx, cy, rx, ry);
}

// Only the radii reach the renderer, so a caller cannot move this outline by passing another
// centre.
void drawRoundedRectangle(VectorNodeDrawTool& tool, double, double, double rx, double ry, double, double) {
    SquareSpeechBubbleRenderer::create()->renderRoundedWithoutTail(tool, rx, ry);
}

} // namespace VtRenderLib
