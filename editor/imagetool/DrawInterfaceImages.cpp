// Draws the editor's named interface images (cursor images, fill patterns, control parts) as PNG
// files into the folder given as the only argument, at build time: the images are ours, drawn here
// with Cairo, and no picture is kept in the source tree. Prints a line for a file it cannot write
// and exits 1.

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

struct Image {
    char const* name;
    int width;
    int height;
    std::function<void(cairo_t*)> draw;
};

// Every cursor is a white shape with a black outline, so that it reads on light and dark clips.
void fillOutlined(cairo_t* cr) {
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 1.0);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 1.0);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// An arrow head pointing left (direction -1) or right (+1) whose tip is at (tipX, y).
void arrowHead(cairo_t* cr, double tipX, double y, int direction, double length, double halfHeight) {
    cairo_move_to(cr, tipX, y);
    cairo_line_to(cr, tipX - direction * length, y - halfHeight);
    cairo_line_to(cr, tipX - direction * length, y + halfHeight);
    cairo_close_path(cr);
}

// The hot spot is (0, 2): a bar at the left edge with an arrow leaving it to the right, the
// resize handle of an animation.
void drawActionResize(cairo_t* cr) {
    cairo_rectangle(cr, 0.5, 0.5, 3.0, 14.0);
    fillOutlined(cr);
    cairo_rectangle(cr, 3.5, 6.5, 6.0, 3.0);
    fillOutlined(cr);
    arrowHead(cr, 15.0, 8.0, 1, 6.0, 5.0);
    fillOutlined(cr);
}

// Hot spot (0, 2): a frame's edge with an arrow pulling it outwards.
void drawExtendFrame(cairo_t* cr, int direction) {
    double const edgeX = direction < 0 ? 12.5 : 0.5;
    cairo_rectangle(cr, edgeX, 0.5, 3.0, 14.0);
    fillOutlined(cr);
    double const tipX = direction < 0 ? 0.5 : 15.5;
    arrowHead(cr, tipX, 8.0, direction, 6.0, 5.0);
    fillOutlined(cr);
    double const shaftX = direction < 0 ? 6.5 : 3.5;
    cairo_rectangle(cr, shaftX, 6.5, 6.0, 3.0);
    fillOutlined(cr);
}

// Hot spot (13, 7), the centre: arrows to both sides around a clock face, the clip-speed handle.
void drawClipSpeed(cairo_t* cr) {
    arrowHead(cr, 0.5, 7.5, -1, 5.0, 4.5);
    fillOutlined(cr);
    arrowHead(cr, 26.5, 7.5, 1, 5.0, 4.5);
    fillOutlined(cr);
    cairo_arc(cr, 13.5, 7.5, 6.5, 0.0, 2.0 * M_PI);
    fillOutlined(cr);
    cairo_move_to(cr, 13.5, 7.5);
    cairo_line_to(cr, 13.5, 3.0);
    cairo_move_to(cr, 13.5, 7.5);
    cairo_line_to(cr, 16.5, 7.5);
    cairo_stroke(cr);
}

// The splitter's divider, stretched over the divider's 5-point height: a dark bar with a light
// top edge and a dark bottom edge.
void drawSplitter(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.20, 0.20, 0.21);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.42, 0.42, 0.44);
    cairo_rectangle(cr, 0.0, 0.0, 8.0, 1.0);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.08);
    cairo_rectangle(cr, 0.0, 4.0, 8.0, 1.0);
    cairo_fill(cr);
}

// The zoom slider's knob: a light round knob with a grey rim.
void drawSliderKnob(cairo_t* cr) {
    cairo_arc(cr, 5.5, 5.5, 4.5, 0.0, 2.0 * M_PI);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    cairo_stroke(cr);
}

// The level meter's background: a dark tile with a faint dot, repeated.
void drawBackgroundTile(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.11, 0.11, 0.12);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.17, 0.17, 0.18);
    cairo_rectangle(cr, 0.0, 0.0, 1.0, 1.0);
    cairo_fill(cr);
}

// The fill of a clip whose file is missing: dark grey crossed by dull red stripes, 20 pixels a
// repeat so that neighbouring clips' tiles line up.
void drawOfflineSourceTile(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.17);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.45, 0.12, 0.12);
    cairo_set_line_width(cr, 4.0);
    for (double offset : {-20.0, 0.0, 20.0}) {
        cairo_move_to(cr, offset, 20.0);
        cairo_line_to(cr, offset + 20.0, 0.0);
    }
    cairo_stroke(cr);
}

// The range selection's fill: translucent blue with a lighter diagonal, repeated.
void drawRegionSelection(cairo_t* cr) {
    cairo_set_source_rgba(cr, 0.30, 0.55, 1.0, 0.35);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 0.55, 0.75, 1.0, 0.45);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, 0.0, 8.0);
    cairo_line_to(cr, 8.0, 0.0);
    cairo_stroke(cr);
}

