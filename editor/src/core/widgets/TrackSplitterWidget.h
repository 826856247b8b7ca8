// The thin bar at one edge of a track header that the user drags to change the track's height. Its
// mouse events go to its handler, the mixer controller. Made through the widget factory and owned
// by its track widget group. Main thread only.
#pragma once

#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/Widget.h"

namespace VtEditor {

class TrackHeaderWidget;

class TrackSplitterWidget : public virtual Widget {
public:
    explicit TrackSplitterWidget(TrackHeaderWidget* header) : m_header(header) {}
    ~TrackSplitterWidget() override = default;

    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    void mouseUp(MouseEvent* event) override;

    // Not owned.
    void setMouseHandler(MouseHandler<TrackSplitterWidget>* handler) { m_handler = handler; }
    TrackHeaderWidget* header() const { return m_header; }

private:
    TrackHeaderWidget* m_header;
    MouseHandler<TrackSplitterWidget>* m_handler = nullptr;
};

} // namespace VtEditor
