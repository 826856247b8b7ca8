// Keeps files in the trash out of the project: a path inside the freedesktop trash of the user
// ($XDG_DATA_HOME/Trash) or of the volume that holds it (".Trash/<uid>" or ".Trash-<uid>" at the
// volume's top) is refused. One of the four sentries of every project window; asked on the editing
// thread.
#pragma once

#include "medialib/clipbin/SourceBinSentry.h"

namespace VtEditor {

class TrashSentry : public VtMediaLib::SourceBinSentry {
public:
    std::string name() const override { return "TrashSentry"; }
    // A refusal logs "TrashSentry - blocked <path>" as a warning.
    bool doesAllowEntry(VtMediaLib::MediaFileStats const* stats) const override;

    // Whether the path (UTF-8) lies inside a trash folder.
    static bool isPathInTrash(char const* path);
};

} // namespace VtEditor
