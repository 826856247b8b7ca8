// Render data kept per visual track and shared by the renderers of its clips, which hand it on to
// the effects that need it: the track's cache of pictures drawn from files. Made once per track;
// used on the track's rendering thread.
#pragma once

#include "rendering/core/TextureExtractorCache.h"

#include <memory>

namespace VtRenderLib {

class VisualTrackCachedData {
public:
    static std::shared_ptr<VisualTrackCachedData> create() {
        auto data = std::make_shared<VisualTrackCachedData>();
        data->m_textureExtractorCache = TextureExtractorCache::create();
        return data;
    }
    std::shared_ptr<TextureExtractorCache> const& textureExtractorCache() const {
        return m_textureExtractorCache;
    }

private:
    std::shared_ptr<TextureExtractorCache> m_textureExtractorCache;
};

} // namespace VtRenderLib
