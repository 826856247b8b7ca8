// The generic controls' Qt halves made by the factory: the range selection and the decorated
// widget.
#include "editor/core/factories/CursorNames.h"
#include "editor/core/widgets/AreaSelectionWidget.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/RegionSelectionControllerInterface.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "qt/support/CocoaTestWidgets.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

using VtEditor::CocoaWidget;
using VtEditor::CocoaWidgetFactory;
using VtEditor::MouseEvent;
using VtEditor::Rect;
using VtEditor::Widget;

namespace {

// Drives two factory-made controls, a range selection and a decorated widget, with mouse events
// sent to their Qt views, and checks what they draw, show and pass on. The fixture puts a black
// window on screen; each test makes its control as a child of it and shows the child's view
// itself. The controller and handler types only note what reaches them, so a test can compare the
// notes with the events it sent. They are locals of the tests, so a control must be detached from
// them or deleted before the test returns.
struct TestRegionController : VtEditor::RegionSelectionControllerInterface {
    bool empty = true;
    std::vector<bool> deletions;
    int presses = 0;
    // The comma counts the press and then answers true, which takes it.
    bool mousePressEvent(VtEditor::AreaSelectionWidget*, MouseEvent*) override { return ++presses, true; }
    void mouseDragEvent(VtEditor::AreaSelectionWidget*, MouseEvent*) override {}
    void mouseReleaseEvent(VtEditor::AreaSelectionWidget*, MouseEvent*) override {}
    VtEditor::Cursor* cursorWithName(std::string const& name) override {
        return CocoaWidgetFactory::instance().cursorWithName(name);
    }
    bool isSelectedRegionEmpty() const override { return empty; }
    // Keeps the flag of each call in order, so both the number of deletions and their kind can be
    // checked.
    void deleteRegion(bool ripple) override { deletions.push_back(ripple); }
};

class CocoaControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        window = new VtEditorCocoaTest::RecordingWidget(Rect(0, 0, 400, 200), nullptr, Qt::black);
        window->takesPresses = false;
        VtEditorCocoaTest::showAndExpose(*window);
    }
    void TearDown() override {
        // A fatal assertion can end a test with its menu still open, so the menu is closed before
        // the window under it goes.
        VtEditorCocoaTest::closeMenu(window->view());
        Widget::deleteWidget(window);
        VtEditorCocoaTest::settle();
    }

    CocoaWidgetFactory& factory = CocoaWidgetFactory::instance();
    VtEditorCocoaTest::RecordingWidget* window = nullptr;
};

TEST_F(CocoaControlsTest, TheRangeSelectionShowsItsBandItsMenuAndItsEdgeCursors) {
    VtEditor::AreaSelectionWidget* range = factory.createAreaSelectionWidget(Rect(100, 20, 80, 60), window);
    // The factory returns the toolkit-neutral type; the cast across to CocoaWidget reaches the
    // QWidget that takes the events.
    QWidget* view = dynamic_cast<CocoaWidget*>(range)->view();
    view->show();
    EXPECT_EQ(range->widgetType(), "AreaSelectionWidget");
    // Window point (140, 50) is (40, 30) within the range placed at (100, 20), the middle of its
    // 80 by 60. It stays the window's black until the region is shown.
    EXPECT_EQ(window->view()->grab().toImage().pixelColor(140, 50), QColor(Qt::black));
    range->setShowRegion(true);
    EXPECT_NE(window->view()->grab().toImage().pixelColor(140, 50), QColor(Qt::black));

    TestRegionController controller;
    range->setController(&controller);
    auto const& rects = dynamic_cast<CocoaWidget*>(range)->view()->cursorRects();
    // Fatal, because the next lines index both entries.
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].rect, QRectF(1, 0, 3, 60));
    // The right edge's strip is the last 4 of the 80 points, 76 to 80, so the move to x 78 below
    // falls inside it.
    EXPECT_EQ(rects[1].rect, QRectF(76, 0, 4, 60));
    VtEditorCocoaTest::move(view, QPoint(78, 30));
    EXPECT_EQ(view->cursor().shape(), Qt::SizeHorCursor);

    VtEditorCocoaTest::press(view, QPoint(40, 30), Qt::RightButton);
    // The press has already returned, so the menu must open without blocking; it is found as the
    // active popup.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "Delete Range");
    EXPECT_EQ(menu->actions()[1]->text(), "Ripple Delete Range");
    // The controller starts with an empty region, which disables the plain deletion; the ripple
    // deletion still reaches the controller, with true.
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
    menu->actions()[1]->trigger();
    EXPECT_EQ(controller.deletions, std::vector<bool>{true});
    VtEditorCocoaTest::closeMenu(view);

    controller.empty = false;
    VtEditorCocoaTest::press(view, QPoint(40, 30), Qt::RightButton);
    // Looked up again after the second press, since the enabled state must follow the controller's
    // new answer.
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    VtEditorCocoaTest::closeMenu(view);

    VtEditorCocoaTest::press(view, QPoint(40, 30));
    VtEditorCocoaTest::release(view, QPoint(40, 30));
    // Three presses were sent, but the two right-button ones opened menus and must not reach the
    // controller.
    EXPECT_EQ(controller.presses, 1);
    // The controller dies with this test while the range lives until TearDown, so the pointer is
    // cleared first.
    range->setController(nullptr);
}

