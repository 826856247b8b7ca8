// The editor core's help service on Qt: a help tag names the tutorial page of the maker's web site
// (through the redirect page), shown in the application's one help window, or the page shipped with
// the application when the site cannot be reached. Made once by the editor-object factory and kept
// for the whole process (the window is made when help is first shown); main thread only.
#pragma once

#include "editor/core/userassistance/UserAssistanceManager.h"

#include <memory>
#include <optional>
#include <string>

namespace VtEditor {

class CocoaUserAssistanceWindowController;

class CocoaUserAssistanceManager : public UserAssistanceManager {
public:
    CocoaUserAssistanceManager();
    ~CocoaUserAssistanceManager() override;

    // The help window, made on the first call.
    CocoaUserAssistanceWindowController& windowController() const;
    // Shows a page of the help book shipped with the application ("pgs/keyboard.html"); false, and
    // logged, when the book has no such page.
    bool showHelpBookPage(std::string const& page) const;
    // Whether the book shipped with the application has that page.
    static bool hasHelpBookPage(std::string const& page);
    // Shows the place of the book that an anchor names (an <a name="..."> of one of its pages),
    // scrolled to it; false, and logged, when no page of the book has that anchor.
    bool showHelpBookAnchor(std::string const& anchor) const;
    // The page of the book that holds the anchor ("start/export.html"), the first in path order.
    static std::optional<std::string> helpBookPageForAnchor(std::string const& anchor);

protected:
    void impShowHelpForTag(std::string const& tag) const override;

private:
    mutable std::unique_ptr<CocoaUserAssistanceWindowController> m_windowController;
};

} // namespace VtEditor
