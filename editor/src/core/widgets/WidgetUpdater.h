// Repaints one widget whenever one model object (an attribute of its clip, such as the gain the
// drawn waveform depends on) changes. Owned by the widget it repaints, which deletes it in its own
// destructor; the subject pointer keeps the model object alive meanwhile. Main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"
#include "medialib/datatypes/Observer.h"

#include <memory>

namespace VtEditor {

template <typename T> class WidgetUpdater : public VtMediaLib::Observer {
public:
    WidgetUpdater(Widget* widget, std::shared_ptr<T const> subject)
        : m_widget(widget), m_subject(std::move(subject)) {
        m_subject->attach(this);
    }
    ~WidgetUpdater() override { m_subject->detach(this); }
    WidgetUpdater(WidgetUpdater const&) = delete;
    WidgetUpdater& operator=(WidgetUpdater const&) = delete;

    void observerUpdate() override { m_widget->update(); }

private:
    Widget* m_widget;
    std::shared_ptr<T const> m_subject;
};

} // namespace VtEditor
