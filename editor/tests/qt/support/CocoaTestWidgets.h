// What the Qt half's widget tests share: a CocoaWidget of the test's own that records the core
// events it is given (and may refuse or throw), views that draw a plain fill, and helpers for
// real QTest input on shown views. Main thread only.
#pragma once

#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/eventhandlers/MouseWheelEvent.h"
#include "editor/core/widgets/AutoscrollObserver.h"
#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "editor/qt/widgets/CocoaWidgetView.h"
#include "qt/support/QtTestApplication.h"

#include <QPaintEvent>
#include <QPainter>
#include <stdexcept>
#include <string>
#include <vector>

namespace VtEditorCocoaTest {

struct Recorded {
    std::string what;
    VtEditor::Point pos;
    long modifiers = 0;
    double time = 0.0;
    int clickCount = 0;
    int button = 0;
};

// A view that fills itself with one colour, draws its sub-widgets on top and remembers the
// rectangles it was asked to paint.
class FilledView : public VtEditor::CocoaWidgetView {
public:
    FilledView(QRect const& frame, QColor colour) : CocoaWidgetView(frame), m_colour(colour) {}
    std::vector<QRect> painted;

protected:
    void paintEvent(QPaintEvent* event) override {
        painted.push_back(event->rect());
        QPainter painter(this);
        painter.fillRect(rect(), m_colour);
        drawSubWidgets(painter, event->rect());
    }

private:
    QColor m_colour;
};

class RecordingWidget : public VtEditor::CocoaWidget {
public:
    RecordingWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent, QColor colour = Qt::white)
        : CocoaWidget(geometry, parent,
                      [colour](QRect const& frame) { return new FilledView(frame, colour); }) {}

    bool takesPresses = true;
    bool takesWheel = true;
    // Throws from the named handler.
    std::string throwsIn;
    std::vector<Recorded> events;
    int menuUpdates = 0;
    std::vector<VtEditor::Size> resizes;

    FilledView* filledView() const { return static_cast<FilledView*>(view()); }

    bool mouseDown(VtEditor::MouseEvent* event) override {
        record("down", *event);
        return takesPresses;
    }
    void mouseDragged(VtEditor::MouseEvent* event) override { record("dragged", *event); }
    void mouseUp(VtEditor::MouseEvent* event) override { record("up", *event); }
    void mouseMoved(VtEditor::MouseEvent* event) override { record("moved", *event); }
    bool mouseWheel(VtEditor::MouseWheelEvent* event) override {
        events.push_back(
            {"wheel", VtEditor::Point(event->deltaX, event->deltaY), event->modifiers(), 0.0, 0});
        if (throwsIn == "wheel")
            throw std::runtime_error("wheel failed");
        return takesWheel;
    }
    void updateMenuBeforeOpening(VtEditor::MouseEvent* event) override {
        ++menuUpdates;
        record("menu", *event);
    }
    void widgetResizeEvent(VtEditor::Size const& oldSize) override {
        resizes.push_back(oldSize);
        CocoaWidget::widgetResizeEvent(oldSize);
    }

private:
    void record(std::string const& what, VtEditor::MouseEvent const& event) {
        events.push_back(
            {what, event.pos(), event.modifiers(), event.time(), event.clickCount(), event.button()});
        if (throwsIn == what)
            throw std::runtime_error(what + " failed");
    }
};

// An autoscroll observer with a left margin of 30 that keeps the amounts it is asked to scroll by.
struct Scroller : VtEditor::AutoscrollObserver {
    std::vector<double> amounts;
    void autoscrollHorizontally(double amount) override { amounts.push_back(amount); }
    double leftAutoscrollMargin() const override { return 30.0; }
};

// Shows a top-level widget's window and waits until Qt exposed it.
void showAndExpose(VtEditor::CocoaWidget& widget);
// Runs the posted events, the deferred deletions of views included.
void settle();

// Real mouse input at a point of a view, through the view's window as the window system delivers
// it: Qt routes it (grabs, propagation to parents) as it routes a user's.
void press(QWidget* view, QPoint const& position, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void move(QWidget* view, QPoint const& position);
void release(QWidget* view, QPoint const& position, Qt::MouseButton button = Qt::LeftButton);
void doubleClick(QWidget* view, QPoint const& position);
// A wheel turn over a view, delivered as the window system's is (a refused one goes to the parent).
void wheel(QWidget* view, QPoint const& position, QPoint const& angleDelta,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Closes the context menu open now, if any, and lets the right button go.
void closeMenu(QWidget* view);

// The count of alerts telling the user an operation failed, now on screen; closes them when asked.
int visibleFailureAlerts(bool close = false);

} // namespace VtEditorCocoaTest
