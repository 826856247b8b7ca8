// The inspector panel for the text of the selected callouts and text boxes ("TextPropertiesPanel"):
// font family and face, font size, text colour (swatches and a well), horizontal alignment, underline,
// strikethrough, the vertical placement of a callout's text and whether the text turns with its
// callout. It owns the text property and the objects that edit the text attribute by attribute: the
// attributed text proxy, the font size property and the font menus. The size box shows the selected
// text's size at every refresh, except over what the user types into it while it has the focus, until
// Return commits it. Made once per inspector; main thread.
#pragma once

#include "editor/qt/properties/PropertyPanelController.h"

#include <memory>

class QComboBox;
class QToolButton;

namespace VtEditor {

class AttributedTextPropertyProxy;
class CocoaAttributeProperty;
class CocoaCalloutProperty;
class CocoaProperty;
class ColorSwatchGrid;
class FontMenuController;
class MaskedColorWell;

class TextPanel : public PropertyPanelController {
public:
    // The size box's list, in points.
    static std::vector<double> const& fontSizes();

    explicit TextPanel(std::shared_ptr<AbstractPropertiesController> controller);
    ~TextPanel() override;

    int panelType() const override { return e_PanelTypeText; }
    // Only the text, its vertical alignment and its rotation count: a font size alone is no reason.
    bool canBeReset() const override;

    CocoaProperty* textProperty() const { return m_textProperty; }
    CocoaProperty* fontSizeProperty() const { return m_fontSizeProperty; }
    AttributedTextPropertyProxy* textAttributeProxy() const { return m_textAttributeProxy.get(); }
    CocoaAttributeProperty* autorotateAttribute() const { return m_autorotateAttribute; }
    CocoaCalloutProperty* verticalAlignment() const { return m_verticalAlignment; }
    FontMenuController* fontMenuController() const { return m_fontMenuController.get(); }

private:
    void awakeFromNib();
    void populateComboBox();
    void showFontSize();
    void commitFontSize();
    void showTextAttribute(QString const& key);

    QComboBox* m_fontPopup = nullptr;
    QComboBox* m_familyMemberPopup = nullptr;
    QComboBox* m_fontSizeBox = nullptr;
    ColorSwatchGrid* m_colorGrid = nullptr;
    MaskedColorWell* m_maskedColorWell = nullptr;
    CocoaProperty* m_textProperty = nullptr;
    CocoaProperty* m_fontSizeProperty = nullptr;
    std::unique_ptr<AttributedTextPropertyProxy> m_textAttributeProxy;
    std::unique_ptr<FontMenuController> m_fontMenuController;
    CocoaAttributeProperty* m_autorotateAttribute = nullptr;
    CocoaCalloutProperty* m_verticalAlignment = nullptr;
    QToolButton* m_alignmentButtons[3] = {nullptr, nullptr, nullptr};
    QToolButton* m_underlineButton = nullptr;
    QToolButton* m_strikethroughButton = nullptr;
    bool m_showing = false;
    // The user has typed into the size box since it last showed the size (the box's completion fills
    // in a listed size as the text of its own, so the line's modified flag does not tell).
    bool m_typingFontSize = false;
};

} // namespace VtEditor
