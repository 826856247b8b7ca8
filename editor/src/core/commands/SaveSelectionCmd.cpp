/*
 * Captures the selection on execution and hands the same capture back in one direction of the
 * history only: the flag given at construction becomes a boolean that lets either unexecute or
 * reexecute act, while the other just reports success.
 */
#include "editor/core/commands/SaveSelectionCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/Project.h"

std::shared_ptr<SaveSelectionCmd> SaveSelectionCmd::create(Selection selection, RestoreOnFlag flag) {
    return std::make_shared<SaveSelectionCmd>(std::move(selection), flag);
}

void SaveSelectionCmd::saveStateWithoutCombine(std::shared_ptr<VtMediaLib::Project> const& project,
                                               Selection selection, RestoreOnFlag flag) {
    project->execute(create(std::move(selection), flag));
}

void SaveSelectionCmd::saveStateAndCombine(std::shared_ptr<VtMediaLib::Project> const& project,
                                           Selection selection, RestoreOnFlag flag) {
    // Executed first, so that it is the newest entry when the project combines the last commands.
    saveStateWithoutCombine(project, std::move(selection), flag);
    project->combineLastCommands();
}

SaveSelectionCmd::SaveSelectionCmd(Selection selection, RestoreOnFlag flag)
    : m_restoreOnRedo(flag != RestoreOnUndo), m_selection(std::move(selection)) {}

SaveSelectionCmd::~SaveSelectionCmd() = default;

std::string SaveSelectionCmd::description() const {
    return "SaveSelectionCmd";
}

SaveSelectionCmd* SaveSelectionCmd::clone() const {
    return new SaveSelectionCmd(*this);
}

bool SaveSelectionCmd::execute(VtMediaLib::CommandHandler*) {
    // Read now and not at construction: the command shares the live selection object, so changes
    // made to it between the two are included.
    m_saved = m_selection->saveSelection();
    return true;
}

bool SaveSelectionCmd::unexecute(VtMediaLib::CommandHandler*) {
    // When a bracketed edit is undone, the command after it does nothing here and the one before
    // it, undone last, restores the selection.
    if (!m_restoreOnRedo)
        m_selection->restoreSelection(m_saved);
    return true;
}

bool SaveSelectionCmd::addChangedMedias(MediaList&) const {
    return true;
}

bool SaveSelectionCmd::reexecute(VtMediaLib::CommandHandler*) {
    // On redo the roles swap: the command before the edit does nothing, and the one after it
    // restores once the edit is back.
    if (m_restoreOnRedo)
        m_selection->restoreSelection(m_saved);
    return true;
}

void SaveSelectionCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "SaveSelectionCmd";
}

// Only the command's name goes into the XML; neither the selection nor the flag is written.
void SaveSelectionCmd::xmlAttributes(VtMediaLib::XMLOptions&) const {}

void SaveSelectionCmd::xmlBody(VtMediaLib::XMLOptions&, int) const {}