// The recorder window's screen toggle: its left part on (blue) and off (grey) with a dark well
// where the picture of what is recorded goes, and the picture of a region to be drawn: a dashed
// frame on dark glass.
void drawScreenModeLeft(cairo_t* cr, bool on) {
    if (on)
        cairo_set_source_rgb(cr, 0.24, 0.43, 0.78);
    else
        cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.09);
    cairo_rectangle(cr, 13.0, 18.0, 94.0, 60.0);
    cairo_fill(cr);
}

void drawRegionImage(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.16, 0.18, 0.22);
    cairo_paint(cr);
    static double const dash[] = {4.0, 3.0};
    cairo_set_dash(cr, dash, 2, 0.0);
    cairo_set_source_rgb(cr, 0.85, 0.88, 0.95);
    cairo_set_line_width(cr, 2.0);
    cairo_rectangle(cr, 16.0, 12.0, 60.0, 34.0);
    cairo_stroke(cr);
}

// The pull-down end of a toggle with a menu: a dark rounded key with a small arrow pointing down;
// pressed, the key is darker and the arrow lighter.
void drawPopUp(cairo_t* cr, bool pressed) {
    double const shade = pressed ? 0.12 : 0.28;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 15.5, 4.5, 4.0, -M_PI / 2.0, 0.0);
    cairo_arc(cr, 15.5, 17.5, 4.0, 0.0, M_PI / 2.0);
    cairo_line_to(cr, 0.5, 21.5);
    cairo_line_to(cr, 0.5, 0.5);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, shade, shade, shade, 1.0);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 1.0);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    double const arrow = pressed ? 1.0 : 0.85;
    cairo_move_to(cr, 6.0, 9.0);
    cairo_line_to(cr, 14.0, 9.0);
    cairo_line_to(cr, 10.0, 14.0);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, arrow, arrow, arrow, 1.0);
    cairo_fill(cr);
}

// The toolbar's band: a light grey gradient with a darker line along its bottom.
void drawMiddleBar(cairo_t* cr, double width, double height) {
    cairo_pattern_t* band = cairo_pattern_create_linear(0.0, 0.0, 0.0, height);
    cairo_pattern_add_color_stop_rgb(band, 0.0, 0.86, 0.86, 0.86);
    cairo_pattern_add_color_stop_rgb(band, 1.0, 0.72, 0.72, 0.72);
    cairo_rectangle(cr, 0.0, 0.0, width, height);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    cairo_rectangle(cr, 0.0, height - 1.0, width, 1.0);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
    cairo_fill(cr);
}

// A round toolbar button of the given size: dark grey (darker while pressed, lighter glyph while on),
// its glyph drawn in white by the caller's function over a side-by-side unit square.
void drawRoundButton(cairo_t* cr, double size, bool down,
                     std::function<void(cairo_t*, double)> const& glyph) {
    double const r = size / 2.0 - 1.0;
    cairo_arc(cr, size / 2.0, size / 2.0, r, 0.0, 2.0 * M_PI);
    double const shade = down ? 0.15 : 0.32;
    cairo_set_source_rgb(cr, shade, shade, shade);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, down ? 1.0 : 0.92, down ? 1.0 : 0.92, down ? 1.0 : 0.92);
    glyph(cr, size);
}

