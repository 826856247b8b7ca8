// The blink widget over a real window: invisible until it blinks, a yellow rounded frame 2 pixels
// inside its bounds while it does, three blinks of a second up and a second down, and gone at once
// when stopped or when its blinks are over.
#include "editor/qt/widgets/CocoaBlinkWidget.h"

#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "qt/support/CocoaTestWidgets.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorCocoaTest::RecordingWidget;

namespace {

class CocoaBlinkWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        window = new RecordingWidget(Rect(0, 0, 200, 120), nullptr, Qt::black);
        VtEditorCocoaTest::showAndExpose(*window);
        BlinkWidget* made = CocoaWidgetFactory::instance().createBlinkWidget(window);
        blinker = dynamic_cast<CocoaBlinkWidget*>(made);
        ASSERT_NE(blinker, nullptr);
        EXPECT_EQ(blinker->widgetType(), "BlinkWidget");
        EXPECT_EQ(blinker->geometry(), Rect(0, 0, 0, 0));
        blinker->setGeometry(Rect(20, 20, 100, 60));
        blinker->view()->show();
        VtEditorCocoaTest::settle();
    }
    void TearDown() override {
        Widget::deleteWidget(window);
        VtEditorCocoaTest::settle();
    }
    QImage grab() const { return window->view()->grab().toImage(); }
    // The frame's line on the left edge: 2 pixels wide around the bounds inset by 2, so its pixels are
    // the view's columns 1 and 2.
    bool frameShows() const {
        QColor const c = grab().pixelColor(22, 50);
        return c.red() > 60 && c.green() > 60 && c.blue() < 30;
    }

    RecordingWidget* window = nullptr;
    CocoaBlinkWidget* blinker = nullptr;
};

TEST_F(CocoaBlinkWidgetTest, TheFrameShowsOnlyWhileItBlinksAndGoesAtOnceWhenStopped) {
    EXPECT_FALSE(frameShows());
    blinker->blink(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frameShows(); }, 3000));
    QImage const lit = grab();
    // Inside the frame and just outside the view's bounds the window shows through.
    EXPECT_EQ(lit.pixelColor(60, 50), QColor(Qt::black));
    EXPECT_EQ(lit.pixelColor(19, 50), QColor(Qt::black));
    blinker->blink(false);
    EXPECT_EQ(blinker->blinkView()->frameOpacity(), 0.0);
    EXPECT_FALSE(frameShows());
    EXPECT_EQ(blinker->blinkView()->blinkAnimation().state(), QAbstractAnimation::Stopped);
}

TEST_F(CocoaBlinkWidgetTest, ThreeBlinksOfASecondUpAndASecondDownThenInvisible) {
    blinker->blink(true);
    QVariantAnimation& animation = blinker->blinkView()->blinkAnimation();
    EXPECT_EQ(animation.totalDuration(), 6000);
    struct Case {
        int ms;
        double opacity;
    };
    for (Case const c :
         {Case{500, 0.5}, Case{1000, 1.0}, Case{2000, 0.0}, Case{3000, 1.0}, Case{5750, 0.25}}) {
        animation.setCurrentTime(c.ms);
        EXPECT_NEAR(blinker->blinkView()->frameOpacity(), c.opacity, 1e-6) << c.ms;
    }
    animation.setCurrentTime(5000);
    VtEditorCocoaTest::settle();
    EXPECT_TRUE(frameShows());
    // The last blink's end: the frame is gone again.
    animation.setCurrentTime(6000);
    VtEditorCocoaTest::settle();
    EXPECT_EQ(animation.state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(blinker->blinkView()->frameOpacity(), 0.0);
    EXPECT_FALSE(frameShows());
}

} // namespace
