// The one object per open project through which the platform views (asset bin, panels, clip views,
// scripting) reach the project, its document and window and a few editor actions, and from which
// they hear when the selection or the source bin changes: "VLProjectSelectedObjectsChangedNotification"
// and "VLProjectSourceBinChangedNotification" on the default notification centre, with the object as
// sender (the number of selected objects is `numSelectedObjects`). Found through the project or a
// view; lives while the document's window does. Main thread only.
#pragma once

#include "medialib/datatypes/Observer.h"

#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class QMainWindow;

namespace VtMediaLib {
class Command;
class Media;
class Observable;
class Source;
class VtObject;
} // namespace VtMediaLib

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class EditorDocument;
class ProjectFileList;

// An observer of one model object that sends the target's member function on every change; it
// attaches itself when made and detaches when it goes.
class CocoaSubObserver : public VtMediaLib::Observer {
public:
    CocoaSubObserver(std::shared_ptr<VtMediaLib::Observable const> subject, std::function<void()> target);
    ~CocoaSubObserver() override;
    CocoaSubObserver(CocoaSubObserver const&) = delete;
    CocoaSubObserver& operator=(CocoaSubObserver const&) = delete;
    void observerUpdate() override;

private:
    std::shared_ptr<VtMediaLib::Observable const> m_subject;
    std::function<void()> m_target;
};

class VeltranoProject {
public:
    static constexpr char const* selectedObjectsChangedNotification =
        "VLProjectSelectedObjectsChangedNotification";
    static constexpr char const* sourceBinChangedNotification = "VLProjectSourceBinChangedNotification";

    // The object of the document in front (the active window's), else of the only open document;
    // null when there is none.
    static std::shared_ptr<VeltranoProject> veltranoProjectForCurrentDocument();
    // The project's object, made on first use.
    static std::shared_ptr<VeltranoProject>
    veltranoProjectForProject(std::weak_ptr<ZuMediaLib::ZuProject> const& project);
    // The object whose project still exists and whose window holds the view; null when none.
    static std::shared_ptr<VeltranoProject> projectContainingView(QWidget const* view);

    ~VeltranoProject();
    VeltranoProject(VeltranoProject const&) = delete;
    VeltranoProject& operator=(VeltranoProject const&) = delete;

    // The project; throws std::logic_error once it is gone.
    std::shared_ptr<ZuMediaLib::ZuProject> project() const;
    EditorDocument* editorDocument();
    QMainWindow* window();
    // Empty for an untitled project in its temporary package; else the package's "media" folder.
    std::string mediaDirectory();
    ProjectFileList* projectFileList();
    bool isSaving();
    bool isDocumentReadOnly();
    bool isDocumentEdited();

    // The document's: the project document rewritten after a relink (its result code), and a source's
    // file gone, back or replaced (false, logged, on an error).
    int writeOutProjXMLForSourcePathChanges();
    bool offlineSource(std::shared_ptr<VtMediaLib::Source const> const& source);
    bool onlineSource(std::shared_ptr<VtMediaLib::Source const> const& source);
    bool updateSource(std::shared_ptr<VtMediaLib::Source const> const& source, std::string const& oldPath,
                      std::string const& newPath);

    void executeCommand(std::shared_ptr<VtMediaLib::Command> const& command);
    void combineLastCommands();
    // Loads the file into the source bin; false when it does not load or the project is gone.
    bool loadSource(std::string const& path);
    bool containsFile(std::string const& path) const;
    // The editor's import of the paths in order; its answer.
    bool importFiles(std::vector<std::string> const& paths);
    // The import panel of the project's window; the chosen files are imported.
    void importFile();
    // A source at the playhead, a still lasting the preferred image length.
    void addSourceAtPlayhead(std::shared_ptr<VtMediaLib::Source const> const& source);
    void addMediaAtPlayhead(std::shared_ptr<VtMediaLib::Media const> const& clip);
    // A source or a clip, as the two above; anything else is logged and left out.
    void addObjectAtPlayhead(std::shared_ptr<VtMediaLib::VtObject const> const& object);
    void deselectAll();
    int numSelectedObjects();

    // Ends the object's time in the table (the window closed); the views holding it keep it alive.
    void windowWillClose();
    // The same for the project's object, when it has one.
    static void projectWindowWillClose(std::weak_ptr<ZuMediaLib::ZuProject> const& project);

private:
    explicit VeltranoProject(std::shared_ptr<ZuMediaLib::ZuProject> const& project);
    void selectedObjectsChanged();
    void sourceBinChanged();

    std::weak_ptr<ZuMediaLib::ZuProject> m_project;
    QPointer<EditorDocument> m_document;
    std::unique_ptr<CocoaSubObserver> m_selectionObserver;
    std::unique_ptr<CocoaSubObserver> m_sourceBinObserver;
};

} // namespace VtEditor
