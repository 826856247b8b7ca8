/*
 * Shows the volume of the selected clips as a percentage row with a slider and a mute button below
 * it. Row, mute and reset all go through one volume property, which holds a fraction.
 */
#include "editor/qt/properties/Audio/AudioPanel.h"

#include "editor/core/properties/PropertyDefaultsRegistry.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/properties/CocoaParameterProperty.h"
#include "editor/qt/properties/PropertyBindings.h"

#include <QGridLayout>
#include <QPushButton>

namespace VtEditor {

AudioPanel::AudioPanel(std::shared_ptr<AbstractPropertiesController> controller)
    : PropertyPanelController(std::move(controller), "AudioPropertiesPanel") {
    m_volumeProperty = new AudioMediaProperty(this, PropertyDefaultsRegistry::volumePropertyName,
                                              CocoaProperty::e_PropertyTypeDouble);
    m_volumeProperty->setParent(this);
    addPropertyObject(m_volumeProperty);
    // The range is in percent: 250 on the slider is 2.5 in the property, and the top of 500 is
    // 5.0.
    addNumberRow("Volume", "volumeProperty", m_volumeProperty, "ScaleByOneHundredTransformer", 0.0, 500.0, 0,
                 true);
    // Must directly follow addNumberRow, as another row with a slider would change what lastSlider
    // returns.
    m_volumeSlider = lastSlider();
    auto* mute =
        new QPushButton(QString::fromStdString(Localizer::localizeString("Mute", "Properties")), this);
    mute->setObjectName("muteButton");
    mute->setAccessibleName("muteButton");
    mute->setFocusPolicy(Qt::StrongFocus);
    connect(mute, &QPushButton::clicked, this, [this] { this->mute(); });
    // Using the row count as the row index puts the button below the existing rows, across four
    // columns.
    grid()->addWidget(mute, grid()->rowCount(), 0, 1, 4, Qt::AlignRight);
    // Comes last so that the height hint takes in the button as well.
    resize(307, sizeHint().height());
}

void AudioPanel::formatStatusMessage() {
    auto const& analysis = modelController()->currentAnalysis();
    setSelectionStatus(statusForSelection(analysis.mediaName, analysis.audioFiles));
}

// With the range starting at 0 this writes 0 / 100.0 = 0.0, and it follows the slider should its
// minimum change.
void AudioPanel::mute() {
    // The slider shows percent; the property holds the volume as a fraction.
    m_volumeProperty->setValue(m_volumeSlider->minValue() / 100.0);
}

void AudioPanel::resetVolume() {
    m_volumeProperty->resetValue();
}

} // namespace VtEditor
