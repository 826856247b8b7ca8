// What the program's roads check in a picture the editor saved of its project window (--screenshot):
// the sample's colour bars fitted into the preview. Any thread.
#pragma once

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace ProgramPicture {

inline bool near(QColor const& a, QColor const& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The sample's 1280 x 720 colour bars at the playhead's first frame, fitted into the preview by the
// canvas controller: the whole canvas shown, 16:9, centred, 5 pixels inside the preview's nearer
// sides, its eight bars in order. The preview's own background is what its right edge shows; the
// canvas's outline, grey like it, lies outside the canvas.
inline void expectBarsFittedInThePreview(QImage const& image, std::string const& picture) {
    QColor const background = image.pixelColor(image.width() - 2, 100);
    auto const isBackground = [&](int x, int y) { return near(image.pixelColor(x, y), background, 6); };
    // Every bar is white, black or a saturated colour: each channel near 0 or near 255.
    auto const isCanvas = [&](int x, int y) {
        QColor const c = image.pixelColor(x, y);
        auto const pure = [](int channel) { return channel < 40 || channel > 215; };
        return pure(c.red()) && pure(c.green()) && pure(c.blue());
    };
    // From a canvas pixel outward: the last canvas pixel before the preview's background starts (three
    // of its pixels in a row; the bars' blended borders are a pixel wide and never its grey).
    auto const canvasEnd = [&](int x, int y, int dx, int dy) {
        int last = dx != 0 ? x : y;
        int run = 0;
        while (x > 0 && y > 0 && x < image.width() - 1 && y < image.height() - 1 && run < 3) {
            x += dx;
            y += dy;
            if (isBackground(x, y)) {
                ++run;
            } else {
                run = 0;
                if (isCanvas(x, y))
                    last = dx != 0 ? x : y;
            }
        }
        return last;
    };
    // And from there on, the last pixel of the preview's background.
    auto const previewEnd = [&](int x, int y, int dx, int dy) {
        while (x + dx >= 0 && y + dy >= 0 && x + dx < image.width() && y + dy < image.height() &&
               (isBackground(x + dx, y + dy) || (!isCanvas(x + dx, y + dy) && !isBackground(x, y))))
            x += dx, y += dy;
        return dx != 0 ? x : y;
    };
    int const row = 100;
    int x = image.width() - 1;
    while (x > 0 && !isCanvas(x, row))
        --x;
    int const right = x;
    int const left = canvasEnd(right, row, -1, 0);
    int const previewLeft = previewEnd(left, row, -1, 0);
    // Inside the first bar: bar borders blend neighbouring colours.
    int const column = left + (right - left) / 16;
    int const top = canvasEnd(column, row, 0, -1);
    int const previewTop = previewEnd(column, top, 0, -1);
    int const bottom = canvasEnd(column, row, 0, 1);
    int const previewBottom = previewEnd(column, bottom, 0, 1);
    int const width = right - left + 1;
    int const height = bottom - top + 1;
    ASSERT_GT(width, 200) << picture;
    ASSERT_GT(height, 100) << picture;
    EXPECT_NEAR(double(width) / height, 16.0 / 9.0, 0.02) << width << " x " << height << " " << picture;
    int const marginLeft = left - previewLeft;
    int const marginRight = image.width() - 1 - right;
    ASSERT_TRUE(isBackground(image.width() - 1, row)) << "the preview reaches the window's right edge";
    int const marginTop = top - previewTop;
    int const marginBottom = previewBottom - bottom;
    EXPECT_NEAR(marginLeft, marginRight, 2) << picture;
    EXPECT_NEAR(marginTop, marginBottom, 2) << picture;
    // Fitted with 5 points to spare, or shown whole at 100 % where the preview is larger than that.
    if (width < 1279)
        EXPECT_NEAR(std::min(marginLeft, marginTop), 5, 1) << picture;
    else
        EXPECT_NEAR(width, 1280, 1) << picture;
    QColor const bars[] = {QColor(255, 255, 255), QColor(255, 255, 0), QColor(0, 255, 255), QColor(0, 255, 0),
                           QColor(255, 0, 255),   QColor(255, 0, 0),   QColor(0, 0, 255),   QColor(0, 0, 0)};
    for (int bar = 0; bar < 8; ++bar) {
        int const barX = left + (2 * bar + 1) * width / 16;
        for (int barY : {top + height / 4, top + height / 2, bottom - height / 4}) {
            QColor const seen = image.pixelColor(barX, barY);
            EXPECT_TRUE(near(seen, bars[bar], 40)) << "bar " << bar << " at " << barX << ", " << barY << ": "
                                                   << seen.name().toStdString() << " " << picture;
        }
    }
}

} // namespace ProgramPicture
