/*
 * Carries out vector drawing calls on a bitmap's Cairo context. Transform, path, dash, line width
 * and line join go straight to Cairo, while colours, gradient, font and selection wait in the top
 * record until a drawing call needs them. Pushing and popping move Cairo's saved states and the
 * records together, so the two stacks must stay in step. The path belongs to neither stack: it
 * lives in the context until a fill, a stroke or a new path clears it. A transform that cannot be
 * used marks the record instead of reaching Cairo, and calls that add to the path or draw text
 * then return early.
 */
#include "rendering/platform/CGVectorNodeDrawTool.h"

#include "rendering/callouts/CaretBlinkState.h"
#include "rendering/platform/CGBitmapContext.h"
#include "rendering/text/TextRender.h"
#include "rendering/text/Utf8Text.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <string>

namespace VtRenderLib {

namespace {

struct PatternDeleter {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

// A path from cairo_copy_path belongs to the caller and must be freed even when its status reports
// a failure, so the copies below are held in a PathPtr from the start.
struct PathDeleter {
    void operator()(cairo_path_t* path) const { cairo_path_destroy(path); }
};

using PathPtr = std::unique_ptr<cairo_path_t, PathDeleter>;

// Takes the six numbers in the order of cairo_matrix_init: xx, yx, xy, yy, x0, y0. The constructor
// stores m_baseInverse in the same order, and the two must change together.
cairo_matrix_t matrixFromArray(double const* v) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, v[0], v[1], v[2], v[3], v[4], v[5]);
    return m;
}

// A colour as four components red, green, blue and alpha.
void storeColor(float* c, float red, float green, float blue, float alpha) {
    c[0] = red;
    c[1] = green;
    c[2] = blue;
    c[3] = alpha;
}

} // namespace

// What Cairo's own saved state does not hold for the tool. A push copies the whole record, so a
// new field is inherited by nested states and undone by a pop without further code.
struct CGVectorNodeDrawTool::Record {
    // Shared by every record that holds the pending gradient.
    std::shared_ptr<cairo_pattern_t> gradient;
    float gradientStart[2] = {0.0F, 0.0F};
    float gradientEnd[2] = {0.0F, 0.0F};
    // Set by beginPath and cleared by closePath only; filling or stroking does not touch it. Being
    // part of the record, it returns to its earlier value on a pop, whereas Cairo's path does not.
    bool hasPath = false;
    std::string fontFamily = "'Helvetica'";
    std::string fontStyle = "'normal'";
    std::string fontWeight = "'normal'";
    std::string fontDecoration = "'none'";
    double fontSize = 12.0;
    TextSelRange selection;
    // Cairo has one source; the two colours live here and are set before each fill or stroke.
    float fill[4] = {0.0F, 0.0F, 0.0F, 1.0F};
    float stroke[4] = {0.0F, 0.0F, 0.0F, 1.0F};
    // A transform that flattens the plane (a zero or non-finite scale) is not handed to Cairo,
    // which would stop drawing for good; until the state is popped nothing is drawn, as nothing
    // could be seen in a flattened plane.
    bool collapsed = false;
};

// The transform found here becomes the tool's zero point, so whatever the caller wants hidden from
// getTransform must be applied to the context before the tool is made.
CGVectorNodeDrawTool::CGVectorNodeDrawTool(CGBitmapContext* context, TextSelRange const* selection)
    : m_bitmap(context), m_context(context->cairo()) {
    auto base = std::make_unique<Record>();
    if (selection != nullptr)
        base->selection = *selection;
    // This base record has no matching cairo_save, which is why popState must leave it in place.
    m_records.push_back(std::move(base));
    cairo_matrix_t m;
    cairo_get_matrix(m_context, &m);
    // A transform without an inverse is replaced by the identity, so getTransform then reports the
    // context's full transform.
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS)
        cairo_matrix_init_identity(&m);
    double const values[6] = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
    std::copy(values, values + 6, m_baseInverse);
    cairo_set_line_join(m_context, CAIRO_LINE_JOIN_ROUND);
}

