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
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    if (!cast.grab(bounds, bounds, bounds, VtBase::k32RGBAPixelFormat, pixels.data())) {
        err << "VtRecorder: the screen cannot be read: " << cast.why() << '\n';
        return 1;
    }
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(width) * size_t(height) * 3);
    for (size_t pixel = 0; pixel < pixels.size(); pixel += 4)
        rgb.insert(rgb.end(), pixels.begin() + std::ptrdiff_t(pixel),
                   pixels.begin() + std::ptrdiff_t(pixel + 3));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    out.write(reinterpret_cast<char const*>(rgb.data()), std::streamsize(rgb.size()));
    out.close();
    if (!out) {
        err << "VtRecorder: the picture could not be written to " << path << '\n';
        return 1;
    }
    return 0;
}

} // namespace VtRecorder
