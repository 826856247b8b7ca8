// The names under which the core asks the widget factory for a cursor; each constant holds the text
// the platform is asked with.
#pragma once

#include <string>

namespace VtEditor {

struct CursorNames {
    static std::string const ActionResize;
    static std::string const Arrow;
    static std::string const ExtendFrameLeft;
    static std::string const ExtendFrameRight;
    static std::string const OpenHand;
    static std::string const ResizeLeft;
    static std::string const ResizeLeftRight;
    static std::string const ResizeRight;
    static std::string const ResizeUpDown;
    static std::string const ClipSpeedResize;
};

} // namespace VtEditor
