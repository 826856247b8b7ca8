#include "editor/core/dragndrop/FileDragHandler.h"

#include "editor/core/dragndrop/DragDestination.h"
#include "editor/core/dragndrop/SourceDragObject.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/factories/Preferences.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/datatypes/DocumentRanges.h"
#include "medialib/project/Project.h"

#include <algorithm>
#include <exception>

namespace VtEditor {

namespace {

Preferences* processPreferences() {
    AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance();
    return factory ? factory->preferences() : nullptr;
}

std::size_t undoEntries(VtMediaLib::Project const& project) {
    return project.commandHistory()->numUndoCommands();
}

} // namespace

FileDragHandler::FileDragHandler() : m_preferences(processPreferences()) {}

FileDragHandler::~FileDragHandler() = default;

std::shared_ptr<VtMediaLib::Project> FileDragHandler::project() const {
    // The destination shows its project read-only; the file drag edits it through its history as
    // every drag does.
    return m_dragDestination ? std::const_pointer_cast<VtMediaLib::Project>(m_dragDestination->project())
                             : nullptr;
}

bool FileDragHandler::dragEntered(std::string const& path, Point const&) {
    std::shared_ptr<VtMediaLib::Project> const edited = project();
    if (!edited)
        return false;
    if (!m_dragObject) {
        if (!m_dragDestination->dragsEnabled())
            return false;
        m_savedCommandState = std::make_shared<VtMediaLib::CommandHistoryState>(edited->commandState());
        edited->execute(VtMediaLib::NullCmd::create());
        m_undoEntriesAtEntry = undoEntries(*edited);
        auto const rate = edited->editRate();
        double const seconds = m_preferences ? m_preferences->imageDuration() : 0.0;
        double const ticks =
            static_cast<double>(rate.numerator()) / static_cast<double>(rate.denominator()) * seconds;
        // A length no project holds stays one past the last tick, which the placing refuses by name.
        auto const longest = static_cast<double>(VtMediaLib::DocumentRanges::lastTick + 1);
        auto const duration = static_cast<long long>(ticks > 0 ? std::min(ticks, longest) : 0.0);
        m_dragObject =
            std::make_unique<SourceDragObject>(nullptr, edited, path, duration, nullptr, Point(0, 0), false);
        bool entered = false;
        if (m_dragObject->source())
            entered = m_dragObject->dragEntered(m_dragDestination, nullptr);
        // A refused file leaves nothing behind, not even an empty undo step.
        if (!entered) {
            rollBack();
            return false;
        }
    }
    return static_cast<bool>(m_dragObject->source());
}

bool FileDragHandler::dragUpdated(Point const& point) {
    if (!m_dragObject || !m_dragObject->source())
        return false;
    try {
        m_dragObject->updateDragObject(m_dragDestination, point, 0);
    } catch (std::exception const&) {
        dragExited();
        return false;
    }
    return true;
}

void FileDragHandler::dragExited() {
    if (m_dragObject && m_dragObject->source())
        m_dragObject->dragExited(m_dragDestination, nullptr);
    rollBack();
}

void FileDragHandler::rollBack() {
    std::shared_ptr<VtMediaLib::Project> const edited = project();
    if (m_savedCommandState && edited)
        edited->restoreCommandState(*m_savedCommandState);
    m_dragObject.reset();
    m_savedCommandState.reset();
}

bool FileDragHandler::dragDropped() {
    if (!m_dragObject)
        return false;
    std::shared_ptr<VtMediaLib::Project> const edited = project();
    bool answer = false;
    try {
        answer = m_dragObject->dropOnDestination(m_dragDestination, Point(0, 0));
        m_dragObject->dragExited(m_dragDestination, nullptr);
    } catch (...) {
        // A drop that fails keeps nothing of the drag.
        rollBack();
        throw;
    }
    // The drop is one undo step: the file's loading (its own step, made while the object was made)
    // joins the drag's, and nothing before the drag does.
    if (edited) {
        while (undoEntries(*edited) > m_undoEntriesAtEntry)
            edited->combineLastCommands();
    }
    m_dragObject.reset();
    m_savedCommandState.reset();
    return answer;
}

std::shared_ptr<VtMediaLib::Source const> FileDragHandler::draggedSource() const {
    return m_dragObject ? m_dragObject->source() : nullptr;
}

} // namespace VtEditor
