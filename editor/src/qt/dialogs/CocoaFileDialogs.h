// The platform's open and save panels for the core: each starts in the user's home folder with no
// file name and no file-type filter and runs modally; OK keeps the chosen file's path (UTF-8) and
// answers true, Cancel answers false and leaves the path as it was. Made by the widget factory and
// owned by the caller; main thread only.
#pragma once

#include "editor/core/factories/Dialogs.h"

#include <functional>
#include <string>

class QWidget;

namespace VtEditor {

class CocoaOpenDialog : public OpenDialog {
public:
    // The file dialog's object name, by which tests find it.
    static char const* const objectName;
    bool run() override;
};

class CocoaSaveDialog : public SaveDialog {
public:
    static char const* const objectName;
    // The object name of the accessory check box, by which tests find it.
    static char const* const accessoryCheckBoxName;
    bool run() override;

    // --- d48save: what a project's save panel adds; left unset the panel is the plain one ---
    // The folder the panel starts in; empty: the home folder.
    std::string directory;
    // The name proposed in the panel, and the extension given to a name typed without one.
    std::string fileName;
    std::string defaultSuffix;
    // The kind of file the panel offers first, such as "Veltrano projects (*.vlproj)", before all
    // files; empty: all files only.
    std::string nameFilter;
    // A check box under the panel when its title is set; its state is read back after OK.
    std::string accessoryCheckBoxTitle;
    bool accessoryChecked = false;
    // A confirmed name (without its folder and extension) may be replaced by another one; the panel
    // then answers the path with the returned name.
    std::function<std::string(std::string const& enteredName)> userEnteredFilename;
    // A chosen path that answers false is refused and the panel stays open.
    std::function<bool(std::string const& path)> isValidFilename;
    // The window the panel belongs to while it shows; null: the active window.
    QWidget* window = nullptr;
    // --- end d48save ---
};

} // namespace VtEditor
