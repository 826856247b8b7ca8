/*
 * Supplies the keyed effect properties of a cursor or click effect panel, builds the rows of
 * controls bound to them, and creates the whole set of panels. A property has to be added under
 * its key before a row names that key, because the row builders look it up to bind the controls
 * and, for numbers, to read the limits.
 */
#include "editor/cocoa/properties/CursorEffects/CursorEffectController.h"

#include "editor/cocoa/properties/CocoaEffectProperty.h"
#include "editor/cocoa/properties/ColorBindings.h"
#include "editor/cocoa/properties/CursorEffects/ClickEffectPanels.h"
#include "editor/cocoa/properties/CursorEffects/CursorEffectPanels.h"
#include "editor/core/properties/AbstractPropertiesController.h"
#include "editor/core/util/Localizer.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace VtEditor {

int CursorEffectController::numMedia() const {
    return modelController()->currentAnalysis().clipsWithCursorEffects;
}

// Walks the pairs in the order they were added, so of two entries with one key the first wins. The
// comparison is case-sensitive.
VisualEffectProperty* CursorEffectController::property(QString const& key) const {
    for (auto const& [name, property] : m_effectProperties) {
        if (name == key)
            return property;
    }
    return nullptr;
}

void CursorEffectController::resetProperty(QString const& key) {
    if (VisualEffectProperty* found = property(key))
        found->resetValue();
}

// The panel becomes the property's parent and so its owner; the list and the returned pointer only
// refer to it and must not delete it.
VisualEffectProperty* CursorEffectController::addEffectProperty(QString const& key,
                                                                std::string const& parameter, int type) {
    auto* made = new VisualEffectProperty(this, effectName(), parameter, type);
    made->setParent(this);
    addPropertyObject(made);
    m_effectProperties.emplace_back(key, made);
    return made;
}

BoundField* CursorEffectController::addEffectRow(QString const& label, QString const& key, bool percent,
                                                 int decimals) {
    VisualEffectProperty* shown = property(key);
    // Limits are scaled to the unit shown: in a per cent row, limits of 0 to 1 become 0 to 100.
    // Other rows keep their limits and name no transformer.
    double const factor = percent ? 100.0 : 1.0;
    return addNumberRow(label, key, shown, percent ? "ScaleByOneHundredTransformer" : QString(),
                        shown->minValue() * factor, shown->maxValue() * factor, decimals, true);
}

void CursorEffectController::addColorRow(QString const& label, QString const& key) {
    VisualEffectProperty* shown = property(key);
    QGridLayout* layout = grid();
    // Read once, before anything is added: if the count is 3, all four cells go to row 3, while a
    // second read after the title would give 4.
    int const row = layout->rowCount();
    auto* title = new QLabel(
        QString::fromStdString(Localizer::localizeString(label.toStdString(), "Properties")), this);
    title->setObjectName(key + "Label");
    layout->addWidget(title, row, 0);
    ColorControls const controls = makeColorControls(this, key, shown);
    // Each call overwrites both outlets, so with two colour rows they would refer to the later
    // one.
    m_colorGrid = controls.grid;
    m_maskedColorWell = controls.well;
    layout->addWidget(m_colorGrid, row, 1, Qt::AlignLeft);
    layout->addWidget(m_maskedColorWell, row, 2, Qt::AlignCenter);
    auto* reset = new QToolButton(this);
    reset->setObjectName(key + "Reset");
    reset->setAccessibleName(key + "Reset");
    reset->setText(QString::fromUtf8("\u21BA"));
    reset->setAutoRaise(true);
    addResetButton(reset, shown);
    QSizePolicy policy = reset->sizePolicy();
    // A hidden widget normally gives up its space; keeping it stops the row from shifting when the
    // reset appears.
    policy.setRetainSizeWhenHidden(true);
    reset->setSizePolicy(policy);
    reset->setHidden(true);
    layout->addWidget(reset, row, 3);
}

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
