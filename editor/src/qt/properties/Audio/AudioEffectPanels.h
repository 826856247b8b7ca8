// The audio effect panels: pitch, noise reduction, dynamics processor, clipping reduction and clicking
// reduction, each a field per parameter within the catalogue's limits, plus the ease lengths and the
// delete button of every effect panel.
#pragma once

#include "editor/qt/properties/Effects/EffectController.h"

#include <vector>

namespace VtEditor {

class CocoaEffectProperty;

// An audio effect panel over the named parameters of its effect, in order.
class AudioEffectPanel : public AudioEffectController {
public:
    struct Control {
        char const* label;
        char const* key;
        char const* parameter;
    };

    AudioEffectPanel(std::shared_ptr<AbstractPropertiesController> controller, QString const& nibName,
                     std::string effectName, QString localizedEffectName,
                     std::vector<Control> const& controls);

    // The property bound to the key ("pitchProperty"), or null.
    CocoaEffectProperty* property(QString const& key) const;

private:
    std::vector<std::pair<QString, CocoaEffectProperty*>> m_properties;
};

class PitchController : public AudioEffectPanel {
public:
    explicit PitchController(std::shared_ptr<AbstractPropertiesController> controller);
};

class NoiseReductionController : public AudioEffectPanel {
public:
    explicit NoiseReductionController(std::shared_ptr<AbstractPropertiesController> controller);
};

class DynamicsProcessorController : public AudioEffectPanel {
public:
    explicit DynamicsProcessorController(std::shared_ptr<AbstractPropertiesController> controller);
};

class DeclipperController : public AudioEffectPanel {
public:
    explicit DeclipperController(std::shared_ptr<AbstractPropertiesController> controller);
};

class DeclickerController : public AudioEffectPanel {
public:
    explicit DeclickerController(std::shared_ptr<AbstractPropertiesController> controller);
};

} // namespace VtEditor
