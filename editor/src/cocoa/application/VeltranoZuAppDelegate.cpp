#include "editor/cocoa/application/VeltranoZuAppDelegate.h"

#include "editor/cocoa/application/VeltranoZuDocController.h"
#include "editor/cocoa/documents/EditorDocument.h"
#include "editor/cocoa/factories/CocoaEditorObjectFactory.h"
#include "editor/core/application/UsageTracker.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace VtEditor {

namespace fs = std::filesystem;

VeltranoZuAppDelegate::VeltranoZuAppDelegate() = default;

VeltranoZuAppDelegate::~VeltranoZuAppDelegate() = default;

std::string VeltranoZuAppDelegate::temporaryFolderPath() {
    char const* temporary = std::getenv("TMPDIR");
    return (fs::path(temporary && *temporary ? temporary : "/tmp") / "Veltrano").string();
}

void VeltranoZuAppDelegate::applicationWillFinishLaunching() {
    // --- d48rec: a recording's side files are read through the process's loader ---
    CocoaEditorObjectFactory::installScreenMetaDataLoader();
    // --- end d48rec ---
    m_documentController = std::make_unique<VeltranoZuDocController>();
    m_documentController->isAutoSaveRecoveryRunning = [this] { return m_autoSaveRecoveryRunning; };
    if (AbstractEditorObjectFactory* factory = EditorObjectFactory::instance())
        if (UsageTracker* usage = factory->usageTracker())
            usage->increaseCountForKey(UsageTracker::LaunchedKey, 1);
}

std::vector<std::string> VeltranoZuAppDelegate::openFiles(std::vector<std::string> const& paths) {
    std::vector<std::string> failed;
    for (std::string const& path : paths) {
        DocumentError error;
        if (!m_documentController->openDocumentWithContentsOfURL(path, true, &error)) {
            failed.push_back(path);
            m_documentController->presentError(error, path);
        }
    }
    return failed;
}

void VeltranoZuAppDelegate::applicationDidFinishLaunching() {
    std::error_code ignored;
    fs::remove_all(temporaryFolderPath(), ignored);
    openRecorderOrUntitledDoc();
}

void VeltranoZuAppDelegate::openRecorderOrUntitledDoc() {
    if (!m_documentController->documents().empty())
        return;
    // Until the recorder's window is part of the editor, a start without a project opens an untitled one.
    DocumentError error;
    m_documentController->openUntitledDocumentAndDisplay(true, &error);
}

} // namespace VtEditor
