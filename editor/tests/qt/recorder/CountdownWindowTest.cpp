// The countdown on real widgets: "Waiting...", the input icons and the stop hint over the area, then
// 3, 2 and 1 drawn in the count font while the frame pulses, the fade-out and the application's
// countdownEnded; aborts; an area too small for the picture shows only the number.
#include "editor/qt/recorder/CountdownWindow.h"

#include "editor/qt/recorder/RecorderApplication.h"
#include "qt/recorder/RecorderTestSupport.h"
#include "support/XvfbServer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

using namespace VtEditor;
using VtEditorCocoaTest::qtApplication;

namespace {

class CountdownHost : public RecorderApplication {
public:
    // The countdown grabs what lies below through the process's one X connection, which opens on
    // first use: the private X server starts first (where it can), so that the connection reaches it
    // and the later tests that read the screen find it too.
    CountdownHost() { KryCaptureTest::XvfbServer::shared(); }
    void startRecording() override {}
    void runCountDown() override {}
    void countdownEnded() override { ++ended; }
    void minimizeWindows() override {}
    void abortRecording() override {}
    void startOverRecording() override {}
    void toggleRecording() override {}
    void shouldStopRecording() override {}
    int ended = 0;
};

// The white text pixels of the view inside the text's rectangle, as a mask.
QImage whiteMask(QImage const& picture, QRect area) {
    QImage mask(area.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            QColor const colour = picture.pixelColor(area.x() + x, area.y() + y);
            mask.setPixel(x, y,
                          colour.red() > 200 && colour.green() > 200 && colour.blue() > 200 ? 0xffffffff : 0);
        }
    return mask;
}

// The same text drawn by itself in the count font, on black.
QImage expectedMask(CountdownView const& view, QString const& text) {
    QImage picture(view.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(CountdownView::textFont(view.fontSize()));
    painter.setPen(Qt::white);
    painter.drawText(view.textRect(), Qt::AlignCenter, text);
    painter.end();
    return whiteMask(picture, view.textRect().toAlignedRect());
}

double maskDifference(QImage const& a, QImage const& b) {
    int differing = 0, lit = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            bool const on = qGray(a.pixel(x, y)) > 0, expected = qGray(b.pixel(x, y)) > 0;
            lit += expected ? 1 : 0;
            differing += on != expected ? 1 : 0;
        }
    return lit > 0 ? double(differing) / double(lit) : 1.0;
}

TEST(CountdownWindow, NumberOnlySizesShrinkByAThirdAndStopAtTwo) {
    qtApplication();
    EXPECT_EQ(CountdownView::numberOnlyFontSize("Waiting...", 500), 45);
    int const fitting = CountdownView::numberOnlyFontSize("Waiting...", 30);
    EXPECT_LE(QFontMetrics(CountdownView::textFont(fitting)).boundingRect("Waiting...").height() + 4, 30);
    EXPECT_TRUE(fitting == 20 || fitting == 14 || fitting == 10) << fitting;
    // An area too low for any size ends at 2 instead of shrinking for ever.
    EXPECT_EQ(CountdownView::numberOnlyFontSize("Waiting...", 0), 2);
}

TEST(CountdownWindow, WaitingThenThreeTwoOneThenTheFadeAndTheEnd) {
    qtApplication();
    CountdownHost host;
    CountdownChoices const choices{true, QRectF(100, 100, 800, 500), true, false, false};
    CountdownWindow window(&host, choices);
    window.showWindow();
    CountdownView* view = window.countView();
    EXPECT_FALSE(view->numberOnly());
    EXPECT_EQ(view->text(), "Waiting...");
    QImage const waiting = window.grab().toImage();
    EXPECT_LT(maskDifference(whiteMask(waiting, view->textRect().toAlignedRect()),
                             expectedMask(*view, "Waiting...")),
              0.1);
    // Only the microphone: its icon at three quarters of the strip.
    EXPECT_EQ(view->buttonManager().slot(0), ButtonViewManager::Microphone);
    EXPECT_EQ(view->buttonManager().slot(1), ButtonViewManager::Screen);
    QColor const icon = waiting.pixelColor(522, 227);
    EXPECT_EQ(icon, QColor(200, 70, 70)) << icon.name().toStdString();
    // The stop hint's key in red near the picture's top.
    QRect const hint =
        view->imageRect().toAlignedRect().adjusted(0, 20, 0, -(int(view->imageRect().height()) - 60));
    bool red = false;
    for (int y = hint.top(); y < hint.bottom() && !red; ++y)
        for (int x = hint.left(); x < hint.right() && !red; ++x)
            red = waiting.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red);

