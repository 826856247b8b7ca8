// The picture of the editor's window that scripts/run saves, as a user looks at it: the canvas shows
// the zoomed clicked window with the callout over it, the caption under it and the recorded cursor on
// the clicked button.
#include "SampleFixture.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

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
    // The cursor: its arrow below and to the right of the pointer's tip, on the white button where
    // nothing else is dark.
    QRect const arrow(tip + QPoint(int(2 * scale), int(6 * scale)),
                      QSize(int(4 * scale) + 1, int(8 * scale) + 1));
    EXPECT_GT(fraction(image, arrow, dark), 0.3) << where;
    QRect const besideArrow(tip + QPoint(int(20 * scale), int(6 * scale)), arrow.size());
    EXPECT_LT(fraction(image, besideArrow, dark), 0.05) << "the button is plain beside the arrow; " << where;
}
