/*
 * Ties a destination's lifetime to its entry in the controller's list and builds the frame widget
 * used as a highlight.
 */
#include "editor/core/dragndrop/DragDestination.h"

#include "editor/core/application/EditorColorManager.h"
#include "editor/core/dragndrop/DragController.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "vtlog/Log.h"

namespace VtEditor {

// Registration happens before the derived class is constructed, so the controller may only store
// the pointer here and not call its virtual methods.
DragDestination::DragDestination(DragController* controller) : m_dragController(controller) {
    if (m_dragController)
        m_dragController->addDragDestination(this);
}

DragDestination::~DragDestination() {
    // Unregistering during a drag also clears the controller's current and restricted pointers to
    // this destination.
    if (m_dragController)
        m_dragController->removeDragDestination(this);
    else
        VtLog::info("Removing drag destination with no controller!");
}

Widget* DragDestination::createHighlightedWidget(Widget* parent, Rect const& rect, double fadeInSeconds) {
    AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance();
    AbstractWidgetFactory* const widgets = factory ? factory->widgetFactory() : nullptr;
    if (!widgets)
        return nullptr;
    DecoratedWidget* const widget = widgets->createDecoratedWidget(rect, parent);
    // The frame is placed in the widget's own coordinates: a rect at (30, 20) sized 200 by 80
    // gives a frame at (0, 0) of the same size.
    widget->addDecoration(
        widgets->createGradientFrameDecoration(EditorColorManager::dragDestinationHighlightTopColor(),
                                               EditorColorManager::dragDestinationHighlightBottomColor(), 5,
                                               Rect(0, 0, rect.width(), rect.height())));
    widget->fadeIn(fadeInSeconds, 1.0);
    return widget;
}

} // namespace VtEditor
