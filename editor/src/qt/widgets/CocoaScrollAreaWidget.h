// The Qt half of the vertical scroll area around a large widget (the timeline's tracks): a
// `QScrollArea` without horizontal bar whose vertical bar shows only when needed. Positions are
// offsets from the top of the content. Every wheel turn over it also goes on to the enclosing
// widget; with Control held (the other platform's Command) it goes there alone. It never keeps a
// sideways offset. Made by the widget factory; main thread only.
#pragma once

#include "editor/core/widgets/ScrollAreaWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QPointer>
#include <memory>

class QScrollArea;
class QPropertyAnimation;

namespace VtEditor {

class CocoaScrollAreaWidget : public CocoaWidget, public ScrollAreaWidget {
public:
    CocoaScrollAreaWidget(Rect const& geometry, Widget* parent);
    ~CocoaScrollAreaWidget() override;

    QScrollArea* scrollArea() const { return m_scrollArea; }

    // The content must be a `CocoaWidget` (std::invalid_argument otherwise).
    void setWidget(Widget* content) override;
    int verticalSliderPosition() const override;
    int verticalValue() const override;
    void setVerticalSliderPosition(int position) override;
    int verticalMaximum() const override;
    // Scrolls, animated, so that the line at y shows: to the top edge from above, to the bottom
    // edge from below; a line in view stays. Only y counts.
    void ensureVisible(int x, int y, int xMargin, int yMargin) override;
    bool isScrollBarVisible() const override;
    int scrollBarWidth() const override;
    Point mapFromParent(Point const& point) const override;

    // The length of the animated scroll of ensureVisible.
    static constexpr int kScrollAnimationMs = 250;

private:
    class WheelFilter;

    QScrollArea* m_scrollArea;
    // Also the context of the Qt connections: they end with the widget, before its view goes.
    std::unique_ptr<WheelFilter> m_wheelFilter;
    QPointer<QPropertyAnimation> m_scrollAnimation;
};

} // namespace VtEditor
