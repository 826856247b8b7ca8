// The picture of the editor's window that scripts/run saves, as a user looks at it: the canvas shows
// the zoomed clicked window with the callout over it, the caption under it and the recorded cursor on
// the clicked button, drawn from the cursor image the recording holds (the recorded desktop's cursor
// theme decides its look).
#include "SampleFixture.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

namespace {

using VtSampleTest::sample;

bool near(QColor const& c, VtSampleTest::Rgb const& want) {
    return std::abs(c.red() - want.red) <= 30 && std::abs(c.green() - want.green) <= 30 &&
           std::abs(c.blue() - want.blue) <= 30;
}
bool pureWhite(QColor const& c) {
    return std::min({c.red(), c.green(), c.blue()}) > 246;
}
bool dark(QColor const& c) {
    return std::max({c.red(), c.green(), c.blue()}) < 60;
}

template <typename Test> double fraction(QImage const& image, QRect const& box, Test test) {
    int hits = 0, all = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x, ++all)
            hits += test(image.pixelColor(x, y)) ? 1 : 0;
    return all ? double(hits) / all : 0.0;
}

VtSampleTest::Rgb mean(QImage const& image, QRect const& box) {
    long long red = 0, green = 0, blue = 0, all = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x, ++all) {
            QColor const c = image.pixelColor(x, y);
            red += c.red();
            green += c.green();
            blue += c.blue();
        }
    return all ? VtSampleTest::Rgb{int(red / all), int(green / all), int(blue / all)} : VtSampleTest::Rgb{};
}

// The cursor image (straight alpha, top row first) sampled between its pixels' centres, as a texture
// is when it is drawn enlarged, over a background colour.
QColor cursorOver(VtSampleTest::RecordedCursor const& cursor, double u, double v,
                  VtSampleTest::Rgb const& under) {
    double const x = std::clamp(u - 0.5, 0.0, double(cursor.width - 1));
    double const y = std::clamp(v - 0.5, 0.0, double(cursor.height - 1));
    int const x0 = int(x), y0 = int(y);
    int const x1 = std::min(x0 + 1, cursor.width - 1), y1 = std::min(y0 + 1, cursor.height - 1);
    double const fx = x - x0, fy = y - y0;
    double rgba[4] = {};
    for (auto const& [px, py, weight] :
         {std::tuple{x0, y0, (1 - fx) * (1 - fy)}, std::tuple{x1, y0, fx * (1 - fy)},
          std::tuple{x0, y1, (1 - fx) * fy}, std::tuple{x1, y1, fx * fy}}) {
        unsigned char const* p = &cursor.pixels[std::size_t(py * cursor.width + px) * 4];
        double const alpha = p[3] / 255.0;
        for (int c = 0; c < 3; ++c)
            rgba[c] += weight * alpha * p[c];
        rgba[3] += weight * alpha;
    }
    auto const over = [&](int c, int background) {
        return int(std::lround(rgba[c] + (1 - rgba[3]) * background));
    };
    return QColor(over(0, under.red), over(1, under.green), over(2, under.blue));
}

