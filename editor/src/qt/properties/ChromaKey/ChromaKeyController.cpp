/*
 * Builds the rows that edit a chroma key effect and connects them to its properties. Most rows are
 * bound once in the constructor; the invert check box is synchronised by hand, from the property
 * in `updateInvertEffectCheckbox` and back in `toggleInvertEffect`. Picking a colour is
 * asynchronous: `pickColor` opens the magnifier with this panel as its delegate, and
 * `colorSelected` stores the result and ends the pick. `m_magnifier` is non-null while a pick
 * runs, which keeps a second one from starting.
 */
#include "editor/qt/properties/ChromaKey/ChromaKeyController.h"

#include "editor/core/util/Localizer.h"
#include "editor/qt/panels/MaskedColorWell.h"
#include "editor/qt/properties/ColorBindings.h"
#include "editor/qt/widgets/BorderlessWindow.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "medialib/effects/EffectDef.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <cmath>

namespace VtEditor {

namespace {

QString chromaKeyText(char const* key) {
    return QString::fromStdString(Localizer::localizeString(key, "Properties"));
}

} // namespace

ChromaKeyController::ChromaKeyController(std::shared_ptr<AbstractPropertiesController> controller)
    : VisualEffectPanel(std::move(controller), "ChromaKey", VtMediaLib::EffectDef::chromaKeyEffectName,
                        "Remove a Color"),
      m_toleranceProperty(makeProperty("tolerance")), m_softnessProperty(makeProperty("softness")),
      m_clrCompensateProperty(makeProperty("clrCompensation")), m_defringeProperty(makeProperty("defringe")),
      m_colorProperty(makeProperty("color", CocoaProperty::e_PropertyTypeColor)),
      m_invertEffectProperty(makeProperty(VtMediaLib::EffectDef::chromaKey_invertEffectParameterName)) {
    // The key colour first: the well and the picker's button.
    QGridLayout* layout = grid();
    int row = addRowLabel("Color", "colorProperty");
    auto* box = new QWidget(this);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    m_maskedColorWell = new MaskedColorWell(box);
    m_maskedColorWell->setObjectName("colorPropertyWell");
    m_maskedColorWell->setAccessibleName("colorPropertyWell");
    m_maskedColorWell->setImageMask(namedImage("pui_CalloutFillPicker"));
    m_maskedColorWell->setSelectedMask(namedImage("pui_CalloutFillPicker_Selected"));
    m_maskedColorWell->setFixedSize(44, 42);
    // The well edits the same property that a screen pick writes to in `colorSelected`.
    bindColorWell(m_maskedColorWell, m_colorProperty);
    line->addWidget(m_maskedColorWell);
    m_magnifierButton = new QToolButton(box);
    m_magnifierButton->setObjectName("magnifierButton");
    m_magnifierButton->setAccessibleName("magnifierButton");
    m_magnifierButton->setCheckable(true);
    m_magnifierButton->setFocusPolicy(Qt::StrongFocus);
    m_magnifierButton->setToolTip(chromaKeyText("Pick a color from the screen"));
    QImage const loupe = namedImage("magnifier");
    if (!loupe.isNull())
        m_magnifierButton->setIcon(QIcon(QPixmap::fromImage(loupe)));
    m_magnifierButton->setIconSize(QSize(24, 24));
    // The button is checkable, so `on` is the state after the click. Only the click that checks it
    // starts a pick; `colorSelected` unchecks it again.
    connect(m_magnifierButton, &QToolButton::clicked, this, [this](bool on) {
        if (on)
            pickColor();
    });
    line->addWidget(m_magnifierButton);
    line->addStretch(1);
    layout->addWidget(box, row, 1, 1, 2);
    addRowResetButton("colorProperty", m_colorProperty, row);

    addEffectRow("Tolerance", "toleranceProperty", m_toleranceProperty);
    addEffectRow("Softness", "softnessProperty", m_softnessProperty);
    addEffectRow("Compensation", "clrCompensateProperty", m_clrCompensateProperty);
    addEffectRow("Defringe", "defringeProperty", m_defringeProperty);

    // Read after the effect rows are added, so that the check box gets a new row below them.
    row = layout->rowCount();
    m_invertEffectCheckbox = new QCheckBox(chromaKeyText("Invert effect"), this);
    m_invertEffectCheckbox->setObjectName("invertEffectCheckbox");
    m_invertEffectCheckbox->setAccessibleName("invertEffectCheckbox");
    m_invertEffectCheckbox->setFocusPolicy(Qt::StrongFocus);
    // `clicked` comes from user action and not from `setCheckState`, so refreshing the box from
    // the property does not write the value back.
    connect(m_invertEffectCheckbox, &QCheckBox::clicked, this, [this] { toggleInvertEffect(); });
    layout->addWidget(m_invertEffectCheckbox, row, 1, 1, 2);
    addRowResetButton("invertEffectProperty", m_invertEffectProperty, row);
    // Changes are skipped while the panel is inactive; `activatePanel` catches up by refreshing
    // the box.
    m_invertEffectProperty->onValueChanged(m_invertEffectCheckbox, [this] {
        if (isActivePanel())
            updateInvertEffectCheckbox();
    });
    finishLayout();
}

// The picker holds this panel as its delegate, so it is deleted at once rather than closed. The
// QPointer is already null if the window went away by itself.
ChromaKeyController::~ChromaKeyController() {
    // A pick under way must not tell a panel that is gone.
    if (m_magnifier)
        delete m_magnifier.data();
}

void ChromaKeyController::activatePanel() {
    VisualEffectPanel::activatePanel();
    updateInvertEffectCheckbox();
}

void ChromaKeyController::deactivatePanel() {
    VisualEffectPanel::deactivatePanel();
}

void ChromaKeyController::updateInvertEffectCheckbox() {
    QVariant const value = m_invertEffectProperty->value();
    bool number = false;
    double const v = CocoaProperty::isMarker(value) ? 0 : value.toDouble(&number);
    if (!number) {
        m_invertEffectCheckbox->setTristate(true);
        m_invertEffectCheckbox->setCheckState(Qt::PartiallyChecked);
        return;
    }
    int const maximum = static_cast<int>(m_invertEffectProperty->maxValue());
    // Left tristate, the box would let user clicks cycle back into the mixed state.
    m_invertEffectCheckbox->setTristate(false);
    // The fraction is dropped before comparing: with a maximum of 1, a value of 1.0 checks the box
    // and 0.9 becomes 0 and leaves it unchecked.
    m_invertEffectCheckbox->setCheckState(static_cast<int>(std::trunc(v)) == maximum ? Qt::Checked
                                                                                     : Qt::Unchecked);
}

void ChromaKeyController::toggleInvertEffect() {
    // Qt has already advanced the state when `clicked` arrives. A click on a mixed box makes it
    // checked, so 1 is written.
    Qt::CheckState const state = m_invertEffectCheckbox->checkState();
    m_invertEffectProperty->setValue(state == Qt::Unchecked ? 0 : 1);
}

void ChromaKeyController::pickColor() {
    if (m_magnifier)
        return;
    m_magnifier = MagnifierView::createMagnifierWithDelegate(this);
}

// An empty `color` leaves the key colour as it was, but the button and the picker are still put
// back.
void ChromaKeyController::colorSelected(std::optional<QColor> const& color) {
    m_magnifierButton->setChecked(false);
    if (color)
        m_colorProperty->setValue(*color);
    if (m_magnifier)
        m_magnifier->close();
    // Cleared explicitly, so that a new pick can start even if the closed window object still
    // exists.
    m_magnifier = nullptr;
}

void ChromaKeyController::resetTolerance() {
    m_toleranceProperty->resetValue();
}
void ChromaKeyController::resetSoftness() {
    m_softnessProperty->resetValue();
}
void ChromaKeyController::resetColorCompensation() {
    m_clrCompensateProperty->resetValue();
}
void ChromaKeyController::resetDefringe() {
    m_defringeProperty->resetValue();
}
// Goes through the property, as the other resets do, and leaves a running pick open.
void ChromaKeyController::resetColor() {
    m_colorProperty->resetValue();
}
void ChromaKeyController::resetInvertEffect() {
    m_invertEffectProperty->resetValue();
}

} // namespace VtEditor
