// Accepts the clips an automatic zoom-and-pan can go on: a screen recording's movie, alone or inside
// a joined clip, but not a still taken from a recording.
#pragma once

#include "editor/core/mediafilters/MediaFilter.h"

namespace VtEditor {

class AutoframeFilter : public MediaFilter {
public:
    bool acceptsMedia(std::shared_ptr<VtMediaLib::Media const> const& media) const override;
};

} // namespace VtEditor
