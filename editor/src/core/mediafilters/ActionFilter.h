// Accepts a clip that an animation of a description can go on: the bin fits the clip (the picture
// bin for clips with a picture, the sound bin for sound) and the clip has a number parameter for
// every parameter the description animates. The description is not copied: it must outlive the
// filter. Main thread.
#pragma once

#include "editor/core/mediafilters/MediaFilter.h"

namespace VtMediaLib {
class Timeline;
}

namespace ZuMediaLib {
class ActionBin;
class ActionDescription;
class ZuProject;
} // namespace ZuMediaLib

namespace VtEditor {

class ActionFilter : public MediaFilter {
public:
    ActionFilter(ZuMediaLib::ActionDescription const& description,
                 std::shared_ptr<ZuMediaLib::ActionBin const> actionBin,
                 std::shared_ptr<ZuMediaLib::ZuProject> project);

    // A group is refused by the clip-kind dispatcher with std::runtime_error.
    bool acceptsMedia(std::shared_ptr<VtMediaLib::Media const> const& media) const override;

    // Every parameter the description names is a number parameter of the clip; true for an empty
    // description. The timeline plays no part.
    static bool actionDescriptionHasValidParametersForUnifiedMedia(
        ZuMediaLib::ActionDescription const& description,
        std::shared_ptr<VtMediaLib::Media const> const& media,
        std::shared_ptr<VtMediaLib::Timeline const> const& timeline);

private:
    ZuMediaLib::ActionDescription const& m_description;
    std::shared_ptr<ZuMediaLib::ActionBin const> m_actionBin;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
};

} // namespace VtEditor
