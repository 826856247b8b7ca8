#include "editor/qt/userassistance/CocoaUserAssistanceManager.h"

#include "editor/qt/userassistance/CocoaUserAssistanceWindowController.h"
#include "editor/qt/userassistance/KeyboardShortcutsPage.h"
#include "editor/qt/util/RedirectUtil.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <filesystem>

namespace VtEditor {

namespace {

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
    // The keyboard page is written from the menus when it is shown.
    if (page == KeyboardShortcutsPage::bookPath)
        return true;
    std::error_code error;
    return !page.empty() && std::filesystem::is_regular_file(helpBookFile(page), error);
}

bool CocoaUserAssistanceManager::showHelpBookPage(std::string const& page) const {
    if (!hasHelpBookPage(page)) {
        VtLog::error("The help book has no page ", page);
        return false;
    }
    // The book is part of the application: shown whether or not the web site answers.
    windowController().browser()->setSource(CocoaUserAssistanceWindowController::bookPage(page));
    bringForward(windowController());
    return true;
}

} // namespace VtEditor
