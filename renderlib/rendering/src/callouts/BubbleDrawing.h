// The six bubble outlines as the vector node renderer calls them: each takes the tool, the centre,
// the radii and the tail point, makes its renderer, draws one outline with the tool's current
// fill and stroke and lets the renderer go. Stateless; the caller's thread.
#pragma once

namespace VtRenderLib {

class VectorNodeDrawTool;

using BubbleDrawingFunction = void (*)(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry,
                                       double px, double py);

void drawSpeechBubble(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry, double px,
                      double py);
void drawSpeechBubbleNoTail(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry, double px,
                            double py);
void drawSquareBubble(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry, double px,
                      double py);
void drawThoughtBubble(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry, double px,
                       double py);
void drawRectangle(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry, double px,
                   double py);
// Around the origin whatever the centre.
void drawRoundedRectangle(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry, double px,
                          double py);

} // namespace VtRenderLib
