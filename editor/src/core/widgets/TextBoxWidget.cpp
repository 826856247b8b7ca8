/*
 * Subscribes to the text parameter of a text box and asks for a repaint when it changes.
 */
#include "editor/core/widgets/TextBoxWidget.h"

#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/TextBox.h"

namespace VtEditor {

// The media must not be null, because its text is read here. It is copied to the base, not moved,
// since the observer's initializer still needs it.
TextBoxWidget::TextBoxWidget(std::shared_ptr<VtMediaLib::TextBox const> media,
                             AbstractWidgetFactory* widgetFactory, MediaControllerInterface* controller,
                             bool receivesUpdates)
    : MediaWidget(media, widgetFactory, controller, receivesUpdates),
      m_textObserver(std::make_unique<VtRenderLib::SubObserver<TextBoxWidget, TextParameter>>(
          this, &TextBoxWidget::textChanged, media->text())) {}

TextBoxWidget::~TextBoxWidget() = default;

void TextBoxWidget::textChanged(std::shared_ptr<TextParameter> const& /*text*/) {
    update();
}

std::string TextBoxWidget::widgetType() {
    assertIsNotDeleted();
    return "TextBoxWidget";
}

} // namespace VtEditor
