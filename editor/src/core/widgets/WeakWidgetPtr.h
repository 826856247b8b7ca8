// A pointer to a widget that reads null once the widget is destroyed. It observes the widget's
// destruction and never owns it. Main thread only, like the widgets.
#pragma once

#include "editor/core/widgets/Widget.h"
#include "editor/core/widgets/WidgetObserver.h"

namespace VtEditor {

template <typename T> class WeakWidgetPtr : public WidgetObserver {
public:
    WeakWidgetPtr() = default;
    explicit WeakWidgetPtr(T* widget) : m_widget(widget) {
        if (m_widget)
            m_widget->addObserver(this);
    }
    WeakWidgetPtr(WeakWidgetPtr const& other) : WeakWidgetPtr(other.m_widget) {}
    WeakWidgetPtr& operator=(WeakWidgetPtr const& other) { return *this = other.m_widget; }
    WeakWidgetPtr& operator=(T* widget) {
        if (widget == m_widget)
            return *this;
        if (m_widget)
            m_widget->removeObserver(this);
        m_widget = widget;
        if (m_widget)
            m_widget->addObserver(this);
        return *this;
    }
    ~WeakWidgetPtr() override {
        if (m_widget)
            m_widget->removeObserver(this);
        m_widget = nullptr;
    }

    void widgetDeleted(Widget*) override { m_widget = nullptr; }

    T* get() const { return m_widget; }
    T* operator->() const { return m_widget; }
    explicit operator bool() const { return m_widget != nullptr; }

private:
    T* m_widget = nullptr;
};

} // namespace VtEditor
