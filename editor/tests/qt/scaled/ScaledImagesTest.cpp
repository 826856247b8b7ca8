// The interface's drawn images on a desktop scaled to 200 % (QT_SCALE_FACTOR 2, the picture a HiDPI
// laptop's desktop gives), on a private X server: the toolbar's buttons and the recorder window's
// drop-down arrows paint from their drawings at twice the size, so their edges are as sharp as the
// screen's pixels, not the blocky double pixels of the images drawn for one pixel to a point.
#include "ScaledApplication.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/CocoaImageButtonWidget.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "editor/qt/widgets/TogglePopup.h"
#include "qt/support/CocoaTestWidgets.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

using VtEditorScaledTest::scaledApplication;

// The share of the picture's pairs of device pixels side by side, on a grid starting at its left,
// that are not alike: none in an image of one pixel to a point scaled up to two across.
double finerThanDoublePixels(QImage const& picture) {
    QImage const image = picture.convertToFormat(QImage::Format_ARGB32);
    int pairs = 0;
    int finer = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            ++pairs;
            if (image.pixel(x, y) != image.pixel(x + 1, y))
                ++finer;
        }
    return pairs ? double(finer) / pairs : 0.0;
}

class ScaledImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!scaledApplication())
            GTEST_SKIP() << "no X server: " << KryCaptureTest::XvfbServer::shared().why();
        m_window = std::make_unique<QWidget>();
        m_window->resize(200, 100);
        m_window->show();
        ASSERT_EQ(m_window->devicePixelRatio(), 2);
    }

    std::unique_ptr<QWidget> m_window;
};

TEST_F(ScaledImagesTest, TheToolbarsButtonsAreSharpAtTwoPixelsToAPoint) {
    for (char const* name :
         {"Play", "RW", "FrameForward", "MediaButtonOff", "CropOff", "PropertiesOff", "RecordingButton"}) {
        SCOPED_TRACE(name);
        auto* parent = new VtEditorCocoaTest::RecordingWidget(VtEditor::Rect(0, 0, 100, 60), nullptr);
        auto* button = dynamic_cast<VtEditor::CocoaImageButtonWidget*>(
            VtEditor::CocoaWidgetFactory::instance().createImageButtonWidget(VtEditor::Point(10, 10), parent,
                                                                             name, "", false));
        ASSERT_NE(button, nullptr);
        parent->view()->show();
        // The button keeps its size in points: 30 x 30, painted on 60 x 60 device pixels.
        EXPECT_EQ(button->view()->size(), QSize(30, 30));
        QImage const shown = button->view()->grab().toImage();
        VtEditor::Widget::deleteWidget(parent);
        ASSERT_EQ(shown.size(), QSize(60, 60));
        EXPECT_GT(finerThanDoublePixels(shown), 0.02);
    }
}

TEST_F(ScaledImagesTest, TheRecorderWindowsDropDownArrowIsSharpAtTwoPixelsToAPoint) {
    VtEditor::TogglePopup toggle(QRect(10, 10, 100, 30), m_window.get());
    toggle.show();
    QImage const shown = toggle.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(200, 60));
    // The arrow's part, the right 20 points.
    QImage const arrow = shown.copy(QRect(160, 0, 40, 44));
    EXPECT_GT(finerThanDoublePixels(arrow), 0.02);
}

} // namespace
