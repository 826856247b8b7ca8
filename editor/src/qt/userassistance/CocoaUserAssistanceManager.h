// The editor core's help service on Qt: a help tag names the tutorial page of the maker's web site
// (through the redirect page), shown in the application's one help window, or the page shipped with
// the application when the site cannot be reached. Made once by the editor-object factory and kept
// for the whole process (the window is made when help is first shown); main thread only.
#pragma once

#include "editor/core/userassistance/UserAssistanceManager.h"

#include <memory>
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

protected:
    void impShowHelpForTag(std::string const& tag) const override;

private:
    mutable std::unique_ptr<CocoaUserAssistanceWindowController> m_windowController;
};

} // namespace VtEditor
