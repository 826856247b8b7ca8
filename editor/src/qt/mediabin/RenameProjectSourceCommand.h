// Renames the media file of one of the project's sources inside its own folder: the file moves to
// the new name (never over another file), the source follows it and the package's media file list
// is updated; undo moves the file back. The first step of RenameMediaMultiCommand. Held by shared
// pointer in a history; runs on the main thread inside the project's command execution.
#pragma once

#include "medialib/commands/Command.h"

#include <memory>
#include <optional>
#include <string>

namespace VtMediaLib {
class Source;
}

namespace VtEditor {

class VeltranoProject;

class RenameProjectSourceCommand : public VtMediaLib::Command {
public:
    using SourcePtr = std::shared_ptr<VtMediaLib::Source const>;

    // Only the last component of the new path is used. The project object is not kept alive.
    static std::shared_ptr<RenameProjectSourceCommand> create(std::shared_ptr<VeltranoProject> const& project,
                                                              SourcePtr source, std::string oldPath,
                                                              std::string newPath);
    // The folder of the old path joined with the last component of the new one: a rename never
    // moves a file to another folder.
    static std::string targetPath(std::string const& oldPath, std::string const& newPath);

    RenameProjectSourceCommand(std::shared_ptr<VeltranoProject> const& project, SourcePtr source,
                               std::string oldPath, std::string newPath);
    RenameProjectSourceCommand(RenameProjectSourceCommand const& other) = default;
    ~RenameProjectSourceCommand() override;

    std::string description() const override;
    RenameProjectSourceCommand* clone() const override;

    // False, with the file, the source and the list as they were, when the file cannot move or the
    // model refuses the new path (the file then goes back).
    bool execute(VtMediaLib::CommandHandler* handler) override;
    // Moves the file back and points the source at it again.
    bool unexecute(VtMediaLib::CommandHandler* handler) override;

    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

    // Where the file was moved; none before a rename happened.
    std::optional<std::string> const& movedToPath() const { return m_movedToPath; }
    // Why the last execution answered false, for the user; empty after a success.
    std::string const& failure() const { return m_failure; }

private:
    std::weak_ptr<VeltranoProject> m_project;
    SourcePtr m_source;
    std::string m_oldPath;
    std::string m_newPath;
    std::optional<std::string> m_movedToPath;
    std::string m_failure;
};

} // namespace VtEditor
