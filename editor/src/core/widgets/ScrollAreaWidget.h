// The scrolled view around a large widget (the track region, the side bar): the core keeps the
// observers of its vertical scrolling and a few layout values; the platform class scrolls. Main
// thread only.
#pragma once

#include "editor/core/widgets/Widget.h"

#include <list>
#include <string>

namespace VtEditor {

class AutoscrollObserver;

// Told of the vertical position whenever the scroll area scrolls vertically.
class ScrollAreaObserver {
public:
    virtual ~ScrollAreaObserver() = default;
    virtual void scrollAreaVerticalChanged(double value) = 0;
    // The vertical scroll bar came or went, which changes the width left beside it.
    virtual void scrollAreaScrollBarShown(bool /*shown*/) {}
};

class ScrollAreaWidget : public virtual Widget {
public:
    // The scrolled content.
    virtual void setWidget(Widget* content) = 0;
    virtual int verticalSliderPosition() const = 0;
    virtual int verticalValue() const = 0;
    virtual void setVerticalSliderPosition(int position) = 0;
    virtual int verticalMaximum() const = 0;
    virtual void ensureVisible(int x, int y, int width, int height) = 0;
    std::string widgetType() override;
    virtual bool isScrollBarVisible() const = 0;
    virtual int scrollBarWidth() const = 0;
    // Duplicates are kept; removal takes the first equal entry.
    virtual void addScrollAreaObserver(ScrollAreaObserver* observer);
    virtual void removeScrollAreaObserver(ScrollAreaObserver* observer);
    ~ScrollAreaWidget() override;

    // Tells every observer the vertical value, in order, unless updates are disabled.
    void updateObservers();
    // Tells every observer, in order, that the vertical scroll bar came or went.
    void scrollBarShown(bool shown);
    void disableUpdates() { m_updatesEnabled = false; }
    void enableUpdates() { m_updatesEnabled = true; }

    int scrollBarBottomPadding() const { return m_scrollBarBottomPadding; }
    void setScrollBarBottomPadding(int padding) { m_scrollBarBottomPadding = padding; }
    int sideBarWidth() const { return m_sideBarWidth; }
    void setSideBarWidth(int width) { m_sideBarWidth = width; }
    AutoscrollObserver* autoscrollObserver() const { return m_autoscrollObserver; }
    double leftAutoscrollMargin() const { return m_leftAutoscrollMargin; }
    void setLeftAutoscrollMargin(double margin) { m_leftAutoscrollMargin = margin; }

protected:
    // For the platform half, which is handed the observer.
    void storeAutoscrollObserver(AutoscrollObserver* observer) { m_autoscrollObserver = observer; }

private:
    int m_scrollBarBottomPadding = 0;
    int m_sideBarWidth = 0;
    std::list<ScrollAreaObserver*> m_observers;
    AutoscrollObserver* m_autoscrollObserver = nullptr;
    bool m_updatesEnabled = true;
    double m_leftAutoscrollMargin = 0.0;
};

} // namespace VtEditor