// Glyphs in a button of side s, centred.
void triangle(cairo_t* cr, double s, double left, double direction) {
    double const h = s * 0.22;
    cairo_move_to(cr, left, s / 2.0 - h);
    cairo_line_to(cr, left + direction * h * 1.6, s / 2.0);
    cairo_line_to(cr, left, s / 2.0 + h);
    cairo_close_path(cr);
    cairo_fill(cr);
}
void bar(cairo_t* cr, double s, double left, double width) {
    double const h = s * 0.22;
    cairo_rectangle(cr, left, s / 2.0 - h, width, 2.0 * h);
    cairo_fill(cr);
}
void glyphPlay(cairo_t* cr, double s) {
    triangle(cr, s, s * 0.40, 1.0);
}
void glyphPause(cairo_t* cr, double s) {
    bar(cr, s, s * 0.35, s * 0.1);
    bar(cr, s, s * 0.55, s * 0.1);
}
void glyphRewind(cairo_t* cr, double s) {
    bar(cr, s, s * 0.26, s * 0.07);
    triangle(cr, s, s * 0.55, -1.0);
    triangle(cr, s, s * 0.75, -1.0);
}
void glyphFastForward(cairo_t* cr, double s) {
    triangle(cr, s, s * 0.25, 1.0);
    triangle(cr, s, s * 0.45, 1.0);
    bar(cr, s, s * 0.67, s * 0.07);
}
void glyphFrameBackward(cairo_t* cr, double s) {
    bar(cr, s, s * 0.32, s * 0.07);
    triangle(cr, s, s * 0.68, -1.0);
}
void glyphFrameForward(cairo_t* cr, double s) {
    triangle(cr, s, s * 0.32, 1.0);
    bar(cr, s, s * 0.61, s * 0.07);
}
// Four tiles: the assets.
void glyphMedia(cairo_t* cr, double s) {
    double const t = s * 0.16;
    for (double x : {s * 0.32, s * 0.52})
        for (double y : {s * 0.32, s * 0.52}) {
            cairo_rectangle(cr, x, y, t, t);
            cairo_fill(cr);
        }
}
void glyphRecord(cairo_t* cr, double s) {
    cairo_arc(cr, s / 2.0, s / 2.0, s * 0.2, 0.0, 2.0 * M_PI);
    cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
    cairo_fill(cr);
}
// Two crop corners.
void glyphCrop(cairo_t* cr, double s) {
    cairo_set_line_width(cr, 2.0);
    cairo_move_to(cr, s * 0.38, s * 0.25);
    cairo_line_to(cr, s * 0.38, s * 0.62);
    cairo_line_to(cr, s * 0.75, s * 0.62);
    cairo_move_to(cr, s * 0.25, s * 0.38);
    cairo_line_to(cr, s * 0.62, s * 0.38);
    cairo_line_to(cr, s * 0.62, s * 0.75);
    cairo_stroke(cr);
}
// Three sliders: the properties.
void glyphProperties(cairo_t* cr, double s) {
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 3; ++i) {
        double const y = s * (0.33 + 0.17 * i);
        cairo_move_to(cr, s * 0.28, y);
        cairo_line_to(cr, s * 0.72, y);
        cairo_stroke(cr);
        cairo_arc(cr, s * (0.38 + 0.12 * i), y, s * 0.05, 0.0, 2.0 * M_PI);
        cairo_fill(cr);
    }
}
// A magnifier with a plus (zoom to the maximum) or a minus (back to the previous zoom).
void glyphZoom(cairo_t* cr, double s, bool plus) {
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, s * 0.45, s * 0.45, s * 0.2, 0.0, 2.0 * M_PI);
    cairo_stroke(cr);
    cairo_move_to(cr, s * 0.59, s * 0.59);
    cairo_line_to(cr, s * 0.75, s * 0.75);
    cairo_stroke(cr);
    cairo_move_to(cr, s * 0.35, s * 0.45);
    cairo_line_to(cr, s * 0.55, s * 0.45);
    if (plus) {
        cairo_move_to(cr, s * 0.45, s * 0.35);
        cairo_line_to(cr, s * 0.45, s * 0.55);
    }
    cairo_stroke(cr);
}

// --- crash reporting: the application's icon, which a crash hand-off carries to the reporter ---
// A rounded blue square with a white play triangle.
void drawApplicationIcon(cairo_t* cr, double s) {
    double const r = s * 0.18;
    cairo_new_sub_path(cr);
    cairo_arc(cr, s - r, r, r, -M_PI / 2, 0);
    cairo_arc(cr, s - r, s - r, r, 0, M_PI / 2);
    cairo_arc(cr, r, s - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, s);
    cairo_pattern_add_color_stop_rgb(fill, 0, 0.25, 0.55, 0.95);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.10, 0.30, 0.70);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_move_to(cr, s * 0.38, s * 0.28);
    cairo_line_to(cr, s * 0.74, s * 0.5);
    cairo_line_to(cr, s * 0.38, s * 0.72);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}
// --- end crash reporting ---

// --- the lecture-server dialog's header: a dark blue band with the application's icon at its left and
// a lectern's screen, three lines of a slide, beside it ---
void drawPelluxHeader(cairo_t* cr, double width, double height) {
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(band, 0, 0.13, 0.24, 0.45);
    cairo_pattern_add_color_stop_rgb(band, 1, 0.06, 0.12, 0.28);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    double const icon = height * 0.7;
    double const margin = (height - icon) / 2.0;
    cairo_save(cr);
    cairo_translate(cr, margin, margin);
    drawApplicationIcon(cr, icon);
    cairo_restore(cr);
    double const screenLeft = margin * 2 + icon;
    double const screenWidth = icon * 1.6;
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 2.0);
    cairo_rectangle(cr, screenLeft + 1, margin + 1, screenWidth - 2, icon - 2);
    cairo_stroke(cr);
    for (int line = 0; line < 3; ++line) {
        double const y = margin + icon * (0.3 + 0.2 * line);
        cairo_rectangle(cr, screenLeft + icon * 0.2, y, screenWidth * (line == 0 ? 0.6 : 0.45), 2.0);
        cairo_fill(cr);
    }
}
// --- end the lecture-server dialog's header ---

