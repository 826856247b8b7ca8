/*
 * Takes one picture from the shared ScreenCast and writes it out as a PPM file. Session, cast,
 * size, grab and file are dealt with in that order, and the first to fail puts one line on err and
 * returns 1. The target is opened only after the grab succeeded, so a refused cast leaves an
 * existing file as it was.
 */
#include "process/FrozenScreen.h"

#include "recorder/platform/ScreenCast.h"
#include "vtbase/PixelBuffer.h"
#include "vtbase/platform/GraphicalDisplay.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace VtRecorder {

int FrozenScreen::write(std::string const& path, std::ostream& err) {
    using KryCapture::platform::ScreenCast;
    if (!VtBase::platform::waylandSession()) {
        err << "VtRecorder: a still picture of the screen is taken only on a Wayland session\n";
        return 1;
    }
    ScreenCast& cast = ScreenCast::instance();
    if (!cast.running()) {
        err << "VtRecorder: the screen cannot be read: " << cast.why() << '\n';
        return 1;
    }
    KryStreamData::CGRect const bounds = cast.bounds();
    int const width = static_cast<int>(bounds.width);
    int const height = static_cast<int>(bounds.height);
    if (width <= 0 || height <= 0) {
        err << "VtRecorder: the shared screen has no size\n";
        return 1;
    }
    // Widened before multiplying, so the product is not computed in int. A 1920 by 1080 screen
    // takes 8,294,400 bytes here and 6,220,800 in rgb.
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    if (!cast.grab(bounds, bounds, bounds, VtBase::k32RGBAPixelFormat, pixels.data())) {
        err << "VtRecorder: the screen cannot be read: " << cast.why() << '\n';
        return 1;
    }
    // Each pixel's red, green and blue, its alpha left out. A plain copy through pointers: a range
    // inserted at the end per pixel took seconds for one monitor in the sanitizer build.
    size_t const count = size_t(width) * size_t(height);
    std::vector<uint8_t> rgb(count * 3);
    uint8_t const* from = pixels.data();
    uint8_t* to = rgb.data();
    for (size_t pixel = 0; pixel < count; ++pixel, from += 4, to += 3) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    out.write(reinterpret_cast<char const*>(rgb.data()), std::streamsize(rgb.size()));
    // Closed before the test, so that a failure to flush the last buffered bytes is noticed too; a
    // file that could not be opened also ends up here.
    out.close();
    if (!out) {
        err << "VtRecorder: the picture could not be written to " << path << '\n';
        return 1;
    }
    return 0;
}

} // namespace VtRecorder