// Defined here because destroying the records needs the complete Record, which the header only
// declares.
CGVectorNodeDrawTool::~CGVectorNodeDrawTool() = default;

// The stack is never empty: the constructor adds the base record and popState keeps it. Records
// are held by pointer, so a reference stays valid when a push makes the vector grow.
CGVectorNodeDrawTool::Record& CGVectorNodeDrawTool::current() {
    return *m_records.back();
}

bool CGVectorNodeDrawTool::collapsed() {
    return current().collapsed;
}

// Must run directly before the fill it serves, since a stroke, a gradient or a text selection may
// have left another source in the context.
void CGVectorNodeDrawTool::useFill() {
    float const* c = current().fill;
    cairo_set_source_rgba(m_context, c[0], c[1], c[2], c[3]);
}

void CGVectorNodeDrawTool::useStroke() {
    float const* c = current().stroke;
    cairo_set_source_rgba(m_context, c[0], c[1], c[2], c[3]);
}

void CGVectorNodeDrawTool::setFill(float red, float green, float blue, float alpha) {
    storeColor(current().fill, red, green, blue, alpha);
}

// The gradient only waits here; fillStrokePath is the one method that paints it. Its points are
// read in the user space in force at that time, not in the one of this call.
void CGVectorNodeDrawTool::setGradientFill(float const* color1, float const* color2, float const* color3,
                                           float x1, float y1, float x2, float y2) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(x1, y1, x2, y2);
    float const* colors[3] = {color1, color2, color3};
    // The stops lie at 0, 0.5 and 1, so the second colour falls halfway between the two points.
    for (int i = 0; i < 3; ++i)
        cairo_pattern_add_color_stop_rgba(pattern, 0.5 * i, colors[i][0], colors[i][1], colors[i][2],
                                          colors[i][3]);
    // Before the start and after the end the end colours go on.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    Record& record = current();
    record.gradient = std::shared_ptr<cairo_pattern_t>(pattern, PatternDeleter());
    record.gradientStart[0] = x1;
    record.gradientStart[1] = y1;
    record.gradientEnd[0] = x2;
    record.gradientEnd[1] = y2;
}

void CGVectorNodeDrawTool::setStroke(float red, float green, float blue, float alpha) {
    storeColor(current().stroke, red, green, blue, alpha);
}

void CGVectorNodeDrawTool::fillRect(float x, float y, float width, float height) {
    if (collapsed())
        return;
    // A rectangle fill leaves the path being built alone.
    PathPtr const saved(cairo_copy_path(m_context));
    // Without this the fill would also cover the path being built. cairo_fill then clears the
    // rectangle, and the saved copy is put back under the same transform, so its points land where
    // they were.
    cairo_new_path(m_context);
    cairo_rectangle(m_context, x, y, width, height);
    useFill();
    cairo_fill(m_context);
    if (saved->status == CAIRO_STATUS_SUCCESS)
        cairo_append_path(m_context, saved.get());
}

void CGVectorNodeDrawTool::beginPath() {
    cairo_new_path(m_context);
    current().hasPath = true;
}

// The closed path stays in the context, ready to be filled or stroked; only the flag says that no
// path is open.
void CGVectorNodeDrawTool::closePath() {
    cairo_close_path(m_context);
    current().hasPath = false;
}

bool CGVectorNodeDrawTool::hasPath() {
    return current().hasPath;
}

void CGVectorNodeDrawTool::moveToPoint(float x, float y) {
    if (collapsed())
        return;
    cairo_move_to(m_context, x, y);
}

void CGVectorNodeDrawTool::addLineToPoint(float x, float y) {
    if (collapsed())
        return;
    cairo_line_to(m_context, x, y);
}

// Uses the plain fill colour even while a gradient is pending, and clears the path, so a stroke of
// the same outline has to go through fillStrokePath.
void CGVectorNodeDrawTool::fillPath() {
    useFill();
    cairo_fill(m_context);
}

void CGVectorNodeDrawTool::pushState() {
    cairo_save(m_context);
    // The copy shares the pending gradient. Using it up in the inner state resets only that
    // record's pointer, so the outer one still has it after the pop.
    m_records.push_back(std::make_unique<Record>(current()));
}

