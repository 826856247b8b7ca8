// Points a project's source at its file again when the file comes back, goes away, is replaced by
// the user or is renamed, and keeps the package's media file list in step. Every operation answers
// true or false; an error becomes false with a log line. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {
class Command;
class Source;
} // namespace VtMediaLib

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class ProjectFileList;

class SourceRelinker {
public:
    using SourcePtr = std::shared_ptr<VtMediaLib::Source const>;
    // Makes the undoable command that renames a source's file (source, old path, new path).
    using RenameCommandMaker = std::function<std::shared_ptr<VtMediaLib::Command>(
        SourcePtr const& source, std::string const& oldPath, std::string const& newPath)>;

    // The media file list (not owned) may be null.
    SourceRelinker(std::shared_ptr<ZuMediaLib::ZuProject> project, ProjectFileList* fileList);

    bool onlineSource(SourcePtr const& source);
    bool offlineSource(SourcePtr const& source);
    // Takes every online source of the project whose file is gone from disk offline: the names of
    // those files, in the bin's order. Clips of an offline source draw nothing rather than failing
    // to open their file.
    std::vector<std::string> offlineSourcesWhoseFilesAreGone();
    // Whether the source is online though its file is gone from disk.
    static bool isOnlineWithItsFileGone(VtMediaLib::Source const& source);
    // The same path brings the source online; another switches the source to the new file and
    // renames the source's timeline clips after it, the renamings joining the undo step before them.
    bool updateSource(SourcePtr const& source, std::string const& oldPath, std::string const& newPath);
    // Renames the source's file through the undoable command the maker makes, executed through the
    // project; true when the project executed it. Equal paths change nothing.
    bool renameSource(SourcePtr const& source, std::string const& oldPath, std::string const& newPath);
    void setRenameCommandMaker(RenameCommandMaker maker) { m_renameCommandMaker = std::move(maker); }

private:
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    ProjectFileList* m_fileList;
    RenameCommandMaker m_renameCommandMaker;
};

} // namespace VtEditor