int difference(QColor const& a, QColor const& b) {
    return std::max(
        {std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

struct CursorMatch {
    int pixels = 0;             // the canvas pixels the cursor covers
    double againstCursor = 255; // their mean difference from the cursor over the button
    double againstButton = 0;   // and from the plain button
};

// Compares the canvas where the cursor lies (its hot spot at the tip, enlarged by scale) with the cursor
// image over the button's colour. Only the part right of and below the tip counts: up and left of it
// the callout's pointer ends.
CursorMatch compareCursor(QImage const& image, VtSampleTest::RecordedCursor const& cursor, QPoint tip,
                          double scale, VtSampleTest::Rgb const& button) {
    CursorMatch match;
    QColor const plain(button.red, button.green, button.blue);
    double sumCursor = 0, sumButton = 0;
    int const left = tip.x() + int(2 * scale), top = tip.y() + int(2 * scale);
    int const right = tip.x() + int((cursor.width - cursor.hotSpotX) * scale);
    int const bottom = tip.y() + int((cursor.height - cursor.hotSpotY) * scale);
    for (int y = top; y < bottom && y < image.height(); ++y)
        for (int x = left; x < right && x < image.width(); ++x) {
            double const u = (x + 0.5 - tip.x()) / scale + cursor.hotSpotX;
            double const v = (y + 0.5 - tip.y()) / scale + cursor.hotSpotY;
            QColor const expected = cursorOver(cursor, u, v, button);
            // Only where the cursor shows: the transparent rest of its image is the button either way.
            if (difference(expected, plain) < 16)
                continue;
            QColor const shown = image.pixelColor(x, y);
            sumCursor += difference(shown, expected);
            sumButton += difference(shown, plain);
            ++match.pixels;
        }
    if (match.pixels > 0) {
        match.againstCursor = sumCursor / match.pixels;
        match.againstButton = sumButton / match.pixels;
    }
    return match;
}

} // namespace

TEST(SampleScreenshotTest, ThePictureShowsTheCalloutTheCaptionAndTheCursorOverTheZoomedWindow) {
    VT_REQUIRE_SAMPLE();
    QImage const image(QString::fromStdString(sample().screenshot.string()));
    ASSERT_FALSE(image.isNull());
    // The clicked window, enlarged on the canvas: the bounding box of its colour after the click.
    QRect window;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixelColor(x, y), sample().scene.clickedColour))
                window |= QRect(x, y, 1, 1);
    ASSERT_GT(window.width(), image.width() / 4) << "the canvas shows the clicked window enlarged";
    // Recorded pixels to the picture's, and the canvas's pixels (the zoom's enlargement taken out).
    double const scale = double(window.width()) / sample().scene.clicked.width;
    double const canvas = scale / sample().playheadZoom;
    auto const shown = [&](double x, double y) {
        return QPoint(int(window.left() + (x - sample().scene.clicked.x) * scale),
                      int(window.top() + (y - sample().scene.clicked.y) * scale));
    };
    // Where the recording has the click and the pointer at the playhead: the sample is laid out from
    // them, and the cursor is drawn where the pointer was, whatever the scene meant to do.
    ASSERT_LT(sample().playheadTick, (long long)sample().path.size());
    ASSERT_LT(sample().clickTick, (long long)sample().path.size());
    auto const& clicked = sample().path[std::size_t(sample().clickTick)];
    auto const& pointer = sample().path[std::size_t(sample().playheadTick)];
    QPoint const click = shown(clicked.x, clicked.y);
    QPoint const tip = shown(pointer.x, pointer.y);
    std::string const where =
        "the recorded click at tick " + std::to_string(sample().clickTick) + " at (" +
        std::to_string(int(clicked.x)) + ", " + std::to_string(int(clicked.y)) +
        "), the pointer at the playhead (tick " + std::to_string(sample().playheadTick) + ") at (" +
        std::to_string(int(pointer.x)) + ", " + std::to_string(int(pointer.y)) + "), the scene's click at (" +
        std::to_string(int(sample().scene.clickX)) + ", " + std::to_string(int(sample().scene.clickY)) +
        "); the window in the picture from (" + std::to_string(window.left()) + ", " +
        std::to_string(window.top()) + "), " + std::to_string(window.width()) + " wide (scale " +
        std::to_string(scale) + ")";

    // The callout: a white bubble up and to the left of the clicked place.
    QRect const bubble(click - QPoint(int(430 * canvas), int(230 * canvas)),
                       QSize(int(200 * canvas), int(60 * canvas)));
    EXPECT_GT(fraction(image, bubble, pureWhite), 0.8) << where;
    // The caption: a black band with white letters in the lower part of the canvas.
    QRect caption;
    for (int y = window.top() + window.height() / 2; y <= window.bottom(); ++y) {
        int run = 0;
        for (int x = window.left(); x <= window.right(); ++x) {
            run = dark(image.pixelColor(x, y)) ? run + 1 : 0;
            if (run == window.width() / 5)
                caption |= QRect(x - run + 1, y, run, 1);
        }
    }
    ASSERT_FALSE(caption.isNull()) << "no caption band";
    EXPECT_GT(fraction(image, caption.adjusted(-20, -4, 120, 4), pureWhite), 0.02)
        << "the caption has letters";
    // The cursor: the recording's own cursor image, whatever the recorded desktop's cursor theme drew
    // the pointer with, its hot spot on the pointer's place and enlarged as the window is. The canvas
    // there is compared with that image laid over the button, and with the plain button: the picture
    // must be the cursor, not a button that merely looks busy.
    VtSampleTest::RecordedCursor const& cursor = sample().playheadCursor;
    ASSERT_GT(cursor.width, 0) << "the recording holds no cursor image at the playhead; " << where;
    int right = 0; // the image's last column with anything drawn
    for (int y = 0; y < cursor.height; ++y)
        for (int x = 0; x < cursor.width; ++x)
            if (cursor.pixels[std::size_t(y * cursor.width + x) * 4 + 3] > 0)
                right = std::max(right, x);
    QRect const beside(tip + QPoint(int((right - cursor.hotSpotX + 4) * scale), int(6 * scale)),
                       QSize(int(4 * scale) + 1, int(8 * scale) + 1));
    EXPECT_LT(fraction(image, beside, dark), 0.05) << "the button is plain beside the cursor; " << where;
    VtSampleTest::Rgb const button = mean(image, beside);
    // The place is known to a pixel or two: the window's edge in the picture and the zoom's scale are
    // measured, not given.
    CursorMatch match;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            CursorMatch const here = compareCursor(image, cursor, tip + QPoint(dx, dy), scale, button);
            if (here.pixels > 0 && here.againstCursor < match.againstCursor)
                match = here;
        }
    EXPECT_GT(match.pixels, 40) << where;
    EXPECT_LT(match.againstCursor, 24)
        << "the canvas differs from the recorded cursor image (" << cursor.width << " x " << cursor.height
        << ", hot spot " << cursor.hotSpotX << ", " << cursor.hotSpotY << "); " << where;
    EXPECT_LT(match.againstCursor * 3, match.againstButton)
        << "the canvas looks as much like the plain button as like the cursor; " << where;
}
