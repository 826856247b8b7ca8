/*
 * Builds the text inspector and keeps its controls and the selected text's attributes in step. A
 * user's action goes through a handler to the attributed text proxy or a property, and the control
 * is then shown again from what that source reports. Changes from the other side arrive through
 * the proxy's key callback and the size property's value callback and end in the same show
 * methods. While those methods set widgets they hold one shared flag, m_showing, which keeps the
 * handlers from writing the shown value back. Properties, proxy and widgets have to exist before
 * the callbacks are connected and the first values shown.
 */
#include "editor/qt/properties/Text/TextPanel.h"

#include "editor/core/util/Localizer.h"
#include "editor/qt/panels/ColorSwatchGrid.h"
#include "editor/qt/panels/MaskedColorWell.h"
#include "editor/qt/properties/BoundPopUp.h"
#include "editor/qt/properties/CocoaAttributeProperty.h"
#include "editor/qt/properties/CocoaCalloutProperty.h"
#include "editor/qt/properties/CocoaParameterProperty.h"
#include "editor/qt/properties/PropertyBindings.h"
#include "editor/qt/properties/Text/AttributedTextPropertyProxy.h"
#include "editor/qt/properties/Text/CocoaFontSizeProperty.h"
#include "editor/qt/properties/Text/FontMenuController.h"
#include "editor/qt/properties/Transformers/ValueTransformer.h"
#include "editor/qt/widgets/CocoaNamedImage.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>

