// The common base of the widgets that stand for one object on the timeline (the clip widgets):
// the model widget of that object plus what the drawing layer and the controllers ask of it.
// Main thread only.
#pragma once

#include "editor/core/widgets/VtMediaLibWidget.h"

#include <string>

namespace VtEditor {

class TimelineObjectWidget : public VtMediaLibWidget {
public:
    TimelineObjectWidget(SubjectPtr subject, bool receivesUpdates);
    ~TimelineObjectWidget() override = default;

    virtual bool isSelected() const = 0;
    virtual void setOpacity(double opacity) = 0;
    virtual void refreshImage() = 0;
    // The text shown on the widget.
    virtual std::string label() const = 0;
    // Extra room on each side of the object's time span, in pixels. The layout subtracts and adds
    // it; no kind of ours asks for any.
    virtual int padding() { return 0; }

    // The clip and drag controllers switch a clip widget's updates off while its clip is dragged.
    void setReceivesUpdates(bool receivesUpdates);
    bool receivesUpdates() const { return m_receivesUpdates; }

protected:
    // Updates are switched on again: the object may have changed meanwhile unheard, so what a kind
    // keeps of it is stale.
    virtual void updatesResumed() {}
};

} // namespace VtEditor
