// The vertical playhead line over the tracks. It takes no press itself: it passes each press, with
// the drags and the release that follow, to the widget under it that takes forwarded presses (a
// clip, a track background, the range selection). Widgets that lie over the line are registered as
// obscuring ones, and the platform leaves them out when it paints the line. Made through the widget
// factory and owned by the playhead controller. Main thread only.
#pragma once

#include "editor/core/widgets/WeakWidgetPtr.h"
#include "editor/core/widgets/Widget.h"
#include "editor/core/widgets/WidgetObserver.h"

#include <vector>

namespace VtEditor {

class PlayheadBarWidget : public WidgetObserver, public virtual Widget {
public:
    PlayheadBarWidget() = default;
    // Stops observing the obscuring widgets still registered.
    ~PlayheadBarWidget() override;

    // An obscuring widget was destroyed: the platform forgets it.
    void widgetDeleted(Widget* widget) override;
    virtual void setClipRect(Rect const& rect) = 0;
    std::string widgetType() override;
    // The press goes, at the same screen point, to the widget of the bar's parent under it (the bar
    // left out), as a single click of the primary button; false when there is none.
    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    // Ends the forwarding.
    void mouseUp(MouseEvent* event) override;
    virtual void addObscuringWidget(Widget* widget);
    virtual void removeObscuringWidget(Widget* widget);
    virtual void addImpObscuringWidget(Widget* widget) = 0;
    virtual void removeImpObscuringWidget(Widget* widget) = 0;

    // The widget receiving the forwarded events, between a press and its release.
    Widget* target() const { return m_target.get(); }

private:
    // `event` at the same screen point, in the target's coordinates.
    MouseEvent forwardedEvent(MouseEvent const& event, Widget* target) const;

    // Held weakly: the target may be destroyed between the press and the release.
    WeakWidgetPtr<Widget> m_target;
    std::vector<Widget*> m_obscuringWidgets;
};

} // namespace VtEditor
