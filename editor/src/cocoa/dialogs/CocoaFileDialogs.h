// The platform's open and save panels for the core: each starts in the user's home folder with no
// file name and no file-type filter and runs modally; OK keeps the chosen file's path (UTF-8) and
// answers true, Cancel answers false and leaves the path as it was. Made by the widget factory and
// owned by the caller; main thread only.
#pragma once

#include "editor/core/factories/Dialogs.h"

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
    bool run() override;
};

} // namespace VtEditor
