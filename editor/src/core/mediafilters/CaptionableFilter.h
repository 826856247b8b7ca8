// Accepts the clips a caption drag can give captions to: captionable clips without caption
// keyframes. Stateless; main thread.
#pragma once

#include "editor/core/mediafilters/MediaFilter.h"

namespace VtEditor {

class CaptionableFilter : public MediaFilter {
public:
    bool acceptsMedia(std::shared_ptr<VtMediaLib::Media const> const& media) const override;
};

} // namespace VtEditor
