// The base of the per-screen views of both selection modes: a widget filling its selection window
// that paints a tree of layers (origin at the view's lower left, y upward, one point per pixel) and
// hands its mouse and key events on to its next responder, the selection that owns the windows.
// Owned by its window; main thread only.
#pragma once

#include "zonecommon/geometry/ScreenList.h"
#include "zonepicker/layers/Layer.h"
#include "zonepicker/layers/LayerAnimator.h"

#include <QWidget>
#include <functional>
#include <memory>

class QMouseEvent;
class QKeyEvent;

namespace Zonepicker {

class CaptureOptions;

// What a selection mode does with the events of its views; each handler may leave an event alone.
class SelectionResponder {
public:
    virtual ~SelectionResponder() = default;
    virtual void mouseDown(QMouseEvent* event) {}
    virtual void mouseDragged(QMouseEvent* event) {}
    virtual void mouseUp(QMouseEvent* event) {}
    virtual void rightMouseUp(QMouseEvent* event) {}
    // Leaves event->isAccepted() false to pass the key on.
    virtual void keyDown(QKeyEvent* event) { event_ignore(event); }

protected:
    static void event_ignore(QKeyEvent* event);
};

class SelectorView : public QWidget {
public:
    SelectorView(QRectF frame, std::shared_ptr<CaptureOptions> options, Zonecommon::ScreenList screens,
                 QWidget* parent);
    ~SelectorView() override;

    SelectionResponder* nextResponder() const { return m_nextResponder; }
    void setNextResponder(SelectionResponder* responder) { m_nextResponder = responder; }

    // The origin of the view's window in screen coordinates.
    QPointF windowOrigin() const { return m_windowOrigin; }
    void setWindowOrigin(QPointF origin) { m_windowOrigin = origin; }

    std::shared_ptr<Layer> const& rootLayer() const { return m_rootLayer; }
    LayerAnimator& animator() { return *m_animator; }
    std::shared_ptr<CaptureOptions> const& options() const { return m_options; }
    Zonecommon::ScreenList const& screens() const { return m_screens; }

    // Between the view's y-up points and the widget's own y-down coordinates.
    QPointF viewPointFromWidget(QPointF widgetPoint) const;
    QRect widgetRectFromView(QRectF viewRect) const;

    // The whole tree painted as the user sees it, for the views' own checks.
    QImage renderedImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

    // What the view does around the events it hands on.
    virtual void afterMouseDown(QMouseEvent* event) {}
    virtual void afterMouseUp(QMouseEvent* event) {}
    virtual void mouseMovedWithoutButton(QMouseEvent* event) {}

private:
    std::shared_ptr<CaptureOptions> m_options;
    Zonecommon::ScreenList m_screens;
    std::shared_ptr<Layer> m_rootLayer;
    LayerAnimator* m_animator;
    SelectionResponder* m_nextResponder = nullptr;
    QPointF m_windowOrigin;
};

// Makes a mode's view for one window (the "view class" of the window manager).
using SelectorViewFactory =
    std::function<SelectorView*(QRectF frame, std::shared_ptr<CaptureOptions> options,
                                Zonecommon::ScreenList const& screens, QWidget* parent)>;

} // namespace Zonepicker
