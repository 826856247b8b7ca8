// GoogleTest and Qt first, as the program's precompiled header gives them to its other sources: the X
// headers that ProgramText.h brings define macros (None, Bool, Status) that would break theirs. The
// formatter would put the source's own header first.
// clang-format off
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "ProgramText.h"
// clang-format on

// The pixel loops of the screen's reading are compiled optimised in the sanitizer builds (the
// program's CMakeLists.txt): the roads poll the screen with them, and unoptimised they took nearly half
// of what the test program's own code took.
namespace ProgramText {

QImage grab(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return {};
    // XDestroyImage is a macro, not a function to hold.
    auto const destroy = [](XImage* held) { XDestroyImage(held); };
    std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                  ZPixmap),
        destroy);
    if (!image)
        return {};
    QImage shot(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shot.scanLine(y));
        for (int x = 0; x < attributes.width; ++x) {
            unsigned long const pixel = XGetPixel(image.get(), x, y);
            line[x] = qRgb(int((pixel & image->red_mask) >> 16), int((pixel & image->green_mask) >> 8),
                           int(pixel & image->blue_mask));
        }
    }
    return shot;
}

std::optional<QPoint> findDrawing(QImage const& shot, QImage const& drawn) {
    if (shot.isNull() || drawn.isNull())
        return std::nullopt;
    auto const tones = [](QImage const& image) {
        std::vector<Tone> out(std::size_t(image.width() * image.height()));
        for (int y = 0; y < image.height(); ++y) {
            auto const* line = reinterpret_cast<QRgb const*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                out[std::size_t(y * image.width() + x)] = toneOf(line[x]);
        }
        return out;
    };
    // Only the drawing's own box counts: around it the image may show a field's frame.
    QImage const whole = drawn.convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            if (toneOf(whole.pixel(x, y)) != Tone::paper)
                box |= QRect(x, y, 1, 1);
    if (box.isEmpty())
        return std::nullopt;
    QImage const drawnRgb = whole.copy(box);
    QImage const shotRgb = shot.convertToFormat(QImage::Format_RGB32);
    std::vector<Tone> const mask = tones(drawnRgb);
    std::vector<Tone> const shotTones = tones(shotRgb);
    // The drawing's darkest pixel anchors it: the image shades that one as ink too.
    int inkCount = 0;
    int anchorX = -1, anchorY = -1, darkest = 256;
    for (int y = 0; y < drawnRgb.height(); ++y)
        for (int x = 0; x < drawnRgb.width(); ++x)
            if (mask[std::size_t(y * drawnRgb.width() + x)] == Tone::ink) {
                ++inkCount;
                if (int const grey = qGray(drawnRgb.pixel(x, y)); grey < darkest)
                    anchorX = x, anchorY = y, darkest = grey;
            }
    if (inkCount == 0)
        return std::nullopt;
    int const allowed = inkCount / 100;
    auto const clash = [](Tone a, Tone b) {
        return (a == Tone::ink && b == Tone::paper) || (a == Tone::paper && b == Tone::ink);
    };
    // Each ink pixel of the image is tried as the anchor.
    for (int gy = 0; gy < shot.height(); ++gy)
        for (int gx = 0; gx < shot.width(); ++gx) {
            if (shotTones[std::size_t(gy * shot.width() + gx)] != Tone::ink)
                continue;
            int const left = gx - anchorX, top = gy - anchorY;
            if (left < 0 || top < 0 || left + drawnRgb.width() > shot.width() ||
                top + drawnRgb.height() > shot.height())
                continue;
            int differing = 0;
            for (int y = 0; y < drawnRgb.height() && differing <= allowed; ++y)
                for (int x = 0; x < drawnRgb.width() && differing <= allowed; ++x)
                    differing += clash(mask[std::size_t(y * drawnRgb.width() + x)],
                                       shotTones[std::size_t((top + y) * shot.width() + left + x)]);
            if (differing <= allowed)
                return QPoint(left - box.x(), top - box.y());
        }
    return std::nullopt;
}

int progressFill(QImage const& shot) {
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        auto const* line = reinterpret_cast<QRgb const*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            int const red = qRed(line[x]), green = qGreen(line[x]), blue = qBlue(line[x]);
            count += blue > 150 && blue > red + 60 && green > red + 30;
        }
    }
    return count;
}

} // namespace ProgramText
