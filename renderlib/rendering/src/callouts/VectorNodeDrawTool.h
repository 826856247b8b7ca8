// The one 2-D drawing interface through which every vector overlay (callout shapes, bubbles,
// arrows, highlight and blur rectangles and their text) is drawn, so that the render thread and
// the editor's previews share one drawing code. Coordinates, sizes and angles (radians) are
// floats; colour components run from 0 to 1. A tool serves one thread for one drawing pass.
#pragma once

#include "medialib/datatypes/TransformMatrix.h"
#include "rendering/text/TextSelRange.h"

#include <string>

namespace VtRenderLib {

class VectorNodeDrawTool {
public:
    virtual ~VectorNodeDrawTool() = default;

    virtual void setFill(float red, float green, float blue, float alpha) = 0;
    // Each colour is r, g, b, a; they sit at 0, 0.5 and 1 along (x1, y1) -> (x2, y2). The gradient
    // serves the next fillStrokePath only.
    virtual void setGradientFill(float const* color1, float const* color2, float const* color3, float x1,
                                 float y1, float x2, float y2) = 0;
    virtual void setStroke(float red, float green, float blue, float alpha) = 0;
    virtual void fillRect(float x, float y, float width, float height) = 0;
    virtual void beginPath() = 0;
    virtual void closePath() = 0;
    virtual bool hasPath() = 0;
    virtual void moveToPoint(float x, float y) = 0;
    virtual void addLineToPoint(float x, float y) = 0;
    virtual void fillPath() = 0;
    virtual void pushState() = 0;
    virtual void popState() = 0;
    virtual void setFontFamily(std::string const& family) = 0;
    virtual void setFontStyle(std::string const& style) = 0;
    virtual void setFontWeight(std::string const& weight) = 0;
    virtual void setFontDecoration(std::string const& decoration) = 0;
    virtual void setFontSize(double size) = 0;
    // Plain UTF-8 text from the origin towards +y, the direction in which lines follow each other
    // (down the picture once the bitmap is a texture).
    virtual void drawText(std::string const& text) = 0;
    // Rich text (RTF) in a width x height box at the origin; alignment "top", "center" or "bottom".
    virtual void drawRTFText(std::string const& rtf, float width, float height,
                             std::string const& verticalAlignment) = 0;
    virtual void translate(float tx, float ty) = 0;
    virtual void rotate(float angle) = 0;
    virtual void addCurveToPoint(float cp1x, float cp1y, float cp2x, float cp2y, float x, float y) = 0;
    virtual void strokePath() = 0;
    virtual void getPathCurrentPoint(float* x, float* y) = 0;
    // "solid", "dash", "dot", "dashdot", "dashdotdot" scaled by the width; other names and widths
    // of 0 or less change nothing.
    virtual void setStrokeStyle(std::string const& style, float width) = 0;
    // Negative widths become 0.
    virtual void setStrokeWidth(float width) = 0;
    virtual void setMiterLimit(float limit) = 0;
    virtual void fillStrokePath() = 0;
    virtual void addRect(float x, float y, float width, float height) = 0;
    virtual void addEllipseInRect(float x, float y, float width, float height) = 0;
    // The arc of the radius tangent to the lines current point -> (x1, y1) -> (x2, y2).
    virtual void addArcToPoint(float x1, float y1, float x2, float y2, float radius) = 0;
    // clockwise 0 runs towards increasing angles, 1 towards decreasing ones.
    virtual void addArc(float x, float y, float radius, float startAngle, float endAngle, int clockwise) = 0;
    virtual void scale(float sx, float sy) = 0;
    // The current transform in the model's convention: new x = m(0,0) x + m(0,1) y + m(0,3).
    virtual VtMediaLib::TransformMatrix getTransform() = 0;
    // Only the 2-D affine part of the matrix counts.
    virtual void concatTransform(VtMediaLib::TransformMatrix const& m) = 0;
    virtual void strokeLine(float x1, float y1, float x2, float y2) = 0;
    virtual void setMiteredLineJoin() = 0;
};

} // namespace VtRenderLib
