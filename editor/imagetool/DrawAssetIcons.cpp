// Draws the icons of the asset bin's built-in assets (animations, transitions, video, audio and cursor
// effects) as PNG files into the folder given as the only argument, at build time: each a rounded
// tile in the colour of its kind with a white sign of what it does, drawn here with Cairo, so that no
// picture is kept in the source tree. With "--tiles" before the folder it draws the backgrounds the
// bin's grids show behind each kind's items instead (a darker panel of the kind's colour, and the
// lighter selected ones). Prints a line for a file it cannot write and exits 1.

#include "CairoDrawing.h"

#include <algorithm>
#include <array>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using VtImageTool::Context;
using VtImageTool::roundedRectangle;
using VtImageTool::Surface;

// Everything an icon draws is laid out in a space of 56 by 56 units with y growing downwards.
// writeAtBothScales scales the context, so the same coordinates serve the 56 and the 112 pixel
// picture. main paints tile() first and the icon's glyph over it, on a fresh context for each
// file, so no drawing state passes from one icon to the next. Most glyph coordinates are plain
// numbers fitted to 56, so another size needs them redrawn as well.
constexpr int kSize = 56;
constexpr double kCentre = kSize / 2.0;

// Channels run from 0 to 1, as Cairo takes them.
struct Colour {
    double r, g, b;
};

// The kinds' colours.
constexpr Colour kAnimation{0.20, 0.45, 0.85};
constexpr Colour kSound{0.15, 0.60, 0.35};
constexpr Colour kTransition{0.55, 0.30, 0.75};
constexpr Colour kVideoEffect{0.90, 0.50, 0.15};
constexpr Colour kAudioEffect{0.10, 0.55, 0.55};
constexpr Colour kCursor{0.80, 0.20, 0.30};

using Glyph = std::function<void(cairo_t*)>;

// The name becomes the file name, without folder or extension. The glyph runs once per scale, so
// it must draw the same thing each time it is called.
struct Icon {
    std::string name;
    Colour colour;
    Glyph glyph;
};