// --- the recorder's tray icon: a grey ring at rest, a red dot in a red ring while it records ---
void drawTrayIcon(cairo_t* cr, double s, bool recording) {
    double const c = s / 2.0;
    cairo_set_line_width(cr, s * 0.1);
    cairo_arc(cr, c, c, s * 0.4, 0.0, 2.0 * M_PI);
    if (recording)
        cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
    else
        cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, s * 0.22, 0.0, 2.0 * M_PI);
    if (recording)
        cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
    else
        cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    cairo_fill(cr);
}
// --- end the recorder's tray icon ---

// --- canvas handles: white, so that the canvas tints them with the selection colour; a dark rim
// keeps them visible on light clips ---
void drawHandle(cairo_t* cr, double size, bool filled, bool square) {
    double const c = size / 2.0;
    double const r = size / 2.0 - 2.0;
    auto path = [&] {
        if (square)
            cairo_rectangle(cr, c - r, c - r, 2 * r, 2 * r);
        else
            cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    };
    path();
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    path();
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    if (filled)
        cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

void drawAnchor(cairo_t* cr, double size, bool filled) {
    drawHandle(cr, size, filled, false);
    double const c = size / 2.0;
    cairo_move_to(cr, c, 2);
    cairo_line_to(cr, c, size - 2);
    cairo_move_to(cr, 2, c);
    cairo_line_to(cr, size - 2, c);
    cairo_set_source_rgba(cr, filled ? 0 : 1, filled ? 0 : 1, filled ? 0 : 1, 1);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}
// --- end canvas handles ---
// --- markers and captions ---
// The marker rail's and the caption lane's texture: faint light diagonals on nothing, so the
// gradient beneath shows through. 6 pixels a repeat.
void drawTOCPattern(cairo_t* cr) {
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.06);
    cairo_set_line_width(cr, 1.0);
    for (double offset : {-6.0, 0.0, 6.0}) {
        cairo_move_to(cr, offset, 6.0);
        cairo_line_to(cr, offset + 6.0, 0.0);
    }
    cairo_stroke(cr);
}

// A marker entry's picture frame: a rounded light border around the thumbnail's place (inset 4 at
// the sides, 6 at the top, 3 at the bottom), yellow while the entry is selected.
void drawMarkerFrame(cairo_t* cr, double width, double height, bool selected) {
    double const radius = 3.0;
    cairo_new_sub_path(cr);
    cairo_arc(cr, width - radius - 0.5, radius + 0.5, radius, -M_PI / 2, 0);
    cairo_arc(cr, width - radius - 0.5, height - radius - 0.5, radius, 0, M_PI / 2);
    cairo_arc(cr, radius + 0.5, height - radius - 0.5, radius, M_PI / 2, M_PI);
    cairo_arc(cr, radius + 0.5, radius + 0.5, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.08);
    cairo_fill_preserve(cr);
    if (selected)
        cairo_set_source_rgb(cr, 1.0, 0.82, 0.2);
    else
        cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// A marker's diamond, 11 pixels across, with a dark rim.
void drawDiamond(cairo_t* cr, double red, double green, double blue) {
    cairo_move_to(cr, 5.5, 0.5);
    cairo_line_to(cr, 10.5, 5.5);
    cairo_line_to(cr, 5.5, 10.5);
    cairo_line_to(cr, 0.5, 5.5);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.6);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}
// --- end markers and captions ---

// Each image is written twice: as drawn, and drawn at twice the size ("name@2x.png") for screens
// with two device pixels to a point, where the first would show blocky.
bool writeImage(Image const& image, std::string const& folder) {
    for (int const scale : {1, 2}) {
        Surface surface(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width * scale, image.height * scale),
            cairo_surface_destroy);
        Context cr(cairo_create(surface.get()), cairo_destroy);
        cairo_scale(cr.get(), scale, scale);
        image.draw(cr.get());
        cairo_surface_flush(surface.get());
        std::string const path = folder + "/" + image.name + (scale == 1 ? "" : "@2x") + ".png";
        cairo_status_t const status = cairo_surface_write_to_png(surface.get(), path.c_str());
        if (status != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "DrawInterfaceImages: cannot write %s: %s\n", path.c_str(),
                         cairo_status_to_string(status));
            return false;
        }
    }
    return true;
}

// The frame the panels' colour wells draw over their colour: a border with a clear middle and a
// small pointer in the lower right corner; blue while the well is active.
void drawWellMask(cairo_t* cr, double width, double height, bool selected) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_rectangle(cr, 3, 3, width - 6, height - 6);
    if (selected)
        cairo_set_source_rgba(cr, 0.2, 0.45, 0.9, 1.0);
    else
        cairo_set_source_rgba(cr, 0.45, 0.45, 0.45, 1.0);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_move_to(cr, width - 13.5, height - 3.5);
    cairo_line_to(cr, width - 3.5, height - 3.5);
    cairo_line_to(cr, width - 3.5, height - 13.5);
    cairo_close_path(cr);
    fillOutlined(cr);
}

