// The process's drag controller holds the mouse through the real application object while a drag the
// editor starts from one of its widgets runs: the window gets none of the drag's moves, the release
// ends the hold, and after an alert has let go the next drag takes the mouse again.
#include "AppObjectTestSupport.h"
#include "editor/qt/dragndrop/CocoaDragController.h"

#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class MoveCounter : public QWidget {
public:
    MoveCounter() {
        resize(200, 150);
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }
    int moves = 0;

protected:
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
};

TEST(CocoaDragCaptureTest, ADragHoldsTheMouseUntilTheReleaseAndTakesItAgainAfterAnAlertLetGo) {
    VtEditor::VeltranoZuApp& app = AppObjectTest::app();
    auto* drags = dynamic_cast<VtEditor::CocoaDragController*>(
        VtEditor::EditorObjectFactory::instance()->dragController());
    ASSERT_TRUE(drags);
    MoveCounter target;
    QWindow* window = target.windowHandle();

    drags->startDrag();
    EXPECT_EQ(app.mouseEventCapturer(), static_cast<VtEditor::MouseCapturer*>(drags));
    EXPECT_TRUE(drags->isCapturingMouse());
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(window, QPoint(40, 30));
    QTest::mouseMove(window, QPoint(60, 50));
    EXPECT_EQ(target.moves, 0);
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(60, 50));
    EXPECT_EQ(app.mouseEventCapturer(), nullptr);
    EXPECT_FALSE(drags->isCapturingMouse());

    // An alert takes the hold away behind the controller's back; the next drag holds the mouse again.
    drags->startDrag();
    app.setMouseEventCapturer(nullptr);
    EXPECT_FALSE(drags->isCapturingMouse());
    drags->startDrag();
    EXPECT_EQ(app.mouseEventCapturer(), static_cast<VtEditor::MouseCapturer*>(drags));
    drags->endDrag();
    EXPECT_EQ(app.mouseEventCapturer(), nullptr);
}

} // namespace
