// The Qt half of the playhead line over the tracks: a plain red line inside its clip rectangle,
// leaving out the widgets that lie over it (obscuring widgets). Presses go on through the core's
// forwarding to the widget under the line. Made by the widget factory; main thread only.
#pragma once

#include "editor/cocoa/widgets/CocoaWidget.h"
#include "editor/core/widgets/PlayheadBarWidget.h"

#include <vector>

class QPainter;

namespace VtEditor {

class CocoaPlayheadBarWidget : public CocoaWidget, public PlayheadBarWidget {
public:
    CocoaPlayheadBarWidget(Rect const& geometry, Widget* parent);

    // In the bar's coordinates; an empty rectangle means the whole bar.
    void setClipRect(Rect const& rect) override;
    void addImpObscuringWidget(Widget* widget) override;
    void removeImpObscuringWidget(Widget* widget) override;

private:
    void draw(QPainter& painter) const;

    Rect m_clipRect;
    std::vector<Widget*> m_obscuringWidgets;
};

} // namespace VtEditor