namespace VtEditor {

namespace {

QString textPanelText(char const* key) {
    return QString::fromStdString(Localizer::localizeString(key, "Properties"));
}

// The key becomes both the object name and the accessible name, so it is an untranslated
// identifier; the visible label is made separately.
QComboBox* textPanelPopUp(QWidget* parent, QString const& key) {
    auto* popUp = new QComboBox(parent);
    popUp->setObjectName(key);
    popUp->setAccessibleName(key);
    popUp->setFocusPolicy(Qt::StrongFocus);
    return popUp;
}

// A checkable button flips its own state before its click handler runs, which is why the handlers
// below show the attribute again after writing it.
QToolButton* textPanelToggle(QWidget* parent, QString const& key, QString const& title) {
    auto* button = new QToolButton(parent);
    button->setObjectName(key);
    button->setAccessibleName(key);
    button->setText(title);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
std::vector<double> const& TextPanel::fontSizes() {
    static std::vector<double> const sizes = {6,  8,  9,  10, 11, 12, 13,  14, 18,
                                              24, 36, 48, 64, 72, 96, 144, 288};
    return sizes;
}

TextPanel::TextPanel(std::shared_ptr<AbstractPropertiesController> controller)
    : PropertyPanelController(std::move(controller), "TextPropertiesPanel") {
    m_textProperty = new VisualMediaProperty(this, "text", CocoaProperty::e_PropertyTypeAttributedString);
    m_verticalAlignment =
        new CocoaCalloutProperty(this, "vertical-alignment", CocoaProperty::e_PropertyTypeString);
    // The order matters here: the proxy is built on the text property, and the size property below
    // on the proxy.
    m_textAttributeProxy = std::make_unique<AttributedTextPropertyProxy>(this, m_textProperty);
    m_fontSizeProperty = new CocoaFontSizeProperty(this, m_textAttributeProxy.get());
    m_autorotateAttribute = new CocoaAttributeProperty(
        this, std::make_unique<CocoaAutoRotateAttributeProvider>(), QVariant(true));
    // The list type is spelled out because the four pointers have different static types, from
    // which a bare braced list could not be deduced.
    for (CocoaProperty* property : std::initializer_list<CocoaProperty*>{
             m_textProperty, m_verticalAlignment, m_fontSizeProperty, m_autorotateAttribute}) {
        property->setParent(this);
        addPropertyObject(property);
    }
    // Runs last, since the controls built there bind to the properties and the proxy made above.
    awakeFromNib();
}

TextPanel::~TextPanel() {
    // The menus and the proxy go before the properties they read.
    m_fontMenuController.reset();
    // The menu controller was given a raw pointer to this proxy, so the proxy goes only after it.
    m_textAttributeProxy.reset();
}

// Adds the rows from top to bottom, then connects the callbacks, then fills the controls from the
// current values.
void TextPanel::awakeFromNib() {
    QGridLayout* layout = grid();
    auto const label = [this, layout](char const* text, QString const& key, int row) {
        auto* title = new QLabel(textPanelText(text), this);
        title->setObjectName(key + "Label");
        layout->addWidget(title, row, 0);
    };

    // Font family and face.
    int row = layout->rowCount();
    // The first row is taken from the grid's row count, so the panel's rows come below what the
    // grid already holds.
    label("Font", "fontPopup", row);
    m_fontPopup = textPanelPopUp(this, "fontPopup");
    layout->addWidget(m_fontPopup, row, 1, 1, 2);
    ++row;
    label("Face", "familyMemberPopup", row);
    m_familyMemberPopup = textPanelPopUp(this, "familyMemberPopup");
    layout->addWidget(m_familyMemberPopup, row, 1, 1, 2);

    // Size.
    ++row;
    label("Size", "fontSizeProperty", row);
    m_fontSizeBox = textPanelPopUp(this, "fontSizeProperty");
    // Making the box editable creates its line edit, which the connections below and showFontSize
    // use without a null check.
    m_fontSizeBox->setEditable(true);
    // Without this, Return would add each typed size to the list.
    m_fontSizeBox->setInsertPolicy(QComboBox::NoInsert);
    layout->addWidget(m_fontSizeBox, row, 1, 1, 2);
    populateComboBox();

    // Colour: swatches and the text panel's well.
    ++row;
    label("Color", "textColor", row);
    auto* colours = new QWidget(this);
    auto* line = new QHBoxLayout(colours);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    m_colorGrid = new ColorSwatchGrid(colours);
    m_colorGrid->setObjectName("textColorGrid");
    m_colorGrid->setAccessibleName("textColorGrid");
    m_colorGrid->awakeFromNib();
    m_maskedColorWell = new MaskedColorWell(colours);
    m_maskedColorWell->setObjectName("textColorWell");
    m_maskedColorWell->setAccessibleName("textColorWell");
    m_maskedColorWell->setImageMask(namedImage("pui_TextPicker"));
    m_maskedColorWell->setSelectedMask(namedImage("pui_TextPicker_Selected"));
    m_maskedColorWell->setName(MaskedColorWell::textPanelColorWellName());
    m_maskedColorWell->setFixedSize(44, 42);
    line->addWidget(m_colorGrid);
    line->addWidget(m_maskedColorWell);
    line->addStretch(1);
    layout->addWidget(colours, row, 1, 1, 2);

    // Alignment, underline and strikethrough.
    ++row;
    label("Alignment", "alignmentAttribute", row);
    auto* styles = new QWidget(this);
    auto* buttons = new QHBoxLayout(styles);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    // The alignment codes: 0 left, 2 centre, 1 right.
    m_alignmentButtons[0] = textPanelToggle(styles, "alignLeftButton", textPanelText("Left"));
    m_alignmentButtons[2] = textPanelToggle(styles, "alignCenterButton", textPanelText("Center"));
    m_alignmentButtons[1] = textPanelToggle(styles, "alignRightButton", textPanelText("Right"));
    // This is the order on screen: left, centre, right. The array itself is indexed by alignment
    // code, so the centre button is at 2.
    for (int code : {0, 2, 1}) {
        buttons->addWidget(m_alignmentButtons[code]);
        // Clicking the button that is already on unchecks it. With left-aligned text, a click on
        // Left writes code 0 again and the refresh checks the button again, so the three act as
        // one choice.
        QObject::connect(m_alignmentButtons[code], &QToolButton::clicked, this, [this, code] {
            if (!m_showing)
                m_textAttributeProxy->setAlignmentAttribute(code);
            showTextAttribute("alignmentAttribute");
        });
    }
    buttons->addSpacing(10);
    m_underlineButton = textPanelToggle(styles, "underlineAttribute", textPanelText("U"));
    m_strikethroughButton = textPanelToggle(styles, "strikethruAttribute", textPanelText("S"));
    QFont underlined = m_underlineButton->font();
    underlined.setUnderline(true);
    m_underlineButton->setFont(underlined);
    QFont struck = m_strikethroughButton->font();
    struck.setStrikeOut(true);
    m_strikethroughButton->setFont(struck);
    for (QToolButton* button : {m_underlineButton, m_strikethroughButton}) {
        buttons->addWidget(button);
        // The button's object name is also the proxy's key, so renaming the button would change
        // which attribute is written. The state is written as a number, 1.0 for on and 0.0 for
        // off.
        QObject::connect(button, &QToolButton::clicked, this, [this, button](bool checked) {
            if (!m_showing)
                m_textAttributeProxy->setValueForKey(button->objectName(), checked ? 1.0 : 0.0);
            showTextAttribute(button->objectName());
        });
    }
    buttons->addStretch(1);
    layout->addWidget(styles, row, 1, 1, 2);

    // Where a callout's text sits, and whether it turns with the callout.
    ++row;
    label("Vertical", "verticalAlignment", row);
    // The titles have to stay in the transformer's order, which maps "top", "bottom" and "center"
    // to 0, 1 and 2; Middle is therefore last.
    auto* vertical = new BoundPopUp(
        "verticalAlignment", {textPanelText("Top"), textPanelText("Bottom"), textPanelText("Middle")},
        m_verticalAlignment, ValueTransformer::valueTransformerForName("VerticalAlignmentTransformer"), this);
    layout->addWidget(vertical, row, 1, 1, 2);
    ++row;
    auto* rotate = new BoundCheckBox("autorotateAttribute", textPanelText("Rotate text with callout"),
                                     m_autorotateAttribute, this);
    layout->addWidget(rotate, row, 1, 1, 2);

    // The font menus follow the proxy's font name; the colours its text colour.
    m_fontMenuController =
        std::make_unique<FontMenuController>(m_fontPopup, m_familyMemberPopup, m_textAttributeProxy.get());
    m_textAttributeProxy->onKeyChanged(this, [this](QString const& key) { showTextAttribute(key); });
    // An invalid colour is what showTextAttribute sets when there is no single colour to show, and
    // it is not written to the text.
    m_colorGrid->onColorChanged(this, [this] {
        if (!m_showing && m_colorGrid->color().isValid())
            m_textAttributeProxy->setTextColor(m_colorGrid->color());
    });
    m_maskedColorWell->onColorChosen(this, [this](QColor const& colour) {
        if (!m_showing && colour.isValid())
            m_textAttributeProxy->setTextColor(colour);
    });
    m_fontSizeProperty->onValueChanged(this, [this] { showFontSize(); });
    // Qt sends activated for a user's choice only, not for setCurrentIndex, so showing a size does
    // not commit one.
    QObject::connect(m_fontSizeBox, &QComboBox::activated, this, [this] { commitFontSize(); });
    QObject::connect(m_fontSizeBox->lineEdit(), &QLineEdit::returnPressed, this,
                     [this] { commitFontSize(); });
    // Qt sends textEdited for the user's edits but not for text set by code, so showFontSize does
    // not raise the typing flag itself.
    QObject::connect(m_fontSizeBox->lineEdit(), &QLineEdit::textEdited, this,
                     [this] { m_typingFontSize = true; });
    for (QString const& key : AttributedTextPropertyProxy::keys())
        showTextAttribute(key);
    showFontSize();
    resize(307, sizeHint().height());
}

// Adding the first item to an empty combo box makes it current, so the box holds "6" until
// showFontSize clears the index.
void TextPanel::populateComboBox() {
    for (double size : fontSizes())
        m_fontSizeBox->addItem(QString::number(size));
}

bool TextPanel::canBeReset() const {
    for (CocoaProperty* property :
         std::initializer_list<CocoaProperty*>{m_textProperty, m_verticalAlignment, m_autorotateAttribute}) {
        if (!property->equalsDefaultValue())
            return true;
    }
    return false;
}

// With no selection the box is disabled; with several sizes it is empty and the placeholder says
// so. A single size is rounded to two decimals, so 12.3456 is shown as 12.35.
void TextPanel::showFontSize() {
    QVariant const value = m_fontSizeProperty->value();
    m_showing = true;
    m_fontSizeBox->setEnabled(!CocoaProperty::isNoSelection(value));
    m_fontSizeBox->lineEdit()->setPlaceholderText(
        CocoaProperty::isMultipleValues(value) ? textPanelText("Multiple Values") : QString());
    QString const shown = CocoaProperty::isMarker(value)
                              ? QString()
                              : QString::number(std::round(value.toDouble() * 100.0) / 100.0);
    // The inspector refreshes at any time (the playhead moves, the refresh for the last change comes late
    // on a busy machine): what the user types stays while the box has the focus, until it is committed,
    // and a size shown already is left as it is, with the user's selection in it.
    QLineEdit* const edit = m_fontSizeBox->lineEdit();
    // Once the focus has gone the flag drops, so text typed but not committed is replaced by the
    // model's size at this refresh.
    m_typingFontSize = m_typingFontSize && edit->hasFocus();
    if (!m_typingFontSize && (m_fontSizeBox->currentIndex() != -1 || edit->text() != shown)) {
        // Read before the text is replaced, because setting the text drops the selection.
        bool const wholeSelected =
            edit->hasFocus() && !edit->text().isEmpty() && edit->selectedText() == edit->text();
        // The index is cleared first: in an editable box that also empties the text, so the other
        // order would lose the size just set.
        m_fontSizeBox->setCurrentIndex(-1);
        m_fontSizeBox->setEditText(shown);
        // A new size replaces a whole selected one still selected, so that what is typed next replaces it.
        if (wholeSelected)
            edit->selectAll();
    }
    m_showing = false;
}

void TextPanel::commitFontSize() {
    if (m_showing)
        return;
    bool number = false;
    double const size = m_fontSizeBox->currentText().trimmed().toDouble(&number);
    // Committed: what the model shows from now on replaces it.
    m_typingFontSize = false;
    // Letters, or a size no text can have, give the shown size back.
    if (!number || !(size > 0.0) || !std::isfinite(size)) {
        QApplication::beep();
        // The typing flag is already down, so this call can overwrite the refused entry even
        // though the box still has the focus.
        showFontSize();
        return;
    }
    // The size shown already: nothing to write (the box reports one entry both as typed and as
    // chosen from its list).
    QVariant const shown = m_fontSizeProperty->value();
    // The tolerance is half of the last decimal shown. A size of 12.3456 appears as 12.35;
    // pressing Return on it differs by 0.0044, so the finer value is kept. With mixed sizes there
    // is nothing to compare, and the entry is written.
    if (!CocoaProperty::isMarker(shown) && std::abs(shown.toDouble() - size) < 0.005) {
        showFontSize();
        return;
    }
    m_fontSizeProperty->setValue(size);
    showFontSize();
}

// Brings the controls of one attribute in line with the proxy. A key without a branch here changes
// nothing.
void TextPanel::showTextAttribute(QString const& key) {
    m_showing = true;
    QVariant const value = m_textAttributeProxy->valueForKey(key);
    bool const enabled = !CocoaProperty::isNoSelection(value);
    if (key == "textColor") {
        m_colorGrid->setEnabled(enabled);
        m_maskedColorWell->setEnabled(enabled);
        // A marker, for no selection or several values, becomes an invalid colour in both the
        // swatches and the well.
        QColor const shown = CocoaProperty::isMarker(value) ? QColor() : value.value<QColor>();
        m_colorGrid->setColor(shown);
        m_maskedColorWell->setColor(shown);
    } else if (key == "alignmentAttribute") {
        // Code -1 equals no index, so a marker leaves all three buttons unchecked.
        int const code = CocoaProperty::isMarker(value) ? -1 : value.toInt();
        for (int i = 0; i < 3; ++i) {
            m_alignmentButtons[i]->setEnabled(enabled);
            m_alignmentButtons[i]->setChecked(i == code);
        }
    } else if (key == "underlineAttribute" || key == "strikethruAttribute") {
        QToolButton* button = key == "underlineAttribute" ? m_underlineButton : m_strikethroughButton;
        button->setEnabled(enabled);
        button->setChecked(!CocoaProperty::isMarker(value) && value.toDouble() != 0.0);
    } else if (key == "fontName") {
        // Only the enabled state is set here; the choosers' contents are the font menu
        // controller's work.
        m_fontPopup->setEnabled(enabled);
        m_familyMemberPopup->setEnabled(enabled);
    } else if (key == "fontSize") {
        // The nested call lowers m_showing when it returns, as it is a plain flag and not a count.
        // Anything that sets widgets after this call would run unguarded.
        showFontSize();
    }
    m_showing = false;
}

} // namespace VtEditor