    window.startCountdown();
    for (char const* number : {"3", "2", "1"}) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->text() == number; }, 3000)) << number;
        QImage const shown = window.grab().toImage();
        EXPECT_LT(
            maskDifference(whiteMask(shown, view->textRect().toAlignedRect()), expectedMask(*view, number)),
            0.1)
            << number;
        EXPECT_GE(window.pulseBorderWidth(), 1.0);
        EXPECT_LE(window.pulseBorderWidth(), 10.0);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.ended == 1; }, 5000));
    EXPECT_TRUE(window.countdownSuccessful());
    EXPECT_TRUE(window.countdownEnded());
    EXPECT_FALSE(window.isVisible());
    // An abort after the end changes nothing.
    window.abortCountdown();
    EXPECT_TRUE(window.countdownSuccessful());
    QTest::qWait(400);
    EXPECT_EQ(host.ended, 1);
}

TEST(CountdownWindow, AnAbortWhileWaitingHidesTheWindowAndEndsUnsuccessfully) {
    qtApplication();
    CountdownHost host;
    CountdownWindow window(&host, CountdownChoices{true, QRectF(100, 100, 800, 500), false, false, false});
    window.showWindow();
    window.abortCountdown();
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.ended == 1; }, 3000));
    EXPECT_FALSE(window.countdownSuccessful());
}

TEST(CountdownWindow, ASmallAreaShowsOnlyTheNumberAndNoScreenHasNoPulseFrame) {
    qtApplication();
    CountdownHost host;
    CountdownWindow small(&host, CountdownChoices{true, QRectF(10, 10, 200, 100), true, true, true});
    EXPECT_TRUE(small.countView()->numberOnly());
    small.showWindow();
    small.startCountdown();
    EXPECT_EQ(small.countView()->fontSize(), 50);
    QImage const shown = small.grab().toImage();
    EXPECT_LT(maskDifference(whiteMask(shown, small.countView()->textRect().toAlignedRect()),
                             expectedMask(*small.countView(), "3")),
              0.1);
    small.abortCountdown();

    CountdownWindow noScreen(&host, CountdownChoices{false, QRectF(10, 10, 200, 100), true, false, false});
    EXPECT_EQ(noScreen.pulseBorderWidth(), 0.0);
    EXPECT_EQ(noScreen.size(), QGuiApplication::primaryScreen()->geometry().size());
}