// The screen colour picker's loupe: a ring round the enlargement with a handle to the lower right.
void drawMagnifier(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 0.15, 0.15, 0.15, 1.0);
    cairo_set_line_width(cr, 6.0);
    cairo_move_to(cr, 28.0, 28.0);
    cairo_line_to(cr, 44.0, 44.0);
    cairo_stroke(cr);
    cairo_arc(cr, 18.0, 18.0, 13.5, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
}

// --- timeline arrows, handle and effect bars ---
// An animation arrow's head: a rounded body narrowing to a point at its right end, in the arrow's
// colour; the tail a band of the same colour, stretched along the arrow.
void drawArrowHead(cairo_t* cr, double red, double green, double blue) {
    cairo_move_to(cr, 0.0, 4.0);
    cairo_line_to(cr, 7.0, 4.0);
    cairo_line_to(cr, 7.0, 1.0);
    cairo_line_to(cr, 14.0, 8.0);
    cairo_line_to(cr, 7.0, 15.0);
    cairo_line_to(cr, 7.0, 12.0);
    cairo_line_to(cr, 0.0, 12.0);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.5);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void drawArrowTail(cairo_t* cr, double red, double green, double blue) {
    cairo_rectangle(cr, 0.0, 0.0, 8.0, 8.0);
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_fill(cr);
    cairo_rectangle(cr, 0.0, 0.0, 8.0, 1.0);
    cairo_rectangle(cr, 0.0, 7.0, 8.0, 1.0);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.5);
    cairo_fill(cr);
}

void drawKeyframeDot(cairo_t* cr, bool on) {
    cairo_arc(cr, 3.5, 3.5, 3.0, 0, 2 * M_PI);
    if (on)
        cairo_set_source_rgb(cr, 1.0, 0.85, 0.1);
    else
        cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    fillOutlined(cr);
}

// The playhead's handle: a pale shield pointing down at the playhead's line.
void drawPlayheadHandle(cairo_t* cr) {
    cairo_move_to(cr, 0.5, 0.5);
    cairo_line_to(cr, 10.5, 0.5);
    cairo_line_to(cr, 10.5, 10.5);
    cairo_line_to(cr, 5.5, 15.5);
    cairo_line_to(cr, 0.5, 10.5);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    fillOutlined(cr);
}

void drawEffectGripper(cairo_t* cr) {
    for (double x : {1.0, 3.0, 5.0}) {
        cairo_rectangle(cr, x, 2.0, 1.0, 8.0);
    }
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.7);
    cairo_fill(cr);
}

void drawClickMark(cairo_t* cr) {
    cairo_arc(cr, 5.5, 5.5, 4.5, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1.0, 0.3, 0.2);
    fillOutlined(cr);
}
// One segment of an effect bar, 16 high: a rounded left or right cap 6 wide, or a 1-wide middle to
// repeat; a glossy band in the bar's colour.
void drawBarSegment(cairo_t* cr, int segment, double width, double red, double green, double blue) {
    double const height = 16.0;
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(band, 0.0, std::min(1.0, red + 0.25), std::min(1.0, green + 0.25),
                                     std::min(1.0, blue + 0.25));
    cairo_pattern_add_color_stop_rgb(band, 1.0, red * 0.7, green * 0.7, blue * 0.7);
    if (segment == 0)
        cairo_rectangle(cr, 0, 0, width, height);
    else {
        // A cap: the rounded end on its own side.
        double const x = segment < 0 ? 0.0 : -width;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + 4.0, 4.0, 4.0, M_PI, 1.5 * M_PI);
        cairo_arc(cr, x + 2.0 * width - 4.0, 4.0, 4.0, 1.5 * M_PI, 2.0 * M_PI);
        cairo_arc(cr, x + 2.0 * width - 4.0, height - 4.0, 4.0, 0.0, 0.5 * M_PI);
        cairo_arc(cr, x + 4.0, height - 4.0, 4.0, 0.5 * M_PI, M_PI);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
}
// --- end timeline arrows, handle and effect bars ---

// --- a clip's effect drawer bar and its effect-added badge ---
// The bar along a clip's bottom edge, in the drawer's bottom margin: a dark strip (lighter while the
// pointer is over it) with rounded lower corners at its caps.
void drawDrawerSegment(cairo_t* cr, int segment, double width, bool on) {
    double const height = 4.0;
    double const shade = on ? 0.42 : 0.24;
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(band, 0.0, shade + 0.12, shade + 0.12, shade + 0.12);
    cairo_pattern_add_color_stop_rgb(band, 1.0, shade, shade, shade);
    if (segment == 0) {
        cairo_rectangle(cr, 0, 0, width, height);
    } else {
        double const r = 2.0;
        double const x = segment < 0 ? 0.0 : -width;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x, 0.0);
        cairo_line_to(cr, x + 2.0 * width, 0.0);
        cairo_arc(cr, x + 2.0 * width - r, height - r, r, 0.0, 0.5 * M_PI);
        cairo_arc(cr, x + r, height - r, r, 0.5 * M_PI, M_PI);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    cairo_rectangle(cr, 0, 0, width, 1.0);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, on ? 0.35 : 0.18);
    cairo_fill(cr);
}