void CGVectorNodeDrawTool::popState() {
    // A cairo_restore without its cairo_save would put the context into an error state, after
    // which it draws nothing more.
    if (m_records.size() < 2)
        return;
    cairo_restore(m_context);
    m_records.pop_back();
}

void CGVectorNodeDrawTool::setFontFamily(std::string const& family) {
    current().fontFamily = family;
}

void CGVectorNodeDrawTool::setFontStyle(std::string const& style) {
    current().fontStyle = style;
}

void CGVectorNodeDrawTool::setFontWeight(std::string const& weight) {
    current().fontWeight = weight;
}

void CGVectorNodeDrawTool::setFontDecoration(std::string const& decoration) {
    current().fontDecoration = decoration;
}

void CGVectorNodeDrawTool::setFontSize(double size) {
    current().fontSize = size;
}

// Starts at the user-space origin, with one line of text for each newline-separated part. Any path
// being built is lost, because cairo_save does not cover the path and the text needs the current
// point.
void CGVectorNodeDrawTool::drawText(std::string const& text) {
    if (collapsed())
        return;
    if (text.empty())
        return;
    Record const& record = current();
    // Laid out as in a flipped view, like every text of the library: lines follow each other
    // towards +y and glyphs stand upright once the bitmap is a texture.
    cairo_save(m_context);
    cairo_select_font_face(m_context, record.fontFamily.c_str(),
                           record.fontStyle == "italic" ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           record.fontWeight == "bold" ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(m_context, record.fontSize);
    cairo_font_extents_t font;
    cairo_font_extents(m_context, &font);
    // The selection, in bytes of the text; empty when nothing is selected.
    std::size_t selectedFrom = 0;
    std::size_t selectedTo = 0;
    // A negative location or a length that is not positive leaves both offsets at 0, and then no
    // line has a selected part.
    if (record.selection.location >= 0 && record.selection.length > 0) {
        auto const location = static_cast<std::size_t>(record.selection.location);
        selectedFrom = Utf8Text::byteOffset(text, location);
        selectedTo = Utf8Text::byteOffset(text, location + static_cast<std::size_t>(record.selection.length));
    }
    TextColor const selectionColor = TextRender::selectionColor();
    // y is the baseline; starting at the ascent puts the top of the first line at 0.
    double y = font.ascent;
    std::string::size_type lineStart = 0;
    // The comparison includes the end of the text, so a trailing newline yields one more, empty
    // line: "ab\n" gives "ab" from 0 to 2, then an empty line at 3, and stops at 4.
    while (lineStart <= text.size()) {
        std::string::size_type lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = text.size();
        std::string const line = text.substr(lineStart, lineEnd - lineStart);
        // The selected part of the line is filled behind its glyphs, over the line's whole height.
        std::size_t const from = std::max(selectedFrom, lineStart);
        // Cuts the selection to this line. With bytes 1 to 4 of "ab\ncd" selected, the first line
        // gets 1 to 2 and the second 3 to 4; the newline itself is never filled.
        std::size_t const to = std::min(selectedTo, lineEnd);
        if (from < to) {
            cairo_text_extents_t before;
            cairo_text_extents_t through;
            // Both widths are measured from the start of the line, so their difference is the
            // width of the selected part and the first is its left edge.
            cairo_text_extents(m_context, text.substr(lineStart, from - lineStart).c_str(), &before);
            cairo_text_extents(m_context, text.substr(lineStart, to - lineStart).c_str(), &through);
            cairo_new_path(m_context);
            cairo_rectangle(m_context, before.x_advance, y - font.ascent,
                            through.x_advance - before.x_advance, font.height);
            cairo_set_source_rgba(m_context, selectionColor.red, selectionColor.green, selectionColor.blue,
                                  selectionColor.alpha);
            cairo_fill(m_context);
        }
        // Set again for each line, since the selection's fill has replaced the source.
        useFill();
        cairo_move_to(m_context, 0.0, y);
        cairo_show_text(m_context, line.c_str());
        y += font.height;
        lineStart = lineEnd + 1;
    }
    // Drops the current point that cairo_show_text leaves after the last glyph, so that a later
    // path does not begin there.
    cairo_new_path(m_context);
    cairo_restore(m_context);
}

void CGVectorNodeDrawTool::drawRTFText(std::string const& rtf, float width, float height,
                                       std::string const& verticalAlignment) {
    if (collapsed())
        return;
    // The insertion point blinks between white and black.
    TextColor const white{1.0, 1.0, 1.0, 1.0};
    TextColor const black{0.0, 0.0, 0.0, 1.0};
    TextColor const caret = CaretBlinkState::instance()->state() ? white : black;
    // Draws through the bitmap rather than m_context, but both lead to the same Cairo context, so
    // the current transform is in force there too.
    TextRender::instance().drawRTFText(rtf, width, height, verticalAlignment, m_bitmap, current().selection,
                                       &caret);
}

// An infinite or NaN offset would spoil Cairo's matrix, so it collapses the record instead. No
// method clears that mark; only popping back to an earlier record ends it.
void CGVectorNodeDrawTool::translate(float tx, float ty) {
    if (!std::isfinite(tx) || !std::isfinite(ty)) {
        current().collapsed = true;
        return;
    }
    cairo_translate(m_context, tx, ty);
}

void CGVectorNodeDrawTool::rotate(float angle) {
    if (!std::isfinite(angle)) {
        current().collapsed = true;
        return;
    }
    cairo_rotate(m_context, angle);
}

void CGVectorNodeDrawTool::addCurveToPoint(float cp1x, float cp1y, float cp2x, float cp2y, float x, float y) {
    if (collapsed())
        return;
    cairo_curve_to(m_context, cp1x, cp1y, cp2x, cp2y, x, y);
}

void CGVectorNodeDrawTool::strokePath() {
    useStroke();
    cairo_stroke(m_context);
}

// The point is in the current user space, so the same path point reads differently after a
// transform. Without a current point Cairo reports 0, 0.
void CGVectorNodeDrawTool::getPathCurrentPoint(float* x, float* y) {
    double px = 0.0;
    double py = 0.0;
    cairo_get_current_point(m_context, &px, &py);
    *x = static_cast<float>(px);
    *y = static_cast<float>(py);
}

void CGVectorNodeDrawTool::setStrokeStyle(std::string const& style, float width) {
    // Written as a negation so that NaN is turned away along with zero and negative widths. Dashes
    // that are all zero would put the context into an error state.
    if (!(width > 0.0F))
        return;
    double const w = width;
    if (style == "solid") {
        cairo_set_dash(m_context, nullptr, 0, 0.0);
    } else if (style == "dash") {
        // Lengths alternate between drawn and skipped and scale with the given width: a width of 2
        // gives 6 drawn and 2 skipped. The line width itself is set apart, by setStrokeWidth, and
        // an unknown style keeps the dashes already set.
        double const dashes[] = {3 * w, w};
        cairo_set_dash(m_context, dashes, 2, 0.0);
    } else if (style == "dot") {
        double const dashes[] = {w, w};
        cairo_set_dash(m_context, dashes, 2, 0.0);
    } else if (style == "dashdot") {
        double const dashes[] = {3 * w, w, w, w};
        cairo_set_dash(m_context, dashes, 4, 0.0);
    } else if (style == "dashdotdot") {
        double const dashes[] = {3 * w, w, w, w, w, w};
        cairo_set_dash(m_context, dashes, 6, 0.0);
    }
}

void CGVectorNodeDrawTool::setStrokeWidth(float width) {
    cairo_set_line_width(m_context, width < 0.0F ? 0.0 : width);
}

void CGVectorNodeDrawTool::setMiterLimit(float limit) {
    cairo_set_miter_limit(m_context, limit);
}

void CGVectorNodeDrawTool::fillStrokePath() {
    Record& record = current();
    if (!record.gradient) {
        useFill();
        cairo_fill_preserve(m_context);
    } else {
        // The gradient is painted through a clip in the path's shape. cairo_clip uses up the path,
        // so the copy is put back for the stroke below; cairo_restore then removes the clip and
        // the gradient source but leaves the path.
        cairo_save(m_context);
        PathPtr const path(cairo_copy_path(m_context));
        cairo_clip(m_context);
        if (path->status == CAIRO_STATUS_SUCCESS)
            cairo_append_path(m_context, path.get());
        cairo_set_source(m_context, record.gradient.get());
        cairo_paint(m_context);
        cairo_restore(m_context);
        // A gradient serves one fill; the next call falls back to the fill colour. Cairo holds its
        // own reference while the pattern is its source.
        record.gradient.reset();
    }
    useStroke();
    cairo_stroke(m_context);
}

void CGVectorNodeDrawTool::addRect(float x, float y, float width, float height) {
    if (collapsed())
        return;
    cairo_rectangle(m_context, x, y, width, height);
}

void CGVectorNodeDrawTool::addEllipseInRect(float x, float y, float width, float height) {
    if (collapsed())
        return;
    // A closed ellipse starting at its rightmost point, like the rectangle it is inscribed in.
    if (width == 0.0F || height == 0.0F) {
        // A scale of zero would make Cairo's matrix unusable, so a flat ellipse becomes a flat
        // rectangle, which can still show when stroked.
        cairo_rectangle(m_context, x, y, width, height);
        return;
    }
    // A unit circle is stretched to the rectangle: x 10, y 20, width 40, height 20 gives centre
    // 30, 30 and radii 20 and 10. The scale is undone before any stroke, so the line keeps an even
    // width, while the points already added stay put.
    cairo_save(m_context);
    cairo_translate(m_context, x + width / 2.0, y + height / 2.0);
    cairo_scale(m_context, width / 2.0, height / 2.0);
    // Keeps cairo_arc from drawing a line from the current point to the start of the ellipse.
    cairo_new_sub_path(m_context);
    cairo_arc(m_context, 0.0, 0.0, 1.0, 0.0, 2 * M_PI);
    cairo_close_path(m_context);
    cairo_restore(m_context);
}

// Rounds the corner at x1, y1 between the current point and x2, y2. The path ends where the arc
// touches the second side, not at x2, y2.
void CGVectorNodeDrawTool::addArcToPoint(float x1, float y1, float x2, float y2, float radius) {
    if (collapsed())
        return;
    if (!cairo_has_current_point(m_context)) {
        cairo_move_to(m_context, x1, y1);
        return;
    }
    double x0 = 0.0;
    double y0 = 0.0;
    cairo_get_current_point(m_context, &x0, &y0);
    // Unit vectors from the corner towards both ends.
    double ax = x0 - x1;
    double ay = y0 - y1;
    double bx = x2 - x1;
    double by = y2 - y1;
    double const la = std::hypot(ax, ay);
    double const lb = std::hypot(bx, by);
    double const cross = ax * by - ay * bx;
    // With no radius, a side of no length, or sides along one line there is no arc to fit, and the
    // divisions below would break down. The limit is relative to both lengths, so it tests the
    // sine of the angle at any scale.
    if (radius <= 0.0F || la == 0.0 || lb == 0.0 || std::fabs(cross) < 1e-12 * la * lb) {
        cairo_line_to(m_context, x1, y1);
        return;
    }
    ax /= la;
    ay /= la;
    bx /= lb;
    by /= lb;
    // Rounding can take the product slightly past 1 or -1, where acos gives NaN; hence the clamp.
    double const angle = std::acos(std::max(-1.0, std::min(1.0, ax * bx + ay * by)));
    // From 0, 0 round the corner 10, 0 towards 10, 10 with radius 2, the angle is 90 degrees and
    // this distance 2: the arc touches at 8, 0 and 10, 2, and its centre is 8, 2.
    double const tangentDistance = radius / std::tan(angle / 2.0);
    double const tx1 = x1 + ax * tangentDistance;
    double const ty1 = y1 + ay * tangentDistance;
    double const tx2 = x1 + bx * tangentDistance;
    double const ty2 = y1 + by * tangentDistance;
    double bisectX = ax + bx;
    double bisectY = ay + by;
    double const lBisect = std::hypot(bisectX, bisectY);
    bisectX /= lBisect;
    bisectY /= lBisect;
    double const centreDistance = radius / std::sin(angle / 2.0);
    double const cx = x1 + bisectX * centreDistance;
    double const cy = y1 + bisectY * centreDistance;
    double const start = std::atan2(ty1 - cy, tx1 - cx);
    double const end = std::atan2(ty2 - cy, tx2 - cx);
    cairo_line_to(m_context, tx1, ty1);
    // The short way round: a left turn at the corner runs towards increasing angles.
    if (cross < 0.0)
        cairo_arc(m_context, cx, cy, radius, start, end);
    else
        cairo_arc_negative(m_context, cx, cy, radius, start, end);
}

// Zero for clockwise runs towards increasing angles, other values towards decreasing ones: from 0
// to a quarter turn, the first draws a quarter circle and the second the other three quarters. A
// line joins an existing current point to the arc's start.
void CGVectorNodeDrawTool::addArc(float x, float y, float radius, float startAngle, float endAngle,
                                  int clockwise) {
    if (collapsed())
        return;
    if (clockwise == 0)
        cairo_arc(m_context, x, y, radius, startAngle, endAngle);
    else
        cairo_arc_negative(m_context, x, y, radius, startAngle, endAngle);
}

void CGVectorNodeDrawTool::scale(float sx, float sy) {
    // Negative factors are let through and mirror the drawing; a zero factor has no inverse, which
    // Cairo needs.
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx == 0.0F || sy == 0.0F) {
        current().collapsed = true;
        return;
    }
    cairo_scale(m_context, sx, sy);
}