// The stop hint names what stops a recording there: the key where a program can take it; on a Wayland
// desktop, where none can, the Stop window's button where that window shows (one window recorded, no
// tray), else the desktop entry's Stop Recording action. The red part of the drawn line is as wide as
// that word in the hint's font, and the line fits across the count's panel.
TEST(CountdownWindow, TheStopHintNamesTheKeyOnlyWhereAProgramCanTakeIt) {
    qtApplication();
    CountdownHost host;
    for (auto const& [wayland, stopWindow, line, key] :
         {std::tuple{false, false, "Press %1 to stop recording.", "Ctrl+Alt+2"},
          std::tuple{false, true, "Press %1 to stop recording.", "Ctrl+Alt+2"},
          std::tuple{true, false, "Use Veltrano's %1 action to stop.", "Stop Recording"},
          std::tuple{true, true, "Click %1 in the Veltrano Recording window to stop.", "Stop"}}) {
        VtEditorCocoaTest::SessionTypeScope const session(wayland);
        CountdownChoices choices{true, QRectF(100, 100, 800, 500), true, false, false};
        choices.stopWindow = stopWindow;
        CountdownWindow window(&host, choices);
        window.showWindow();
        // Faded in.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.paintedOpacity() == 1.0; }, 3000));
        CountdownView* view = window.countView();
        EXPECT_EQ(CountdownView::stopHintLine(stopWindow), line);
        QString whole = CountdownView::stopHintLine(stopWindow);
        whole.replace("%1", CountdownView::stopHintKey(stopWindow));
        EXPECT_LE(QFontMetricsF(view->stopHintFont()).horizontalAdvance(whole), view->imageRect().width())
            << whole.toStdString();
        QImage const shown = window.grab().toImage();
        QRect const hint =
            view->imageRect().toAlignedRect().adjusted(0, 20, 0, -(int(view->imageRect().height()) - 60));
        int left = shown.width(), right = -1;
        for (int y = hint.top(); y < hint.bottom(); ++y)
            for (int x = hint.left(); x < hint.right(); ++x) {
                QColor const colour = shown.pixelColor(x, y);
                if (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        ASSERT_GE(right, left) << "no red in the hint " << (wayland ? "on Wayland" : "on X11");
        double const width = QFontMetricsF(view->stopHintFont()).horizontalAdvance(QString::fromUtf8(key));
        EXPECT_NEAR(right - left + 1, width, 4.0) << key;
        window.abortCountdown();
    }
}

// A Wayland client cannot place its windows: over a region smaller than its screen, which the window
// would not stand over, the countdown shows the count alone, clear around its panel, without dimming
// and without a pulse frame, and so it does for one window recorded, which is no area of the screen
// (the recorder window's area is then its display); over the whole screen, and on X11, it dims the
// area and frames it.
TEST(CountdownWindow, OnAWaylandDesktopARegionIsNotMarkedWhereTheWindowCannotStandOverIt) {
    qtApplication();
    CountdownHost host;
    QRectF const screen(QGuiApplication::primaryScreen()->geometry());
    QRectF const region(100, 100, 500, 340);
    for (auto const& [wayland, area, oneWindow, marked] :
         {std::tuple{true, region, false, false}, std::tuple{true, screen, false, true},
          std::tuple{true, screen, true, false}, std::tuple{false, region, false, true}}) {
        VtEditorCocoaTest::SessionTypeScope const session(wayland);
        CountdownChoices choices{true, area, false, false, false};
        choices.oneWindow = oneWindow;
        CountdownWindow window(&host, choices);
        window.showWindow();
        window.startCountdown();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.paintedOpacity() == 1.0; }, 3000));
        std::string const where = std::string(wayland ? "on Wayland" : "on X11") + " over " +
                                  std::to_string(int(area.width())) + " x " +
                                  std::to_string(int(area.height())) + (oneWindow ? ", one window" : "");
        EXPECT_EQ(window.marksArea(), marked) << where;
        EXPECT_EQ(window.pulseBorderWidth() > 0, marked) << where;
        QImage const shown = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The window's corner, off the count's panel: dimmed (or, on X11, the picture of the screen
        // under it), or clear.
        QColor const corner = shown.pixelColor(20, 20);
        if (wayland && !marked)
            EXPECT_EQ(corner.alpha(), 0) << where;
        else
            EXPECT_GT(corner.alpha(), 100) << where;
        // The count's panel shows in every case.
        QPoint const panel = window.countView()->imageRect().center().toPoint();
        EXPECT_GT(shown.pixelColor(panel).alpha(), 100) << where;
        window.abortCountdown();
    }
}

} // namespace