struct CountingDecoration : VtEditor::Decoration {
    explicit CountingDecoration(int& alive) : m_alive(alive) { ++m_alive; }
    ~CountingDecoration() override { --m_alive; }
    // A reference to the test's own counter, which must outlive each decoration because the
    // destructor writes to it.
    int& m_alive;
};

struct PressHandler : VtEditor::MouseHandler<VtEditor::DecoratedWidget> {
    std::vector<VtEditor::Point> presses;
    bool mousePressEvent(VtEditor::DecoratedWidget*, MouseEvent* event) override {
        presses.push_back(event->pos());
        return true;
    }
    void mouseDragEvent(VtEditor::DecoratedWidget*, MouseEvent*) override {}
    void mouseReleaseEvent(VtEditor::DecoratedWidget*, MouseEvent*) override {}
};

TEST_F(CocoaControlsTest, TheDecoratedWidgetOwnsItsDecorationsAndHandsItsPressesToItsHandler) {
    int alive = 0;
    VtEditor::DecoratedWidget* drawer = factory.createDecoratedWidget(Rect(10, 10, 100, 16), window);
    dynamic_cast<CocoaWidget*>(drawer)->view()->show();
    EXPECT_EQ(drawer->widgetType(), "DecoratedWidget");
    // The drawer takes ownership: the test keeps this pointer only to compare it and never deletes
    // it.
    auto* first = new CountingDecoration(alive);
    drawer->addDecoration(first);
    drawer->addDecoration(new CountingDecoration(alive));
    EXPECT_EQ(drawer->decoration(0), first);
    // Two were added, at 0 and 1; an index past the end gives null.
    EXPECT_EQ(drawer->decoration(2), nullptr);
    drawer->setClipRect(Rect(0, 0, 50, 16));
    EXPECT_EQ(drawer->clippingRect().width(), 50);

    PressHandler handler;
    drawer->setMouseHandler(&handler);
    QWidget* view = dynamic_cast<CocoaWidget*>(drawer)->view();
    VtEditorCocoaTest::press(view, QPoint(5, 6));
    VtEditorCocoaTest::release(view, QPoint(5, 6));
    ASSERT_EQ(handler.presses.size(), 1u);
    // The position arrives in the widget's own coordinates, without its offset of (10, 10) in the
    // window.
    EXPECT_EQ(handler.presses[0], VtEditor::Point(5, 6));

    // Deleted here and not left to TearDown, so the counter can be read afterwards and the handler
    // is still alive.
    Widget::deleteWidget(drawer);
    EXPECT_EQ(alive, 0);
}

} // namespace
