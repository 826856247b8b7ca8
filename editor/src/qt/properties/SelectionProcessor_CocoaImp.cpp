/*
 * Turns the current selection into a set of inspector panels and a preferred panel type. Before
 * the visit it clears the previous result and adds panels from the analysis counts; during the
 * visit the dispatch and associate methods add caption, effect and clip speed panels; afterwards
 * it settles the type and displays the panels. The controller is held weakly, so each step looks
 * it up again and does nothing to the panels once it is gone.
 */
#include "editor/qt/properties/SelectionProcessor_CocoaImp.h"

#include "editor/core/properties/PropertyPanelType.h"
#include "editor/qt/properties/PropertiesController_CocoaImp.h"
#include "medialib/effects/Effect.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "vtlog/Log.h"

namespace VtEditor {

SelectionProcessor_CocoaImp::SelectionProcessor_CocoaImp(
    std::weak_ptr<AbstractPropertiesController> controller)
    : m_controller(std::move(controller)) {}

// Null when the controller has gone or is of another type; callers must check.
std::shared_ptr<PropertiesController_CocoaImp> SelectionProcessor_CocoaImp::controller() const {
    return std::dynamic_pointer_cast<PropertiesController_CocoaImp>(m_controller.lock());
}

// Requires a living controller, as the lock is not checked. Callers here first obtain a non-null
// controller and hold it, which also keeps the returned reference valid.
SelectedObjectAnalysisVisitor const& SelectionProcessor_CocoaImp::analysis() const {
    return m_controller.lock()->currentAnalysis();
}

bool SelectionProcessor_CocoaImp::willVisitSelectedObjects(ZuSelectedObjects const&) {
    auto const pc = controller();
    if (!pc)
        return false;
    pc->setDesiredPropertyType(e_PanelTypeNone);
    pc->setEffectSelected(false);
    pc->removeAllPanels();
    auto const& a = analysis();
    // An empty selection is still a success: the old panels are gone and no new ones are added
    // here. False is kept for a missing controller.
    if (a.selectedItems.empty() && !a.selectedCaptionKeyFrame)
        return true;
    if (a.audioFiles > 0)
        pc->addAudioPanel();
    // A selected effect or clip speed holds back the clip panels below, while the audio and region
    // panels do not depend on it.
    if (a.selectedEffects == 0 && a.selectedClipSpeeds == 0) {
        if (a.numVisualMediaSelected() > 0)
            pc->addGeneralPanel();
        if (a.callouts > 0)
            pc->addCalloutPanel();
        if (a.arrows > 0)
            pc->addArrowPanel();
        if (a.shapes > 0)
            pc->addShapePanel();
        if (a.highlighters > 0)
            pc->addHighlightPanel();
        if (a.blurs > 0)
            pc->addBlurPanel();
        if (a.clipsSupportingCursorOpacity > 0)
            pc->addCursorPanel();
        // Callouts count here as well, so a selected callout brings both the callout and the text
        // panel.
        if (a.vectorNodes > 0 || a.texts > 0 || a.callouts > 0)
            pc->addTextPanel();
    }
    if (a.regionSelections > 0)
        pc->addRegionSelectionPanel();
    return true;
}

void SelectionProcessor_CocoaImp::didVisitSelectedObjects() {
    auto const pc = controller();
    if (!pc)
        return;
    auto const& a = analysis();
    if (a.selectedCaptionKeyFrame || a.captions > 0)
        pc->addCaptionPanel();
    // The first condition that holds wins, because later calls find the type already set. With one
    // visual effect and one callout the type becomes visual; a type set during the visit is also
    // kept.
    auto const prefer = [&pc](bool condition, int type) {
        if (condition && pc->desiredPropertyType() == e_PanelTypeNone)
            pc->setDesiredPropertyType(type);
    };
    prefer(a.audioEffects > 0, e_PanelTypeAudio);
    prefer(a.cursorEffects > 0, e_PanelTypeCursor);
    prefer(a.visualEffects > 0, e_PanelTypeVisual);
    prefer(a.texts > 0 || a.vectorNodes > 0, e_PanelTypeText);
    prefer(a.callouts > 0 || a.arrows > 0 || a.shapes > 0 || a.highlighters > 0,
           a.vectorNodes == 0 ? e_PanelTypeCallout : e_PanelTypeText);
    pc->displayPanels();
}

void SelectionProcessor_CocoaImp::dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) {
    // The captions may be null or have no key frames, and neither case brings up the panel.
    auto const captions = media->captions();
    if (captions && captions->numKeyFrames() > 0)
        if (auto const pc = controller())
            pc->addCaptionPanel();
}

void SelectionProcessor_CocoaImp::dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) {
    auto const captions = media->captions();
    if (captions && captions->numKeyFrames() > 0)
        if (auto const pc = controller())
            pc->addCaptionPanel();
}

void SelectionProcessor_CocoaImp::dispatchMedia(std::shared_ptr<VtMediaLib::Caption const>) {
    if (auto const pc = controller())
        pc->addCaptionPanel();
}

void SelectionProcessor_CocoaImp::dispatchVectorNode(
    VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> const&) {
    if (auto const pc = controller())
        pc->setDesiredPropertyType(e_PanelTypeText);
}

void SelectionProcessor_CocoaImp::dispatchEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect) {
    AbstractSelectedObjectVisitor::dispatchEffect(effect);
    // The parent is weakly held and may be gone or not be a clip; the effect is then logged and
    // gets no panel.
    auto const clip = std::dynamic_pointer_cast<VtMediaLib::Media const>(effect->parentEffectable().lock());
    if (!clip) {
        VtLog::warn(
            "SelectionProcessor_CocoaImp::dispatchEffect(...) expected effect to have a parent media!");
        return;
    }
    if (auto const pc = controller()) {
        // True marks an effect that is itself selected; the associate methods pass false for one
        // that comes with its clip.
        pc->setEffectSelected(true);
        pc->addEffectPanel(clip, effect);
    }
}

void SelectionProcessor_CocoaImp::dispatchClipSpeedWithMedia(
    std::shared_ptr<VtMediaLib::Media const> const& clip) {
    AbstractSelectedObjectVisitor::dispatchClipSpeedWithMedia(clip);
    if (auto const pc = controller()) {
        pc->setEffectSelected(true);
        pc->addClipSpeedPanel(clip);
    }
}

void SelectionProcessor_CocoaImp::associateEffectWithMedia(
    std::shared_ptr<VtMediaLib::Effect const> const& effect,
    std::shared_ptr<VtMediaLib::Media const> const& clip) {
    if (auto const pc = controller()) {
        pc->setEffectSelected(false);
        pc->addEffectPanel(clip, effect);
    }
}

void SelectionProcessor_CocoaImp::associateClipSpeedEffectWithMedia(
    std::shared_ptr<VtMediaLib::Media const> const& clip) {
    auto const pc = controller();
    // The count covers the whole selection, not this clip alone. The controller is tested first
    // because analysis() relies on it.
    if (pc && analysis().clipsWithClipSpeedOn > 0) {
        pc->setEffectSelected(false);
        pc->addClipSpeedPanel(clip);
    }
}

} // namespace VtEditor
