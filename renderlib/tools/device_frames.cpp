// Draws the device pictures of the frame effect into a resources folder: one PNG per picture
// name, a plain body with a bezel line, fully opaque around a fully transparent screen opening.
// The frame effect measures the opening one pixel narrower and lower than drawn, so each opening
// is drawn one pixel larger than the screen it stands for. Run by the build.
#include <cairo.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Device {
    char const* name;
    int width, height;
    int screenX, screenY, screenWidth, screenHeight;
    double shade;
};

bool draw(std::string const& folder, Device const& d) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d.width, d.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, d.shade, d.shade, d.shade, 1);
    cairo_paint(cr);
    double const line = d.width > 1000 ? 8 : 3;
    cairo_set_source_rgba(cr, d.shade * 0.6, d.shade * 0.6, d.shade * 0.6, 1);
    cairo_set_line_width(cr, line);
    cairo_rectangle(cr, line, line, d.width - 2 * line, d.height - 2 * line);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, d.screenX, d.screenY, d.screenWidth + 1, d.screenHeight + 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string const path = folder + "/" + d.name + ".png";
    bool const written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written)
        std::fprintf(stderr, "device_frames: cannot write %s\n", path.c_str());
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: device_frames <resources folder>\n");
        return 2;
    }
    double const dark = 0.12, light = 0.9, metal = 0.7;
    std::vector<Device> const devices = {
        {"iPhone_4_Vertical", 360, 700, 30, 110, 300, 450, dark},
        {"iPhone_4_Horizontal", 700, 360, 110, 30, 450, 300, dark},
        {"iPhone_4_white_Vertical", 360, 700, 30, 110, 300, 450, light},
        {"iPhone_4_white_Horizontal", 700, 360, 110, 30, 450, 300, light},
        {"iPad_2_Vertical", 600, 800, 60, 80, 480, 640, dark},
        {"iPad_2_Horizontal", 800, 600, 80, 60, 640, 480, dark},
        {"iPad_2_white_Vertical", 600, 800, 60, 80, 480, 640, light},
        {"iPad_2_white_Horizontal", 800, 600, 80, 60, 640, 480, light},
        {"iMac_2010_Vertical", 900, 800, 50, 50, 800, 450, metal},
        {"ThunderBoltDisplay_2010_Vertical", 900, 760, 50, 50, 800, 450, dark},
        {"MacBookPro_2010_Vertical_350", 450, 300, 50, 30, 350, 220, metal},
        {"MacBookPro_2010_Vertical_2048", 2400, 1560, 176, 100, 2048, 1280, metal},
        {"MacBookAir_2010_Vertical_350", 450, 290, 50, 25, 350, 220, metal},
        {"MacBookAir_2010_Vertical_2048", 2400, 1520, 176, 80, 2048, 1280, metal},
    };
    for (Device const& d : devices)
        if (!draw(argv[1], d))
            return 1;
    return 0;
}
