// Makes the previews of the asset bin's built-in assets at build time, into the resources folder given
// as the only argument: for each animation, transition and video or cursor effect a two-second movie
// that shows what it does to a picture of a desktop with a window, and for each sound action and audio
// effect a picture of a sound wave before (grey) and after (in colour). The picture effects the render
// library draws by themselves are its own work on a sample clip of that desktop, produced by its
// exporter; the others are drawn frame by frame here with Cairo. Movies go through our own H.264
// writer and multiplexer. Nothing of it is kept in the source tree. Prints a line for a file it cannot
// write and exits 1.
#include "CairoDrawing.h"
#include "export/Exporter.h"
#include "export/MCExporterSettings.h"
#include "export/MCMux.h"
#include "export/MCVideo.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/NewVisualMixerCmd.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "moviewriter/platform/FFmpegLog.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using VtImageTool::Context;
using VtImageTool::roundedRectangle;
using VtImageTool::Surface;

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kFps = 30;
constexpr int kFrames = 60;

Surface newSurface(int width = kWidth, int height = kHeight) {
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
// 0 before a, 1 after b, a smooth step between.
double ease(double t, double a, double b) {
    double const x = clamp01((t - a) / (b - a));
    return x * x * (3 - 2 * x);
}
double mix(double from, double to, double f) {
    return from + (to - from) * f;
}
// In over the first third, held, out over the last third.
double inHoldOut(double t) {
    return t < 0.5 ? ease(t, 0.0, 0.33) : 1.0 - ease(t, 0.67, 1.0);
}

// The window of the desktop picture, in picture coordinates.
constexpr double kWinX = 60, kWinY = 36, kWinW = 200, kWinH = 128;

// The picture every preview works on: a desktop with a window of coloured content, as a recording
// of a screen shows. A backdrop of one colour instead where the preview removes a colour.
void drawDesktop(cairo_t* cr, bool greenBackdrop = false) {
    if (greenBackdrop) {
        cairo_set_source_rgb(cr, 0.0, 0.8, 0.1);
    } else {
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHeight);
        cairo_pattern_add_color_stop_rgb(sky, 0, 0.15, 0.35, 0.60);
        cairo_pattern_add_color_stop_rgb(sky, 1, 0.05, 0.55, 0.55);
        cairo_set_source(cr, sky);
        cairo_paint(cr);
        cairo_pattern_destroy(sky);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        for (int i = 0; i < 4; ++i) {
            roundedRectangle(cr, 12, 14 + i * 44, 28, 28, 5);
            cairo_fill(cr);
        }
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
        cairo_rectangle(cr, 0, kHeight - 14, kWidth, 14);
    }
    if (greenBackdrop)
        cairo_paint(cr);
    else
        cairo_fill(cr);
    roundedRectangle(cr, kWinX, kWinY, kWinW, kWinH, 6);
    cairo_set_source_rgb(cr, 0.97, 0.97, 0.96);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.25, 0.27, 0.30);
    cairo_rectangle(cr, kWinX, kWinY + 4, kWinW, 14);
    cairo_fill(cr);
    roundedRectangle(cr, kWinX, kWinY, kWinW, 10, 5);
    cairo_fill(cr);
    double const dots[][3] = {{0.95, 0.35, 0.30}, {0.95, 0.75, 0.20}, {0.35, 0.80, 0.35}};
    for (int i = 0; i < 3; ++i) {
        cairo_set_source_rgb(cr, dots[i][0], dots[i][1], dots[i][2]);
        cairo_arc(cr, kWinX + 10 + i * 10, kWinY + 10, 3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // A chart and lines of text.
    double const bars[][3] = {{0.90, 0.30, 0.25}, {0.25, 0.55, 0.90}, {0.95, 0.65, 0.15}, {0.30, 0.70, 0.35}};
    for (int i = 0; i < 4; ++i) {
        double const h = 24 + 14 * ((i * 7) % 4);
        cairo_set_source_rgb(cr, bars[i][0], bars[i][1], bars[i][2]);
        cairo_rectangle(cr, kWinX + 16 + i * 22, kWinY + kWinH - 14 - h, 16, h);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.65, 0.66, 0.70);
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, kWinX + 118, kWinY + 30 + i * 14, i % 2 ? 52 : 66, 5);
        cairo_fill(cr);
    }
}

