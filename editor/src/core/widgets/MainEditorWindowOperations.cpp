// The window's operations on the selection: copy, delete, paste, zoom-and-pan, speed tests and the
// generic entry points of the menu actions, with the alert that reports an operation's failure; the
// drag observer that keeps playback off while anything is dragged.
#include "actionlib/ZuProject.h"
#include "autoframe/AutoframeException.h"
#include "editor/core/commands/BoundedStretchCmd.h"
#include "editor/core/dispatchers/AutoframeCandidateFinder.h"
#include "editor/core/dragndrop/AutoframeApplier.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/Dialogs.h"
#include "editor/core/factories/Preferences.h"
#include "editor/core/operations/SelectedObjectActionAdder.h"
#include "editor/core/operations/SelectedObjectCopier.h"
#include "editor/core/operations/SelectedObjectDeletor.h"
#include "editor/core/project/ClippingTransfer.h"
#include "editor/core/selection/SelectedMediaOperation.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "engine/playback/SharedPlayState.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"
#include "vtlog/Log.h"

#include <memory>

namespace VtEditor {

namespace {

void showErrorDialog(AbstractWidgetFactory* widgetFactory, std::string const& title,
                     std::string const& message, std::string const& helpAnchor) {
    std::unique_ptr<ErrorDialog> const dialog(widgetFactory->createErrorDialog());
    dialog->show(title, message, helpAnchor);
}

void showLocalizedErrorDialog(MainEditorWindow* window, std::string const& title, std::string const& message,
                              std::exception const& error) {
    showErrorDialog(window->objectFactory()->widgetFactory(),
                    Localizer::localizeString(title, "error dialog title"),
                    Localizer::localizeString(message, "error dialog details") + " [" + error.what() + "]",
                    std::string());
}

// The zoom-and-pan engine's own error gets its own alert; any other goes to the generic one.
bool handleAutoframeException(AbstractWidgetFactory* widgetFactory, std::exception& error) {
    if (dynamic_cast<AutoframeNS::AutoframeException*>(&error) == nullptr)
        return false;
    showErrorDialog(
        widgetFactory,
        Localizer::localizeString("Unable to generate a Autoframe animation", "Autoframe Error"),
        Localizer::localizeString("To generate Autoframe animations, the recording dimensions must be "
                                  "greater than the canvas dimensions.",
                                  "Unable to create a autoframe action at this time."),
        "autoframe");
    return true;
}

} // namespace

std::shared_ptr<VtMediaLib::Clipping> MainEditorWindow::copyCmd() {
    SelectedObjectCopier copier(m_project);
    m_selection->applyOperatorToSelectedObjects(copier);
    return copier.clipping();
}

// A delete runs several commands (the selection saved, each clip removed, the queued removals, the
// selection saved again). Between two of them the preview's render would take the project for a frame
// of the half-done delete and make the next command wait for it: the project stays locked for the
// whole delete. Playback is stopped first, as the first removal would stop it, so that no sound
// render waits for the project while the delete waits for the sound to stop.
void MainEditorWindow::deleteCmd(bool ripple) {
    if (m_playState)
        stopPlayback();
    VtMediaLib::ReadWriteMutex::ScopedWriteLock const whole(m_project->mutex());
    SelectedObjectDeletor deletor(m_project, m_selection, ripple);
    m_selection->applyOperatorToSelectedObjects(deletor);
}

bool MainEditorWindow::testSelectedObjects(SelectedObjectTester& tester) {
    return m_selection->testSelectedObjects(tester);
}

void MainEditorWindow::applyOperatorToSelectedObjects(SelectedObjectOperator& op,
                                                      OperationExceptionHandler const& handler) {
    try {
        m_selection->applyOperatorToSelectedObjects(op);
    } catch (std::exception& error) {
        if (!handler || !handler(error))
            showLocalizedErrorDialog(this, "Unexpected Error", "Unable to perform operation.", error);
    }
}

void MainEditorWindow::applyOperationToSelectedMedia(SelectedMediaOperation& operation) {
    try {
        m_selection->applyOperationToSelectedMedia(operation);
    } catch (std::exception& error) {
        showLocalizedErrorDialog(this, "Unexpected Error", "Unable to perform operation.", error);
    }
}

bool MainEditorWindow::canApplyOperationToSelectedMedia(SelectedMediaOperation const& operation) {
    return m_selection->canApplyOperationToSelectedMedia(operation);
}

bool MainEditorWindow::doAnySelectedMediaPassTest(
    std::function<bool(std::shared_ptr<VtMediaLib::Media const> const&)> const& test) {
    return !m_selection->selectedMediaList(false, test).empty();
}

void MainEditorWindow::deselectOffTrackMedia() {
    // The plain list leaves out clips on no track, which are the ones wanted here.
    std::vector<std::shared_ptr<VtMediaLib::Media const>> offTrack;
    for (auto const& clip : m_selection->selectedMediaList(false, [](auto const&) { return true; }))
        if (!clip->parentTrack().lock())
            offTrack.push_back(clip);
    for (auto const& clip : offTrack)
        m_selection->deselectMedia(clip);
}

void MainEditorWindow::pasteClipping(std::shared_ptr<VtMediaLib::Clipping> clipping,
                                     std::shared_ptr<ZuMediaLib::ZuProject> const& from, bool moveToEnd) {
    try {
        // The held clipping stays the other project's: what is pasted here is a copy of it made
        // inside this project, which outlives the other one and shares none of its sources.
        if (from != m_project && clipping)
            clipping = ClippingTransfer::rebuiltIn(*clipping, m_project);
        m_timelineController->pasteClipping(std::move(clipping), moveToEnd);
    } catch (std::exception& error) {
        showLocalizedErrorDialog(this, "Unexpected Error", "Unable to paste.", error);
    }
}

void MainEditorWindow::pasteFilters() {
    m_timelineController->mediaController()->pasteFilters();
}

bool MainEditorWindow::hasCopiedFilters() {
    return m_timelineController->mediaController()->hasCopiedFilters();
}

void MainEditorWindow::applyAutoframe() {
    AutoframeCandidateFinder finder;
    for (auto const& clip : m_selection->selectedMediaList(false))
        finder.addQuery(clip);
    AutoframeCandidateFinder::Results const& candidates = finder.getResults();
    if (candidates.empty()) {
        showErrorDialog(m_factory->widgetFactory(), "Autoframe Error",
                        "unable to apply autoframe on these media", std::string());
        return;
    }
    // Transitions as long as the preferred action length, in ticks of the project's edit rate; the
    // clips that got a plan form one undo step.
    auto const rate = m_project->editRate();
    auto const ticks = static_cast<long long>(m_factory->preferences()->actionDuration() * rate.numerator() /
                                              rate.denominator());
    bool combine = false;
    for (auto const& visual : candidates) {
        auto const timeline = m_project->timeline();
        Size const canvas(timeline->attributeWidth()->value(), timeline->attributeHeight()->value());
        if (AutoframeApplier::applyAutoframe(*m_factory, m_project, visual, ticks, canvas, combine))
            combine = true;
    }
}

void MainEditorWindow::addAutoframeAction() {
    auto const rate = m_project->editRate();
    double const perSecond = static_cast<double>(rate.numerator()) / static_cast<double>(rate.denominator());
    long long length = static_cast<long long>(perSecond * m_factory->preferences()->actionDuration());
    if (length <= 0)
        length = 1;
    SelectedObjectAutoframeActionAdder adder(m_project, playheadTime(), length);
    AbstractWidgetFactory* const widgetFactory = m_factory->widgetFactory();
    applyOperatorToSelectedObjects(adder, [widgetFactory](std::exception& error) {
        return handleAutoframeException(widgetFactory, error);
    });
}

void MainEditorWindow::testClipSpeed(double factor) {
    for (auto const& clip : m_selection->selectedMediaList(false)) {
        auto const speedOn = ClipSpeedUtil::clipSpeedAttributeForMedia(clip);
        if (speedOn && !speedOn->value())
            m_project->execute(VtMediaLib::SetAttributeValueCmd<bool>::create(speedOn, true));
        m_project->execute(
            BoundedStretchCmd::create(clip, VtMediaLib::RationalUtil::fromDoubleApprox(factor)));
    }
}

void MainEditorWindow::dragStarted(std::shared_ptr<DragObject>) {
    m_playState->setIsPlayingDisabled(true);
}

void MainEditorWindow::dragEnded(std::shared_ptr<DragObject>, DragSource*, bool) {
    m_playState->setIsPlayingDisabled(false);
}

void MainEditorWindow::dragEntered(DragDestination*, DragSource*, std::shared_ptr<DragObject>) {}

void MainEditorWindow::dragExited(DragDestination*, std::shared_ptr<DragObject>) {}

} // namespace VtEditor
