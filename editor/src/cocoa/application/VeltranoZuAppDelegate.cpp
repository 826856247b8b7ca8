#include "editor/cocoa/application/VeltranoZuAppDelegate.h"

#include "crashreport/CrashListener.h"
#include "crashreport/DefaultCrashResponder.h"
#include "editor/cocoa/application/VeltranoZuBundleInfoHelper.h"
#include "editor/cocoa/application/VeltranoZuDocController.h"
#include "editor/cocoa/documents/EditorDocument.h"
#include "editor/cocoa/factories/CocoaEditorObjectFactory.h"
#include "editor/core/application/UsageTracker.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "vtbase/platform/ResourceDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace VtEditor {

namespace fs = std::filesystem;

// --- crash catching: a crash of the editor leaves its crash log and hands it to KryCrashReporter ---
namespace {

// The editor's responder: the bundle's name, icon and version. The reporter is KryCrashReporter beside
// the program unless $VT_CRASH_REPORTER names another.
void enableCrashCatching() {
    std::string const name = VeltranoZuBundleInfoHelper::bundleName();
    fs::path const icon = VtBase::platform::resourcesDirectory() / "images" /
                          (VeltranoZuBundleInfoHelper::bundleIcon() + ".png");
    VtCrashReport::CrashListener::enableCrashCatching(std::make_shared<VtCrashReport::DefaultCrashResponder>(
        name, icon.string(), name, VeltranoZuBundleInfoHelper::appIDForRedirects(),
        VeltranoZuBundleInfoHelper::appVersion()));
}

} // namespace
// --- end crash catching ---

VeltranoZuAppDelegate::VeltranoZuAppDelegate() = default;

VeltranoZuAppDelegate::~VeltranoZuAppDelegate() = default;

std::string VeltranoZuAppDelegate::temporaryFolderPath() {
    char const* temporary = std::getenv("TMPDIR");
    return (fs::path(temporary && *temporary ? temporary : "/tmp") / "Veltrano").string();
}

void VeltranoZuAppDelegate::applicationWillFinishLaunching() {
    enableCrashCatching(); // crash catching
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
