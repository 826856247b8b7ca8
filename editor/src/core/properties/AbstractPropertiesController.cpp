/*
 * Passes changes of the selection, the playhead and the command history on to the inspector items.
 * Selection and history changes reach the items directly, while a playhead move just raises a flag
 * by way of the main thread. periodicPropertyMaintenance picks that flag up, analyses the
 * selection and, if needed, runs a pass that hands the items the playhead time and a cached
 * project state. The notification depth, raised during passes and history notifications, keeps a
 * history change made by an item from starting another round.
 */
#include "editor/core/properties/AbstractPropertiesController.h"

#include "actionlib/ZuProject.h"
#include "actionlib/commands/ZuCommand.h"
#include "editor/core/application/ExecutionGuard.h"
#include "editor/core/application/Executor.h"
#include "editor/core/application/PlaybackStopper.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/operations/SelectedEffectRemover.h"
#include "editor/core/project/CachedProjectState.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/SharedValue.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/Observer.h"

#include <algorithm>
#include <functional>

namespace VtEditor {

// Attached to its subject while it lives; each notification calls one member of the controller.
class AbstractPropertiesController::Forwarder : public VtMediaLib::Observer {
public:
    Forwarder(VtMediaLib::Observable const& subject, std::function<void()> forward)
        : m_subject(subject), m_forward(std::move(forward)) {
        m_subject.attach(this);
    }
    ~Forwarder() override { m_subject.detach(this); }
    Forwarder(Forwarder const&) = delete;
    Forwarder& operator=(Forwarder const&) = delete;

