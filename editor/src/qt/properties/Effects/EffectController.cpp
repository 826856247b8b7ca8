/*
 * Supplies what effect panels share: the two ease properties, the closing rows, the status line,
 * deletion and the counts of selected clips. The constructor creates and registers the ease
 * properties, a concrete panel then adds its own rows, and finishLayout has to be called last
 * because it appends to the grid and sizes the panel. The installed effect arrives later through
 * setMedia, and until then the delete action does nothing. createEffectPanels builds the sound and
 * picture panels as a list.
 */
#include "editor/qt/properties/Effects/EffectController.h"

#include "editor/core/util/Localizer.h"
#include "editor/qt/properties/Audio/AudioEffectPanels.h"
#include "editor/qt/properties/ChromaKey/ChromaKeyController.h"
#include "editor/qt/properties/CocoaEffectProperty.h"
#include "editor/qt/properties/EffectEdgeModProperty.h"
#include "editor/qt/properties/Effects/VisualEffectPanels.h"
#include "editor/qt/properties/PropertyBindings.h"
#include "medialib/effects/Effect.h"

#include <QGridLayout>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace VtEditor {

// The body uses m_effectName, since the effectName argument has already been moved from. Both ease
// properties get the panel as parent, which deletes them with it, and are registered with the
// panel as well.
EffectController::EffectController(std::shared_ptr<AbstractPropertiesController> controller,
                                   QString const& nibName, std::string effectName,
                                   QString localizedEffectName)
    : PropertyPanelController(std::move(controller), nibName), m_effectName(std::move(effectName)),
      m_localizedEffectName(QString::fromStdString(
          Localizer::localizeString(localizedEffectName.toStdString(), "Properties"))) {
    m_easeInProperty = new EffectLeftEdgeModProperty(this, m_effectName);
    m_easeInProperty->setParent(this);
    m_easeOutProperty = new EffectRightEdgeModProperty(this, m_effectName);
    m_easeOutProperty->setParent(this);
    addPropertyObject(m_easeInProperty);
    addPropertyObject(m_easeOutProperty);
}

// Appends the ease rows with the limits of their properties, 0 to 2970 ticks, in whole numbers,
// then the delete button.
void EffectController::finishLayout() {
    addNumberRow("Ease In", "easeInProperty", m_easeInProperty, {}, m_easeInProperty->minValue(),
                 m_easeInProperty->maxValue(), 0, false);
    addNumberRow("Ease Out", "easeOutProperty", m_easeOutProperty, {}, m_easeOutProperty->minValue(),
                 m_easeOutProperty->maxValue(), 0, false);
    m_deleteEffectButtonP =
        new QPushButton(QString::fromStdString(Localizer::localizeString("Delete", "Properties")), this);
    m_deleteEffectButtonP->setObjectName("deleteEffectButton");
    m_deleteEffectButtonP->setAccessibleName("deleteEffectButton");
    m_deleteEffectButtonP->setFocusPolicy(Qt::StrongFocus);
    connect(m_deleteEffectButtonP, &QPushButton::clicked, this, [this] { deleteEffectAction(); });
    // The row count at this moment is the index of the first free row, so the button lands below
    // everything added so far and spans four columns.
    grid()->addWidget(m_deleteEffectButtonP, grid()->rowCount(), 0, 1, 4, Qt::AlignRight);
    // The height is taken from the rows present now; a row added after this call would not be
    // counted in it.
    resize(307, sizeHint().height());
}

BoundField* EffectController::addEffectRow(QString const& label, QString const& key,
                                           CocoaEffectProperty* property) {
    // The larger magnitude of the two limits sets the precision: -1 to 1 gives 3 decimals, 0 to 5
    // gives 2, and -30 to 10 has a span of 30 and gives 0.
    double const span = std::max(std::abs(property->minValue()), std::abs(property->maxValue()));
    int const decimals = span <= 1 ? 3 : span <= 10 ? 2 : 0;
    return addNumberRow(label, key, property, {}, property->minValue(), property->maxValue(), decimals, true);
}

// Both pointers are shared, so the panel keeps the clip and effect alive until the next call
// replaces them.
void EffectController::setMedia(std::shared_ptr<VtMediaLib::Media const> clip,
                                std::shared_ptr<VtMediaLib::Effect const> effect) {
    m_media = std::move(clip);
    m_effect = std::move(effect);
}

void EffectController::formatStatusMessage() {
    int const n = numMedia();
    int const u = useCount();
    // Covers the case where both counts are 0 too; the title then stands without numbers.
    if (u == n) {
        setSelectionStatus(m_localizedEffectName);
        return;
    }
    QString format = QString::fromStdString(Localizer::localizeString("%@ (%@/%@)", "Properties"));
    // Each pass fills the first placeholder still left, so the order of the parts is fixed: name,
    // clips with the effect, clips selected. With the format untranslated, Glow on 2 of 5 clips
    // reads "Glow (2/5)".
    for (QString const& part : {m_localizedEffectName, QString::number(u), QString::number(n)})
        format.replace(format.indexOf("%@"), 2, part);
    setSelectionStatus(format);
}

// The installed effect only supplies the name; the removal itself works on the selection, so it is
// not limited to the clip given to setMedia.
void EffectController::deleteEffectAction() {
    if (m_effect)
        modelController()->removeSelectedEffectsWithName(m_effect->name());
}

void EffectController::resetEaseIn() {
    m_easeInProperty->resetValue();
}

void EffectController::resetEaseOut() {
    m_easeOutProperty->resetValue();
}

// The total that formatStatusMessage compares with useCount; it must count the kind of clip the
// panel applies to, or the status would show a fraction when no clip lacks the effect.
int VisualEffectController::numMedia() const {
    return modelController()->currentAnalysis().numVisualMediaSelected();
}

int AudioEffectController::numMedia() const {
    return modelController()->currentAnalysis().audioFiles;
}

// The panels are created without a parent, so nothing deletes them unless the caller takes them
// over.
std::vector<EffectController*>
createEffectPanels(std::shared_ptr<AbstractPropertiesController> const& controller) {
    // The sound and picture effects' panels; the cursor and click effects have theirs from
    // createCursorEffectPanels.
    std::vector<EffectController*> panels = {
        new DeclickerController(controller), new DeclipperController(controller),
        new DynamicsProcessorController(controller), new NoiseReductionController(controller),
        new PitchController(controller)};
    // --- visual effect panels ---
    for (EffectController* panel : std::initializer_list<EffectController*>{
             new ColorAdjustmentController(controller), new ColorizeController(controller),
             new GlowController(controller), new ReflectionController(controller),
             new WindowSpotlightController(controller), new SepiaController(controller),
             new DropShadowController(controller), new FrameEffectController(controller),
             new ChromaKeyController(controller)})
        panels.push_back(panel);
    // --- end visual effect panels ---
    return panels;
}

} // namespace VtEditor
