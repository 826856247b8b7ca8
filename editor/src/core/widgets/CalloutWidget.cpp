#include "editor/core/widgets/CalloutWidget.h"

#include "medialib/timeline/Callout.h"

namespace VtEditor {

CalloutWidget::CalloutWidget(std::shared_ptr<VtMediaLib::Callout const> media,
                             AbstractWidgetFactory* widgetFactory, MediaControllerInterface* controller,
                             bool receivesUpdates)
    : MediaWidget(media, widgetFactory, controller, receivesUpdates), m_callout(std::move(media)) {}

// Like every kind, a callout's widget names itself: the kind is what the drawing layer and the
// controllers tell clip widgets apart by.
std::string CalloutWidget::widgetType() {
    assertIsNotDeleted();
    return "CalloutWidget";
}

} // namespace VtEditor
