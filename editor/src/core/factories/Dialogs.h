// The standard dialogs the core asks the platform for through the widget factory. Each is owned by
// its caller and run on the main thread.
#pragma once

#include <string>
#include <utility>

namespace VtEditor {

class ChoiceDialog {
public:
    virtual ~ChoiceDialog() = default;
    // Asks modally; answers 0, 1 or 2 for the first, second or third button, or -1 when the question was
    // closed without a choice. The first button is the default one ("OK" when its title is empty); an
    // empty second or third title leaves that button out.
    virtual int choose(std::string const& title, std::string const& message,
                       std::string const& firstButtonTitle, std::string const& secondButtonTitle,
                       std::string const& thirdButtonTitle) = 0;
};

class ErrorDialog {
public:
    virtual ~ErrorDialog() = default;
    // A non-empty help anchor adds a help button.
    virtual void show(std::string const& message, std::string const& informativeText,
                      std::string const& helpAnchor) = 0;
};

// Asks modally for a file; true with the chosen path kept (UTF-8), false when cancelled, the path
// then staying as it was (empty at first).
class OpenDialog {
public:
    virtual ~OpenDialog() = default;
    virtual bool run() = 0;
    std::string const& path() const { return m_path; }

protected:
    void setPath(std::string path) { m_path = std::move(path); }

private:
    std::string m_path;
};

class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    virtual bool run() = 0;
    std::string const& path() const { return m_path; }

protected:
    void setPath(std::string path) { m_path = std::move(path); }

private:
    std::string m_path;
};

} // namespace VtEditor
