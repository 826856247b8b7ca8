// Two filters a clip must both pass; the second is asked only when the first accepts.
#pragma once

#include "editor/core/mediafilters/MediaFilter.h"

namespace VtEditor {

class MediaFilterPair : public MediaFilter {
public:
    MediaFilterPair(std::shared_ptr<MediaFilter const> first, std::shared_ptr<MediaFilter const> second)
        : m_first(std::move(first)), m_second(std::move(second)) {}

    bool acceptsMedia(std::shared_ptr<VtMediaLib::Media const> const& media) const override {
        return m_first->acceptsMedia(media) && m_second->acceptsMedia(media);
    }

private:
    std::shared_ptr<MediaFilter const> m_first;
    std::shared_ptr<MediaFilter const> m_second;
};

} // namespace VtEditor