    void observerUpdate() override { m_forward(); }

private:
    // Held by reference, so the subject must outlive the forwarder. The controller declares its
    // forwarders after the selection, playhead and project pointers, and members are destroyed in
    // reverse order, so the forwarders detach first.
    VtMediaLib::Observable const& m_subject;
    std::function<void()> m_forward;
};

// --- items ---------------------------------------------------------------------------------------------

void AbstractPropertyInterface::activate(std::shared_ptr<AbstractPropertiesController> const& controller) {
    // PropertyList::add takes duplicates, so this flag is what keeps an item from being told
    // twice. It does not record the controller: deactivate must be given the one that activate was
    // given.
    if (m_active)
        return;
    m_active = true;
    controller->addProperty(this);
}

void AbstractPropertyInterface::deactivate(std::shared_ptr<AbstractPropertiesController> const& controller) {
    if (!m_active)
        return;
    m_active = false;
    controller->removeProperty(this);
}

void PropertyList::remove(AbstractPropertyInterface* item) {
    m_items.erase(std::remove(m_items.begin(), m_items.end(), item), m_items.end());
}

bool PropertyList::findProperty(AbstractPropertyInterface* item, std::size_t& position) const {
    auto const found = std::find(m_items.begin(), m_items.end(), item);
    // An absent item leaves position as the caller set it.
    if (found == m_items.end())
        return false;
    position = static_cast<std::size_t>(found - m_items.begin());
    return true;
}

void PropertyList::tellProperties_SelectionChanged() {
    for (auto* item : m_items)
        item->selectionChanged();
}

void PropertyList::tellProperties_AdjustUserInterfaceToPlayhead(
    long long time, std::shared_ptr<AbstractCachedProjectState> const& state) {
    for (auto* item : m_items)
        item->adjustUserInterfaceToPlayheadTime(time, state);
}

void PropertyList::tellProperties_commandHistoryChanged() {
    for (auto* item : m_items)
        item->commandHistoryChanged();
}

void PropertyList::tellProperties_Activate(std::shared_ptr<AbstractPropertiesController> const& controller) {
    // This must not be the controller's own list: activate appends to that one, and a vector that
    // grows while it is walked invalidates the loop's iterators. The same holds for deactivate
    // below, which erases from it.
    for (auto* item : m_items)
        item->activate(controller);
}

void PropertyList::tellProperties_Deactivate(
    std::shared_ptr<AbstractPropertiesController> const& controller) {
    for (auto* item : m_items)
        item->deactivate(controller);
}

// --- the controller ------------------------------------------------------------------------------------

AbstractPropertiesController::AbstractPropertiesController(
    std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuSelectedObjects> selection,
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
    std::shared_ptr<VtRenderLib::SharedPlayState> playState, PlaybackStopper* playbackStopper,
    std::shared_ptr<SharedValue<bool>> changeAllKeyframes)
    : m_project(std::move(project)), m_selection(std::move(selection)), m_playhead(std::move(playhead)),
      m_playState(std::move(playState)), m_playbackStopper(playbackStopper),
      m_changeAllKeyframes(std::move(changeAllKeyframes)),
      m_cachedProjectState(std::make_shared<CachedProjectState>()),
      m_postGuard(std::make_shared<ExecutionGuard>()) {
    // The forwarders are made last, when the members their callbacks use are in place. They can
    // capture a plain this because the controller owns them.
    m_selectionObserver = std::make_unique<Forwarder>(*m_selection, [this] { selectionChanged(); });
    m_playheadObserver = std::make_unique<Forwarder>(*m_playhead, [this] { playheadChanged(m_playhead); });
    m_historyObserver =
        std::make_unique<Forwarder>(*m_project->commandHistory(), [this] { commandHistoryChanged(); });
}

AbstractPropertiesController::~AbstractPropertiesController() {
    // Runs before the members are destroyed, so the guard is already off while they go.
    m_postGuard->setIsSafe(false);
}

void AbstractPropertiesController::playheadChanged(std::shared_ptr<VtRenderLib::SharedPlayheadData> const&) {
    // A weak pointer, so that a waiting request does not keep the controller alive. weak_from_this
    // gives an empty one unless a shared pointer owns the controller, and the request then does
    // nothing.
    std::weak_ptr<AbstractPropertiesController> const weak = weak_from_this();
    EditorObjectFactory::instance()->executor()->executeOnMainThread(
        [weak] {
            if (auto const controller = weak.lock())
                controller->requiresMaintenance();
        },
        m_postGuard, false);
}

void AbstractPropertiesController::selectionChanged() {
    m_properties.tellProperties_SelectionChanged();
}

void AbstractPropertiesController::commandHistoryChanged() {
    // What the passes looked up may be gone with the change, also while a pass runs.
    m_cachedProjectState->clear();
    // Both resets come before the early return, so a change made by an item in the middle of a
    // pass also drops the cache.
    m_cachedTransaction.reset();
    // A depth above 0 means an item caused this change while it was being told something; telling
    // the items again from here could recurse without end.
    if (m_notificationDepth > 0 || m_selection->numSelectedObjects() == 0)
        return;
    m_maintenanceRequired = true;
    StRecursionGuard guard(this);
    m_properties.tellProperties_commandHistoryChanged();
}

void AbstractPropertiesController::setSelectionProcessor(AbstractSelectedObjectVisitor* processor) {
    m_selectionProcessor.reset(processor);
}

bool AbstractPropertiesController::analyzeSelection() {
    // The two analyses take turns, so the other one still holds the previous result. The first
    // call fills the second analysis and compares it with the untouched first, the next call
    // refills the first, and so on. Equality does not care which of them is newer.
    m_currentAnalysis = m_currentAnalysis == &m_firstAnalysis ? &m_secondAnalysis : &m_firstAnalysis;
    m_currentAnalysis->visitSelectedObjects(*m_selection);
    if (m_firstAnalysis == m_secondAnalysis)
        return false;
    m_selectionProcessor->visitSelectedObjects(*m_selection);
    return true;
}

void AbstractPropertiesController::periodicPropertyMaintenance() {
    // analyzeSelection stands on the left so that it runs even when the flag is set; the other way
    // round, a raised flag would skip it and the processor would miss a changed selection.
    if (analyzeSelection() || m_maintenanceRequired) {
        adjustUserInterfaceToPlayhead();
        m_maintenanceRequired = false;
    }
}

void AbstractPropertiesController::adjustUserInterfaceToPlayhead() {
    StRecursionGuard guard(this);
    // What the passes look up (clips' effects and parameters) follows the model alone, not the
    // selection or the playhead: it is kept from pass to pass until the history moves.
    std::int32_t const transaction = m_project->commandHistory()->transactionNumber();
    // A cache made at transaction 7 serves each pass while the number stays 7. At 8 it is cleared
    // and 8 is noted, and the items fill it anew. An empty number, as after commandHistoryChanged,
    // also clears it.
    if (!m_cachedTransaction || *m_cachedTransaction != transaction) {
        m_cachedProjectState->clear();
        m_cachedTransaction = transaction;
    }
    m_properties.tellProperties_AdjustUserInterfaceToPlayhead(m_playhead->playheadTime(),
                                                              m_cachedProjectState);
}

bool AbstractPropertiesController::changeAllKeyframesState() const {
    return m_changeAllKeyframes->value;
}

void AbstractPropertiesController::setChangeAllKeyframesState(bool state) {
    // Stored before notify, so that whoever is told reads the new state. The pass that follows
    // updates the items at once instead of at the next maintenance.
    m_changeAllKeyframes->value = state;
    m_changeAllKeyframes->notify();
    adjustUserInterfaceToPlayhead();
}

void AbstractPropertiesController::addProperty(AbstractPropertyInterface* item) {
    m_properties.add(item);
    // Makes the next maintenance run a pass even if the selection stays the same, so that the new
    // item gets the playhead time and state.
    m_maintenanceRequired = true;
}

void AbstractPropertiesController::combineLastCommands() {
    m_project->combineLastCommands();
}

void AbstractPropertiesController::nextCommandShouldNotStopPlayback() {
    // The stopper is optional and not owned; without one there is nothing to skip.
    if (m_playbackStopper)
        m_playbackStopper->skipNextCommand();
}

void AbstractPropertiesController::executeCommand(std::shared_ptr<ZuMediaLib::ZuCommand> command) {
    m_project->zuExecute(std::move(command));
}

void AbstractPropertiesController::removeSelectedEffectsWithName(std::string const& name) {
    SelectedEffectRemover remover(name, m_project, m_selection);
    m_selection->applyOperatorToSelectedObjects(remover);
}

} // namespace VtEditor