// The tile: the kind's colour, lighter at the top, with a darker rim.
void tile(cairo_t* cr, Colour c) {
    // The path runs from 2 to 54. The 1.5 wide rim straddles it and reaches 0.75 further out, so
    // it is not cut off at the picture's edge.
    roundedRectangle(cr, 2, 2, kSize - 4, kSize - 4, 9);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 2, 0, kSize - 2);
    // Lightening can pass the top of the range, hence the limit: the red of kVideoEffect, 0.90 +
    // 0.25 = 1.15, becomes 1.0.
    cairo_pattern_add_color_stop_rgb(shade, 0, std::min(1.0, c.r + 0.25), std::min(1.0, c.g + 0.25),
                                     std::min(1.0, c.b + 0.25));
    cairo_pattern_add_color_stop_rgb(shade, 1, c.r * 0.8, c.g * 0.8, c.b * 0.8);
    cairo_set_source(cr, shade);
    // Keeps the path, so that the rim below is stroked along the same outline.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this gives up only the one from its
    // creation.
    cairo_pattern_destroy(shade);
    cairo_set_source_rgb(cr, c.r * 0.5, c.g * 0.5, c.b * 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void white(cairo_t* cr, double alpha = 1.0) {
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
}

// Sets colour, width, caps and joins together, and they stay set after the call. Glyphs rely on
// this when they fill in white after a stroke, or change only the width or the colour for the next
// one.
void pen(cairo_t* cr, double width = 3.0) {
    white(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void arrow(cairo_t* cr, double x0, double y0, double x1, double y1) {
    pen(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    // The head follows the shaft's direction: its tip lies 2 units past the end and its two back
    // corners 9 units behind it, 0.5 radians to either side. For the arrow from (22, 28) to (46,
    // 28) the angle is 0, the tip is (48, 28) and the corners are near (38.1, 32.3) and (38.1,
    // 23.7).
    double const angle = std::atan2(y1 - y0, x1 - x0);
    cairo_move_to(cr, x1 + 2 * std::cos(angle), y1 + 2 * std::sin(angle));
    cairo_line_to(cr, x1 - 9 * std::cos(angle - 0.5), y1 - 9 * std::sin(angle - 0.5));
    cairo_line_to(cr, x1 - 9 * std::cos(angle + 0.5), y1 - 9 * std::sin(angle + 0.5));
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A curved arrow around the centre from angle a0 to a1 (radians, clockwise positive).
void turn(cairo_t* cr, double radius, double a0, double a1) {
    pen(cr);
    // cairo_arc only runs towards growing angles and adds full turns to an end that is smaller
    // than the start. For iconRestore, from 0.3 to -3.6, it would end at about 2.68 and sweep 2.38
    // radians the wrong way instead of 3.9 back, so falling angles need the negative call.
    if (a1 > a0)
        cairo_arc(cr, kCentre, kCentre, radius, a0, a1);
    else
        cairo_arc_negative(cr, kCentre, kCentre, radius, a0, a1);
    cairo_stroke(cr);
    double const x = kCentre + radius * std::cos(a1);
    double const y = kCentre + radius * std::sin(a1);
    // The tangent at the arc's end, a quarter turn ahead of the radius in the direction of travel.
    double const along = a1 + (a1 > a0 ? M_PI / 2 : -M_PI / 2);
    // The shaft is only 3 units long, from 2 before the arc's end to 1 past it, so what shows is
    // the head. It still needs some length, as arrow() takes its direction from the two points.
    arrow(cr, x - 2 * std::cos(along), y - 2 * std::sin(along), x + std::cos(along), y + std::sin(along));
}

// Opacity rising from nothing (or falling to nothing): a wedge filled with a ramp.
void ramp(cairo_t* cr, bool rising, bool falling) {
    // The ramp spans the wedge's width, 12 to 44, and is opaque at the middle whatever the flags
    // say.
    cairo_pattern_t* fade = cairo_pattern_create_linear(12, 0, kSize - 12, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, rising ? 0.1 : 1.0);
    cairo_pattern_add_color_stop_rgba(fade, 0.5, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, falling ? 0.1 : 1.0);
    // Each flag pulls its upper corner in to x = 28. Rising alone gives a slope on the left and an
    // upright right side; with both flags the upper corners meet at (28, 16) and the shape is a
    // triangle.
    cairo_move_to(cr, 12, 40);
    cairo_line_to(cr, rising ? 28 : 12, 16);
    cairo_line_to(cr, falling ? 28 : kSize - 12, 16);
    cairo_line_to(cr, kSize - 12, 40);
    cairo_close_path(cr);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
}

// Leaves white with this alpha as the source, so whatever is drawn next must choose its own
// colour.
void square(cairo_t* cr, double x, double y, double side, double alpha = 1.0) {
    white(cr, alpha);
    cairo_rectangle(cr, x, y, side, side);
    cairo_fill(cr);
}

// Symmetric about y = 28, with its open side at x = 26. That point, (26, 28), is the centre from
// which waves() draws its arcs.
void speaker(cairo_t* cr) {
    white(cr);
    cairo_move_to(cr, 12, 23);
    cairo_line_to(cr, 18, 23);
    cairo_line_to(cr, 26, 15);
    cairo_line_to(cr, 26, 41);
    cairo_line_to(cr, 18, 33);
    cairo_line_to(cr, 12, 33);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void waves(cairo_t* cr, int count) {
    pen(cr, 2.5);
    for (int i = 0; i < count; ++i) {
        // Radii are 7, 13 and 19 for three waves. Each arc is stroked on its own, since an arc
        // added to an unfinished path is joined to it by a straight line.
        cairo_arc(cr, 26, 28, 7.0 + 6.0 * i, -M_PI / 4, M_PI / 4);
        cairo_stroke(cr);
    }
}

void wave(cairo_t* cr, double amplitude, double clip) {
    pen(cr, 2.5);
    for (int x = 10; x <= kSize - 10; ++x) {
        // A period is 18 units, so the 36 units from 10 to 46 hold two whole waves.
        double y = amplitude * std::sin((x - 10) * 2 * M_PI / 18.0);
        // Flattens the crests beyond the clip. With an amplitude of 16 and a clip of 9, as in
        // iconDeclipper, the tops are cut flat at 9; a clip equal to the amplitude leaves the sine
        // whole.
        y = std::max(-clip, std::min(clip, y));
        if (x == 10)
            cairo_move_to(cr, x, kCentre - y);
        else
            cairo_line_to(cr, x, kCentre - y);
    }
    cairo_stroke(cr);
}

// A positive sign draws a plus in the lens, a negative one a minus, and 0 leaves the lens empty.
void magnifier(cairo_t* cr, int sign) {
    pen(cr);
    cairo_arc(cr, 24, 24, 10, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 5);
    // The ring's edge lies near (31.1, 31.1) on this diagonal, so the handle starts just at its
    // outside.
    cairo_move_to(cr, 32, 32);
    cairo_line_to(cr, 42, 42);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.5);
    if (sign != 0) {
        cairo_move_to(cr, 19, 24);
        cairo_line_to(cr, 29, 24);
        // The upright stroke joins the path of the level one, turning the minus into a plus.
        if (sign > 0) {
            cairo_move_to(cr, 24, 19);
            cairo_line_to(cr, 24, 29);
        }
        cairo_stroke(cr);
    }
}

// The pointer, tip at (x, y).
void pointer(cairo_t* cr, double x, double y) {
    // The outline reaches 14 units right of the tip and 23 below it, which bounds where a caller
    // can place it inside the tile.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + 20);
    cairo_line_to(cr, x + 5, y + 15);
    cairo_line_to(cr, x + 9, y + 23);
    cairo_line_to(cr, x + 12, y + 21);
    cairo_line_to(cr, x + 8, y + 14);
    cairo_line_to(cr, x + 14, y + 14);
    cairo_close_path(cr);
    white(cr);
    cairo_fill_preserve(cr);
    // Black and a thin line remain set afterwards; the cursor icons draw the pointer last.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// A mouse whose left (or right) button is pressed, in the upper right corner.
void mouse(cairo_t* cr, bool left) {
    roundedRectangle(cr, 36, 8, 12, 17, 5);
    white(cr);
    cairo_fill(cr);
    // The two buttons share the edge at x = 42: the left one covers 37 to 42, the right one 42 to
    // 47, both inside the body's 36 to 48.
    cairo_rectangle(cr, left ? 37 : 42, 9, 5, 6);
    cairo_set_source_rgb(cr, 0.95, 0.8, 0.1);
    cairo_fill(cr);
}

// What a click leaves where it was made, around (20, 34).
void clickMark(cairo_t* cr, std::string const& kind) {
    double const x = 22;
    double const y = 32;
    // One thin white pen serves all the kinds; the branches below only add paths.
    pen(cr, 2.0);
    if (kind == "Rings") {
        for (double r : {5.0, 10.0, 15.0}) {
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            cairo_stroke(cr);
        }
    } else if (kind == "Ripple") {
        for (int ring = 1; ring <= 3; ++ring) {
            for (int step = 0; step <= 72; ++step) {
                double const a = step * 2 * M_PI / 72;
                // Eight small lobes ride on each ring: the first varies between 3.8 and 6.2. With
                // 72 steps of 5 degrees a lobe gets nine steps, and the last point falls on the
                // first, so the ring closes without an explicit close.
                double const r = 5.0 * ring + 1.2 * std::sin(8 * a);
                if (step == 0)
                    cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
                else
                    cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
            }
            cairo_stroke(cr);
        }
    } else if (kind == "Warp") {
        for (int step = 0; step <= 120; ++step) {
            // Two full turns in steps of 6 degrees, the radius growing with the angle from 1.5 to
            // about 15.3, which makes a spiral.
            double const a = step * 4 * M_PI / 120;
            double const r = 1.5 + 1.1 * a;
            if (step == 0)
                cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
            else
                cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        }
        cairo_stroke(cr);
    } else if (kind == "Scope") {
        // Circle and cross hairs are one path stroked once; the moves keep them from being joined.
        cairo_arc(cr, x, y, 13, 0, 2 * M_PI);
        cairo_move_to(cr, x - 17, y);
        cairo_line_to(cr, x + 17, y);
        cairo_move_to(cr, x, y - 17);
        cairo_line_to(cr, x, y + 17);
        cairo_stroke(cr);
    } else {
        // Taken by "Target" and by any other name that has no branch above.
        for (double r : {14.0, 9.0, 4.0}) {
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            cairo_stroke(cr);
        }
        cairo_arc(cr, x, y, 1.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// The letters "CC" of closed captions, drawn as two open rings (no font is needed at build time).
void captionLetters(cairo_t* cr) {
    pen(cr, 3);
    for (double x : {22.0, 35.0}) {
        cairo_new_sub_path(cr);
        // Runs from 0.8 radians below the right-hand side round by the left to 0.8 above it,
        // leaving a gap of 1.6 radians open to the right. The letters cover 16 to 28 and 29 to 41,
        // before the pen's width.
        cairo_arc(cr, x, kCentre, 6, 0.8, 2 * M_PI - 0.8);
        cairo_stroke(cr);
    }
}

void frameCorners(cairo_t* cr) {
    pen(cr, 3);
    // Each entry is a corner and the directions that lead inwards from it. The first, (12, 14)
    // with 1 and 1, is drawn from (12, 22) through (12, 14) to (20, 14).
    for (auto [x, y, dx, dy] :
         {std::array<double, 4>{12, 14, 1, 1}, {44, 14, -1, 1}, {12, 42, 1, -1}, {44, 42, -1, -1}}) {
        cairo_move_to(cr, x, y + 8 * dy);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + 8 * dx, y);
    }
    cairo_stroke(cr);
}

// The fixed icons come from the table and ten click icons are added by the loop at its end. Names
// must differ, since each one is a file name and a second would overwrite the first.
std::vector<Icon> icons() {
    std::vector<Icon> all = {
        // The animations and the automatic zoom and pan.
        {"iconRestore", kAnimation, [](cairo_t* cr) { turn(cr, 13, 0.3, -3.6); }},
        {"iconFadeIn", kAnimation, [](cairo_t* cr) { ramp(cr, true, false); }},
        {"iconFadeOut", kAnimation, [](cairo_t* cr) { ramp(cr, false, true); }},
        {"iconZoomIn", kAnimation, [](cairo_t* cr) { magnifier(cr, 1); }},
        {"iconZoomOut", kAnimation, [](cairo_t* cr) { magnifier(cr, -1); }},
        {"iconSpin", kAnimation, [](cairo_t* cr) { turn(cr, 13, -1.2, 4.0); }},
        {"iconCenter", kAnimation,
         [](cairo_t* cr) {
             pen(cr);
             cairo_arc(cr, kCentre, kCentre, 8, 0, 2 * M_PI);
             cairo_move_to(cr, 10, kCentre);
             cairo_line_to(cr, kSize - 10, kCentre);
             cairo_move_to(cr, kCentre, 10);
             cairo_line_to(cr, kCentre, kSize - 10);
             cairo_stroke(cr);
         }},
        {"iconDim", kAnimation,
         [](cairo_t* cr) {
             pen(cr);
             cairo_arc(cr, kCentre, kCentre, 14, 0, 2 * M_PI);
             cairo_stroke(cr);
             // Half a circle, from the top round by the right; filling closes it with a straight
             // line, so the right half of the disc turns white.
             cairo_arc(cr, kCentre, kCentre, 14, -M_PI / 2, M_PI / 2);
             cairo_fill(cr);
         }},
        {"iconAutoframe", kAnimation,
         [](cairo_t* cr) {
             frameCorners(cr);
             magnifier(cr, 0);
         }},
        {"iconAutoframeAtTime", kAnimation,
         [](cairo_t* cr) {
             frameCorners(cr);
             pen(cr, 2.5);
             cairo_arc(cr, kCentre, kCentre, 9, 0, 2 * M_PI);
             cairo_move_to(cr, kCentre, kCentre);
             cairo_line_to(cr, kCentre, kCentre - 6);
             cairo_move_to(cr, kCentre, kCentre);
             cairo_line_to(cr, kCentre + 5, kCentre);
             cairo_stroke(cr);
         }},
        // The sound actions.
        {"iconBlank_Audio", kSound, [](cairo_t* cr) { speaker(cr); }},
        {"iconLowerVolume", kSound,
         [](cairo_t* cr) {
             speaker(cr);
             waves(cr, 1);
         }},
        {"iconRaiseVolume", kSound,
         [](cairo_t* cr) {
             speaker(cr);
             waves(cr, 3);
         }},
        // The transitions.
        {"iconFadeIn_Out", kTransition, [](cairo_t* cr) { ramp(cr, true, true); }},
        {"iconSlideIn_Out", kTransition,
         [](cairo_t* cr) {
             // The half-transparent square goes first; arrow() sets the pen back to opaque white
             // over it.
             square(cr, 8, 20, 16, 0.5);
             arrow(cr, 22, 28, 46, 28);
         }},
        {"iconZoomIn_Out", kTransition,
         [](cairo_t* cr) {
             square(cr, 22, 22, 12);
             square(cr, 12, 12, 32, 0.35);
         }},
        {"iconFlyIn_Out", kTransition,
         [](cairo_t* cr) {
             square(cr, 20, 32, 16, 0.5);
             arrow(cr, 28, 10, 28, 34);
         }},
        {"iconRotateIn_Out", kTransition,
         [](cairo_t* cr) {
             square(cr, 20, 20, 16, 0.5);
             // With y growing downwards, the angles 3.4 to 5.8 lie above the centre, so the arrow
             // passes clockwise over the square.
             turn(cr, 15, 3.4, 5.8);
         }},
        {"iconAudioFadeIn_Out", kTransition,
         [](cairo_t* cr) {
             speaker(cr);
             waves(cr, 2);
         }},
        // The video effects.
        {"iconDropShadow", kVideoEffect,
         [](cairo_t* cr) {
             // The shadow is drawn first, 7 units right and down of the square, which then covers
             // all but the strip along two sides.
             cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
             cairo_rectangle(cr, 20, 20, 24, 24);
             cairo_fill(cr);
             square(cr, 13, 13, 24);
         }},
        {"iconReflection", kVideoEffect,
         [](cairo_t* cr) {
             square(cr, 16, 8, 24);
             square(cr, 16, 34, 14, 0.35);
         }},
        {"iconWindowSpotlight", kVideoEffect,
         [](cairo_t* cr) {
             cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
             cairo_rectangle(cr, 8, 8, 40, 40);
             cairo_fill(cr);
             square(cr, 16, 18, 24);
             // A dark strip over the window's top 5 units stands for its title bar.
             cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
             cairo_rectangle(cr, 16, 18, 24, 5);
             cairo_fill(cr);
         }},
        {"iconColorAdjustment", kVideoEffect,
         [](cairo_t* cr) {
             Colour const rgb[] = {{1, 0.2, 0.2}, {0.2, 1, 0.2}, {0.3, 0.4, 1}};
             double const at[][2] = {{22, 22}, {34, 22}, {28, 33}};
             for (int i = 0; i < 3; ++i) {
                 // The discs have a radius of 10 and centres about 12 apart, so they overlap, and
                 // the alpha lets the earlier ones show through the later.
                 cairo_set_source_rgba(cr, rgb[i].r, rgb[i].g, rgb[i].b, 0.75);
                 cairo_arc(cr, at[i][0], at[i][1], 10, 0, 2 * M_PI);
                 cairo_fill(cr);
             }
         }},
        {"iconColorize", kVideoEffect,
         [](cairo_t* cr) {
             square(cr, 12, 12, 32);
             // A tint at 0.6 over the white square gives about (0.94, 0.52, 0.76).
             cairo_set_source_rgba(cr, 0.9, 0.2, 0.6, 0.6);
             cairo_rectangle(cr, 12, 12, 32, 32);
             cairo_fill(cr);
         }},
        {"iconGlow", kVideoEffect,
         [](cairo_t* cr) {
             cairo_pattern_t* halo = cairo_pattern_create_radial(kCentre, kCentre, 4, kCentre, kCentre, 22);
             cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 0.8, 1);
             cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 0.8, 0);
             cairo_set_source(cr, halo);
             // The same radius as the gradient's outer end, where its alpha is 0, so the disc
             // shows no edge.
             cairo_arc(cr, kCentre, kCentre, 22, 0, 2 * M_PI);
             cairo_fill(cr);
             cairo_pattern_destroy(halo);
         }},
        {"iconDeviceFrame", kVideoEffect,
         [](cairo_t* cr) {
             pen(cr);
             roundedRectangle(cr, 17, 8, 22, 40, 5);
             cairo_stroke(cr);
             square(cr, 21, 14, 14, 0.6);
         }},
        {"iconSepia", kVideoEffect,
         [](cairo_t* cr) {
             cairo_set_source_rgb(cr, 0.75, 0.6, 0.4);
             cairo_rectangle(cr, 12, 12, 32, 32);
             cairo_fill(cr);
             // The brown replaced the source, so the pen is set again for a white border.
             pen(cr, 2);
             cairo_rectangle(cr, 12, 12, 32, 32);
             cairo_stroke(cr);
         }},
        {"iconCaptions", kAudioEffect,
         [](cairo_t* cr) {
             pen(cr, 2.5);
             roundedRectangle(cr, 9, 14, 38, 28, 5);
             cairo_stroke(cr);
             captionLetters(cr);
         }},
        {"iconRemoveAColor", kVideoEffect,
         [](cairo_t* cr) {
             pen(cr, 4);
             cairo_move_to(cr, 16, 40);
             cairo_line_to(cr, 34, 22);
             cairo_stroke(cr);
             cairo_arc(cr, 38, 18, 6, 0, 2 * M_PI);
             cairo_fill(cr);
             // The dropper's tip holds a drop of green, the colour being taken out.
             cairo_set_source_rgb(cr, 0.1, 0.8, 0.2);
             cairo_arc(cr, 14, 42, 4, 0, 2 * M_PI);
             cairo_fill(cr);
         }},
        {"iconClipSpeed", kVideoEffect,
         [](cairo_t* cr) {
             pen(cr);
             // The upper half of a dial. The needle below starts at the same centre and is about
             // 14 long, short of the radius of 16.
             cairo_arc(cr, kCentre, 34, 16, M_PI, 2 * M_PI);
             cairo_stroke(cr);
             cairo_move_to(cr, kCentre, 34);
             cairo_line_to(cr, kCentre + 10, 24);
             cairo_stroke(cr);
         }},
        // The audio effects.
        {"iconPitch", kAudioEffect,
         [](cairo_t* cr) {
             white(cr);
             cairo_arc(cr, 22, 38, 6, 0, 2 * M_PI);
             cairo_fill(cr);
             pen(cr);
             cairo_move_to(cr, 27, 38);
             cairo_line_to(cr, 27, 12);
             cairo_line_to(cr, 38, 18);
             cairo_stroke(cr);
         }},
        {"iconNoiseReduction", kAudioEffect,
         [](cairo_t* cr) {
             wave(cr, 10, 10);
             pen(cr, 2);
             cairo_move_to(cr, 10, 44);
             cairo_line_to(cr, kSize - 10, 12);
             cairo_stroke(cr);
         }},
        {"iconDynamicsProcessor", kAudioEffect,
         [](cairo_t* cr) {
             for (int i = 0; i < 5; ++i) {
                 // The heights are 20, 15, 10, 15 and 20, and subtracting them from 44 stands
                 // every bar on the same base line.
                 double const h = 10 + 5 * std::abs(2 - i);
                 white(cr);
                 cairo_rectangle(cr, 12 + i * 7, 44 - h, 4, h);
                 cairo_fill(cr);
             }
         }},
        {"iconDeclicker", kAudioEffect,
         [](cairo_t* cr) {
             wave(cr, 6, 6);
             pen(cr, 2.5);
             cairo_move_to(cr, kCentre, 10);
             cairo_line_to(cr, kCentre, 46);
             cairo_stroke(cr);
             // Only the colour changes; width and round caps are still those of the pen above.
             cairo_set_source_rgb(cr, 0.9, 0.2, 0.2);
             cairo_move_to(cr, 20, 14);
             cairo_line_to(cr, 36, 42);
             cairo_stroke(cr);
         }},
        {"iconDeclipper", kAudioEffect, [](cairo_t* cr) { wave(cr, 16, 9); }},
        {"iconPeak", kAudioEffect,
         [](cairo_t* cr) {
             wave(cr, 12, 12);
             pen(cr, 1.5);
             // The crests rise to about y = 16, so the line at 18 cuts just below their tops.
             cairo_move_to(cr, 8, 18);
             cairo_line_to(cr, kSize - 8, 18);
             cairo_stroke(cr);
         }},
        {"iconReverb", kAudioEffect,
         [](cairo_t* cr) {
             white(cr);
             cairo_arc(cr, 16, kCentre, 4, 0, 2 * M_PI);
             cairo_fill(cr);
             pen(cr, 2);
             // Radii grow by 7 from the dot at (16, 28), and the last arc reaches x = 46.
             for (double r : {9.0, 16.0, 23.0, 30.0}) {
                 cairo_arc(cr, 16, kCentre, r, -M_PI / 4, M_PI / 4);
                 cairo_stroke(cr);
             }
         }},
        // The cursor effects.
        {"iconCursorFXHighlight", kCursor,
         [](cairo_t* cr) {
             cairo_set_source_rgba(cr, 1, 0.95, 0.2, 0.8);
             cairo_arc(cr, 22, 22, 14, 0, 2 * M_PI);
             cairo_fill(cr);
             pointer(cr, 22, 20);
         }},
        {"iconCursorFXSpotlight", kCursor,
         [](cairo_t* cr) {
             cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
             cairo_rectangle(cr, 6, 6, 44, 44);
             cairo_fill(cr);
             white(cr, 0.8);
             cairo_arc(cr, 24, 24, 13, 0, 2 * M_PI);
             cairo_fill(cr);
             pointer(cr, 24, 22);
         }},
        {"iconCursorFXMagnify", kCursor,
         [](cairo_t* cr) {
             magnifier(cr, 0);
             // The tip at (20, 17) is about 8 units from the lens's centre, inside its radius of
             // 10.
             pointer(cr, 20, 17);
         }},
    };
    for (char const* kind : {"Rings", "Ripple", "Warp", "Scope", "Target"})
        for (bool left : {true, false}) {
            std::string const name = std::string("icon") + (left ? "LeftClick" : "RightClick") + kind;
            // Both values are captured by copy because the glyph runs later, from main, when the
            // loop's variables are gone.
            all.push_back({name, kCursor, [kind = std::string(kind), left](cairo_t* cr) {
                               clickMark(cr, kind);
                               mouse(cr, left);
                           }});
        }
    return all;
}

// The items' backgrounds, at the size of a grid item, with the colour at their top and bottom.
constexpr int kTileWidth = 100;
// Backgrounds have their own space of 100 by 90 units, apart from the icons' 56.
constexpr int kTileHeight = 90;

// The gradient's two ends and the border; the name is a file name without extension, as in Icon.
struct BackgroundTile {
    std::string name;
    Colour top, bottom, rim;
};

// No limit is applied, so the factor should keep each channel within 0 to 1; the callers here pass
// less than 1.
constexpr Colour scaled(Colour c, double f) {
    return {c.r * f, c.g * f, c.b * f};
}

std::vector<BackgroundTile> backgroundTiles() {
    // These two kinds have a colour of their own only as backgrounds: iconCaptions and
    // iconClipSpeed are drawn on the audio and video effect colours.
    constexpr Colour kCaption{0.75, 0.65, 0.10};
    constexpr Colour kClipSpeed{0.30, 0.65, 0.20};
    // Darkens the kind's colour so that the items stand out on it, with a rim close to the full
    // colour. The blue of kAnimation, 0.85, becomes about 0.47 at the top, 0.24 at the bottom and
    // 0.77 in the rim.
    auto kind = [](char const* name, Colour c) {
        return BackgroundTile{name, scaled(c, 0.55), scaled(c, 0.28), scaled(c, 0.9)};
    };
    return {
        kind("AssetBinActionTile", kAnimation),
        kind("AssetBinAudioActionTile", kSound),
        kind("AssetBinTransitionTile", kTransition),
        kind("AssetBinVideoEffectTile", kVideoEffect),
        kind("AssetBinAudioEffectTile", kAudioEffect),
        kind("AssetBinCaptionTile", kCaption),
        kind("AssetBinClipSpeedEffectTile", kClipSpeed),
        kind("AssetBinCursorEffectTile", kCursor),
        // Selected items stand out in a light blue, transitions in a light violet.
        {"AssetBinSelectedTile", {0.45, 0.70, 1.0}, {0.16, 0.40, 0.85}, {1, 1, 1}},
        {"AssetBinTransitionSelectedTile", {0.75, 0.60, 1.0}, {0.42, 0.25, 0.80}, {1, 1, 1}},
    };
}

void drawBackgroundTile(cairo_t* cr, BackgroundTile const& tile) {
    // An inset of 3 leaves room for the rim's outer half; the picture stays transparent outside
    // the rounded corners.
    roundedRectangle(cr, 3, 3, kTileWidth - 6, kTileHeight - 6, 8);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 3, 0, kTileHeight - 3);
    cairo_pattern_add_color_stop_rgb(shade, 0, tile.top.r, tile.top.g, tile.top.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, tile.bottom.r, tile.bottom.g, tile.bottom.b);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgb(cr, tile.rim.r, tile.rim.g, tile.rim.b);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Each picture is written twice: as drawn, and drawn at twice the size ("name@2x.png") for screens
// with two device pixels to a point, where the first would show soft.
template <typename Draw>
bool writeAtBothScales(int width, int height, std::string const& pathWithoutExtension, Draw const& draw) {
    for (int const scale : {1, 2}) {
        // The surface grows with the scale, 56 or 112 pixels for an icon, and a new one starts
        // fully transparent.
        Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale),
                        cairo_surface_destroy);
        Context cr(cairo_create(surface.get()), cairo_destroy);
        // Scales line widths along with coordinates, so draw needs no knowledge of the scale.
        cairo_scale(cr.get(), scale, scale);
        draw(cr.get());
        cairo_surface_flush(surface.get());
        std::string const path = pathWithoutExtension + (scale == 1 ? "" : "@2x") + ".png";
        // A surface that could not be created is an error object, not null; drawing on it does
        // nothing and the write returns its error, so this check covers that case too. The folder
        // is not created here, so a missing one also ends up here.
        if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "DrawAssetIcons: cannot write %s\n", path.c_str());
            // Gives up at the first failure; a picture already written at the first scale stays on
            // disk.
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read only when it is there.
    bool const tiles = argc == 3 && std::string(argv[1]) == "--tiles";
    if (argc != 2 && !tiles) {
        std::fprintf(stderr, "usage: DrawAssetIcons [--tiles] <folder>\n");
        // A wrong call exits with 2, which a build can tell from the 1 of a failed write.
        return 2;
    }
    if (tiles) {
        for (BackgroundTile const& tile : backgroundTiles())
            if (!writeAtBothScales(kTileWidth, kTileHeight, std::string(argv[2]) + "/" + tile.name,
                                   [&](cairo_t* cr) { drawBackgroundTile(cr, tile); }))
                return 1;
        return 0;
    }
    for (Icon const& icon : icons())
        if (!writeAtBothScales(kSize, kSize, std::string(argv[1]) + "/" + icon.name, [&](cairo_t* cr) {
                // The tile must come first, since it would cover the glyph. It leaves a dark
                // source and a thin line set, so each glyph chooses its own.
                tile(cr, icon.colour);
                icon.glyph(cr);
            }))
            return 1;
    return 0;
}