// The pointer with its tip at (x, y).
void drawPointer(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + 17);
    cairo_line_to(cr, x + 4.5, y + 13);
    cairo_line_to(cr, x + 8, y + 20);
    cairo_line_to(cr, x + 11, y + 18.5);
    cairo_line_to(cr, x + 7.5, y + 12);
    cairo_line_to(cr, x + 13, y + 12);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Where the pointer is at t: across the window, resting over its chart from 0.35 on.
void pointerAt(double t, double* x, double* y) {
    double const f = ease(t, 0.0, 0.35);
    *x = mix(kWinX + kWinW - 30, kWinX + 60, f);
    *y = mix(kWinY + 30, kWinY + 80, f);
}

// How the picture is placed in the frame: scaled and turned about its centre, moved, and how opaque.
struct Placement {
    double scale = 1, rotation = 0, dx = 0, dy = 0, opacity = 1;
};

void place(cairo_t* cr, cairo_surface_t* picture, Placement const& p) {
    cairo_save(cr);
    cairo_translate(cr, kWidth / 2.0 + p.dx, kHeight / 2.0 + p.dy);
    cairo_rotate(cr, p.rotation);
    cairo_scale(cr, p.scale, p.scale);
    cairo_translate(cr, -kWidth / 2.0, -kHeight / 2.0);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint_with_alpha(cr, clamp01(p.opacity));
    cairo_restore(cr);
}

// One frame at t (0 to 1 over the movie) drawn onto the black frame; the desktop picture is given.
using Frame = std::function<void(cairo_t* cr, cairo_surface_t* frame, cairo_surface_t* desktop, double t)>;

Frame placed(std::function<Placement(double)> placement) {
    return [placement](cairo_t* cr, cairo_surface_t*, cairo_surface_t* desktop, double t) {
        place(cr, desktop, placement(t));
    };
}

// The desktop with the pointer moving over it, and what the effect draws about the pointer.
Frame withPointer(
    std::function<void(cairo_t* cr, cairo_surface_t* desktop, double x, double y, double t)> effect) {
    return [effect](cairo_t* cr, cairo_surface_t*, cairo_surface_t* desktop, double t) {
        place(cr, desktop, {});
        double x = 0, y = 0;
        pointerAt(t, &x, &y);
        effect(cr, desktop, x, y, t);
        drawPointer(cr, x, y);
    };
}

