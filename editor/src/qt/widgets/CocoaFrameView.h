// A view that outlines its bounds in black (1 point); it follows its parent's width. Main thread
// only.
#pragma once

#include "editor/qt/widgets/CocoaWidgetView.h"

namespace VtEditor {

class CocoaFrameView : public CocoaWidgetView {
public:
    explicit CocoaFrameView(QRect const& frame);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace VtEditor
