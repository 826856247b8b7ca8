#include "editor/core/project/EditRollback.h"

#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/CommandHistoryState.h"
#include "medialib/project/Project.h"
#include "vtlog/Log.h"

#include <exception>
#include <utility>
#include <vector>

namespace VtEditor {

namespace {

// The innermost open scope of this thread; none outside every event. Each thread that runs an event
// loop opens scopes of its own: only the editing thread's ever record.
thread_local EditRollback::Scope* innermost = nullptr;

} // namespace

struct EditRollback::Scope::Recorded {
    struct Entry {
        std::weak_ptr<VtMediaLib::Project> project;
        VtMediaLib::Project const* address;
        VtMediaLib::CommandHistoryState before;
    };
    std::vector<Entry> entries;
};

EditRollback::Watch::Watch(std::shared_ptr<VtMediaLib::Project> project) : m_project(std::move(project)) {
    m_project->attachCommandObserver(this);
}

EditRollback::Watch::~Watch() {
    m_project->detachCommandObserver(this);
}

void EditRollback::Watch::preCommandNotify(std::shared_ptr<VtMediaLib::Command>) {
    Scope* const scope = innermost;
    if (!scope)
        return;
    if (!scope->m_recorded)
        scope->m_recorded = std::make_unique<Scope::Recorded>();
    for (auto const& entry : scope->m_recorded->entries)
        if (entry.address == m_project.get())
            return;
    // Only the editing thread changes the history, and this is it: it is read without the lock,
    // which the caller may hold for reading.
    auto const history = m_project->commandHistory();
    if (!history)
        return;
    scope->m_recorded->entries.push_back({m_project, m_project.get(), history->state()});
}

EditRollback::Scope::Scope() : m_outer(innermost) {
    innermost = this;
}

EditRollback::Scope::~Scope() {
    innermost = m_outer;
}

bool EditRollback::Scope::recordedAny() const {
    return m_recorded && !m_recorded->entries.empty();
}

int EditRollback::Scope::rollBack() {
    if (!m_recorded)
        return 0;
    std::vector<Recorded::Entry> entries = std::exchange(m_recorded->entries, {});
    int taken = 0;
    // The restores run commands' undos: they are not recorded again by this scope.
    Scope* const open = innermost;
    innermost = nullptr;
    for (auto const& entry : entries) {
        auto const project = entry.project.lock();
        if (!project)
            continue;
        try {
            project->restoreCommandState(entry.before);
            ++taken;
        } catch (std::exception const& error) {
            VtLog::error("EditRollback: the failed edit could not be taken back: ", error.what());
        }
    }
    innermost = open;
    return taken;
}

} // namespace VtEditor
