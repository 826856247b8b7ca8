// The audio tab's panel of the selected clips with sound: their volume, with mute and reset.
#pragma once

#include "editor/qt/properties/PropertyPanelController.h"

class QPushButton;

namespace VtEditor {

class BoundSlider;
class CocoaProperty;

class AudioPanel : public PropertyPanelController {
public:
    explicit AudioPanel(std::shared_ptr<AbstractPropertiesController> controller);

    int panelType() const override { return e_PanelTypeAudio; }
    void formatStatusMessage() override;
    CocoaProperty* volumeProperty() const { return m_volumeProperty; }
    BoundSlider* volumeSlider() const { return m_volumeSlider; }

    // Every selected clip takes the slider's minimum volume, in one undo step.
    void mute();
    void resetVolume();

private:
    CocoaProperty* m_volumeProperty = nullptr;
    BoundSlider* m_volumeSlider = nullptr;
};

} // namespace VtEditor
