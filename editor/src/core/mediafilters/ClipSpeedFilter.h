// Accepts a clip that has no clip speed applied yet.
#pragma once

#include "editor/core/mediafilters/MediaFilter.h"

namespace VtEditor {

class ClipSpeedFilter : public MediaFilter {
public:
    // Gives the clip its clip-speed flag (false) when it has none yet.
    bool acceptsMedia(std::shared_ptr<VtMediaLib::Media const> const& media) const override;
};

} // namespace VtEditor
