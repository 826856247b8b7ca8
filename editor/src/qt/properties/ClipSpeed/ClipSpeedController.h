// The clip speed panel: the speed of the selected clips as a percentage, their length as minutes,
// seconds and frames, reset and delete. Shown under both the visual and the audio tab.
#pragma once

#include "editor/qt/properties/PropertyPanelController.h"

class QLineEdit;

namespace VtMediaLib {
class Media;
}

namespace VtEditor {

class BoundField;
class ClipSpeedProperty;

class ClipSpeedController : public PropertyPanelController {
public:
    explicit ClipSpeedController(std::shared_ptr<AbstractPropertiesController> controller);

    int panelType() const override { return e_PanelTypeVisualAndAudio; }
    QString localizedEffectName() const;
    void formatStatusMessage() override;
    void setMedia(std::shared_ptr<VtMediaLib::Media const> const&) {}

    ClipSpeedProperty* speedProperty() const { return m_speedProperty; }
    QLineEdit* minutesField() const { return m_minuteDuration; }
    QLineEdit* secondsField() const { return m_secondsDuration; }
    QLineEdit* framesField() const { return m_frameDuration; }

    void resetSpeed();
    void durationChanged(QLineEdit* sender);
    void deletePanel();
    void updateDurationFromModel();

private:
    QLineEdit* addDurationField(QString const& key);

    ClipSpeedProperty* m_speedProperty = nullptr;
    QLineEdit* m_minuteDuration = nullptr;
    QLineEdit* m_secondsDuration = nullptr;
    QLineEdit* m_frameDuration = nullptr;
};

} // namespace VtEditor
