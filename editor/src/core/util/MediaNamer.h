// The display name the editor shows for a clip (timeline, inspector, clip bin, menus). Static
// functions; callers hold the project's read lock or run on the editing thread.
#pragma once

#include <memory>
#include <string>

namespace VtMediaLib {
class Media;
class Source;
} // namespace VtMediaLib

namespace VtEditor {

class MediaNamer {
public:
    // File clips: their source's file name; the joined clip: its visual clip's name; the other kinds
    // a fixed name. A group has none: std::runtime_error.
    static std::string genMediaName(std::shared_ptr<VtMediaLib::Media const> const& clip);
    // The source's file name without folder and extension.
    static std::string mediaNameFromSource(std::shared_ptr<VtMediaLib::Source const> const& source);
};

} // namespace VtEditor
