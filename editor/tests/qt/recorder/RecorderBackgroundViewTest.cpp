// The recorder window's background as pixels of a grab of the real widget: the two lines of the
// rounded panel, the pattern inside, the rounded corners left clear.
#include "editor/qt/recorder/RecorderBackgroundView.h"

#include "editor/qt/widgets/CocoaNamedImage.h"
#include "qt/support/QtTestApplication.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace VtEditor;

TEST(RecorderBackgroundView, ThePanelHasADarkOuterAndALightInnerLineAroundTheTilePattern) {
    VtEditorCocoaTest::qtApplication();
    QWidget parent;
    parent.setAttribute(Qt::WA_StyledBackground);
    parent.setStyleSheet("background: rgb(255, 0, 255)");
    parent.resize(200, 150);
    auto* view = new RecorderBackgroundView(&parent);
    view->resize(200, 150);
    EXPECT_EQ(view->focusPolicy(), Qt::NoFocus);
    QImage const grabbed = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(grabbed.size(), QSize(200, 150));
    // Straight runs of each line: the top, bottom, left and right edges away from the corners.
    for (QPoint const at : {QPoint(100, 1), QPoint(100, 149), QPoint(1, 75), QPoint(199, 75)})
        EXPECT_EQ(QColor(grabbed.pixel(at)), RecorderBackgroundView::outerLineColor())
            << at.x() << "," << at.y();
    for (QPoint const at : {QPoint(100, 2), QPoint(100, 148), QPoint(2, 75), QPoint(198, 75)})
        EXPECT_EQ(QColor(grabbed.pixel(at)), RecorderBackgroundView::innerLineColor())
            << at.x() << "," << at.y();
    // Inside, the tile repeats from the view's corner.
    QImage const tile = namedImage("BackgroundTile").convertToFormat(QImage::Format_RGB32);
    for (int y = 40; y < 48; ++y)
        for (int x = 90; x < 98; ++x)
            EXPECT_EQ(grabbed.pixel(x, y), tile.pixel(x % tile.width(), y % tile.height())) << x << "," << y;
    // The rounded corners leave what lies below.
    for (QPoint const at : {QPoint(1, 1), QPoint(198, 1), QPoint(1, 148), QPoint(198, 148)})
        EXPECT_EQ(QColor(grabbed.pixel(at)), QColor(255, 0, 255)) << at.x() << "," << at.y();
}
