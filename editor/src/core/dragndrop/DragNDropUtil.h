// What a clip shows when an effect lands on it: the category text of the drop feedback, and the
// "effectApplied" metadata entry the clip's widget watches to play it. Main thread.
#pragma once

#include <list>
#include <memory>
#include <string>

namespace VtMediaLib {
class Media;
}

namespace VtEditor {

class DragNDropUtil {
public:
    // "Cursor FX", "Video FX", "Audio FX" (translated) or "Effect".
    static std::string categoryNameForEffectName(std::string const& name);
    // Sets the clip's "effectApplied" entry to the name; a clip without that entry is left alone.
    static void showEffectAppliedAnimation(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                           std::string const& name);
    static void showEffectAppliedAnimation(std::list<std::shared_ptr<VtMediaLib::Media const>> const& clips,
                                           std::string const& name);
};

} // namespace VtEditor
