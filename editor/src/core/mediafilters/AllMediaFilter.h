// The filter that accepts every clip: the drop controllers take the highlight off every clip with it.
#pragma once

#include "editor/core/mediafilters/MediaFilter.h"

namespace VtEditor {

class AllMediaFilter : public MediaFilter {
public:
    bool acceptsMedia(std::shared_ptr<VtMediaLib::Media const> const&) const override { return true; }
};

} // namespace VtEditor
