/*
 * Shows help in one reused window, either a web page looked up from a tutorial tag or a page of
 * the help book in the application's resources. The page is settled first: if there is none, the
 * error is logged and the window is left as it was.
 */
#include "editor/cocoa/userassistance/CocoaUserAssistanceManager.h"

#include "editor/cocoa/userassistance/CocoaUserAssistanceWindowController.h"
#include "editor/cocoa/util/RedirectUtil.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <filesystem>

namespace VtEditor {

namespace {

// Showing alone does not lift a window that is already open behind others, so it is also raised
// and activated.
void bringForward(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

std::filesystem::path helpBookFile(std::string const& page) {
    return VtBase::platform::resourcesDirectory() / "help" / page;
}

} // namespace

CocoaUserAssistanceManager::CocoaUserAssistanceManager() = default;

CocoaUserAssistanceManager::~CocoaUserAssistanceManager() = default;

// Created on the first request and kept for the manager's life, so showing another page replaces
// the content of the same window.
CocoaUserAssistanceWindowController& CocoaUserAssistanceManager::windowController() const {
    if (!m_windowController)
        m_windowController = std::make_unique<CocoaUserAssistanceWindowController>();
    return *m_windowController;
}

void CocoaUserAssistanceManager::impShowHelpForTag(std::string const& tag) const {
    std::optional<QUrl> const url = RedirectUtil::urlForTutorialTag(tag);
    if (!url) {
        // The core passes only the tutorial tags.
        VtLog::error("No help page for the tag ", tag);
        return;
    }
    windowController().loadURL(url->toString());
    bringForward(windowController());
}

bool CocoaUserAssistanceManager::hasHelpBookPage(std::string const& page) {
    // Passing an error code makes a failed lookup count as no page instead of throwing.
    std::error_code error;
    return !page.empty() && std::filesystem::is_regular_file(helpBookFile(page), error);
}

bool CocoaUserAssistanceManager::showHelpBookPage(std::string const& page) const {
    std::filesystem::path const file = helpBookFile(page);
    if (!hasHelpBookPage(page)) {
        VtLog::error("Help book Error\n");
        return false;
    }
    // The book is part of the application: shown whether or not the web site answers.
    windowController().browser()->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    bringForward(windowController());
    return true;
}

} // namespace VtEditor