// Applies the current transform, then the inverse of the starting one. If the context began with y
// turned over at height 100, translate(10, 20) makes Cairo's offset 10, 80, and the result reads
// 10, 20 with unit scale.
VtMediaLib::TransformMatrix CGVectorNodeDrawTool::getTransform() {
    cairo_matrix_t m;
    cairo_get_matrix(m_context, &m);
    cairo_matrix_t const baseInverse = matrixFromArray(m_baseInverse);
    cairo_matrix_t user;
    cairo_matrix_multiply(&user, &m, &baseInverse);
    double const rows[16] = {user.xx, user.xy, 0, user.x0, user.yx, user.yy, 0, user.y0,
                             0,       0,       1, 0,       0,       0,       0, 1};
    return VtMediaLib::TransformMatrix(rows);
}

void CGVectorNodeDrawTool::concatTransform(VtMediaLib::TransformMatrix const& m) {
    cairo_matrix_t affine;
    // Takes the x and y parts of the matrix, with the offset from its fourth column, matching the
    // layout getTransform returns; depth and perspective entries are ignored.
    cairo_matrix_init(&affine, m.at(0, 0), m.at(1, 0), m.at(0, 1), m.at(1, 1), m.at(0, 3), m.at(1, 3));
    // Inverted as a copy, because cairo_matrix_invert overwrites its argument. The offset has no
    // say in whether an inverse exists, so it is tested separately.
    cairo_matrix_t inverse = affine;
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS || !std::isfinite(affine.x0) ||
        !std::isfinite(affine.y0)) {
        current().collapsed = true;
        return;
    }
    cairo_transform(m_context, &affine);
}

// Unlike fillRect, this discards the path being built.
void CGVectorNodeDrawTool::strokeLine(float x1, float y1, float x2, float y2) {
    if (collapsed())
        return;
    cairo_new_path(m_context);
    cairo_move_to(m_context, x1, y1);
    cairo_line_to(m_context, x2, y2);
    useStroke();
    cairo_stroke(m_context);
}

// Replaces the round joins set by the constructor, and makes setMiterLimit take effect. The join
// is part of Cairo's saved state, so a pop brings back the earlier one.
void CGVectorNodeDrawTool::setMiteredLineJoin() {
    cairo_set_line_join(m_context, CAIRO_LINE_JOIN_MITER);
}

} // namespace VtRenderLib
