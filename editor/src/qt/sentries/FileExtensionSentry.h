// Keeps out the layered picture format the editor does not handle: a file whose extension is "psd" or
// any part of it (written in lower case) is refused. One of the four sentries every project window
// registers with its source bin; asked on the editing thread.
#pragma once

#include "medialib/clipbin/SourceBinSentry.h"

namespace VtEditor {

class FileExtensionSentry : public VtMediaLib::SourceBinSentry {
public:
    std::string name() const override { return "FileExtensionSentry"; }
    // A refusal logs "FileExtensionSentry - blocked <path>" as a warning.
    bool doesAllowEntry(VtMediaLib::MediaFileStats const* stats) const override;
};

} // namespace VtEditor
