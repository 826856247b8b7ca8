// Render data kept per visual track and shared by the renderers of its clips, which hand it on to
// the effects that need it: the cache of pictures drawn from files, the track's own or one that a
// render graph shares among all its tracks. Made once per track; used on the track's rendering thread.
#pragma once

#include "rendering/core/TextureExtractorCache.h"

#include <memory>

namespace VtRenderLib {

class VisualTrackCachedData {
public:
    // Without a cache, the track gets one of its own.
    static std::shared_ptr<VisualTrackCachedData>
    create(std::shared_ptr<TextureExtractorCache> cache = nullptr) {
        auto data = std::make_shared<VisualTrackCachedData>();
        data->m_textureExtractorCache = cache ? std::move(cache) : TextureExtractorCache::create();
        return data;
    }
    std::shared_ptr<TextureExtractorCache> const& textureExtractorCache() const {
        return m_textureExtractorCache;
    }

private:
    std::shared_ptr<TextureExtractorCache> m_textureExtractorCache;
};

} // namespace VtRenderLib
