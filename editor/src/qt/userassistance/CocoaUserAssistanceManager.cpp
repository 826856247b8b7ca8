/*
 * Finds the page for a help tag, a book page or an anchor, and shows it in a single help window
 * made on first use. Each request checks that its target exists before it touches the window, so a
 * failed one is logged and opens nothing. Tags go through loadURL, which may swap in the offline
 * page, while pages and anchors of the shipped book are set on the browser directly.
 */
#include "editor/qt/userassistance/CocoaUserAssistanceManager.h"

#include "editor/qt/userassistance/CocoaUserAssistanceWindowController.h"
#include "editor/qt/userassistance/KeyboardShortcutsPage.h"
#include "editor/qt/util/RedirectUtil.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QUrl>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace VtEditor {

namespace {

// A window that is already open may lie behind others, so showing it is not enough: it is also
// raised and given the focus.
void bringForward(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

std::filesystem::path helpBookFile(std::string const& page) {
    return VtBase::platform::resourcesDirectory() / "help" / page;
}

// The closing quote is part of the search, so "export" does not match name="export-all". A page
// that cannot be read gives an empty text and so holds no anchor.
bool holdsAnchor(std::filesystem::path const& page, std::string const& anchor) {
    std::ifstream in(page, std::ios::binary);
    std::string const text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("name=\"" + anchor + "\"") != std::string::npos ||
           text.find("id=\"" + anchor + "\"") != std::string::npos;
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares the window
// controller, and unique_ptr needs the full type to delete it.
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
    // Loading a web page blocks until it is fetched, so a new window appears only after that.
    windowController().loadURL(url->toString());
    bringForward(windowController());
}

bool CocoaUserAssistanceManager::hasHelpBookPage(std::string const& page) {
    // The keyboard page is written from the menus when it is shown.
    if (page == KeyboardShortcutsPage::bookPath)
        return true;
    std::error_code error;
    // The error_code form reports an unreadable path as false where the other form would throw.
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

std::optional<std::string> CocoaUserAssistanceManager::helpBookPageForAnchor(std::string const& anchor) {
    // An anchor is a plain name: nothing in it can step out of the attribute it is looked for in.
    bool const plain = !anchor.empty() && std::all_of(anchor.begin(), anchor.end(), [](char c) {
        // isalnum is undefined for negative values, which a plain char of a non-ASCII letter can
        // have.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
    if (!plain)
        return std::nullopt;
    std::filesystem::path const book = VtBase::platform::resourcesDirectory() / "help";
    std::vector<std::filesystem::path> pages;
    std::error_code error;
    // A missing help folder sets the error at once and leaves the list empty, so the result is
    // nullopt. An error later ends the walk with the pages found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(book, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".html")
            pages.push_back(it->path());
    // Directory order is unspecified; sorting gives the same page on every run when several hold
    // the anchor.
    std::sort(pages.begin(), pages.end());
    for (std::filesystem::path const& page : pages)
        if (holdsAnchor(page, anchor))
            return page.lexically_relative(book).generic_string();
    return std::nullopt;
}

bool CocoaUserAssistanceManager::showHelpBookAnchor(std::string const& anchor) const {
    std::optional<std::string> const page = helpBookPageForAnchor(anchor);
    if (!page) {
        VtLog::error("The help book has no anchor ", anchor);
        return false;
    }
    QUrl source = CocoaUserAssistanceWindowController::bookPage(*page);
    // The fragment makes the browser scroll to the anchor. It is set on the finished URL because
    // fromLocalFile would take a "#" in the page name as part of the file name.
    source.setFragment(QString::fromStdString(anchor));
    windowController().browser()->setSource(source);
    bringForward(windowController());
    return true;
}

} // namespace VtEditor
