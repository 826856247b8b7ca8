// The widget of a text box: repaints when the box's text changes and shows the text as its label.
// The platform half draws. Main thread only.
#pragma once

#include "editor/core/widgets/MediaWidget.h"

namespace VtMediaLib {
class TextBox;
template <class T> class LeftParameter;
} // namespace VtMediaLib

namespace VtEditor {

class TextBoxWidget : public MediaWidget {
public:
    TextBoxWidget(std::shared_ptr<VtMediaLib::TextBox const> media, AbstractWidgetFactory* widgetFactory,
                  MediaControllerInterface* controller, bool receivesUpdates);
    ~TextBoxWidget() override;

    // The text as the widget shows it.
    virtual std::string impText() const = 0;
    std::string label() const override { return impText(); }
    std::string widgetType() override;

private:
    using TextParameter = VtMediaLib::LeftParameter<std::string> const;
    void textChanged(std::shared_ptr<TextParameter> const& text);

    std::unique_ptr<VtRenderLib::SubObserver<TextBoxWidget, TextParameter>> m_textObserver;
};

} // namespace VtEditor
