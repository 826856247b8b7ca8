// The document of one project package: a new untitled project in a temporary package, or a package
// opened from disk, read through the project reader into the document's project holder; the question
// whether autosaved changes are used, the read-only test, and the project window set up on a Qt main
// window that the document owns. A process-wide table finds the document of a project. Made and
// owned by the document controller; main thread only.
#pragma once

#include "editor/cocoa/documents/DocumentError.h"
#include "editor/core/project/ValueHolder.h"

#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {
class Observer;
}

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class CocoaMainEditorWindow;
class VeltranoZuMainEditorWindow;

class EditorDocument : public QObject {
public:
    using ProjectPtr = std::shared_ptr<ZuMediaLib::ZuProject>;
    using ProjectObserver = ValueChangeObserver<ProjectPtr>;

    // "Veltrano:mac Project", the type of every project document.
    static std::string ourEditorDocumentTypeName();

    // A new untitled project in a new temporary package; its project is made when its window is set
    // up. Never fails: without a temporary package it saves straight into the place the user chooses.
    static std::unique_ptr<EditorDocument> initWithType(std::string const& type, DocumentError* error);
    // The package at the path opened: null when it holds no readable project, with the Cocoa-domain
    // error -32000.
    static std::unique_ptr<EditorDocument>
    initWithContentsOfURL(std::string const& packagePath, std::string const& type, DocumentError* error);
    ~EditorDocument() override;
    EditorDocument(EditorDocument const&) = delete;
    EditorDocument& operator=(EditorDocument const&) = delete;

    // Reads the package's "project.xml" into the project holder; false with the OSStatus-domain error
    // -19 when it does not read.
    bool readFromData(std::string const& type, DocumentError* error);
    // Offers the package's autosaved changes; true when reading may go on as planned.
    bool askUserIfTheyWantToUseAutoSaveWithAutoSavePath(std::string const& autoSavePath);
    void checkIfDocumentIsReadOnly(std::string const& packagePath);
    void displayReadOnlyError(std::string const& projectPath);
    // Reads a written project document back; 0, or 237 after copying it to the package's
    // "ErrorProject.xml".
    static int verifyXMLPath(std::string const& documentPath, std::string const& packagePath);
    // A document that start-up recovery opened from a temporary package: it asks for a place on save.
    void markDocAsRecovered();

    // Makes the project of an untitled document, the Qt window and the project's editor on it,
    // configured with the project.
    void setUpWindow();
    // Shows the window and brings it to the front.
    void showWindows();
    VeltranoZuMainEditorWindow* window() const;
    CocoaMainEditorWindow* mainEditorWindow() const { return m_mainWindow; }
    // False while a widget kind of the editor's layout has no Qt half and configuring failed.
    bool isEditorConfigured() const { return m_editorConfigured; }

    std::string displayName() const;
    std::string windowTitleForDocumentDisplayName() const;

    // The package the document stands for: the save location, else the temporary package, else the
    // recovered package, else the opened path; empty when there is none.
    std::string getCurrentDocPath() const;
    std::string const& filePath() const { return m_filePath; }
    void setPath(std::string const& path) { m_filePath = path; }
    std::string const& fileType() const { return m_fileType; }

    ProjectPtr project() const { return m_projectHolder.value(); }
    ValueHolder<ProjectPtr>& projectHolder() { return m_projectHolder; }
    // The document whose window shows the project; null for a project that never had a window.
    static EditorDocument* editorDocumentForProject(std::weak_ptr<ZuMediaLib::ZuProject> const& project);

    // The number of untitled documents made in this run.
    static unsigned docCount() { return s_docCount; }

    std::string currentSavePath;
    std::string projectTempPath;
    std::string recoveredProjectPath;
    bool isDocumentReadOnly = false;
    bool isDocumentTemporary = false;
    bool isRecoveredProject = false;
    bool isSaving = false;
    bool shouldSaveProjectChanges = false;
    double standaloneProject = 1.0;

    // Called when the user has closed the window; the controller lets the document go.
    std::function<void(EditorDocument*)> onWindowClosed;
    // Called when the window is made, before the editor is laid out in it.
    std::function<void(EditorDocument*)> onWindowMade;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EditorDocument();

    void setProject(ProjectPtr project);
    void initProjectTempPath();
    void createNewProject();
    void cleanupTempData();
    void modeUpdate();
    void setWindowFrame();

    static unsigned s_docCount;

    QPointer<QMainWindow> m_window;
    CocoaMainEditorWindow* m_mainWindow = nullptr;
    bool m_editorConfigured = false;
    // Tells the document when the editor enters or leaves the canvas-resizing mode.
    std::unique_ptr<VtMediaLib::Observer> m_modeObserver;
    bool m_needToCreateProject = true;
    ValueHolder<ProjectPtr> m_projectHolder;
    std::vector<std::unique_ptr<ProjectObserver>> m_projectObservers;
    std::string m_filePath;
    std::string m_fileType;
    std::vector<std::string> m_badFileList;
};

} // namespace VtEditor
