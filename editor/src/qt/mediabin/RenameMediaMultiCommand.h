// Renames a medium of the project: its file gets the new name (RenameProjectSourceCommand, the first
// step) and then every clip of the source on the timeline gets the name the editor derives from the
// renamed file. One undo step: undo moves the file back and restores the clip names, redo renames
// again. A rename that cannot happen (the name is taken, the file is gone, the model refuses it)
// throws with the reason and leaves nothing to undo. Held by shared pointer in a history; runs on
// the main thread inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Source;
}

namespace VtEditor {

class VeltranoProject;

class RenameMediaMultiCommand : public EditorMultiCommand {
public:
    using SourcePtr = std::shared_ptr<VtMediaLib::Source const>;

    // Full paths; only the last component of the new one is used. The project object is not kept
    // alive.
    static std::shared_ptr<RenameMediaMultiCommand> create(std::shared_ptr<VeltranoProject> const& project,
                                                           SourcePtr source, std::string oldPath,
                                                           std::string newPath);

    RenameMediaMultiCommand(std::shared_ptr<VeltranoProject> const& project, SourcePtr source,
                            std::string oldPath, std::string newPath);
    RenameMediaMultiCommand* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::weak_ptr<VeltranoProject> m_project;
    SourcePtr m_source;
    std::string m_oldPath;
    std::string m_newPath;
};

} // namespace VtEditor
