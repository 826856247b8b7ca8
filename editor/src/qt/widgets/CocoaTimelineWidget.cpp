/*
 * Sets up the timeline's view with its fill, its outline and the types it accepts as drops. The
 * widget registers itself as its own resize handler, and resizeEvent places the outline anew from
 * the current size. The order in which the decorations are added matters, since the outline is
 * found by its index.
 */
#include "editor/qt/widgets/CocoaTimelineWidget.h"

#include "editor/core/application/EditorColorManager.h"
#include "editor/qt/widgets/CocoaDecoratedView.h"
#include "editor/qt/widgets/CocoaDragAdaptor.h"
#include "editor/qt/widgets/decorations/CocoaFrameDecoration.h"
#include "editor/qt/widgets/decorations/CocoaGradientDecoration.h"

namespace VtEditor {

CocoaTimelineWidget::CocoaTimelineWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent, [](QRect const& frame) { return new CocoaDecoratedView(frame); }) {
    CocoaDecoratedView* decorated = decoratedView();
    decorated->setAccessibleName(QStringLiteral("Timeline"));
    VtMediaLib::Color const background = EditorColorManager::timelineBackgroundColor();
    // Both ends of the gradient have the same colour, which makes the fill flat. It must be added
    // first to be decoration 0.
    decorated->addDecoration(new CocoaGradientDecoration({background, background}, 90.0, Rect(0, 0, 0, 0)));
    // Files from the file manager, the editor's own drags and pictures are dropped on the timeline.
    decorated->registerForDraggedTypes({QStringLiteral("text/uri-list"), CocoaDragAdaptor::pasteboardType(),
                                        QStringLiteral("application/x-qt-image")});
    addResizeEventHandler(this);
    decorated->addDecoration(new CocoaFrameDecoration(EditorColorManager::timelineOutlineColor(),
                                                      Rect(0, 0, 0, 0), CocoaFrameDecoration::Top));
    // The outline was added with an empty rectangle; this first call puts it in place without
    // waiting for a resize.
    resizeEvent(this, size());
}

CocoaTimelineWidget::~CocoaTimelineWidget() {
    // Taken off the list while the object still exists, so no later resize is reported to it.
    removeResizeEventHandler(this);
}

CocoaDecoratedView* CocoaTimelineWidget::decoratedView() const {
    return static_cast<CocoaDecoratedView*>(view());
}

std::string CocoaTimelineWidget::widgetType() {
    assertIsNotDeleted();
    return "TimelineWidget";
}

void CocoaTimelineWidget::resizeEvent(Widget*, Size const&) {
    CocoaDecoratedView* decorated = decoratedView();
    Decoration* outline = decorated ? decorated->decorationAtIndex(1) : nullptr;
    if (!outline)
        return;
    // At a height of 200 the rectangle starts at y = 185 and is 1 high.
    outline->setRect(Rect(0, height() - outlineRise, width(), 1));
    decorated->update();
}

} // namespace VtEditor
