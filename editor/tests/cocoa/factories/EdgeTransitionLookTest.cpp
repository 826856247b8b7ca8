// The drawn look of edge transitions over a real clip: the glossy bar, its yellow while highlighted,
// the one-pixel form, and the brackets a clip shows while an edge transition is dragged over it.
#include "actionlib/EdgeTransition.h"
#include "cocoa/support/CocoaTestWidgets.h"
#include "editor/cocoa/factories/CocoaWidgetFactory.h"
#include "editor/cocoa/widgets/CocoaEdgeTransitionWidget.h"
#include "editor/core/project/TransientAttributeManager.h"
#include "editor/core/widgets/EdgeTransitionWidget.h"
#include "medialib/attributes/Attribute.h"
#include "support/EditorProject.h"

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorCocoaTest::RecordingWidget;

namespace {

class EdgeTransitionLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        m_clipWidget = new RecordingWidget(Rect(100, 100, 300, 60), nullptr, Qt::black);
        VtEditorCocoaTest::showAndExpose(*m_clipWidget);
    }
    void TearDown() override {
        Widget::deleteWidget(m_clipWidget);
        VtEditorCocoaTest::settle();
    }

    QImage grab() const { return m_clipWidget->view()->grab().toImage(); }

    CocoaWidgetFactory& factory = CocoaWidgetFactory::instance();
    VtEditorTest::EditorProject p;
    std::shared_ptr<VtMediaLib::Media> clip = p.movie(0, 100, 200);
    RecordingWidget* m_clipWidget = nullptr;
};

// Yellow, however far the darkening towards the clip's edge dims it.
bool yellowish(QColor const& c) {
    return c.red() > 120 && c.green() > 120 && c.blue() < 60 && std::abs(c.red() - c.green()) < 20;
}

bool teal(QColor const& c) {
    return c.green() > c.red() + 40 && c.blue() > c.red() + 40;
}

TEST_F(EdgeTransitionLookTest, ABarIsTealAndTurnsYellowWhileHighlighted) {
    auto left = std::make_shared<ZuMediaLib::LeftEdgeTransition const>(clip, "Visual");
    EdgeTransitionWidget* widget =
        factory.createLeftEdgeTransitionWidget(Rect(0, 0, 60, 60), m_clipWidget, left);
    QImage image = grab();
    EXPECT_TRUE(teal(image.pixelColor(40, 45))) << image.pixelColor(40, 45).name().toStdString();
    // Rounded corners: the very corner shows the clip behind.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    auto highlight = TransientAttributeManager::instance().boolAttribute(left, "highlight");
    ASSERT_TRUE(highlight);
    highlight->setValue(true);
    QApplication::processEvents();
    EXPECT_TRUE(widget->isHighlighted());
    image = grab();
    EXPECT_TRUE(yellowish(image.pixelColor(40, 45))) << image.pixelColor(40, 45).name().toStdString();
    highlight->setValue(false);
    QApplication::processEvents();
    EXPECT_TRUE(teal(grab().pixelColor(40, 45)));
}

TEST_F(EdgeTransitionLookTest, ABarOnePixelWideOrNarrowerIsOneSquareColumn) {
    auto right = std::make_shared<ZuMediaLib::RightEdgeTransition const>(clip, "Visual");
    for (double width : {1.0, 0.4}) {
        EdgeTransitionWidget* widget =
            factory.createRightEdgeTransitionWidget(Rect(150, 10, width, 40), m_clipWidget, right);
        QImage const image = grab();
        // Square: the corner rows are drawn; one column only.
        EXPECT_NE(image.pixelColor(150, 10), QColor(Qt::black)) << width;
        EXPECT_NE(image.pixelColor(150, 49), QColor(Qt::black)) << width;
        EXPECT_EQ(image.pixelColor(149, 30), QColor(Qt::black)) << width;
        EXPECT_EQ(image.pixelColor(151, 30), QColor(Qt::black)) << width;
        EXPECT_EQ(image.pixelColor(150, 9), QColor(Qt::black)) << width;
        EXPECT_EQ(image.pixelColor(150, 50), QColor(Qt::black)) << width;
        Widget::deleteWidget(widget);
        VtEditorCocoaTest::settle();
    }
}

// Drawn into an image 200 × 40: the stored rectangle's y and height do not move the lines along the
// top and bottom of the view.
TEST_F(EdgeTransitionLookTest, TheEdgeHighlightBracketsBothEndsAndFollowsTheViewsBounds) {
    VtMediaLib::Color const yellow(255, 255, 0, 255);
    CocoaEdgeTransitionDecoration decoration(yellow, yellow, 5, Rect(20, 10, 150, 20), 0, 0, 50, 50);
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        decoration.draw(painter, QRectF(0, 0, 200, 40));
    }
    auto lit = [&](int x, int y) { return image.pixelColor(x, y).red() > 120; };
    // The brackets at both ends, nothing of the frame in the middle.
    EXPECT_TRUE(lit(20, 20));
    EXPECT_TRUE(lit(169, 20));
    EXPECT_FALSE(lit(95, 10));
    // The lines along the top and bottom rows, solid near the ends and gone towards the middle.
    for (int y : {0, 39}) {
        EXPECT_TRUE(lit(25, y)) << y;
        EXPECT_TRUE(lit(164, y)) << y;
        EXPECT_FALSE(lit(95, y)) << y;
    }
    EXPECT_FALSE(lit(25, 5));
}

} // namespace
