// The platform's error dialog: an alert with the title, the message (verbatim) and one button
// "Close"; with a help anchor also a help button that opens the application's help at that anchor
// while the alert stays. Made by the widget factory and owned by its caller; main thread only.
#pragma once

#include "editor/core/factories/Dialogs.h"

#include <functional>
#include <string>

namespace VtEditor {

class CocoaErrorDialog : public ErrorDialog {
public:
    // The message box's object name, by which tests find it.
    static char const* const objectName;

    // Opens the help at an anchor; none until the help window installs it (the help button then
    // does nothing but keep the alert).
    static void setHelpOpener(std::function<void(std::string const& anchor)> opener);

    void show(std::string const& message, std::string const& informativeText,
              std::string const& helpAnchor) override;
};

} // namespace VtEditor
