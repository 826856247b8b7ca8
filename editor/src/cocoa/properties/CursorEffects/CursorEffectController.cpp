#include "editor/cocoa/properties/CursorEffects/CursorEffectController.h"

#include "editor/cocoa/properties/CocoaEffectProperty.h"
#include "editor/cocoa/properties/CursorEffects/ClickEffectPanels.h"
#include "editor/cocoa/properties/CursorEffects/CursorEffectPanels.h"
#include "editor/core/properties/AbstractPropertiesController.h"

namespace VtEditor {

int CursorEffectController::numMedia() const {
    return modelController()->currentAnalysis().clipsWithCursorEffects;
}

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
    double const factor = percent ? 100.0 : 1.0;
    return addNumberRow(label, key, shown, percent ? "ScaleByOneHundredTransformer" : QString(),
                        shown->minValue() * factor, shown->maxValue() * factor, decimals, true);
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
