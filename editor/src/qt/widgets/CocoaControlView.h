// The view of a widget that stands on one of Qt's own controls (a scroll area, a scroll bar, a
// splitter, pages, a slider): the control fills the view and follows its size. Presses on the
// control are the control's; the view still gives the widget's cursor, menu and resizes. Main
// thread only.
#pragma once

#include "editor/qt/widgets/CocoaWidgetView.h"

namespace VtEditor {

class CocoaControlView : public CocoaWidgetView {
public:
    // The control becomes the view's child, filling it.
    CocoaControlView(QRect const& frame, QWidget* control);

    QWidget* control() const { return m_control; }
    // The control of a widget's view made as a CocoaControlView.
    template <typename Control> static Control* controlOf(CocoaWidgetView* view) {
        return static_cast<Control*>(static_cast<CocoaControlView*>(view)->control());
    }

    // The views of live widgets inside the container leave it, so that they go with their widgets
    // rather than with this view (which is freed later).
    static void releaseLiveWidgetViews(QWidget* container);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_control;
};

} // namespace VtEditor
