/*
 * Builds the speed row, three length fields and the delete button, and keeps the fields in step
 * with the model. An edited field goes through durationChanged to the property, which stretches
 * the clips, and the fields are then filled again from the result. A new speed refreshes them
 * through the property's change callback.
 */
#include "editor/qt/properties/ClipSpeed/ClipSpeedController.h"

#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/properties/ClipSpeed/ClipSpeedProperty.h"
#include "editor/qt/properties/PropertiesTheme.h"
#include "editor/qt/properties/PropertyBindings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace VtEditor {

ClipSpeedController::ClipSpeedController(std::shared_ptr<AbstractPropertiesController> controller)
    : PropertyPanelController(std::move(controller), "ClipSpeed") {
    m_speedProperty = new ClipSpeedProperty(this);
    m_speedProperty->setParent(this);
    addPropertyObject(m_speedProperty);
    // The limits are percentages and match the property's scalar range through the transformer:
    // 0.1 is scalar 1000 and 100000 is scalar 0.001.
    addNumberRow("Speed", "speedProperty", m_speedProperty, "ClipSpeedTransformer", 0.1, 100000.0, 2, false);

    // Taken before anything is added, so that the label and the fields share one row; asking again
    // after the label would give the next one.
    int const row = grid()->rowCount();
    grid()->addWidget(
        new QLabel(QString::fromStdString(Localizer::localizeString("Duration", "Properties")), this), row,
        0);
    auto* duration = new QHBoxLayout();
    m_minuteDuration = addDurationField("minuteDuration");
    m_secondsDuration = addDurationField("secondsDuration");
    m_frameDuration = addDurationField("frameDuration");
    for (QLineEdit* field : {m_minuteDuration, m_secondsDuration, m_frameDuration})
        duration->addWidget(field);
    grid()->addLayout(duration, row, 1, 1, 3);

    auto* remove =
        new QPushButton(QString::fromStdString(Localizer::localizeString("Delete", "Properties")), this);
    remove->setObjectName("deleteButton");
    remove->setFocusPolicy(Qt::StrongFocus);
    connect(remove, &QPushButton::clicked, this, [this] { deletePanel(); });
    grid()->addWidget(remove, grid()->rowCount(), 0, 1, 4, Qt::AlignRight);

    // The length follows every new speed.
    m_speedProperty->onValueChanged(this, [this] { updateDurationFromModel(); });
    resize(307, sizeHint().height());
}

QLineEdit* ClipSpeedController::addDurationField(QString const& key) {
    auto* field = new QLineEdit(this);
    field->setObjectName(key);
    field->setAccessibleName(key);
    field->setValidator(new QIntValidator(0, 1000000, field));
    field->setFocusPolicy(Qt::StrongFocus);
    PropertiesTheme::useThemeKey(field, PropertiesTheme::valueKey);
    // editingFinished can also come from a mere loss of focus. Without the modified check, tabbing
    // through the fields could stretch every selected clip to the length shown, which is that of
    // the longest.
    connect(field, &QLineEdit::editingFinished, this, [this, field] {
        if (field->isModified())
            durationChanged(field);
    });
    return field;
}

QString ClipSpeedController::localizedEffectName() const {
    return QString::fromStdString(Localizer::localizeString("Clip Speed", "Properties"));
}

void ClipSpeedController::formatStatusMessage() {
    setSelectionStatus(localizedEffectName());
}

// setText does not emit editingFinished, so filling the fields starts no new stretch.
void ClipSpeedController::updateDurationFromModel() {
    long long minutes = 0;
    long long seconds = 0;
    long long frames = 0;
    m_speedProperty->grabDuration(minutes, seconds, frames);
    m_minuteDuration->setText(QString::number(minutes));
    m_secondsDuration->setText(QString::number(seconds));
    m_frameDuration->setText(QString::number(frames));
    for (QLineEdit* field : {m_minuteDuration, m_secondsDuration, m_frameDuration})
        field->setModified(false);
}

// An emptied field counts as an abandoned edit and brings the old length back. Otherwise all three
// fields are sent together, whichever was edited.
void ClipSpeedController::durationChanged(QLineEdit* sender) {
    if (sender->text().trimmed().isEmpty()) {
        updateDurationFromModel();
        return;
    }
    m_speedProperty->updateDuration(m_minuteDuration->text().toInt(), m_secondsDuration->text().toInt(),
                                    m_frameDuration->text().toInt());
    // Reading back shows the length really reached, which a following clip may have limited, and
    // carries the units: 75 seconds reached in full shows as 1 minute 15.
    updateDurationFromModel();
}

void ClipSpeedController::resetSpeed() {
    m_speedProperty->resetValue();
    updateDurationFromModel();
}

// Removes the speed effect from the selection through the model; the widget itself is not touched
// here.
void ClipSpeedController::deletePanel() {
    modelController()->removeSelectedEffectsWithName(ClipSpeedUtil::clipSpeedEffectName);
}

} // namespace VtEditor
