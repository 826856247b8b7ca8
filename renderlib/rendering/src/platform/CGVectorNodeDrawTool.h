// The drawing tool over the y-up Cairo context of a bitmap (CGUtil::createCGBitmapContext), which
// the caller keeps alive for the tool's life.
// Keeps a stack of drawing-state records beside the context's own saved states, because Cairo has
// one source where the tool has a fill and a stroke colour, and a gradient that serves one fill.
// One thread at a time, for one drawing pass.
#pragma once

#include "rendering/callouts/VectorNodeDrawTool.h"

#include <memory>
#include <vector>

typedef struct _cairo cairo_t;

namespace VtRenderLib {

class CGBitmapContext;

class CGVectorNodeDrawTool : public VectorNodeDrawTool {
public:
    // Without a selection nothing is shown selected. Sets rounded line joins on the context.
    explicit CGVectorNodeDrawTool(CGBitmapContext* context, TextSelRange const* selection = nullptr);
    // Frees every record; context states still saved stay saved.
    ~CGVectorNodeDrawTool() override;

    CGVectorNodeDrawTool(CGVectorNodeDrawTool const&) = delete;
    CGVectorNodeDrawTool& operator=(CGVectorNodeDrawTool const&) = delete;

    CGBitmapContext* context() const { return m_bitmap; }

    void setFill(float red, float green, float blue, float alpha) override;
    void setGradientFill(float const* color1, float const* color2, float const* color3, float x1, float y1,
                         float x2, float y2) override;
    void setStroke(float red, float green, float blue, float alpha) override;
    void fillRect(float x, float y, float width, float height) override;
    void beginPath() override;
    void closePath() override;
    bool hasPath() override;
    void moveToPoint(float x, float y) override;
    void addLineToPoint(float x, float y) override;
    void fillPath() override;
    void pushState() override;
    // The base record is never popped: an unbalanced pop changes nothing.
    void popState() override;
    void setFontFamily(std::string const& family) override;
    void setFontStyle(std::string const& style) override;
    void setFontWeight(std::string const& weight) override;
    void setFontDecoration(std::string const& decoration) override;
    void setFontSize(double size) override;
    void drawText(std::string const& text) override;
    void drawRTFText(std::string const& rtf, float width, float height,
                     std::string const& verticalAlignment) override;
    void translate(float tx, float ty) override;
    void rotate(float angle) override;
    void addCurveToPoint(float cp1x, float cp1y, float cp2x, float cp2y, float x, float y) override;
    void strokePath() override;
    void getPathCurrentPoint(float* x, float* y) override;
    void setStrokeStyle(std::string const& style, float width) override;
    void setStrokeWidth(float width) override;
    void setMiterLimit(float limit) override;
    void fillStrokePath() override;
    void addRect(float x, float y, float width, float height) override;
    void addEllipseInRect(float x, float y, float width, float height) override;
    void addArcToPoint(float x1, float y1, float x2, float y2, float radius) override;
    void addArc(float x, float y, float radius, float startAngle, float endAngle, int clockwise) override;
    void scale(float sx, float sy) override;
    VtMediaLib::TransformMatrix getTransform() override;
    void concatTransform(VtMediaLib::TransformMatrix const& m) override;
    void strokeLine(float x1, float y1, float x2, float y2) override;
    void setMiteredLineJoin() override;

    // The drawing-state record; public for the implementation's helpers only.
    struct Record;

private:
    Record& current();
    bool collapsed();
    void useFill();
    void useStroke();

    CGBitmapContext* m_bitmap;
    cairo_t* m_context;
    // The inverse of the context's transform when the tool was made (xx, yx, xy, yy, x0, y0): the
    // tool's transform is what was added since, so a y-up bitmap reads as the identity.
    double m_baseInverse[6];
    std::vector<std::unique_ptr<Record>> m_records;
};

} // namespace VtRenderLib
