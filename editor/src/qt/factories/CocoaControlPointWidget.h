// The handles the widget factory makes for the ends of animations and for the edge transitions of
// clips: a highlightable point drawn inside the parent's view, carrying the object it shows.
#pragma once

#include "editor/core/widgets/ControlPointWidget.h"
#include "editor/qt/widgets/CocoaHighlightablePointWidget.h"

namespace VtEditor {

template <typename T, int n>
class CocoaControlPointWidget : public CocoaHighlightablePointWidget, public ControlPointWidget<T, n> {
public:
    CocoaControlPointWidget(Rect const& geometry, Widget* parent, std::shared_ptr<T const> object)
        : CocoaHighlightablePointWidget(geometry, parent), ControlPointWidget<T, n>(std::move(object)) {}
    ~CocoaControlPointWidget() override = default;
};

} // namespace VtEditor
