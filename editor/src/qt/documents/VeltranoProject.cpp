/*
 * Keeps one VeltranoProject per ZuProject in a static table and forwards its calls to the
 * project's document, the main editor window or the project itself. The object refers to project
 * and document weakly, so most calls answer null, false, zero or nothing once these are gone,
 * while project() throws. Calls that need the document go through editorDocument(), which finds
 * it, caches it and attaches the two observers behind the change notifications. The table's strong
 * reference keeps an object alive until windowWillClose takes it out, normally when the window is
 * destroyed.
 */
#include "editor/qt/documents/VeltranoProject.h"

#include "actionlib/ZuProject.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
// The editor window's header reads its marker title editor inline.
#include "editor/core/project/AppPackage.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/timeline/Media.h"
#include "vtlog/Log.h"

#include <QApplication>
#include <QMainWindow>
#include <QObject>
#include <QWidget>
#include <filesystem>
#include <stdexcept>

namespace VtEditor {

namespace {

using Table = std::map<std::weak_ptr<ZuMediaLib::ZuProject>, std::shared_ptr<VeltranoProject>,
                       std::owner_less<std::weak_ptr<ZuMediaLib::ZuProject>>>;

// Keys are ordered by owner, not by address, so a weak pointer whose project has expired still
// finds its entry; removal after the project's end depends on that.
Table& table() {
    static Table projects;
    return projects;
}

// A still's length: the preferred image length in ticks, truncated.
long long imageTicks(ZuMediaLib::ZuProject const& project) {
    // Dividing as double keeps the fraction: a rate of 30000/1001 and a preferred duration of 5
    // give 149.85, so 149 ticks, where whole-number division would give 145.
    auto const rate = project.editRate();
    return static_cast<long long>(double(rate.numerator()) / double(rate.denominator()) *
                                  VeltranoZuPrefs::sharedPrefs().imageDuration());
}

} // namespace

// The subject gets a raw pointer to this observer, and the shared pointer held here keeps the
// subject alive until the destructor has detached it. A null subject is accepted and means no
// notifications.
CocoaSubObserver::CocoaSubObserver(std::shared_ptr<VtMediaLib::Observable const> subject,
                                   std::function<void()> target)
    : m_subject(std::move(subject)), m_target(std::move(target)) {
    if (m_subject)
        m_subject->attach(this);
}

CocoaSubObserver::~CocoaSubObserver() {
    if (m_subject)
        m_subject->detach(this);
}

void CocoaSubObserver::observerUpdate() {
    if (m_target)
        m_target();
}

std::shared_ptr<VeltranoProject> VeltranoProject::veltranoProjectForCurrentDocument() {
    VeltranoZuDocController* controller = VeltranoZuDocController::sharedDocumentController();
    if (!controller)
        return nullptr;
    std::vector<EditorDocument*> const documents = controller->documents();
    // A single open document counts as current even when another window, or none, is active. With
    // two or more, one is chosen only if its own window is the active one; a separate panel in
    // front gives null.
    EditorDocument* current = documents.size() == 1 ? documents.front() : nullptr;
    QWidget const* active = QApplication::activeWindow();
    for (EditorDocument* document : documents)
        if (active && document->window() == active)
            current = document;
    if (!current || !current->project())
        return nullptr;
    return veltranoProjectForProject(current->project());
}

std::shared_ptr<VeltranoProject>
VeltranoProject::veltranoProjectForProject(std::weak_ptr<ZuMediaLib::ZuProject> const& project) {
    // The table is searched before the weak pointer is locked, so an object still listed is
    // returned even after its project has expired. A new one is made only for a living project.
    auto const found = table().find(project);
    if (found != table().end())
        return found->second;
    std::shared_ptr<ZuMediaLib::ZuProject> const held = project.lock();
    if (!held)
        return nullptr;
    // The constructor is private, which rules out make_shared. The object enters the table after
    // construction, so a lookup of the same project from inside the constructor would not find it.
    std::shared_ptr<VeltranoProject> const made(new VeltranoProject(held));
    table()[project] = made;
    return made;
}

// Compares top-level windows, so a view in a separate floating window gives null even if it shows
// this project's content.
std::shared_ptr<VeltranoProject> VeltranoProject::projectContainingView(QWidget const* view) {
    QWidget const* window = view ? view->window() : nullptr;
    if (!window)
        return nullptr;
    for (auto const& [project, object] : table())
        if (!project.expired() && object->window() == window)
            return object;
    return nullptr;
}

VeltranoProject::VeltranoProject(std::shared_ptr<ZuMediaLib::ZuProject> const& project) : m_project(project) {
    if (EditorDocument* document = editorDocument()) {
        // The object leaves the table when its window goes.
        if (QMainWindow* window = document->window())
            QObject::connect(window, &QObject::destroyed,
                             [weak = m_project] { projectWindowWillClose(weak); });
    }
}

VeltranoProject::~VeltranoProject() = default;

// Views may hold the object after this call, so the observers go first; otherwise the selection
// and the source bin would keep posting notifications for a closed window.
void VeltranoProject::windowWillClose() {
    m_selectionObserver.reset();
    m_sourceBinObserver.reset();
    for (auto it = table().begin(); it != table().end(); ++it) {
        if (it->second.get() == this) {
            // The table's reference may be the last one: the object must not end under its own call.
            std::shared_ptr<VeltranoProject> const keep = it->second;
            table().erase(it);
            // The erased iterator must not be advanced, so the loop has to end here.
            return;
        }
    }
}

void VeltranoProject::projectWindowWillClose(std::weak_ptr<ZuMediaLib::ZuProject> const& project) {
    // Searches without creating, unlike veltranoProjectForProject, so a closing project gets no
    // new object.
    auto const found = table().find(project);
    if (found != table().end())
        found->second->windowWillClose();
}

// The returned pointer keeps the project alive for as long as the caller holds it.
std::shared_ptr<ZuMediaLib::ZuProject> VeltranoProject::project() const {
    std::shared_ptr<ZuMediaLib::ZuProject> project = m_project.lock();
    if (!project)
        throw std::logic_error("The project of this VeltranoProject no longer exists");
    return project;
}

EditorDocument* VeltranoProject::editorDocument() {
    // The QPointer turns null when the document is destroyed; the next call then looks it up again
    // and replaces the observers. While it is set, nothing is attached anew.
    if (m_document)
        return m_document.data();
    m_document = EditorDocument::editorDocumentForProject(m_project);
    if (!m_document)
        return nullptr;
    // The callbacks may capture this because the observers are members: they detach at the latest
    // when the object is destroyed.
    if (CocoaMainEditorWindow* root = m_document->mainEditorWindow(); root && root->selection())
        m_selectionObserver =
            std::make_unique<CocoaSubObserver>(root->selection(), [this] { selectedObjectsChanged(); });
    if (std::shared_ptr<ZuMediaLib::ZuProject> const project = m_project.lock())
        m_sourceBinObserver =
            std::make_unique<CocoaSubObserver>(project->sourceBin(), [this] { sourceBinChanged(); });
    return m_document.data();
}

QMainWindow* VeltranoProject::window() {
    EditorDocument* document = editorDocument();
    return document ? document->window() : nullptr;
}

// Builds the path without checking that the folder exists: a document at /films/Trip gives that
// path with the media folder's name appended. Callers must handle the empty string before
// appending a file name.
std::string VeltranoProject::mediaDirectory() {
    EditorDocument* document = editorDocument();
    if (!document || document->isDocumentTemporary)
        return std::string();
    std::string const path = document->getCurrentDocPath();
    if (path.empty())
        return std::string();
    return (std::filesystem::path(path) / AppPackage::mediaFolderName).string();
}

ProjectFileList* VeltranoProject::projectFileList() {
    EditorDocument* document = editorDocument();
    return document ? document->projectFileList() : nullptr;
}

// False also stands for a project without a document, as in the two queries below.
bool VeltranoProject::isSaving() {
    EditorDocument* document = editorDocument();
    return document && document->isSaving;
}

bool VeltranoProject::isDocumentReadOnly() {
    EditorDocument* document = editorDocument();
    return document && document->isDocumentReadOnly;
}

bool VeltranoProject::isDocumentEdited() {
    EditorDocument* document = editorDocument();
    return document && document->isDocumentEdited();
}

// A result of 0 also comes back when there is no document, so it does not by itself prove that
// anything was written.
int VeltranoProject::writeOutProjXMLForSourcePathChanges() {
    EditorDocument* document = editorDocument();
    return document ? document->writeOutProjXMLForSourcePathChanges() : 0;
}

bool VeltranoProject::offlineSource(std::shared_ptr<VtMediaLib::Source const> const& source) {
    EditorDocument* document = editorDocument();
    return document && document->offlineSource(source);
}

bool VeltranoProject::onlineSource(std::shared_ptr<VtMediaLib::Source const> const& source) {
    EditorDocument* document = editorDocument();
    return document && document->onlineSource(source);
}

bool VeltranoProject::updateSource(std::shared_ptr<VtMediaLib::Source const> const& source,
                                   std::string const& oldPath, std::string const& newPath) {
    EditorDocument* document = editorDocument();
    return document && document->updateSource(source, oldPath, newPath);
}

// A command for a project that is gone is dropped silently. Exceptions from execute pass on to the
// caller, unlike in loadSource.
void VeltranoProject::executeCommand(std::shared_ptr<VtMediaLib::Command> const& command) {
    if (std::shared_ptr<ZuMediaLib::ZuProject> const project = m_project.lock())
        project->execute(command);
}

void VeltranoProject::combineLastCommands() {
    if (std::shared_ptr<ZuMediaLib::ZuProject> const project = m_project.lock())
        project->combineLastCommands();
}

bool VeltranoProject::loadSource(std::string const& path) {
    std::shared_ptr<ZuMediaLib::ZuProject> const project = m_project.lock();
    if (!project)
        return false;
    // Both making and executing the command may throw; either failure is logged and becomes false,
    // so callers need no handler for standard exceptions.
    try {
        project->execute(VtMediaLib::LoadSourceCmd::create(path));
    } catch (std::exception const& exception) {
        VtLog::error(exception.what());
        return false;
    }
    return true;
}

// Asks the source bin directly and so works without a document or window.
bool VeltranoProject::containsFile(std::string const& path) const {
    std::shared_ptr<ZuMediaLib::ZuProject> const project = m_project.lock();
    return project && project->sourceBin()->isFileLoaded(path);
}

bool VeltranoProject::importFiles(std::vector<std::string> const& paths) {
    EditorDocument* document = editorDocument();
    CocoaMainEditorWindow* root = document ? document->mainEditorWindow() : nullptr;
    // importSources needs a variable for its count; the count is discarded here and just the bool
    // is passed on.
    int imported = 0;
    return root && root->importSources(paths, imported);
}

void VeltranoProject::importFile() {
    EditorDocument* document = editorDocument();
    if (CocoaMainEditorWindow* root = document ? document->mainEditorWindow() : nullptr)
        root->importSourcesAskUser();
}

void VeltranoProject::addSourceAtPlayhead(std::shared_ptr<VtMediaLib::Source const> const& source) {
    EditorDocument* document = editorDocument();
    CocoaMainEditorWindow* root = document ? document->mainEditorWindow() : nullptr;
    std::shared_ptr<ZuMediaLib::ZuProject> const project = m_project.lock();
    // The project is needed for its edit rate, from which the still length is worked out. That
    // length is passed along for every source, whatever its kind.
    if (root && project && source)
        root->addSourceAtPlayhead(source, imageTicks(*project), false, true);
}

void VeltranoProject::addMediaAtPlayhead(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    EditorDocument* document = editorDocument();
    if (CocoaMainEditorWindow* root = document ? document->mainEditorWindow() : nullptr; root && clip)
        root->addMediaAtPlayhead(clip, false);
}

void VeltranoProject::addObjectAtPlayhead(std::shared_ptr<VtMediaLib::VtObject const> const& object) {
    // The runtime type decides, with Source tried first. A null object fails both casts and ends
    // in the logged error.
    if (auto const source = std::dynamic_pointer_cast<VtMediaLib::Source const>(object))
        addSourceAtPlayhead(source);
    else if (auto const clip = std::dynamic_pointer_cast<VtMediaLib::Media const>(object))
        addMediaAtPlayhead(clip);
    else
        VtLog::error("Unable to add object to timeline");
}

void VeltranoProject::deselectAll() {
    EditorDocument* document = editorDocument();
    CocoaMainEditorWindow* root = document ? document->mainEditorWindow() : nullptr;
    if (root && root->selection())
        root->selection()->deselectAll();
}

int VeltranoProject::numSelectedObjects() {
    EditorDocument* document = editorDocument();
    CocoaMainEditorWindow* root = document ? document->mainEditorWindow() : nullptr;
    // Without an editor window or a selection the count is 0, the same as when nothing is
    // selected.
    return root && root->selection() ? root->selection()->numSelectedObjects() : 0;
}

// Called by m_selectionObserver. Passing this as the sender lets listeners tell the open projects
// apart.
void VeltranoProject::selectedObjectsChanged() {
    DefaultNotificationCenter::instance().post(selectedObjectsChangedNotification, this);
}

void VeltranoProject::sourceBinChanged() {
    DefaultNotificationCenter::instance().post(sourceBinChangedNotification, this);
}

} // namespace VtEditor
