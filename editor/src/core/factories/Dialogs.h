// The standard dialogs the core asks the platform for through the widget factory. Each is owned by
// its caller and run on the main thread.
#pragma once

#include <string>

namespace VtEditor {

class ChoiceDialog {
public:
    virtual ~ChoiceDialog() = default;
    // 0 for the default button, 1 for the alternate button, 2 for the other button. An empty default
    // title shows "OK"; empty other titles leave those buttons out.
    virtual int choose(std::string const& message, std::string const& informativeText,
                       std::string const& defaultButtonTitle, std::string const& otherButtonTitle,
                       std::string const& alternateButtonTitle) = 0;
};

class ErrorDialog {
public:
    virtual ~ErrorDialog() = default;
    // A non-empty help anchor adds a help button.
    virtual void show(std::string const& message, std::string const& informativeText,
                      std::string const& helpAnchor) = 0;
};

class OpenDialog {
public:
    virtual ~OpenDialog() = default;
    virtual void run() = 0;
};

class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    virtual void run() = 0;
};

} // namespace VtEditor