// A click effect: from the click at 0.4 on, the mark grows over 0.4 of the movie; left clicks in
// orange, right clicks in blue.
Frame clickEffect(std::string const& kind, bool left) {
    return withPointer([kind, left](cairo_t* cr, cairo_surface_t* desktop, double x, double y, double t) {
        if (t < 0.4)
            return;
        double const f = clamp01((t - 0.4) / 0.4);
        double const red = left ? 1.0 : 0.2, green = left ? 0.55 : 0.55, blue = left ? 0.1 : 1.0;
        cairo_set_line_width(cr, 2.5);
        if (kind == "Rings") {
            for (int i = 0; i < 3; ++i) {
                double const r = 6 + (f * 30) - i * 8;
                if (r <= 0)
                    continue;
                cairo_set_source_rgba(cr, red, green, blue, 1 - f);
                cairo_arc(cr, x, y, r, 0, 2 * M_PI);
                cairo_stroke(cr);
            }
        } else if (kind == "Ripple") {
            cairo_set_line_width(cr, 1.2);
            for (int i = 0; i < 6; ++i) {
                double const r = 4 + f * 40 - i * 5;
                if (r <= 0)
                    continue;
                cairo_set_source_rgba(cr, red, green, blue, (1 - f) * (1 - i / 7.0));
                cairo_arc(cr, x, y, r, 0, 2 * M_PI);
                cairo_stroke(cr);
            }
        } else if (kind == "Warp") {
            // The picture about the click swells and settles.
            double const swell = 1 + 0.6 * std::sin(f * M_PI);
            cairo_save(cr);
            cairo_arc(cr, x, y, 26, 0, 2 * M_PI);
            cairo_clip(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, swell, swell);
            cairo_translate(cr, -x, -y);
            cairo_set_source_surface(cr, desktop, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_set_source_rgba(cr, red, green, blue, 0.8 * (1 - f));
            cairo_arc(cr, x, y, 26, 0, 2 * M_PI);
            cairo_stroke(cr);
        } else if (kind == "Scope") {
            double const r = mix(40, 10, f);
            cairo_set_source_rgba(cr, red, green, blue, 0.9);
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            cairo_stroke(cr);
            cairo_move_to(cr, x - r - 8, y);
            cairo_line_to(cr, x + r + 8, y);
            cairo_move_to(cr, x, y - r - 8);
            cairo_line_to(cr, x, y + r + 8);
            cairo_stroke(cr);
        } else {
            for (int i = 3; i >= 1; --i) {
                cairo_set_source_rgba(cr, i % 2 ? red : 1, i % 2 ? green : 1, i % 2 ? blue : 1, 0.85);
                cairo_arc(cr, x, y, mix(16.0, 6.0, f) * i / 2.0, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        }
    });
}

struct Movie {
    std::string name;
    Frame frame;
};

std::vector<Movie> movies() {
    constexpr double w = kWidth, h = kHeight;
    std::vector<Movie> all = {
        // Animations: where a clip goes over the action's length.
        {"Restore", placed([](double t) {
             double const f = ease(t, 0.2, 0.8);
             return Placement{mix(0.55, 1, f), mix(0.5, 0, f), mix(-50, 0, f), mix(20, 0, f), mix(0.5, 1, f)};
         })},
        {"FadeIn", placed([](double t) {
             return Placement{1, 0, 0, 0, ease(t, 0.1, 0.9)};
         })},
        {"FadeOut", placed([](double t) {
             return Placement{1, 0, 0, 0, 1 - ease(t, 0.1, 0.9)};
         })},
        {"ZoomIn", placed([](double t) { return Placement{mix(1, 1.8, ease(t, 0.1, 0.9))}; })},
        {"ZoomOut", placed([](double t) { return Placement{mix(1.8, 1, ease(t, 0.1, 0.9))}; })},
        {"Spin", placed([](double t) {
             return Placement{0.8, 2 * M_PI * ease(t, 0.1, 0.9)};
         })},
        {"Center", placed([](double t) {
             double const f = ease(t, 0.1, 0.9);
             return Placement{0.5, 0, mix(-80, 0, f), mix(-50, 0, f)};
         })},
        {"Dim", placed([](double t) {
             return Placement{1, 0, 0, 0, mix(1, 0.35, ease(t, 0.1, 0.9))};
         })},
        // Zoom and pan: towards the pointer over the window; "at time" only from 0.4 on.
        {"Autoframe", withPointer([](cairo_t* cr, cairo_surface_t* desktop, double, double, double t) {
             double const f = ease(t, 0.0, 0.6);
             place(cr, desktop, {mix(1, 1.7, f), 0, mix(0, 60, f), mix(0, -10, f)});
         })},
        {"AutoframeAtTime", withPointer([](cairo_t* cr, cairo_surface_t* desktop, double, double, double t) {
             double const f = ease(t, 0.4, 0.8);
             place(cr, desktop, {mix(1, 1.7, f), 0, mix(0, 60, f), mix(0, -10, f)});
         })},
        // Transitions: in over the first third, out over the last.
        {"FadeInFadeOut", placed([](double t) {
             return Placement{1, 0, 0, 0, inHoldOut(t)};
         })},
        {"SlideInSlideOut", placed([](double t) {
             return Placement{1, 0, -w * (1 - inHoldOut(t))};
         })},
        {"ZoomInZoomOut", placed([](double t) { return Placement{inHoldOut(t)}; })},
        {"FlyInFlyOut", placed([](double t) {
             double const f = inHoldOut(t);
             return Placement{f, 0, 0, -h * (1 - f)};
         })},
        {"RotateInRotateOut", placed([](double t) {
             double const f = inHoldOut(t);
             double const turn = t < 0.5 ? -2 * M_PI * (1 - f) : 2 * M_PI * (1 - f);
             return Placement{f, turn, -w * (1 - f) / 2, 0};
         })},
        // Video effects the render library does not draw alone: the recorded front window lit while
        // the rest of the screen darkens (it needs a recording's window data), a device around the
        // picture, and a clip that runs slowly, then fast.
        {"WindowSpotlight",
         [](cairo_t* cr, cairo_surface_t*, cairo_surface_t* desktop, double t) {
             place(cr, desktop, {});
             cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
             cairo_rectangle(cr, 0, 0, w, h);
             roundedRectangle(cr, kWinX, kWinY, kWinW, kWinH, 6);
             cairo_set_source_rgba(cr, 0, 0, 0, 0.7 * ease(t, 0.1, 0.6));
             cairo_fill(cr);
         }},
        {"DeviceFrame",
         [](cairo_t* cr, cairo_surface_t*, cairo_surface_t* desktop, double t) {
             double const f = ease(t, 0.1, 0.6);
             double const s = mix(1.0, 0.7, f);
             roundedRectangle(cr, w / 2 - (w * s / 2 + 14 * f), h / 2 - (h * s / 2 + 12 * f), w * s + 28 * f,
                              h * s + 24 * f, 12);
             cairo_set_source_rgb(cr, 0.15, 0.15, 0.17);
             cairo_fill(cr);
             cairo_set_source_rgb(cr, 0.4, 0.4, 0.45);
             cairo_arc(cr, w / 2, h / 2 - h * s / 2 - 6 * f, 2 * f, 0, 2 * M_PI);
             cairo_fill(cr);
             place(cr, desktop, {s});
         }},
        {"ClipSpeed",
         [](cairo_t* cr, cairo_surface_t*, cairo_surface_t* desktop, double t) {
             place(cr, desktop, {});
             // A clock whose hand goes round slowly, then four times as fast.
             double const turns = t < 0.5 ? t : 0.5 + (t - 0.5) * 4;
             double const cx = kWinX + 155, cy = kWinY + 95;
             cairo_set_source_rgb(cr, 1, 1, 1);
             cairo_arc(cr, cx, cy, 22, 0, 2 * M_PI);
             cairo_fill_preserve(cr);
             cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
             cairo_set_line_width(cr, 2);
             cairo_stroke(cr);
             cairo_move_to(cr, cx, cy);
             cairo_line_to(cr, cx + 18 * std::sin(turns * 2 * M_PI), cy - 18 * std::cos(turns * 2 * M_PI));
             cairo_stroke(cr);
         }},
        // Cursor effects.
        {"CursorFXHighlight", withPointer([](cairo_t* cr, cairo_surface_t*, double x, double y, double) {
             cairo_set_source_rgba(cr, 1, 0.95, 0.2, 0.55);
             cairo_arc(cr, x + 3, y + 5, 18, 0, 2 * M_PI);
             cairo_fill(cr);
         })},
        {"CursorFXSpotlight", withPointer([](cairo_t* cr, cairo_surface_t*, double x, double y, double) {
             cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
             cairo_rectangle(cr, 0, 0, w, h);
             cairo_arc(cr, x + 3, y + 5, 30, 0, 2 * M_PI);
             cairo_set_source_rgba(cr, 0, 0, 0, 0.65);
             cairo_fill(cr);
         })},
        {"CursorFXMagnify",
         withPointer([](cairo_t* cr, cairo_surface_t* desktop, double x, double y, double) {
             cairo_save(cr);
             cairo_arc(cr, x, y, 30, 0, 2 * M_PI);
             cairo_clip(cr);
             cairo_translate(cr, x, y);
             cairo_scale(cr, 2, 2);
             cairo_translate(cr, -x, -y);
             cairo_set_source_surface(cr, desktop, 0, 0);
             cairo_paint(cr);
             cairo_restore(cr);
             cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
             cairo_set_line_width(cr, 2);
             cairo_arc(cr, x, y, 30, 0, 2 * M_PI);
             cairo_stroke(cr);
         })},
    };
    for (char const* kind : {"Rings", "Ripple", "Warp", "Scope", "Target"})
        for (bool left : {true, false})
            all.push_back({std::string(left ? "LeftClick" : "RightClick") + kind, clickEffect(kind, left)});
    return all;
}

// A sound wave across a picture: the grey wave as it was, the coloured one as the effect leaves it.
struct Picture {
    std::string name;
    // The wave's value at x (0 to 1 across) before and after, each -1 to 1.
    std::function<double(double x)> before, after;
};

double tone(double x) {
    return 0.55 * std::sin(x * 2 * M_PI * 9);
}

std::vector<Picture> pictures() {
    auto envelope = [](std::function<double(double)> gain) {
        return [gain](double x) { return tone(x) * gain(x); };
    };
    return {
        {"Blank_Preview", tone, tone},
        {"LowerVolume_Preview", tone, envelope([](double x) { return mix(1, 2.0 / 3, clamp01(x * 1.5)); })},
        {"RaiseVolume_Preview", envelope([](double) { return 0.6; }),
         envelope([](double x) { return 0.6 * mix(1, 1.5, clamp01(x * 1.5)); })},
        {"AudioFadeInFadeOut_Preview", tone, envelope([](double x) { return inHoldOut(x); })},
        {"Pitch_Preview", tone, [](double x) { return 0.55 * std::sin(x * 2 * M_PI * 16); }},
        {"NoiseReduction_Preview",
         [](double x) { return tone(x) + 0.25 * std::sin(x * 731) * std::cos(x * 377); }, tone},
        {"DynamicsProcessor_Preview",
         envelope([](double x) { return 0.3 + 0.7 * std::fabs(std::sin(x * 5)); }),
         envelope([](double) { return 0.75; })},
        {"Declicker_Preview", [](double x) { return std::fmod(x, 0.23) < 0.006 ? 0.95 : tone(x); }, tone},
        {"Declipper_Preview", [](double x) { return std::clamp(tone(x) * 1.8, -0.6, 0.6); },
         [](double x) { return tone(x) * 1.4; }},
        {"Peak_Preview", [](double x) { return tone(x) * 1.6; },
         [](double x) { return std::clamp(tone(x) * 1.6, -0.5, 0.5); }},
        {"Reverb_Preview", envelope([](double x) { return x < 0.3 ? 1.0 : 0.0; }),
         envelope([](double x) { return x < 0.3 ? 1.0 : std::exp(-(x - 0.3) * 5); })},
    };
}

void drawWave(cairo_t* cr, std::function<double(double)> const& wave, double r, double g, double b,
              double width) {
    cairo_set_source_rgb(cr, r, g, b);
    cairo_set_line_width(cr, width);
    for (int x = 0; x <= kWidth - 20; ++x) {
        double const y = kHeight / 2.0 - wave(double(x) / (kWidth - 20)) * (kHeight / 2.0 - 12);
        if (x == 0)
            cairo_move_to(cr, 10 + x, y);
        else
            cairo_line_to(cr, 10 + x, y);
    }
    cairo_stroke(cr);
}

bool writePicture(Picture const& picture, std::string const& folder) {
    Surface surface = newSurface();
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_source_rgb(cr.get(), 0.1, 0.1, 0.12);
    cairo_paint(cr.get());
    drawWave(cr.get(), picture.before, 0.45, 0.45, 0.5, 3);
    drawWave(cr.get(), picture.after, 0.2, 0.85, 0.75, 1.8);
    std::string const path = folder + "/" + picture.name + ".png";
    cairo_surface_flush(surface.get());
    if (cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS)
        return true;
    std::fprintf(stderr, "MakeAssetPreviews: cannot write %s\n", path.c_str());
    return false;
}

// The caption preview: the desktop with a caption along its bottom.
bool writeCaptionPicture(std::string const& folder) {
    Surface desktop = newSurface();
    Context cr(cairo_create(desktop.get()), cairo_destroy);
    drawDesktop(cr.get());
    cairo_set_source_rgba(cr.get(), 0, 0, 0, 0.75);
    roundedRectangle(cr.get(), 40, kHeight - 46, kWidth - 80, 28, 4);
    cairo_fill(cr.get());
    cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr.get(), 14);
    cairo_text_extents_t extents;
    char const* const text = "Captions say what is said";
    cairo_text_extents(cr.get(), text, &extents);
    cairo_move_to(cr.get(), (kWidth - extents.width) / 2 - extents.x_bearing, kHeight - 27);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_show_text(cr.get(), text);
    std::string const path = folder + "/Captions_Preview.png";
    cairo_surface_flush(desktop.get());
    if (cairo_surface_write_to_png(desktop.get(), path.c_str()) == CAIRO_STATUS_SUCCESS)
        return true;
    std::fprintf(stderr, "MakeAssetPreviews: cannot write %s\n", path.c_str());
    return false;
}

void writeMovie(Movie const& movie, cairo_surface_t* desktop, std::string const& path) {
    VtRenderLib::MCMux mux(path);
    mux.init();
    VtRenderLib::MCVideo video(kWidth, kHeight);
    video.init(2, 40, 3, 70, kFps, kFps, {});
    mux.addStream(video.outputStream());
    Surface frame = newSurface();
    std::vector<std::uint8_t> bgra(std::size_t(kWidth) * kHeight * 4);
    for (int f = 0; f < kFrames; ++f) {
        Context cr(cairo_create(frame.get()), cairo_destroy);
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        cairo_paint(cr.get());
        movie.frame(cr.get(), frame.get(), desktop, double(f) / (kFrames - 1));
        cairo_surface_flush(frame.get());
        unsigned char const* const data = cairo_image_surface_get_data(frame.get());
        int const stride = cairo_image_surface_get_stride(frame.get());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                std::uint32_t const px = reinterpret_cast<std::uint32_t const*>(data + y * stride)[x];
                // The writer takes blue, green, red and alpha bytes.
                std::uint8_t* out = &bgra[(std::size_t(y) * kWidth + x) * 4];
                out[0] = std::uint8_t(px);
                out[1] = std::uint8_t(px >> 8);
                out[2] = std::uint8_t(px >> 16);
                out[3] = 255;
            }
        video.encode(bgra.data());
    }
    video.finish();
    mux.finish();
}

// --- the render library's own effects ---------------------------------------------------------------

// The sample clip: the desktop picture, two seconds long, on a backdrop of green where a colour is to
// be removed.
void writeSampleClip(std::string const& path, bool greenBackdrop) {
    Surface desktop = newSurface();
    Context cr(cairo_create(desktop.get()), cairo_destroy);
    drawDesktop(cr.get(), greenBackdrop);
    Movie const still{"sample", [](cairo_t* c, cairo_surface_t*, cairo_surface_t* picture, double) {
                          place(c, picture, {});
                      }};
    writeMovie(still, desktop.get(), path);
}

struct RenderedEffect {
    std::string imageName;
    std::string identifier;
    // Parameter values that show the effect plainly.
    std::vector<std::pair<std::string, double>> values;
    // The clip's share of the canvas: smaller where the effect draws beside it.
    double scale = 1.0;
    bool greenBackdrop = false;
};

std::vector<RenderedEffect> renderedEffects() {
    using VtMediaLib::EffectDef;
    return {
        {"DropShadow", EffectDef::dropShadowEffectName, {}, 0.7},
        {"Reflection", EffectDef::reflectionEffectName, {}, 0.6},
        {"ColorAdjustment",
         EffectDef::colorAdjustmentEffectName,
         {{EffectDef::colorAdjustment_saturationParameterName, 0.0}}},
        {"Colorize",
         EffectDef::colorizeEffectName,
         {{EffectDef::colorize_amountParameterName, 1.0},
          {EffectDef::colorize_colorParameterRedComponent, 1.0},
          {EffectDef::colorize_colorParameterGreenComponent, 0.5},
          {EffectDef::colorize_colorParameterBlueComponent, 0.0}}},
        {"Glow", EffectDef::glowEffectName, {}},
        {"Sepia", EffectDef::sepiaEffectName, {{EffectDef::sepia_intensityParameterName, 1.0}}},
        {"RemoveAColor",
         EffectDef::chromaKeyEffectName,
         {{EffectDef::chromaKey_colorParameterRedComponent, 0.0},
          {EffectDef::chromaKey_colorParameterGreenComponent, 0.8},
          {EffectDef::chromaKey_colorParameterBlueComponent, 0.1}},
         1.0,
         true},
    };
}

// A new project of the preview's size with the clip on its track, the effect on the clip.
std::shared_ptr<VtMediaLib::Project> effectProject(std::string const& clip, RenderedEffect const& effect) {
    using namespace VtMediaLib;
    auto project = InternalProject::create(ProjectEditRate::EditRate(kFps, 1));
    project->execute(NewVisualMixerCmd::create(float(kWidth / effect.scale), float(kHeight / effect.scale)));
    auto mixer = NewMixerCmd::create("UnifiedMixer");
    project->execute(mixer);
    auto track = NewTrackCmd<Mixer, Track>::create(mixer->createdMixer(), -1);
    project->execute(track);
    auto load = LoadSourceCmd::create(clip);
    project->execute(load);
    if (!load->source())
        throw std::runtime_error("the sample clip did not load: " + clip);
    auto const media = TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(0));
    project->execute(AddMediaCmd::create(track->createdTrack(), media, 0));
    auto const generic =
        std::make_shared<GenericEffect>(effect.identifier, std::weak_ptr<ThreadSafe const>(project));
    for (auto const& [name, value] : effect.values) {
        auto const parameter = std::dynamic_pointer_cast<Parameter<double>>(generic->parameterWithName(name));
        if (!parameter)
            throw std::runtime_error(effect.identifier + " has no parameter " + name);
        parameter->changeKeyFrame(parameter->firstKeyFrameTime(), value);
    }
    if (!project->execute(AddEffectCmd::create(std::dynamic_pointer_cast<Effectable const>(media), generic)))
        throw std::runtime_error("the effect " + effect.identifier + " could not be added");
    return project;
}

