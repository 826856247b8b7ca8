// The Qt half of the timeline's horizontal scroll bar: a `QScrollBar` over integer positions from
// the minimum to the maximum whose page step is the bar's width, so that the knob shows the visible
// share (width ÷ (range + width)). A page click moves a third of the width, an arrow click a
// 500th of the range (at least 1); each change of position reaches the listener once. The bar keeps
// its height (the style's scroll bar thickness) whatever frame it is given. Made by the widget
// factory; main thread only.
#pragma once

#include "editor/core/widgets/ScrollBarWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QObject>
#include <memory>

class QScrollBar;

namespace VtEditor {

class CocoaScrollBarWidget : public CocoaWidget, public HorizontalScrollBarWidget {
public:
    CocoaScrollBarWidget(Rect const& geometry, Widget* parent);

    QScrollBar* scrollBar() const { return m_scrollBar; }

    void setListener(ScrollBarListener* listener) override;
    void setMaximum(int maximum) override;
    int maximum() const override;
    void setSliderPosition(int position) override;
    int sliderPosition() const override;
    void setRange(int minimum, int maximum) override;
    void setGeometry(Rect const& rect) override;

    // A position given as a double is rounded to the nearest whole one and kept inside the range.
    void setPosition(double position);
    void setMinimum(int minimum);
    int minimum() const;
    double stepSize() const;
    // The page step (the knob's share) follows the bar's width.
    void updateKnobProportion();

    // The scroll bar thickness of the style.
    static int thickness();

private:
    void scrolled(int action);
    void tellListener();

    QScrollBar* m_scrollBar;
    ScrollBarListener* m_listener = nullptr;
    // The context of the Qt connections: they end with the widget, before its view goes.
    std::unique_ptr<QObject> m_connections;
};

} // namespace VtEditor
