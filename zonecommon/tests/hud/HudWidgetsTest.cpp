// The heads-up widgets on the private X server: real windows, the real pointer moved through XTest.
#include "support/XTestClient.h"
#include "support/ZonecommonDisplay.h"
#include "zonecommon/hud/HUDView.h"
#include "zonecommon/hud/KryHoverButton.h"
#include "zonecommon/hud/RoundedHUDView.h"
#include "zonecommon/hud/SimpleBorderlessWindow.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

namespace Zonecommon {
namespace {

QPixmap solid(QColor colour) {
    QPixmap pixmap(40, 30);
    pixmap.fill(colour);
    return pixmap;
}

QColor centreOf(QWidget& widget) {
    QImage const image = widget.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

class KeyCatcher : public SimpleBorderlessWindow {
public:
    using SimpleBorderlessWindow::SimpleBorderlessWindow;
    QString typed;

protected:
    void keyPressEvent(QKeyEvent* event) override { typed += event->text(); }
};

TEST(HudWidgetsTest, TheBorderlessWindowIsTransparentWhateverStyleIsAskedAndTakesTheKeyboard) {
    ZC_REQUIRE_DISPLAY();
    for (bool askTitled : {false, true}) {
        auto window =
            askTitled
                ? std::make_unique<KeyCatcher>(QRect(200, 150, 300, 200),
                                               Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
                : std::make_unique<KeyCatcher>(QRect(200, 150, 300, 200));
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint)) << askTitled;
        EXPECT_TRUE(window->isWindow());
        EXPECT_TRUE(window->testAttribute(Qt::WA_TranslucentBackground));
        EXPECT_TRUE(window->canBecomeKeyWindow());
        EXPECT_TRUE(window->canBecomeMainWindow());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get())) << askTitled;
        EXPECT_EQ(window->geometry(), QRect(200, 150, 300, 200));
        KryCaptureTest::XTestClient keyboard;
        keyboard.keyDown("x");
        keyboard.keyUp("x");
        keyboard.sync();
        QTRY_COMPARE(window->typed, QString("x"));
    }
}

TEST(HudWidgetsTest, HeadsUpFills) {
    ZC_REQUIRE_DISPLAY();
    HUDView plain;
    plain.resize(60, 40);
    EXPECT_EQ(plain.focusPolicy(), Qt::NoFocus);
    QImage const flat = plain.grab().toImage();
    EXPECT_EQ(flat.pixelColor(0, 0), QColor(47, 47, 47));
    EXPECT_EQ(flat.pixelColor(59, 39), QColor(47, 47, 47));

    RoundedHUDView rounded;
    rounded.resize(60, 40);
    EXPECT_EQ(rounded.focusPolicy(), Qt::NoFocus);
    QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    rounded.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the corner outside the rounding";
    EXPECT_EQ(qAlpha(image.pixel(59, 39)), 0);
    QColor const middle = image.pixelColor(30, 20);
    EXPECT_EQ(middle.alpha(), 191);
    EXPECT_EQ(middle.red(), 0);
    EXPECT_EQ(qAlpha(image.pixel(30, 0)), 191) << "the straight edges are filled";
}

class HoverButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZC_REQUIRE_DISPLAY();
        window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window->setGeometry(1000, 500, 200, 200);
        button = new KryHoverButton(window.get());
        button->setGeometry(20, 20, 40, 30);
        button->setImage(solid(Qt::red));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        pointerTo(1190, 690);
    }

    void pointerTo(int x, int y) {
        pointer.moveTo(x, y);
        pointer.sync();
        QTest::qWait(50);
    }

    KryCaptureTest::XTestClient pointer;
    std::unique_ptr<QWidget> window;
    KryHoverButton* button = nullptr;
};

TEST_F(HoverButtonTest, ShowsTheHoverPictureWhileThePointerIsOverIt) {
    button->setHoverImage(solid(Qt::blue));
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    pointerTo(1040, 535);
    QTRY_VERIFY(button->hovered());
    EXPECT_EQ(centreOf(*button), QColor(Qt::blue));
    pointerTo(1150, 650);
    QTRY_VERIFY(!button->hovered());
    EXPECT_EQ(centreOf(*button), QColor(Qt::red));
    EXPECT_EQ(button->image().toImage().pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(HoverButtonTest, WithoutHoverPictureItKeepsItsOwn) {
    pointerTo(1040, 535);
    QTRY_VERIFY(button->hovered());
    EXPECT_EQ(centreOf(*button), QColor(Qt::red));
    pointerTo(1150, 650);
    QTRY_VERIFY(!button->hovered());
    EXPECT_EQ(centreOf(*button), QColor(Qt::red));
}

TEST_F(HoverButtonTest, LeavingWithoutEnteringChangesNothing) {
    button->setHoverImage(solid(Qt::blue));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->hovered());
    EXPECT_EQ(centreOf(*button), QColor(Qt::red));
}

TEST_F(HoverButtonTest, AfterAResizeTheNewBoundsHover) {
    button->setHoverImage(solid(Qt::blue));
    button->setGeometry(20, 20, 120, 100);
    // Inside the new bounds only.
    pointerTo(1130, 610);
    QTRY_VERIFY(button->hovered());
    pointerTo(1150, 650);
    QTRY_VERIFY(!button->hovered());
}

TEST_F(HoverButtonTest, TheAlternatePictureShowsWhileHeldDown) {
    button->setAlternateImage(solid(Qt::green));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(centreOf(*button), QColor(Qt::green));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(centreOf(*button), QColor(Qt::red));
}

} // namespace
} // namespace Zonecommon
