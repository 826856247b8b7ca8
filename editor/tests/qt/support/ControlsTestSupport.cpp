/*
 * Prepares the window and the images that control tests draw with. The first makeTestImages call
 * writes PNG files to a temporary folder and points VELTRANO_RESOURCES at it; later calls change
 * nothing. ControlsTest makes the images before the base class shows its window, and TearDown
 * deletes that window and runs the deferred deletions.
 */
#include "qt/support/ControlsTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>

namespace VtEditorCocoaTest {

void makeTestImages() {
    static bool const made = [] {
        // Kept for the whole program: the images are looked up once and kept.
        static QTemporaryDir folder;
        QDir(folder.path()).mkpath("images");
        auto const write = [](QString const& name, QImage const& image) {
            EXPECT_TRUE(image.save(folder.path() + "/images/" + name + ".png")) << name.toStdString();
        };
        auto const solid = [](int width, int height, QColor const& colour) {
            QImage image(width, height, QImage::Format_ARGB32);
            image.fill(colour);
            return image;
        };
        write("Tall", solid(15, 30, magenta));
        write("Short", solid(10, 12, magenta));
        write("Normal", solid(20, 12, red));
        write("Pressed", solid(20, 12, green));
        write("Picture", solid(10, 10, blue));
        QImage checker = solid(2, 2, red);
        // Pixels are addressed as x, y: turning (1, 0) and (0, 1) green leaves red at (0, 0) and
        // (1, 1).
        checker.setPixelColor(1, 0, green);
        checker.setPixelColor(0, 1, green);
        write("Checker", checker);
        write("PopUpNormal", solid(20, 22, QColor(255, 255, 0)));
        write("PopUpPressed", solid(20, 22, QColor(0, 255, 255)));
        ::setenv("VELTRANO_RESOURCES", folder.path().toUtf8().constData(), 1);
        return true;
    }();
    (void)made;
}

// Compares red, green and blue separately and ignores alpha. With a tolerance of 3, a component of
// 255 matches 252 but not 251.
bool near(QColor const& a, QColor const& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

void ControlsTestWindow::SetUp() {
    qtApplication();
    window = new RecordingWidget(VtEditor::Rect(0, 0, 400, m_height), nullptr, Qt::black);
    window->takesPresses = false;
    showAndExpose(*window);
}

void ControlsTestWindow::TearDown() {
    VtEditor::Widget::deleteWidget(window);
    settle();
}

void ControlsTest::SetUp() {
    qtApplication();
    makeTestImages();
    ControlsTestWindow::SetUp();
}

QImage ControlsTest::grabWindow() const {
    // Queued events run first, so that updates still pending show in the picture.
    QApplication::processEvents();
    return window->view()->grab().toImage();
}

} // namespace VtEditorCocoaTest
