/*
 * Builds audio effect panels from tables of controls: one shared constructor turns a table into
 * properties and rows, and the five concrete panels differ only in the names and the table they
 * hand to it. A control's key names its row and serves as the lookup key for its property, while
 * its parameter name ties the property to a setting of the effect. A new panel of this kind
 * therefore needs a constructor with a table and no layout code.
 */
#include "editor/qt/properties/Audio/AudioEffectPanels.h"

#include "editor/qt/properties/CocoaEffectProperty.h"
#include "editor/qt/properties/PropertyBindings.h"

namespace VtEditor {

AudioEffectPanel::AudioEffectPanel(std::shared_ptr<AbstractPropertiesController> controller,
                                   QString const& nibName, std::string effectName,
                                   QString localizedEffectName, std::vector<Control> const& controls)
    : AudioEffectController(std::move(controller), nibName, std::move(effectName),
                            std::move(localizedEffectName)) {
    // Rows appear in table order, so reordering a table reorders the panel.
    for (Control const& control : controls) {
        // The name is read back through the accessor because the effectName argument was moved
        // into the base above and no longer holds it.
        auto* property = new AudioEffectProperty(this, this->effectName(), control.parameter,
                                                 CocoaProperty::e_PropertyTypeDouble);
        property->setParent(this);
        addPropertyObject(property);
        m_properties.emplace_back(control.key, property);
        addEffectRow(control.label, control.key, property);
    }
    // Runs after the loop, once the rows of the table are in place.
    finishLayout();
}

// A linear search that returns the first match; the panel stays the parent of the property, so
// callers must not delete it.
CocoaEffectProperty* AudioEffectPanel::property(QString const& key) const {
    for (auto const& [name, property] : m_properties) {
        if (name == key)
            return property;
    }
    return nullptr;
}

PitchController::PitchController(std::shared_ptr<AbstractPropertiesController> controller)
    : AudioEffectPanel(std::move(controller), "Pitch", "Pitch", "Pitch",
                       {{"Pitch", "pitchProperty", "pitch"}}) {}

NoiseReductionController::NoiseReductionController(std::shared_ptr<AbstractPropertiesController> controller)
    : AudioEffectPanel(std::move(controller), "NoiseReduction", "NoiseReduction", "Noise Reduction",
                       {{"Threshold", "thresholdProperty", "denoiserThreshold"},
                        {"Amount", "amountProperty", "denoiserAmount"}}) {}

// Labels may be shorter than what they stand for: "Gain" edits masterGain and "Threshold" edits
// compressionThreshold, so look a control up by key, not by label.
DynamicsProcessorController::DynamicsProcessorController(
    std::shared_ptr<AbstractPropertiesController> controller)
    : AudioEffectPanel(std::move(controller), "DynamicsProcessor", "DynamicsProcessor", "Dynamics Processor",
                       {{"Threshold", "compressionThresholdProperty", "compressionThreshold"},
                        {"Attack", "attackTimeProperty", "attackTime"},
                        {"Release", "releaseTimeProperty", "releaseTime"},
                        {"Gain", "masterGainProperty", "masterGain"}}) {}

DeclipperController::DeclipperController(std::shared_ptr<AbstractPropertiesController> controller)
    : AudioEffectPanel(std::move(controller), "Declipper", "Declipper", "Clipping Reduction",
                       {{"Sensitivity", "sensitivityProperty", "sensitivity"}}) {}

// Uses the same key and parameter name as the declipper; the effect name passed along with the
// parameter keeps the two apart.
DeclickerController::DeclickerController(std::shared_ptr<AbstractPropertiesController> controller)
    : AudioEffectPanel(std::move(controller), "Declicker", "Declicker", "Clicking Reduction",
                       {{"Sensitivity", "sensitivityProperty", "sensitivity"}}) {}

} // namespace VtEditor
