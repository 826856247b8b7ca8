// Caption text for SRT caption files and the video site's caption track: the characters without any
// styling. Any thread.
#pragma once

#include "editor/core/widgets/MainEditorWindowInterfaces.h"

namespace VtEditor {

class CocoaRTFHandler : public RTFHandler {
public:
    std::string modifyRTF(std::string const& text) override;
};

} // namespace VtEditor