// The drawer's button in the middle of the bar: a tab twice as tall as the bar with a small
// triangle, pointing down to open the drawer and up to close it.
void drawDrawerControl(cairo_t* cr, bool open, bool on) {
    double const width = 22.0;
    double const height = 8.0;
    double const shade = on ? 0.5 : 0.3;
    double const r = 2.5;
    cairo_new_sub_path(cr);
    cairo_arc(cr, r, r, r, M_PI, 1.5 * M_PI);
    cairo_arc(cr, width - r, r, r, 1.5 * M_PI, 2.0 * M_PI);
    cairo_arc(cr, width - r, height - r, r, 0.0, 0.5 * M_PI);
    cairo_arc(cr, r, height - r, r, 0.5 * M_PI, M_PI);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, shade, shade, shade);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.12);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    double const cx = width / 2.0;
    if (open) {
        cairo_move_to(cr, cx - 3.0, 5.5);
        cairo_line_to(cr, cx + 3.0, 5.5);
        cairo_line_to(cr, cx, 2.5);
    } else {
        cairo_move_to(cr, cx - 3.0, 2.5);
        cairo_line_to(cr, cx + 3.0, 2.5);
        cairo_line_to(cr, cx, 5.5);
    }
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    cairo_fill(cr);
}

// The badge behind "Added ..." over a clip that got an effect: a dark rounded plate.
void drawAddedEffectBadge(cairo_t* cr) {
    double const width = 130.0;
    double const height = 26.0;
    double const r = 6.0;
    cairo_new_sub_path(cr);
    cairo_arc(cr, r + 0.5, r + 0.5, r, M_PI, 1.5 * M_PI);
    cairo_arc(cr, width - r - 0.5, r + 0.5, r, 1.5 * M_PI, 2.0 * M_PI);
    cairo_arc(cr, width - r - 0.5, height - r - 0.5, r, 0.0, 0.5 * M_PI);
    cairo_arc(cr, r + 0.5, height - r - 0.5, r, 0.5 * M_PI, M_PI);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.05, 0.05, 0.05, 0.8);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.5);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}
