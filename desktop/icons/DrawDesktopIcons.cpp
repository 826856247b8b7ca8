// Draws the icons the desktop shows for the editor and its two folder kinds, at build time, into the
// icon theme folder given as the only argument (the hicolor layout: <size>x<size>/apps,
// <size>x<size>/mimetypes and scalable/...): the application's icon, a project package's and a
// recording bundle's, as PNG files at every size the desktop asks for and as SVG files. Every icon is
// drawn with Cairo from the same paths at each size, so that no picture is kept in the source tree.
// Prints a line for a file it cannot write and exits 1.

#include "CairoDrawing.h"

#include <array>
#include <cairo-svg.h>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

using VtImageTool::Context;
using VtImageTool::roundedRectangle;
using VtImageTool::Surface;

// Every icon is drawn in a square of this many units, scaled to the size made.
constexpr double kUnits = 256;

constexpr std::array<int, 9> kSizes{16, 22, 24, 32, 48, 64, 128, 256, 512};

struct Colour {
    double r, g, b;
};

constexpr Colour kDeepBlue{0.09, 0.16, 0.36};
constexpr Colour kBlue{0.18, 0.42, 0.82};
constexpr Colour kRecordRed{0.88, 0.16, 0.18};
constexpr Colour kPaper{0.97, 0.97, 0.95};
constexpr Colour kPaperEdge{0.55, 0.57, 0.62};
constexpr std::array<Colour, 3> kClipColours{Colour{0.20, 0.45, 0.85}, Colour{0.90, 0.50, 0.15},
                                             Colour{0.15, 0.60, 0.35}};

void setColour(cairo_t* cr, Colour c, double alpha = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// The tiles' shade: blue at the top row given, deep blue at the bottom one.
void setBlueShade(cairo_t* cr, double top, double bottom) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(shade, 0, kBlue.r, kBlue.g, kBlue.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, kDeepBlue.r, kDeepBlue.g, kDeepBlue.b);
    cairo_set_source(cr, shade);
    cairo_pattern_destroy(shade);
}

// The record button: a red disc in a white ring.
void recordDot(cairo_t* cr, double x, double y, double radius) {
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_arc(cr, x, y, radius * 0.78, 0, 2 * M_PI);
    cairo_pattern_t* shade =
        cairo_pattern_create_radial(x - radius * 0.3, y - radius * 0.3, radius * 0.1, x, y, radius * 0.78);
    cairo_pattern_add_color_stop_rgb(shade, 0, 1.0, 0.45, 0.45);
    cairo_pattern_add_color_stop_rgb(shade, 1, kRecordRed.r, kRecordRed.g, kRecordRed.b);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

// A screen with a play sign on it, in white.
void screenWithPlay(cairo_t* cr, double x, double y, double w, double h) {
    roundedRectangle(cr, x, y, w, h, w * 0.06);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, w * 0.07);
    cairo_stroke(cr);
    double const cx = x + w * 0.5;
    double const cy = y + h * 0.5;
    double const side = h * 0.46;
    cairo_move_to(cr, cx - side * 0.4, cy - side * 0.5);
    cairo_line_to(cr, cx + side * 0.55, cy);
    cairo_line_to(cr, cx - side * 0.4, cy + side * 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The application: a blue tile with a screen showing a play sign and the record button before it.
void drawApplication(cairo_t* cr) {
    roundedRectangle(cr, 12, 12, 232, 232, 48);
    setBlueShade(cr, 12, 244);
    cairo_fill_preserve(cr);
    setColour(cr, kDeepBlue);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    screenWithPlay(cr, 40, 56, 150, 108);
    // The screen's stand.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 104, 170, 22, 18);
    cairo_fill(cr);
    roundedRectangle(cr, 78, 186, 74, 12, 6);
    cairo_fill(cr);
    recordDot(cr, 184, 176, 44);
}

// A sheet of paper with a folded corner, the base of both folder kinds' icons.
void sheet(cairo_t* cr) {
    double const left = 40, top = 14, right = 216, bottom = 242, fold = 52;
    cairo_move_to(cr, left, top);
    cairo_line_to(cr, right - fold, top);
    cairo_line_to(cr, right, top + fold);
    cairo_line_to(cr, right, bottom);
    cairo_line_to(cr, left, bottom);
    cairo_close_path(cr);
    setColour(cr, kPaper);
    cairo_fill_preserve(cr);
    setColour(cr, kPaperEdge);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, right - fold, top);
    cairo_line_to(cr, right - fold, top + fold);
    cairo_line_to(cr, right, top + fold);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.86, 0.87, 0.89);
    cairo_fill_preserve(cr);
    setColour(cr, kPaperEdge);
    cairo_stroke(cr);
}

