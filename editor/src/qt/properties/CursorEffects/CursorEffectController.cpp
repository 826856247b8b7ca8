/*
 * Turns a panel's list of control descriptions into effect properties and grid rows. Each
 * description yields a property stored under its key; rows, resets and the style panels' accessors
 * later find it by that key. The factory at the end creates one panel for each cursor and click
 * effect it knows.
 */
#include "editor/qt/properties/CursorEffects/CursorEffectController.h"

#include "editor/core/properties/AbstractPropertiesController.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/panels/ColorSwatchGrid.h"
#include "editor/qt/panels/MaskedColorWell.h"
#include "editor/qt/properties/CocoaEffectProperty.h"
#include "editor/qt/properties/ColorBindings.h"
#include "editor/qt/properties/CursorEffects/ClickEffectPanels.h"
#include "editor/qt/properties/CursorEffects/CursorEffectPanels.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace VtEditor {

int CursorEffectController::numMedia() const {
    return modelController()->currentAnalysis().clipsWithCursorEffects;
}

// Searches in the order of adding, so the first of two equal keys wins; an unknown key gives null.
VisualEffectProperty* CursorEffectController::property(QString const& key) const {
    for (auto const& [name, property] : m_effectProperties) {
        if (name == key)
            return property;
    }
    return nullptr;
}

void CursorEffectController::resetProperty(QString const& key) {
    // A panel without this property ignores the reset.
    if (VisualEffectProperty* found = property(key))
        found->resetValue();
}

// Works in two passes, so every property exists and can be found by key before the first row is
// built. The rows appear in the order of the list.
void CursorEffectController::addEffectControls(std::vector<EffectControl> const& controls) {
    for (EffectControl const& control : controls) {
        int const type = control.shown == Shown::Colour ? CocoaProperty::e_PropertyTypeColor
                                                        : CocoaProperty::e_PropertyTypeDouble;
        auto* made = new VisualEffectProperty(this, effectName(), control.parameter, type);
        made->setParent(this);
        // Registers the property with the panel, while setParent ties its lifetime to the panel.
        addPropertyObject(made);
        m_effectProperties.emplace_back(control.key, made);
    }
    for (EffectControl const& control : controls) {
        if (control.shown == Shown::Colour) {
            addColorRow(control.label, control.key);
            continue;
        }
        VisualEffectProperty* shown = property(control.key);
        bool const percent = control.shown == Shown::Percent;
        // Limits go to the row in shown units: a percent control over 0 to 1 gets a row from 0 to
        // 100, while a plain number keeps its own limits.
        double const factor = percent ? 100.0 : 1.0;
        addNumberRow(control.label, control.key, shown, percent ? "ScaleByOneHundredTransformer" : QString(),
                     shown->minValue() * factor, shown->maxValue() * factor, control.decimals, true);
    }
}

void CursorEffectController::addColorRow(QString const& label, QString const& key) {
    // The key must already have its property, as the first pass of addEffectControls ensures.
    VisualEffectProperty* shown = property(key);
    QGridLayout* layout = grid();
    int const row = layout->rowCount();
    auto* title = new QLabel(
        QString::fromStdString(Localizer::localizeString(label.toStdString(), "Properties")), this);
    title->setObjectName(key + "Label");
    layout->addWidget(title, row, 0);
    ColorControls const controls = makeColorControls(this, key, shown);
    // These members keep the controls of the colour row added last.
    m_colorGrid = controls.grid;
    m_maskedColorWell = controls.well;
    layout->addWidget(m_colorGrid, row, 1, Qt::AlignLeft);
    layout->addWidget(m_maskedColorWell, row, 2, Qt::AlignCenter);
    // The reset button takes the fourth column, after title, grid and well.
    layout->addWidget(makeResetButton(key, shown), row, 3);
}

// Makes a new set of thirteen panels on every call, all on the same controller, and keeps no
// pointer to them itself.
std::vector<EffectController*>
createCursorEffectPanels(std::shared_ptr<AbstractPropertiesController> const& controller) {
    return {new CursorHilightController(controller),    new CursorSpotlightController(controller),
            new CursorMagnifyController(controller),    new LeftClickRingsController(controller),
            new RightClickRingsController(controller),  new LeftClickRippleController(controller),
            new RightClickRippleController(controller), new LeftClickWarpController(controller),
            new RightClickWarpController(controller),   new LeftClickTargetController(controller),
            new RightClickTargetController(controller), new LeftClickScopeController(controller),
            new RightClickScopeController(controller)};
}

} // namespace VtEditor