// --- end a clip's effect drawer bar and its effect-added badge ---

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: DrawInterfaceImages <folder>\n");
        return 2;
    }
    Image const images[] = {
        {"AdjustActionCursor", 16, 16, drawActionResize},
        {"ExtendFrameLeft", 16, 16, [](cairo_t* cr) { drawExtendFrame(cr, -1); }},
        {"ExtendFrameRight", 16, 16, [](cairo_t* cr) { drawExtendFrame(cr, 1); }},
        {"ClipSpeedCursor", 27, 15, drawClipSpeed},
        {"Splitter", 8, 5, drawSplitter},
        {"SliderKnob", 11, 11, drawSliderKnob},
        {"BackgroundTile", 4, 4, drawBackgroundTile},
        {"OfflineSourceTile", 20, 20, drawOfflineSourceTile},
        {"RegionSelectionImage", 8, 8, drawRegionSelection},
        {"PopUpNormal", 20, 22, [](cairo_t* cr) { drawPopUp(cr, false); }},
        {"PopUpPressed", 20, 22, [](cairo_t* cr) { drawPopUp(cr, true); }},
        {"MiddleBar", 64, 48, [](cairo_t* cr) { drawMiddleBar(cr, 64, 48); }},
        {"ScreenModeLeftOn", 120, 90, [](cairo_t* cr) { drawScreenModeLeft(cr, true); }},
        {"ScreenModeLeftOff", 120, 90, [](cairo_t* cr) { drawScreenModeLeft(cr, false); }},
        {"Region", 92, 58, drawRegionImage},
    };
    // The toolbar's buttons, 30 pixels round, each with its pressed (or switched-on) look; the
    // status bar's zoom button, 22.
    struct Button {
        char const* normal;
        char const* down;
        std::function<void(cairo_t*, double)> glyph;
    };
    Button const buttons[] = {
        {"Play", "Play_Down", glyphPlay},
        {"Pause", "Pause_Down", glyphPause},
        {"RW", "RW_Down", glyphRewind},
        {"FF", "FF_Down", glyphFastForward},
        {"FrameBackward", "FrameBackward_Down", glyphFrameBackward},
        {"FrameForward", "FrameForward_Down", glyphFrameForward},
        {"MediaButtonOff", "MediaButtonOn", glyphMedia},
        {"CropOff", "CropOn", glyphCrop},
        {"PropertiesOff", "PropertiesOn", glyphProperties},
    };
    std::vector<Image> drawn(std::begin(images), std::end(images));
    for (Button const& button : buttons) {
        drawn.push_back({button.normal, 30, 30,
                         [glyph = button.glyph](cairo_t* cr) { drawRoundButton(cr, 30, false, glyph); }});
        drawn.push_back({button.down, 30, 30,
                         [glyph = button.glyph](cairo_t* cr) { drawRoundButton(cr, 30, true, glyph); }});
    }
    // The record button has one look per recorder state: record, and pause while recording.
    drawn.push_back(
        {"RecordingButton", 30, 30, [](cairo_t* cr) { drawRoundButton(cr, 30, false, glyphRecord); }});
    drawn.push_back(
        {"PauseRecording", 30, 30, [](cairo_t* cr) { drawRoundButton(cr, 30, false, glyphPause); }});
    for (bool plus : {true, false}) {
        auto const glyph = [plus](cairo_t* cr, double s) { glyphZoom(cr, s, plus); };
        drawn.push_back({plus ? "ZoomBigNormal" : "ZoomSmallNormal", 22, 22,
                         [glyph](cairo_t* cr) { drawRoundButton(cr, 22, false, glyph); }});
        drawn.push_back({plus ? "ZoomBigDown" : "ZoomSmallDown", 22, 22,
                         [glyph](cairo_t* cr) { drawRoundButton(cr, 22, true, glyph); }});
    }
    // --- canvas handles ---
    drawn.push_back({"ControlPoint", 11, 11, [](cairo_t* cr) { drawHandle(cr, 11, false, false); }});
    drawn.push_back({"ControlPointFilled", 11, 11, [](cairo_t* cr) { drawHandle(cr, 11, true, false); }});
    drawn.push_back({"ControlPointCrop", 11, 11, [](cairo_t* cr) { drawHandle(cr, 11, false, true); }});
    drawn.push_back({"ControlPointFilledCrop", 11, 11, [](cairo_t* cr) { drawHandle(cr, 11, true, true); }});
    drawn.push_back({"AnchorPoint", 15, 15, [](cairo_t* cr) { drawAnchor(cr, 15, false); }});
    drawn.push_back({"AnchorPointFilled", 15, 15, [](cairo_t* cr) { drawAnchor(cr, 15, true); }});
    // --- end canvas handles ---
    // --- markers and captions ---
    drawn.push_back({"TOCPattern", 6, 6, drawTOCPattern});
    drawn.push_back({"Markerframe", 80, 54, [](cairo_t* cr) { drawMarkerFrame(cr, 80, 54, false); }});
    drawn.push_back({"MarkerframeON", 80, 54, [](cairo_t* cr) { drawMarkerFrame(cr, 80, 54, true); }});
    drawn.push_back({"GreenDiamond", 11, 11, [](cairo_t* cr) { drawDiamond(cr, 0.2, 0.85, 0.25); }});
    drawn.push_back({"TurquoiseDiamond", 11, 11, [](cairo_t* cr) { drawDiamond(cr, 0.1, 0.8, 0.8); }});
    // The caption strip's drop-down button, in the look of the other pop-up buttons.
    drawn.push_back({"CaptionControlDropDown", 20, 22, [](cairo_t* cr) { drawPopUp(cr, false); }});
    drawn.push_back({"CaptionControlDropDownPressed", 20, 22, [](cairo_t* cr) { drawPopUp(cr, true); }});
    // --- end markers and captions ---
    // --- colour wells and the screen colour picker ---
    for (char const* name : {"pui_CalloutFillPicker", "pui_TextPicker"}) {
        drawn.push_back({name, 44, 42, [](cairo_t* cr) { drawWellMask(cr, 44, 42, false); }});
        drawn.push_back({std::string(name) == "pui_TextPicker" ? "pui_TextPicker_Selected"
                                                               : "pui_CalloutFillPicker_Selected",
                         44, 42, [](cairo_t* cr) { drawWellMask(cr, 44, 42, true); }});
    }
    drawn.push_back({"magnifier", 48, 48, drawMagnifier});
    // --- end colour wells and the screen colour picker ---
    // --- callout panel: the outline colour well's masks ---
    drawn.push_back(
        {"pui_CalloutOutlinePicker", 44, 42, [](cairo_t* cr) { drawWellMask(cr, 44, 42, false); }});
    drawn.push_back(
        {"pui_CalloutOutlinePicker_Selected", 44, 42, [](cairo_t* cr) { drawWellMask(cr, 44, 42, true); }});
    // --- end callout panel ---
    // --- timeline arrows, handle and effect bars ---
    struct ArrowLook {
        char const* head;
        char const* tail;
        double red, green, blue;
    };
    ArrowLook const arrows[] = {
        {"AnimationOnFront", "AnimationTailOn", 1.0, 0.85, 0.1},
        {"AnimationOffFront", "AnimationTailOff", 0.35, 0.6, 0.95},
        {"AudioAnimationFront", "AudioAnimationTail", 0.3, 0.8, 0.4},
    };
    for (ArrowLook const& look : arrows) {
        drawn.push_back(
            {look.head, 15, 16, [look](cairo_t* cr) { drawArrowHead(cr, look.red, look.green, look.blue); }});
        drawn.push_back(
            {look.tail, 8, 8, [look](cairo_t* cr) { drawArrowTail(cr, look.red, look.green, look.blue); }});
    }
    drawn.push_back({"KeyframeOn", 7, 7, [](cairo_t* cr) { drawKeyframeDot(cr, true); }});
    drawn.push_back({"KeyframeOff", 7, 7, [](cairo_t* cr) { drawKeyframeDot(cr, false); }});
    drawn.push_back({"playhead", 11, 16, drawPlayheadHandle});
    drawn.push_back({"EffectDrawerGripper", 7, 12, drawEffectGripper});
    drawn.push_back({"CursorEffectClickImage", 11, 11, drawClickMark});
    struct BarLook {
        char const* left;
        char const* repeat;
        char const* right;
        double red, green, blue;
    };
    BarLook const bars[] = {
        {"VideoFXLeftEdge", "VideoFXRepeat", "VideoFXRightEdge", 0.3, 0.45, 0.8},
        {"AudioFXLeftEdge", "AudioFXRepeat", "AudioFXRightEdge", 0.25, 0.65, 0.35},
        {"CursorFXLeftEdge", "CursorFXRepeat", "CursorFXRightEdge", 0.75, 0.45, 0.2},
        {"ClipSpeedLeft", "ClipSpeedRepeating", "ClipSpeedRight", 0.5, 0.3, 0.7},
        {"ClipSpeedLeft_selected", "SelectionRepeat", "ClipSpeedRight_selected", 0.9, 0.85, 0.3},
        {"SelectionLeftEdge", "SelectionRepeat", "SelectionRightEdge", 0.9, 0.85, 0.3},
    };
    for (BarLook const& look : bars) {
        drawn.push_back({look.left, 6, 16, [look](cairo_t* cr) {
                             drawBarSegment(cr, -1, 6, look.red, look.green, look.blue);
                         }});
        drawn.push_back({look.repeat, 1, 16,
                         [look](cairo_t* cr) { drawBarSegment(cr, 0, 1, look.red, look.green, look.blue); }});
        drawn.push_back({look.right, 6, 16,
                         [look](cairo_t* cr) { drawBarSegment(cr, 1, 6, look.red, look.green, look.blue); }});
    }
    // --- end timeline arrows, handle and effect bars ---
    // --- a clip's effect drawer bar and its effect-added badge ---
    for (bool const on : {false, true}) {
        drawn.push_back({on ? "EffectDrawerLeftCapOn" : "EffectDrawerLeftCapOff", 6, 4,
                         [on](cairo_t* cr) { drawDrawerSegment(cr, -1, 6, on); }});
        drawn.push_back({on ? "EffectDrawerRepeatingOn" : "EffectDrawerRepeatingOff", 1, 4,
                         [on](cairo_t* cr) { drawDrawerSegment(cr, 0, 1, on); }});
        drawn.push_back({on ? "EffectDrawerRightCapOn" : "EffectDrawerRightCapOff", 6, 4,
                         [on](cairo_t* cr) { drawDrawerSegment(cr, 1, 6, on); }});
        drawn.push_back({on ? "EffectDrawerControlClosedOn" : "EffectDrawerControlClosedOff", 22, 8,
                         [on](cairo_t* cr) { drawDrawerControl(cr, false, on); }});
        drawn.push_back({on ? "EffectDrawerControlOpenOn" : "EffectDrawerControlOpenOff", 22, 8,
                         [on](cairo_t* cr) { drawDrawerControl(cr, true, on); }});
    }
    drawn.push_back({"AddFXimage", 130, 26, drawAddedEffectBadge});
    // --- end a clip's effect drawer bar and its effect-added badge ---
    // --- the recorder's tray icon ---
    drawn.push_back({"Standby", 22, 22, [](cairo_t* cr) { drawTrayIcon(cr, 22, false); }});
    drawn.push_back({"Recording", 22, 22, [](cairo_t* cr) { drawTrayIcon(cr, 22, true); }});
    // --- end the recorder's tray icon ---
    // --- crash reporting ---
    drawn.push_back({"Veltrano", 64, 64, [](cairo_t* cr) { drawApplicationIcon(cr, 64); }});
    // --- end crash reporting ---
    drawn.push_back({"VeltranoPelluxHeader", 400, 56, [](cairo_t* cr) { drawPelluxHeader(cr, 400, 56); }});
    bool written = true;
    for (Image const& image : drawn)
        written = writeImage(image, argv[1]) && written;
    return written ? 0 : 1;
}
