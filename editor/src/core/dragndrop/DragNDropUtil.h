// What a clip shows when an effect lands on it: the category text of the drop feedback, and the
// "effectApplied" metadata entry the clip's widget watches to play it. The entry is saved with the
// document, so it changes through a command that joins the undo step of the edit that applied the
// effect: undoing the edit puts the entry back too. Main thread.
#pragma once

#include <list>
#include <memory>
#include <string>

namespace VtMediaLib {
class Command;
class Media;
} // namespace VtMediaLib

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class DragNDropUtil {
public:
    // "Cursor FX", "Video FX", "Audio FX" (translated) or "Effect".
    static std::string categoryNameForEffectName(std::string const& name);
    // The command that sets the clip's "effectApplied" entry to the name; null for a clip without
    // that entry, which is left alone.
    static std::shared_ptr<VtMediaLib::Command>
    effectAppliedCmd(std::shared_ptr<VtMediaLib::Media const> const& clip, std::string const& name);
    // Executes that command on the project, for each clip in list order; the caller makes the
    // commands part of its edit's undo step.
    static void showEffectAppliedAnimation(std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                                           std::shared_ptr<VtMediaLib::Media const> const& clip,
                                           std::string const& name);
    static void showEffectAppliedAnimation(std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                                           std::list<std::shared_ptr<VtMediaLib::Media const>> const& clips,
                                           std::string const& name);
};

} // namespace VtEditor