// A project package: the sheet with a preview picture above a timeline of coloured clips.
void drawProject(cairo_t* cr) {
    sheet(cr);
    // The preview.
    roundedRectangle(cr, 62, 72, 132, 78, 8);
    setBlueShade(cr, 72, 150);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 116, 92);
    cairo_line_to(cr, 146, 111);
    cairo_line_to(cr, 116, 130);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Two tracks of clips.
    struct Clip {
        double x, y, w;
        int colour;
    };
    constexpr std::array<Clip, 4> clips{Clip{62, 166, 70, 0}, Clip{136, 166, 58, 1}, Clip{62, 198, 44, 2},
                                        Clip{110, 198, 84, 0}};
    for (Clip const& clip : clips) {
        roundedRectangle(cr, clip.x, clip.y, clip.w, 24, 5);
        setColour(cr, kClipColours[clip.colour]);
        cairo_fill(cr);
    }
}

// A recording bundle: the sheet with a screen and the record button.
void drawRecording(cairo_t* cr) {
    sheet(cr);
    roundedRectangle(cr, 60, 80, 136, 92, 8);
    setColour(cr, kDeepBlue);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.75, 0.80, 0.90);
    cairo_rectangle(cr, 72, 92, 56, 8);
    cairo_rectangle(cr, 72, 108, 90, 8);
    cairo_rectangle(cr, 72, 124, 72, 8);
    cairo_fill(cr);
    recordDot(cr, 150, 176, 42);
}

struct Icon {
    std::string context;
    std::string name;
    std::function<void(cairo_t*)> draw;
};

bool drawPng(Icon const& icon, int size, fs::path const& file) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_scale(cr.get(), size / kUnits, size / kUnits);
    icon.draw(cr.get());
    cairo_surface_flush(surface.get());
    return cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS &&
           cairo_surface_write_to_png(surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool drawSvg(Icon const& icon, fs::path const& file) {
    Surface surface(cairo_svg_surface_create(file.c_str(), kUnits, kUnits), cairo_surface_destroy);
    {
        Context cr(cairo_create(surface.get()), cairo_destroy);
        icon.draw(cr.get());
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            return false;
    }
    // The file is complete once the surface is finished.
    cairo_surface_finish(surface.get());
    return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: DrawDesktopIcons <icon theme folder>\n");
        return 2;
    }
    fs::path const theme = argv[1];
    std::array<Icon, 3> const icons{Icon{"apps", "org.veltrano.Veltrano", drawApplication},
                                    Icon{"mimetypes", "application-x-veltrano-project", drawProject},
                                    Icon{"mimetypes", "application-x-veltrano-recording", drawRecording}};
    bool ok = true;
    for (Icon const& icon : icons) {
        for (int size : kSizes) {
            fs::path const folder =
                theme / (std::to_string(size) + "x" + std::to_string(size)) / icon.context;
            std::error_code error;
            fs::create_directories(folder, error);
            fs::path const file = folder / (icon.name + ".png");
            if (error || !drawPng(icon, size, file)) {
                std::fprintf(stderr, "DrawDesktopIcons: cannot write %s\n", file.c_str());
                ok = false;
            }
        }
        fs::path const folder = theme / "scalable" / icon.context;
        std::error_code error;
        fs::create_directories(folder, error);
        fs::path const file = folder / (icon.name + ".svg");
        if (error || !drawSvg(icon, file)) {
            std::fprintf(stderr, "DrawDesktopIcons: cannot write %s\n", file.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