void renderEffect(RenderedEffect const& effect, std::string const& clip, std::string const& path) {
    auto const settings = std::make_shared<VtRenderLib::MCExporterSettings>(kWidth, kHeight);
    std::unique_ptr<VtRenderLib::Exporter> exporter =
        settings->createExporter(effectProject(clip, effect), nullptr);
    if (!exporter->doExportWithSettings(path, std::string(), settings))
        throw std::runtime_error("the render library did not produce it");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeAssetPreviews <folder>\n");
        return 2;
    }
    // The encoder's statistics are diagnostics, not the build's output.
    VtRenderLib::platform::sendFFmpegLogToVtLog();
    std::string const folder = argv[1];
    Surface desktop = newSurface();
    {
        Context cr(cairo_create(desktop.get()), cairo_destroy);
        drawDesktop(cr.get());
    }
    std::vector<RenderedEffect> const rendered = renderedEffects();
    // The sample clips live beside the previews while they are made.
    std::string const clips = folder + "/.sample-clips";
    std::filesystem::create_directories(clips);
    for (bool green : {false, true}) {
        std::string const clip = clips + (green ? "/green.mp4" : "/desktop.mp4");
        try {
            writeSampleClip(clip, green);
        } catch (std::exception const& e) {
            std::fprintf(stderr, "MakeAssetPreviews: cannot write the sample clip %s: %s\n", clip.c_str(),
                         e.what());
            return 1;
        }
    }
    for (RenderedEffect const& effect : rendered) {
        std::string const path = folder + "/" + effect.imageName + ".mov";
        try {
            renderEffect(effect, clips + (effect.greenBackdrop ? "/green.mp4" : "/desktop.mp4"), path);
        } catch (std::exception const& e) {
            std::fprintf(stderr, "MakeAssetPreviews: cannot make %s: %s\n", path.c_str(), e.what());
            return 1;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(clips, ignored);
    for (Movie const& movie : movies()) {
        bool const byTheRenderer =
            std::any_of(rendered.begin(), rendered.end(),
                        [&](RenderedEffect const& e) { return e.imageName == movie.name; });
        if (byTheRenderer)
            continue;
        std::string const path = folder + "/" + movie.name + ".mov";
        try {
            writeMovie(movie, desktop.get(), path);
        } catch (std::exception const& e) {
            std::fprintf(stderr, "MakeAssetPreviews: cannot write %s: %s\n", path.c_str(), e.what());
            return 1;
        }
    }
    for (Picture const& picture : pictures())
        if (!writePicture(picture, folder))
            return 1;
    return writeCaptionPicture(folder) ? 0 : 1;
}
