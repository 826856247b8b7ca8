/*
 * Builds the shared clip box for a caption and gives it one fixed, localized title, whatever the
 * caption itself says.
 */
#include "editor/qt/widgets/CocoaMultiCaptionWidget.h"

#include "editor/core/util/Localizer.h"
#include "medialib/timeline/Caption.h"

namespace VtEditor {

// The pointer is moved into the base, so caption is empty by the time the constructor's body runs.
CocoaMultiCaptionWidget::CocoaMultiCaptionWidget(Rect const& geometry, Widget* parent,
                                                 std::shared_ptr<VtMediaLib::Caption const> caption,
                                                 AbstractWidgetFactory* factory,
                                                 MediaControllerInterface* controller, bool receivesUpdates)
    : CocoaMediaWidget<MultiCaptionWidget>(geometry, parent, std::move(caption), factory, controller,
                                           receivesUpdates) {}

std::string CocoaMultiCaptionWidget::impText() const {
    return Localizer::localizeString("Captions", "");
}

} // namespace VtEditor
