// The view of a widget drawn in the plain look (fills, names and outlines, until the editor's own
// look comes): it calls its widget's drawing function with a painter over the dirty part, then draws
// the sub-widgets on top. A paint
// that throws is logged and the rest of the frame goes on. Main thread only.
#pragma once

#include "editor/qt/widgets/CocoaWidgetView.h"

#include <functional>

class QPainter;

namespace VtEditor {

class CocoaPlainView : public CocoaWidgetView {
public:
    using Drawing = std::function<void(QPainter& painter)>;
    CocoaPlainView(QRect const& frame, Drawing drawing);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Drawing m_drawing;
};

} // namespace VtEditor
