// The name of the timeline's mixer that holds the editor's tracks, and how to find that mixer. Static
// functions; any thread that holds the project's read lock may call them.
#pragma once

#include <memory>
#include <string>

namespace VtMediaLib {
class Mixer;
class Project;
class Timeline;
} // namespace VtMediaLib

namespace VtEditor {

class Veltrano {
public:
    static std::string unifiedMixerName();
    // Empty when the timeline has no mixer of that name.
    static std::shared_ptr<VtMediaLib::Mixer const>
    unifiedMixerForTimeline(std::shared_ptr<VtMediaLib::Timeline const> const& timeline);
    static std::shared_ptr<VtMediaLib::Mixer const>
    unifiedMixer(std::shared_ptr<VtMediaLib::Project const> const& project);

    static std::string const s_unifiedMixerName;
};

} // namespace VtEditor
