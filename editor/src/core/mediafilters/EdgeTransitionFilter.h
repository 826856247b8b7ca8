// Accepts a clip that has a parameter for every modifier of an edge transition's description. The
// description is not copied: it must outlive the filter. Main thread.
#pragma once

#include "editor/core/mediafilters/MediaFilter.h"

namespace ZuMediaLib {
class TransitionDescription;
}

namespace VtEditor {

class EdgeTransitionFilter : public MediaFilter {
public:
    explicit EdgeTransitionFilter(ZuMediaLib::TransitionDescription const& description)
        : m_description(description) {}

    bool acceptsMedia(std::shared_ptr<VtMediaLib::Media const> const& media) const override {
        return edgeTransitionDescriptionHasValidParametersForMedia(m_description, media);
    }

    // Whatever the parameters' types.
    static bool edgeTransitionDescriptionHasValidParametersForMedia(
        ZuMediaLib::TransitionDescription const& description,
        std::shared_ptr<VtMediaLib::Media const> const& media);

private:
    ZuMediaLib::TransitionDescription const& m_description;
};

} // namespace VtEditor
