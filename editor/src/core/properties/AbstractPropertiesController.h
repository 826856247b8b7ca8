// The inspector's core. The controller watches the selection, the playhead and the project's command
// history, keeps the live inspector items and tells them of each change, and runs their edits as
// commands of the project. At each maintenance (a repeating timer of the platform part) it analyses
// the selection again and hands it to the platform's selection processor only when the makeup of the
// selection changed. A playhead move, which may be told on the playback thread, only posts a request
// for maintenance to the main thread. Held by shared pointer; every other call on the main thread.
#pragma once

#include "editor/core/properties/SelectedObjectVisitor.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VtMediaLib {
class CommandHistory;
class Observer;
} // namespace VtMediaLib

namespace VtRenderLib {
class SharedPlayheadData;
class SharedPlayState;
} // namespace VtRenderLib

namespace ZuMediaLib {
class ZuCommand;
class ZuProject;
} // namespace ZuMediaLib

namespace VtEditor {

class AbstractCachedProjectState;
class AbstractPropertiesController;
class ExecutionGuard;
class PlaybackStopper;
template <typename T> class SharedValue;

// One inspector item: a property a panel shows, or a forwarder of messages to a panel.
class AbstractPropertyInterface {
public:
    virtual ~AbstractPropertyInterface() = default;
    virtual void selectionChanged() = 0;
    virtual void
    adjustUserInterfaceToPlayheadTime(long long time,
                                      std::shared_ptr<AbstractCachedProjectState> const& state) = 0;
    virtual void commandHistoryChanged() {}
    virtual void const* commanderID() const = 0;
    // Joins (leaves) the controller's items once, however often it is called.
    virtual void activate(std::shared_ptr<AbstractPropertiesController> const& controller);
    virtual void deactivate(std::shared_ptr<AbstractPropertiesController> const& controller);

    bool isActive() const { return m_active; }

private:
    bool m_active = false;
};

// Items in the order they were added, not owned; an item added twice is told twice.
class PropertyList {
public:
    virtual ~PropertyList() = default;

    void add(AbstractPropertyInterface* item) { m_items.push_back(item); }
    // Every occurrence.
    void remove(AbstractPropertyInterface* item);
    // Whether the item is listed and the position of its first occurrence.
    bool findProperty(AbstractPropertyInterface* item, std::size_t& position) const;
    // Empties the list without telling the items.
    void removeAll(std::shared_ptr<AbstractPropertiesController> const&) { m_items.clear(); }
    std::size_t size() const { return m_items.size(); }

    void tellProperties_SelectionChanged();
    void
    tellProperties_AdjustUserInterfaceToPlayhead(long long time,
                                                 std::shared_ptr<AbstractCachedProjectState> const& state);
    void tellProperties_commandHistoryChanged();
    void tellProperties_Activate(std::shared_ptr<AbstractPropertiesController> const& controller);
    void tellProperties_Deactivate(std::shared_ptr<AbstractPropertiesController> const& controller);

private:
    std::vector<AbstractPropertyInterface*> m_items;
};

class AbstractPropertiesController : public std::enable_shared_from_this<AbstractPropertiesController> {
public:
    AbstractPropertiesController(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                 std::shared_ptr<ZuSelectedObjects> selection,
                                 std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                                 std::shared_ptr<VtRenderLib::SharedPlayState> playState,
                                 PlaybackStopper* playbackStopper,
                                 std::shared_ptr<SharedValue<bool>> changeAllKeyframes);
    virtual ~AbstractPropertiesController();
    AbstractPropertiesController(AbstractPropertiesController const&) = delete;
    AbstractPropertiesController& operator=(AbstractPropertiesController const&) = delete;

    // Told on whichever thread moved the playhead: posts requiresMaintenance to the main thread
    // through the editor's executor, so the items follow at the next maintenance.
    virtual void playheadChanged(std::shared_ptr<VtRenderLib::SharedPlayheadData> const& playhead);

    void selectionChanged();
    void commandHistoryChanged();
    // Takes ownership; the processor held before is deleted.
    void setSelectionProcessor(AbstractSelectedObjectVisitor* processor);
    // Whether the makeup of the selection changed since the last analysis; if so, the processor has
    // visited the selection. A processor must be set.
    bool analyzeSelection();
    void periodicPropertyMaintenance();
    void adjustUserInterfaceToPlayhead();
    bool changeAllKeyframesState() const;
    void setChangeAllKeyframesState(bool state);
    void requiresMaintenance() { m_maintenanceRequired = true; }
    bool maintenanceRequired() const { return m_maintenanceRequired; }
    void addProperty(AbstractPropertyInterface* item);
    void removeProperty(AbstractPropertyInterface* item) { m_properties.remove(item); }
    void combineLastCommands();
    void nextCommandShouldNotStopPlayback();
    void executeCommand(std::shared_ptr<ZuMediaLib::ZuCommand> command);
    void removeSelectedEffectsWithName(std::string const& name);

    ZuSelectedObjects const& selection() const { return *m_selection; }
    std::shared_ptr<ZuSelectedObjects> selectedObjects() const { return m_selection; }
    std::shared_ptr<ZuMediaLib::ZuProject> project() const { return m_project; }
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead() const { return m_playhead; }
    SelectedObjectAnalysisVisitor const& currentAnalysis() const { return *m_currentAnalysis; }
    PropertyList const& properties() const { return m_properties; }
    std::shared_ptr<VtRenderLib::SharedPlayState> playState() const { return m_playState; }
    int notificationDepth() const { return m_notificationDepth; }

private:
    friend class StRecursionGuard;
    class Forwarder;

    bool m_maintenanceRequired = false;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playhead;
    std::shared_ptr<VtRenderLib::SharedPlayState> m_playState;
    std::unique_ptr<Forwarder> m_selectionObserver;
    std::unique_ptr<Forwarder> m_playheadObserver;
    PlaybackStopper* m_playbackStopper;
    std::unique_ptr<Forwarder> m_historyObserver;
    std::shared_ptr<SharedValue<bool>> m_changeAllKeyframes;
    int m_notificationDepth = 0;
    SelectedObjectAnalysisVisitor m_firstAnalysis;
    SelectedObjectAnalysisVisitor m_secondAnalysis;
    SelectedObjectAnalysisVisitor* m_currentAnalysis = &m_firstAnalysis;
    std::unique_ptr<AbstractSelectedObjectVisitor> m_selectionProcessor;
    PropertyList m_properties;
    std::shared_ptr<AbstractCachedProjectState> m_cachedProjectState;
    // The history's transaction number the cached state was made at; empty when it is empty.
    std::optional<std::int32_t> m_cachedTransaction;
    // Called off when the controller goes, so that a posted maintenance request is dropped.
    std::shared_ptr<ExecutionGuard> m_postGuard;
};

// Raises the controller's notification depth for its scope, also when an item throws.
class StRecursionGuard {
public:
    explicit StRecursionGuard(AbstractPropertiesController* controller) : m_controller(controller) {
        ++m_controller->m_notificationDepth;
    }
    virtual ~StRecursionGuard() { --m_controller->m_notificationDepth; }
    StRecursionGuard(StRecursionGuard const&) = delete;
    StRecursionGuard& operator=(StRecursionGuard const&) = delete;

private:
    AbstractPropertiesController* m_controller;
};

} // namespace VtEditor
